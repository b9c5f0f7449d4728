#pragma once

#include <QString>

#include <functional>

// Makes a new SQLite portfolio database at path: the six tables, one parameter row and a few
// commission kinds (with demo, also some stocks and an opening balance). Refuses an existing
// file, and leaves nothing behind when it fails.
// The file is built under a temporary name beside path and takes its name only at the end;
// finish, when given, runs on the finished temporary file first (its argument is that file's
// name), so what it adds is part of the one new database or, when it fails, of nothing.
void createNewDatabase(const QString &path, bool demo, const std::function<void(const QString &)> &finish = {});
