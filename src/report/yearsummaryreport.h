#pragma once

#include "books/summary.h"
#include "report/layout.h"
#include "report/reportdata.h"

#include <memory>

// The year's summary as a report: one row per owner and stock, the owners' totals and the whole
// total, then the year's bonus issues and splits; printed and exported through the report engine
// as the analysis report is.

// The columns the summary's rows have (a table of the report only; nothing is stored).
const TableDef &yearSummaryTable();

// The summary's rows for the report, in the order above.
std::unique_ptr<SnapshotReportData> yearSummaryReportData(const YearSummary &summary);

// The layout: a title with the year (and the owner filter, when there is one), column headings on
// every page, the rows, page numbers.
ReportLayout yearSummaryLayout(const YearSummary &summary, const QString &ownerFilter);
