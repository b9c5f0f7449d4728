/*
 * Writes a report's layout and rows to a JSON file and reads them back into a SnapshotReportData.
 * cellToJson and cellFromJson turn one cell into a JSON value by its column kind and back.
 * savePreparedReport writes only the columns that are not hidden, and a row's other columns are
 * left as default cells on load. loadPreparedReport refuses, with a LayoutError naming the file,
 * any file whose format, version, table, time, columns or values do not fit.
 */
#include "report/preparedreport.h"

#include "base/safefile.h"
#include "store/database.h"
#include "values/money.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue cellToJson(const Cell &c, ColumnKind kind)
{
    if (c.null)
        return QJsonValue::Null;
    switch (kind) {
    case ColumnKind::Text: return c.s;
    case ColumnKind::Money: return Money::fromCount(c.i).toDecimalString();
    case ColumnKind::Date: return storedate::toText(c.i);
    case ColumnKind::Rate: return c.d;
    case ColumnKind::Flag: return c.i != 0;
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    // Integers are written as decimal text: a JSON number passes through a double and would lose
    // digits of a large 64-bit value.
    case ColumnKind::Lots: return QString::number(c.i);
    }
    return QJsonValue::Null;
}

[[noreturn]] void refuse(const QString &file, const QString &fault)
{
    // Every refusal names the file and the fault, in Turkish, through the translator.
    throw LayoutError(QCoreApplication::translate("PreparedReport", "\"%1\" geçerli bir hazır rapor değil: %2.").arg(file, fault));
}

Cell cellFromJson(const QJsonValue &v, ColumnKind kind, const QString &file)
{
    Cell c;
    // A null value returns the default cell with no further check.
    if (v.isNull())
        return c;
    c.null = false;
    bool ok = true;
    switch (kind) {
    case ColumnKind::Text:
        ok = v.isString();
        c.s = v.toString();
        break;
    case ColumnKind::Money:
        try {
            c.i = Money::fromDecimalString(v.toString()).count();
        } catch (const VelmorError &) {
            ok = false;
        }
        // Money is accepted only as a string that Money can read.
        ok = ok && v.isString();
        break;
    case ColumnKind::Date: {
        const auto d = storedate::fromText(v.toString().toStdString());
        // A date must be a string that storedate reads; 0 is kept only when the value is refused
        // below.
        ok = v.isString() && d.has_value();
        c.i = d.value_or(0);
        break;
    }
    case ColumnKind::Rate:
        ok = v.isDouble();
        c.d = v.toDouble();
        break;
    case ColumnKind::Flag:
        ok = v.isBool();
        c.i = v.toBool();
        break;
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Lots:
        // The value must be text of a whole number. toString of a JSON number gives an empty
        // string, so a number written bare is refused.
        c.i = v.toString().toLongLong(&ok);
        break;
    }
    if (!ok)
        refuse(file, QCoreApplication::translate("PreparedReport", "okunamayan bir değer var"));
    return c;
}

} // namespace

void savePreparedReport(const ReportLayout &layout, const ReportData &data, const QDateTime &preparedAt,
                        const QString &path)
{
    const TableDef &table = data.table();
    QJsonObject head;
    head.insert(u"format", QLatin1StringView(PreparedFormatTag));
    head.insert(u"version", 1);
    head.insert(u"preparedAt", preparedAt.toString(Qt::ISODate));
    head.insert(u"layout", QJsonDocument::fromJson(serializeLayout(layout)).object());
    head.insert(u"table", QLatin1StringView(table.name));
    QJsonArray columns;
    std::vector<int> kept;
    // Hidden columns are left out of the file; kept maps each written column to the table's index.
    for (int c = 0; c < table.columnCount(); ++c)
        if (!table.column(c).hidden) {
            columns.append(QLatin1StringView(table.column(c).name));
            kept.push_back(c);
        }
    head.insert(u"columns", columns);

    // The rows are written one line each after the head, so a long report never stands in
    // memory twice.
    QByteArray text = QJsonDocument(head).toJson(QJsonDocument::Compact);
    // Removes the head's closing "}", so "rows" continues the same object and the file ends with
    // "]}".
    text.chop(1);
    text += ",\"rows\":[\n";
    SafeFile file(path);
    for (int r = 0; r < data.rowCount(); ++r) {
        QJsonArray row;
        for (int c : kept)
            row.append(cellToJson(data.cell(r, c), table.column(c).kind));
        text += QJsonDocument(row).toJson(QJsonDocument::Compact);
        // Rows are parted by ",\n" and there is no comma after the last one.
        if (r + 1 < data.rowCount())
            text += ",\n";
        // The text is written to the file whenever it grows past 1 MiB, so at most about one MiB
        // of rows waits in memory.
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    text += "\n]}\n";
    file.write(text);
    // The file is committed only after the last row is written.
    file.commit();
}

PreparedReport loadPreparedReport(const QString &path, const TableDef &table)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QCoreApplication::translate("PreparedReport", "\"%1\" okunamadı: %2.").arg(name, file.errorString()));
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        refuse(name, QCoreApplication::translate("PreparedReport", "JSON olarak okunamadı"));
    const QJsonObject root = doc.object();
    if (root.value(u"format").toString() != QLatin1StringView(PreparedFormatTag))
        refuse(name, QCoreApplication::translate("PreparedReport", "\"format\" değeri \"%1\" olmalı").arg(QLatin1StringView(PreparedFormatTag)));
    // A missing version reads as 0 and is refused like any other version.
    if (root.value(u"version").toInt() != 1)
        refuse(name, QCoreApplication::translate("PreparedReport", "bu sürüm okunamıyor"));
    if (root.value(u"table").toString() != QLatin1StringView(table.name))
        refuse(name, QCoreApplication::translate("PreparedReport", "\"%1\" tablosunun raporu değil").arg(QLatin1StringView(table.name)));

    PreparedReport report;
    report.preparedAt = QDateTime::fromString(root.value(u"preparedAt").toString(), Qt::ISODate);
    if (!report.preparedAt.isValid())
        refuse(name, QCoreApplication::translate("PreparedReport", "hazırlanma zamanı okunamadı"));
    // The layout is turned back into JSON text and read as a layout file is, against this table.
    report.layout = parseLayout(QJsonDocument(root.value(u"layout").toObject()).toJson(), table, name);

    std::vector<int> columns;
    for (const QJsonValue &v : root.value(u"columns").toArray()) {
        // Columns are matched by name, so their order in the file may differ from the table's.
        const int c = table.indexOf(v.toString());
        if (c < 0)
            refuse(name, QCoreApplication::translate("PreparedReport", "bilinmeyen sütun \"%1\"").arg(v.toString()));
        columns.push_back(c);
    }
    report.data = std::make_unique<SnapshotReportData>(table);
    for (const QJsonValue &rv : root.value(u"rows").toArray()) {
        const QJsonArray values = rv.toArray();
        if (values.size() != qsizetype(columns.size()))
            refuse(name, QCoreApplication::translate("PreparedReport", "bir satırın sütun sayısı tutmuyor"));
        // Columns not in the file keep a default Cell in the row.
        std::vector<Cell> row(size_t(table.columnCount()));
        for (size_t i = 0; i < columns.size(); ++i)
            row[size_t(columns[i])] = cellFromJson(values[qsizetype(i)], table.column(columns[i]).kind, name);
        report.data->appendRow(std::move(row));
    }
    return report;
}
