#pragma once

#include <QString>

// Where the test run finds things outside its own temporary folders.
namespace testenv {

// The source tree (for fixtures and resources).
QString sourceDir();
// The PostgreSQL server for store tests (VELMOR_TEST_PG), empty when none is configured.
QString postgresUrl();

} // namespace testenv
