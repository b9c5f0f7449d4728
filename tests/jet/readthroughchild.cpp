// A stand-in for the Velmor that reads a Jet file through, for the ways a child can fail: run as
// "readthroughchild import-mdb --read-through FILE", it does what FILE's name says.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char **argv)
{
    if (argc != 4 || std::strcmp(argv[1], "import-mdb") != 0 || std::strcmp(argv[2], "--read-through") != 0)
        return 2;
    std::string name = argv[3];
    name = name.substr(name.find_last_of("/\\") + 1);
    if (name == "crashes.mdb") {
        // A fault of its own, as when the Jet reader follows a stray pointer.
#ifdef _WIN32
        RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
#else
        std::raise(SIGSEGV);
#endif
    }
    if (name == "stopped.mdb")
        std::raise(SIGTERM);
    if (name == "says-nothing.mdb")
        return 0;
    if (name == "other-answer.mdb") {
        std::fputs("velmor-read-through: read, mostly\n", stdout);
        return 0;
    }
    if (name == "refusal-cut.mdb") {
        // A refusal whose text breaks off inside a letter.
        std::fputs("velmor-read-through: refused\nMaster.mdb dosyas\xc4", stdout);
        return 1;
    }
    if (name == "refusal-empty.mdb") {
        std::fputs("velmor-read-through: refused\n\n", stdout);
        return 1;
    }
    std::fputs("velmor-read-through: read\n", stdout);
    return 0;
}
