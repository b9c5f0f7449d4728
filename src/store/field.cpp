// Fields: finding a column of a cursor by name, reading and writing a value of the current row
// or of the row being edited, with the column's rules, and copying values between cursors.
#include "store/database.h"
#include "store/errors.h"
#include "values/numberformat.h"
#include "store/tablecolumn.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace {

// Builds the label used in messages: the translated title, or the raw name when there is no title,
// with every ':' removed and surrounding spaces trimmed.
QString columnLabel(const ColumnDef &c)
{
    QString label = c.title ? QCoreApplication::translate("Schema", c.title) : QString::fromUtf8(c.name);
    return label.remove(u':').trimmed();
}

} // namespace

// Stored columns are looked up first through the table's indexOf, so a stored name shadows a
// calculated one. Calculated names are compared case-insensitively, and the i-th maps to
// storedFieldCount() + i. -1 means no such field.
int TableCursor::fieldIndex(QAnyStringView name) const
{
    const int stored = m_table.indexOf(name);
    if (stored >= 0)
        return stored;
    for (size_t i = 0; i < m_calcNames.size(); ++i)
        if (QAnyStringView::compare(name, QLatin1StringView(m_calcNames[i].c_str()), Qt::CaseInsensitive) == 0)
            return storedFieldCount() + int(i);
    return -1;
}

Field TableCursor::field(QAnyStringView name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" içinde \"%2\" alanı yok.").arg(m_name, name.toString()));
    return Field(this, i);
}

// A handle for another table throws. Its index is used only when it is in range and the name at
// that position matches. Otherwise the name decides, and an absent name gives -1 here, whereas
// field() throws.
int TableCursor::fieldIndex(const ::Column &column) const
{
    if (column.table != m_table.id)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" içinde \"%2\" alanı yok.")
                             .arg(m_name, QLatin1StringView(column.name)));
    if (column.index < fieldCount() && qstrcmp(fieldDefinition(column.index).name, column.name) == 0)
        return column.index;
    return fieldIndex(QLatin1StringView(column.name));
}

Field TableCursor::field(const ::Column &column)
{
    if (column.table != m_table.id)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" içinde \"%2\" alanı yok.")
                             .arg(m_name, QLatin1StringView(column.name)));
    if (column.index < fieldCount() && qstrcmp(fieldDefinition(column.index).name, column.name) == 0)
        return Field(this, column.index);
    // A calculated column added out of the schema's order, or not added.
    return field(QLatin1StringView(column.name));
}

// Indexes below storedFieldCount are schema columns and the rest index m_calcDefs. The index is
// not range-checked.
const ColumnDef &TableCursor::fieldDefinition(int index) const
{
    return index < storedFieldCount() ? m_table.column(index) : m_calcDefs[size_t(index - storedFieldCount())];
}

// m_calcRow is -1 when no calculation handler runs, -2 when the handler calculates the edit
// buffer, and a store row otherwise. Outside a handler, Insert and Edit read m_buffer for every
// field, calculated ones included. Browse with no current row gives a null Cell.
Cell TableCursor::readField(int index) const
{
    const int stored = storedFieldCount();
    if (m_calcRow != -1) {
        // Inside a calculation handler: the row being calculated.
        if (index >= stored)
            return m_calcValues[size_t(index - stored)];
        return m_calcRow == -2 ? m_buffer[size_t(index)] : m_columns[size_t(index)]->get(m_calcRow);
    }
    if (m_state != State::Browse)
        return m_buffer[size_t(index)];
    const int row = currentStoreRow();
    if (row < 0)
        return Cell();
    if (index >= stored)
        return calculatedFor(row)[size_t(index - stored)];
    return m_columns[size_t(index)]->get(row);
}

// Used for grid rows. The row being inserted sits one past the last record (visibleRow ==
// recordCount()), and the row being edited at m_pos; both come from m_buffer. Other rows map
// through storeRow, and one outside the store gives a null Cell.
Cell TableCursor::cellAt(int visibleRow, int column) const
{
    if (m_state == State::Insert && visibleRow == recordCount())
        return m_buffer[size_t(column)];
    if (m_state == State::Edit && visibleRow == m_pos)
        return m_buffer[size_t(column)];
    const int row = storeRow(visibleRow);
    if (row < 0 || row >= m_rowCount)
        return Cell();
    if (column >= storedFieldCount())
        return calculatedFor(row)[size_t(column - storedFieldCount())];
    return m_columns[size_t(column)]->get(row);
}

// Inside a handler, only calculated fields may be written and the cursor state is not checked.
// Outside, calculated fields are refused first, then any write while browsing, then AutoIncrement
// columns.
void TableCursor::checkWritable(int index) const
{
    if (m_calcRow != -1) {
        if (index < storedFieldCount())
            throw ValueError(QCoreApplication::translate("TableCursor", "Hesaplanan alanların işleyicisi kayıtlı alan yazamaz: %1").arg(m_name));
        return;
    }
    if (index >= storedFieldCount())
        throw ValueError(QCoreApplication::translate("TableCursor", "Hesaplanan alan değiştirilemez: %1").arg(QLatin1StringView(fieldDefinition(index).name)));
    if (m_state == State::Browse)
        throw ValueError(QCoreApplication::translate("TableCursor", "Kayıt düzenleme ya da ekleme durumunda değil: %1").arg(m_name));
    if (m_table.column(index).kind == ColumnKind::AutoIncrement)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanını veritabanı numaralar; değiştirilemez.").arg(QLatin1StringView(m_table.column(index).name)));
}

// A null value always passes. Text length is counted in UTF-16 units against def.size. Integer
// must fit 32 bits, Lots ±(10^18 − 1), and a rate must be finite. Money, Flag and Date values are
// not range-checked here.
void TableCursor::validate(int index, const Cell &value) const
{
    const ColumnDef &def = fieldDefinition(index);
    if (value.null)
        return;
    if (def.kind == ColumnKind::Text && value.s.size() > def.size)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" en fazla %2 karakter olabilir; yazılan metin %3 karakter.")
                             .arg(columnLabel(def)).arg(def.size).arg(value.s.size()));
    if (def.kind == ColumnKind::Integer && (value.i > INT32_MAX || value.i < INT32_MIN))
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" için değer aralık dışında: %2").arg(columnLabel(def)).arg(value.i));
    if (def.kind == ColumnKind::Lots && (value.i > 999999999999999999LL || value.i < -999999999999999999LL))
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" için lot adedi aralık dışında.").arg(columnLabel(def)));
    if (def.kind == ColumnKind::Rate && !std::isfinite(value.d))
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" için oran geçerli bir sayı değil.").arg(columnLabel(def)));
}

// A handler's write only stores into m_calcValues: no signal and no recalculation. Writing a value
// equal to the buffer's still marks the record modified, but emits nothing and skips
// recalculateBuffer. A real change emits fieldChanged unless signals are disabled, then
// recalculates the calculated fields from the new buffer.
void TableCursor::writeField(int index, Cell value)
{
    checkWritable(index);
    validate(index, value);
    if (m_calcRow != -1) {
        m_calcValues[size_t(index - storedFieldCount())] = std::move(value);
        return;
    }
    if (m_buffer[size_t(index)] == value) {
        m_modified = true;
        return;
    }
    m_buffer[size_t(index)] = std::move(value);
    m_modified = true;
    if (!m_disabled)
        emit fieldChanged(index);
    recalculateBuffer();
}

QString Field::name() const { return QLatin1StringView(definition().name); }
ColumnKind Field::kind() const { return definition().kind; }
bool Field::isCalculated() const { return m_index >= m_cursor->storedFieldCount(); }
// Only Text columns have a size; every other kind reports 0.
int Field::size() const { return definition().kind == ColumnKind::Text ? definition().size : 0; }
const ColumnDef &Field::definition() const { return m_cursor->fieldDefinition(m_index); }

bool Field::isNull() const { return m_cursor->readField(m_index).null; }

// Unlike displayText, this yields "True"/"False" for flags and ungrouped digits for whole numbers.
// Money, rates and dates use the separators and locale in effect at the moment of the call.
QString Field::asString() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return QString();
    switch (kind()) {
    case ColumnKind::Text:
        return c.s;
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Lots:
        return QString::number(c.i);
    case ColumnKind::Flag:
        return c.i ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnKind::Money:
        return formatMoneyPlain(Money::fromCount(c.i), NumberSeparators::fromLocale(QLocale()));
    case ColumnKind::Rate:
        return formatRate(c.d, NumberSeparators::fromLocale(QLocale()));
    case ColumnKind::Date:
        return storedate::secondsOfDay(c.i) ? QLocale().toString(asDateTime(), QLocale::ShortFormat)
                                            : formatDate(storedate::date(c.i), QLocale());
    }
    return QString();
}

// A null gives 0. A rate is cast, which truncates toward zero (2.9 gives 2, -2.9 gives -2). Text
// is trimmed and must parse as a whole number or it throws. Dates and the integral kinds return
// the stored count as it is.
qint64 Field::asInteger() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return 0;
    switch (kind()) {
    case ColumnKind::Money: return Money::fromCount(c.i).toInt();
    case ColumnKind::Rate: return qint64(c.d);
    case ColumnKind::Text: {
        bool ok = false;
        const qint64 v = c.s.trimmed().toLongLong(&ok);
        if (!ok)
            throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" geçerli bir tam sayı değil.").arg(c.s));
        return v;
    }
    default: return c.i;
    }
}

// A null is false. Otherwise a rate is true when nonzero, text when non-empty, and every other
// kind when its stored count is nonzero.
bool Field::asBoolean() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return false;
    return kind() == ColumnKind::Rate ? c.d != 0 : kind() == ColumnKind::Text ? !c.s.isEmpty() : c.i != 0;
}

// A column of another kind gives an invalid QDate rather than an error.
QDate Field::asDate() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null || kind() != ColumnKind::Date)
        return QDate();
    return storedate::date(c.i);
}

QDateTime Field::asDateTime() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null || kind() != ColumnKind::Date)
        return QDateTime();
    return QDateTime(storedate::date(c.i), QTime(0, 0).addSecs(storedate::secondsOfDay(c.i)));
}

double Field::asFloat() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return 0;
    switch (kind()) {
    case ColumnKind::Rate: return c.d;
    case ColumnKind::Money: return Money::fromCount(c.i).toDouble();
    case ColumnKind::Text: return c.s.toDouble();
    default: return double(c.i);
    }
}

// A Date column and a null both give a zero Money.
Money Field::asMoney() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return Money();
    switch (kind()) {
    case ColumnKind::Money: return Money::fromCount(c.i);
    case ColumnKind::Rate: return Money::fromDouble(c.d);
    case ColumnKind::Text: return Money::fromDecimalString(c.s);
    case ColumnKind::Date: return Money();
    default: return Money::fromInt(c.i);
    }
}

// Text is stored exactly as given, untrimmed. A flag accepts true/false in any case, or 1/0, after
// trimming. Every other kind treats blank input as clearing the field and parses with the current
// locale's separators. The innermost default reads plain whole numbers.
void Field::setString(const QString &value) const
{
    Cell c;
    c.null = false;
    switch (kind()) {
    case ColumnKind::Text:
        c.s = value;
        break;
    case ColumnKind::Flag: {
        const QString t = value.trimmed();
        if (t.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0 || t == QLatin1StringView("1"))
            c.i = 1;
        else if (t.compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0 || t == QLatin1StringView("0"))
            c.i = 0;
        else
            throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" evet/hayır değeri değil.").arg(value));
        break;
    }
    default: {
        // Text typed by the user, in the user's regional separators.
        if (value.trimmed().isEmpty()) {
            clear();
            return;
        }
        const QLocale locale;
        const NumberSeparators seps = NumberSeparators::fromLocale(locale);
        switch (kind()) {
        case ColumnKind::Money: c.i = parseMoney(value, seps).count(); break;
        case ColumnKind::Lots: c.i = parseLots(value, seps); break;
        case ColumnKind::Rate: c.d = parseRate(value, seps); break;
        case ColumnKind::Date: c.i = storedate::fromDate(parseDate(value, locale)); break;
        default: {
            bool ok = false;
            c.i = value.trimmed().toLongLong(&ok);
            if (!ok)
                throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" geçerli bir tam sayı değil.").arg(value));
        }
        }
    }
    }
    m_cursor->writeField(m_index, std::move(c));
}

// A flag stores 1 for any nonzero value. Writing to a date column is refused.
void Field::setInteger(qint64 value) const
{
    Cell c;
    c.null = false;
    switch (kind()) {
    case ColumnKind::Money: c.i = Money::fromInt(value).count(); break;
    case ColumnKind::Rate: c.d = double(value); break;
    case ColumnKind::Text: c.s = QString::number(value); break;
    case ColumnKind::Flag: c.i = value != 0; break;
    case ColumnKind::Date: throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" bir tarih alanı.").arg(name()));
    default: c.i = value; break;
    }
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setBoolean(bool value) const
{
    if (kind() != ColumnKind::Flag)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" evet/hayır alanı değil.").arg(name()));
    Cell c;
    c.null = false;
    c.i = value ? 1 : 0;
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setDate(QDate value) const
{
    setStoredDate(value, 0);
}

void Field::setDateTime(const QDateTime &value) const
{
    // Whole seconds since midnight, with the fraction dropped: 10:30:15.900 gives 37815. An
    // invalid QDateTime gives 0 seconds, and its date then decides what happens.
    setStoredDate(value.date(), value.isValid() ? value.time().msecsSinceStartOfDay() / 1000 : 0);
}

void Field::setStoredDate(QDate date, int secondsOfDay) const
{
    if (kind() != ColumnKind::Date)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" bir tarih alanı değil.").arg(name()));
    // An invalid date clears the field to null instead of raising an error.
    if (!date.isValid()) {
        clear();
        return;
    }
    Cell c;
    c.null = false;
    c.i = storedate::fromDate(date, secondsOfDay);
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setFloat(double value) const
{
    Cell c;
    c.null = false;
    switch (kind()) {
    case ColumnKind::Rate: c.d = value; break;
    case ColumnKind::Money: c.i = Money::fromDouble(value).count(); break;
    case ColumnKind::Lots:
    case ColumnKind::Integer:
        // A NaN fails the trunc comparison and an infinity fails isfinite, so both are refused
        // along with fractions: 3.0 is stored as 3, 3.5 throws. Flag, Text and Date columns take
        // no numbers.
        if (value != std::trunc(value) || !std::isfinite(value))
            throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" tam sayı olmalıdır.").arg(name()));
        c.i = qint64(value);
        break;
    default: throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanına sayı yazılamaz.").arg(name()));
    }
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setMoney(Money value) const
{
    Cell c;
    c.null = false;
    switch (kind()) {
    case ColumnKind::Money: c.i = value.count(); break;
    case ColumnKind::Rate: c.d = value.toDouble(); break;
    case ColumnKind::Lots:
    case ColumnKind::Integer:
        // Only whole amounts go into Lots and Integer columns. The message names the column's
        // label and the refused amount.
        if (!value.isWhole())
            throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" tam sayı olmalıdır: %2").arg(columnLabel(definition()), value.toDecimalString()));
        c.i = value.toInt();
        break;
    default: throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanına tutar yazılamaz.").arg(name()));
    }
    m_cursor->writeField(m_index, std::move(c));
}

void Field::clear() const
{
    m_cursor->writeField(m_index, Cell());
}

namespace {

// Kinds must match exactly, except that Integer and AutoIncrement may be copied into each other;
// Lots to Integer, for example, is refused.
void checkCopyable(const ColumnDef &from, const ColumnDef &to)
{
    auto integral = [](ColumnKind k) { return k == ColumnKind::Integer || k == ColumnKind::AutoIncrement; };
    if (from.kind != to.kind && !(integral(from.kind) && integral(to.kind)))
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanı \"%2\" alanına kopyalanamaz.")
                             .arg(QLatin1StringView(from.name), QLatin1StringView(to.name)));
}

} // namespace

void Field::assign(const Field &source) const
{
    checkCopyable(source.definition(), definition());
    // Going through writeField applies the target's writable check, validation, signal and
    // recalculation. A null source copies as null.
    m_cursor->writeField(m_index, source.m_cursor->readField(source.m_index));
}

// Each pair is (target index, source index). A calculated source field is read with readField and
// written with writeField. A stored source field is taken from the source's buffer while it edits
// or inserts, from its current store row while it browses, or as null when it has no current row.
// Such values are validated and put straight into m_buffer: fieldChanged is emitted even when the
// value is unchanged, and recalculation runs once, after the last pair.
void TableCursor::assignFrom(const TableCursor &source, std::span<const std::pair<int, int>> columns, bool emptyAsZero)
{
    const int stored = storedFieldCount();
    const int sourceRow = source.m_state == State::Browse ? source.currentStoreRow() : -1;
    for (const auto &pair : columns) {
        const int to = pair.first;
        const int from = pair.second;
        checkWritable(to);
        checkCopyable(source.fieldDefinition(from), fieldDefinition(to));
        const bool isDate = fieldDefinition(to).kind == ColumnKind::Date;
        // With emptyAsZero, a null becomes a non-null Cell with default members. For date targets
        // it is the day 1899-12-30 as storedate stores it.
        const auto zeroIfEmpty = [emptyAsZero, isDate](Cell &value) {
            if (!emptyAsZero || !value.null)
                return;
            value = Cell();
            value.null = false;
            if (isDate)
                value.i = storedate::fromDate(QDate(1899, 12, 30));
        };
        if (from >= source.storedFieldCount()) {
            Cell value = source.readField(from);
            zeroIfEmpty(value);
            writeField(to, std::move(value));
            continue;
        }
        Cell value = source.m_state != State::Browse ? source.m_buffer[size_t(from)]
                     : sourceRow >= 0                ? source.m_columns[size_t(from)]->get(sourceRow)
                                                     : Cell();
        zeroIfEmpty(value);
        validate(to, value);
        m_buffer[size_t(to)] = std::move(value);
        if (!m_disabled && to < stored)
            emit fieldChanged(to);
    }
    // The record is marked modified even when no pairs are given.
    m_modified = true;
    recalculateBuffer();
}
