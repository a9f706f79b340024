// A 32-bit Windows program that does nothing: what a bare start under Wine costs.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return 0;
}
