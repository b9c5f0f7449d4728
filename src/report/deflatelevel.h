#pragma once

// libxlsxwriter zips the workbook in workbook_close at zlib's default level and offers no setting
// for it; for a long report that compression is most of the export's time. While a
// DeflateLevel lives, zlib streams opened on its thread are opened at the given level instead.
// The other threads, and the rest of the program, keep the level they ask for.
//
// It works by the program defining zlib's deflateInit2_, which the dynamic linker then hands to
// the libraries (the zip code under libxlsxwriter) in place of zlib's own; ours passes every
// call on to zlib's. Where that cannot be done (not an ELF platform) the level is zlib's default
// and only the speed differs: the files are the same workbook either way.
class DeflateLevel final
{
public:
    explicit DeflateLevel(int level);
    ~DeflateLevel();
    DeflateLevel(const DeflateLevel &) = delete;
    DeflateLevel &operator=(const DeflateLevel &) = delete;

    // True when zlib streams opened on this thread now get the level; false where the program
    // cannot stand in for zlib's opening call.
    static bool inEffect();

private:
    int m_previous;
};
