// A released program for the updater's window tests on Windows: writes the tag that follows the
// last "\nstandin:" in its own file (the test appends it) into ran.txt in the current folder.
#include <windows.h>

#include <string>

int main()
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    HANDLE file = CreateFileW(self, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    std::string content;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.append(buffer, got);
    CloseHandle(file);
    const std::string marker = "\nstandin:";
    const std::size_t at = content.rfind(marker);
    if (at == std::string::npos)
        return 1;
    const std::size_t start = at + marker.size();
    const std::string tag = content.substr(start, content.find('\n', start) - start) + "\n";
    HANDLE ran = CreateFileW(L"ran.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (ran == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const bool ok = WriteFile(ran, tag.data(), DWORD(tag.size()), &written, nullptr) && written == tag.size();
    CloseHandle(ran);
    return ok ? 0 : 1;
}
