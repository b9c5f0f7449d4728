/*
 * Reads where the test run finds the source tree and the test PostgreSQL server from the
 * environment.
 */
#include "testenv.h"

#include <QDir>

namespace testenv {

QString sourceDir()
{
    return qEnvironmentVariable("VELMOR_SOURCE_DIR", QDir::currentPath());
}

QString postgresUrl()
{
    return qEnvironmentVariable("VELMOR_TEST_PG");
}

} // namespace testenv
