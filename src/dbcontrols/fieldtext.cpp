#include "dbcontrols/fieldtext.h"

#include "store/database.h"
#include "store/money.h"
#include "store/tablecursor.h"

#include <QCoreApplication>
#include <QTime>
#include <QValidator>

FieldFormat FieldFormat::current()
{
    const QLocale locale;
    return {locale, NumberSeparators::fromLocale(locale), CurrencyFormat::fromLocale(locale)};
}

namespace {

QString dateText(const ColumnDef &column, qint64 value, const FieldFormat &format)
{
    const QDate date = storedate::date(value);
    if (column.editMask)
        return formatMaskedDate(date, format.separators);
    if (const int seconds = storedate::secondsOfDay(value))
        return format.locale.toString(QDateTime(date, QTime(0, 0).addSecs(seconds)), QLocale::ShortFormat);
    return formatDate(date, format.locale);
}

QString commonText(const ColumnDef &column, const Cell &cell, const FieldFormat &format)
{
    switch (column.kind) {
    case ColumnKind::Text:
        return cell.s;
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Lots:
        return formatLots(cell.i);
    case ColumnKind::Flag:
        return cell.i ? QCoreApplication::translate("FieldText", "Evet") : QCoreApplication::translate("FieldText", "Hayır");
    case ColumnKind::Date:
        return dateText(column, cell.i, format);
    case ColumnKind::Money:
        return formatMoneyPlain(Money::fromCount(cell.i), format.separators);
    case ColumnKind::Rate:
        return formatRate(cell.d, format.separators);
    }
    return QString();
}

} // namespace

QString displayText(const ColumnDef &column, const Cell &cell, const FieldFormat &format)
{
    if (cell.null)
        return QString();
    if (column.kind == ColumnKind::Money) {
        const Money value = Money::fromCount(cell.i);
        if (column.currency)
            return formatCurrency(value, format.currency);
        if (column.displayFormat)
            return formatMoney(value, QString::fromUtf8(column.displayFormat), format.separators);
    }
    if (column.kind == ColumnKind::Rate && column.displayFormat)
        return formatFloat(cell.d, QString::fromUtf8(column.displayFormat), format.separators);
    return commonText(column, cell, format);
}

QString editText(const ColumnDef &column, const Cell &cell, const FieldFormat &format)
{
    if (cell.null)
        return QString();
    if (column.kind == ColumnKind::Money && column.currency)
        return formatCurrencyEdit(Money::fromCount(cell.i), format.currency);
    return commonText(column, cell, format);
}

QString columnCaption(const ColumnDef &column)
{
    QString title = column.title ? QCoreApplication::translate("Schema", column.title) : QString::fromUtf8(column.name);
    return title.remove(u':').trimmed();
}

bool isNumericKind(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Money:
    case ColumnKind::Lots:
    case ColumnKind::Rate:
        return true;
    default:
        return false;
    }
}

bool acceptsCharacter(ColumnKind kind, QChar c, const NumberSeparators &separators)
{
    switch (kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
        return c.isDigit() || c == u'+' || c == u'-';
    case ColumnKind::Money:
    case ColumnKind::Lots:
        return c.isDigit() || c == u'+' || c == u'-' || c == separators.decimal;
    case ColumnKind::Rate:
        return c.isDigit() || c == u'+' || c == u'-' || c == u'e' || c == u'E' || c == separators.decimal;
    default:
        return true;
    }
}

namespace {

class CharacterValidator final : public QValidator
{
public:
    CharacterValidator(ColumnKind kind, QObject *parent) : QValidator(parent), m_kind(kind) {}

    State validate(QString &input, int &) const override
    {
        // The separators of the moment: the user may change them while the program runs.
        const NumberSeparators separators = NumberSeparators::fromLocale(QLocale());
        for (QChar c : input)
            if (!acceptsCharacter(m_kind, c, separators))
                return Invalid;
        return Acceptable;
    }

private:
    ColumnKind m_kind;
};

} // namespace

QValidator *createCharacterValidator(ColumnKind kind, QObject *parent)
{
    return isNumericKind(kind) ? new CharacterValidator(kind, parent) : nullptr;
}

QString dateInputMask(const NumberSeparators &separators)
{
    return QStringLiteral("99%100%10000;_").arg(separators.date);
}
