// The table cursor on both engines: its operations' rules, exact round trips, limits, filters,
// calculated fields, optimistic writes and the transaction scope's restore.
#include "store/columns.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "store/tablecursor.h"
#include "store/transaction.h"
#include "testdatabase.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// One purchase row for addPurchase; the prices are decimal strings so that
// Money::fromDecimalString receives them exactly as written.
struct Purchase
{
    const char *owner;
    const char *stock;
    int lots;
    const char *price;
    bool sold = false;
};

// Appends and posts a full purchase row. The date, commission text and rate are the same for every
// call, so tests tell rows apart only by owner, stock, lots, price and the sold flag.
void addPurchase(TableCursor &c, const Purchase &p)
{
    c.append();
    c.field("hisse_sahibi").setString(QString::fromUtf8(p.owner));
    c.field("hisse_adi").setString(QString::fromUtf8(p.stock));
    c.field("a_tar").setDate(QDate(2024, 3, 1));
    c.field("a_deger_fiyat").setMoney(Money::fromDecimalString(QString::fromLatin1(p.price)));
    c.field("a_lot_adet").setInteger(p.lots);
    c.field("a_satis").setBoolean(p.sold);
    c.field("a_komaciklama").setString(QStringLiteral("Standart"));
    c.field("a_komisyon").setFloat(0.002);
    // post stores the row, and the stored row stays current, so a run of calls leaves the last
    // added row current.
    c.post();
}

// Walks the cursor from first to eof and collects hisse_adi, so it shows the order of the
// reachable rows under any active filter. It leaves the cursor at eof.
QStringList stocksInOrder(TableCursor &c)
{
    QStringList out;
    for (c.first(); !c.eof(); c.next())
        out << c.field("hisse_adi").asString();
    return out;
}

} // namespace

class TestTableCursor : public QObject
{
    Q_OBJECT

private slots:
    // Global data rows make QtTest run every test once per row that addEngineRows adds.
    void initTestCase_data() { addEngineRows(); }

    void navigationAndRowNumbers();
    void roundTripIsExact();
    void editAppendCancelRules();
    void deleteMakesFollowingRowCurrent();
    void textLengthLimits();
    void stockCursorKeepsCodeOrder();
    void filterExpressions();
    void calculatedFieldsFollowEdits();
    void columnHandlesFindTheirColumn();
    void optimisticConflictFromSecondConnection();
    void transactionRestoresEverything();
    void bulkAppendWritesEveryRowOnce();
    void bulkAppendFailingOnServerKeepsTable_data();
    void bulkAppendFailingOnServerKeepsTable();
    void suspendAndResume();
    void openRefusesMissingParts_data();
    void openRefusesMissingParts();
    void missingDatabaseNamesJetImport();

private:
    // Creates the databases that each test opens through the setting string returned by create.
    TestDatabases m_dbs;
};

// Row numbers start at 1, and an empty cursor reports 0 with both eof and bof set.
void TestTableCursor::navigationAndRowNumbers()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor c(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
    c.open();
    QVERIFY(c.eof() && c.bof());
    QCOMPARE(c.recNo(), 0);
    for (const char *s : {"A", "B", "C"})
        addPurchase(c, {"Ali", s, 1, "1"});
    QCOMPARE(c.recordCount(), 3);
    QCOMPARE(c.recNo(), 3); // a stored new row stays current

    TableCursor reread(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
    reread.open();
    // A freshly opened cursor on rows already stored is positioned on the first row.
    QCOMPARE(reread.recNo(), 1);
    QCOMPARE(stocksInOrder(reread), (QStringList{"A", "B", "C"}));
    QVERIFY(reread.eof());
    QCOMPARE(reread.recNo(), 3); // past the end the last row stays current
    reread.prior();
    QCOMPARE(reread.field("hisse_adi").asString(), QStringLiteral("B"));
    // From row 1, prior cannot move any further: it sets bof and the row number stays 1.
    reread.moveTo(1);
    reread.prior();
    QVERIFY(reread.bof());
    QCOMPARE(reread.recNo(), 1);
    QVERIFY(reread.locate(u"hisse_adi", QStringLiteral("C")));
    QCOMPARE(reread.recNo(), 3);
    // A locate that finds no row leaves the cursor where it was, here still on row 3.
    QVERIFY(!reread.locate(u"hisse_adi", QStringLiteral("Z")));
    QCOMPARE(reread.recNo(), 3);
}

// Writes extreme values in one session and reads them in a new one, so each value must survive
// storage unchanged.
void TestTableCursor::roundTripIsExact()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine);
    // The largest qint64 used as a raw count: the Money column must hold all 64 bits without
    // rounding.
    const Money big = Money::fromCount(Q_INT64_C(9223372036854775807));
    const Money small = Money::fromDecimalString(u"-0.0001");
    const QString turkish = QStringLiteral("Çağrı Şükrü İğdır ÖÜĞıŞç");
    {
        auto db = Database::open(setting);
        TableCursor s(*db, schema::sIslem(), QStringLiteral("SatisDB1"));
        s.open();
        s.append();
        s.field("hisse_sahibi").setString(turkish);
        s.field("a_deger_fiyat").setMoney(big);
        s.field("s_deger_fiyat").setMoney(small);
        // 0.1 + 0.2 is not exactly 0.3 as a double, so the exact comparison below fails if any
        // digit is lost on the way.
        s.field("a_komisyon").setFloat(0.1 + 0.2);
        s.field("s_komisyon").setFloat(1e-300);
        s.field("a_lot_adet").setInteger(Q_INT64_C(123456789012345));
        s.field("a_tar").setDateTime(QDateTime(QDate(1899, 12, 30), QTime(13, 45, 7)));
        s.field("s_tar").setDate(QDate(2006, 7, 7));
        s.field("a_satis").setBoolean(true);
        s.field("a_id").setInteger(42);
        s.post();
    }
    // A second Database::open on the same setting, after the first one's scope has ended, so the
    // values come back from storage and not from a cache in the writing cursor.
    auto db = Database::open(setting);
    TableCursor s(*db, schema::sIslem(), QStringLiteral("SatisDB1"));
    s.open();
    QCOMPARE(s.recordCount(), 1);
    QCOMPARE(s.field("hisse_sahibi").asString(), turkish);
    QCOMPARE(s.field("a_deger_fiyat").asMoney(), big);
    QCOMPARE(s.field("s_deger_fiyat").asMoney(), small);
    QCOMPARE(s.field("a_komisyon").asFloat(), 0.1 + 0.2);
    QCOMPARE(s.field("s_komisyon").asFloat(), 1e-300);
    QCOMPARE(s.field("a_lot_adet").asInteger(), Q_INT64_C(123456789012345));
    // The same stored integer read through asMoney gives a whole Money value of the same size.
    QCOMPARE(s.field("a_lot_adet").asMoney(), Money::fromInt(123456789012345));
    QCOMPARE(s.field("a_tar").asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(13, 45, 7)));
    QCOMPARE(s.field("s_tar").asDate(), QDate(2006, 7, 7));
    QVERIFY(s.field("a_satis").asBoolean());
    QCOMPARE(s.field("a_id").asInteger(), 42);
    // Columns never written read as nothing: zero, false, empty.
    QVERIFY(s.field("s_komadi").isNull());
    QCOMPARE(s.field("s_komadi").asString(), QString());
    QCOMPARE(s.field("stopaj").asFloat(), 0.0);
    QCOMPARE(s.field("a_komlu_tutar").asMoney(), Money());
    // The id column gets a value without being written, while the columns listed above read as
    // null, zero or empty.
    QVERIFY(s.field("id").asInteger() > 0);
}

// Fixes how edit, append, cancel, post and moves behave in each cursor state, and what happens to
// the row buffer in each case.
void TestTableCursor::editAppendCancelRules()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor t(*db, schema::tanimlar(), QStringLiteral("TanimDB1"));
    t.open();

    // Writing while browsing is an error; the cursor stays as it was.
    QVERIFY_THROWS_EXCEPTION(ValueError, t.field("hesap_durumu").setMoney(Money::fromInt(5)));
    QCOMPARE(t.state(), TableCursor::State::Browse);

    // Edit on an empty cursor starts a new row.
    t.edit();
    QCOMPARE(t.state(), TableCursor::State::Insert);
    t.field("hesap_durumu").setMoney(Money::fromInt(100));
    t.edit(); // already inserting: nothing happens
    QCOMPARE(t.state(), TableCursor::State::Insert);
    QCOMPARE(t.field("hesap_durumu").asMoney(), Money::fromInt(100));
    t.post();
    QCOMPARE(t.recordCount(), 1);

    // Cancel of an edit restores the stored values.
    t.edit();
    t.field("hesap_durumu").setMoney(Money::fromInt(7));
    t.cancel();
    QCOMPARE(t.field("hesap_durumu").asMoney(), Money::fromInt(100));

    // Cancel of a new row drops it; an untouched new row is dropped by a move.
    t.append();
    t.cancel();
    QCOMPARE(t.recordCount(), 1);
    t.append();
    // The second append leaves the first new row untouched, so that row is dropped as well. Only
    // the stored row remains, as recordCount shows.
    t.append();
    t.first();
    QCOMPARE(t.recordCount(), 1);

    // A modified row being edited is stored by a move.
    t.edit();
    t.field("user").setString(QStringLiteral("Ayşe"));
    // Moving with first while a changed row is in Edit posts the row; the new cursor below proves
    // that the value reached the database.
    t.first();
    QCOMPARE(t.state(), TableCursor::State::Browse);
    TableCursor again(*db, schema::tanimlar(), QStringLiteral("TanimDB1"));
    again.open();
    QCOMPARE(again.field("user").asString(), QStringLiteral("Ayşe"));

    // A lot count must be whole.
    TableCursor h(*db, schema::hisse(), QStringLiteral("HisseDB1"));
    h.open();
    h.append();
    // 1.5 is refused as a lot count, and the field stays null instead of being rounded or set
    // halfway.
    QVERIFY_THROWS_EXCEPTION(ValueError, h.field("lot_adet").setMoney(Money::fromDecimalString(u"1.5")));
    QVERIFY(h.field("lot_adet").isNull());
}

// After a remove, the row that followed becomes current; when the last row is removed, the new
// last row becomes current.
void TestTableCursor::deleteMakesFollowingRowCurrent()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor c(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
    c.open();
    // remove on an empty cursor raises DataError and does not do nothing quietly.
    QVERIFY_THROWS_EXCEPTION(DataError, c.remove());
    for (const char *s : {"A", "B", "C"})
        addPurchase(c, {"Ali", s, 1, "1"});
    // Rows are A, B, C. Removing B at row 2 makes C current; removing C, now the last row, makes A
    // current.
    c.moveTo(2);
    c.remove();
    QCOMPARE(c.field("hisse_adi").asString(), QStringLiteral("C"));
    c.remove(); // the last row: the new last row becomes current
    QCOMPARE(c.field("hisse_adi").asString(), QStringLiteral("A"));
    c.append();
    c.field("hisse_adi").setString(QStringLiteral("X"));
    // In Insert state, remove discards only the unsaved new row, so stored row A is kept and
    // becomes current again.
    c.remove(); // while inserting only the new row goes
    QCOMPARE(c.recordCount(), 1);
    QCOMPARE(c.field("hisse_adi").asString(), QStringLiteral("A"));

    TableCursor reread(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
    reread.open();
    QCOMPARE(stocksInOrder(reread), QStringList{"A"});
}

// hisse accepts 75 characters but not 76, while hisse_adi refuses those 75 and accepts 50.
void TestTableCursor::textLengthLimits()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor h(*db, schema::hisse(), QStringLiteral("HisseDB1"));
    TableCursor a(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
    h.open();
    a.open();
    // 74 copies of a two-byte UTF-8 letter plus one ASCII letter give a 75-character string.
    const QString code75 = QString(74, u'Ş') + u'x';
    h.append();
    h.field("hisse").setString(code75);
    // A refused setString leaves the field holding the value it had before.
    QVERIFY_THROWS_EXCEPTION(ValueError, h.field("hisse").setString(code75 + u'y'));
    QCOMPARE(h.field("hisse").asString(), code75);
    h.post();

    a.append();
    a.field("hisse_sahibi").setString(code75);
    QVERIFY_THROWS_EXCEPTION(ValueError, a.field("hisse_adi").setString(code75));
    a.field("hisse_adi").setString(code75.left(50));
    a.post();

    TableCursor reread(*db, schema::hisse(), QStringLiteral("HisseDB1"));
    reread.open();
    QCOMPARE(reread.field("hisse").asString(), code75);
}

// The hisse cursor keeps its rows in code order, whatever order they were appended in, and
// re-sorts them when a code is edited.
void TestTableCursor::stockCursorKeepsCodeOrder()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor h(*db, schema::hisse(), QStringLiteral("HisseDB1"));
    h.open();
    auto add = [&](const char *code) {
        h.append();
        h.field("hisse").setString(QString::fromLatin1(code));
        h.post();
    };
    add("TUPRS");
    add("AKBNK");
    add("GARAN");
    // After the three appends the order is AKBNK, GARAN, TUPRS, so the GARAN row just posted is
    // current at position 2.
    QCOMPARE(h.field("hisse").asString(), QStringLiteral("GARAN")); // the stored row stays current
    QCOMPARE(h.recNo(), 2);
    auto codes = [](TableCursor &c) {
        QStringList out;
        for (c.first(); !c.eof(); c.next())
            out << c.field("hisse").asString();
        return out;
    };
    QCOMPARE(codes(h), (QStringList{"AKBNK", "GARAN", "TUPRS"}));
    h.first();
    // Renaming the first code, AKBNK, to ZOREN moves the row to the end. The edited row stays
    // current, and the new order shows both in this cursor and in a fresh one.
    h.edit();
    h.field("hisse").setString(QStringLiteral("ZOREN"));
    h.post();
    QCOMPARE(h.field("hisse").asString(), QStringLiteral("ZOREN"));
    QCOMPARE(codes(h), (QStringList{"GARAN", "TUPRS", "ZOREN"}));
    TableCursor reread(*db, schema::hisse(), QStringLiteral("HisseDB1"));
    reread.open();
    QCOMPARE(codes(reread), (QStringList{"GARAN", "TUPRS", "ZOREN"}));
}

// The filter text is parsed when set. It accepts plain or bracketed column names, true or false in
// any case, and or between terms.
void TestTableCursor::filterExpressions()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor c(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
    c.open();
    addPurchase(c, {"Ali", "A", 1, "1", false});
    addPurchase(c, {"Ali", "B", 1, "1", true});
    addPurchase(c, {"Ali", "C", 1, "1", false});

    c.setFilter(QStringLiteral("a_satis=false"));
    QCOMPARE(c.recordCount(), 3); // filtering is off until switched on
    c.setFiltered(true);
    QCOMPARE(c.recordCount(), 2);
    QCOMPARE(stocksInOrder(c), (QStringList{"A", "C"}));
    // A bracketed name and False with a capital letter pick the same rows as the plain form above.
    c.setFilter(QStringLiteral("[a_satis]=False"));
    QCOMPARE(stocksInOrder(c), (QStringList{"A", "C"}));
    // A is unsold but matches on hisse_adi and B is sold, so the or yields A and B, and C is left
    // out.
    c.setFilter(QStringLiteral("a_satis=true or hisse_adi='A'"));
    QCOMPARE(stocksInOrder(c), (QStringList{"A", "B"}));

    // A row edited out of the filter leaves the reachable rows at once.
    c.setFilter(QStringLiteral("a_satis=false"));
    c.first();
    // first lands on A, the first reachable row under a_satis=false. After A is marked sold and
    // posted, only C passes the filter, and C becomes current.
    c.edit();
    c.field("a_satis").setBoolean(true);
    c.post();
    QCOMPARE(c.recordCount(), 1);
    QCOMPARE(c.field("hisse_adi").asString(), QStringLiteral("C"));
    c.setFiltered(false);
    QCOMPARE(c.recordCount(), 3);

    // The three texts name an unknown column, lack a value, and end in a dangling and; each raises
    // ValueError.
    QVERIFY_THROWS_EXCEPTION(ValueError, c.setFilter(QStringLiteral("nosuch=false")));
    QVERIFY_THROWS_EXCEPTION(ValueError, c.setFilter(QStringLiteral("a_satis=")));
    QVERIFY_THROWS_EXCEPTION(ValueError, c.setFilter(QStringLiteral("a_satis=false and")));
    QCOMPARE(c.filter(), QStringLiteral("a_satis=false")); // a refused filter changes nothing
}

// A calculated field is added before open and filled by the handler, which must be set before rows
// are read. It tracks the values being typed and cannot be written directly.
void TestTableCursor::calculatedFieldsFollowEdits()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor c(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
    c.addCalculatedField({"a_komsuz_tutar", ColumnKind::Money, 0, "Kom.suz Tutar", true});
    int calls = 0;
    c.setCalculationHandler([&] {
        ++calls;
        // The handler computes price times lots. Row A gives 10 × 100 = 1000, row B gives 3.3333 ×
        // 3 = 9.9999, and after the edit below 3.3333 × 6 = 19.9998.
        c.field("a_komsuz_tutar").setMoney(c.field("a_deger_fiyat").asMoney() * c.field("a_lot_adet").asMoney());
    });
    c.open();
    addPurchase(c, {"Ali", "A", 100, "10"});
    addPurchase(c, {"Ali", "B", 3, "3.3333"});
    c.first();
    QCOMPARE(c.field("a_komsuz_tutar").asMoney(), Money::fromInt(1000));
    c.next();
    QCOMPARE(c.field("a_komsuz_tutar").asMoney(), Money::fromDecimalString(u"9.9999"));
    // The calculated value is also present in the stored cells of row 0, as the raw Money count of
    // 1000.
    QCOMPARE(c.cellAt(0, c.fieldIndex(u"a_komsuz_tutar")).i, Money::fromInt(1000).count());

    QSignalSpy changed(&c, &TableCursor::fieldChanged);
    c.edit();
    // Changing a_lot_adet during the edit re-runs the handler at once and emits fieldChanged with
    // the calculated field's index.
    c.field("a_lot_adet").setInteger(6);
    // Follows the typed value before the row is stored.
    QCOMPARE(c.field("a_komsuz_tutar").asMoney(), Money::fromDecimalString(u"19.9998"));
    QVERIFY(changed.contains(QVariantList{c.fieldIndex(u"a_komsuz_tutar")}));
    // Writing a calculated field raises ValueError, even in Edit state.
    QVERIFY_THROWS_EXCEPTION(ValueError, c.field("a_komsuz_tutar").setMoney(Money()));
    c.cancel();
    // cancel restores the stored lot count of 3, so the calculated value goes back to 9.9999.
    QCOMPARE(c.field("a_komsuz_tutar").asMoney(), Money::fromDecimalString(u"9.9999"));
    QVERIFY(calls > 0);
}

// Column handles from cols resolve to this cursor's field by table and not by name alone, and a
// handle for a calculated column works only once that column has been added.
void TestTableCursor::columnHandlesFindTheirColumn()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor alis(*db, schema::aIslem(), QStringLiteral("AlisDB1"));
    TableCursor satis(*db, schema::sIslem(), QStringLiteral("SatisDB1"));
    QCOMPARE(alis.field(cols::alis.a_komisyon).name(), QStringLiteral("a_komisyon"));
    QCOMPARE(satis.field(cols::satis.a_id).index(), satis.fieldIndex(u"a_id"));
    // A handle of another table, even of a column of the same name, is refused.
    QVERIFY_THROWS_EXCEPTION(ValueError, alis.field(cols::satis.hisse_adi));
    // A calculated column is there only once added, in whatever order it was added.
    QVERIFY_THROWS_EXCEPTION(ValueError, alis.field(cols::alis.a_komlu_tutar));
    alis.addCalculatedField(schema::aIslem().calculated[1]);
    QCOMPARE(alis.field(cols::alis.a_komlu_tutar).name(), QStringLiteral("a_komlu_tutar"));
    QVERIFY(alis.field(cols::alis.a_komlu_tutar).isCalculated());
    QVERIFY_THROWS_EXCEPTION(ValueError, alis.field(cols::alis.a_komsuz_tutar));
}

// Two connections to one database show that post and remove refuse to overwrite a row changed
// elsewhere since this cursor read it, and that cancel then reads the current row again.
void TestTableCursor::optimisticConflictFromSecondConnection()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    auto db1 = Database::open(setting);
    auto db2 = Database::open(setting);
    TableCursor mine(*db1, schema::tanimlar(), QStringLiteral("TanimDB1"));
    TableCursor other(*db2, schema::tanimlar(), QStringLiteral("TanimDB1"));
    mine.open();
    other.open();
    const Money opening = mine.field("hesap_durumu").asMoney();

    other.edit();
    other.field("hesap_durumu").setMoney(opening - Money::fromInt(10));
    other.post();

    mine.edit();
    mine.field("hesap_durumu").setMoney(mine.field("hesap_durumu").asMoney() - Money::fromInt(20));
    // mine still holds the opening balance it read, but other has already stored opening − 10, so
    // the post raises ConflictError.
    QVERIFY_THROWS_EXCEPTION(ConflictError, mine.post());
    QCOMPARE(mine.state(), TableCursor::State::Edit); // nothing typed is lost
    // cancel rereads the row, so the retry computes (opening − 10) − 20 = opening − 30, and that
    // is the value check then finds.
    mine.cancel();
    // The row was read again: a new attempt starts from the other program's value.
    QCOMPARE(mine.field("hesap_durumu").asMoney(), opening - Money::fromInt(10));
    mine.edit();
    mine.field("hesap_durumu").setMoney(mine.field("hesap_durumu").asMoney() - Money::fromInt(20));
    mine.post();

    TableCursor check(*db2, schema::tanimlar(), QStringLiteral("TanimDB1"));
    check.open();
    QCOMPARE(check.field("hesap_durumu").asMoney(), opening - Money::fromInt(30));

    // A column this program does not write counts too: the other program's change is never
    // silently carried over by a write of another column.
    check.edit();
    check.field("user").setString(QStringLiteral("Başkası"));
    check.post();
    mine.edit();
    mine.field("stopaj").setMoney(Money::fromInt(12));
    // Only user was changed elsewhere, and mine writes only stopaj, yet the post is still refused
    // because the whole row has changed.
    QVERIFY_THROWS_EXCEPTION(ConflictError, mine.post());
    mine.cancel();
    QCOMPARE(mine.field("user").asString(), QStringLiteral("Başkası"));

    // Deleting a row changed elsewhere is refused too.
    TableCursor k1(*db1, schema::komisyon(), QStringLiteral("KomDB1"));
    TableCursor k2(*db2, schema::komisyon(), QStringLiteral("KomDB1"));
    k1.open();
    k2.open();
    k2.edit();
    k2.field("komdeger").setFloat(0.5);
    k2.post();
    QVERIFY_THROWS_EXCEPTION(ConflictError, k1.remove());
    // Equal counts show that the refused remove deleted nothing in the database and left the row
    // in k1 as well.
    QCOMPARE(k1.recordCount(), k2.recordCount());
}

// A transaction scope that unwinds through an exception must roll back the database and return
// every cursor to its state before the scope: position, state, typed buffer and row count.
void TestTableCursor::transactionRestoresEverything()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    Portfolio p(setting);
    p.open();
    TableCursor &alis = p.AlisDB1();
    addPurchase(alis, {"Ali", "AKBNK", 10, "2"});
    addPurchase(alis, {"Ali", "GARAN", 20, "3"});
    alis.first();
    // The stock cursor is moved to row 2 before the failed save, so that the restored position can
    // be checked afterwards.
    p.HisseDB1().moveTo(2);
    const int satisBefore = p.SatisDB1().recordCount();
    const Money balanceBefore = p.TanimDB1().field("hesap_durumu").asMoney();

    // The user has typed into the purchase form; the save then fails at its third write.
    alis.edit();
    alis.field("a_lot_adet").setInteger(15);

    // Meanwhile another program changes the balance.
    auto other = Database::open(setting);
    TableCursor otherTanim(*other, schema::tanimlar(), QStringLiteral("TanimDB1"));
    otherTanim.open();
    otherTanim.edit();
    otherTanim.field("hesap_durumu").setMoney(Money::fromInt(1));
    otherTanim.post();

    // The spy checks that restoring after the failure resets alis's layout, which views depend on.
    QSignalSpy reset(&alis, &TableCursor::layoutReset);
    try {
        auto scope = p.transaction();
        alis.post();                                                   // 1: purchase
        p.HisseDB1().edit();                                           // 2: stock
        p.HisseDB1().field("lot_adet").setInteger(15);
        p.HisseDB1().post();
        p.TanimDB1().edit();                                           // 3: balance, changed elsewhere
        p.TanimDB1().field("hesap_durumu").setMoney(balanceBefore - Money::fromInt(30));
        p.TanimDB1().post();
        p.SatisDB1().append();                                         // 4: never reached
        p.SatisDB1().post();
        // The commit is never reached: the balance post throws first, and destroying the scope
        // during unwinding undoes steps 1 and 2.
        scope->commit();
        QFAIL("the third write should have failed");
    } catch (const ConflictError &) {
    }

    // Cursors exactly as before: rows, current row, state, buffer, calculated values.
    QCOMPARE(alis.state(), TableCursor::State::Edit);
    // alis goes back to Edit on row 1 and still holds the typed 15, although step 1 had already
    // posted it.
    QCOMPARE(alis.recNo(), 1);
    QCOMPARE(alis.field("a_lot_adet").asInteger(), 15);
    QCOMPARE(p.HisseDB1().recNo(), 2);
    // The stock row edited to 15 in step 2 reads 0 again, and its cursor is back in Browse.
    QCOMPARE(p.HisseDB1().field("lot_adet").asInteger(), 0);
    QCOMPARE(p.HisseDB1().state(), TableCursor::State::Browse);
    QCOMPARE(p.TanimDB1().state(), TableCursor::State::Browse);
    QCOMPARE(p.SatisDB1().recordCount(), satisBefore);
    QVERIFY(reset.count() > 0);

    // And the database holds none of the steps.
    Portfolio fresh(setting);
    fresh.open();
    QCOMPARE(fresh.AlisDB1().field("a_lot_adet").asInteger(), 10);
    QCOMPARE(fresh.HisseDB1().field("lot_adet").asInteger(), 0);
    // The database keeps the other program's balance of 1 and none of this program's steps.
    QCOMPARE(fresh.TanimDB1().field("hesap_durumu").asMoney(), Money::fromInt(1));

    // The user can save again once the cause is gone.
    {
        auto scope = p.transaction();
        alis.post();
        p.TanimDB1().edit();
        // The retry reads the balance through the same restored cursor. It succeeds and stores 1 −
        // 30 = −29 only because that cursor now shows the other program's 1, so it no longer
        // conflicts.
        p.TanimDB1().field("hesap_durumu").setMoney(p.TanimDB1().field("hesap_durumu").asMoney() - Money::fromInt(30));
        p.TanimDB1().post();
        scope->commit();
    }
    Portfolio after(setting);
    after.open();
    QCOMPARE(after.AlisDB1().field("a_lot_adet").asInteger(), 15);
    QCOMPARE(after.TanimDB1().field("hesap_durumu").asMoney(), Money::fromInt(-29));
}

// Bulk append collects posted rows and writes them in batches. The rows must be written once each,
// with values unchanged, and a failed or refused run must leave both the table and the cursor as
// they were before the run.
void TestTableCursor::bulkAppendWritesEveryRowOnce()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, false);
    Portfolio p(setting);
    p.open();
    TableCursor &analiz = p.AnalizDB1();
    // Values that a careless write would change: empty text beside no text, no date, negatives.
    const auto addRow = [&](int i) {
        analiz.append();
        analiz.field("id").setInteger(i);
        // Owners cycle through three cases: i % 7 == 0 writes an empty string, i % 7 == 1 leaves
        // the field null, and any other i writes a text. rowsOf tells null apart from empty.
        if (i % 7 == 0)
            analiz.field("hisse_sahibi").setString(QString());
        else if (i % 7 != 1)
            analiz.field("hisse_sahibi").setString(QStringLiteral("Ayşe %1").arg(i));
        analiz.field("hisse_adi").setString(i % 2 ? QStringLiteral("GARAN") : QStringLiteral("ŞEKER"));
        // Every fifth id has no date, and net_tutar is negative with four decimal places, for
        // example −7.0125 for id 7.
        if (i % 5)
            analiz.field("s_tar").setDate(QDate(2024, 1, 1).addDays(i));
        analiz.field("net_tutar").setMoney(Money::fromDecimalString(QStringLiteral("-%1.0125").arg(i)));
        analiz.post();
    };
    const auto rowsOf = [](TableCursor &c) {
        QStringList rows;
        for (c.first(); !c.eof(); c.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(c.field("id").asString(), c.field("hisse_sahibi").isNull() ? QStringLiteral("<null>") : c.field("hisse_sahibi").asString(),
                             c.field("hisse_adi").asString(), c.field("s_tar").asDate().toString(Qt::ISODate),
                             c.field("net_tutar").asMoney().toDecimalString(), c.field("row_key").asString());
        return rows;
    };

    // Two full batches of 500 and a part; then one more row the usual way.
    {
        auto scope = p.transaction();
        // Controls are disabled around the bulk run, which inside a transaction scope is the same
        // wrapping bulkRun uses in the server test.
        analiz.disableControls();
        analiz.beginBulkAppend();
        for (int i = 1; i <= 1100; ++i)
            addRow(i);
        // 1100 rows give two batches of 500 and a last batch of 100 written by endBulkAppend. Row
        // 1101 then goes in outside bulk mode.
        analiz.endBulkAppend();
        analiz.enableControls();
        scope->commit();
    }
    addRow(1101);
    const QStringList kept = rowsOf(analiz);
    QCOMPARE(kept.size(), 1101);
    Portfolio fresh(setting);
    fresh.open();
    QCOMPARE(rowsOf(fresh.AnalizDB1()), kept);
    QSet<qint64> keys;
    TableCursor &freshAnaliz = fresh.AnalizDB1();
    for (freshAnaliz.first(); !freshAnaliz.eof(); freshAnaliz.next())
        keys.insert(freshAnaliz.field("row_key").asInteger());
    // 1101 distinct row_key values mean that no row was written twice and that no key was reused.
    QCOMPARE(keys.size(), 1101);

    // A run that fails half-way leaves table and cursor as they were, pending rows and all.
    try {
        auto scope = p.transaction();
        // Inside the scope the table is emptied and 150 rows are left pending. The thrown
        // ValueError skips endBulkAppend and commit.
        analiz.removeAll();
        analiz.beginBulkAppend();
        for (int i = 1; i <= 150; ++i)
            addRow(1000 + i);
        throw ValueError(QStringLiteral("stopped"));
    } catch (const ValueError &) {
    }
    // Unwinding the scope also ends bulk mode and drops the pending rows, so the cursor again
    // shows exactly the kept rows.
    QVERIFY(!analiz.isBulkAppending());
    QCOMPARE(rowsOf(analiz), kept);
    Portfolio afterFailure(setting);
    afterFailure.open();
    QCOMPARE(rowsOf(afterFailure.AnalizDB1()), kept);

    // A row the database refuses is named even when its batch is written later.
    if (engine == Engine::Sqlite)
        p.database().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON analiz WHEN NEW.id = 1130 "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    else
        p.database().exec(QStringLiteral("ALTER TABLE analiz ADD CONSTRAINT refuse CHECK (id <> 1130)"));
    {
        // Adding the CHECK constraint succeeds because the kept ids run from 1 to 1101 and none is
        // 1130. The scope is never committed, so its end rolls back removeAll.
        auto scope = p.transaction();
        analiz.removeAll();
        analiz.beginBulkAppend();
        for (int i = 1; i <= 150; ++i)
            addRow(1000 + i);
        // The refused id is 1130, that is i = 130 among 1001 to 1150, so failedBulkRow reports
        // 0-based pending row 129. storedInt reads its id from the pending rows that are still
        // held.
        QVERIFY_THROWS_EXCEPTION(DataError, analiz.endBulkAppend());
        QCOMPARE(analiz.failedBulkRow(), 129);
        QCOMPARE(analiz.storedInt(analiz.failedBulkRow(), analiz.fieldIndex("id")), 1130);
    }
    QCOMPARE(rowsOf(analiz), kept);
    Portfolio afterRefusal(setting);
    afterRefusal.open();
    QCOMPARE(rowsOf(afterRefusal.AnalizDB1()), kept);
}

// Two server failures: a row refused by a trigger, whose row can be named, and a dropped
// connection, which names no row.
void TestTableCursor::bulkAppendFailingOnServerKeepsTable_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("rowNamed");
    QTest::newRow("row refused") << QStringLiteral("RAISE EXCEPTION 'refused'") << true;
    // The backend ends its own session, and the sleep keeps the trigger from returning before the
    // connection drops.
    QTest::newRow("connection lost") << QStringLiteral("PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5)") << false;
}

// Thousands of rows go to the server in one stream, several batches in a run: every value comes
// back as written, and a failure in a later batch, after earlier ones were written, takes back
// every row of the run.
void TestTableCursor::bulkAppendFailingOnServerKeepsTable()
{
    // Runs only on PostgreSQL, whose bulk path streams the rows to the server.
    VELMOR_ENGINE_OR_SKIP(engine);
    if (engine != Engine::Postgres)
        QSKIP("a server's connection only");
    QFETCH(QString, failure);
    QFETCH(bool, rowNamed);
    const QString setting = m_dbs.create(engine, false);
    Portfolio p(setting);
    p.open();
    TableCursor &analiz = p.AnalizDB1();
    // Texts with the characters a stream has to escape; rates that need every digit.
    const QString owners[] = {QStringLiteral("Ayşe\tYılmaz"), QStringLiteral("a\\b\\"), QStringLiteral("iki\nsatır\r"), QString()};
    const auto addRow = [&](int i) {
        analiz.append();
        analiz.field("id").setInteger(i);
        if (i % 5)
            analiz.field("hisse_sahibi").setString(owners[i % 4] + QString::number(i));
        analiz.field("s_tar").setDate(QDate(2024, 1, 1).addDays(i % 300));
        analiz.field("s_komisyon").setFloat(0.1 * (i % 7) + 0.2);
        // The lot count needs 64 bits: id 35000 gives −35,000,105,000, far below the int range.
        // Printing rates with 17 significant digits in rowsOf checks every digit of the doubles.
        analiz.field("s_lot_adet").setInteger(-i * 1000003LL);
        analiz.field("net_tutar").setMoney(Money::fromDecimalString(QStringLiteral("-%1.0125").arg(i)));
        analiz.post();
    };
    const auto bulkRun = [&](int rows) {
        analiz.removeAll();
        analiz.disableControls();
        analiz.beginBulkAppend();
        for (int i = 1; i <= rows; ++i)
            addRow(10000 + i);
        analiz.endBulkAppend();
        analiz.enableControls();
    };
    const auto rowsOf = [](TableCursor &c) {
        QStringList rows;
        for (c.first(); !c.eof(); c.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(c.field("row_key").asString(), c.field("id").asString(),
                             c.field("hisse_sahibi").isNull() ? QStringLiteral("<null>") : c.field("hisse_sahibi").asString(),
                             c.field("s_tar").asDate().toString(Qt::ISODate), QString::number(c.field("s_komisyon").asFloat(), 'g', 17),
                             c.field("s_lot_adet").asString(), c.field("net_tutar").asMoney().toDecimalString());
        return rows;
    };
    {
        auto scope = p.transaction();
        // Ids 10001 to 22000 are written here and committed, and they become the rows every later
        // check compares against.
        bulkRun(12000);
        scope->commit();
    }
    const QStringList kept = rowsOf(analiz);
    QCOMPARE(kept.size(), 12000);
    {
        Portfolio written(setting);
        written.open();
        QCOMPARE(rowsOf(written.AnalizDB1()), kept);
    }

    // The trigger fires on id 23456, the 13456th row of the 25000-row run (ids 10001 to 35000).
    // That row lies past the 12000 rows already stored, so earlier batches of the run are written
    // before the failure.
    p.database().exec(QStringLiteral("CREATE FUNCTION fail_at() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "IF NEW.id = 23456 THEN %1; END IF; RETURN NEW; END $$; "
                                     "CREATE TRIGGER fail_at BEFORE INSERT ON analiz FOR EACH ROW EXECUTE FUNCTION fail_at()")
                          .arg(failure));
    {
        auto scope = p.transaction();
        p.database().lockTableForRewrite(QStringLiteral("analiz"));
        // bulkRun throws before it reaches its own enableControls, so controls are switched on
        // again by hand on the next line.
        QVERIFY_THROWS_EXCEPTION(DataError, bulkRun(25000));
        analiz.enableControls();
        if (rowNamed)
            QCOMPARE(analiz.storedInt(analiz.failedBulkRow(), analiz.fieldIndex("id")), 23456);
    }
    // The scope ends without a commit, so every written batch is rolled back, and the cursor and a
    // fresh connection both show the 12000 committed rows.
    QCOMPARE(rowsOf(analiz), kept);
    Portfolio fresh(setting);
    fresh.open();
    QCOMPARE(rowsOf(fresh.AnalizDB1()), kept);
}

// While controls are disabled, moves emit no currentChanged. enableControls then emits exactly one
// layoutReset and one currentChanged, whatever happened in the meantime.
void TestTableCursor::suspendAndResume()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    auto db = Database::open(m_dbs.create(engine));
    TableCursor c(*db, schema::analiz(), QStringLiteral("AnalizDB1"));
    c.open();
    QSignalSpy moved(&c, &TableCursor::currentChanged);
    QSignalSpy reset(&c, &TableCursor::layoutReset);
    c.disableControls();
    for (int i = 0; i < 5; ++i) {
        c.append();
        c.field("id").setInteger(i);
        c.post();
    }
    // An empty loop that only moves the cursor through every row, to show that disabled controls
    // keep all those moves silent.
    for (c.first(); !c.eof(); c.next()) {
    }
    QCOMPARE(moved.count(), 0);
    c.enableControls();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(moved.count(), 1);
    // removeAll deletes the rows in the database and not only in the cursor, as the new reread
    // cursor shows.
    c.removeAll();
    QCOMPARE(c.recordCount(), 0);
    TableCursor reread(*db, schema::analiz(), QStringLiteral("AnalizDB1"));
    reread.open();
    QCOMPARE(reread.recordCount(), 0);
}

// Each row damages a fresh database in one way, or, when damage is empty, points at a file that
// does not exist, and names the text expected in the error message.
void TestTableCursor::openRefusesMissingParts_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file") << QString() << QStringLiteral("Veritabanı dosyası bulunamadı");
    QTest::newRow("table") << QStringLiteral("DROP TABLE \"komisyon\"") << QStringLiteral("\"komisyon\" tablosu bulunamadı");
    QTest::newRow("column") << QStringLiteral("ALTER TABLE \"s_islem\" DROP COLUMN \"a_id\"")
                            << QStringLiteral("\"s_islem\" tablosunda \"a_id\" sütunu bulunamadı");
}

void TestTableCursor::openRefusesMissingParts()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(QString, damage);
    QFETCH(QString, expected);
    QString setting;
    if (damage.isEmpty()) {
        if (engine == Engine::Postgres)
            QSKIP("a server has no missing file");
        // The directory nosuch is not created, so the path leads to no file at all.
        setting = m_dbs.dir() + QStringLiteral("/nosuch/Master.db");
    } else {
        setting = m_dbs.create(engine);
        // The temporary Database runs the damaging statement and is destroyed at the end of that
        // statement, before the Portfolio opens the same setting.
        Database::open(setting)->exec(damage);
    }
    try {
        // The Portfolio constructor already raises DataError; open is never called.
        Portfolio p(setting);
        QFAIL("opening should have failed");
    } catch (const DataError &e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
    }
    if (engine == Engine::Sqlite && damage.isEmpty())
        QVERIFY(!QFile::exists(setting)); // nothing is created on the way
}

// When only a Master.mdb lies where Master.db is expected, opening fails and the error message
// names the import command for that file.
void TestTableCursor::missingDatabaseNamesJetImport()
{
    // Reads the global engine column directly and skips every engine except SQLite.
    QFETCH_GLOBAL(int, engine_);
    if (Engine(engine_) != Engine::Sqlite)
        QSKIP("files only");
    QTemporaryDir dir;
    // An empty Master.mdb is enough; only its presence beside the missing Master.db is checked.
    QFile jet(dir.filePath(QStringLiteral("Master.mdb")));
    QVERIFY(jet.open(QIODevice::WriteOnly));
    jet.close();
    try {
        Database::open(dir.filePath(QStringLiteral("Master.db")));
        QFAIL("opening should have failed");
    } catch (const DataError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("Velmor import-mdb Master.mdb")), qPrintable(e.message()));
    }
}

// Builds the test binary without a GUI application object.
QTEST_GUILESS_MAIN(TestTableCursor)
#include "tst_tablecursor.moc"
