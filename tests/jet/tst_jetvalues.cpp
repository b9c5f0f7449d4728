// The conversion rules of Jet values that the fixture files cannot show: dates before 1899-12-30
// and at the ends of Jet's range, both text encodings, exact decimals and their refusals.
#include "store/database.h"
#include "store/errors.h"
#include "jet/jetvalues.h"

#include <QFile>
#include <array>
#include <cstring>

#include <QTest>
#include <QRandomGenerator>
#include <cmath>

#include <mdbtools.h>
#include <limits>

// A Qt Test fixture in which each slot ending in _data fills a table of rows that the slot of the
// same name without the suffix then runs one row at a time.
class TestJetValues : public QObject
{
    Q_OBJECT

private slots:
    void dates_data();
    void dates();
    void texts_data();
    void texts();
    void decimals_data();
    void decimals();
    void decimalBytesAsTheLibraryReadsThem();
};

void TestJetValues::dates_data()
{
    QTest::addColumn<double>("jet");
    QTest::addColumn<QString>("expected"); // empty: refused

    // One second as a fraction of a day, 1/86400, since a Jet date counts days from 1899-12-30 and
    // its time as the fraction of a day.
    const double second = 1.0 / 86400;
    QTest::newRow("day zero") << 0.0 << "1899-12-30";
    QTest::newRow("first day of 1900") << 2.0 << "1900-01-01";
    QTest::newRow("fixture purchase day") << 38905.0 << "2006-07-07";
    // 13 × 3600 + 45 × 60 + 30 = 49530 seconds, about 0.5733 of a day, which the test expects as
    // 13:45:30.
    QTest::newRow("time of day") << 38905.0 + (13 * 3600 + 45 * 60 + 30) * second << "2006-07-07 13:45:30";
    QTest::newRow("day before zero") << -1.0 << "1899-12-29";
    // Before day zero the fraction still counts forward from midnight.
    QTest::newRow("before zero with time") << -1.25 << "1899-12-29 06:00:00";
    // With -0.5 the whole part is zero, so the expected day is day zero itself, and 0.5 of a day
    // is read as noon.
    QTest::newRow("negative within day zero") << -0.5 << "1899-12-30 12:00:00";
    QTest::newRow("1800-01-01") << double(QDate(1899, 12, 30).daysTo(QDate(1800, 1, 1))) << "1800-01-01";
    // Taking 0.75 more off keeps the day at 1800-01-01, and the 0.75 counts forward from midnight,
    // so the expected time is 18:00.
    QTest::newRow("1800-01-01 late") << double(QDate(1899, 12, 30).daysTo(QDate(1800, 1, 1))) - 0.75 << "1800-01-01 18:00:00";
    QTest::newRow("first Jet day") << -657434.0 << "0100-01-01";
    QTest::newRow("last Jet second") << 2958465.0 + 86399 * second << "9999-12-31 23:59:59";
    // A value 1e-11 short of the next midnight is expected to land on the next day, not on
    // 23:59:59.
    QTest::newRow("noise below midnight") << 38905.0 + 86400 * second - 1e-11 << "2006-07-08";
    // Half a second is not a whole second, and such a value is expected to be refused.
    QTest::newRow("half a second") << 38905.0 + 0.5 * second << "";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
    // One day past each end of the range accepted above is expected to be refused.
    QTest::newRow("year 10000") << 2958466.0 << "";
    QTest::newRow("before year 100") << -657435.0 << "";
}

void TestJetValues::dates()
{
    QFETCH(double, jet);
    QFETCH(QString, expected);
    if (expected.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(ValueError, jetvalue::dateTime(jet));
        return;
    }
    // The expected texts show the date alone at midnight and the date with the time otherwise.
    QCOMPARE(storedate::toText(jetvalue::dateTime(jet)), expected);
}

void TestJetValues::texts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("valid");

    // After the 0xff 0xfe mark, each byte is one character.
    QTest::newRow("compressed") << QByteArray("\xff\xfeGARAN") << "GARAN" << true;
    // In the single-byte form, 0xdc is read as Latin-1 Ü.
    QTest::newRow("compressed Latin-1") << QByteArray("\xff\xfe" "B\xdcY\xdcK") << "BÜYÜK" << true;
    // A zero byte switches to two-byte little-endian characters, here 0x5f 0x01 = U+015F ş, and
    // the next zero switches back for 'B'. The length is given because the embedded zeros would
    // end the literal early.
    QTest::newRow("compressed, switching") << QByteArray("\xff\xfe" "A\x00\x5f\x01\x00" "B", 8) << "AşB" << true;
    // Without the mark the bytes are UTF-16 little-endian, so 0x5e 0x01 is U+015E Ş.
    QTest::newRow("UTF-16") << QByteArray("\x5e\x01" "E\x00K\x00", 6) << "ŞEK" << true;
    QTest::newRow("empty") << QByteArray() << "" << true;
    QTest::newRow("odd UTF-16") << QByteArray("\x5e\x01" "E", 3) << "" << false;
    // After the switch only one byte is left, which is half of a two-byte character.
    QTest::newRow("half a character after switch") << QByteArray("\xff\xfe" "A\x00\x5f", 5) << "" << false;
}

void TestJetValues::texts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(bool, valid);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(ValueError, jetvalue::text(p, size_t(bytes.size())));
        return;
    }
    QCOMPARE(jetvalue::text(p, size_t(bytes.size())), expected);
}

void TestJetValues::decimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("valid");

    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    // The decimals column is the scale: the expected count is the value times ten to that power.
    QTest::newRow("lots") << "40" << 0 << qint64(40) << true;
    // Trailing zeros past the scale are accepted, but a nonzero digit there is refused rather than
    // rounded, as in the two rows after this one.
    QTest::newRow("lots with zero decimals") << "40.0000" << 0 << qint64(40) << true;
    QTest::newRow("fraction of a lot") << "40.5" << 0 << qint64(0) << false;
    QTest::newRow("widest Decimal(18,0)") << "-999999999999999999" << 0 << qint64(-999999999999999999) << true;
    QTest::newRow("negative money") << "-12.3400" << 4 << qint64(-123400) << true;
    QTest::newRow("fifth decimal") << "1.23456" << 4 << qint64(0) << false;
    // qint64's maximum, 9223372036854775807, read at scale 4.
    QTest::newRow("Currency maximum") << "922337203685477.5807" << 4 << max << true;
    QTest::newRow("Currency minimum") << "-922337203685477.5808" << 4 << min << true;
    QTest::newRow("beyond Currency") << "922337203685477.5808" << 4 << qint64(0) << false;
    QTest::newRow("far beyond") << "99999999999999999999999999" << 0 << qint64(0) << false;
    QTest::newRow("not a number") << "1e5" << 0 << qint64(0) << false;
    QTest::newRow("empty") << "" << 0 << qint64(0) << false;
}

void TestJetValues::decimals()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(qint64, expected);
    QFETCH(bool, valid);
    const QByteArray latin = text.toLatin1();
    // The view points into latin, which lives to the end of the function.
    const std::string_view view(latin.constData(), size_t(latin.size()));
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(ValueError, jetvalue::fixedFromDecimal(view, decimals));
        return;
    }
    // Below, the ±900000000000000 bound keeps expected × 10000 below qint64's limit of about
    // 9.22e18.
    QCOMPARE(jetvalue::fixedFromDecimal(view, decimals), expected);
    // The same value as a Currency count comes to the same result.
    if (decimals == 0 && expected < 900000000000000 && expected > -900000000000000)
        QCOMPARE(jetvalue::rescale(expected * 10000, 4, 0), expected);
}

// The Decimal bytes read as the Jet library itself reads them: its text of the same bytes, on
// hand-made values and random ones of every size and scale.
void TestJetValues::decimalBytesAsTheLibraryReadsThem()
{
    // The fixture is opened only to get a library handle whose page buffer the check below writes
    // into.
    const QString fixture = qEnvironmentVariable("VELMOR_SOURCE_DIR") + QStringLiteral("/tests/jet/data/Master.mdb");
    MdbHandle *mdb = mdb_open(QFile::encodeName(fixture).constData(), MDB_NOFLAGS);
    QVERIFY(mdb);
    const auto check = [&](const std::array<unsigned char, 17> &bytes, int scale) {
        // Offset 64 of the page buffer is where mdb_numeric_to_string is then told to read the 17
        // bytes.
        std::memcpy(mdb->pg_buf + 64, bytes.data(), bytes.size());
        char *theirs = mdb_numeric_to_string(mdb, 64, 0, scale);
        const std::string expected(theirs);
        // The library's string is copied into expected before it is freed with g_free.
        g_free(theirs);
        QCOMPARE(jetvalue::numericText(bytes.data(), scale), expected);
    };
    // 12345 in the least significant word; -1 with two decimals; a carry into the second word.
    check({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x39, 0x30, 0, 0}, 0);
    check({0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 2);
    check({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 4);
    check({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4);
    // A fixed seed makes every run draw the same values, so a failure repeats.
    QRandomGenerator random(2026);
    for (int round = 0; round < 2000; ++round) {
        std::array<unsigned char, 17> bytes{};
        // From one significant byte up to all sixteen.
        const int significant = 1 + round % 16;
        // Only the last significant bytes are filled, and the leading ones stay zero.
        for (int i = 17 - significant; i < 17; ++i)
            bytes[size_t(i)] = static_cast<unsigned char>(random.bounded(256));
        // Byte 0 is the sign byte, 0x80 for negative, and it alternates between rounds.
        bytes[0] = round % 2 ? 0x80 : 0;
        // The scale cycles from 0 to 28.
        check(bytes, round % 29);
        // A failed QCOMPARE returns only from the lambda, so the loop is stopped here to avoid
        // piling up further failures.
        if (QTest::currentTestFailed())
            break;
    }
    mdb_close(mdb);
}

QTEST_GUILESS_MAIN(TestJetValues)
#include "tst_jetvalues.moc"
