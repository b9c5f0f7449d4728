/*
 * Tests the value formatting and parsing functions against fixed rows: separators taken from a
 * QLocale, amount and float patterns, locale currency forms, plain forms, dates, and the parsers
 * for money, lots, rates and dates. Most formatting rows use NumberSeparators::turkish(), with '.'
 * for thousands and ',' for decimals, and some also use english(). Currency rows are compared with
 * QLocale::toCurrencyString, so the program's forms must match Qt's locale data. Refusals go
 * through verifyRefused, which requires the ValueError message to quote the refused text and
 * contain a part the row names, such as "tutar" or "tarih".
 */
#include "values/valueerror.h"
#include "values/numberformat.h"
#include "testmoney.h"

#include <QTest>

namespace {

NumberSeparators separators(const QString &name)
{
    // Any name other than "tr" gives the English separators, so a misspelt row silently tests
    // English.
    return name == u"tr" ? NumberSeparators::turkish() : NumberSeparators::english();
}

// Runs `parse` on text that must be refused and checks that the message names the text.
template<typename Parse>
void verifyRefused(const QString &text, const QString &messagePart, Parse parse)
{
    // Only ValueError is caught; any other exception escapes and fails the test. The message must
    // quote the text in double quotes and contain messagePart, so an empty messagePart checks only
    // the quoting.
    try {
        parse();
    } catch (const ValueError &e) {
        QVERIFY2(e.message().contains(u'"' + text + u'"'), qPrintable(e.message()));
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        return;
    }
    // Reached only when parse returned normally, so the row fails and names the accepted text.
    QFAIL(qPrintable(QStringLiteral("\"%1\" was accepted").arg(text)));
}

} // namespace

class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void separatorsFromLocale_data();
    void separatorsFromLocale();
    void patterns_data();
    void patterns();
    void patternFamily_data();
    void patternFamily();
    void currencyAgreesWithLocale_data();
    void currencyAgreesWithLocale();
    void currencyRounding_data();
    void currencyRounding();
    void plainForms();
    void dates();
    void programLocale_data();
    void programLocale();
    void negativeCurrencyHasMinus_data();
    void negativeCurrencyHasMinus();
    void parseMoney_data();
    void parseMoney();
    void moneyRoundTrip_data();
    void moneyRoundTrip();
    void parseLots_data();
    void parseLots();
    void parseRate_data();
    void parseRate();
    void parseDate_data();
    void parseDate();
};

void TestNumberFormat::separatorsFromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("thousandsDecimalDate");

    // The column packs three characters in order: thousands, decimal and date separator. German
    // shares the Turkish set, while Dutch writes dates with '-'.
    QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey) << ".,.";
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << ",./";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ".,.";
    QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands) << ".,-";
}

void TestNumberFormat::separatorsFromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, thousandsDecimalDate);
    const NumberSeparators s = NumberSeparators::fromLocale(locale);
    // Concatenates the three separators in the column's order.
    QCOMPARE(QString(s.thousands) + s.decimal + s.date, thousandsDecimalDate);
}

// Money values through the four amount patterns, with Turkish and English separators.
void TestNumberFormat::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    // Amount forces no integer digit, so values below one print with nothing before the decimal
    // separator: 0.125 shows as ",13".
    const QString amount = Patterns::Amount.toString();
    QTest::newRow("amount: zero has no integer digit") << amount << "0" << ",00" << ".00";
    QTest::newRow("amount: 1234.5 grouped") << amount << "1234.5" << "1.234,50" << "1,234.50";
    QTest::newRow("amount: 1.2345 shows 23") << amount << "1.2345" << "1,23" << "1.23";
    QTest::newRow("amount: 0.125 shows 13") << amount << "0.125" << ",13" << ".13";
    // The minus sign stays even when the integer part is empty.
    QTest::newRow("amount: -0.125 shows minus and 13") << amount << "-0.125" << "-,13" << "-.13";
    // 1.005 is exact as Money, the count 10050, so rounding to two places works on exact decimals
    // and takes half away from zero: 1,01. The same value as a double gives 1,00 in patternFamily.
    QTest::newRow("amount: 1.005 rounds up from exact decimals")
        << amount << "1.005" << "1,01" << "1.01";
    QTest::newRow("amount: 0.005 half away from zero") << amount << "0.005" << ",01" << ".01";
    QTest::newRow("amount: below half a cent") << amount << "0.0049" << ",00" << ".00";
    // -0.0049 rounds to zero, and zero prints without a sign.
    QTest::newRow("amount: negative rounding to zero has no minus")
        << amount << "-0.0049" << ",00" << ".00";
    // 999.995 rounds up to 1000.00, and the carry adds a digit that opens a new thousands group.
    QTest::newRow("amount: carry into a new group") << amount << "999.995" << "1.000,00"
                                                    << "1,000.00";
    QTest::newRow("amount: negative grouped") << amount << "-1234567.891" << "-1.234.567,89"
                                              << "-1,234,567.89";
    QTest::newRow("amount: exactly three digits") << amount << "100" << "100,00" << "100.00";
    // The extremes format without overflow; .5807 and .5808 both round to .58.
    QTest::newRow("amount: largest") << amount << "922337203685477.5807"
                                     << "922.337.203.685.477,58" << "922,337,203,685,477.58";
    QTest::newRow("amount: smallest") << amount << "-922337203685477.5808"
                                      << "-922.337.203.685.477,58" << "-922,337,203,685,477.58";

    // BalanceTL forces one integer digit, so zero prints as 0,00 TL, unlike Amount and TotalTL.
    const QString tl = Patterns::BalanceTL.toString();
    QTest::newRow("TL: zero shows a leading zero") << tl << "0" << "0,00 TL" << "0.00 TL";
    QTest::newRow("TL: below one") << tl << "0.125" << "0,13 TL" << "0.13 TL";
    QTest::newRow("TL: negative grouped") << tl << "-1234.5" << "-1.234,50 TL" << "-1,234.50 TL";
    QTest::newRow("TL: one decimal padded") << tl << "12.3" << "12,30 TL" << "12.30 TL";

    const QString ytl = Patterns::BalanceYTL.toString();
    QTest::newRow("YTL: zero") << ytl << "0" << "0,00 YTL" << "0.00 YTL";
    QTest::newRow("YTL: millions") << ytl << "1234567.5" << "1.234.567,50 YTL"
                                   << "1,234,567.50 YTL";

    // TotalTL matches Amount except for the TL suffix: zero and values below one have no integer
    // digit.
    const QString total = Patterns::TotalTL.toString();
    QTest::newRow("total: zero has no integer digit") << total << "0" << ",00 TL" << ".00 TL";
    QTest::newRow("total: below one") << total << "0.5" << ",50 TL" << ".50 TL";
    QTest::newRow("total: grouped") << total << "12345.678" << "12.345,68 TL" << "12,345.68 TL";
    QTest::newRow("total: negative below one") << total << "-0.125" << "-,13 TL" << "-.13 TL";
}

void TestNumberFormat::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, value);
    QFETCH(QString, turkish);
    QFETCH(QString, english);
    // Each row is checked with both separator sets; the two expected columns differ only in their
    // separators.
    QCOMPARE(formatMoney(m(value), pattern, NumberSeparators::turkish()), turkish);
    QCOMPARE(formatMoney(m(value), pattern, NumberSeparators::english()), english);
}

// Floats through other patterns of the same family, with Turkish separators.
void TestNumberFormat::patternFamily_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // The rows fix the pattern characters: '0' is a forced digit, '#' an optional one, ',' groups
    // and '.' marks the decimal place, whatever the output separators. Doubles also round half
    // away from zero, so 2.5 gives 3 and -2.5 gives -3.
    QTest::newRow("no decimals, half away from zero") << 2.5 << "0" << "3";
    QTest::newRow("no decimals, negative half") << -2.5 << "0" << "-3";
    QTest::newRow("forced integer digits") << 7.0 << "000" << "007";
    QTest::newRow("optional decimals trimmed") << 1.5 << "0.###" << "1,5";
    // When every decimal is optional and none remain, the decimal separator is left out too.
    QTest::newRow("no decimals shown, no separator") << 1.0 << "0.###" << "1";
    QTest::newRow("forced decimals kept") << 1.5 << "0.0#" << "1,5";
    // With only optional digits, zero prints as an empty string.
    QTest::newRow("zero with optional digits only") << 0.0 << "#" << "";
    QTest::newRow("grouping without decimals") << 1234567.0 << "#,##0" << "1.234.567";
    // 0.996 rounds to 1.00, and the carry creates an integer digit that '#' alone would have left
    // out.
    QTest::newRow("carry into the integer part") << 0.996 << "#.00" << "1,00";
    // The double nearest 0.995 lies below it.
    QTest::newRow("no carry below the half") << 0.995 << "#.00" << ",99";
    // The double nearest 1.005 lies below it, and 18 digits show that.
    QTest::newRow("double below the half") << 1.005 << "0.00" << "1,00";
    // 1e20 is past qint64, yet all 21 digits print, grouped.
    QTest::newRow("huge value") << 1e20 << "#,##0" << "100.000.000.000.000.000.000";
    // 1e-20 rounds to 0,00 with no sign or exponent.
    QTest::newRow("tiny value") << 1e-20 << "0.00" << "0,00";
    // Other characters are copied as they are. Single and double quotes both protect pattern
    // characters, and a minus sign goes before any leading literal text.
    QTest::newRow("literal text after") << 12.0 << "0 adet" << "12 adet";
    QTest::newRow("literal text before, minus leads") << -3.0 << "'Net: '0" << "-Net: 3";
    QTest::newRow("quoted pattern characters") << 1234.5 << "'#,.'#,##0.00\" 0\""
                                               << "#,.1.234,50 0";
    // Digits fill the pattern's digit places around the literal, so 1234 in "00-00" gives 12-34.
    QTest::newRow("literal between digits") << 1234.0 << "00-00" << "12-34";
    // An empty pattern falls back to general notation, still with the Turkish decimal comma.
    QTest::newRow("empty pattern is general notation") << 0.5 << "" << "0,5";
}

void TestNumberFormat::patternFamily()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatFloat(value, pattern, NumberSeparators::turkish()), expected);
}

// For values that need no rounding, the currency text must be the locale's own.
void TestNumberFormat::currencyAgreesWithLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("value");

    // Each of the seven locales gets four whole values covering zero, a plain digit, grouping and
    // a negative. Two fraction rows add decimals that need no rounding at two places.
    const QList<std::pair<const char *, QLocale>> locales = {
        {"Turkish", QLocale(QLocale::Turkish, QLocale::Turkey)},
        {"US English", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"German", QLocale(QLocale::German, QLocale::Germany)},
        {"French", QLocale(QLocale::French, QLocale::France)},
        {"Dutch", QLocale(QLocale::Dutch, QLocale::Netherlands)},
        {"Swiss German", QLocale(QLocale::German, QLocale::Switzerland)},
        {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan)},
    };
    for (const auto &[name, locale] : locales) {
        for (const char *value : {"0", "7", "1234567", "-1234567"})
            QTest::addRow("%s %s", name, value) << locale << QString::fromLatin1(value);
    }
    QTest::newRow("Turkish fraction") << QLocale(QLocale::Turkish, QLocale::Turkey) << "-1234.5";
    QTest::newRow("German fraction") << QLocale(QLocale::German, QLocale::Germany) << "0.25";
}

void TestNumberFormat::currencyAgreesWithLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, value);
    // A negative amount that the locale data put in parentheses takes a leading minus.
    QString expected = locale.toCurrencyString(m(value).toDouble());
    // Text of the form "(X)" becomes "-X", matching the program's rule that negative currency
    // never uses parentheses.
    if (expected.startsWith(u'(') && expected.endsWith(u')'))
        expected = u'-' + expected.mid(1, expected.size() - 2);
    // CurrencyFormat::fromLocale must pick the symbol, decimals, separators and negative form that
    // reproduce the locale's own text.
    QCOMPARE(formatCurrency(m(value), CurrencyFormat::fromLocale(locale)), expected);
}

void TestNumberFormat::currencyRounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    // The column holds the enum as int, and the test casts it back to CurrencyFormat::Negative.
    QTest::addColumn<int>("negative");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("edit");

    using N = CurrencyFormat::Negative;
    // Display and edit forms differ: the edit form drops the symbol and the grouping and always
    // puts the minus first, whatever the negative form.
    QTest::newRow("rounds half away from zero") << "0.125" << 2 << int(N::LeadingMinus)
                                                << "₺0,13" << "0,13";
    QTest::newRow("negative, leading minus") << "-1234.5678" << 2 << int(N::LeadingMinus)
                                             << "-₺1.234,57" << "-1234,57";
    QTest::newRow("negative, minus after symbol") << "-1.5" << 2 << int(N::MinusAfterSymbol)
                                                  << "₺-1,50" << "-1,50";
    QTest::newRow("negative, trailing minus") << "-1.5" << 2 << int(N::TrailingMinus)
                                              << "₺1,50-" << "-1,50";
    QTest::newRow("negative, parentheses") << "-1.5" << 2 << int(N::Parentheses)
                                           << "(₺1,50)" << "-1,50";
    // -0.004 rounds to 0,00 at two decimals, so no negative form is applied, not even parentheses.
    QTest::newRow("negative rounding to zero is not negative")
        << "-0.004" << 2 << int(N::Parentheses) << "₺0,00" << "0,00";
    // With no decimals the value rounds half away from zero, so 1234.5 becomes 1235 and no decimal
    // separator appears.
    QTest::newRow("no currency decimals") << "1234.5" << 0 << int(N::LeadingMinus) << "₺1.235"
                                          << "1235";
    // Four decimals show the smallest step without rounding.
    QTest::newRow("four currency decimals") << "-0.0001" << 4 << int(N::LeadingMinus)
                                            << "-₺0,0001" << "-0,0001";
}

void TestNumberFormat::currencyRounding()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(int, negative);
    QFETCH(QString, display);
    QFETCH(QString, edit);

    // Built field by field rather than from a locale, so each row alone controls the decimals and
    // the negative form.
    CurrencyFormat format;
    format.symbol = QStringLiteral("₺");
    format.decimals = decimals;
    format.negative = CurrencyFormat::Negative(negative);
    format.separators = NumberSeparators::turkish();
    QCOMPARE(formatCurrency(m(value), format), display);
    QCOMPARE(formatCurrencyEdit(m(value), format), edit);
}

void TestNumberFormat::plainForms()
{
    const NumberSeparators tr = NumberSeparators::turkish();
    // formatMoneyPlain uses no grouping and no padding: trailing zeros are dropped, and a whole
    // value has no decimal separator.
    QCOMPARE(formatMoneyPlain(m("12.5"), tr), QStringLiteral("12,5"));
    QCOMPARE(formatMoneyPlain(m("7"), tr), QStringLiteral("7"));
    QCOMPARE(formatMoneyPlain(m("0"), tr), QStringLiteral("0"));
    QCOMPARE(formatMoneyPlain(m("-0.0001"), tr), QStringLiteral("-0,0001"));
    QCOMPARE(formatMoneyPlain(m("1234567.25"), tr), QStringLiteral("1234567,25"));

    // formatRate prints enough digits to read back as the same double, so 0.1 + 0.2 needs all
    // seventeen significant digits.
    QCOMPARE(formatRate(0.002, tr), QStringLiteral("0,002"));
    QCOMPARE(formatRate(18.0, tr), QStringLiteral("18"));
    QCOMPARE(formatRate(0.1 + 0.2, tr), QStringLiteral("0,30000000000000004"));
    // The loop also checks read-back for tiny, huge and negative rates. QCOMPARE compares doubles
    // with Qt's fuzzy compare.
    for (double rate : {0.002, 15.0, 0.1 + 0.2, 1e-5, 1.5e300, -0.25})
        QCOMPARE(::parseRate(formatRate(rate, tr), tr), rate);

    // Lots print as bare integers with no grouping, even for 1500.
    QCOMPARE(formatLots(1500), QStringLiteral("1500"));
    QCOMPARE(formatLots(-3), QStringLiteral("-3"));

    // A lot price keeps the decimals it has beyond the kuruş, and no more.
    QCOMPARE(formatLotPrice(m("1234.5"), tr), QStringLiteral("1.234,50"));
    QCOMPARE(formatLotPrice(m("3.3333"), tr), QStringLiteral("3,3333"));
    QCOMPARE(formatLotPrice(m("0.125"), tr), QStringLiteral("0,1250"));
}

void TestNumberFormat::dates()
{
    // 5 March 2024 has a one-digit day and month, so the padding shows.
    const QDate day(2024, 3, 5);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Two-digit day and month, as the analysis view's masked dates show them.
    QCOMPARE(formatDate(day, turkish), QStringLiteral("05.03.2024"));
    QCOMPARE(formatDate(QDate(2024, 11, 25), turkish), QStringLiteral("25.11.2024"));
    // A two-digit regional year is widened so that the century survives.
    QCOMPARE(formatDate(day, english), QStringLiteral("03/05/2024"));
    // A null date formats as an empty string, here and in formatMaskedDate.
    QCOMPARE(formatDate(QDate(), turkish), QString());
    // Each locale's own form must parse back to the same day.
    for (const QLocale &locale : {turkish, english})
        QCOMPARE(::parseDate(formatDate(day, locale), locale), day);

    // formatMaskedDate always puts the day first and changes only the separator: English gives
    // 05/03/2024, although the English regional form puts the month first.
    QCOMPARE(formatMaskedDate(day, NumberSeparators::turkish()), QStringLiteral("05.03.2024"));
    QCOMPARE(formatMaskedDate(day, NumberSeparators::english()), QStringLiteral("05/03/2024"));
    QCOMPARE(formatMaskedDate(QDate(), NumberSeparators::turkish()), QString());
}

// A machine without a locale of its own (C, POSIX) gets the program's Turkish forms; a real
// locale is kept.
void TestNumberFormat::programLocale_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QLocale>("used");
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QTest::newRow("C") << QLocale::c() << turkish;
    // A locale named "POSIX" also counts as having no locale of its own.
    QTest::newRow("POSIX name") << QLocale(QStringLiteral("POSIX")) << turkish;
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("Turkish") << turkish << turkish;
}

void TestNumberFormat::programLocale()
{
    QFETCH(QLocale, system);
    QFETCH(QLocale, used);
    // Only the locale names are compared. For the Turkish cases, the chosen locale must also give
    // dotted dates and grouped currency.
    const QLocale chosen = ::programLocale(system);
    QCOMPARE(chosen.name(), used.name());
    if (used.language() == QLocale::Turkish) {
        QCOMPARE(formatDate(QDate(2025, 3, 4), chosen), QStringLiteral("04.03.2025"));
        // Only the digits of the currency text are checked, so the symbol's place and form are
        // left free.
        QVERIFY2(formatCurrency(m("1234.5"), CurrencyFormat::fromLocale(chosen)).contains(QStringLiteral("1.234,50")),
                 qPrintable(formatCurrency(m("1234.5"), CurrencyFormat::fromLocale(chosen))));
    }
}

// Negative amounts in the currency form carry a minus sign, never parentheses.
void TestNumberFormat::negativeCurrencyHasMinus_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey);
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
}

void TestNumberFormat::negativeCurrencyHasMinus()
{
    QFETCH(QLocale, locale);
    // The check fails if the locale data puts the amount in parentheses.
    const QString text = formatCurrency(m("-6604.02"), CurrencyFormat::fromLocale(locale));
    QVERIFY2(text.contains(u'-') && !text.contains(u'(') && !text.contains(u')'), qPrintable(text));
    // Requiring a digit stops an empty or symbol-only text from passing the sign checks.
    QVERIFY2(text.contains(QStringLiteral("6")), qPrintable(text));
}

// An empty `expected` means the text must be refused.
void TestNumberFormat::parseMoney_data()
{
    QTest::addColumn<QString>("seps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // In the Turkish rows, '.' only groups and ',' only marks decimals. Each group after the first
    // must have three digits.
    QTest::newRow("grouped") << "tr" << "1.234,56" << "1234.56";
    QTest::newRow("ungrouped") << "tr" << "1234,56" << "1234.56";
    QTest::newRow("negative grouped") << "tr" << "-1.234.567,5" << "-1234567.5";
    QTest::newRow("plus sign") << "tr" << "+5" << "5";
    // Surrounding blanks are trimmed, and empty or blank text means zero rather than an error.
    QTest::newRow("blanks around") << "tr" << "  12,5 " << "12.5";
    QTest::newRow("leading decimal separator") << "tr" << ",5" << "0.5";
    QTest::newRow("trailing decimal separator") << "tr" << "5," << "5";
    QTest::newRow("empty is zero") << "tr" << "" << "0";
    QTest::newRow("blank is zero") << "tr" << "   " << "0";
    // Unlike Money::fromDecimalString, a fifth decimal is rounded half to even: 1,23455 goes to
    // the even 1.2346, 1,23445 to 1.2344, and anything above half rounds up.
    QTest::newRow("fifth decimal, half to even, up") << "tr" << "1,23455" << "1.2346";
    QTest::newRow("fifth decimal, half to even, down") << "tr" << "1,23445" << "1.2344";
    QTest::newRow("fifth decimal, above half") << "tr" << "1,234451" << "1.2345";
    // 0,00005 lies exactly halfway between 0 and 0.0001, so the even count 0 wins.
    QTest::newRow("half of the smallest step") << "tr" << "0,00005" << "0";
    QTest::newRow("negative half to even") << "tr" << "-1,23455" << "-1.2346";
    QTest::newRow("largest") << "tr" << "922.337.203.685.477,5807" << "922337203685477.5807";
    QTest::newRow("smallest") << "tr" << "-922337203685477,5808" << "-922337203685477.5808";
    QTest::newRow("English grouped") << "en" << "1,234.56" << "1234.56";
    QTest::newRow("English plain") << "en" << "-0.0001" << "-0.0001";

    // From here on, rows must be refused. In Turkish, "12.5" has a one-digit group after the
    // point, so it is not read as 12.5.
    QTest::newRow("point is not decimal in Turkish") << "tr" << "12.5" << "";
    QTest::newRow("group of two") << "tr" << "1.23,5" << "";
    QTest::newRow("group of four") << "tr" << "1.2345" << "";
    QTest::newRow("first group too long") << "tr" << "1234.567" << "";
    QTest::newRow("separator twice") << "tr" << "1..234" << "";
    QTest::newRow("leading separator") << "tr" << ".123" << "";
    // A first group of 0 is refused, so "0.002" cannot pass as 2.
    QTest::newRow("grouped zero") << "tr" << "0.002" << "";
    QTest::newRow("second decimal separator") << "tr" << "12,5,3" << "";
    QTest::newRow("separator in decimals") << "tr" << "1,234.5" << "";
    QTest::newRow("exponent") << "tr" << "1e5" << "";
    QTest::newRow("letters") << "tr" << "abc" << "";
    QTest::newRow("sign only") << "tr" << "-" << "";
    QTest::newRow("decimal separator only") << "tr" << "," << "";
    QTest::newRow("currency text") << "tr" << "12 TL" << "";
    QTest::newRow("space is no Turkish separator") << "tr" << "1 234" << "";
    QTest::newRow("comma is not decimal in English") << "en" << "12,5" << "";
    QTest::newRow("past the largest") << "tr" << "922.337.203.685.477,5808" << "";
    // The fifth decimal is exactly half and the fourth decimal, 7, is odd, so rounding goes up to
    // .5808, which is past the largest.
    QTest::newRow("rounding past the largest") << "tr" << "922337203685477,58075" << "";
    QTest::newRow("past the smallest") << "tr" << "-922337203685477,5809" << "";
    QTest::newRow("far too many digits") << "tr" << "99999999999999999999" << "";
}

void TestNumberFormat::parseMoney()
{
    QFETCH(QString, seps);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    if (expected.isEmpty()) {
        // Every money refusal must contain "tutar".
        verifyRefused(text, QStringLiteral("tutar"), [&] { ::parseMoney(text, separators(seps)); });
        return;
    }
    QCOMPARE(::parseMoney(text, separators(seps)), m(expected));
}

// What the program shows, the user can type back in.
void TestNumberFormat::moneyRoundTrip_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("zero") << "0";
    QTest::newRow("smallest step") << "0.0001";
    QTest::newRow("negative four decimals") << "-1234.5678";
    QTest::newRow("millions") << "1234567.89";
    QTest::newRow("largest") << "922337203685477.5807";
    QTest::newRow("smallest") << "-922337203685477.5808";
}

void TestNumberFormat::moneyRoundTrip()
{
    QFETCH(QString, value);
    const Money money = m(value);
    for (const NumberSeparators &seps : {NumberSeparators::turkish(), NumberSeparators::english()}) {
        // The plain form round-trips exactly with both separator sets, keeping all four decimals.
        QCOMPARE(::parseMoney(formatMoneyPlain(money, seps), seps), money);
        // Two decimals survive the grouped pattern.
        const Money cents = Money::fromCount(money.count() / 100 * 100);
        QCOMPARE(::parseMoney(formatMoney(cents, u"#,##0.00", seps), seps), cents);
    }
}

// `expected` -1 means the text must be refused with `message` in the error.
void TestNumberFormat::parseLots_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("message");

    // Lots accept Turkish grouping and a zero fraction. The upper limit is Money's largest whole
    // part, 922337203685477.
    QTest::newRow("plain") << "1500" << qint64(1500) << "";
    QTest::newRow("grouped") << "1.500" << qint64(1500) << "";
    QTest::newRow("zero decimals") << "10,00" << qint64(10) << "";
    QTest::newRow("empty is zero") << "" << qint64(0) << "";
    QTest::newRow("largest that fits Money") << "922.337.203.685.477" << qint64(922337203685477)
                                             << "";
    QTest::newRow("fraction") << "1,5" << qint64(-1) << "tam sayı";
    QTest::newRow("tiny fraction") << "3,0001" << qint64(-1) << "tam sayı";
    QTest::newRow("letters") << "on" << qint64(-1) << "lot adedi";
    QTest::newRow("exponent") << "1e3" << qint64(-1) << "lot adedi";
    // One past Money's largest whole part must be refused with "aralığın dışında".
    QTest::newRow("past Money's range") << "922337203685478" << qint64(-1) << "aralığın dışında";
}

void TestNumberFormat::parseLots()
{
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QFETCH(QString, message);
    const NumberSeparators tr = NumberSeparators::turkish();
    if (expected < 0) {
        verifyRefused(text, message, [&] { ::parseLots(text, tr); });
        return;
    }
    QCOMPARE(::parseLots(text, tr), expected);
}

// An empty `refusal` means the text is accepted as `expected`.
void TestNumberFormat::parseRate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("refusal");

    // Rates accept grouping and an exponent with e or E and a signed power. Malformed text is
    // refused with "geçerli bir oran", and a value whose exponent overflows or underflows a double
    // with "aralığın dışında".
    QTest::newRow("commission fraction") << "0,002" << 0.002 << "";
    QTest::newRow("percentage") << "15" << 15.0 << "";
    QTest::newRow("exponent") << "1,5e-3" << 0.0015 << "";
    QTest::newRow("signed exponent, capital E") << "-2,5E+2" << -250.0 << "";
    QTest::newRow("grouped") << "1.000,5" << 1000.5 << "";
    QTest::newRow("leading decimal separator") << ",25" << 0.25 << "";
    QTest::newRow("empty is zero") << "" << 0.0 << "";
    // In refusal rows, the expected value of 0.0 is never read.
    QTest::newRow("point in Turkish") << "0.002" << 0.0 << "geçerli bir oran";
    QTest::newRow("exponent without digits") << "1e" << 0.0 << "geçerli bir oran";
    QTest::newRow("exponent alone") << "e5" << 0.0 << "geçerli bir oran";
    QTest::newRow("percent sign") << "15%" << 0.0 << "geçerli bir oran";
    QTest::newRow("overflow") << "1e999" << 0.0 << "aralığın dışında";
    QTest::newRow("underflow") << "1e-999" << 0.0 << "aralığın dışında";
}

void TestNumberFormat::parseRate()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(QString, refusal);
    const NumberSeparators tr = NumberSeparators::turkish();
    if (!refusal.isEmpty()) {
        verifyRefused(text, refusal, [&] { ::parseRate(text, tr); });
        return;
    }
    QCOMPARE(::parseRate(text, tr), expected);
}

// A null `expected` without `fails` is an empty field.
void TestNumberFormat::parseDate_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<bool>("fails");

    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDate day(2024, 3, 5);
    // Turkish text is taken dotted, slashed or in ISO form, with a one- or two-digit day and
    // month.
    QTest::newRow("regional short") << tr << "5.03.2024" << day << false;
    QTest::newRow("two-digit day and month") << tr << "05.03.2024" << day << false;
    QTest::newRow("one-digit day and month") << tr << "5.3.2024" << day << false;
    QTest::newRow("slashes") << tr << "05/03/2024" << day << false;
    QTest::newRow("ISO") << tr << "2024-03-05" << day << false;
    QTest::newRow("blanks around") << tr << " 5.3.2024 " << day << false;
    QTest::newRow("leap day") << tr << "29.02.2024" << QDate(2024, 2, 29) << false;
    QTest::newRow("empty") << tr << "" << QDate() << false;
    // A mask left with only underscores counts as empty and gives a null date; a partly filled
    // mask is refused.
    QTest::newRow("untouched mask") << tr << "__.__.____" << QDate() << false;
    // US text with slashes follows the locale's month-first order, while dotted text is read day
    // first.
    QTest::newRow("US regional is month first") << us << "3/5/2024" << day << false;
    QTest::newRow("US takes dotted day first") << us << "5.3.2024" << day << false;

    // Impossible days are refused rather than moved to a nearby date, and two-digit years are
    // refused too.
    QTest::newRow("no such day") << tr << "31.02.2024" << QDate() << true;
    QTest::newRow("not a leap year") << tr << "29.02.2023" << QDate() << true;
    QTest::newRow("day 32") << tr << "32.01.2024" << QDate() << true;
    QTest::newRow("month 13") << tr << "2024-13-01" << QDate() << true;
    QTest::newRow("two-digit year") << tr << "5.3.24" << QDate() << true;
    QTest::newRow("word") << tr << "bugün" << QDate() << true;
    QTest::newRow("trailing text") << tr << "5.3.2024x" << QDate() << true;
    QTest::newRow("half-filled mask") << tr << "05.__.____" << QDate() << true;
}

void TestNumberFormat::parseDate()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QFETCH(bool, fails);
    if (fails) {
        // Every date refusal must contain "tarih".
        verifyRefused(text, QStringLiteral("tarih"), [&] { ::parseDate(text, locale); });
        return;
    }
    QCOMPARE(::parseDate(text, locale), expected);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
