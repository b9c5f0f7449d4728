#pragma once

#include "store/schema.h"

#include <QString>
#include <QTemporaryDir>
#include <QStringList>

// Fresh portfolio databases for tests: a new SQLite file in a temporary folder, or a new schema
// on the test PostgreSQL server (VELMOR_TEST_PG) reached through search_path. Everything made is
// removed when the object goes away.
class TestDatabases final
{
public:
    TestDatabases();
    ~TestDatabases();

    // A database setting (file name or URL) naming a new database with the six empty tables.
    // With demo, it also holds a parameter row, commission kinds and stocks (as `Velmor init --demo`).
    QString create(Engine engine, bool demo = false);
    // Same, without the tables.
    QString createEmpty(Engine engine);

    // Whether the PostgreSQL server is configured; tests of that engine skip without it.
    static bool postgresAvailable();
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    int m_counter = 0;
    QStringList m_schemas;
};

// For Qt Test's global data: one row per engine, "sqlite" and "postgres".
void addEngineRows();
// The engine of the current global data row; skips the test when it is PostgreSQL and no server is set.
#define VELMOR_ENGINE_OR_SKIP(engineVar)                                                    \
    QFETCH_GLOBAL(int, engine_);                                                            \
    const Engine engineVar = static_cast<Engine>(engine_);                                  \
    if (engineVar == Engine::Postgres && !TestDatabases::postgresAvailable())               \
        QSKIP("VELMOR_TEST_PG is not set");
