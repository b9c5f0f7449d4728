#pragma once

#include <QStringList>

// Each headless verb takes the arguments after its name (with --database already taken out and
// given as database, empty for the default) and returns the exit code. Errors are VelmorError.
int importMdbVerb(const QStringList &args, const QString &database);
int analyseVerb(const QStringList &args, const QString &database);
int exportVerb(const QStringList &args, const QString &database);
int holdingsVerb(const QStringList &args, const QString &database);
int pricesVerb(const QStringList &args, const QString &database);
int eventsVerb(const QStringList &args, const QString &database);
int summaryVerb(const QStringList &args, const QString &database);
