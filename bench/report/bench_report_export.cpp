// Times the report's PDF, XLSX and CSV exports of an analysis of N rows (default 100000) with the
// delivered layout, over varied rows drawn from a fixed seed. Writes the rows as a plain CSV for the LibreOffice side of the comparison
// (see ./run) and prints one "name seconds" line per export.
//
//   bench_report_export OUTDIR [ROWS [FORMATS]]
//
// FORMATS: comma separated keys of the export verb (pdf,xlsx,csv by default), for profiling one
// format or keeping other formats' output to compare.
#include "report/engine.h"
#include "report/exports.h"
#include "store/columns.h"
#include "store/database.h"
#include "store/tablecursor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// Rows as a user's books give them: owners and stocks from long lists, dates over years, and
// amounts of every size from a few kuruş to hundreds of billions of lira, each drawn at random
// from a fixed seed, so that every run times the same rows. Repeating a few names and amounts
// would let the text caches find nearly every value already laid out and time less than a user
// waits for.
constexpr quint32 Seed = 20241105;
constexpr qint64 Largest = 99999999999999LL * 100; // 999,999,999,999.99 TL in ten-thousandths

// A whole number of kuruş spread evenly over the orders of magnitude from 1 to 10^digits.
qint64 anySize(QRandomGenerator &rng, int digits)
{
    const double exponent = rng.generateDouble() * digits;
    return std::max<qint64>(1, qint64(std::pow(10.0, exponent)));
}

void fill(Database &db, TableCursor &analiz, int rows)
{
    static const char *const firstNames[] = {"Ayşe", "Mehmet", "Fatma", "Mustafa", "Emine", "Ahmet", "Hatice", "Ali",
                                             "Zeynep", "Hüseyin", "Elif", "Hasan", "Şule", "İbrahim", "Özge", "Çağlar",
                                             "Gülşen", "Ömer", "İpek", "Yusuf", "Büşra", "Murat", "Ebru", "Kağan"};
    static const char *const surnames[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk",
                                           "Aydın", "Özdemir", "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara",
                                           "Koç", "Kurt", "Özkan", "Şimşek", "Polat", "Erdoğan", "Güneş", "Akgül"};
    static const char *const commissions[] = {"Standart", "İndirimli", "Komisyonsuz", "Kurumsal", "Özel %0,15"};
    QRandomGenerator rng(Seed);
    QStringList stocks;
    for (int i = 0; i < 600; ++i) {
        QString code;
        const int letters = 4 + int(rng.bounded(2));
        for (int l = 0; l < letters; ++l)
            code += QChar(u'A' + int(rng.bounded(26)));
        stocks << code;
    }
    db.begin();
    for (int id = 1; id <= rows; ++id) {
        const QString owner = QStringLiteral("%1 %2").arg(QString::fromUtf8(firstNames[rng.bounded(int(std::size(firstNames)))]),
                                                          QString::fromUtf8(surnames[rng.bounded(int(std::size(surnames)))]));
        const QDate bought = QDate(2015, 1, 1).addDays(rng.bounded(3650));
        const qint64 lots = anySize(rng, 6);
        // Prices per lot in ten-thousandths, from 0.01 TL to about 100,000 TL.
        const qint64 buyPrice = anySize(rng, 7) * 100;
        const qint64 sellPrice = std::max<qint64>(100, qint64(double(buyPrice) * (0.5 + rng.generateDouble())));
        // Amounts of every size up to 999,999,999,999.99 TL, whatever price times lots gives:
        // up to a billion lira, and one row in a thousand up to the largest the layout has room
        // for (the sums of 100,000 rows stay within Money's range).
        const qint64 buyAmount = anySize(rng, rng.bounded(1000) == 0 ? 14 : 11) * 100;
        const qint64 sellAmount =
            std::clamp<qint64>(qint64(double(buyAmount) * (0.5 + rng.generateDouble())) / 100 * 100, 100, Largest);
        const double buyRate = 0.001 * rng.bounded(4);
        const double sellRate = 0.001 * rng.bounded(4);
        const qint64 buyWith = std::min(Largest, buyAmount + qint64(double(buyAmount) * buyRate));
        const qint64 sellWith = sellAmount - qint64(double(sellAmount) * sellRate);
        static const double stopajRates[] = {0.0, 10.0, 15.0};
        const double stopaj = stopajRates[rng.bounded(3)];
        const qint64 gain = sellWith - buyAmount;
        const qint64 tax = gain > 0 ? qint64(double(gain) * stopaj / 100) : 0;
        analiz.append();
        analiz.field(cols::analiz.id).setInteger(id);
        analiz.field(cols::analiz.hisse_sahibi).setString(owner);
        analiz.field(cols::analiz.hisse_adi).setString(stocks[rng.bounded(int(stocks.size()))]);
        analiz.field(cols::analiz.a_tar).setDate(bought);
        analiz.field(cols::analiz.s_tar).setDate(bought.addDays(rng.bounded(1500)));
        analiz.field(cols::analiz.a_deger_fiyat).setMoney(Money::fromCount(buyPrice));
        analiz.field(cols::analiz.s_deger_fiyat).setMoney(Money::fromCount(sellPrice));
        analiz.field(cols::analiz.a_komadi).setString(QString::fromUtf8(commissions[rng.bounded(int(std::size(commissions)))]));
        analiz.field(cols::analiz.s_komadi).setString(QString::fromUtf8(commissions[rng.bounded(int(std::size(commissions)))]));
        analiz.field(cols::analiz.a_komisyon).setFloat(buyRate);
        analiz.field(cols::analiz.s_komisyon).setFloat(sellRate);
        analiz.field(cols::analiz.a_lot_adet).setInteger(lots);
        analiz.field(cols::analiz.s_lot_adet).setInteger(std::max<qint64>(1, lots - qint64(rng.bounded(quint32(std::min<qint64>(lots, 1000000))))));
        analiz.field(cols::analiz.a_komsuz_tutar).setMoney(Money::fromCount(buyAmount));
        analiz.field(cols::analiz.s_komsuz_tutar).setMoney(Money::fromCount(sellAmount));
        analiz.field(cols::analiz.a_komlu_tutar).setMoney(Money::fromCount(buyWith));
        analiz.field(cols::analiz.s_komlu_tutar).setMoney(Money::fromCount(sellWith));
        analiz.field(cols::analiz.stopaj).setFloat(stopaj);
        analiz.field(cols::analiz.stopaj_tutar).setMoney(Money::fromCount(tax));
        analiz.field(cols::analiz.net_tutar).setMoney(Money::fromCount(gain - tax));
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
            ReportEngine engine(layout, data, CellFormat::fromLocale(QLocale(QLocale::Turkish, QLocale::Turkey)),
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
