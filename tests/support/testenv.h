#pragma once

#include <QString>

// Where the test run finds things outside its own temporary folders.
namespace testenv {

// The source tree (for fixtures and resources).
QString sourceDir();
// The PostgreSQL server for store tests (VELMOR_TEST_PG), empty when none is configured.
QString postgresUrl();

// A whole number from the environment (a run's size or seed), or `fallback` when unset or no number.
inline int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

} // namespace testenv
