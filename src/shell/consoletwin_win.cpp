// Velmor.com, Velmor in a console. Velmor.exe is a window program: a console neither shows what
// it writes nor waits for it. Typed as "Velmor" in a console, which takes a .com before an .exe of
// the same name, this console program runs the Velmor.exe beside it on the same command line,
// waits for it and ends with its exit code, as the program does in a terminal on other systems.
// A redirected stream is handed to Velmor.exe as it is, so a file or a pipe receives Velmor's own
// bytes; a stream that is the console is read from a pipe and shown as letters. Ctrl+C ends
// Velmor, as a terminal's interrupt does elsewhere.
#include "base/platform.h"

#include <QStringDecoder>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace {

HANDLE velmor = nullptr;

BOOL WINAPI onInterrupt(DWORD)
{
    // Ctrl+C, Ctrl+Break or the console closed. A save or an analysis that is cut off is a
    // transaction that never happened.
    if (velmor)
        TerminateProcess(velmor, STATUS_CONTROL_C_EXIT);
    return TRUE;
}

// The command line after the program's own name, as it was typed (quotes, blanks and all).
std::wstring argumentsOf(const wchar_t *line)
{
    const wchar_t *p = line;
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"')
            ++p;
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    return p;
}

// This program's own file with .exe in place of .com.
std::wstring programBeside()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t dot = path.find_last_of(L'.');
    const size_t slash = path.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
        path.resize(dot);
    return path + L".exe";
}

// One of Velmor's streams that is the console: a pipe whose UTF-8 is shown in the console.
struct ConsolePipe
{
    int stream = 0;
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

bool openPipe(ConsolePipe &pipe, int stream)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&pipe.read, &pipe.write, &inherited, 0))
        return false;
    // Only Velmor's end is handed on.
    SetHandleInformation(pipe.read, HANDLE_FLAG_INHERIT, 0);
    pipe.stream = stream;
    return true;
}

void show(ConsolePipe pipe)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    std::vector<char> buffer(64 * 1024);
    DWORD got = 0;
    while (ReadFile(pipe.read, buffer.data(), DWORD(buffer.size()), &got, nullptr) && got > 0) {
        // A letter cut between two reads is kept for the next.
        const QString text = utf8.decode(QByteArrayView(buffer.data(), qsizetype(got)));
        platform::writeConsole(pipe.stream, text);
    }
    CloseHandle(pipe.read);
}

void say(const QString &text)
{
    if (platform::isConsole(2)) {
        platform::writeConsole(2, text);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

} // namespace

int main()
{
    const std::wstring program = programBeside();
    std::wstring line = L"\"" + program + L"\"" + argumentsOf(GetCommandLineW());

    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::vector<ConsolePipe> pipes;
    for (int stream : {1, 2}) {
        ConsolePipe pipe;
        if (platform::isConsole(stream) && openPipe(pipe, stream)) {
            (stream == 1 ? start.hStdOutput : start.hStdError) = pipe.write;
            pipes.push_back(pipe);
            // So that Velmor draws the progress line of a long run, as on a terminal.
            if (stream == 2)
                SetEnvironmentVariableW(L"VELMOR_ERRORS_SHOWN_IN_CONSOLE", L"1");
        }
    }

    SetConsoleCtrlHandler(onInterrupt, TRUE);
    PROCESS_INFORMATION started{};
    const BOOL ok = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &started);
    const DWORD error = ok ? 0 : GetLastError();
    // Velmor holds the writing ends now: the pipes end when it does.
    for (const ConsolePipe &pipe : pipes)
        CloseHandle(pipe.write);
    if (!ok) {
        for (const ConsolePipe &pipe : pipes)
            CloseHandle(pipe.read);
        // The system's own words for why, in the language of Windows (a broken installation:
        // Velmor.exe missing or not runnable).
        say(QString::fromStdWString(program) + QStringLiteral(": ") + qt_error_string(int(error)).trimmed() + u'\n');
        return 1;
    }
    velmor = started.hProcess;
    CloseHandle(started.hThread);
    std::vector<std::thread> shown;
    for (const ConsolePipe &pipe : pipes)
        shown.emplace_back(show, pipe);
    WaitForSingleObject(started.hProcess, INFINITE);
    for (std::thread &t : shown)
        t.join();
    DWORD code = 1;
    GetExitCodeProcess(started.hProcess, &code);
    return int(code);
}
