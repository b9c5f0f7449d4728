/*
 * Turns stored cells into text for showing and for editing. displayText first handles Money and
 * Rate columns that carry a number pattern or the currency flag, and everything else falls through
 * to plainText, which dispatches on the column kind. editText differs only for currency columns,
 * which use the currency edit form, and it never applies patterns. Dates go through dateText,
 * which picks between the mask, a date with time and a bare date. A CellFormat supplies the
 * locale, separators and currency, and is read once by the caller.
 */
#include "store/columntext.h"

#include "store/database.h"
#include "store/tablecursor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTime>

namespace {

// A masked column shows only the day, even when the stored value carries a time. Otherwise a
// nonzero second of the day gives the locale's short date-time, and zero gives the date alone, so
// a value stored at exactly midnight reads as a plain date.
QString dateText(const ColumnDef &column, qint64 value, const CellFormat &format)
{
    const QDate date = storedate::date(value);
    if (column.editMask)
        return formatMaskedDate(date, format.separators);
    if (const int seconds = storedate::secondsOfDay(value))
        return format.locale.toString(QDateTime(date, QTime(0, 0).addSecs(seconds)), QLocale::ShortFormat);
    return formatDate(date, format.locale);
}

// The text of a value without the column's pattern or currency.
QString plainText(const ColumnDef &column, const Cell &cell, const CellFormat &format)
{
    switch (column.kind) {
    case ColumnKind::Text:
        return cell.s;
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Lots:
        // AutoIncrement and Integer share the lots formatter, so all three print as whole numbers.
        return formatLots(cell.i);
    case ColumnKind::Flag:
        return cell.i ? QCoreApplication::translate("CellText", "Evet") : QCoreApplication::translate("CellText", "Hayır");
    case ColumnKind::Date:
        return dateText(column, cell.i, format);
    case ColumnKind::Money:
        return formatMoneyPlain(Money::fromCount(cell.i), format.separators);
    case ColumnKind::Rate:
        return formatRate(cell.d, format.separators);
    }
    // Reached only for a kind value outside the enumerators listed above.
    return QString();
}

} // namespace

QString displayText(const ColumnDef &column, const Cell &cell, const CellFormat &format)
{
    if (cell.null)
        return QString();
    // The pattern takes precedence over the currency flag: a money column with both is formatted
    // by its pattern.
    if (column.kind == ColumnKind::Money) {
        const Money value = Money::fromCount(cell.i);
        if (column.displayFormat)
            return formatMoney(value, QString::fromLatin1(column.displayFormat), format.separators);
        if (column.currency)
            return formatCurrency(value, format.currency);
    }
    if (column.kind == ColumnKind::Rate && column.displayFormat)
        return formatFloat(cell.d, QString::fromLatin1(column.displayFormat), format.separators);
    return plainText(column, cell, format);
}

QString editText(const ColumnDef &column, const Cell &cell, const CellFormat &format)
{
    if (cell.null)
        return QString();
    // displayFormat is ignored here. Money columns without the currency flag, and every other
    // kind, go through plainText.
    if (column.kind == ColumnKind::Money && column.currency)
        return formatCurrencyEdit(Money::fromCount(cell.i), format.currency);
    return plainText(column, cell, format);
}
