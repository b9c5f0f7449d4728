// How a stored value reads as text in the controls, the report and the command line, and how the
// CSV writer puts cells into a file.
#include "store/columntext.h"
#include "values/csvcells.h"
#include "store/database.h"
#include "store/tablecursor.h"

#include <QTest>

#include <string>

namespace {

// Turkish separators and a currency format made here, so that no case depends on the locale data
// of the machine.
CellFormat turkish()
{
    CurrencyFormat currency;
    currency.symbol = QStringLiteral("₺");
    currency.separators = NumberSeparators::turkish();
    return {QLocale(QLocale::Turkish, QLocale::Turkey), NumberSeparators::turkish(), currency};
}

} // namespace

class TestCellText : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void csvCells_data();
    void csvCells();
    void csvRows_data();
    void csvRows();
};

void TestCellText::texts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("currency");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<bool>("null");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("edited");

    const auto row = [](const char *name, ColumnKind kind, bool currency, const char *pattern, bool masked) -> QTestData & {
        return QTest::newRow(name) << int(kind) << currency << QByteArray(pattern) << masked;
    };
    const qint64 march5 = storedate::fromDate(QDate(2024, 3, 5));
    const qint64 march5Afternoon = storedate::fromDate(QDate(2024, 3, 5), 13 * 3600 + 45 * 60);
    using K = ColumnKind;

    row("currency", K::Money, true, nullptr, false) << false << qint64(12345678) << 0.0 << QString()
                                                      << QStringLiteral("₺1.234,57") << QStringLiteral("1234,57");
    row("currency negative", K::Money, true, nullptr, false) << false << qint64(-5000) << 0.0 << QString()
                                                               << QStringLiteral("-₺0,50") << QStringLiteral("-0,50");
    row("amount pattern", K::Money, false, "#,###.00", false) << false << qint64(12345678) << 0.0 << QString()
                                                                << QStringLiteral("1.234,57") << QStringLiteral("1234,5678");
    row("amount pattern rounding to zero", K::Money, false, "#,###.00", false)
        << false << qint64(-49) << 0.0 << QString() << QStringLiteral(",00") << QStringLiteral("-0,0049");
    row("amount pattern negative", K::Money, false, "#,###.00", false)
        << false << qint64(-98765432100) << 0.0 << QString() << QStringLiteral("-9.876.543,21") << QStringLiteral("-9876543,21");
    row("amount pattern with text", K::Money, false, "#,##0.00 TL", false)
        << false << qint64(50) << 0.0 << QString() << QStringLiteral("0,01 TL") << QStringLiteral("0,005");
    row("pattern over currency", K::Money, true, "#,###.00", false)
        << false << qint64(12345678) << 0.0 << QString() << QStringLiteral("1.234,57") << QStringLiteral("1234,57");
    row("plain amount", K::Money, false, nullptr, false) << false << qint64(125000) << 0.0 << QString()
                                                           << QStringLiteral("12,5") << QStringLiteral("12,5");
    row("rate", K::Rate, false, nullptr, false) << false << qint64(0) << 0.002 << QString() << QStringLiteral("0,002")
                                                << QStringLiteral("0,002");
    row("rate pattern", K::Rate, false, "0.00", false) << false << qint64(0) << 0.125 << QString()
                                                       << QStringLiteral("0,13") << QStringLiteral("0,125");
    row("lots", K::Lots, false, nullptr, false) << false << qint64(1500) << 0.0 << QString() << QStringLiteral("1500")
                                                << QStringLiteral("1500");
    row("negative integer", K::Integer, false, nullptr, false) << false << qint64(-7) << 0.0 << QString()
                                                               << QStringLiteral("-7") << QStringLiteral("-7");
    row("masked date", K::Date, false, nullptr, true) << false << march5 << 0.0 << QString()
                                                      << QStringLiteral("05.03.2024") << QStringLiteral("05.03.2024");
    row("masked date drops the time", K::Date, false, nullptr, true)
        << false << march5Afternoon << 0.0 << QString() << QStringLiteral("05.03.2024") << QStringLiteral("05.03.2024");
    row("regional date", K::Date, false, nullptr, false) << false << march5 << 0.0 << QString()
                                                         << QStringLiteral("05.03.2024") << QStringLiteral("05.03.2024");
    row("regional date with time", K::Date, false, nullptr, false)
        << false << march5Afternoon << 0.0 << QString() << QStringLiteral("5.03.2024 13:45") << QStringLiteral("5.03.2024 13:45");
    row("flag set", K::Flag, false, nullptr, false) << false << qint64(1) << 0.0 << QString() << QStringLiteral("Evet")
                                                    << QStringLiteral("Evet");
    row("flag clear", K::Flag, false, nullptr, false) << false << qint64(0) << 0.0 << QString()
                                                      << QStringLiteral("Hayır") << QStringLiteral("Hayır");
    row("text", K::Text, false, nullptr, false) << false << qint64(0) << 0.0 << QStringLiteral("=Ayşe; \"Ş\"")
                                                << QStringLiteral("=Ayşe; \"Ş\"") << QStringLiteral("=Ayşe; \"Ş\"");
    row("empty currency", K::Money, true, nullptr, false) << true << qint64(0) << 0.0 << QString() << QString() << QString();
    row("empty amount pattern", K::Money, false, "#,###.00", false) << true << qint64(0) << 0.0 << QString() << QString()
                                                                    << QString();
    row("empty date", K::Date, false, nullptr, true) << true << qint64(0) << 0.0 << QString() << QString() << QString();
    row("empty flag", K::Flag, false, nullptr, false) << true << qint64(0) << 0.0 << QString() << QString() << QString();
}

// The shown and the edited text of one cell.
void TestCellText::texts()
{
    QFETCH(int, kind);
    QFETCH(bool, currency);
    QFETCH(QByteArray, pattern);
    QFETCH(bool, masked);
    QFETCH(bool, null);
    QFETCH(qint64, integer);
    QFETCH(double, real);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, edited);

    ColumnDef column{"c", ColumnKind(kind)};
    column.currency = currency;
    column.displayFormat = pattern.isEmpty() ? nullptr : pattern.constData();
    column.editMask = masked ? "!99/99/0000;1;_" : nullptr;
    Cell cell;
    cell.null = null;
    cell.i = integer;
    cell.d = real;
    cell.s = text;
    QCOMPARE(displayText(column, cell, turkish()), shown);
    QCOMPARE(editText(column, cell, turkish()), edited);
}

void TestCellText::csvCells_data()
{
    QTest::addColumn<bool>("value"); // a number or date as shown, rather than a text
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("plain text") << false << QStringLiteral("THYAO") << QByteArray("THYAO");
    QTest::newRow("turkish letters") << false << QStringLiteral("Şükrü Çağlar") << QByteArray("Şükrü Çağlar");
    QTest::newRow("separator") << false << QStringLiteral("a;b") << QByteArray("\"a;b\"");
    QTest::newRow("quotes") << false << QStringLiteral("Ayvaz \"Kaya\"") << QByteArray("\"Ayvaz \"\"Kaya\"\"\"");
    QTest::newRow("line break") << false << QStringLiteral("a\nb") << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << false << QStringLiteral("a\rb") << QByteArray("\"a\rb\"");
    QTest::newRow("formula") << false << QStringLiteral("=SUM(A1:A9)") << QByteArray("'=SUM(A1:A9)");
    QTest::newRow("plus") << false << QStringLiteral("+90 555") << QByteArray("'+90 555");
    QTest::newRow("minus") << false << QStringLiteral("-5") << QByteArray("'-5");
    QTest::newRow("at") << false << QStringLiteral("@x;y") << QByteArray("\"'@x;y\"");
    QTest::newRow("tab") << false << QStringLiteral("\tx") << QByteArray("'\tx");
    QTest::newRow("leading carriage return") << false << QStringLiteral("\rx") << QByteArray("\"'\rx\"");
    QTest::newRow("formula sign inside") << false << QStringLiteral("a=b") << QByteArray("a=b");
    QTest::newRow("negative amount") << true << QStringLiteral("-1.234,57") << QByteArray("-1.234,57");
    QTest::newRow("amount with separator") << true << QStringLiteral("1;5") << QByteArray("\"1;5\"");
    QTest::newRow("empty") << false << QString() << QByteArray();
}

// One cell between two others: guarded and quoted as it needs, in UTF-8.
void TestCellText::csvCells()
{
    QFETCH(bool, value);
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    std::string out;
    CsvWriter csv(out, CsvWriter::LineEnd::Lf);
    csv.encoded("x");
    if (value)
        csv.shown(cell);
    else
        csv.text(cell);
    csv.encoded("y");
    csv.endRow();
    QCOMPARE(QByteArray::fromStdString(out), "x;" + written + ";y\n");
    if (!value) // the form `analyse --csv` makes once per distinct text
        QCOMPARE(csvcells::text(cell), QString::fromUtf8(written));
}

void TestCellText::csvRows_data()
{
    QTest::addColumn<int>("lineEnd");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("lf") << int(CsvWriter::LineEnd::Lf)
                        << QByteArray("id;tutar;tarih;bos\n7;-1234.5678;2024-03-05;\n;0.0001;0987-06-05;-9223372036854775808\n");
    QTest::newRow("crlf") << int(CsvWriter::LineEnd::CrLf)
                          << QByteArray("id;tutar;tarih;bos\r\n7;-1234.5678;2024-03-05;\r\n;0.0001;0987-06-05;-9223372036854775808\r\n");
}

// Rows of values for scripts: the separator between cells and none after the last, empty cells,
// the line end asked for.
void TestCellText::csvRows()
{
    QFETCH(int, lineEnd);
    QFETCH(QByteArray, written);
    std::string out;
    CsvWriter csv(out, CsvWriter::LineEnd(lineEnd));
    for (const char *name : {"id", "tutar", "tarih", "bos"})
        csv.encoded(name);
    csv.endRow();
    csv.integer(7);
    csv.decimal(Money::fromCount(-12345678));
    csv.isoDate(storedate::fromDate(QDate(2024, 3, 5), 3600));
    csv.empty();
    csv.endRow();
    csv.empty();
    csv.decimal(Money::fromCount(1));
    csv.isoDate(storedate::fromDate(QDate(987, 6, 5)));
    csv.integer(INT64_MIN);
    csv.endRow();
    QCOMPARE(QByteArray::fromStdString(out), written);
}

QTEST_GUILESS_MAIN(TestCellText)
#include "tst_celltext.moc"
