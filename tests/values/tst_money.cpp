/*
 * Checks the fixed-point Money type with Qt Test's data-driven slots: each _data slot fills a
 * table of rows, and its twin reads one row at a time with QFETCH and compares. Values enter as
 * decimal text through Money::fromDecimalString. The rows fix the scale at four decimals, a qint64
 * count of ten-thousandths, so the range runs from -922337203685477.5808 to 922337203685477.5807.
 * Rows whose expected text is empty must throw ValueError. The anonymous apply helper maps an
 * operator string onto Money's operators.
 */
#include "values/valueerror.h"
#include "values/money.h"
#include "testmoney.h"

#include <QTest>

namespace {

// Maps the op column to one Money operator. For "neg", b is ignored and only a is negated. An op
// other than these five ends the whole run through qFatal instead of failing one row, so a new
// operator must be added here before a row uses it.
Money apply(const QString &op, Money a, Money b)
{
    if (op == u"+")
        return a + b;
    if (op == u"-")
        return a - b;
    if (op == u"*")
        return a * b;
    if (op == u"/")
        return a / b;
    if (op == u"neg")
        return -a;
    qFatal("unknown operation");
}

} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void arithmetic_data();
    void arithmetic();
    void fromDouble_data();
    void fromDouble();
    void toInt_data();
    void toInt();
    void decimalText_data();
    void decimalText();
    void decimalTextRefused_data();
    void decimalTextRefused();
    void greaterThanWhole_data();
    void greaterThanWhole();
    void floatConversion();
};

// An empty `expected` means the operation must raise ValueError.
void TestMoney::arithmetic_data()
{
    // Each newRow below must give its values in this column order.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");

    // Money adds counts, so 1000 + 2000 ten-thousandths gives exactly 0.3000, which a double sum
    // would miss.
    QTest::newRow("sum is exact") << "0.1" << "+" << "0.2" << "0.3000";
    QTest::newRow("difference goes negative") << "1.5" << "-" << "2.0001" << "-0.5001";
    QTest::newRow("price 2.5 x 3 lots") << "2.5" << "*" << "3" << "7.5000";
    // 0.0001 x 0.5 = 0.00005 is below the smallest step, so truncation leaves zero.
    QTest::newRow("product truncates 0.0001 x 0.5") << "0.0001" << "*" << "0.5" << "0.0000";
    // 1.2345 x 1.0004 = 1.23499380
    QTest::newRow("product truncates, not rounds") << "1.2345" << "*" << "1.0004" << "1.2349";
    QTest::newRow("negative product truncates toward zero")
        << "-1.2345" << "*" << "1.0004" << "-1.2349";
    // -0.00009999 truncates toward zero and gives plain 0.0000, with no negative zero.
    QTest::newRow("negative tiny product is zero") << "-0.0001" << "*" << "0.9999" << "0.0000";
    QTest::newRow("100 / 3 truncates") << "100" << "/" << "3" << "33.3333";
    // 2 / 3 = 0.6666..., so division also truncates rather than rounds.
    QTest::newRow("2 / 3 is 0.6666, not 0.6667") << "2" << "/" << "3" << "0.6666";
    QTest::newRow("-2 / 3 truncates toward zero") << "-2" << "/" << "3" << "-0.6666";
    QTest::newRow("2 / -3 truncates toward zero") << "2" << "/" << "-3" << "-0.6666";
    // 1000 / 12.34 = 81.03727..., which is kept as 81.0372.
    QTest::newRow("balance / price") << "1000" << "/" << "12.34" << "81.0372";
    QTest::newRow("negate") << "12.3456" << "neg" << "0" << "-12.3456";

    // The maximum is 2^63 - 1 ten-thousandths: one step reaches it exactly, and one more step must
    // throw instead of wrapping.
    QTest::newRow("largest sum") << "922337203685477.5806" << "+" << "0.0001"
                                 << "922337203685477.5807";
    QTest::newRow("sum past the maximum") << "922337203685477.5807" << "+" << "0.0001" << "";
    QTest::newRow("smallest difference") << "-922337203685477.5807" << "-" << "0.0001"
                                         << "-922337203685477.5808";
    QTest::newRow("difference past the minimum") << "-922337203685477.5808" << "-" << "0.0001"
                                                 << "";
    // The minimum has no positive counterpart within qint64, so negating it must throw.
    QTest::newRow("negating the minimum") << "-922337203685477.5808" << "neg" << "0" << "";
    // Products are defined while the result stays within 2^63 / 10^8.
    QTest::newRow("product at the limit") << "92233720368" << "*" << "1" << "92233720368.0000";
    // 92233720369 lies just above 2^63 / 10^8 (about 92233720368.55), so the product throws even
    // though the result itself is far inside Money's range.
    QTest::newRow("product past the limit") << "92233720369" << "*" << "1" << "";
    QTest::newRow("product of large values") << "1000000" << "*" << "1000000" << "";
    QTest::newRow("dividend at the limit") << "92233720368" << "/" << "2" << "46116860184.0000";
    // Division shares that limit on the dividend: 92233720369 / 1000 would be small, yet it
    // throws.
    QTest::newRow("dividend past the limit") << "92233720369" << "/" << "1000" << "";
    QTest::newRow("division by zero") << "1" << "/" << "0" << "";
    QTest::newRow("zero divided by zero") << "0" << "/" << "0" << "";
}

void TestMoney::arithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);

    // Both operands are parsed even for "neg", where b is the unused "0". A parse failure here
    // would throw outside QVERIFY_THROWS_EXCEPTION and fail the row, so every a and b must be
    // valid text.
    const Money left = Money::fromDecimalString(a);
    const Money right = Money::fromDecimalString(b);
    if (expected.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(ValueError, apply(op, left, right));
        return;
    }
    // The expected text is parsed as well, so the comparison is between Money values rather than
    // strings.
    QCOMPARE(apply(op, left, right), Money::fromDecimalString(expected));
}

void TestMoney::fromDouble_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("count");

    // 0.03125 is exact in binary and lies halfway between counts 312 and 313, so the even 312
    // wins. 0.09375 lies between 937 and 938, so the even 938 wins.
    QTest::newRow("exact half to even, down") << 0.03125 << qint64(312);
    QTest::newRow("exact half to even, up") << 0.09375 << qint64(938);
    QTest::newRow("negative exact half to even") << -0.03125 << qint64(-312);
    QTest::newRow("negative exact half to even, up") << -0.09375 << qint64(-938);
    QTest::newRow("nearest, up") << 1.23456 << qint64(12346);
    QTest::newRow("nearest, down") << 1.23454 << qint64(12345);
    // 0.1 x 3 is 0.30000000000000004 as a double; it still lands on the count 3000.
    QTest::newRow("binary noise") << 0.1 * 3 << qint64(3000);
    // 12345.67 x 0.002 is about 24.691340, a count near 246913.4, which rounds to 246913.
    QTest::newRow("amount x commission rate") << 12345.67 * 0.002 << qint64(246913);
    QTest::newRow("negative zero") << -0.0 << qint64(0);
    // The largest whole amount still converts, giving a count of 9223372036854770000.
    QTest::newRow("largest whole amount") << 922337203685477.0 << qint64(9223372036854770000);
}

void TestMoney::fromDouble()
{
    QFETCH(double, x);
    QFETCH(qint64, count);
    QCOMPARE(Money::fromDouble(x).count(), count);
}

void TestMoney::toInt_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("whole");

    // toInt drops the four decimals and truncates toward zero in both directions.
    QTest::newRow("truncates") << "7.9999" << qint64(7);
    QTest::newRow("negative truncates toward zero") << "-7.9999" << qint64(-7);
    QTest::newRow("below one") << "0.5" << qint64(0);
    // At both ends only the fraction is dropped, and the minimum's .5808 goes without overflow.
    QTest::newRow("maximum") << "922337203685477.5807" << qint64(922337203685477);
    QTest::newRow("minimum") << "-922337203685477.5808" << qint64(-922337203685477);
}

void TestMoney::toInt()
{
    QFETCH(QString, value);
    QFETCH(qint64, whole);
    QCOMPARE(Money::fromDecimalString(value).toInt(), whole);
}

// Decimal text in, the canonical four-decimal text out.
void TestMoney::decimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical");

    // Each accepted form prints with exactly four decimals and no plus sign. -0 prints as 0.0000.
    QTest::newRow("whole") << "12" << "12.0000";
    QTest::newRow("four decimals") << "12.3456" << "12.3456";
    QTest::newRow("smallest step") << "0.0001" << "0.0001";
    QTest::newRow("negative below one") << "-0.5" << "-0.5000";
    QTest::newRow("leading point") << ".25" << "0.2500";
    QTest::newRow("trailing point") << "7." << "7.0000";
    QTest::newRow("plus sign") << "+3" << "3.0000";
    QTest::newRow("negative zero") << "-0" << "0.0000";
    // Zeros past the fourth decimal are accepted, unlike a nonzero fifth decimal, which
    // decimalTextRefused requires to be refused.
    QTest::newRow("zeros past the fourth decimal") << "1.234500" << "1.2345";
    QTest::newRow("maximum") << "922337203685477.5807" << "922337203685477.5807";
    QTest::newRow("minimum") << "-922337203685477.5808" << "-922337203685477.5808";
}

void TestMoney::decimalText()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    // Parses, prints and parses the printed text again, so each row checks both directions of the
    // round trip.
    const Money money = Money::fromDecimalString(text);
    QCOMPARE(money.toDecimalString(), canonical);
    QCOMPARE(Money::fromDecimalString(canonical), money);
}

void TestMoney::decimalTextRefused_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("sign only") << "-";
    QTest::newRow("point only") << ".";
    // Nothing is rounded here: a fifth decimal is refused outright, as are commas, exponents and
    // surrounding blanks.
    QTest::newRow("fifth decimal") << "1.23456";
    QTest::newRow("comma") << "1,5";
    QTest::newRow("exponent") << "1e5";
    QTest::newRow("blank") << " 1";
    QTest::newRow("two points") << "1.2.3";
    // One step past either end is refused rather than clamped.
    QTest::newRow("past the maximum") << "922337203685477.5808";
    QTest::newRow("past the minimum") << "-922337203685477.5809";
    QTest::newRow("far too long") << "99999999999999999999";
}

void TestMoney::decimalTextRefused()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ValueError, Money::fromDecimalString(text));
}

void TestMoney::greaterThanWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<bool>("greater");

    QTest::newRow("just above") << "5.0001" << qint64(5) << true;
    QTest::newRow("equal") << "5" << qint64(5) << false;
    QTest::newRow("zero price is not above zero") << "0" << qint64(0) << false;
    QTest::newRow("smallest price is above zero") << "0.0001" << qint64(0) << true;
    QTest::newRow("negative above a lower whole") << "-0.5" << qint64(-1) << true;
    // n = 10^15 is past what Money::fromInt accepts (see floatConversion), yet the answer must
    // still be right: the maximum lies below 10^15, and the minimum lies above -10^15.
    QTest::newRow("whole beyond the range, positive") << "922337203685477.5807"
                                                      << qint64(1000000000000000) << false;
    QTest::newRow("whole beyond the range, negative") << "-922337203685477.5808"
                                                      << qint64(-1000000000000000) << true;
}

void TestMoney::greaterThanWhole()
{
    QFETCH(QString, value);
    QFETCH(qint64, n);
    QFETCH(bool, greater);
    QCOMPARE(Money::fromDecimalString(value).greaterThanWhole(n), greater);
}

void TestMoney::floatConversion()
{
    // A default Money is zero. fromInt scales by 10^4, so -12 becomes the count -120000.
    QCOMPARE(Money().count(), qint64(0));
    QCOMPARE(Money::fromInt(-12).count(), qint64(-120000));
    // 922337203685478 is one past the largest whole part, 922337203685477, so it throws.
    QVERIFY_THROWS_EXCEPTION(ValueError, Money::fromInt(922337203685478));

    // count x 0.0001 lands on the double nearest the decimal value.
    QCOMPARE(m("12.3456").toDouble(), 12.3456);
    QCOMPARE(m("-0.0001").toDouble(), -0.0001);
    // A round trip through toLongDouble and fromDouble must land on the same count.
    QCOMPARE(Money::fromDouble(m("1234.5678").toLongDouble()), m("1234.5678"));

    // ±1e15 lie outside the range, and NaN and infinity have no count, so all four throw.
    QVERIFY_THROWS_EXCEPTION(ValueError, Money::fromDouble(1e15));
    QVERIFY_THROWS_EXCEPTION(ValueError, Money::fromDouble(-1e15));
    QVERIFY_THROWS_EXCEPTION(ValueError, Money::fromDouble(qQNaN()));
    QVERIFY_THROWS_EXCEPTION(ValueError, Money::fromDouble(qInf()));
}

// QTEST_GUILESS_MAIN supplies main without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
