#include "jet/jetimport.h"

#include "base/databasesetting.h"
#include "base/platform.h"
#include "base/safefile.h"
#include "store/database.h"
#include "store/errors.h"
#include "jet/jetvalues.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <mdbtools.h>

#include <algorithm>
#include <memory>
#include <string_view>

#ifdef Q_OS_UNIX
#include <csignal>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QString &readThroughProgramName()
{
    static QString name;
    return name;
}

// Velmor itself when it is the program running, else the Velmor beside it.
QString readThroughProgram()
{
    if (!readThroughProgramName().isEmpty())
        return readThroughProgramName();
    const QFileInfo running(QCoreApplication::applicationFilePath());
    if (running.baseName().compare(QLatin1StringView("Velmor"), Qt::CaseInsensitive) == 0)
        return running.absoluteFilePath();
#ifdef Q_OS_WIN
    return running.absolutePath() + QStringLiteral("/Velmor.exe");
#else
    return running.absolutePath() + QStringLiteral("/Velmor");
#endif
}

// The child's answer on its standard output begins with one of these lines; a refusal's
// message follows its line.
constexpr QByteArrayView answerRead = "velmor-read-through: read\n";
constexpr QByteArrayView answerRefused = "velmor-read-through: refused\n";
constexpr QByteArrayView answerFailed = "velmor-read-through: failed\n";

// Row pointers on a data page carry flags in their top bits; the rest is the offset.
constexpr int rowOffsetMask = 0x1fff;
constexpr int rowDeletedFlag = 0x4000;

QString jetTypeName(int type)
{
    switch (type) {
    case MDB_BOOL: return QCoreApplication::translate("JetImport", "Evet/Hayır (Yes/No)");
    case MDB_BYTE: return QCoreApplication::translate("JetImport", "Bayt (Byte)");
    case MDB_INT: return QCoreApplication::translate("JetImport", "Tamsayı (Integer)");
    case MDB_LONGINT: return QCoreApplication::translate("JetImport", "Uzun Tamsayı (Long Integer)");
    case MDB_MONEY: return QCoreApplication::translate("JetImport", "Para Birimi (Currency)");
    case MDB_FLOAT: return QCoreApplication::translate("JetImport", "Tek (Single)");
    case MDB_DOUBLE: return QCoreApplication::translate("JetImport", "Çift (Double)");
    case MDB_DATETIME: return QCoreApplication::translate("JetImport", "Tarih/Saat (Date/Time)");
    case MDB_BINARY: return QCoreApplication::translate("JetImport", "İkili (Binary)");
    case MDB_TEXT: return QCoreApplication::translate("JetImport", "Metin (Text)");
    case MDB_OLE: return QCoreApplication::translate("JetImport", "OLE Nesnesi (OLE Object)");
    case MDB_MEMO: return QCoreApplication::translate("JetImport", "Not (Memo)");
    case MDB_REPID: return QCoreApplication::translate("JetImport", "Çoğaltma Kimliği (Replication ID)");
    case MDB_NUMERIC: return QCoreApplication::translate("JetImport", "Ondalık (Decimal)");
    default: return QCoreApplication::translate("JetImport", "bilinmeyen tür %1").arg(type);
    }
}

QString expectedTypeName(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer: return jetTypeName(MDB_LONGINT);
    case ColumnKind::Text: return jetTypeName(MDB_TEXT);
    case ColumnKind::Date: return jetTypeName(MDB_DATETIME);
    case ColumnKind::Money: return jetTypeName(MDB_MONEY);
    case ColumnKind::Lots: return jetTypeName(MDB_NUMERIC);
    case ColumnKind::Rate: return jetTypeName(MDB_DOUBLE);
    case ColumnKind::Flag: return jetTypeName(MDB_BOOL);
    }
    return {};
}

bool isIntegerType(int type)
{
    return type == MDB_LONGINT || type == MDB_INT || type == MDB_BYTE;
}

// The Jet types whose every value converts exactly into a column of the kind (a value may still
// be refused, such as a fraction in a lot count).
bool accepts(ColumnKind kind, int type)
{
    switch (kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer: return isIntegerType(type);
    case ColumnKind::Text: return type == MDB_TEXT;
    case ColumnKind::Date: return type == MDB_DATETIME;
    case ColumnKind::Money:
    case ColumnKind::Lots: return type == MDB_MONEY || type == MDB_NUMERIC || isIntegerType(type);
    case ColumnKind::Rate: return type == MDB_DOUBLE || type == MDB_FLOAT;
    case ColumnKind::Flag: return type == MDB_BOOL;
    }
    return false;
}

// Bytes a fixed-size value occupies in a row; 0 for variable-size ones.
int valueSize(int type)
{
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_NUMERIC: return 17;
    default: return 0;
    }
}

// A file that would send the Jet reader somewhere invalid: the same words whether our own checks
// find it or the read-through child is taken down by it.
DataError damagedFileError(const QString &shownName)
{
    return DataError(QCoreApplication::translate("JetImport", "%1 okunamadı: dosya bozuk, Jet okuyucusu dosyanın içinde geçersiz bir yere yönlendirildi. "
                                                 "Access'te \"Veritabanını Sıkıştır ve Onar\" ile onarıp yeniden deneyin.")
                         .arg(shownName));
}

class JetSource final
{
public:
    explicit JetSource(const QString &path) : m_name(QDir::toNativeSeparators(path))
    {
        const QFileInfo info(path);
        if (!info.exists())
            throw DataError(QCoreApplication::translate("JetImport", "Jet dosyası bulunamadı: %1").arg(m_name));
        if (!info.isFile() || !info.isReadable())
            throw DataError(QCoreApplication::translate("JetImport", "Jet dosyası okunamıyor: %1").arg(m_name));
        m_size = info.size();
        m_mdb = mdb_open(platform::narrowFileName(path).constData(), MDB_NOFLAGS);
        if (!m_mdb)
            throw DataError(QCoreApplication::translate("JetImport", "%1 bir Jet (Access) veritabanı dosyası değil ya da bozuk.").arg(m_name));
        // A constructor that throws runs no destructor: the handle is closed here.
        try {
            if (m_mdb->f->jet_version != MDB_VER_JET4)
                throw DataError(QCoreApplication::translate("JetImport", "%1 bir Jet 4.0 (Access 2000-2003) dosyası değil; yalnızca Jet 4.0 dosyaları aktarılabilir.").arg(m_name));
            if (!catalogPageMapUsable())
                throw damagedFileError(m_name);
            // Read once: reading the catalog again would free the entries open tables point at.
            if (!mdb_read_catalog(m_mdb, MDB_TABLE))
                throw DataError(QCoreApplication::translate("JetImport", "%1 dosyasının tablo listesi okunamadı.").arg(m_name));
        } catch (...) {
            mdb_close(m_mdb);
            throw;
        }
    }
    ~JetSource()
    {
        if (m_mdb)
            mdb_close(m_mdb);
    }
    JetSource(const JetSource &) = delete;
    JetSource &operator=(const JetSource &) = delete;

    MdbHandle *handle() const { return m_mdb; }
    const QString &name() const { return m_name; }
    qint64 fileSize() const { return m_size; }

    MdbCatalogEntry *findTable(const char *name) const
    {
        for (guint i = 0; i < m_mdb->catalog->len; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && g_ascii_strcasecmp(entry->object_name, name) == 0)
                return entry;
        }
        return nullptr;
    }

private:
    // Whether the table list's page map, which the library reads the list's rows by without a
    // check, holds at least its kind: an empty one would be read through a null pointer (GLib's
    // copy of nothing) or from an allocation of no bytes. A map that is not there at all the
    // library refuses itself.
    bool catalogPageMapUsable() const
    {
        constexpr unsigned long catalogDefinitionPage = 2;
        if (mdb_read_pg(m_mdb, catalogDefinitionPage) != m_mdb->fmt->pg_size || m_mdb->pg_buf[0] != MDB_PAGE_TABLE)
            return true;
        const int pageRow = int(mdb_get_int32(m_mdb->pg_buf, m_mdb->fmt->tab_usage_map_offset));
        void *page = nullptr;
        int start = 0;
        size_t size = 0;
        if (mdb_find_pg_row(m_mdb, pageRow, &page, &start, &size) != 0)
            return true;
        return size > 0;
    }

    QString m_name;
    qint64 m_size = 0;
    MdbHandle *m_mdb = nullptr;
};

// One table of the file and the plan to copy it into its table of the store: which Jet column
// feeds which stored column. Rows are read page by page, never held.
class TableCopy final
{
public:
    TableCopy(const JetSource &source, const TableDef &def) : m_source(source), m_def(def)
    {
        MdbCatalogEntry *entry = source.findTable(def.name);
        if (!entry)
            throw DataError(QCoreApplication::translate("JetImport", "%1 dosyasında %2 tablosu yok; aktarılamadı.").arg(source.name(), tableName()));
        m_table = mdb_read_table(entry);
        if (!m_table)
            throw DataError(QCoreApplication::translate("JetImport", "%1 dosyasındaki %2 tablosu okunamadı.").arg(source.name(), tableName()));
        // A constructor that throws runs no destructor: the table definition is freed here.
        try {
            plan();
        } catch (...) {
            mdb_free_tabledef(m_table);
            throw;
        }
    }

    // Which Jet column feeds which stored column.
    void plan()
    {
        const JetSource &source = m_source;
        const TableDef &def = m_def;
        if (!mdb_read_columns(m_table))
            throw DataError(QCoreApplication::translate("JetImport", "%1 dosyasındaki %2 tablosu okunamadı.").arg(m_source.name(), tableName()));
        checkDefinition();
        m_fields.resize(m_table->num_cols);

        for (int i = 0; i < def.columnCount(); ++i) {
            const ColumnDef &c = def.column(i);
            if (c.hidden)
                continue; // a row key of our own, numbered by the new database
            const QString name = QLatin1StringView(c.name);
            const int jet = jetColumnIndex(name);
            if (jet < 0)
                throw DataError(QCoreApplication::translate("JetImport", "%1 dosyasındaki %2 tablosunda %3 sütunu yok; aktarılamadı.")
                                    .arg(source.name(), tableName(), name));
            MdbColumn *col = jetColumn(jet);
            if (!accepts(c.kind, col->col_type))
                throw DataError(QCoreApplication::translate("JetImport", "%1 dosyasındaki %2 tablosunun %3 sütunu aktarılamıyor: türü %4, beklenen %5.")
                                    .arg(source.name(), tableName(), name, jetTypeName(col->col_type), expectedTypeName(c.kind)));
            m_columns.push_back({i, jet});
        }
        m_idColumn = jetColumnIndex(QStringLiteral("id"));
    }
    ~TableCopy()
    {
        if (m_table)
            mdb_free_tabledef(m_table);
    }
    TableCopy(const TableCopy &) = delete;
    TableCopy &operator=(const TableCopy &) = delete;

    QString tableName() const { return QLatin1StringView(m_def.name); }
    const TableDef &definition() const { return m_def; }

    qint64 copyInto(Database &db, const JetImportProgress &progress)
    {
        QStringList names, marks;
        for (const Mapped &m : m_columns) {
            names << QStringLiteral("\"%1\"").arg(QLatin1StringView(m_def.column(m.stored).name));
            marks << QStringLiteral("?");
        }
        auto insert = db.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                     .arg(tableName(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        return copyRows(*insert, progress);
    }

    // Every row read and converted as the copy does, and nothing kept.
    void readThrough()
    {
        Discard discard;
        copyRows(discard, {});
    }

private:
    struct Mapped
    {
        int stored; // column of the table definition
        int jet;    // column of the Jet table
    };

    // Takes a read-through's values as a statement would, and keeps none.
    struct Discard
    {
        void bindNull(int) {}
        void bindInt(int, qint64) {}
        void bindReal(int, double) {}
        void bindText(int, const QString &) {}
        void bindFlag(int, bool) {}
        void bindFixed(int, qint64, int) {}
        void bindDateTime(int, qint64) {}
        qint64 execute() { return 1; }
    };

    template <typename Target>
    qint64 copyRows(Target &insert, const JetImportProgress &progress)
    {
        const qint64 total = m_table->num_rows;
        if (progress)
            progress(tableName(), 0, total);
        mdb_rewind_table(m_table);
        m_pageRows = m_nextRow = 0;
        m_scanPage = 1;
        qint64 done = 0;
        while (nextRow()) {
            ++done;
            for (size_t p = 0; p < m_columns.size(); ++p) {
                try {
                    bind(insert, int(p), m_columns[p]);
                } catch (const ValueError &e) {
                    throw DataError(rowLabel(done) + QCoreApplication::translate("JetImport", ", %1 sütunu: %2")
                                                         .arg(QLatin1StringView(m_def.column(m_columns[p].stored).name), e.message()));
                }
            }
            try {
                insert.execute();
            } catch (const DataError &e) {
                throw DataError(rowLabel(done) + QStringLiteral(": ") + e.message());
            }
            if (progress && done % 2048 == 0)
                progress(tableName(), done, total);
        }
        // The library skips rows it cannot place on a page; a count that falls short of the
        // table's own is a damaged file, and a partial copy would lose bookings unseen.
        if (done != total)
            throw DataError(QCoreApplication::translate("JetImport", "%1 dosyasındaki %2 tablosu %3 satır bildiriyor ama %4 satır okunabildi; dosya bozuk olabilir "
                                           "(Access'te \"Veritabanını Sıkıştır ve Onar\" ile onarıp yeniden deneyin).")
                                .arg(m_source.name(), tableName()).arg(total).arg(done));
        if (progress)
            progress(tableName(), done, total);
        return done;
    }

    // What the table's definition says of its columns must hold together before a row is read by
    // it: the library takes each column's number as the place of its bit in a row's NULL mask,
    // and its offsets as where its value lies, unchecked, so one wrong byte there turns every
    // value of a column into NULL or into another column's bytes without a word. Each column
    // has a number of its own below the column count; each variable-size one a place of its own
    // in the rows' offset table; fixed-size values have the size of their type and do not
    // overlap; and a type is stored the way it is always stored.
    void checkDefinition() const
    {
        const auto damaged = [&](const MdbColumn *col) {
            return DataError(QCoreApplication::translate("JetImport", "%1 dosyasındaki %2 tablosunun tanımı bozuk (%3 sütunu); tablo okunamaz. "
                                                         "Access'te \"Veritabanını Sıkıştır ve Onar\" ile onarıp yeniden deneyin.")
                                 .arg(m_source.name(), tableName(), QString::fromUtf8(col ? col->name : "?")));
        };
        const unsigned count = m_table->num_cols;
        if (!m_table->columns || m_table->columns->len != count)
            throw damaged(nullptr);
        std::vector<bool> numberTaken(count, false);
        std::vector<bool> placeTaken(m_table->num_var_cols, false);
        struct Span
        {
            int begin;
            int end;
            const MdbColumn *col;
        };
        std::vector<Span> fixedSpans;
        for (unsigned i = 0; i < count; ++i) {
            const MdbColumn *col = jetColumn(int(i));
            if (col->col_num < 0 || unsigned(col->col_num) >= count || numberTaken[size_t(col->col_num)])
                throw damaged(col);
            numberTaken[size_t(col->col_num)] = true;
            const int size = valueSize(col->col_type);
            // Texts, memos and OLE objects always lie in the variable part of a row; numbers,
            // dates and flags in the fixed part; Decimal and Binary in either.
            switch (col->col_type) {
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_OLE:
                if (col->is_fixed)
                    throw damaged(col);
                break;
            case MDB_NUMERIC:
            case MDB_BINARY:
                break;
            default:
                if (!col->is_fixed)
                    throw damaged(col);
            }
            if (!col->is_fixed) {
                if (col->var_col_num >= m_table->num_var_cols || placeTaken[col->var_col_num])
                    throw damaged(col);
                placeTaken[col->var_col_num] = true;
            } else if (col->col_type != MDB_BOOL) {
                if ((size > 0 && col->col_size != size) || col->col_size <= 0 || col->fixed_offset < 0)
                    throw damaged(col);
                fixedSpans.push_back({col->fixed_offset, col->fixed_offset + col->col_size, col});
            }
        }
        std::sort(fixedSpans.begin(), fixedSpans.end(), [](const Span &a, const Span &b) { return a.begin < b.begin; });
        for (size_t i = 1; i < fixedSpans.size(); ++i)
            if (fixedSpans[i].begin < fixedSpans[i - 1].end)
                throw damaged(fixedSpans[i].col);
    }

    MdbHandle *mdb() const { return m_source.handle(); }
    MdbColumn *jetColumn(int i) const { return static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, guint(i))); }

    int jetColumnIndex(const QString &name) const
    {
        for (unsigned i = 0; i < m_table->num_cols; ++i)
            if (QString::fromUtf8(jetColumn(int(i))->name).compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    // Reads the table's next data page into the page buffer; false after the last. The table's
    // page map says where they are; a map of a kind the library does not know (a damaged one)
    // makes it look at every page of the file, after a warning in English on the standard
    // error: here every page is looked at without one.
    bool nextDataPage()
    {
        MdbHandle *h = mdb();
        const bool knownMap = m_table->usage_map && m_table->map_sz > 0 && m_table->usage_map[0] <= 1;
        if (knownMap)
            return mdb_read_next_dpg(m_table) != 0;
        const qint64 pages = m_source.fileSize() / h->fmt->pg_size;
        while (m_scanPage < pages) {
            const guint32 page = guint32(m_scanPage++);
            if (mdb_read_pg(h, page) != h->fmt->pg_size)
                return false;
            if (h->pg_buf[0] == MDB_PAGE_DATA && mdb_get_int32(h->pg_buf, 4) == long(m_table->entry->table_pg))
                return true;
        }
        return false;
    }

    // Steps to the next live row of the table, as the library's own row fetch does, but keeps
    // the cracked fields: they tell a NULL text from an empty one, and give the raw bytes.
    bool nextRow()
    {
        MdbHandle *h = mdb();
        for (;;) {
            if (m_nextRow >= m_pageRows) {
                if (!nextDataPage())
                    return false;
                m_pageRows = mdb_get_int16(h->pg_buf, h->fmt->row_count_offset);
                m_nextRow = 0;
                continue;
            }
            int start = 0;
            size_t size = 0;
            if (mdb_find_row(h, m_nextRow++, &start, &size) == -1 || size == 0)
                continue;
            if (start & rowDeletedFlag)
                continue;
            const auto damagedRow = [&] {
                return DataError(QCoreApplication::translate("JetImport", "%1 dosyasındaki %2 tablosunun bir satırı okunamadı; dosya bozuk olabilir.")
                                     .arg(m_source.name(), tableName()));
            };
            m_rowBegin = start & rowOffsetMask;
            m_rowEnd = m_rowBegin + int(size);
            // A row begins with the number of columns it holds and ends with its NULL mask.
            if (size < 3)
                throw damagedRow();
            const int rowColumns = mdb_get_int16(h->pg_buf, m_rowBegin);
            const int maskSize = (rowColumns + 7) / 8;
            if (rowColumns < 1 || maskSize + 2 > int(size))
                throw damagedRow();
            // Fixed-size values lie between the column count and the first variable-size one;
            // those between it and the end of the data, as the row's offset table places them.
            m_fixedEnd = m_varEnd = m_rowEnd - maskSize;
            if (m_table->num_var_cols > 0) {
                const int table = m_rowEnd - maskSize - 2; // the count of variable-size values
                if (table < m_rowBegin + 2)
                    throw damagedRow();
                const int varCount = mdb_get_int16(h->pg_buf, table);
                const int first = table - 2 * (varCount + 1); // offsets, last first, end of data last
                if (first < m_rowBegin + 2)
                    throw damagedRow();
                m_fixedEnd = m_rowBegin + mdb_get_int16(h->pg_buf, table - 2);
                m_varEnd = m_rowBegin + mdb_get_int16(h->pg_buf, first);
                if (m_fixedEnd < m_rowBegin + 2 || m_fixedEnd > m_varEnd || m_varEnd > first)
                    throw damagedRow();
            }
            if (mdb_crack_row(m_table, m_rowBegin, size, m_fields.data()) < 0)
                throw damagedRow();
            // A row written before a column was added does not hold it: its value is empty (the
            // library would read a bit beyond the row's NULL mask).
            for (unsigned i = 0; i < m_table->num_cols; ++i)
                if (jetColumn(int(i))->col_num >= rowColumns)
                    m_fields[i].is_null = 1;
            return true;
        }
    }

    // The bytes of a non-NULL value, checked to lie within its part of the row: the fixed part
    // for a fixed-size value, the variable part for the others.
    const unsigned char *bytes(const MdbField &f, int type) const
    {
        const int needed = valueSize(type);
        const int begin = f.is_fixed ? m_rowBegin + 2 : m_fixedEnd;
        const int end = f.is_fixed ? m_fixedEnd : m_varEnd;
        if (f.start < begin || f.siz < needed || f.start + f.siz > end)
            throw ValueError(QCoreApplication::translate("JetImport", "değer okunamadı; dosya bozuk olabilir."));
        return mdb()->pg_buf + f.start;
    }

    // An exact integer value of an integer, Currency or Decimal column as a count of 10^-decimals.
    qint64 fixed(const MdbField &f, const MdbColumn &col, int decimals) const
    {
        const unsigned char *p = bytes(f, col.col_type);
        switch (col.col_type) {
        case MDB_BYTE: return jetvalue::rescale(p[0], 0, decimals);
        case MDB_INT: return jetvalue::rescale(jetvalue::int16At(p), 0, decimals);
        case MDB_LONGINT: return jetvalue::rescale(jetvalue::int32At(p), 0, decimals);
        case MDB_MONEY: return jetvalue::rescale(jetvalue::int64At(p), 4, decimals);
        case MDB_NUMERIC:
            // Exact, as the library's own decimal text, which costs it a hundred times more. The
            // library reads a Decimal's precision into col_scale and its scale into col_prec.
            return jetvalue::fixedFromDecimal(jetvalue::numericText(p, col.col_prec), decimals);
        default:
            throw ValueError(QCoreApplication::translate("JetImport", "türü %1; aktarılamaz.").arg(jetTypeName(col.col_type)));
        }
    }

    template <typename Target>
    void bind(Target &st, int param, const Mapped &m) const
    {
        const ColumnDef &c = m_def.column(m.stored);
        const MdbField &f = m_fields[size_t(m.jet)];
        const MdbColumn &col = *jetColumn(m.jet);
        // A Yes/No value lives in the row's NULL mask itself: set means yes.
        if (c.kind == ColumnKind::Flag) {
            st.bindFlag(param, !f.is_null);
            return;
        }
        if (f.is_null) {
            if (c.kind == ColumnKind::AutoIncrement)
                throw ValueError(QCoreApplication::translate("JetImport", "boş; her satırın bir numarası olmalı."));
            st.bindNull(param);
            return;
        }
        switch (c.kind) {
        case ColumnKind::AutoIncrement:
        case ColumnKind::Integer:
            st.bindInt(param, fixed(f, col, 0));
            return;
        case ColumnKind::Text: {
            const QString text = f.siz == 0 ? QString() : jetvalue::text(bytes(f, col.col_type), size_t(f.siz));
            if (c.size > 0 && text.size() > c.size)
                throw ValueError(QCoreApplication::translate("JetImport", "metin %1 karakter; bu sütun en çok %2 karakter alır.").arg(text.size()).arg(c.size));
            st.bindText(param, text);
            return;
        }
        case ColumnKind::Date:
            st.bindDateTime(param, jetvalue::dateTime(jetvalue::doubleAt(bytes(f, col.col_type))));
            return;
        case ColumnKind::Money:
            st.bindFixed(param, fixed(f, col, 4), 4);
            return;
        case ColumnKind::Lots: {
            const qint64 lots = fixed(f, col, 0);
            // The widest lot count both engines hold (NUMERIC(18,0)).
            constexpr qint64 limit = 1'000'000'000'000'000'000;
            if (lots >= limit || lots <= -limit)
                throw ValueError(QCoreApplication::translate("JetImport", "%1 lot sayısı çok büyük.").arg(lots));
            st.bindFixed(param, lots, 0);
            return;
        }
        case ColumnKind::Rate: {
            const unsigned char *p = bytes(f, col.col_type);
            st.bindReal(param, jetvalue::finiteRate(col.col_type == MDB_FLOAT ? double(jetvalue::singleAt(p)) : jetvalue::doubleAt(p)));
            return;
        }
        case ColumnKind::Flag:
            break;
        }
    }

    QString rowLabel(qint64 rowNumber) const
    {
        QString label = QCoreApplication::translate("JetImport", "%1, %2 tablosu, %3. satır").arg(m_source.name(), tableName()).arg(rowNumber);
        if (m_idColumn >= 0) {
            const MdbField &f = m_fields[size_t(m_idColumn)];
            const MdbColumn &col = *jetColumn(m_idColumn);
            if (!f.is_null && col.col_type == MDB_LONGINT && f.siz >= 4 && f.start >= 0 && f.start + 4 <= mdb()->fmt->pg_size)
                label += QCoreApplication::translate("JetImport", " (id %1)").arg(jetvalue::int32At(mdb()->pg_buf + f.start));
        }
        return label;
    }

    const JetSource &m_source;
    const TableDef &m_def;
    MdbTableDef *m_table = nullptr;
    std::vector<Mapped> m_columns;
    std::vector<MdbField> m_fields;
    int m_idColumn = -1;
    int m_pageRows = 0;
    int m_nextRow = 0;
    // The bytes of the row last read, on the page.
    int m_rowBegin = 0;
    int m_rowEnd = 0;
    qint64 m_scanPage = 1; // the next page to look at where the page map cannot say
    int m_fixedEnd = 0; // where the variable part begins
    int m_varEnd = 0;   // where the data ends
};

using Plans = std::vector<std::unique_ptr<TableCopy>>;

std::vector<JetImportCount> copyAll(Plans &plans, Database &db, const JetImportProgress &progress)
{
    std::vector<JetImportCount> counts;
    for (auto &plan : plans)
        counts.push_back({plan->tableName(), plan->copyInto(db, progress)});
    return counts;
}

std::vector<JetImportCount> importIntoSqlite(Plans &plans, const QString &path, const JetImportProgress &progress)
{
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    if (target.exists() || target.isSymLink())
        throw DataError(QCoreApplication::translate("JetImport", "Hedef veritabanı zaten var: %1. Aktarım yalnızca yeni bir veritabanına yapılır; "
                                       "var olan bir veritabanının üzerine yazılmaz, içine de eklenmez.").arg(shown));
    if (!target.absoluteDir().exists())
        throw DataError(QCoreApplication::translate("JetImport", "Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(target.absolutePath())));

    // Built under a temporary name of its own and renamed at the end, so a failure leaves no half
    // database and the target name never holds an unfinished one; what a killed import left goes
    // at the next one.
    NewFile file(target.absoluteFilePath(), NewFile::Temporary::NameOnly);
    std::vector<JetImportCount> counts;
    {
        auto db = Database::createSqlite(file.temporaryPath());
        db->begin();
        db->createSchema();
        counts = copyAll(plans, *db, progress);
        // AUTOINCREMENT keys follow the largest id stored, so no counter needs setting here.
        db->commit();
    }
    file.commit();
    return counts;
}

std::vector<JetImportCount> importIntoPostgres(Plans &plans, const QString &url, const JetImportProgress &progress)
{
    auto db = Database::open(url);
    QStringList made;
    for (const auto &plan : plans)
        made << plan->tableName();
    made << QLatin1StringView(schema::fiyat().name); // made empty beside them
    for (const TableDef *t : schema::capitalEventTables())
        made << QLatin1StringView(t->name);
    for (const QString &table : made)
        if (db->columnsOf(table))
            throw DataError(QCoreApplication::translate("JetImport", "Hedef veritabanında %1 tablosu zaten var (%2). Aktarım yalnızca altı tablodan hiçbirini "
                                           "içermeyen bir veritabanına yapılır; var olan tablolara yazılmaz.")
                                .arg(table, db->displayName()));
    // PostgreSQL's DDL is transactional: the tables come and go with the rows.
    db->begin();
    try {
        db->createSchema();
        auto counts = copyAll(plans, *db, progress);
        for (const auto &plan : plans)
            db->resetKeySequence(plan->definition());
        db->commit();
        return counts;
    } catch (...) {
        try {
            db->rollback();
        } catch (const DataError &) {
            // The connection is gone and the transaction with it; the first error is the one to show.
        }
        throw;
    }
}

// Reads every row through as the copy will, keeping nothing: 0 when the file was read through,
// 1 when the import's own checks refused it (the message in refusal), 2 otherwise.
int readJetFileThrough(const QString &mdbPath, QString &refusal)
{
    try {
        JetSource source(mdbPath);
        for (const TableDef *t : schema::allTables())
            TableCopy(source, *t).readThrough();
    } catch (const VelmorError &e) {
        refusal = e.message();
        return 1;
    } catch (...) {
        return 2;
    }
    return 0;
}

// How a child that gave no answer ended, for the message.
QString howChildEnded(const QProcess &child)
{
    if (child.exitStatus() == QProcess::NormalExit)
        return QCoreApplication::translate("JetImport", "çıkış kodu %1").arg(child.exitCode());
#ifdef Q_OS_WIN
    return QCoreApplication::translate("JetImport", "çıkış kodu 0x%1").arg(uint(child.exitCode()), 8, 16, QLatin1Char('0'));
#else
    return QCoreApplication::translate("JetImport", "sinyal %1").arg(child.exitCode());
#endif
}

// Whether a child that did not exit was taken down by a fault of its own (the Jet reader led
// astray) rather than stopped from outside.
bool childCrashed(const QProcess &child)
{
    if (child.exitStatus() != QProcess::CrashExit)
        return false;
#ifdef Q_OS_WIN
    // An exception's code; QProcess::kill() ends a process with 0xf291.
    return child.exitCode() != 0xf291;
#else
    const int sig = child.exitCode();
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGABRT || sig == SIGTRAP || sig == SIGSYS;
#endif
}

// libmdb follows the page numbers and offsets a file gives without checking all of them: a
// damaged file can make it read through a null or stray pointer and take the program down with
// it. So the file is first read through, every row converted as the copy will do, by a Velmor of
// its own ("Velmor import-mdb --read-through FILE"), which writes nothing but its answer; only
// when that child answers that the file was read whole does the import read the file itself,
// making the same calls on the same bytes. A refusal of the child's (our own checks) is the
// import's, so a damaged file is read once. The library writes what it finds wrong in English to
// the standard error; the child's goes to the null device, and the user reads the refusal in
// Turkish. A child that cannot be started, crashes, is stopped or answers anything else is a
// refusal too: the file is never read here unchecked.
void readThroughApart(const QString &mdbPath)
{
    const QString shown = QDir::toNativeSeparators(mdbPath);
    QProcess child;
    child.setProgram(readThroughProgram());
    child.setArguments({QStringLiteral("import-mdb"), QStringLiteral("--read-through"), QFileInfo(mdbPath).absoluteFilePath()});
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start();
    if (!child.waitForStarted(-1))
        throw DataError(QCoreApplication::translate("JetImport", "%1 aktarılmadı: dosyayı önceden okuyacak Velmor (%2) başlatılamadı. "
                                                    "Hiçbir şey yazılmadı.")
                            .arg(shown, QDir::toNativeSeparators(child.program())));
    child.waitForFinished(-1);
    const QByteArray answer = child.readAllStandardOutput();
    if (child.exitStatus() == QProcess::NormalExit) {
        if (child.exitCode() == 0 && answer == answerRead)
            return;
        if (child.exitCode() == 1 && answer.startsWith(answerRefused)) {
            const QByteArray message = answer.sliced(answerRefused.size());
            const QString refusal = QString::fromUtf8(message);
            // Whole UTF-8 text only: a cut or stray byte is no answer.
            if (refusal.toUtf8() == message && !refusal.trimmed().isEmpty())
                throw DataError(refusal.trimmed());
        }
    }
    if ((child.exitStatus() == QProcess::NormalExit && child.exitCode() == 2 && answer == answerFailed) || childCrashed(child))
        throw damagedFileError(shown);
    throw DataError(QCoreApplication::translate("JetImport", "%1 aktarılmadı: dosyayı önceden okuyan Velmor işlemi yarıda kaldı ya da "
                                                "anlaşılmayan bir yanıt verdi (%2). Hiçbir şey yazılmadı; yeniden deneyin.")
                        .arg(shown, howChildEnded(child)));
}

} // namespace

ReadThroughAnswer answerReadThrough(const QString &mdbPath)
{
#ifdef Q_OS_WIN
    // A crash ends this child without Windows' error box; the importing program reports it.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
#endif
    QString refusal;
    switch (readJetFileThrough(mdbPath, refusal)) {
    case 0: return {answerRead.toByteArray(), 0};
    case 1: return {answerRefused.toByteArray() + refusal.toUtf8() + '\n', 1};
    default: return {answerFailed.toByteArray(), 2};
    }
}

void setReadThroughProgram(const QString &program)
{
    readThroughProgramName() = program;
}

std::vector<JetImportCount> importJetFile(const QString &mdbPath, const QString &databaseSetting, const JetImportProgress &progress)
{
    if (QFileInfo(mdbPath).isFile())
        readThroughApart(mdbPath);
    JetSource source(mdbPath);
    // Every table and column is checked before the target is touched.
    Plans plans;
    for (const TableDef *t : schema::allTables())
        plans.push_back(std::make_unique<TableCopy>(source, *t));

    const DatabaseSetting setting(databaseSetting);
    if (setting.isPostgres())
        return importIntoPostgres(plans, setting.text(), progress);
    return importIntoSqlite(plans, setting.text(), progress);
}
