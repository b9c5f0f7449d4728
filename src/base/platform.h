#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// What the safe save, the lock and the copies ask of the operating system, said once for POSIX
// systems (platform_posix.cpp) and once for Windows (platform_win.cpp). Each call that can fail
// returns 0 or an error code for writeFailureReason: an errno value (Windows' own codes turned
// into the errno values of the same cause), or minus the system's code where none fits.
namespace platform {

// Whether the process with this id has ended (false for this process and for a process that
// exists but cannot be asked, whose files are so left alone).
bool processGone(qint64 pid);

// Flushes a written file's contents to the disk.
int syncFile(const QString &path);

// Gives the finished temporary the permissions of the file it is about to replace, or those a
// new file gets there. Windows keeps no such bits: nothing to do.
int takePermissionsOf(const QString &temporary, const QString &target);

// Puts from in place of to in one step, replacing an existing file, so that to names one of the
// two files whole at every moment. On Windows the new name is on the disk when it returns; on
// POSIX systems syncFolderOf makes it so.
int replaceFile(const QString &from, const QString &to);

// Syncs the folder that holds path so that a rename or a new file in it lasts. On Windows the
// file system journals names itself and replaceFile writes through: nothing to do.
void syncFolderOf(const QString &path);

// Gives an existing file a second name (a hard link). False where the file system has none.
bool addSecondName(const QString &existing, const QString &name);

// Whether a file is held open by a program so that it cannot be replaced now: on Windows a
// running program's file (it can be neither written nor replaced while it runs). Never on POSIX
// systems, where a rename replaces a running program's name and leaves it running.
bool fileInUse(const QString &path);

// Whether users other than this one may read the file: on POSIX systems its group or others'
// read bits; on Windows, where a file takes the access rights of its folder, whether it lies
// outside this user's own profile folder (%USERPROFILE%), which only the user can read.
bool othersMayRead(const QString &path);

// A file name for a C library that takes 8-bit names (the Jet reader's fopen). On Windows those
// are in the ANSI code page, which may lack letters of the name (ğ, ı and ş outside Turkish
// Windows): such a name is given by the file's short name, which has none of them.
QByteArray narrowFileName(const QString &path);

// A file name as SQLite takes it: the bytes open() is given on POSIX systems, UTF-8 on Windows
// (SQLite makes the wide name from it there; the ANSI code page would garble ç, ğ, ı, ö, ş, ü).
QByteArray sqliteFileName(const QString &path);

// The standard streams a command-line verb writes to: 1 its output, 2 its errors.
// Whether the stream is a Windows console, whose window shows letters given as UTF-16 and would
// read bytes in its own code page (the OEM one, 857 on a Turkish Windows), not as UTF-8. Never on
// POSIX systems, where a terminal takes the UTF-8 bytes as they are.
bool isConsole(int stream);
// Shows text in that console; 0 or an error code as above.
int writeConsole(int stream, QStringView text);

} // namespace platform
