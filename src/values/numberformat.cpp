/*
 * Converts amounts, rates, lot counts and dates between their values and the text shown to or
 * typed by a user. Spreadsheet-style patterns ('0', '#', ',', '.', quoted or plain literals) are
 * parsed into Pattern items. The value is taken to 18 significant digits by toDecimal18, rounded
 * half away from zero, and then placed into the placeholders by render. formatMoney skips that
 * float path for plain two-decimal patterns and writes the digits of the count directly. Typed
 * text is split by scanNumber according to NumberSeparators, and the parse functions then build
 * exact values with explicit range checks. Currency layout is read back from QLocale's own
 * formatting of 1 and -1.
 */
#include "values/numberformat.h"

#include "values/decimaltext.h"
#include "values/valueerror.h"


#include <QCoreApplication>
#include <QList>
#include <charconv>
#include <cmath>
#include <cstdio>

using namespace decimaltext;

namespace {

// A finite float as decimal digits: value = 0.d1 d2 d3 ... x 10^exponent, d1 non-zero.
struct Decimal
{
    // 123.45 is held as digits "12345" with exponent 3; 0.05 is held as "5" with exponent -1.
    bool negative = false;
    QByteArray digits; // empty for zero
    int exponent = 0;

    bool isZero() const { return digits.isEmpty(); }
};

// The float with 18 significant decimal digits, as the C library converts it (to nearest).
Decimal toDecimal18(long double value)
{
    char buffer[64];
    // %.17Le writes one digit before the point and 17 after it, which is 18 significant digits.
    // 1.5 becomes "1.50000000000000000e+00", and the steps below turn that into "15" with exponent
    // 1.
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    // "-d.ddddddddddddddddde+XX"
    Decimal d;
    const char *p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.append(*p);
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    // A leading '0' occurs only for zero, so zero keeps empty digits and exponent 0.
    if (d.digits.isEmpty() || d.digits.front() == '0')
        d.digits.clear();
    else
        d.exponent = exponent + 1;
    return d;
}

// Rounds to `decimals` places, half away from zero (the sign is kept aside, so rounding up the
// magnitude moves away from zero).
void roundHalfAwayFromZero(Decimal &d, int decimals)
{
    // keep is how many digits survive. For "12345" with exponent 3 and one decimal, keep is 4, the
    // digit '5' rounds up, and the result "1235" is 123.5.
    const qsizetype keep = qsizetype(d.exponent) + decimals;
    if (d.isZero() || keep >= d.digits.size())
        return;
    // The value lies below the first kept place: 0.004 with no decimals has keep -2 and becomes
    // zero, but its sign flag stays.
    if (keep < 0) {
        d = Decimal{d.negative, {}, 0};
        return;
    }
    const bool up = d.digits.at(keep) >= '5';
    d.digits.truncate(keep);
    if (up) {
        qsizetype i = keep - 1;
        // Nines carry: 9.96 to one decimal truncates to "99", the carry makes it "00", and then
        // the branch below prepends '1' with exponent 2, which is 10. With keep 0 (0.6 to no
        // decimals), the same branch turns the empty digits into "1".
        while (i >= 0 && d.digits.at(i) == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.prepend('1');
            ++d.exponent;
        }
    }
    // Trailing zeros are dropped so that the digits stay in the form toDecimal18 produces; all
    // zeros means zero.
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.exponent = 0;
}

// A parsed picture pattern.
struct Pattern
{
    enum class Kind { Digit, Point, Literal };
    struct Item
    {
        Kind kind;
        QString literal;
    };

    QList<Item> items;
    // integerPlaceholders counts the '0' and '#' before the point. minIntegerDigits counts them
    // from the first '0' onward, so "#,#00" has 3 and 2.
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int decimals = 0;
    // minDecimals is the place of the last '0' after the point: "0.0##" has decimals 3 and
    // minDecimals 1.
    int minDecimals = 0;
    // Any ',' anywhere switches on grouping by threes; its position does not matter.
    bool grouping = false;
};

Pattern parsePattern(QStringView text)
{
    Pattern p;
    bool afterPoint = false;
    bool seenIntegerZero = false;
    // Consecutive literal characters are merged into one item.
    auto literal = [&](QStringView s) {
        if (!p.items.isEmpty() && p.items.last().kind == Pattern::Kind::Literal)
            p.items.last().literal += s;
        else
            p.items.append({Pattern::Kind::Literal, s.toString()});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            // A quote with no closing partner makes the rest of the pattern literal.
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            literal(text.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            p.items.append({Pattern::Kind::Digit, {}});
            if (afterPoint) {
                ++p.decimals;
                if (c == u'0')
                    p.minDecimals = p.decimals;
            } else {
                ++p.integerPlaceholders;
                seenIntegerZero = seenIntegerZero || c == u'0';
                if (seenIntegerZero)
                    ++p.minIntegerDigits;
            }
        } else if (c == u'.') {
            // Only the first point counts; further ones are dropped.
            if (!afterPoint)
                p.items.append({Pattern::Kind::Point, {}});
            afterPoint = true;
        } else if (c == u',') {
            p.grouping = true;
        } else {
            literal(text.mid(i, 1));
        }
    }
    // Without integer placeholders the integer digits still have to go somewhere: just before
    // the point, or at the end.
    if (p.integerPlaceholders == 0) {
        // A pattern such as ".00" or "'TL'" gets one integer placeholder inserted before its
        // point, or at its end if it has no point.
        qsizetype at = p.items.size();
        for (qsizetype i = 0; i < p.items.size(); ++i)
            if (p.items[i].kind == Pattern::Kind::Point)
                at = i;
        p.items.insert(at, {Pattern::Kind::Digit, {}});
        p.integerPlaceholders = 1;
    }
    return p;
}

struct Rendered
{
    QString text; // without the sign
    bool negative = false;
};

Rendered render(long double value, const Pattern &p, const NumberSeparators &seps)
{
    Decimal d = toDecimal18(value);
    roundHalfAwayFromZero(d, p.decimals);

    QString integer;
    // Integer digits run up to the exponent, with zeros past the stored digits: "12" with exponent
    // 4 gives "1200". An exponent of zero or less gives no digits.
    for (int i = 0; i < d.exponent; ++i)
        integer += QLatin1Char(i < d.digits.size() ? d.digits.at(i) : '0');
    // 0.5 with "0.00" has no integer digits and is padded to "0".
    if (integer.size() < p.minIntegerDigits)
        integer.prepend(QString(p.minIntegerDigits - integer.size(), u'0'));
    QString fraction;
    for (int i = 0; i < p.decimals; ++i) {
        const qsizetype at = qsizetype(d.exponent) + i;
        // Positions before the first digit read as '0': 0.05 (exponent -1) gives '0' and then '5'.
        fraction += QLatin1Char(at >= 0 && at < d.digits.size() ? d.digits.at(at) : '0');
    }
    // Trailing zeros are dropped only from the optional '#' places.
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    Rendered out;
    // The sign is shown only if the value is nonzero after rounding, so -0.001 with "0.00" prints
    // "0.00".
    out.negative = d.negative && !d.isZero();
    // Integer digit positions count from the right, 0 being the units.
    auto putDigit = [&](qsizetype position) {
        out.text += integer.at(integer.size() - 1 - position);
        if (p.grouping && position > 0 && position % 3 == 0 && !seps.thousands.isNull())
            out.text += seps.thousands;
    };
    int integerSeen = 0;
    int fractionSeen = 0;
    bool afterPoint = false;
    for (const Pattern::Item &item : p.items) {
        switch (item.kind) {
        case Pattern::Kind::Literal:
            out.text += item.literal;
            break;
        case Pattern::Kind::Point:
            afterPoint = true;
            // The decimal separator appears only when a fraction digit follows it: "0.##" prints 3
            // as "3".
            if (!fraction.isEmpty())
                out.text += seps.decimal;
            break;
        case Pattern::Kind::Digit:
            if (afterPoint) {
                if (fractionSeen < fraction.size())
                    out.text += fraction.at(fractionSeen);
                ++fractionSeen;
            } else {
                // Placeholders are numbered from the right, so the last integer placeholder is the
                // units.
                const qsizetype position = p.integerPlaceholders - 1 - integerSeen;
                if (integerSeen == 0) {
                    // Digits beyond the placeholders all come out at the first one: "#0" prints
                    // 12345 in full, with any literal before the pattern staying in front.
                    for (qsizetype pos = integer.size() - 1; pos > position; --pos)
                        putDigit(pos);
                }
                // A '#' left of the value's digits prints nothing.
                if (position < integer.size())
                    putDigit(position);
                ++integerSeen;
            }
            break;
        }
    }
    return out;
}

QString withSign(const Rendered &r)
{
    return r.negative ? u'-' + r.text : r.text;
}

Pattern currencyPattern(int decimals, bool grouping)
{
    // Two decimals with grouping give "#,##0.00".
    QString text = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        text += u'.' + QString(decimals, u'0');
    return parsePattern(text);
}

// The short date format of the locale with every two-digit year widened to four digits, so
// that no date loses its century on the way to the screen and back.
// Shown, day and month have two digits; read, one or two.
QString shortDateFormat(const QLocale &locale, bool forReading = false)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        // Only runs of exactly two 'y' are widened; other lengths stay as they are. Letters
        // between quotes are copied unchanged.
        if (!quoted && c == u'y') {
            qsizetype run = 0;
            while (i + run < format.size() && format[i + run] == u'y')
                ++run;
            out += run == 2 ? QStringLiteral("yyyy") : QString(run, u'y');
            i += run;
            continue;
        }
        // Day and month always in two digits, so that dates line up and read alike everywhere.
        if (!quoted && (c == u'd' || c == u'M')) {
            qsizetype run = 0;
            while (i + run < format.size() && format[i + run] == c)
                ++run;
            // "d.MM.yy" is shown as "dd.MM.yyyy" and read with "d.M.yyyy"; runs of three or more,
            // such as month names, stay unchanged.
            out += run <= 2 ? QString(forReading ? 1 : 2, c) : QString(run, c);
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

struct Scanned
{
    bool negative = false;
    QString integer; // digits only
    QString fraction;
    QString exponent; // with its sign, digits only otherwise
};

bool isThousands(QChar c, const NumberSeparators &seps)
{
    if (c == seps.thousands)
        return true;
    // Where the regional separator is a no-break space, a typed plain space means the same.
    const bool spaceLike = seps.thousands == QChar(0x00A0) || seps.thousands == QChar(0x202F);
    return spaceLike && c == u' ';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Sign, digits with optional thousands groups, decimal separator and digits, and (only when
// asked) an exponent. Empty text has no digits and is left to the caller.
bool scanNumber(QStringView text, const NumberSeparators &seps, bool allowExponent, Scanned &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // U+2212 is the Unicode minus sign, accepted like '-'.
    if (i < n && (text[i] == u'-' || text[i] == u'+' || text[i] == QChar(0x2212))) {
        out.negative = text[i] != u'+';
        ++i;
    }
    int group = 0;   // digits since the last thousands separator
    int groups = 0;  // thousands separators seen
    while (i < n) {
        const QChar c = text[i];
        if (isDigit(c)) {
            out.integer += c;
            ++group;
        } else if (isThousands(c, seps) && c != seps.decimal) {
            // A grouped number never starts with 0: with Turkish separators "0.002" is a
            // mistyped rate, not 2.
            if (group == 0 || (groups == 0 && (group > 3 || out.integer.front() == u'0'))
                || (groups > 0 && group != 3))
                return false;
            ++groups;
            group = 0;
        } else {
            break;
        }
        ++i;
    }
    // The last group must have three digits too, so "12.34" fails.
    if (groups > 0 && group != 3)
        return false;
    if (i < n && text[i] == seps.decimal) {
        ++i;
        while (i < n && isDigit(text[i]))
            out.fraction += text[i++];
    }
    // A lone decimal separator fails; ",5" passes with an empty integer part.
    if (out.integer.isEmpty() && out.fraction.isEmpty())
        return false;
    if (allowExponent && i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            out.exponent += text[i++];
        const qsizetype start = i;
        while (i < n && isDigit(text[i]))
            out.exponent += text[i++];
        // An 'e' with no digits after it fails the whole text.
        if (i == start)
            return false;
    }
    // Any text left over, such as "12 TL", fails.
    return i == n;
}

bool digitsAreZero(const QString &digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

// Appends one digit to a magnitude; false once it passes `limit`.
bool appendDigit(quint64 &magnitude, QChar digit, quint64 limit)
{
    const quint64 d = digit.unicode() - u'0';
    // The check means magnitude × 10 + d ≤ limit without overflowing. With limit
    // 9223372036854775807 and magnitude 922337203685477580, d = 7 passes and d = 8 fails.
    if (magnitude > (limit - d) / 10)
        return false;
    magnitude = magnitude * 10 + d;
    return true;
}

[[noreturn]] void notAnAmount(QStringView text)
{
    throw ValueError(QCoreApplication::translate("NumberFormat", "\"%1\" geçerli bir tutar değil.").arg(text.toString()));
}

[[noreturn]] void amountOutOfRange(QStringView text)
{
    throw ValueError(
        QCoreApplication::translate("NumberFormat", "\"%1\" tutarı izin verilen aralığın dışında.").arg(text.toString()));
}

// Through the float path: the patterns and values the direct path of formatMoney does not cover.
QString formatMoneyThroughFloat(Money value, QStringView pattern, const NumberSeparators &seps)
{
    return formatFloat(value.toLongDouble(), pattern, seps);
}

} // namespace

NumberSeparators NumberSeparators::fromLocale(const QLocale &locale)
{
    NumberSeparators s;
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    s.thousands = group.isEmpty() ? QChar() : group.front();
    // A locale without a group separator gets a null thousands character, which turns grouping off
    // in render and formatMoney.
    s.decimal = point.isEmpty() ? QChar(u'.') : point.front();
    // The first punctuation mark of the short date format separates day, month and year.
    s.date = u'/';
    for (QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetterOrNumber() && !c.isSpace() && c != u'\'') {
            s.date = c;
            break;
        }
    }
    return s;
}

NumberSeparators NumberSeparators::turkish()
{
    return {u'.', u',', u'.'};
}

NumberSeparators NumberSeparators::english()
{
    return {u',', u'.', u'/'};
}

CurrencyFormat CurrencyFormat::fromLocale(const QLocale &locale)
{
    CurrencyFormat f;
    f.separators = NumberSeparators::fromLocale(locale);
    f.symbol = locale.currencySymbol(QLocale::CurrencySymbol);

    // QLocale offers the currency layout only as formatted text, so read it back from the
    // texts of 1 and -1 in the locale's own currency precision.
    const QString positive = locale.toCurrencyString(1.0);
    const QString one = locale.toString(1);
    const qsizetype numberStart = positive.indexOf(one);
    // If the number cannot be found, the defaults are kept, with the symbol after the number and a
    // space between them.
    if (numberStart < 0) {
        f.symbolFirst = false;
        f.gap = QStringLiteral(" ");
        return f;
    }
    qsizetype numberEnd = numberStart + one.size();
    f.decimals = 0;
    const QString point = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    if (QStringView(positive).mid(numberEnd).startsWith(point)) {
        numberEnd += point.size();
        while (QStringView(positive).mid(numberEnd).startsWith(zero)) {
            ++f.decimals;
            numberEnd += zero.size();
        }
    }
    // gap is the text between symbol and number, read from whichever side the symbol stands on.
    const qsizetype symbolStart = f.symbol.isEmpty() ? -1 : positive.indexOf(f.symbol);
    if (symbolStart >= 0) {
        f.symbolFirst = symbolStart < numberStart;
        f.gap = f.symbolFirst
            ? positive.mid(symbolStart + f.symbol.size(), numberStart - symbolStart - f.symbol.size())
            : positive.mid(numberEnd, symbolStart - numberEnd);
    }

    // The layout for negatives is read from -1 as follows. A minus at the very end means
    // TrailingMinus. A minus after a leading symbol means MinusAfterSymbol. Anything else is
    // LeadingMinus.
    const QString negative = locale.toCurrencyString(-1.0);
    const QString minus = locale.negativeSign();
    const qsizetype minusAt = negative.indexOf(minus);
    if (negative.startsWith(u'('))
        f.negative = Negative::LeadingMinus;
    else if (minusAt > 0 && minusAt + minus.size() == negative.size())
        f.negative = Negative::TrailingMinus;
    else if (minusAt > 0 && symbolStart >= 0 && f.symbolFirst && minusAt > negative.indexOf(f.symbol))
        f.negative = Negative::MinusAfterSymbol;
    else
        f.negative = Negative::LeadingMinus;
    return f;
}

QString formatFloat(long double value, QStringView pattern, const NumberSeparators &seps)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // An empty pattern gives the shortest round-trip text of formatRate.
    if (pattern.isEmpty())
        return formatRate(static_cast<double>(value), seps);
    return withSign(render(value, parsePattern(pattern), seps));
}

QString formatMoney(Money value, QStringView pattern, const NumberSeparators &seps)
{
    // The direct path covers the patterns of two decimals with only text after the digits.
    qsizetype digitsEnd = 0;
    qsizetype point = -1;
    int forced = 0;
    bool grouped = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // The pattern chars must form one run from the start of the pattern; text before or inside
        // that run sends the amount through the float path.
        if (c == u'#' || c == u'0' || c == u',' || c == u'.') {
            if (digitsEnd != i)
                return formatMoneyThroughFloat(value, pattern, seps); // text inside the digits
            digitsEnd = i + 1;
            if (c == u'.' && point < 0)
                point = i;
            else if (c == u',')
                grouped = true;
            else if (c == u'0' && point < 0)
                ++forced;
        } else if (c == u'\'' || c == u'"' || digitsEnd == 0) {
            return formatMoneyThroughFloat(value, pattern, seps);
        }
    }
    Hundredths h;
    // The direct path needs exactly "00" after the point and an amount below DirectLimit. With
    // "#,##0.00 TL" and 1234567.891 (count 12345678910), hundredths gives 1234567 and 89, so
    // Turkish separators print "1.234.567,89 TL".
    if (point < 0 || digitsEnd - point - 1 != 2 || pattern.mid(point + 1, 2) != u"00" || !hundredths(value, h))
        return formatMoneyThroughFloat(value, pattern, seps);

    QString text;
    text.reserve(32 + pattern.size() - digitsEnd);
    if (h.negative)
        text += u'-';
    // forced is the number of '0' places before the point; with "#,##0.00" it is 1, so 0.25 prints
    // "0,25".
    appendWhole(text, h.whole, forced, grouped && !seps.thousands.isNull(), seps.thousands);
    appendCents(text, h.cents, seps.decimal);
    text += pattern.mid(digitsEnd);
    return text;
}

QString formatCurrency(Money value, const CurrencyFormat &format)
{
    const Rendered number = render(value.toLongDouble(), currencyPattern(format.decimals, true),
                                   format.separators);
    const QString &symbol = format.symbol;
    // The gap is dropped when there is no symbol, so that no stray space is left.
    const QString gap = symbol.isEmpty() ? QString() : format.gap;
    auto withSymbol = [&](const QString &n) {
        return format.symbolFirst ? symbol + gap + n : n + gap + symbol;
    };
    if (!number.negative)
        return withSymbol(number.text);
    switch (format.negative) {
    case CurrencyFormat::Negative::MinusAfterSymbol:
        return withSymbol(u'-' + number.text);
    case CurrencyFormat::Negative::TrailingMinus:
        return withSymbol(number.text) + u'-';
    case CurrencyFormat::Negative::Parentheses:
        return u'(' + withSymbol(number.text) + u')';
    case CurrencyFormat::Negative::LeadingMinus:
        break;
    }
    return u'-' + withSymbol(number.text);
}

QString formatCurrencyEdit(Money value, const CurrencyFormat &format)
{
    // For editing, the output has no grouping, no symbol and a plain leading minus.
    return withSign(render(value.toLongDouble(), currencyPattern(format.decimals, false),
                          format.separators));
}

QString formatMoneyPlain(Money value, const NumberSeparators &seps)
{
    QString text = value.toDecimalString();
    // Trailing zeros and then a bare point are removed: "-12.3400" becomes "-12.34" and "5.0000"
    // becomes "5".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    text.replace(u'.', seps.decimal);
    return text;
}

QString formatRate(double value, const NumberSeparators &seps)
{
    // The shortest text that reads back to the same double; 'g' may choose exponent form, which
    // parseRate accepts.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(u'.', seps.decimal);
    return text;
}

QString formatLots(qint64 lots)
{
    return QString::number(lots);
}

QString formatLotPrice(Money price, const NumberSeparators &seps)
{
    // Whole cents get two decimals and anything finer gets four: 12.5 prints "12.50", while 12.345
    // (count 123450) prints "12.3450" through the float path.
    return formatMoney(price, price.count() % 100 == 0 ? QStringView(u"#,##0.00") : QStringView(u"#,##0.0000"), seps);
}

QLocale programLocale(const QLocale &system)
{
    // The C locale carries no regional formats, so Turkish is used in its place.
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Turkish, QLocale::Turkey);
    return system;
}

NumberSeparators programSeparators()
{
    return NumberSeparators::fromLocale(programLocale(QLocale()));
}

QString dateDisplayFormat(const QLocale &locale)
{
    return shortDateFormat(locale);
}

QString formatDate(QDate date, const QLocale &locale)
{
    if (date.isNull())
        return {};
    return locale.toString(date, shortDateFormat(locale));
}

QString formatMaskedDate(QDate date, const NumberSeparators &seps)
{
    if (!date.isValid())
        return {};
    auto padded = [](int n, int width) {
        return QString::number(n).rightJustified(width, u'0');
    };
    // The order is always day, month, year with fixed widths, whatever the locale's own order.
    return padded(date.day(), 2) + seps.date + padded(date.month(), 2) + seps.date
        + padded(date.year(), 4);
}

Money parseMoney(QStringView text, const NumberSeparators &seps)
{
    const QStringView trimmed = text.trimmed();
    // Empty or blank text is zero, not an error.
    if (trimmed.isEmpty())
        return Money();
    Scanned s;
    if (!scanNumber(trimmed, seps, false, s))
        notAnAmount(text);

    // The magnitude may reach 2^63 for a negative amount.
    const quint64 limit = s.negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    quint64 count = 0;
    for (QChar c : s.integer)
        if (!appendDigit(count, c, limit))
            amountOutOfRange(text);
    // The count takes exactly four decimals, padded with zeros: "12,5" gives 125000.
    for (int i = 0; i < 4; ++i)
        if (!appendDigit(count, i < s.fraction.size() ? s.fraction.at(i) : QChar(u'0'), limit))
            amountOutOfRange(text);
    if (s.fraction.size() > 4) {
        // Round to the nearest ten-thousandth, an exact half to the even count.
        const QChar first = s.fraction.at(4);
        const bool restZero = digitsAreZero(s.fraction.mid(5));
        // Half to even: "0,00005" stays 0 because the count is even, while "0,00015" (count 1)
        // rounds up to 2.
        const bool up = first > u'5' || (first == u'5' && (!restZero || count % 2 == 1));
        // Post-increment compares the old count, so rounding up from the limit itself is out of
        // range.
        if (up && count++ == limit)
            amountOutOfRange(text);
    }
    // Negating in unsigned arithmetic lets the magnitude 2^63 become INT64_MIN.
    return Money::fromCount(s.negative ? qint64(quint64(0) - count) : qint64(count));
}

qint64 parseLots(QStringView text, const NumberSeparators &seps)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    Scanned s;
    if (!scanNumber(trimmed, seps, false, s))
        throw ValueError(
            QCoreApplication::translate("NumberFormat", "\"%1\" geçerli bir lot adedi değil.").arg(text.toString()));
    // "10,00" is accepted as 10 lots, and "10,5" is rejected.
    if (!digitsAreZero(s.fraction))
        throw ValueError(
            QCoreApplication::translate("NumberFormat", "Lot adedi tam sayı olmalıdır: \"%1\".").arg(text.toString()));
    // This is the same bound past which Money::fromInt overflows on the positive side.
    const quint64 limit = quint64(INT64_MAX / Money::Scale);
    quint64 lots = 0;
    for (QChar c : s.integer)
        if (!appendDigit(lots, c, limit))
            throw ValueError(QCoreApplication::translate("NumberFormat", "\"%1\" lot adedi izin verilen aralığın dışında.")
                                 .arg(text.toString()));
    return s.negative ? -qint64(lots) : qint64(lots);
}

double parseRate(QStringView text, const NumberSeparators &seps)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    Scanned s;
    if (!scanNumber(trimmed, seps, true, s))
        throw ValueError(QCoreApplication::translate("NumberFormat", "\"%1\" geçerli bir oran değil.").arg(text.toString()));
    // The number is rebuilt as plain C text because from_chars reads only '.' and no separators:
    // Turkish "1.234,5e3" becomes "1234.5e3". An empty integer part becomes "0", and the sign is
    // applied afterwards.
    QByteArray plain = s.integer.isEmpty() ? QByteArray("0") : s.integer.toLatin1();
    if (!s.fraction.isEmpty())
        plain += '.' + s.fraction.toLatin1();
    if (!s.exponent.isEmpty())
        plain += 'e' + s.exponent.toLatin1();
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.constBegin(), plain.constEnd(), value);
    // A value too large or too small for double gets its own range message.
    if (error == std::errc::result_out_of_range)
        throw ValueError(
            QCoreApplication::translate("NumberFormat", "\"%1\" oranı izin verilen aralığın dışında.").arg(text.toString()));
    if (error != std::errc() || end != plain.constEnd())
        throw ValueError(QCoreApplication::translate("NumberFormat", "\"%1\" geçerli bir oran değil.").arg(text.toString()));
    return s.negative ? -value : value;
}

QDate parseDate(QStringView text, const QLocale &locale)
{
    const QString trimmed = text.trimmed().toString();
    // An emptied date mask still holds its separators and blanks.
    bool blank = true;
    for (QChar c : trimmed)
        if (!(c.isSpace() || c == u'_' || c == u'.' || c == u'/' || c == u'-'))
            blank = false;
    if (blank)
        return {};
    // The locale's reading format is tried first, then the three fixed formats in order, until one
    // gives a valid date.
    QDate date = locale.toDate(trimmed, shortDateFormat(locale, true));
    for (const QString &format :
         {QStringLiteral("d.M.yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-M-d")}) {
        if (date.isValid())
            break;
        date = QDate::fromString(trimmed, format);
    }
    if (!date.isValid())
        throw ValueError(QCoreApplication::translate("NumberFormat", "\"%1\" geçerli bir tarih değil; tarihi %2 biçiminde yazın.")
                             .arg(text.toString(), formatDate(QDate(2024, 12, 31), locale)));
    return date;
}
