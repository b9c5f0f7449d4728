#include "report/exports.h"

#include "report/safefile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <map>
#include <memory>
#include <xlsxwriter.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Text outputs are written in pieces of this size rather than row by row.
constexpr qsizetype WriteChunk = 1 << 20;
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

QString csvField(const QString &text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(QLatin1StringView("\""), QLatin1StringView("\"\"")) + u'"';
}

void exportCsv(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    SafeFile file(path);
    const std::vector<double> columns = engine.flowColumns();
    // A byte order mark, so that spreadsheet programs read the Turkish letters as UTF-8.
    QByteArray buffer("\xEF\xBB\xBF");
    engine.forEachFlowBand(
        [&](const BandOutput &band) {
            const QStringList cells = flowRow(band, columns);
            QString line;
            for (qsizetype i = 0; i < cells.size(); ++i) {
                if (i)
                    line += u';';
                line += csvField(cells[i]);
            }
            line += QLatin1StringView("\r\n");
            buffer += line.toUtf8();
            if (buffer.size() >= WriteChunk) {
                file.write(buffer);
                buffer.clear();
            }
        },
        progress);
    file.write(buffer);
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
    QByteArray buffer = head.toUtf8();
    engine.forEachFlowBand(
        [&](const BandOutput &band) {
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
            if (buffer.size() >= WriteChunk) {
                file.write(buffer);
                buffer.clear();
            }
        },
        progress);
    buffer += "</table>\n</body>\n</html>\n";
    file.write(buffer);
    file.commit();
}

QString sheetName(const QString &title)
{
    QString name = title.isEmpty() ? QStringLiteral("Rapor") : title;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    return name.left(31).isEmpty() ? QStringLiteral("Rapor") : name.left(31);
}

void exportXlsx(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    SafeFileName target(path);
    const QByteArray tempName = QFile::encodeName(target.temporaryPath());
    const QByteArray tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    // Rows go straight to disk as they are written; the report's rows come in order.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *book = workbook_new_opt(tempName.constData(), &options);
    if (!book)
        throwWriteError(path, QStringLiteral("çalışma kitabı oluşturulamadı"));
    // workbook_close frees the book on every path, so it is called exactly once.
    struct Closer
    {
        lxw_workbook *book;
        ~Closer()
        {
            if (book)
                workbook_close(book);
        }
    } closer{book};

    const QByteArray name = sheetName(engine.layout().title).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
    const std::vector<double> columns = engine.flowColumns();

    // Column widths in characters from the widest item starting in each column (about 2 mm each).
    std::vector<double> widths(columns.size(), 8);
    for (const ReportBand &b : engine.layout().bands)
        for (const ReportItem &i : b.items) {
            const size_t c = size_t(ReportEngine::flowColumnOf(columns, engine.layout().marginLeft + i.x));
            if (b.type != BandType::ReportTitle && b.type != BandType::PageHeader && b.type != BandType::PageFooter)
                widths[c] = std::max(widths[c], i.width / 2.0);
        }
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);

    std::map<QString, lxw_format *> formats;
    auto formatFor = [&](const ItemOutput &o) {
        const QString key = o.spreadsheetFormat + u'|' + QString::number(o.item->bold) + QString::number(o.item->italic)
            + alignName(o.item->alignment);
        auto it = formats.find(key);
        if (it != formats.end())
            return it->second;
        lxw_format *f = workbook_add_format(book);
        if (!o.spreadsheetFormat.isEmpty())
            format_set_num_format(f, o.spreadsheetFormat.toUtf8().constData());
        if (o.item->bold)
            format_set_bold(f);
        if (o.item->italic)
            format_set_italic(f);
        const QString align = alignName(o.item->alignment);
        format_set_align(f, align == u"right" ? LXW_ALIGN_RIGHT : align == u"center" ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        formats.emplace(key, f);
        return f;
    };

    lxw_row_t row = 0;
    lxw_error failure = LXW_NO_ERROR;
    engine.forEachFlowBand(
        [&](const BandOutput &band) {
            for (const ItemOutput &o : band.items) {
                const auto col = lxw_col_t(ReportEngine::flowColumnOf(columns, o.rect.x()));
                lxw_format *f = formatFor(o);
                lxw_error e = LXW_NO_ERROR;
                if (o.valueType == ItemOutput::Value::Number && o.text.size() > 0
                    && o.item->text.isEmpty()) {
                    e = worksheet_write_number(sheet, row, col, o.number, f);
                } else if (o.valueType == ItemOutput::Value::Date && o.date.isValid() && o.item->text.isEmpty()) {
                    lxw_datetime dt{o.date.year(), o.date.month(), o.date.day(), 0, 0, 0};
                    e = worksheet_write_datetime(sheet, row, col, &dt, f);
                } else if (!o.text.isEmpty()) {
                    e = worksheet_write_string(sheet, row, col, o.text.toUtf8().constData(), f);
                }
                if (e != LXW_NO_ERROR && failure == LXW_NO_ERROR)
                    failure = e;
            }
            ++row;
        },
        progress);
    if (failure != LXW_NO_ERROR)
        throwWriteError(path, QString::fromUtf8(lxw_strerror(failure)));
    closer.book = nullptr;
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        throwWriteError(path, QString::fromUtf8(lxw_strerror(closed)));
    target.commit();
}

// QPdfWriter builds every page in a buffer of a few hundred kilobytes, compresses it and lets it
// go. glibc hands blocks of that size back to the system when they are freed and has the kernel
// fault them in afresh for the next page, which costs about as much as drawing the page. While a
// PDF is written, freed memory is kept for reuse; afterwards it is handed back and glibc's
// initial thresholds (128 KiB both) are restored.
class KeepFreedMemory final
{
public:
    KeepFreedMemory()
    {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    }
    ~KeepFreedMemory()
    {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        malloc_trim(0);
#endif
    }
    KeepFreedMemory(const KeepFreedMemory &) = delete;
    KeepFreedMemory &operator=(const KeepFreedMemory &) = delete;
};

QPageLayout pageLayoutOf(const ReportLayout &layout)
{
    return QPageLayout(QPageSize(layout.pageSize), layout.orientation, QMarginsF(0, 0, 0, 0));
}

void exportPdf(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    const KeepFreedMemory keep;
    SafeFile file(path);
    {
        QPdfWriter writer(&file.device());
        writer.setResolution(PdfDpi);
        writer.setPageLayout(pageLayoutOf(engine.layout()));
        writer.setTitle(engine.layout().title);
        writer.setCreator(QStringLiteral("Velmor"));
        QPainter painter;
        if (!painter.begin(&writer))
            throwWriteError(path, file.device().errorString());
        const double dotsPerMm = PdfDpi / 25.4;
        for (int p = 0; p < engine.pageCount(); ++p) {
            if (p > 0)
                writer.newPage();
            engine.paintPage(painter, p, dotsPerMm);
            reportPage(progress, p + 1, engine.pageCount());
        }
        painter.end();
    }
    file.commit();
}

void exportJpeg(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    const QStringList names = jpegPageNames(path, engine.pageCount());
    const QSizeF paper = engine.paperSize();
    const double dotsPerMm = JpegDpi / 25.4;
    const QSize pixels(qRound(paper.width() * dotsPerMm), qRound(paper.height() * dotsPerMm));
    std::vector<std::unique_ptr<SafeFileName>> pages;
    for (int p = 0; p < engine.pageCount(); ++p) {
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
        auto out = std::make_unique<SafeFileName>(names[p]);
        QImageWriter writer(out->temporaryPath(), "jpeg");
        writer.setQuality(90);
        if (!writer.write(image))
            throwWriteError(names[p], writer.errorString());
        pages.push_back(std::move(out));
        reportPage(progress, p + 1, engine.pageCount());
    }
    for (auto &page : pages)
        page->commit();
}

} // namespace

const std::vector<ExportFormatInfo> &exportFormats()
{
    static const std::vector<ExportFormatInfo> formats = {
        {ExportFormat::Pdf, "pdf", "pdf", "PDF dosyası"},
        {ExportFormat::Xlsx, "xlsx", "xlsx", "Excel çalışma kitabı"},
        {ExportFormat::Jpeg, "jpeg", "jpg", "JPEG resimleri (her sayfa bir resim)"},
        {ExportFormat::Html, "html", "html", "HTML sayfası"},
        {ExportFormat::Csv, "csv", "csv", "CSV dosyası (; ile ayrılmış)"},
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
        filters << QStringLiteral("%1 (*.%2)").arg(QString::fromUtf8(f.title), QLatin1StringView(f.suffix));
    return filters;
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
    switch (format) {
    case ExportFormat::Pdf: exportPdf(engine, path, progress); break;
    case ExportFormat::Xlsx: exportXlsx(engine, path, progress); break;
    case ExportFormat::Jpeg: exportJpeg(engine, path, progress); break;
    case ExportFormat::Html: exportHtml(engine, path, progress); break;
    case ExportFormat::Csv: exportCsv(engine, path, progress); break;
    }
}
