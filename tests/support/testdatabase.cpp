/*
 * Makes throwaway databases for tests: SQLite files in the object's directory, or PostgreSQL
 * schemas on the server the test environment names, each numbered by one counter. create builds
 * the tables and, when demo rows are asked for, writes them directly for SQLite or copies them
 * from a scratch SQLite demo database for PostgreSQL. The destructor drops the PostgreSQL schemas
 * this object made, and addEngineRows gives a data-driven test one row per engine.
 */
#include "testdatabase.h"

#include "store/database.h"
#include "store/newdatabase.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QTest>

TestDatabases::TestDatabases() = default;

TestDatabases::~TestDatabases()
{
    // With only SQLite databases made, no server connection is opened at all.
    if (m_schemas.isEmpty())
        return;
    // Failures are only warned about, since an exception leaving a destructor would end the run.
    try {
        auto db = Database::open(testenv::postgresUrl());
        for (const QString &s : m_schemas)
            db->exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(s));
    } catch (const std::exception &e) {
        qWarning("could not drop test schemas: %s", e.what());
    }
}

bool TestDatabases::postgresAvailable()
{
    // An empty URL is read as no server being configured.
    return !testenv::postgresUrl().isEmpty();
}

QString TestDatabases::createEmpty(Engine engine)
{
    ++m_counter;
    if (engine == Engine::Sqlite) {
        const QString path = m_dir.filePath(QStringLiteral("db%1.db").arg(m_counter));
        Database::createSqlite(path);
        return path;
    }
    // The process id keeps runs that share a server apart, e.g. application "my-tests", pid 4321,
    // counter 2 gives "t_mytests_4321_2".
    const QString schema = QStringLiteral("t_%1_%2_%3")
                               .arg(QCoreApplication::applicationName().toLower().remove(u'-'))
                               .arg(QCoreApplication::applicationPid())
                               .arg(m_counter);
    auto admin = Database::open(testenv::postgresUrl());
    admin->exec(QStringLiteral("CREATE SCHEMA \"%1\"").arg(schema));
    m_schemas << schema;
    QString url = testenv::postgresUrl();
    // The option is added as a new query parameter or appended to existing ones.
    url += url.contains(u'?') ? u'&' : u'?';
    // Passes search_path=<schema> to the server, with '=' encoded as %3D, so that unqualified
    // table names resolve in the new schema.
    return url + QStringLiteral("options=-csearch_path%3D") + schema;
}

QString TestDatabases::create(Engine engine, bool demo)
{
    if (engine == Engine::Sqlite && demo) {
        const QString path = m_dir.filePath(QStringLiteral("demo%1.db").arg(++m_counter));
        createNewDatabase(path, true);
        return path;
    }
    const QString setting = createEmpty(engine);
    auto db = Database::open(setting);
    db->createSchema();
    if (demo) {
        // The same rows `Velmor init --demo` writes, built from a SQLite copy.
        TestDatabases scratch;
        // This scratch database is SQLite only, so its destructor has no schemas to drop.
        const QString source = scratch.create(Engine::Sqlite, true);
        auto src = Database::open(source);
        for (const TableDef *t : schema::allTables()) {
            QStringList names, marks;
            for (const ColumnDef &c : t->columns) {
                names << QStringLiteral("\"%1\"").arg(QLatin1StringView(c.name));
                marks << QStringLiteral("?");
            }
            auto read = src->prepare(QStringLiteral("SELECT %1 FROM \"%2\"").arg(names.join(u','), QLatin1StringView(t->name)));
            auto write = db->prepare(QStringLiteral("INSERT INTO \"%2\" (%1) VALUES (%3)")
                                         .arg(names.join(u','), QLatin1StringView(t->name), marks.join(u',')));
            while (read->next()) {
                for (int i = 0; i < t->columnCount(); ++i) {
                    const ColumnDef &c = t->column(i);
                    // Nulls are bound as nulls whatever the column's kind.
                    if (read->isNull(i)) {
                        write->bindNull(i);
                        continue;
                    }
                    switch (c.kind) {
                    case ColumnKind::Text: write->bindText(i, read->textValue(i)); break;
                    case ColumnKind::Rate: write->bindReal(i, read->realValue(i)); break;
                    // Money is carried as fixed point with four decimals, and lots with none.
                    case ColumnKind::Money: write->bindFixed(i, read->fixedValue(i, 4), 4); break;
                    case ColumnKind::Lots: write->bindFixed(i, read->fixedValue(i, 0), 0); break;
                    case ColumnKind::Date: write->bindDateTime(i, read->dateTimeValue(i)); break;
                    case ColumnKind::Flag: write->bindFlag(i, read->flagValue(i)); break;
                    default: write->bindInt(i, read->intValue(i)); break;
                    }
                }
                write->execute();
                // The prepared insert is reset so that it can be bound again for the next row.
                write->reset();
            }
            db->resetKeySequence(*t);
        }
    }
    return setting;
}

void addEngineRows()
{
    // The engine is stored as an int, so tests read it back and cast it to Engine.
    QTest::addColumn<int>("engine_");
    QTest::newRow("sqlite") << int(Engine::Sqlite);
    QTest::newRow("postgres") << int(Engine::Postgres);
}
