/*
 * Leaves the whole job to one setlocale call with LC_ALL.
 */
#include "util/program_locale.h"

#include <clocale>

void SetProgramLocale()
{
    std::setlocale(LC_ALL, "japanese");
}
