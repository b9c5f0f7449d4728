#include "report/deflatelevel.h"

#include <zlib.h>

namespace {
// 0 while no DeflateLevel lives on the thread; else the level plus one (zlib's levels are -1..9).
thread_local int t_level = 0;
// Set when the program's deflateInit2_ has been called with a level to stand in for.
thread_local bool t_seen = false;
}

DeflateLevel::DeflateLevel(int level)
    : m_previous(t_level)
{
    t_level = level + 1;
}

DeflateLevel::~DeflateLevel()
{
    t_level = m_previous;
}

#if defined(__ELF__)
#include <dlfcn.h>

bool DeflateLevel::inEffect()
{
    // Opening a stream through the dynamic symbol, as a library does, tells whether ours is the
    // one the libraries get.
    using Open = int (*)(z_streamp, int, int, int, int, int, const char *, int);
    const auto open = reinterpret_cast<Open>(dlsym(RTLD_DEFAULT, "deflateInit2_"));
    if (!open || t_level == 0)
        return false;
    z_stream stream{};
    t_seen = false;
    if (open(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, ZLIB_VERSION,
             int(sizeof(z_stream)))
        != Z_OK)
        return false;
    deflateEnd(&stream);
    return t_seen;
}

extern "C" __attribute__((visibility("default"))) int deflateInit2_(z_streamp strm, int level, int method,
                                                                    int windowBits, int memLevel, int strategy,
                                                                    const char *version, int stream_size)
{
    using Open = int (*)(z_streamp, int, int, int, int, int, const char *, int);
    static const auto zlibOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "deflateInit2_"));
    if (!zlibOpen)
        return Z_VERSION_ERROR;
    if (t_level != 0) {
        level = t_level - 1;
        t_seen = true;
    }
    return zlibOpen(strm, level, method, windowBits, memLevel, strategy, version, stream_size);
}
#else
bool DeflateLevel::inEffect()
{
    return false;
}
#endif
