// Times the report's PDF, XLSX and CSV exports of an analysis of N rows (default 100000) with the
// delivered layout. Writes the rows as a plain CSV for the LibreOffice side of the comparison
// (see ./run) and prints one "name seconds" line per export.
//
//   bench_report_export OUTDIR [ROWS [FORMATS]]
//
// FORMATS: comma separated keys of the export verb (pdf,xlsx,csv by default), for profiling one
// format or keeping other formats' output to compare.
#include "report/engine.h"
#include "report/exports.h"
#include "store/database.h"
#include "store/tablecursor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

void fill(Database &db, TableCursor &analiz, int rows)
{
    db.begin();
    for (int id = 1; id <= rows; ++id) {
        analiz.append();
        analiz.field("id").setInteger(id);
        analiz.field("hisse_sahibi").setString(id % 3 ? QStringLiteral("Ayşe Yılmaz") : QStringLiteral("Mehmet Öztürk"));
        analiz.field("hisse_adi").setString(QStringLiteral("HIS%1").arg(id % 400));
        analiz.field("a_tar").setDate(QDate(2023, 1, 1).addDays(id % 365));
        analiz.field("s_tar").setDate(QDate(2024, 1, 1).addDays(id % 365));
        analiz.field("a_deger_fiyat").setMoney(Money::fromCount(100000 + id % 5000));
        analiz.field("s_deger_fiyat").setMoney(Money::fromCount(110000 + id % 7000));
        analiz.field("a_komadi").setString(QStringLiteral("Standart"));
        analiz.field("s_komadi").setString(QStringLiteral("İndirimli"));
        analiz.field("a_komisyon").setFloat(0.002);
        analiz.field("s_komisyon").setFloat(0.001);
        analiz.field("a_lot_adet").setInteger(100 + id % 900);
        analiz.field("s_lot_adet").setInteger(100 + id % 900);
        analiz.field("a_komsuz_tutar").setMoney(Money::fromCount(10000000LL + id * 37LL));
        analiz.field("s_komsuz_tutar").setMoney(Money::fromCount(11000000LL + id * 41LL));
        analiz.field("a_komlu_tutar").setMoney(Money::fromCount(10020000LL + id * 37LL));
        analiz.field("s_komlu_tutar").setMoney(Money::fromCount(10989000LL + id * 41LL));
        analiz.field("stopaj").setFloat(10);
        analiz.field("stopaj_tutar").setMoney(Money::fromCount(96900 + id % 1000));
        analiz.field("net_tutar").setMoney(Money::fromCount(872100 + id % 9000));
        analiz.post();
    }
    db.commit();
}

// The same rows as LibreOffice reads them: comma separated, plain numbers, ISO dates.
void writeRowsCsv(const TableCursor &analiz, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw VelmorError(QStringLiteral("cannot write %1").arg(path));
    QTextStream out(&f);
    const TableDef &t = analiz.table();
    QStringList names;
    for (int c = 0; c < t.columnCount(); ++c)
        if (!t.column(c).hidden)
            names << QLatin1StringView(t.column(c).name);
    out << names.join(u',') << '\n';
    for (int r = 0; r < analiz.storedRowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.columnCount(); ++c) {
            const ColumnDef &def = t.column(c);
            if (def.hidden)
                continue;
            const Cell cell = analiz.storedCell(r, c);
            switch (def.kind) {
            case ColumnKind::Money: cells << Money::fromCount(cell.i).toDecimalString(); break;
            case ColumnKind::Rate: cells << QString::number(cell.d); break;
            case ColumnKind::Date: cells << storedate::date(cell.i).toString(Qt::ISODate); break;
            case ColumnKind::Text: cells << cell.s; break;
            default: cells << QString::number(cell.i); break;
            }
        }
        out << cells.join(u',') << '\n';
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_report_export OUTDIR [ROWS [FORMATS]]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const int rows = argc > 2 ? std::atoi(argv[2]) : 100000;
    // Only some formats, for profiling one of them.
    const QStringList wanted = QString::fromLocal8Bit(argc > 3 ? argv[3] : "pdf,xlsx,csv").split(u',');
    try {
        QDir().mkpath(outDir);
        const QString dbPath = outDir + QStringLiteral("/bench.db");
        QFile::remove(dbPath);
        auto db = Database::createSqlite(dbPath);
        db->createSchema();
        TableCursor analiz(*db, schema::analiz(), QStringLiteral("AnalizDB1"));
        analiz.open();
        fill(*db, analiz, rows);
        writeRowsCsv(analiz, outDir + QStringLiteral("/rows.csv"));

        const ReportLayout layout = defaultAnalysisLayout();
        const CursorReportData data(analiz);
        for (const ExportFormatInfo &f : exportFormats()) {
            const ExportFormatInfo *info = &f;
            const ExportFormat format = f.format;
            if (!wanted.contains(QLatin1StringView(info->key)))
                continue;
            QElapsedTimer timer;
            timer.start();
            // The whole path of a user's export: build the report, then write it.
            ReportEngine engine(layout, data, ReportFormats::fromLocale(QLocale(QLocale::Turkish, QLocale::Turkey)),
                                QDateTime::currentDateTime());
            engine.prepare();
            exportReport(engine, format, outDir + QStringLiteral("/velmor.") + QLatin1StringView(info->suffix));
            std::printf("velmor_%s %.3f pages=%d\n", info->key, timer.nsecsElapsed() / 1e9, engine.pageCount());
            std::fflush(stdout);
        }
    } catch (const VelmorError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
