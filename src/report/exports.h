#pragma once

#include "report/engine.h"

#include <QString>
#include <QStringList>

enum class ExportFormat { Pdf, Xlsx, Jpeg, Html, Csv };

struct ExportFormatInfo
{
    ExportFormat format;
    const char *key;       // the name the export verb takes
    const char *suffix;    // without the dot
    const char *title;     // shown in file dialogs
};
const std::vector<ExportFormatInfo> &exportFormats();
std::optional<ExportFormat> exportFormatFromKey(QStringView key);
// "PDF dosyası (*.pdf)" and so on, in the order of exportFormats().
QStringList exportFilters();

// Writes the prepared report to path in the given format. Nothing appears under the target name
// (or, for JPEG, under any page's name) unless the whole export succeeds; a JPEG export then
// removes the further pages of an earlier, longer export to the same name. Throws VelmorError with
// a Turkish text naming the file, ReportCancelled when progress returns false. The output is
// made in pieces on worker threads of the export's own (the engine is only read there);
// progress is called on the calling thread, after each piece is written.
//
// PDF and JPEG hold the pages as printed; JPEG writes one picture per page, named
// "<name>_<page>.jpg" beside path (page from 1). CSV, HTML and XLSX hold the report as one
// continuous table (see ReportEngine::forEachFlowBand): CSV in UTF-8 with ";" between fields,
// HTML as one table, XLSX with numbers and dates as real cell values under number formats that
// show them as the report does.
void exportReport(const ReportEngine &engine, ExportFormat format, const QString &path,
                  const ReportProgress &progress = {});

// The names exportReport(Jpeg) writes for a report of pageCount pages.
QStringList jpegPageNames(const QString &path, int pageCount);

// The wildcard pattern that matches the page names of exportReport(Jpeg) to path.
QString jpegPagePattern(const QString &path);

// Resolution of JPEG pages, dots per inch.
inline constexpr int JpegDpi = 150;
