/*
 * Builds the portfolio's six table cursors and their data sources over one Database. The database
 * is checked before anything is built, so a missing table or column throws DataError while no
 * cursor exists yet. Each DataSource is made after the cursor it wraps. Members are destroyed in
 * reverse order of declaration, so the sources go first, then the cursors, and the database last.
 * cursors() fixes one order, which is used both to open the tables and to hand them to a
 * transaction.
 */
#include "store/portfolio.h"

#include "store/columns.h"
#include "store/errors.h"

#include <QCoreApplication>

#include <algorithm>

Portfolio::Portfolio(const QString &databaseSetting)
    : Portfolio(Database::open(databaseSetting))
{
}

Portfolio::Portfolio(std::unique_ptr<Database> database)
    : m_db(std::move(database))
{
    // The schema check comes first, so a DataError thrown here leaves no cursor or source behind.
    verifySchema(*m_db);
    Database &db = *m_db;
    m_tanim = std::make_unique<TableCursor>(db, schema::tanimlar(), QStringLiteral("TanimDB1"));
    m_kom = std::make_unique<TableCursor>(db, schema::komisyon(), QStringLiteral("KomDB1"));
    m_hisse = std::make_unique<TableCursor>(db, schema::hisse(), QStringLiteral("HisseDB1"));
    m_alis = std::make_unique<TableCursor>(db, schema::aIslem(), QStringLiteral("AlisDB1"));
    m_satis = std::make_unique<TableCursor>(db, schema::sIslem(), QStringLiteral("SatisDB1"));
    m_analiz = std::make_unique<TableCursor>(db, schema::analiz(), QStringLiteral("AnalizDB1"));
    m_tanimSource = std::make_unique<DataSource>(*m_tanim, QStringLiteral("TanimSource1"));
    m_komSource = std::make_unique<DataSource>(*m_kom, QStringLiteral("KomSource1"));
    m_hisseSource = std::make_unique<DataSource>(*m_hisse, QStringLiteral("HisseSrc1"));
    m_alisSource = std::make_unique<DataSource>(*m_alis, QStringLiteral("AlisSource1"));
    m_satisSource = std::make_unique<DataSource>(*m_satis, QStringLiteral("SatisSource1"));
    m_analizSource = std::make_unique<DataSource>(*m_analiz, QStringLiteral("AnalizSource1"));
    // The AlisDB1 filter is set here, before open, so the first read of the purchases already
    // applies it.
    showUnsoldPurchasesOnly();
}

void Portfolio::showUnsoldPurchasesOnly()
{
    // Filters on a_satis being false, so only the rows not yet marked as sold pass.
    m_alis->setFilter(cols::alis.a_satis, false);
    m_alis->setFiltered(true);
}

Portfolio::~Portfolio() = default;

void Portfolio::open()
{
    for (TableCursor *c : cursors())
        c->open();
}

std::vector<TableCursor *> Portfolio::cursors()
{
    return {m_tanim.get(), m_kom.get(), m_hisse.get(), m_alis.get(), m_satis.get(), m_analiz.get()};
}

// The scope covers every cursor, in the order of cursors().
std::unique_ptr<TransactionScope> Portfolio::transaction()
{
    return std::make_unique<TransactionScope>(*m_db, cursors());
}

// Each table of schema::allTables must exist, and each of its columns must appear among the
// table's columns when case is ignored. columnsOf reports a missing table by returning nothing.
void Portfolio::verifySchema(Database &db)
{
    for (const TableDef *t : schema::allTables()) {
        const auto columns = db.columnsOf(QLatin1StringView(t->name));
        if (!columns)
            throw DataError(QCoreApplication::translate("Portfolio", "Veritabanında \"%1\" tablosu bulunamadı (%2).")
                                .arg(QLatin1StringView(t->name), db.displayName()));
        for (const ColumnDef &c : t->columns) {
            // PostgreSQL tells quoted names apart by case, and every statement quotes them: a
            // column created as "Stopaj" is not the column "stopaj" that the program asks for.
            if (db.engine() == Engine::Postgres && !columns->contains(QLatin1StringView(c.name))) {
                // On PostgreSQL, a name that matches only when case is ignored gets its own error
                // with a ready ALTER TABLE statement. The case-insensitive check below would
                // otherwise let it pass.
                const auto other = std::find_if(columns->begin(), columns->end(), [&](const QString &n) {
                    return n.compare(QLatin1StringView(c.name), Qt::CaseInsensitive) == 0;
                });
                if (other != columns->end())
                    throw DataError(QCoreApplication::translate("Portfolio", "\"%1\" tablosunun \"%2\" sütunu büyük harfle \"%3\" olarak yazılmış (%4); "
                                                                             "PostgreSQL adları büyük/küçük harf ayırarak tanır. Sütunun adını değiştirin:\n"
                                                                             "ALTER TABLE \"%1\" RENAME COLUMN \"%3\" TO \"%2\";")
                                        .arg(QLatin1StringView(t->name), QLatin1StringView(c.name), *other, db.displayName()));
            }
            // On the other engines this case-insensitive test is the only one, so "Stopaj"
            // satisfies stopaj there.
            if (!columns->contains(QLatin1StringView(c.name), Qt::CaseInsensitive))
                throw DataError(QCoreApplication::translate("Portfolio", "\"%1\" tablosunda \"%2\" sütunu bulunamadı (%3).")
                                    .arg(QLatin1StringView(t->name), QLatin1StringView(c.name), db.displayName()));
        }
    }
}
