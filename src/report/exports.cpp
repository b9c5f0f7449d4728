#include "report/exports.h"

#include "report/deflatelevel.h"
#include "base/safefile.h"
#include "values/csvcells.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <memory>
#include <unordered_map>
#include <xlsxwriter.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Text outputs are written in pieces of this size rather than row by row.
constexpr qsizetype WriteChunk = 1 << 20;
constexpr int PdfDpi = 600;
// zlib's level 4 compresses a sheet's XML at twice the speed of its default (6) to a file about a
// tenth larger.
constexpr int XlsxDeflateLevel = 4;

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

void exportCsv(const ReportEngine &engine, const QString &path, const ReportProgress &progress)
{
    SafeFile file(path);
    const std::vector<double> columns = engine.flowColumns();
    // A byte order mark, so that spreadsheet programs read the Turkish letters as UTF-8.
    std::string buffer("\xEF\xBB\xBF");
    CsvWriter csv(buffer, CsvWriter::LineEnd::CrLf);
    engine.forEachFlowBand(
        [&](const BandOutput &band) {
            const QStringList cells = flowRow(band, columns);
            for (qsizetype i = 0; i < cells.size(); ++i) {
                // Only a cell that starts like a formula needs to know whether it is a value.
                if (csvcells::formulaLike(cells[i]) && !valueCell(band, columns, int(i)))
                    csv.text(cells[i]);
                else
                    csv.shown(cells[i]);
            }
            csv.endRow();
            if (qsizetype(buffer.size()) >= WriteChunk) {
                file.write(QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())));
                buffer.clear();
            }
        },
        progress);
    file.write(QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())));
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
    QString name = title.isEmpty() ? QCoreApplication::translate("ReportExport", "Rapor") : title;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    return name.left(31).isEmpty() ? QCoreApplication::translate("ReportExport", "Rapor") : name.left(31);
}

// One cell of the continuous table as the workbook takes it.
struct SheetCell
{
    enum class Kind : quint8 { Number, Date, Text };
    Kind kind = Kind::Text;
    lxw_col_t column = 0;
    double number = 0;
    lxw_datetime date{};
    QByteArray text; // UTF-8
    const ReportItem *item = nullptr;
    QString spreadsheetFormat;
};

// Rows of cells; rowEnds[i] is one past the last cell of row i.
struct SheetChunk
{
    std::vector<SheetCell> cells;
    std::vector<size_t> rowEnds;
    qint64 done = 0;
    qint64 total = 0;
};

// Chunks from the thread that builds the rows to the one that writes them. A few chunks wait at
// most, so memory stays small for any length of report.
class SheetQueue final
{
public:
    // False when the writer has stopped.
    bool push(SheetChunk chunk)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_chunks.size() < MaxWaiting || m_stopped; });
        if (m_stopped)
            return false;
        m_chunks.push_back(std::move(chunk));
        m_changed.notify_all();
        return true;
    }
    // False when the builder has finished and every chunk is taken.
    bool pop(SheetChunk &chunk)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_chunks.empty() || m_finished; });
        if (m_chunks.empty())
            return false;
        chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_changed.notify_all();
        return true;
    }
    void finish(std::exception_ptr error)
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_error = std::move(error);
        m_changed.notify_all();
    }
    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }
    bool stopped()
    {
        const std::lock_guard lock(m_mutex);
        return m_stopped;
    }
    // The builder's failure, on the writer's thread.
    void rethrow()
    {
        const std::lock_guard lock(m_mutex);
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    static constexpr size_t MaxWaiting = 4;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SheetChunk> m_chunks;
    bool m_finished = false;
    bool m_stopped = false;
    std::exception_ptr m_error;
};

// Runs on the builder thread: numbers and dates become cell values under their number format
// unless the item puts them into a text; everything else with text is written as text.
void buildSheetCells(const ReportEngine &engine, const std::vector<double> &columns, SheetQueue &queue)
{
    constexpr size_t RowsPerChunk = 512;
    try {
        SheetChunk chunk;
        engine.forEachFlowBand(
            [&](const BandOutput &band) {
                for (const ItemOutput &o : band.items) {
                    SheetCell c;
                    if (o.valueType == ItemOutput::Value::Number && o.text.size() > 0 && o.item->text.isEmpty()) {
                        c.kind = SheetCell::Kind::Number;
                        c.number = o.number;
                    } else if (o.valueType == ItemOutput::Value::Date && o.date.isValid() && o.item->text.isEmpty()) {
                        c.kind = SheetCell::Kind::Date;
                        c.date = {o.date.year(), o.date.month(), o.date.day(), 0, 0, 0};
                    } else if (!o.text.isEmpty()) {
                        c.text = o.text.toUtf8();
                    } else {
                        continue;
                    }
                    c.column = lxw_col_t(ReportEngine::flowColumnOf(columns, o.rect.x()));
                    c.item = o.item;
                    c.spreadsheetFormat = o.spreadsheetFormat;
                    chunk.cells.push_back(std::move(c));
                }
                chunk.rowEnds.push_back(chunk.cells.size());
                if (chunk.rowEnds.size() >= RowsPerChunk) {
                    if (!queue.push(std::exchange(chunk, SheetChunk{})))
                        throw ReportCancelled();
                }
            },
            [&](qint64 done, qint64 total) {
                chunk.done = done;
                chunk.total = total;
                return !queue.stopped();
            });
        if (!chunk.rowEnds.empty())
            queue.push(std::move(chunk));
        queue.finish(nullptr);
    } catch (...) {
        queue.finish(std::current_exception());
    }
}

// libxlsxwriter reports its failures as "[ERROR]..." lines on the standard error besides its
// return values, which the export turns into a message of its own. While the workbook is being
// written the standard error goes to memory; afterwards what came is passed on, apart from the
// library's error lines, which would only repeat the message in the library's words.
class LibraryErrorLines final
{
public:
    LibraryErrorLines()
    {
#if defined(__linux__)
        std::fflush(stderr);
        m_memory = ::memfd_create("velmor-xlsx-stderr", MFD_CLOEXEC);
        m_saved = m_memory >= 0 ? ::dup(STDERR_FILENO) : -1;
        if (m_saved < 0 || ::dup2(m_memory, STDERR_FILENO) < 0) {
            if (m_saved >= 0)
                ::close(m_saved);
            if (m_memory >= 0)
                ::close(m_memory);
            m_saved = m_memory = -1;
        }
#endif
    }
    ~LibraryErrorLines()
    {
#if defined(__linux__)
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        QByteArray captured;
        char buffer[4096];
        ::lseek(m_memory, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(m_memory, buffer, sizeof buffer)) > 0;)
            captured.append(buffer, qsizetype(n));
        ::close(m_memory);
        QByteArray passed;
        for (const QByteArray &line : captured.split('\n'))
            if (!line.isEmpty() && !line.startsWith("[ERROR]"))
                passed += line + '\n';
        if (!passed.isEmpty() && ::write(STDERR_FILENO, passed.constData(), size_t(passed.size())) < 0) {
            // Nowhere left to say it.
        }
#endif
    }
    LibraryErrorLines(const LibraryErrorLines &) = delete;
    LibraryErrorLines &operator=(const LibraryErrorLines &) = delete;

private:
    int m_memory = -1;
    int m_saved = -1;
};

// libxlsxwriter's errors name its own steps ("Zip generic error ZIP_ERRNO while creating the
// xlsx file"); the system's reason behind a failed file operation says more.
[[noreturn]] void throwXlsxError(const QString &path, lxw_error error, int systemError)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // errno as the library left it; only the reasons of a failed write are believed, not
        // what its cleaning up afterwards may have set.
        for (const int e : {ENOSPC, EDQUOT, EFBIG, EIO, EACCES, EPERM, EROFS})
            if (systemError == e)
                throwWriteError(path, systemError);
        throwWriteError(path, 0);
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        throw VelmorError(QCoreApplication::translate("ReportExport",
                                                      "\"%1\" dosyası yazılamadı: bellek yetmedi. Hedef dosya değiştirilmedi. "
                                                      "Başka programları kapatıp yeniden deneyin.")
                              .arg(QDir::toNativeSeparators(path)));
    default:
        throw VelmorError(QCoreApplication::translate("ReportExport",
                                                      "\"%1\" dosyası yazılamadı: çalışma kitabı bu raporu alamıyor (%2). "
                                                      "Hedef dosya değiştirilmedi. Raporu CSV olarak dışa aktarmayı deneyin.")
                              .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(error))));
    }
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
    errno = 0;
    lxw_workbook *book = workbook_new_opt(tempName.constData(), &options);
    if (!book)
        throwWriteError(path, errno);
    // workbook_close frees the book on every path, so it is called exactly once.
    struct Closer
    {
        lxw_workbook *book;
        ~Closer()
        {
            if (book) {
                const LibraryErrorLines quiet;
                workbook_close(book);
            }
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
            if (b.type != BandType::ReportTitle && b.type != BandType::PageHeader && b.type != BandType::PageFooter
                && i.kind != ItemKind::Chart)
                widths[c] = std::max(widths[c], i.width / 2.0);
        }
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);

    // An item's cells share one format (none while its value is empty), so formats are found by
    // item rather than by building a key for every cell; items that look alike share a format.
    std::map<QString, lxw_format *> formatsByKey;
    std::unordered_map<const ReportItem *, std::pair<lxw_format *, lxw_format *>> formatsByItem;
    auto makeFormat = [&](const ReportItem *item, const QString &numberFormat) {
        const QString key = numberFormat + u'|' + QString::number(item->bold) + QString::number(item->italic)
            + alignName(item->alignment);
        auto it = formatsByKey.find(key);
        if (it != formatsByKey.end())
            return it->second;
        lxw_format *f = workbook_add_format(book);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (item->bold)
            format_set_bold(f);
        if (item->italic)
            format_set_italic(f);
        const QString align = alignName(item->alignment);
        format_set_align(f, align == u"right" ? LXW_ALIGN_RIGHT : align == u"center" ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        formatsByKey.emplace(key, f);
        return f;
    };
    auto formatFor = [&](const ReportItem *item, const QString &numberFormat) {
        auto &[plain, numeric] = formatsByItem[item];
        lxw_format *&f = numberFormat.isEmpty() ? plain : numeric;
        if (!f)
            f = makeFormat(item, numberFormat);
        return f;
    };

    // The report's rows are built on a second thread, a chunk ahead of the writer, which only
    // hands the cells to the workbook; the progress callback stays on the calling thread.
    SheetQueue queue;
    std::thread builder([&engine, &queue, &columns] { buildSheetCells(engine, columns, queue); });
    struct Joiner
    {
        std::thread &thread;
        SheetQueue &queue;
        ~Joiner()
        {
            queue.stop();
            thread.join();
        }
    } joiner{builder, queue};

    lxw_row_t row = 0;
    lxw_error failure = LXW_NO_ERROR;
    SheetChunk chunk;
    while (queue.pop(chunk)) {
        size_t first = 0;
        for (size_t end : chunk.rowEnds) {
            for (size_t i = first; i < end; ++i) {
                SheetCell &c = chunk.cells[i];
                lxw_format *f = formatFor(c.item, c.spreadsheetFormat);
                lxw_error e = LXW_NO_ERROR;
                switch (c.kind) {
                case SheetCell::Kind::Number: e = worksheet_write_number(sheet, row, c.column, c.number, f); break;
                case SheetCell::Kind::Date: e = worksheet_write_datetime(sheet, row, c.column, &c.date, f); break;
                case SheetCell::Kind::Text: e = worksheet_write_string(sheet, row, c.column, c.text.constData(), f); break;
                }
                if (e != LXW_NO_ERROR && failure == LXW_NO_ERROR)
                    failure = e;
            }
            first = end;
            ++row;
        }
        if (progress && chunk.total > 0 && !progress(chunk.done, chunk.total))
            throw ReportCancelled();
    }
    queue.rethrow();
    if (failure != LXW_NO_ERROR)
        throwXlsxError(path, failure, 0);
    closer.book = nullptr;
    // Most of the closing time is compressing the sheet.
    const DeflateLevel level(XlsxDeflateLevel);
    lxw_error closed = LXW_NO_ERROR;
    int error = 0;
    {
        const LibraryErrorLines quiet;
        errno = 0;
        closed = workbook_close(book);
        error = errno;
    }
    if (closed != LXW_NO_ERROR)
        throwXlsxError(path, closed, error);
    target.commit();
}

// QPdfWriter builds every page in a buffer of a few hundred kilobytes, compresses it and lets it
// go. Early in a process glibc hands blocks of that size back to the system when they are freed
// and has the kernel fault them in afresh for the next page, which costs about as much as drawing
// the page. From the first PDF export on, blocks up to 32 MiB come from the heap and up to 64 MiB
// of freed heap is kept: the values glibc's own sliding thresholds reach at most. What an export
// leaves over is handed back once at its end.
class KeepFreedMemory final
{
public:
    KeepFreedMemory()
    {
#if defined(__GLIBC__)
        static const bool set = [] {
            mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
            mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
            return true;
        }();
        Q_UNUSED(set);
#endif
    }
    ~KeepFreedMemory()
    {
#if defined(__GLIBC__)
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
            throwWriteError(path, 0);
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
        QFile out(pages.add(names[p]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throwWriteError(names[p], lastFileError(out));
        QImageWriter writer(&out, "jpeg");
        writer.setQuality(90);
        errno = 0;
        const bool written = writer.write(image) && out.flush();
        const int error = errno;
        out.close();
        if (!written || out.error() != QFileDevice::NoError) {
            // The image writer's own text says nothing ("Unknown error"); the system's does.
            throwWriteError(names[p], error != 0 ? error : lastFileError(out));
        }
        reachedSaveStep("page written");
        reportPage(progress, p + 1, engine.pageCount());
    }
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
    switch (format) {
    case ExportFormat::Pdf: exportPdf(engine, path, progress); break;
    case ExportFormat::Xlsx: exportXlsx(engine, path, progress); break;
    case ExportFormat::Jpeg: exportJpeg(engine, path, progress); break;
    case ExportFormat::Html: exportHtml(engine, path, progress); break;
    case ExportFormat::Csv: exportCsv(engine, path, progress); break;
    }
}
