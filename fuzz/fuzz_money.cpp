// Money and number texts as the user types them: parsing never crashes, and a value read back
// from its own decimal text is the same value.
#include "values/money.h"
#include "values/numberformat.h"
#include "values/valueerror.h"

#include <QLocale>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    NumberSeparators turkish;
    turkish.thousands = u'.';
    turkish.decimal = u',';
    for (const NumberSeparators &seps : {NumberSeparators(), turkish}) {
        try {
            const Money m = parseMoney(text, seps);
            if (Money::fromDecimalString(m.toDecimalString()) != m)
                std::abort();
            // Written from its digits or through the float path, an amount reads the same.
            for (const QStringView pattern : {Patterns::Amount, Patterns::BalanceTL, Patterns::TotalTL, Patterns::HoldingsFigure})
                if (formatMoney(m, pattern, seps) != formatFloat(m.toLongDouble(), pattern, seps))
                    std::abort();
        } catch (const VelmorError &) {
        }
        try {
            (void)parseLots(text, seps);
        } catch (const VelmorError &) {
        }
        try {
            (void)parseRate(text, seps);
        } catch (const VelmorError &) {
        }
    }
    try {
        const Money m = Money::fromDecimalString(text);
        if (Money::fromDecimalString(m.toDecimalString()) != m)
            std::abort();
        (void)(m * m);
        (void)(m / m);
    } catch (const VelmorError &) {
    }
    try {
        (void)parseDate(text, QLocale(QLocale::Turkish, QLocale::Turkey));
    } catch (const VelmorError &) {
    }
    return 0;
}
