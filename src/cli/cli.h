#pragma once

#include <QStringList>
#include <optional>

// Runs a headless verb when the arguments name one ("init", "--version", ...). Returns the exit
// code, or nullopt when the arguments ask for the windows. Output goes to stdout, errors to stderr.
std::optional<int> runCommandLine(const QStringList &arguments);

// The database setting given with --database, if any; removes it from the list.
QString takeDatabaseOption(QStringList &arguments);
