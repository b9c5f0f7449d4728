#pragma once

// A SQLite file system layer over the default one that fails one chosen write-side operation
// (write, truncate, sync, delete) with a chosen error, as a failing disk would. Installed as the
// default for the whole process, so the store's own connections go through it.
namespace faultvfs {

void install();
// Fails the n-th operation counted from now (1-based) with the given SQLite error code;
// 0 disarms. Operations are counted whether armed or not.
void arm(int n, int errorCode);
void disarm();
// Operations counted since the last arm.
int operations();
// Whether the armed fault has fired.
bool fired();

} // namespace faultvfs
