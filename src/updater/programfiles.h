#pragma once

#include "updateerror.h"

#include <QString>

#include <functional>

// The local names of the program file: the installed program, the download and the backup,
// all in the current directory.
struct ProgramFiles
{
    QString program; // "Velmor.exe" on Windows, "Velmor" elsewhere
    QString fresh;   // "Velmor.new"
    QString backup;  // "Velmor.old"

    static ProgramFiles forPlatform();
};

// Puts the downloaded file in the program's place. The new file is synced to disk and made
// executable first; a backup from an earlier update is replaced by a second name (a hard link,
// else a copy) of the installed program; then the new file is renamed over the program. The
// program's name never goes empty: at every moment it holds the old program or the new one,
// whole and runnable, and the swap cut short anywhere can simply be run again. Each step is
// reported to the save step hook (base/safefile.h). Throws UpdateError saying which step failed
// and what is left.
//
// A program file in use (a running Velmor on Windows, which replaces no running program) is not
// touched: inUse is asked, and returns true once it has been closed, so the swap goes on, or
// false to leave the installed program as it is (UpdateError). Without inUse the swap gives up
// at once.
using ProgramInUse = std::function<bool()>;
void swapInNewProgram(const ProgramFiles &files, const ProgramInUse &inUse = {});
