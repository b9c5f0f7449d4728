#pragma once

#include "values/money.h"

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

// The user's regional separators. Formatting and parsing take them explicitly so that tests and
// callers never depend on the locale of the machine.
struct NumberSeparators
{
    QChar thousands = u',';
    QChar decimal = u'.';
    QChar date = u'/';

    static NumberSeparators fromLocale(const QLocale &locale);
    // '.' thousands, ',' decimal, '.' between day, month and year.
    static NumberSeparators turkish();
    // ',' thousands, '.' decimal, '/' between day, month and year.
    static NumberSeparators english();

    friend bool operator==(const NumberSeparators &, const NumberSeparators &) = default;
};

// The regional currency format, used for Money columns that carry the currency flag.
struct CurrencyFormat
{
    enum class Negative {
        LeadingMinus,     // -₺1,00  -1,00 €
        MinusAfterSymbol, // ₺-1,00
        TrailingMinus,    // ₺1,00-
        Parentheses,      // (₺1,00)
    };

    QString symbol;
    int decimals = 2;
    bool symbolFirst = true;
    // What stands between the symbol and the number (often nothing or a no-break space).
    QString gap;
    Negative negative = Negative::LeadingMinus;
    NumberSeparators separators;

    // A locale whose currency texts put a negative amount in parentheses (the bookkeeping form
    // Qt's locale data gives for some languages) shows it with a leading minus instead, as its
    // users write it and read it everywhere else in the program.
    static CurrencyFormat fromLocale(const QLocale &locale);
};

// The number patterns in which amounts are shown.
namespace Patterns {
// Ledger totals, the sale form's tax and net labels, every Money column of the analysis table.
inline constexpr QStringView Amount = u"#,###.00";
// The purchase form's balance label after Enter.
inline constexpr QStringView BalanceTL = u"#,##0.00 TL";
// The purchase form's balance label while the price is typed.
inline constexpr QStringView BalanceYTL = u"#,##0.00 YTL";
// Tax and net totals in the analysis view's status bar.
inline constexpr QStringView TotalTL = u"##,###.00 TL";
// Every figure of the holdings (amounts, prices, percentages): two decimals, a zero before the
// point, so that 0,50 stands beside 0,00 TL and not as ,50.
inline constexpr QStringView HoldingsFigure = u"#,##0.00";
} // namespace Patterns

// Formats a float with a picture pattern:
//   '0'  a digit that is always written
//   '#'  a digit written only when significant
//   ','  group the integer digits by thousands with seps.thousands (wherever the comma stands)
//   '.'  the first one marks where seps.decimal goes; it is left out when no decimals are shown
//   '…' or "…" copied without the quotes; every other character is copied unchanged.
// Integer digits beyond the pattern's integer placeholders are all written at the first one.
// The value is taken with 18 significant decimal digits and then rounded to the pattern's
// decimals, half away from zero, so a Money value rounds from its exact four decimals
// (1.2345 -> 1.23, 0.125 -> 0.13, -0.125 -> -0.13). A negative value gets a leading '-',
// unless it rounds to zero. An empty pattern gives formatRate's general notation.
QString formatFloat(long double value, QStringView pattern, const NumberSeparators &seps);
// The one way an amount is written with a pattern: formatFloat's text of the value, found from
// its digits without floating point where the pattern (two decimals, text only after the digits)
// and the value (below 10^13) allow it, as tables and reports write many.
QString formatMoney(Money value, QStringView pattern, const NumberSeparators &seps);

// Regional currency text: grouped, rounded half away from zero to the currency decimals.
QString formatCurrency(Money value, const CurrencyFormat &format);
// What a control shows while it edits a currency column: fixed point with the currency
// decimals, no grouping, no symbol.
QString formatCurrencyEdit(Money value, const CurrencyFormat &format);

// Money without a display format: the shortest text that keeps the value, no grouping
// ("12,5", "-0,0001", "7").
QString formatMoneyPlain(Money value, const NumberSeparators &seps);
// Rate in general notation: the shortest text that reads back as the same double
// ("0,002", "1e-05").
QString formatRate(double value, const NumberSeparators &seps);
// Whole lot counts in labels: a plain decimal integer.
QString formatLots(qint64 lots);
// A lot price with the decimals it has beyond the kuruş: grouped, two decimals, or four where
// the price has more (as a bonus issue or split leaves it: "3,3333").
QString formatLotPrice(Money price, const NumberSeparators &seps);
// The locale the windows format with: the user's, or Turkish, the program's own language, where
// the system names none (the C or POSIX locale, as on a machine that was never given one).
QLocale programLocale(const QLocale &system = QLocale::system());
// The separators of that locale, made from the default one (which the programs set to it).
NumberSeparators programSeparators();

// The regional short date, always with two-digit day and month and a four-digit year (Turkish:
// 05.03.2024); a null date is empty.
QString formatDate(QDate date, const QLocale &locale);
// The date format formatDate writes with, for date boxes that show dates the same way.
QString dateDisplayFormat(const QLocale &locale);
// A date shown through the edit mask "!99/99/0000;1;_": dd/mm/yyyy with the regional date
// separator in place of '/'; a null date is empty.
QString formatMaskedDate(QDate date, const NumberSeparators &seps);

// Parsing what a user typed, in the user's separators. Leading and trailing blanks are ignored;
// a sign may lead; thousands separators are optional but, where used, must split the integer
// digits into groups of three. Each failure throws ValueError with a Turkish text naming the input.
//
// Empty text parses as zero: an empty Money, lot or rate field stands for a column that holds
// nothing, which reads as zero. Callers that require a value test for empty text first.

// More than four decimals round to the nearest ten-thousandth, an exact half to the even count.
Money parseMoney(QStringView text, const NumberSeparators &seps);
// A whole number of lots; decimals are allowed only when they are all zero. The result fits
// Money, because lot counts are computed as Money.
qint64 parseLots(QStringView text, const NumberSeparators &seps);
// Also takes an exponent ("1,5e-3"). Overflow and underflow are errors.
double parseRate(QStringView text, const NumberSeparators &seps);
// The regional short date, d.m.yyyy, d/m/yyyy or yyyy-m-d (one or two digits for day and
// month, four for the year). Empty text, or an untouched mask ("__.__.____"), gives a null date.
QDate parseDate(QStringView text, const QLocale &locale);
