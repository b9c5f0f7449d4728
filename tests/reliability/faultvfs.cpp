/*
 * Wraps SQLite's default VFS in one that passes every call through but can make one chosen file
 * operation fail. install registers the wrapper as the default, so connections opened afterwards
 * go through it; arm picks the nth counted operation and the error to return, and disarm stops
 * further failures. Writes, truncates and syncs are counted across all open files, and deletes too
 * unless the armed code is SQLITE_FULL; reads, locks and the other calls are not counted. Each
 * wrapped file holds a base VFS file object of its own and forwards to it.
 */
#include "faultvfs.h"

#include <sqlite3.h>
#include <cstring>

namespace faultvfs {
namespace {

// The VFS that was the default when install ran; every call is forwarded to it.
sqlite3_vfs *g_base = nullptr;
sqlite3_vfs g_vfs;
// The count at which strike fails; zero or below means none fails.
int g_target = 0;
int g_count = 0;
int g_code = SQLITE_IOERR;
bool g_fired = false;

// base comes first, so the pointer SQLite hands back can be cast to File; real is the base VFS's
// own file object.
struct File
{
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

// True when this operation is the one to fail.
bool strike()
{
    ++g_count;
    if (g_target > 0 && g_count == g_target) {
        g_fired = true;
        return true;
    }
    return false;
}

int xClose(sqlite3_file *f)
{
    // Freed even when the base file has no methods to close.
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    sqlite3_free(real(f));
    return rc;
}
int xRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), buf, n, off); }
int xWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 off)
{
    return strike() ? g_code : real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    // SQLITE_FULL is returned as it is; any other armed code becomes the truncate-specific I/O
    // error.
    return strike() ? (g_code == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE) : real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file *f, int flags)
{
    return strike() ? (g_code == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_FSYNC) : real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file *f, int op, void *arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1 methods only: no shared memory, so no WAL, which Velmor does not use.
const sqlite3_io_methods g_methods = {
    1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    File *file = reinterpret_cast<File *>(f);
    file->real = static_cast<sqlite3_file *>(sqlite3_malloc(g_base->szOsFile));
    if (!file->real)
        return SQLITE_NOMEM;
    // Zeroed, so the base file's pMethods is null until the base VFS opens it.
    std::memset(file->real, 0, size_t(g_base->szOsFile));
    const int rc = g_base->xOpen(g_base, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(file->real);
        file->real = nullptr;
        // A null pMethods tells SQLite there is no file to close after the failed open.
        f->pMethods = nullptr;
        return rc;
    }
    f->pMethods = &g_methods;
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    // A full disk still lets files go.
    return g_code != SQLITE_FULL && strike() ? SQLITE_IOERR_DELETE : g_base->xDelete(g_base, name, syncDir);
}
int xAccess(sqlite3_vfs *, const char *name, int flags, int *out) { return g_base->xAccess(g_base, name, flags, out); }
int xFullPathname(sqlite3_vfs *, const char *name, int n, char *out) { return g_base->xFullPathname(g_base, name, n, out); }
void *xDlOpen(sqlite3_vfs *, const char *name) { return g_base->xDlOpen(g_base, name); }
void xDlError(sqlite3_vfs *, int n, char *msg) { g_base->xDlError(g_base, n, msg); }
void (*xDlSym(sqlite3_vfs *, void *h, const char *sym))(void) { return g_base->xDlSym(g_base, h, sym); }
void xDlClose(sqlite3_vfs *, void *h) { g_base->xDlClose(g_base, h); }
int xRandomness(sqlite3_vfs *, int n, char *out) { return g_base->xRandomness(g_base, n, out); }
int xSleep(sqlite3_vfs *, int us) { return g_base->xSleep(g_base, us); }
int xCurrentTime(sqlite3_vfs *, double *out) { return g_base->xCurrentTime(g_base, out); }
// The base VFS need not have this method; zero is returned then.
int xGetLastError(sqlite3_vfs *, int n, char *out) { return g_base->xGetLastError ? g_base->xGetLastError(g_base, n, out) : 0; }
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out) { return g_base->xCurrentTimeInt64(g_base, out); }

} // namespace

void install()
{
    // A second call does nothing.
    if (g_base)
        return;
    g_base = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    // Version 2 covers the methods up to xCurrentTimeInt64; the fields after it stay zero.
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes for each open file, room for the wrapper.
    g_vfs.szOsFile = int(sizeof(File));
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = "velmor-fault";
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    g_vfs.xDlOpen = xDlOpen;
    g_vfs.xDlError = xDlError;
    g_vfs.xDlSym = xDlSym;
    g_vfs.xDlClose = xDlClose;
    g_vfs.xRandomness = xRandomness;
    g_vfs.xSleep = xSleep;
    g_vfs.xCurrentTime = xCurrentTime;
    g_vfs.xGetLastError = xGetLastError;
    g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // Registered as the default, so connections that name no VFS use the wrapper.
    sqlite3_vfs_register(&g_vfs, 1);
}

void arm(int n, int errorCode)
{
    g_target = n;
    g_code = errorCode;
    // The count restarts, so n counts from this call.
    g_count = 0;
    g_fired = false;
}

// The count keeps running, but no operation fails any more.
void disarm() { g_target = 0; }
int operations() { return g_count; }
bool fired() { return g_fired; }

} // namespace faultvfs
