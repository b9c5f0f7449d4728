#pragma once

#include "updateerror.h"

#include <QString>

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
void swapInNewProgram(const ProgramFiles &files);
