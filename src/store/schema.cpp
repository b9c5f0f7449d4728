#include "store/schema.h"

#include <QtGlobal>

#include <array>

namespace {

using K = ColumnKind;

constexpr ColumnDef tanimlarColumns[] = {
    {"id", K::AutoIncrement},
    {"stopaj", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Stopaj Değeri %:")},
    {"kur", K::Money},
    {"user", K::Text, 50, QT_TRANSLATE_NOOP("Schema", "Hisse Sahip Bilgileri:")},
    {"pass", K::Text, 50},
    {"hesap_durumu", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Hesap Durumu:"), true},
};

constexpr ColumnDef komisyonColumns[] = {
    {"id", K::AutoIncrement},
    {"adi", K::Text, 50, QT_TRANSLATE_NOOP("Schema", "Açıklama")},
    {"komdeger", K::Rate, 0, QT_TRANSLATE_NOOP("Schema", "Komisyon")},
};

constexpr ColumnDef hisseColumns[] = {
    {"id", K::AutoIncrement},
    {"hisse", K::Text, 75, QT_TRANSLATE_NOOP("Schema", "Hisse Adı")},
    {"hisse_aciklama", K::Text, 200, QT_TRANSLATE_NOOP("Schema", "Açıklama")},
    {"lot_adet", K::Lots, 0, QT_TRANSLATE_NOOP("Schema", "Lot")},
    {"alis_fiyat", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "A. Fiyat")},
    {"satis_fiyat", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "S. Fiyat")},
};

constexpr ColumnDef aIslemColumns[] = {
    {"id", K::AutoIncrement},
    {"hisse_sahibi", K::Text, 75, QT_TRANSLATE_NOOP("Schema", "Hisse Sahibi")},
    {"hisse_adi", K::Text, 50, QT_TRANSLATE_NOOP("Schema", "Hisse Adı")},
    {"a_tar", K::Date, 0, QT_TRANSLATE_NOOP("Schema", "Alış Tarihi")},
    {"a_deger_fiyat", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Lot Fiyatı"), true},
    {"a_lot_adet", K::Lots, 0, QT_TRANSLATE_NOOP("Schema", "Lot Adeti")},
    {"a_satis", K::Flag, 0, QT_TRANSLATE_NOOP("Schema", "Satıldı:")},
    {"a_komaciklama", K::Text, 50, QT_TRANSLATE_NOOP("Schema", "Komisyon")},
    {"a_komisyon", K::Rate},
};

constexpr ColumnDef sIslemColumns[] = {
    {"id", K::AutoIncrement},
    {"hisse_sahibi", K::Text, 75},
    {"hisse_adi", K::Text, 50},
    {"a_tar", K::Date},
    {"s_tar", K::Date, 0, QT_TRANSLATE_NOOP("Schema", "Satış Tarihi")},
    {"a_deger_fiyat", K::Money, 0, nullptr, true},
    {"s_deger_fiyat", K::Money, 0, nullptr, true},
    {"a_komadi", K::Text, 50},
    {"s_komadi", K::Text, 50},
    {"a_komisyon", K::Rate},
    {"s_komisyon", K::Rate},
    {"a_lot_adet", K::Lots},
    {"s_lot_adet", K::Lots},
    {"a_komsuz_tutar", K::Money, 0, nullptr, true},
    {"a_komlu_tutar", K::Money, 0, nullptr, true},
    {"a_satis", K::Flag},
    {"stopaj", K::Rate},
    {"a_id", K::Integer},
};

constexpr const char *amountFormat = "#,###.00";
constexpr const char *dateMask = "!99/99/0000;1;_";

constexpr ColumnDef analizColumns[] = {
    {"row_key", K::AutoIncrement, 0, nullptr, false, nullptr, nullptr, true},
    {"id", K::Integer},
    {"hisse_sahibi", K::Text, 75},
    {"hisse_adi", K::Text, 50},
    {"a_tar", K::Date, 0, nullptr, false, nullptr, dateMask},
    {"s_tar", K::Date, 0, nullptr, false, nullptr, dateMask},
    {"a_deger_fiyat", K::Money, 0, nullptr, false, amountFormat},
    {"s_deger_fiyat", K::Money, 0, nullptr, false, amountFormat},
    {"a_komadi", K::Text, 50},
    {"s_komadi", K::Text, 50},
    {"a_komisyon", K::Rate},
    {"s_komisyon", K::Rate},
    {"a_lot_adet", K::Lots},
    {"s_lot_adet", K::Lots},
    {"a_komsuz_tutar", K::Money, 0, nullptr, false, amountFormat},
    {"s_komsuz_tutar", K::Money, 0, nullptr, false, amountFormat},
    {"a_komlu_tutar", K::Money, 0, nullptr, false, amountFormat},
    {"s_komlu_tutar", K::Money, 0, nullptr, false, amountFormat},
    {"a_satis", K::Flag},
    {"stopaj", K::Rate},
    {"stopaj_tutar", K::Money, 0, nullptr, false, amountFormat},
    {"net_tutar", K::Money, 0, nullptr, false, amountFormat},
};

constexpr ColumnDef fiyatColumns[] = {
    {"id", K::AutoIncrement},
    {"hisse", K::Text, 75, QT_TRANSLATE_NOOP("Schema", "Hisse Adı")},
    {"tarih", K::Date, 0, QT_TRANSLATE_NOOP("Schema", "Tarih"), false, nullptr, dateMask},
    {"fiyat", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Kapanış Fiyatı"), false, amountFormat},
};

// Capital events beside the books: bonus issues, splits (a merge is a split with fewer new lots
// than old) and cash dividends of a stock on a day, each with what it changed, so that it can be
// undone exactly.
constexpr ColumnDef sermayeColumns[] = {
    {"id", K::AutoIncrement},
    {"hisse", K::Text, 75, QT_TRANSLATE_NOOP("Schema", "Hisse Adı")},
    {"tarih", K::Date, 0, QT_TRANSLATE_NOOP("Schema", "Tarih"), false, nullptr, dateMask},
    {"tur", K::Text, 20, QT_TRANSLATE_NOOP("Schema", "Tür")},
    {"yuzde", K::Money},       // bonus issue: new lots per 100 held
    {"oran_yeni", K::Integer}, // split N:M: N new lots ...
    {"oran_eski", K::Integer}, // ... for M old ones
    {"lot_basina", K::Money},  // dividend per lot
    {"stopaj", K::Money},      // dividend withholding percentage
    {"lot_once", K::Lots},     // open lots of the stock the event found
    {"lot_sonra", K::Lots},    // the same after it
    {"kesir", K::Money},       // lots that could not be whole and were not given
    {"brut", K::Money},
    {"stopaj_tutar", K::Money},
    {"net", K::Money},
};

// What a bonus issue or split did to one purchase: its lots and price before and after; a row the
// event added (a purchase split in two so that its cost holds to the ten-thousandth) has none before.
constexpr ColumnDef sermayeAlisColumns[] = {
    {"id", K::AutoIncrement},
    {"sermaye_id", K::Integer},
    {"a_id", K::Integer},
    {"hisse_sahibi", K::Text, 75},
    {"lot_once", K::Lots},
    {"fiyat_once", K::Money},
    {"lot_sonra", K::Lots},
    {"fiyat_sonra", K::Money},
    {"kesir", K::Money},
    {"eklendi", K::Flag},
};

// A dividend per owner: the lots held that day and the gross, the tax withheld and the net.
constexpr ColumnDef sermayeTemettuColumns[] = {
    {"id", K::AutoIncrement},
    {"sermaye_id", K::Integer},
    {"hisse_sahibi", K::Text, 75},
    {"lot", K::Lots},
    {"brut", K::Money},
    {"stopaj_tutar", K::Money},
    {"net", K::Money},
};

// The capital events' general definition: the dividend withholding percentage offered by default
// (one row; none until the user gives one).
constexpr ColumnDef sermayeTanimColumns[] = {
    {"id", K::AutoIncrement},
    {"temettu_stopaj", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Temettü Stopajı %:")},
};

// The amounts a purchase and a sale work out for their row (see the bookkeeping's amounts).
constexpr ColumnDef aIslemCalculated[] = {
    {"a_komsuz_tutar", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Kom.suz Tutar"), true},
    {"a_komlu_tutar", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Tutar"), true},
};

constexpr ColumnDef sIslemCalculated[] = {
    {"s_komsuz_tutar", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Kom.suz Tutar"), true},
    {"s_komlu_tutar", K::Money, 0, QT_TRANSLATE_NOOP("Schema", "Tutar"), true},
};

const TableDef tanimlarTable{"tanimlar", tanimlarColumns, 0, nullptr, TableId::Tanim, "tanim"};
const TableDef komisyonTable{"komisyon", komisyonColumns, 0, nullptr, TableId::Kom, "kom"};
const TableDef hisseTable{"hisse", hisseColumns, 0, "hisse", TableId::Hisse, "hisse"};
const TableDef aIslemTable{"a_islem", aIslemColumns, 0, nullptr, TableId::Alis, "alis", aIslemCalculated};
const TableDef sIslemTable{"s_islem", sIslemColumns, 0, nullptr, TableId::Satis, "satis", sIslemCalculated};
const TableDef analizTable{"analiz", analizColumns, 0, nullptr, TableId::Analiz, "analiz"};
const TableDef fiyatTable{"fiyat", fiyatColumns, 0, nullptr, TableId::Fiyat, "fiyat"};
const TableDef sermayeTable{"sermaye", sermayeColumns, 0, nullptr, TableId::Sermaye, "sermaye"};
const TableDef sermayeAlisTable{"sermaye_alis", sermayeAlisColumns, 0, nullptr, TableId::SermayeAlis, "sermayeAlis"};
const TableDef sermayeTemettuTable{"sermaye_temettu", sermayeTemettuColumns, 0, nullptr, TableId::SermayeTemettu, "sermayeTemettu"};
const TableDef sermayeTanimTable{"sermaye_tanim", sermayeTanimColumns, 0, nullptr, TableId::SermayeTanim, "sermayeTanim"};

const std::array<const TableDef *, 4> eventTables = {&sermayeTable, &sermayeAlisTable, &sermayeTemettuTable, &sermayeTanimTable};

const std::array<const TableDef *, 6> tables = {
    &tanimlarTable, &komisyonTable, &hisseTable, &aIslemTable, &sIslemTable, &analizTable,
};

} // namespace

int TableDef::indexOf(QAnyStringView column) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (QAnyStringView::compare(column, QLatin1StringView(columns[static_cast<size_t>(i)].name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace schema {

const TableDef &tanimlar() { return tanimlarTable; }
const TableDef &komisyon() { return komisyonTable; }
const TableDef &hisse() { return hisseTable; }
const TableDef &aIslem() { return aIslemTable; }
const TableDef &sIslem() { return sIslemTable; }
const TableDef &analiz() { return analizTable; }
const TableDef &fiyat() { return fiyatTable; }
const TableDef &sermaye() { return sermayeTable; }
const TableDef &sermayeAlis() { return sermayeAlisTable; }
const TableDef &sermayeTemettu() { return sermayeTemettuTable; }
const TableDef &sermayeTanim() { return sermayeTanimTable; }
std::span<const TableDef *const> capitalEventTables() { return eventTables; }

std::span<const TableDef *const> allTables() { return tables; }

const TableDef *findTable(QStringView name)
{
    for (const TableDef *t : tables)
        if (name.compare(QLatin1StringView(t->name), Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

QString sqlType(const ColumnDef &column, Engine engine, bool isKey)
{
    const bool pg = engine == Engine::Postgres;
    switch (column.kind) {
    case K::AutoIncrement:
        // AUTOINCREMENT: a deleted purchase's id is never given to a new one, since sales
        // point at purchases by id.
        if (isKey)
            return pg ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                      : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        return QStringLiteral("INTEGER");
    case K::Integer:
        return QStringLiteral("INTEGER");
    case K::Text:
        return pg ? QStringLiteral("VARCHAR(%1)").arg(column.size) : QStringLiteral("TEXT");
    case K::Date:
        return pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("TEXT");
    case K::Money:
        return pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("INTEGER");
    case K::Lots:
        return pg ? QStringLiteral("NUMERIC(18,0)") : QStringLiteral("INTEGER");
    case K::Rate:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case K::Flag:
        return pg ? QStringLiteral("BOOLEAN") : QStringLiteral("INTEGER");
    }
    return {};
}

namespace {

// What a STRICT column type does not say by itself: a flag is 0 or 1; a date is the text of a
// real calendar day, with or without a time of day, in the one form the program writes
// ('+0 days' makes SQLite normalise the value, so 2025-02-30 does not come back unchanged).
QString sqliteCheck(const ColumnDef &c)
{
    const QString name = QLatin1Char('"') + QLatin1StringView(c.name) + QLatin1Char('"');
    if (c.kind == K::Flag)
        return QStringLiteral(" CHECK (%1 IN (0, 1))").arg(name);
    if (c.kind == K::Date)
        return QStringLiteral(" CHECK (%1 IS date(%1, '+0 days') OR %1 IS datetime(%1, '+0 days'))").arg(name);
    return {};
}

QString createTableStatement(const TableDef &t, Engine engine)
{
    QStringList cols;
    for (int i = 0; i < t.columnCount(); ++i) {
        const ColumnDef &c = t.column(i);
        QString col = QStringLiteral("\"%1\" %2").arg(QLatin1StringView(c.name), sqlType(c, engine, i == t.keyColumn));
        if (engine == Engine::Sqlite)
            col += sqliteCheck(c);
        cols << col;
    }
    // STRICT: SQLite itself refuses a value of another type than the column's (a REAL amount,
    // a fraction of a lot, text in a number column) from whatever program writes it.
    return QStringLiteral("CREATE TABLE \"%1\" (%2)%3")
        .arg(QLatin1StringView(t.name), cols.join(QStringLiteral(", ")), engine == Engine::Sqlite ? QStringLiteral(" STRICT") : QString());
}

} // namespace

QStringList createStatements(Engine engine)
{
    QStringList out;
    for (const TableDef *t : tables)
        out << createTableStatement(*t, engine);
    return out + createPriceTableStatements(engine) + createCapitalEventTableStatements(engine);
}

QStringList createCapitalEventTableStatements(Engine engine)
{
    QStringList out;
    for (const TableDef *t : eventTables)
        out << createTableStatement(*t, engine);
    // One event of a kind per stock and day.
    out << QStringLiteral("CREATE UNIQUE INDEX \"sermaye_hisse_tarih_tur\" ON \"sermaye\" (\"hisse\", \"tarih\", \"tur\")");
    return out;
}

QStringList createPriceTableStatements(Engine engine)
{
    return {createTableStatement(fiyatTable, engine),
            QStringLiteral("CREATE UNIQUE INDEX \"fiyat_hisse_tarih\" ON \"fiyat\" (\"hisse\", \"tarih\")")};
}

} // namespace schema
