/*
 * Returns an empty text whatever the code, so callers need their own wording.
 */
#include "util/system_error_text.h"

std::wstring GetSystemErrorText(unsigned long)
{
    return std::wstring();
}
