// The analysis view's grid and charts after a run of N sales (default 10^6): how long the grid
// takes to show the run's rows and to scroll through them, and the charts' sums, each timed on the
// rows the run left in memory. Without a display it paints offscreen.
//
//   bench_analysis_view DATABASE     a database made by `bench_analyse generate DATABASE N`
#include "analyses/core/analysisrun.h"
#include "analyses/core/chartdata.h"
#include "dbcontrols/dbgrid.h"
#include "store/columns.h"
#include "store/portfolio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

namespace {

double ms(QElapsedTimer &t)
{
    const double v = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_analysis_view DATABASE\n");
        return 2;
    }
    Portfolio p(QString::fromLocal8Bit(argv[1]));
    p.open();
    // The view's grid, as the analysis window builds it, before the run (it is made once).
    DBGrid grid(p.AnalizSource1(),
                {{cols::analiz.hisse_sahibi, QStringLiteral("Hisse Sahibi"), 120},
                 {cols::analiz.hisse_adi, QStringLiteral("Hisse Adı"), 72},
                 {cols::analiz.a_tar, QStringLiteral("Alış Tarihi"), 70},
                 {cols::analiz.a_deger_fiyat, QStringLiteral("Lot Fiyatı"), 60},
                 {cols::analiz.a_lot_adet, QStringLiteral("Lot Adeti"), 52},
                 {cols::analiz.a_komsuz_tutar, QStringLiteral("Kom.suz Alış"), 74},
                 {cols::analiz.s_tar, QStringLiteral("Satış Tarihi"), 70},
                 {cols::analiz.s_deger_fiyat, QStringLiteral("Lot Fiyatı"), 60},
                 {cols::analiz.s_lot_adet, QStringLiteral("Lot Adeti"), 51},
                 {cols::analiz.s_komlu_tutar, QStringLiteral("Kom.lu Satış"), 90},
                 {cols::analiz.stopaj, QStringLiteral("Stpj%"), 29},
                 {cols::analiz.stopaj_tutar, QStringLiteral("Stpj Tutar"), 80},
                 {cols::analiz.net_tutar, QStringLiteral("Net Tutar"), 90}});
    grid.setReadOnly(true);
    grid.resize(1000, 600);

    QElapsedTimer t;
    t.start();
    // A run with the grid hidden, then one with it shown, as when running again from the view.
    runAnalysis(p, AnalysisKind::All, {});
    const double hiddenRun = ms(t);
    grid.show();
    grid.grab();
    t.restart();
    const AnalysisResult r = runAnalysis(p, AnalysisKind::All, {});
    const double run = ms(t);
    QCoreApplication::processEvents();
    grid.grab(); // the first paint of the new rows
    const double shown = ms(t);
    double worst = 0, total = 0;
    const int steps = 200;
    for (int i = 0; i < steps; ++i) {
        QKeyEvent down(QEvent::KeyPress, i % 50 == 49 ? Qt::Key_End : Qt::Key_PageDown,
                       i % 50 == 49 ? Qt::ControlModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &down);
        grid.grab();
        if (i % 50 == 49) {
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
            QCoreApplication::sendEvent(&grid, &home);
            grid.grab();
        }
        const double step = ms(t);
        worst = std::max(worst, step);
        total += step;
    }
    // Dragging the scroll bar through the whole table.
    QScrollBar *bar = grid.verticalScrollBar();
    double worstDrag = 0;
    for (int i = 0; i <= 100; ++i) {
        bar->setValue(int(qint64(bar->maximum()) * i / 100));
        grid.grab();
        worstDrag = std::max(worstDrag, ms(t));
    }
    const AnalysisChartData charts = analysisChartData(p.AnalizDB1());
    const double chartMs = ms(t);
    std::printf("rows %d (charts: %d)\n", r.rowsWritten, charts.rows);
    std::printf("run %.0f ms with the grid hidden, %.0f ms with it shown; then grid painted %.1f ms\n", hiddenRun, run, shown);
    std::printf("page down / ctrl+end / ctrl+home, each with a paint: mean %.1f ms, worst %.1f ms\n", total / steps, worst);
    std::printf("scroll bar dragged in 100 steps, each with a paint: worst %.1f ms\n", worstDrag);
    std::printf("chart sums over every row %.0f ms (made only when the charts page is seen)\n", chartMs);
    return 0;
}
