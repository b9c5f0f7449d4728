#pragma once

#include <QStringList>
#include <optional>

// Runs a headless verb when the arguments name one ("init", "--version", ...). Returns the exit
// code, or nullopt when the arguments ask for the windows. Output goes to stdout, errors to stderr.
std::optional<int> runCommandLine(const QStringList &arguments);

#include "store/errors.h"

// A command line that does not fit the usage: an unknown option, an option without its value.
// The text says which; the usage follows it wherever it is shown.
class UsageError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};

// The database setting given with --database, if any; removes it from the list. Throws
// UsageError when --database has no value.
QString takeDatabaseOption(QStringList &arguments);

// The usage text of the whole program, in the current language.
QString usageText();

// What is left for the windows once --database and --data-folder are taken: anything else is an
// option Velmor does not know (Qt's own are taken by the application object before). Throws
// UsageError naming the first.
void refuseUnknownWindowOptions(const QStringList &rest);
