#include "report/exports.h"

#include "report/orderedwork.h"
#include "report/pdfparts.h"
#include "report/xlsxworkbook.h"
#include "report/zipwriter.h"
#include "base/safefile.h"
#include "values/csvcells.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <atomic>
#include <cerrno>
#include <map>
#include <utility>
#include <memory>
#include <new>
#include <unordered_map>

namespace {

constexpr int PdfDpi = 600;

void reportPage(const ReportProgress &progress, int done, int total)
{
    if (progress && !progress(done, total))
        throw ReportCancelled();
}

// One row of the continuous table: the text of each column.
QStringList flowRow(const BandOutput &band, const std::vector<double> &columns)
{
    QStringList cells(qsizetype(columns.size()));
    for (const ItemOutput &o : band.items) {
        QString &cell = cells[ReportEngine::flowColumnOf(columns, o.rect.x())];
        if (!cell.isEmpty() && !o.text.isEmpty())
            cell += u' ';
        cell += o.text;
    }
    return cells;
}

// Whether a cell of the continuous table holds a number or a date, as the report's value (not
// inside a text of the item's own): that is written as it is, a negative amount stays a number.
bool valueCell(const BandOutput &band, const std::vector<double> &columns, int column)
{
    int items = 0;
    bool value = false;
    for (const ItemOutput &o : band.items) {
        if (o.text.isEmpty() || ReportEngine::flowColumnOf(columns, o.rect.x()) != column)
            continue;
        ++items;
        value = o.valueType != ItemOutput::Value::Text && o.item->text.isEmpty();
    }
    return items == 1 && value;
}

// Bands per piece of a continuous table (CSV, HTML, XLSX) built on a worker thread.
constexpr int FlowBandsPerPiece = 256;

void exportCsv(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    SafeFile file(path);
    const std::vector<double> columns = engine.flowColumns();
    // A byte order mark, so that spreadsheet programs read the Turkish letters as UTF-8.
    file.write(QByteArrayLiteral("\xEF\xBB\xBF"));
    const std::vector<ReportEngine::FlowPiece> pieces = engine.flowPieces(FlowBandsPerPiece);
    runInOrder<std::string>(
        int(pieces.size()),
        [&](int p) {
            std::string text;
            CsvWriter csv(text, CsvWriter::LineEnd::CrLf);
            engine.forEachFlowBand(pieces[size_t(p)], [&](const BandOutput &band) {
                const QStringList cells = flowRow(band, columns);
                for (qsizetype i = 0; i < cells.size(); ++i) {
                    // Only a cell that starts like a formula needs to know whether it is a value.
                    if (csvcells::formulaLike(cells[i]) && !valueCell(band, columns, int(i)))
                        csv.text(cells[i]);
                    else
                        csv.shown(cells[i]);
                }
                csv.endRow();
            });
            return text;
        },
        [&](int p, std::string &&text) {
            file.write(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
            reportPage(progress, p + 1, int(pieces.size()));
        });
    file.commit();
}

QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

void exportHtml(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    SafeFile file(path);
    const std::vector<double> columns = engine.flowColumns();
    const QString title = engine.layout().title.toHtmlEscaped();
    QString head = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\nbody { font-family: sans-serif; font-size: 9pt; }\n"
                       "table { border-collapse: collapse; }\ntd { padding: 1px 6px; white-space: nowrap; }\n"
                       "td.b { font-weight: bold; }\ntd.i { font-style: italic; }\n"
                       "td.r { text-align: right; }\ntd.c { text-align: center; }\n</style>\n</head>\n<body>\n<table>\n")
                       .arg(title);
    file.write(head.toUtf8());
    const std::vector<ReportEngine::FlowPiece> pieces = engine.flowPieces(FlowBandsPerPiece);
    runInOrder<QByteArray>(
        int(pieces.size()),
        [&](int p) {
            QByteArray buffer;
            engine.forEachFlowBand(pieces[size_t(p)], [&](const BandOutput &band) {
                std::vector<const ItemOutput *> cells(columns.size(), nullptr);
                for (const ItemOutput &o : band.items)
                    cells[size_t(ReportEngine::flowColumnOf(columns, o.rect.x()))] = &o;
                QString row = QStringLiteral("<tr>");
                for (const ItemOutput *o : cells) {
                    if (!o) {
                        row += QLatin1StringView("<td></td>");
                        continue;
                    }
                    QStringList classes;
                    if (o->item->bold)
                        classes << QStringLiteral("b");
                    if (o->item->italic)
                        classes << QStringLiteral("i");
                    const QString align = alignName(o->item->alignment);
                    if (align != u"left")
                        classes << align.left(1);
                    row += classes.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(classes.join(u' '));
                    row += o->text.toHtmlEscaped();
                    row += QLatin1StringView("</td>");
                }
                row += QLatin1StringView("</tr>\n");
                buffer += row.toUtf8();
            });
            return buffer;
        },
        [&](int p, QByteArray &&rows) {
            file.write(rows);
            reportPage(progress, p + 1, int(pieces.size()));
        });
    file.write("</table>\n</body>\n</html>\n");
    file.commit();
}

QString sheetName(const QString &title)
{
    QString name = title.isEmpty() ? QCoreApplication::translate("ReportExport", "Rapor") : title;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    return name.left(31).isEmpty() ? QCoreApplication::translate("ReportExport", "Rapor") : name.left(31);
}

xlsx::Align alignOf(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return xlsx::Align::Right;
    if (a & Qt::AlignHCenter)
        return xlsx::Align::Center;
    return xlsx::Align::Left;
}

[[noreturn]] void throwWorkbookCannotHold(const QString &path, const QString &reason)
{
    throw VelmorError(QCoreApplication::translate("ReportExport",
                                                  "\"%1\" dosyası yazılamadı: çalışma kitabı bu raporu alamıyor (%2). "
                                                  "Hedef dosya değiştirilmedi. Raporu CSV olarak dışa aktarmayı deneyin.")
                          .arg(QDir::toNativeSeparators(path), reason));
}

// zlib's level 4 compresses a sheet's XML in about half the time of its default (6), to a file
// about a tenth larger; compressing is still most of the export's work.
constexpr int XlsxDeflateLevel = 4;

// The workbook is written by the export itself: its fixed parts, and the sheet's rows built,
// turned into XML and compressed a piece at a time on worker threads (zipwriter.h), in order
// into the file. Numbers and dates become cell values under their number format unless the item
// puts them into a text; everything else with text is written as text. An item's cells share
// one cell format, made from the layout before the rows.
void exportXlsx(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    const std::vector<ReportEngine::FlowPiece> pieces = engine.flowPieces(FlowBandsPerPiece);
    const int rows = pieces.empty() ? 0 : pieces.back().firstBand() + pieces.back().bandCount();
    if (rows > xlsx::MaxRows)
        throwWorkbookCannotHold(path, QCoreApplication::translate("ReportExport", "bir sayfaya en çok 1.048.576 satır sığar"));
    const std::vector<double> columns = engine.flowColumns();
    const ReportLayout &layout = engine.layout();

    // Column widths in characters from the widest item starting in each column (about 2 mm each).
    std::vector<double> widths(columns.size(), 8);
    xlsx::Styles styles;
    std::unordered_map<const ReportItem *, int> formats;
    int firstColumn = int(columns.size());
    int lastColumn = 0;
    for (const ReportBand &b : layout.bands) {
        if (b.type == BandType::PageHeader || b.type == BandType::PageFooter)
            continue;
        for (const ReportItem &i : b.items) {
            if (i.kind == ItemKind::Chart)
                continue;
            const int c = ReportEngine::flowColumnOf(columns, layout.marginLeft + i.x);
            if (b.type != BandType::ReportTitle)
                widths[size_t(c)] = std::max(widths[size_t(c)], i.width / 2.0);
            firstColumn = std::min(firstColumn, c);
            lastColumn = std::max(lastColumn, c);
            formats.emplace(&i, styles.format(engine.spreadsheetFormatOf(i), i.bold, i.italic, alignOf(i.alignment)));
        }
    }

    SafeFile file(path);
    ZipWriter zip(file, path);
    zip.add("[Content_Types].xml", xlsx::contentTypes(), XlsxDeflateLevel);
    zip.add("_rels/.rels", xlsx::packageRelations(), XlsxDeflateLevel);
    zip.add("xl/_rels/workbook.xml.rels", xlsx::workbookRelations(), XlsxDeflateLevel);

    zip.begin("xl/worksheets/sheet1.xml");
    // The used range goes before the rows: every band is a row, and the columns are those the
    // layout's items start in.
    zip.append(deflatePiece(xlsx::sheetStart(rows - 1, std::min(firstColumn, lastColumn), lastColumn, widths),
                            XlsxDeflateLevel, false));
    runInOrder<DeflatedPiece>(
        int(pieces.size()),
        [&](int p) {
            const ReportEngine::FlowPiece &piece = pieces[size_t(p)];
            std::string xml;
            int row = piece.firstBand();
            // A row's cells by column; of two items in one column the later one's value stands.
            std::vector<std::pair<int, const ItemOutput *>> cells;
            engine.forEachFlowBand(piece, [&](const BandOutput &band) {
                cells.clear();
                for (const ItemOutput &o : band.items) {
                    if (o.text.isEmpty())
                        continue;
                    cells.emplace_back(ReportEngine::flowColumnOf(columns, o.rect.x()), &o);
                }
                std::stable_sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
                bool open = false;
                for (size_t k = 0; k < cells.size(); ++k) {
                    if (k + 1 < cells.size() && cells[k + 1].first == cells[k].first)
                        continue;
                    const auto [column, o] = cells[k];
                    if (!open) {
                        xlsx::appendRowStart(xml, row);
                        open = true;
                    }
                    const int format = formats.at(o->item);
                    if (o->valueType == ItemOutput::Value::Number && o->item->text.isEmpty())
                        xlsx::appendNumberCell(xml, row, column, format, o->number);
                    else if (o->valueType == ItemOutput::Value::Date && o->date.isValid() && o->item->text.isEmpty())
                        xlsx::appendNumberCell(xml, row, column, format, xlsx::serialOf(o->date));
                    else if (!xlsx::appendTextCell(xml, row, column, format, o->text))
                        throwWorkbookCannotHold(path, QCoreApplication::translate("ReportExport",
                                                                                  "bir hücreye en çok 32.767 karakter sığar"));
                }
                if (open)
                    xlsx::appendRowEnd(xml);
                ++row;
            });
            return deflatePiece(QByteArrayView(xml.data(), qsizetype(xml.size())), XlsxDeflateLevel, false);
        },
        [&](int p, DeflatedPiece &&piece) {
            zip.append(piece);
            reportPage(progress, p + 1, int(pieces.size()));
        });
    zip.append(deflatePiece(xlsx::sheetEnd(), XlsxDeflateLevel, true));
    zip.end();

    const QString name = sheetName(layout.title);
    zip.add("xl/workbook.xml", xlsx::workbook(name), XlsxDeflateLevel);
    zip.add("xl/theme/theme1.xml", xlsx::theme(), XlsxDeflateLevel);
    zip.add("xl/styles.xml", styles.xml(), XlsxDeflateLevel);
    zip.add("docProps/core.xml", xlsx::coreProperties(QDateTime::currentDateTimeUtc()), XlsxDeflateLevel);
    zip.add("docProps/app.xml", xlsx::appProperties(name), XlsxDeflateLevel);
    zip.finish();
    file.commit();
}

QPageLayout pageLayoutOf(const ReportLayout &layout)
{
    return QPageLayout(QPageSize(layout.pageSize), layout.orientation, QMarginsF(0, 0, 0, 0));
}

// Pages of a PDF drawn apart on worker threads, each run of them into a document of its own that
// PdfJoiner joins in order; compressing each page's content, most of a PDF's time, then goes
// on in parallel as well.
constexpr int MostPagesPerPart = 64;
// Parts are few enough for two subset letters to tell them apart (see PdfJoiner).
constexpr int MostPdfParts = 26 * 26;

void setUpPdfWriter(QPdfWriter &writer, const ReportEngine &engine)
{
    writer.setResolution(PdfDpi);
    writer.setPageLayout(pageLayoutOf(engine.layout()));
    writer.setTitle(engine.layout().title);
    writer.setCreator(QStringLiteral("Velmor"));
}

// Draws pages first to end onto writer; false when the painter cannot start on it.
bool paintPdfPages(const ReportEngine &engine, QPdfWriter &writer, int first, int end,
                   const std::function<void(int)> &pageDone = {})
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double dotsPerMm = PdfDpi / 25.4;
    for (int p = first; p < end; ++p) {
        if (p > first)
            writer.newPage();
        engine.paintPage(painter, p, dotsPerMm);
        if (pageDone)
            pageDone(p);
    }
    painter.end();
    return true;
}

// The whole document on one writer, page after page.
void exportPdfInOnePiece(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    SafeFile file(path);
    {
        QPdfWriter writer(&file.device());
        setUpPdfWriter(writer, engine);
        if (!paintPdfPages(engine, writer, 0, engine.pageCount(),
                           [&](int p) { reportPage(progress, p + 1, engine.pageCount()); }))
            throwWriteError(path, 0);
    }
    file.commit();
}

void exportPdf(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    const int pages = engine.pageCount();
    const int workers = exportWorkerCount();
    // Four parts per worker keep the threads busy to the end; each part embeds its fonts again,
    // so parts stay large enough for that to cost little.
    int perPart = std::clamp((pages + 4 * workers - 1) / (4 * workers), 1, MostPagesPerPart);
    perPart = std::max(perPart, (pages + MostPdfParts - 1) / MostPdfParts);
    const int parts = (pages + perPart - 1) / perPart;
    if (parts <= 1 || workers <= 1) {
        exportPdfInOnePiece(engine, path, progress);
        return;
    }
    try {
        SafeFile file(path);
        PdfJoiner joiner(file);
        // Set when the export stops, so that parts being drawn stop at their next page.
        std::atomic<bool> stopping = false;
        runInOrder<PdfPart>(
            parts,
            [&](int part) {
                const int first = part * perPart;
                const int end = std::min(pages, first + perPart);
                QByteArray pdf;
                {
                    QBuffer buffer(&pdf);
                    buffer.open(QIODevice::WriteOnly);
                    QPdfWriter writer(&buffer);
                    setUpPdfWriter(writer, engine);
                    if (!paintPdfPages(engine, writer, first, end, [&](int) {
                            if (stopping)
                                throw ReportCancelled();
                        }))
                        throw std::bad_alloc();
                }
                return PdfPart::read(std::move(pdf));
            },
            [&](int part, PdfPart &&pdf) {
                try {
                    joiner.append(pdf);
                    reportPage(progress, std::min(pages, (part + 1) * perPart), pages);
                } catch (...) {
                    stopping = true;
                    throw;
                }
            },
            workers);
        joiner.finish();
        file.commit();
    } catch (const PdfPartUnreadable &) {
        exportPdfInOnePiece(engine, path, progress);
    }
}

void exportJpeg(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    const QStringList names = jpegPageNames(path, engine.pageCount());
    checkWritableFolder(names.first());
    // What killed exports of any length left behind, and the pages of an earlier, longer export
    // of the same name: they go once the new pages are in place.
    const QFileInfo first(names.first());
    removeOrphanedTemporaries(first.absolutePath(), jpegPagePattern(path));
    QStringList stale;
    for (int p = engine.pageCount() + 1;; ++p) {
        const QString name = jpegPageNames(path, p).last();
        if (!QFileInfo(name).isFile())
            break;
        stale << name;
    }

    const QSizeF paper = engine.paperSize();
    const double dotsPerMm = JpegDpi / 25.4;
    const QSize pixels(qRound(paper.width() * dotsPerMm), qRound(paper.height() * dotsPerMm));
    SafeFileGroup pages;
    // Pages are drawn and compressed on worker threads and written here in order.
    runInOrder<QByteArray>(
        engine.pageCount(),
        [&](int p) {
            QImage image(pixels, QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
            image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::TextAntialiasing);
                engine.paintPage(painter, p, dotsPerMm);
            }
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(90);
            if (!writer.write(image))
                throw std::bad_alloc();
            return jpeg;
        },
        [&](int p, QByteArray &&jpeg) {
            QFile out(pages.add(names[p]));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throwWriteError(names[p], lastFileError(out));
            errno = 0;
            const bool written = out.write(jpeg) == jpeg.size() && out.flush();
            const int error = errno;
            out.close();
            if (!written || out.error() != QFileDevice::NoError) {
                // The system's reason says more than the file's own text ("Unknown error").
                throwWriteError(names[p], error != 0 ? error : lastFileError(out));
            }
            reachedSaveStep("page written");
            reportPage(progress, p + 1, engine.pageCount());
        });
    pages.commit(stale);
}

} // namespace

const std::vector<ExportFormatInfo> &exportFormats()
{
    static const std::vector<ExportFormatInfo> formats = {
        {ExportFormat::Pdf, "pdf", "pdf", QT_TRANSLATE_NOOP("ReportExport", "PDF dosyası")},
        {ExportFormat::Xlsx, "xlsx", "xlsx", QT_TRANSLATE_NOOP("ReportExport", "Excel çalışma kitabı")},
        {ExportFormat::Jpeg, "jpeg", "jpg", QT_TRANSLATE_NOOP("ReportExport", "JPEG resimleri (her sayfa bir resim)")},
        {ExportFormat::Html, "html", "html", QT_TRANSLATE_NOOP("ReportExport", "HTML sayfası")},
        {ExportFormat::Csv, "csv", "csv", QT_TRANSLATE_NOOP("ReportExport", "CSV dosyası (; ile ayrılmış)")},
    };
    return formats;
}

std::optional<ExportFormat> exportFormatFromKey(QStringView key)
{
    for (const ExportFormatInfo &f : exportFormats())
        if (key.compare(QLatin1StringView(f.key), Qt::CaseInsensitive) == 0)
            return f.format;
    if (key.compare(u"jpg", Qt::CaseInsensitive) == 0)
        return ExportFormat::Jpeg;
    return std::nullopt;
}

QStringList exportFilters()
{
    QStringList filters;
    for (const ExportFormatInfo &f : exportFormats())
        filters << QStringLiteral("%1 (*.%2)").arg(QCoreApplication::translate("ReportExport", f.title), QLatin1StringView(f.suffix));
    return filters;
}

QString jpegPagePattern(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return stem + QStringLiteral("_*.") + suffix;
}

QStringList jpegPageNames(const QString &path, int pageCount)
{
    const QFileInfo info(path);
    QString suffix = info.suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("jpg");
    const QString stem = info.suffix().isEmpty() ? info.filePath() : info.path() + u'/' + info.completeBaseName();
    QStringList names;
    for (int p = 1; p <= pageCount; ++p)
        names << QStringLiteral("%1_%2.%3").arg(stem).arg(p).arg(suffix);
    return names;
}

void exportReport(const ReportEngine &engine, ExportFormat format, const QString &path, const ReportProgress &progress)
{
    try {
        switch (format) {
        case ExportFormat::Pdf: exportPdf(engine, path, progress); break;
        case ExportFormat::Xlsx: exportXlsx(engine, path, progress); break;
        case ExportFormat::Jpeg: exportJpeg(engine, path, progress); break;
        case ExportFormat::Html: exportHtml(engine, path, progress); break;
        case ExportFormat::Csv: exportCsv(engine, path, progress); break;
        }
    } catch (const std::bad_alloc &) {
        // The safe save has already removed what was written.
        throw VelmorError(QCoreApplication::translate("ReportExport",
                                                      "\"%1\" dosyası yazılamadı: bellek yetmedi. Hedef dosya değiştirilmedi. "
                                                      "Başka programları kapatıp yeniden deneyin.")
                              .arg(QDir::toNativeSeparators(path)));
    }
}
