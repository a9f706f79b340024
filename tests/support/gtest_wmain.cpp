// Entry of every win32 test program: the programs link with -municode, so the entry is wmain
// (a narrow main would turn Japanese arguments into '?').
#include <gtest/gtest.h>

int wmain(int argc, wchar_t** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
