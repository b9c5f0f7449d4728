// Waits a minute and ends: a running program file for the updater's tests on Windows.
#include <windows.h>

int main()
{
    Sleep(60000);
    return 0;
}
