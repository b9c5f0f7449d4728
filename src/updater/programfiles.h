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
// executable first; a backup from an earlier update is replaced; the installed program
// becomes the backup and the new file takes its name. Should that last rename fail, the
// backup gets the program's name back, so a runnable program keeps its name throughout.
// Throws UpdateError saying which step failed and what is left.
void swapInNewProgram(const ProgramFiles &files);
