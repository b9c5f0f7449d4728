#pragma once

#include <QString>

// Makes a new SQLite portfolio database at path: the six tables, one parameter row and a few
// commission kinds (with demo, also some stocks and an opening balance). Refuses an existing
// file, and leaves nothing behind when it fails.
void createNewDatabase(const QString &path, bool demo);
