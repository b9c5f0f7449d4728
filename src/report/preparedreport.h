#pragma once

#include "report/layout.h"
#include "report/reportdata.h"

#include <QDateTime>
#include <memory>

// A built report kept in a file of its own, so that it can be shown and printed again later
// without the database: the layout, the moment it was prepared and a copy of its rows.
//
// The file is JSON: {"format": "velmor-prepared-report", "version": 1, "preparedAt": ISO date-time,
// "layout": <layout object as in a layout file>, "table": "analiz", "columns": [names],
// "rows": [[value, ...], ...]}. Values are null, numbers for integers, lots and rates, strings
// for text, Money as exact decimal text ("12.3400") and dates as "YYYY-MM-DD[ HH:MM:SS]".
struct PreparedReport
{
    ReportLayout layout;
    QDateTime preparedAt;
    std::unique_ptr<SnapshotReportData> data;
};

inline constexpr char PreparedFormatTag[] = "velmor-prepared-report";
inline constexpr char PreparedReportSuffix[] = "vrp";

void savePreparedReport(const ReportLayout &layout, const ReportData &data, const QDateTime &preparedAt,
                        const QString &path);
// Throws LayoutError naming the file when it is not a prepared report of this table.
PreparedReport loadPreparedReport(const QString &path, const TableDef &table);
