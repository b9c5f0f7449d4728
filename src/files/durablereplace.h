#pragma once

#include <QString>

// Called with the name of each step a replacement has finished ("synced", "renamed", "folder
// synced"), so that the tests that kill a save can stop it there; null in the programs.
using ReplaceStepHook = void (*)(const char *step);

// Puts the finished file temporary in place of target so that a crash at any moment leaves one of
// the two whole under target's name: temporary takes the permissions of the file it replaces
// (else those a new file gets), is synced to disk, renamed over target, and the folder is synced
// so the rename lasts. Returns an empty string, or the system's reason when a step failed, in
// which case target is unchanged and temporary is left to the caller.
QString replaceDurably(const QString &temporary, const QString &target, ReplaceStepHook step = nullptr);

// Syncs the folder that holds path: a rename or a new file in it is durable only then.
void syncFolderOf(const QString &path);
