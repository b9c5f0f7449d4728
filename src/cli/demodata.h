#pragma once

#include <QString>

// Books a few purchases and sales into a new demo database through the same logic the windows
// use, so that the ledgers and the analyses have something to show.
void bookDemoTrades(const QString &databaseSetting);
