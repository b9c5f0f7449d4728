// The Jet import on the real fixture files, into SQLite and PostgreSQL: every value of Master.mdb
// as its README lists it, the counters after the largest id, refusals that leave nothing behind,
// and the imported books opened by the Portfolio.
#include "books/analysisrun.h"
#include "books/books.h"
#include "store/columns.h"
#include "store/database.h"
#include "store/errors.h"
#include "jet/jetimport.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <bit>
#include <cmath>
#include <limits>

namespace {

using Rows = QList<QStringList>;

const QString nullCell = QStringLiteral("<NULL>");

// Every stored column of a table (the hidden row key aside) in the table's order, as text: Money
// with its four decimals, dates as the store writes them, rates in their shortest exact form
// (equal text means equal bits), NULL as <NULL> apart from the empty text.
Rows readTable(Database &db, const TableDef &t)
{
    QStringList names;
    std::vector<const ColumnDef *> cols;
    for (const ColumnDef &c : t.columns) {
        if (c.hidden)
            continue;
        names << QStringLiteral("\"%1\"").arg(QLatin1StringView(c.name));
        cols.push_back(&c);
    }
    auto st = db.prepare(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY \"id\"").arg(names.join(u','), QLatin1StringView(t.name)));
    Rows rows;
    while (st->next()) {
        QStringList row;
        for (int i = 0; i < int(cols.size()); ++i) {
            if (st->isNull(i)) {
                row << nullCell;
                continue;
            }
            switch (cols[size_t(i)]->kind) {
            case ColumnKind::Money: row << Money::fromCount(st->fixedValue(i, 4)).toDecimalString(); break;
            case ColumnKind::Lots: row << QString::number(st->fixedValue(i, 0)); break;
            case ColumnKind::Date: row << storedate::toText(st->dateTimeValue(i)); break;
            case ColumnKind::Rate: row << QString::number(st->realValue(i), 'g', QLocale::FloatingPointShortest); break;
            case ColumnKind::Flag: row << QString::number(st->flagValue(i) ? 1 : 0); break;
            case ColumnKind::Text: row << st->textValue(i); break;
            default: row << QString::number(st->intValue(i)); break;
            }
        }
        rows << row;
    }
    return rows;
}

const QString longOwner = QStringLiteral("ÇağlayanŞükrüÖzgürİğdeciIşıkoğluÜmitGüneşçiDağdelenYılmazçıÖztürkŞahinçoğlu");

// Master.mdb as its README lists it.
Rows expectedRows(const QString &table)
{
    const QString ayse = QStringLiteral("Ayşe Yılmaz");
    if (table == u"tanimlar")
        return {{"1", "10.0000", "-1.5000", ayse, nullCell, "100000.1234"}};
    if (table == u"komisyon")
        return {{"1", "Standart", "0.002"}, {"2", "İndirimli", "0.0015"}, {"3", "Standart", "0.003"}};
    if (table == u"hisse")
        return {{"1", "GARAN", "Garanti Bankası", "40", "2.0000", "3.0000"},
                {"2", "THYAO", "Türk Hava Yolları", "0", "3.3333", "0.0000"},
                {"3", "ŞEKER", "Şeker şirketi", "10", "0.0001", "0.0000"},
                {"4", "BÜYÜK", "Büyük tutar denemesi", "1", "922337203685.4775", "0.0000"}};
    if (table == u"a_islem")
        return {{"1", ayse, "GARAN", "2006-07-07", "2.0000", "40", "0", "Standart", "0.002"},
                {"2", ayse, "THYAO", "2006-08-01", "3.3333", "3", "1", "İndirimli", "0.0015"},
                {"3", "AYAZ Kaya", "ŞEKER", "2007-01-15", "0.0001", "10", "0", "Standart", "0.002"},
                {"4", "Boş Kayıt", "GARAN", nullCell, nullCell, nullCell, "0", "", nullCell},
                {"5", longOwner, "GARAN", "2007-02-01", "2.5000", "1", "0", "Standart", "0.002"}};
    if (table == u"s_islem")
        return {{"1", ayse, "GARAN", "2006-07-07", "2006-09-01", "2.0000", "3.0000", "Standart", "Standart", "0.002", "0.002",
                 "60", "60", "120.0000", "120.2400", "0", "10", "1"},
                {"2", ayse, "THYAO", "2006-08-01", "2006-09-15", "3.3333", "3.0000", "İndirimli", "İndirimli", "0.0015", "0.0015",
                 "3", "3", "9.9999", "10.0149", "0", "10", "2"},
                {"3", ayse, "GARAN", "2006-07-07", nullCell, "2.0000", "3.0000", "Standart", "Standart", "0.002", "0.002",
                 "60", "60", "120.0000", "120.2400", "0", "10", "1"}};
    return {};
}

// What an import of SOURCE into TARGET is refused with; empty when it is not.
QString refusal(const QString &source, const QString &target)
{
    try {
        importJetFile(source, target);
    } catch (const DataError &e) {
        return e.message();
    }
    return {};
}

// The eight bytes of a Jet date-time as they lie in the file.
QByteArray jetDateBytes(double days)
{
    const auto bits = std::bit_cast<quint64>(days);
    QByteArray out(8, '\0');
    for (int i = 0; i < 8; ++i)
        out[i] = char(bits >> (8 * i) & 0xff);
    return out;
}

} // namespace

class TestJetImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { addEngineRows(); }
    void init();

    void everyValueOfMasterMdb();
    void importedBooksOpenInThePortfolio();
    void emptyFileGivesSixEmptyTables();
    void refusedImportLeavesNothing_data();
    void refusedImportLeavesNothing();
    void existingTargetIsNeverTouched();
    void killedImportsLeftoversGo();
    void damagedFileIsToldOnceInTurkish();
    void damagedPageMapIsReadWithoutComplaint();
    void failedReadThroughIsARefusal_data();
    void failedReadThroughIsARefusal();

private:
    QString fixture(const QString &name);
    QString newTarget(Engine engine);
    void verifyNothingLeft(Engine engine, const QString &target);

    TestDatabases m_dbs;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_targets = 0;
};

void TestJetImport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The read-through runs in a Velmor of its own: the one built with these tests.
    setReadThroughProgram(QStringLiteral(VELMOR_PROGRAM));
}

// A copy of a fixture in the test's own folder: the files of tests/jet/data stay untouched.
QString TestJetImport::fixture(const QString &name)
{
    const QString source = QDir(testenv::sourceDir()).filePath(QStringLiteral("tests/jet/data/") + name);
    const QString copy = m_dir->filePath(name);
    if (!QFile::copy(source, copy))
        qFatal("fixture missing: %s", qPrintable(source));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

QString TestJetImport::newTarget(Engine engine)
{
    if (engine == Engine::Postgres)
        return m_dbs.createEmpty(Engine::Postgres);
    return m_dir->filePath(QStringLiteral("imported%1.db").arg(++m_targets));
}

void TestJetImport::verifyNothingLeft(Engine engine, const QString &target)
{
    if (engine == Engine::Sqlite) {
        QVERIFY(!QFileInfo::exists(target));
        const QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &f : left)
            QVERIFY2(f.endsWith(QLatin1StringView(".mdb")), qPrintable(f));
        return;
    }
    auto db = Database::open(target);
    for (const TableDef *t : schema::allTables())
        QVERIFY2(!db->columnsOf(QLatin1StringView(t->name)), t->name);
}

void TestJetImport::everyValueOfMasterMdb()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString target = newTarget(engine);
    QStringList progressed;
    const auto counts = importJetFile(fixture(QStringLiteral("Master.mdb")), target,
                                      [&](const QString &table, qint64 done, qint64 total) {
                                          QVERIFY(done <= total);
                                          if (done == total && !progressed.contains(table))
                                              progressed << table;
                                      });
    QStringList tables;
    for (const TableDef *t : schema::allTables())
        tables << QLatin1StringView(t->name);
    QCOMPARE(progressed, tables);

    auto db = Database::open(target);
    for (size_t i = 0; i < counts.size(); ++i) {
        const TableDef &t = *schema::allTables()[i];
        QCOMPARE(counts[i].table, QLatin1StringView(t.name));
        const Rows rows = readTable(*db, t);
        QCOMPARE(rows, expectedRows(counts[i].table));
        QCOMPARE(counts[i].rows, qint64(rows.size()));
    }
    QCOMPARE(longOwner.size(), 75);

    // New rows continue above the largest imported id; analiz numbers its own row key from 1.
    const struct { const TableDef &table; qint64 next; } counters[] = {
        {schema::tanimlar(), 2}, {schema::komisyon(), 4}, {schema::hisse(), 5},
        {schema::aIslem(), 6}, {schema::sIslem(), 4}, {schema::analiz(), 1},
    };
    for (const auto &c : counters) {
        const QString name = QLatin1StringView(c.table.name);
        const QString key = QLatin1StringView(c.table.column(c.table.keyColumn).name);
        db->exec(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(name));
        auto st = db->prepare(QStringLiteral("SELECT max(\"%1\") FROM \"%2\"").arg(key, name));
        QVERIFY(st->next());
        QCOMPARE(st->intValue(0), c.next);
    }
}

void TestJetImport::importedBooksOpenInThePortfolio()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString target = newTarget(engine);
    importJetFile(fixture(QStringLiteral("Master.mdb")), target);
    Books books(target);
    Portfolio &p = books.portfolio();
    p.open();

    QCOMPARE(p.TanimDB1().recordCount(), 1);
    QCOMPARE(p.TanimDB1().field(cols::tanim.hesap_durumu).asMoney(), Money::fromDecimalString(u"100000.1234"));
    QCOMPARE(p.KomDB1().recordCount(), 3);
    QCOMPARE(p.HisseDB1().recordCount(), 4);
    QCOMPARE(p.SatisDB1().recordCount(), 3);
    QCOMPARE(p.AnalizDB1().recordCount(), 0);

    // Purchase 2 is sold in full and stays out of the filtered purchase cursor.
    TableCursor &alis = p.AlisDB1();
    QCOMPARE(alis.recordCount(), 4);
    QMap<qint64, Money> amounts;
    for (alis.first(); !alis.eof(); alis.next())
        amounts[alis.field(cols::alis.id).asInteger()] = alis.field(cols::alis.a_deger_fiyat).asMoney() * alis.field(cols::alis.a_lot_adet).asMoney();
    const QMap<qint64, Money> expected{
        {1, Money::fromInt(80)},
        {3, Money::fromDecimalString(u"0.001")},
        {4, Money()},
        {5, Money::fromDecimalString(u"2.5")},
    };
    QCOMPARE(amounts, expected);
    alis.setFiltered(false);
    QCOMPARE(alis.recordCount(), 5);

    // Each sale's purchase amount is its purchase price times its lots, exactly.
    TableCursor &satis = p.SatisDB1();
    for (satis.first(); !satis.eof(); satis.next())
        QCOMPARE(satis.field(cols::satis.a_komsuz_tutar).asMoney(), satis.field(cols::satis.a_deger_fiyat).asMoney() * satis.field(cols::satis.a_lot_adet).asMoney());

    // The one THYAO sale is a loss: 3 x 3.0000 = 9.0000 less 0.15 % is 8.9865, against 9.9999
    // paid. Sales of GARAN stop every run that reaches them, since sale 3 has no sale date.
    AnalysisFilter filter;
    filter.stock = QStringLiteral("THY");
    const AnalysisResult loss = runAnalysis(books, AnalysisKind::Loss, filter);
    QCOMPARE(loss.rowsWritten, 1);
    QCOMPARE(loss.netTotal, Money::fromDecimalString(u"-1.0134"));
    QCOMPARE(loss.taxTotal, Money());
    QCOMPARE(p.AnalizDB1().field(cols::analiz.id).asInteger(), 2);
}

void TestJetImport::emptyFileGivesSixEmptyTables()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString target = newTarget(engine);
    const auto counts = importJetFile(fixture(QStringLiteral("Master-empty.mdb")), target);
    QCOMPARE(counts.size(), size_t(6));
    auto db = Database::open(target);
    for (const TableDef *t : schema::allTables())
        QCOMPARE(readTable(*db, *t), Rows());
    Portfolio p(target);
    p.open();
    for (TableCursor *c : p.cursors())
        QCOMPARE(c->recordCount(), 0);
}

void TestJetImport::refusedImportLeavesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("patchedSaleDate"); // replaces sale 2's date 2006-09-15; 0: no patch
    QTest::addColumn<int>("patchAt");            // a byte of Master.mdb to change; -1: none
    QTest::addColumn<QByteArray>("patchFrom");   // the bytes there before
    QTest::addColumn<QByteArray>("patchTo");
    QTest::addColumn<QStringList>("named");      // what the message must name

    const double saleDay = QDate(1899, 12, 30).daysTo(QDate(2006, 9, 15));
    const QByteArray none;
    QTest::newRow("missing column") << "Master-missing-column.mdb" << 0.0 << -1 << none << none << QStringList{"s_islem", "stopaj"};
    // The sale comes after every purchase has been written: the whole copy must go.
    QTest::newRow("NaN date") << "Master.mdb" << std::numeric_limits<double>::quiet_NaN() << -1 << none << none
                              << QStringList{"s_islem", "2. satır", "id 2", "s_tar"};
    QTest::newRow("fraction of a second") << "Master.mdb" << saleDay + 0.25 / 86400 << -1 << none << none
                                          << QStringList{"s_islem", "id 2", "s_tar", "saniye"};
    QTest::newRow("not a Jet file") << "Notes.mdb" << 0.0 << -1 << none << none << QStringList{"Notes.mdb", "Jet"};
    QTest::newRow("no such file") << "Missing.mdb" << 0.0 << -1 << none << none << QStringList{"Missing.mdb", "bulunamadı"};
    // The table list's page map moved to a row that is not there: the Jet library itself would
    // read through a null pointer and take the program down. Page 2 is the table list's
    // definition; at 55 it names the page and row of its page map.
    QTest::newRow("catalog's page map nowhere") << "Master.mdb" << 0.0 << 2 * 4096 + 55 << QByteArray("\x00\x06", 2)
                                                << QByteArray("\xff\x11", 2) << QStringList{"Master.mdb", "bozuk"};
    // A column's number in a table definition (page, 63 + 12 per index + 25 per column, then 5)
    // pointing past the table's columns: the library would read every value's NULL bit from
    // beyond the row's mask and import the column empty. hisse is the table's second column (of
    // six) on page 32; a_komisyon the tenth of s_islem (eighteen) on page 27.
    QTest::newRow("stock code's column number") << "Master.mdb" << 0.0 << 32 * 4096 + 63 + 12 + 25 * 1 + 5 << QByteArray("\x01\x00", 2)
                                                << QByteArray("\x06\x00", 2) << QStringList{"hisse tablosunun tanımı bozuk", "hisse sütunu"};
    QTest::newRow("commission's column number") << "Master.mdb" << 0.0 << 27 * 4096 + 63 + 12 + 25 * 9 + 5 << QByteArray("\x09\x00", 2)
                                                << QByteArray("\x12\x00", 2) << QStringList{"s_islem tablosunun tanımı bozuk", "a_komisyon"};
    // Two columns with one number: one would take the other's NULL bits.
    QTest::newRow("column number taken twice") << "Master.mdb" << 0.0 << 32 * 4096 + 63 + 12 + 25 * 1 + 5 << QByteArray("\x01\x00", 2)
                                               << QByteArray("\x02\x00", 2) << QStringList{"hisse tablosunun tanımı bozuk"};
    // A Currency value said to lie where the one before it lies.
    QTest::newRow("overlapping fixed values") << "Master.mdb" << 0.0 << 32 * 4096 + 63 + 12 + 25 * 5 + 21 << QByteArray("\x0c\x00", 2)
                                              << QByteArray("\x08\x00", 2) << QStringList{"hisse tablosunun tanımı bozuk"};
}

void TestJetImport::refusedImportLeavesNothing()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(QString, file);
    QFETCH(double, patchedSaleDate);
    QFETCH(int, patchAt);
    QFETCH(QByteArray, patchFrom);
    QFETCH(QByteArray, patchTo);
    QFETCH(QStringList, named);

    QString source = m_dir->filePath(file);
    if (file == u"Notes.mdb") {
        QFile notes(source);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write(QByteArray(8192, 'x'));
    } else if (file != u"Missing.mdb") {
        source = fixture(file);
    }
    if (patchAt >= 0) {
        QFile f(source);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(patchAt));
        QCOMPARE(f.read(patchFrom.size()), patchFrom);
        QVERIFY(f.seek(patchAt));
        QCOMPARE(f.write(patchTo), patchTo.size());
    }
    if (patchedSaleDate != 0) {
        QFile f(source);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const QByteArray day = jetDateBytes(QDate(1899, 12, 30).daysTo(QDate(2006, 9, 15)));
        // Jet may keep an older copy of a page's row beside the live one: patch every copy.
        QVERIFY(bytes.contains(day));
        bytes.replace(day, jetDateBytes(patchedSaleDate));
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    const QString target = newTarget(engine);
    const QString message = refusal(source, target);
    for (const QString &n : named)
        QVERIFY2(message.contains(n), qPrintable(message));
    verifyNothingLeft(engine, target);
}

void TestJetImport::existingTargetIsNeverTouched()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString source = fixture(QStringLiteral("Master.mdb"));
    const QString target = newTarget(engine);
    if (engine == Engine::Sqlite) {
        const QByteArray before = "someone else's file";
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        QVERIFY_THROWS_EXCEPTION(DataError, importJetFile(source, target));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
        return;
    }
    // One of the six tables already there: nothing is merged into it and nothing else is made.
    auto db = Database::open(target);
    db->exec(QStringLiteral("CREATE TABLE \"hisse\" (\"x\" INTEGER)"));
    QVERIFY_THROWS_EXCEPTION(DataError, importJetFile(source, target));
    QCOMPARE(db->columnsOf(QStringLiteral("hisse")), QStringList{QStringLiteral("x")});
    for (const TableDef *t : schema::allTables())
        if (t != &schema::hisse())
            QVERIFY2(!db->columnsOf(QLatin1StringView(t->name)), t->name);
}

// What an import killed midway left beside its target (its temporary database and journal) goes
// with the next import there, once its process is gone.
void TestJetImport::killedImportsLeftoversGo()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    if (engine != Engine::Sqlite)
        QSKIP("a PostgreSQL import leaves no file");
    // A process that has ended: the stand-in child, which ends at once without its arguments.
    QProcess gone;
    gone.start(QStringLiteral(READ_THROUGH_CHILD), {});
    QVERIFY(gone.waitForFinished());
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
    const QString target = m_dir->filePath(QStringLiteral("Defter.db"));
    const QString leftover = m_dir->filePath(QStringLiteral(".Defter.db.%1.AbCdEf").arg(deadPid));
    const QString other = m_dir->filePath(QStringLiteral(".Defter.db.%1.XyZwVu").arg(QCoreApplication::applicationPid()));
    for (const QString &name : {leftover, leftover + QStringLiteral("-journal"), other}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("yarım");
    }
    importJetFile(fixture(QStringLiteral("Master.mdb")), target);
    QVERIFY(QFileInfo(target).isFile());
    QVERIFY(!QFileInfo::exists(leftover));
    QVERIFY(!QFileInfo::exists(leftover + QStringLiteral("-journal")));
    // A live process's temporary may be being written: it stays.
    QVERIFY(QFileInfo::exists(other));
}

// libmdb's own English complaints about a damaged file stay out of the user's terminal: the
// refusal is said once, in Turkish, and the exit code says it failed.
void TestJetImport::damagedFileIsToldOnceInTurkish()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    if (engine != Engine::Sqlite)
        QSKIP("once is enough");
    const QString source = fixture(QStringLiteral("Master.mdb"));
    {
        // The page map of hisse's definition points far past the end of the file.
        QFile f(source);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(32 * 4096 + 55));
        QByteArray map = f.read(4);
        for (char &c : map)
            c = char(~c);
        QVERIFY(f.seek(32 * 4096 + 55));
        QCOMPARE(f.write(map), 4);
    }
    QProcess velmor;
    velmor.setWorkingDirectory(m_dir->path());
    velmor.start(QStringLiteral(VELMOR_PROGRAM), {QStringLiteral("import-mdb"), source, QStringLiteral("--database"), QStringLiteral("Yeni.db")});
    QVERIFY(velmor.waitForFinished(60000));
    const QString err = QString::fromUtf8(velmor.readAllStandardError());
    QCOMPARE(velmor.exitCode(), 1);
    QVERIFY2(err.startsWith(QStringLiteral("Velmor: ")) && err.contains(QStringLiteral("hisse tablosu okunamadı")), qPrintable(err));
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("Yeni.db"))));
}

// A page map of a kind the library does not know: every page of the file is looked at instead,
// every row comes over, and nothing is said on the terminal (the library would warn in English).
void TestJetImport::damagedPageMapIsReadWithoutComplaint()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    if (engine != Engine::Sqlite)
        QSKIP("once is enough");
    const QString source = fixture(QStringLiteral("Master.mdb"));
    {
        // hisse's definition (page 32) names the page of its page map at 56 (33): page 49
        // holds something else.
        QFile f(source);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(32 * 4096 + 56));
        const QByteArray was = f.read(1);
        QCOMPARE(was, QByteArray("\x21", 1));
        QVERIFY(f.seek(32 * 4096 + 56));
        QCOMPARE(f.write(QByteArray("\x31", 1)), 1);
    }
    QProcess velmor;
    velmor.setWorkingDirectory(m_dir->path());
    velmor.start(QStringLiteral(VELMOR_PROGRAM), {QStringLiteral("import-mdb"), source, QStringLiteral("--database"), QStringLiteral("Yeni.db")});
    QVERIFY(velmor.waitForFinished(60000));
    QCOMPARE(velmor.readAllStandardError(), QByteArray());
    QCOMPARE(velmor.exitCode(), 0);
    auto db = Database::open(m_dir->filePath(QStringLiteral("Yeni.db")));
    auto codes = db->prepare(QStringLiteral("SELECT count(*) FROM hisse WHERE hisse IS NOT NULL AND hisse <> ''"));
    QVERIFY(codes->next());
    QCOMPARE(codes->intValue(0), 4);
}

// A read-through child that crashes, is stopped, cannot be started or answers anything but what
// Velmor answers stops the import with a message in Turkish, and the file is not read unchecked.
void TestJetImport::failedReadThroughIsARefusal_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("file"); // a copy of Master.mdb, named for what the child does
    QTest::addColumn<QStringList>("named");

    const QString stub = QStringLiteral(READ_THROUGH_CHILD);
    const QStringList unclear{"Velmor işlemi yarıda kaldı ya da anlaşılmayan bir yanıt verdi", "Hiçbir şey yazılmadı"};
    QTest::newRow("crashes") << stub << "crashes.mdb" << QStringList{"crashes.mdb okunamadı: dosya bozuk"};
#ifdef Q_OS_WIN
    QTest::newRow("stopped") << stub << "stopped.mdb" << (unclear + QStringList{"çıkış kodu 3"});
#else
    QTest::newRow("stopped") << stub << "stopped.mdb" << (unclear + QStringList{"sinyal 15"});
#endif
    QTest::newRow("says nothing") << stub << "says-nothing.mdb" << (unclear + QStringList{"çıkış kodu 0"});
    QTest::newRow("another answer") << stub << "other-answer.mdb" << unclear;
    QTest::newRow("refusal cut in a letter") << stub << "refusal-cut.mdb" << (unclear + QStringList{"çıkış kodu 1"});
    QTest::newRow("empty refusal") << stub << "refusal-empty.mdb" << unclear;
    QTest::newRow("no such program") << m_dir->filePath(QStringLiteral("Yok/Velmor")) << "Master.mdb"
                                     << QStringList{"önceden okuyacak Velmor", "başlatılamadı", "Hiçbir şey yazılmadı"};
}

void TestJetImport::failedReadThroughIsARefusal()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(QString, child);
    QFETCH(QString, file);
    QFETCH(QStringList, named);
    const QString source = m_dir->filePath(file);
    QVERIFY(QFile::copy(fixture(QStringLiteral("Master.mdb")), source) || QFileInfo::exists(source));
    setReadThroughProgram(child);
    const QString target = newTarget(engine);
    const QString message = refusal(source, target);
    QVERIFY2(message.contains(QDir::toNativeSeparators(source)), qPrintable(message));
    for (const QString &n : named)
        QVERIFY2(message.contains(n), qPrintable(message));
    verifyNothingLeft(engine, target);
}

QTEST_GUILESS_MAIN(TestJetImport)
#include "tst_jetimport.moc"
