// Filter expressions typed or stored as a cursor's filter: parsing never crashes, and a filter
// that parses is evaluated on a few stored purchase rows.
#include "store/database.h"
#include "store/errors.h"
#include "store/filter.h"
#include "store/tablecursor.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

// The static locals build the database and its two rows once per process, and every fuzz input
// reuses them. The second row carries a NULL owner, a datetime, a negative price and -1e300 as
// edge values for evaluation.
TableCursor *purchases()
{
    static QTemporaryDir dir;
    static std::unique_ptr<Database> db;
    static std::unique_ptr<TableCursor> cursor;
    if (!cursor) {
        db = Database::createSqlite(QDir(dir.path()).filePath(QStringLiteral("fuzz.db")));
        db->createSchema();
        db->exec(QStringLiteral("INSERT INTO a_islem (hisse_sahibi, hisse_adi, a_tar, a_deger_fiyat, a_lot_adet, a_satis, "
                                "a_komaciklama, a_komisyon) VALUES ('Ayşe', 'GARAN', '2024-01-02', 125000, 100, 0, 'Standart', 0.002), "
                                "(NULL, 'AKBNK', '2023-12-31 10:00:00', -5, 0, 1, '', -1e300)"));
        cursor = std::make_unique<TableCursor>(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
        cursor->open();
    }
    return cursor.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TableCursor *cursor = purchases();
    // The raw bytes are decoded as UTF-8, so invalid sequences still reach the parser as text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        // Rejections thrown as VelmorError are expected and ignored. Any other exception or crash
        // escapes to the fuzzer.
        const FilterExpression f = FilterExpression::parse(text, schema::aIslem());
        for (int row = 0; row < cursor->storedRowCount(); ++row)
            (void)f.matches(*cursor, row);
    } catch (const VelmorError &) {
    }
    return 0;
}
