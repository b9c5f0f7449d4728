// The preview and designer windows as the analysis view opens them, on the offscreen platform.
// Only file dialogs and message boxes are answered in the user's stead.
#include "report/analysisreport.h"
#include "report/preparedreport.h"
#include "report/ui/reportdesigner.h"
#include "report/ui/reportpreview.h"
#include "report/ui/reportwindows.h"
#include "reporttestkit.h"
#include "scriptedmessages.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QScrollArea>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs check on the modal window of type W once it shows, then closes it.
template <typename W>
void whenShown(std::function<void(W &)> check, bool *ran)
{
    QTimer::singleShot(0, [check, ran] {
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!w)
            return;
        *ran = true;
        check(*w);
        if (w->isVisible())
            w->reject();
    });
}

QStringList pageTexts(const ReportEngine &engine, int page)
{
    QStringList out;
    for (const BandOutput &b : engine.page(page))
        for (const ItemOutput &o : b.items)
            out << o.text;
    return out;
}

} // namespace

class TestReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printWithoutLayoutFileStillPreviews();
    void invalidLayoutFileIsRefused();
    void layoutSavedFromDesignerShowsInNextPrint();
    void designerCancelChangesNothing();
    void designerWithoutLayoutFileOpensDeliveredLayout();
    void designerFitsTheScreen();
    void previewCommandsFromTheKeyboard();
    void designerEditsBandsAndItems();
    void previewFindsZoomsAndExports();
    void previewOpensFittedToItsZoom();
    void exportTarget_data();
    void exportTarget();
    void exportWithDialogDefaults();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
    // The texts of the boxes that tell of a failure.
    QStringList errors() const { return m_messages.texts({Messages::Kind::Error}); }
    ScriptedMessages m_messages;
    QString m_fileAnswer;
    AnalysisReport m_report;
};

void TestReportWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    m_report.setLayout(ReportLayout{}, QString());
    m_messages.start();
    m_messages.answer = true;
    m_fileAnswer.clear();
    ReportDialogs::setResponder([this](ReportDialogs::Mode, const QString &, const QStringList &) { return m_fileAnswer; });
}

void TestReportWindows::cleanup()
{
    // A watch for a window that never opened goes now, while no window is open, rather than in
    // the next test.
    QCoreApplication::processEvents();
    QDir::setCurrent(m_previousDir);
    m_messages.stop();
    ReportDialogs::setResponder({});
}

void TestReportWindows::printWithoutLayoutFileStillPreviews()
{
    AnalysisFixture fx;
    fx.addRows(3);
    bool ran = false;
    whenShown<ReportPreview>(
        [](ReportPreview &p) {
            QCOMPARE(p.pageCount(), 1);
            QVERIFY(p.engine().layout().isEmpty());
        },
        &ran);
    showReportPreview(m_report, fx.analiz(), nullptr);
    QVERIFY(ran);
    QVERIFY(errors().isEmpty());

    // With the file present, printing uses it.
    saveLayout(deliveredLayout(), QStringLiteral("Analiz.frf"));
    ran = false;
    whenShown<ReportPreview>([](ReportPreview &p) { QVERIFY(pageTexts(p.engine(), 0).contains(QStringLiteral("HIS3"))); }, &ran);
    showReportPreview(m_report, fx.analiz(), nullptr);
    QVERIFY(ran);
    QCOMPARE(m_report.fileName(), QStringLiteral("Analiz.frf"));
}

void TestReportWindows::invalidLayoutFileIsRefused()
{
    AnalysisFixture fx;
    const QByteArray binary("FRF\x02\x01 ikili düzen");
    {
        QFile f(QStringLiteral("Analiz.frf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(binary);
    }
    bool ran = false;
    whenShown<ReportPreview>([](ReportPreview &) {}, &ran);
    showReportPreview(m_report, fx.analiz(), nullptr);
    QVERIFY(!ran);
    QCOMPARE(errors().size(), 1);
    QVERIFY(errors().first().contains(QStringLiteral("\"Analiz.frf\" geçerli bir rapor düzeni değil")));
    QCOMPARE(readAll(QStringLiteral("Analiz.frf")), binary);
}

void TestReportWindows::layoutSavedFromDesignerShowsInNextPrint()
{
    AnalysisFixture fx;
    fx.addRows(4);
    saveLayout(deliveredLayout(), QStringLiteral("Analiz.frf"));
    m_fileAnswer = QDir::current().filePath(QStringLiteral("Analiz.frf"));

    bool ran = false;
    whenShown<ReportDesigner>(
        [](ReportDesigner &d) {
            d.select(0, 0); // the report title's text
            QCOMPARE(d.currentItem()->text, QStringLiteral("Analiz"));
            d.currentItem()->text = QStringLiteral("Yeni Başlık");
            d.changed();
            QVERIFY(d.previewTexts().contains(QStringLiteral("Yeni Başlık")));
            QVERIFY(d.save());
        },
        &ran);
    runReportDesigner(m_report, fx.analiz(), nullptr);
    QVERIFY(ran);
    QCOMPARE(loadLayout(QStringLiteral("Analiz.frf"), schema::analiz()).bands[0].items[0].text, QStringLiteral("Yeni Başlık"));
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Analiz.frf")});

    ran = false;
    whenShown<ReportPreview>(
        [](ReportPreview &p) { QVERIFY(pageTexts(p.engine(), 0).contains(QStringLiteral("Yeni Başlık"))); }, &ran);
    showReportPreview(m_report, fx.analiz(), nullptr);
    QVERIFY(ran);
}

void TestReportWindows::designerCancelChangesNothing()
{
    AnalysisFixture fx;
    // A layout of the user's in the folder: "Düzenle" asks which file to open.
    saveLayout(deliveredLayout(), QStringLiteral("Analiz.frf"));
    saveLayout(deliveredLayout(), QStringLiteral("Başka.frf"));
    const QByteArray before = readAll(QStringLiteral("Başka.frf"));
    m_fileAnswer = QDir::current().filePath(QStringLiteral("Başka.frf"));
    bool ran = false;
    whenShown<ReportDesigner>(
        [](ReportDesigner &d) {
            d.select(0, -1);
            d.removeSelected();
            QCOMPARE(d.layout().band(BandType::ReportTitle), nullptr);
            d.reject();
        },
        &ran);
    runReportDesigner(m_report, fx.analiz(), nullptr);
    QVERIFY(ran);
    QCOMPARE(readAll(QStringLiteral("Başka.frf")), before);
    QCOMPARE(m_report.layout(), deliveredLayout());

    // A cancelled open dialog does nothing at all.
    m_fileAnswer.clear();
    m_report.setLayout(ReportLayout{}, QString());
    ran = false;
    whenShown<ReportDesigner>([](ReportDesigner &) {}, &ran);
    runReportDesigner(m_report, fx.analiz(), nullptr);
    QVERIFY(!ran);
    QVERIFY(m_report.layout().isEmpty());
}

// Without an Analiz.frf in the folder "Düzenle" asks for no file: the designer opens on the
// layout printing uses (here the delivered one, as the program loads it at start-up), and saving
// makes it the folder's Analiz.frf, which the next print reads.
void TestReportWindows::designerWithoutLayoutFileOpensDeliveredLayout()
{
    AnalysisFixture fx;
    fx.addRows(3);
    int asked = 0;
    ReportDialogs::setResponder([&](ReportDialogs::Mode, const QString &, const QStringList &) {
        ++asked;
        return QString();
    });
    for (const ReportLayout &current : {ReportLayout{}, deliveredLayout()}) {
        m_report.setLayout(current, QString());
        QFile::remove(QStringLiteral("Analiz.frf"));
        bool ran = false;
        whenShown<ReportDesigner>(
            [](ReportDesigner &d) {
                QCOMPARE(d.layout(), deliveredLayout());
                d.select(0, 0);
                d.currentItem()->text = QStringLiteral("Benim Analizim");
                d.changed();
                QVERIFY(d.save());
            },
            &ran);
        runReportDesigner(m_report, fx.analiz(), nullptr);
        QVERIFY(ran);
        QCOMPARE(asked, 0);
        QCOMPARE(loadLayout(QStringLiteral("Analiz.frf"), schema::analiz()).bands[0].items[0].text,
                 QStringLiteral("Benim Analizim"));
    }
    bool ran = false;
    whenShown<ReportPreview>(
        [](ReportPreview &p) { QVERIFY(pageTexts(p.engine(), 0).contains(QStringLiteral("Benim Analizim"))); }, &ran);
    showReportPreview(m_report, fx.analiz(), nullptr);
    QVERIFY(ran);
}

// The designer fits the screen it opens on, however tall its property forms are.
void TestReportWindows::designerFitsTheScreen()
{
    AnalysisFixture fx;
    const CursorReportData data(fx.analiz());
    ReportDesigner d(deliveredLayout(), QStringLiteral("x.frf"), data);
    d.select(4, 0); // an item: the tallest of the property forms
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(d.frameGeometry().height() <= room.height() && d.frameGeometry().width() <= room.width(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(d.frameGeometry().width()).arg(d.frameGeometry().height())
                            .arg(room.width()).arg(room.height())));
    QVERIFY(d.minimumSizeHint().height() <= room.height());
}

// Every command of the preview is reached from the keyboard: Tab walks onto the tool buttons, and
// a command's key works while the cursor stands in the find or the page box, which would keep
// Ctrl+E ("end of line") for themselves.
void TestReportWindows::previewCommandsFromTheKeyboard()
{
    AnalysisFixture fx;
    fx.addRows(3);
    const CursorReportData data(fx.analiz());
    ReportPreview p(deliveredLayout(), data);
    p.show();
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));

    QStringList reached;
    for (int step = 0; step < 40; ++step) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &p, Qt::Key_Tab);
        if (auto *button = qobject_cast<QToolButton *>(QApplication::focusWidget()))
            reached << button->text();
    }
    for (const char *command : {"Yazdır", "Aç", "Kaydet", "Dışa aktar", "Yardım", "Kapat", "Bul"})
        QVERIFY2(reached.contains(QString::fromUtf8(command)), command);

    for (QWidget *box : {static_cast<QWidget *>(p.findChild<QLineEdit *>()), static_cast<QWidget *>(p.findChild<QSpinBox *>())}) {
        QVERIFY(box);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        int asked = 0;
        ReportDialogs::setResponder([&](ReportDialogs::Mode mode, const QString &, const QStringList &) {
            asked += mode == ReportDialogs::Mode::Save;
            return QString();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(asked, 1);
    }
}

void TestReportWindows::designerEditsBandsAndItems()
{
    AnalysisFixture fx;
    fx.addRows(10, {QStringLiteral("Ali"), QStringLiteral("Veli")});
    const QString path = QDir::current().filePath(QStringLiteral("Yeni.frf"));
    const CursorReportData data(fx.analiz());
    ReportDesigner d(ReportLayout{}, path, data);

    d.addBand(BandType::Summary);
    d.addBand(BandType::Detail);
    d.addBand(BandType::GroupFooter);
    QCOMPARE(d.layout().bands.size(), size_t(3));
    QCOMPARE(d.layout().bands[0].type, BandType::Detail); // kept in printing order
    QCOMPARE(d.layout().bands[1].type, BandType::GroupFooter);

    d.select(0, -1);
    d.addItem(ItemKind::Field);
    d.addItem(ItemKind::Field);
    d.currentItem()->field = QStringLiteral("net_tutar");
    d.currentItem()->x = 60;
    d.changed();
    d.moveSelected(-1);
    QCOMPARE(d.layout().bands[0].items[0].field, QStringLiteral("net_tutar"));
    QCOMPARE(d.selectedItem(), 0);

    d.select(1, -1);
    d.addItem(ItemKind::Total);
    // Five rows of 176.40 in the first group, in the user's number forms ("882,00" in Turkish).
    QVERIFY(d.previewTexts().contains(QLocale().toString(882.0, 'f', 2)));

    // A total of a text column cannot be saved; the file is not written.
    d.currentItem()->field = QStringLiteral("hisse_adi");
    d.changed();
    QVERIFY(!d.save());
    QCOMPARE(errors().size(), 1);
    QVERIFY(errors().first().contains(QStringLiteral("toplamı alınamaz")));
    QVERIFY(!QFile::exists(path));

    d.removeSelected();
    d.select(2, -1);
    d.addItem(ItemKind::Chart); // the per-stock chart, as a band item like any other
    QVERIFY(d.save());
    const ReportLayout saved = loadLayout(path, schema::analiz());
    QCOMPARE(saved, d.layout());
    QCOMPARE(saved.bands[1].groupField, QStringLiteral("hisse_sahibi"));
    QCOMPARE(saved.bands[2].items.back().kind, ItemKind::Chart);
}

void TestReportWindows::previewFindsZoomsAndExports()
{
    AnalysisFixture fx;
    fx.addRows(80);
    fx.addRow(81, QStringLiteral("Nadir Sahip"), QStringLiteral("KCHOL"), "1");
    const CursorReportData data(fx.analiz());
    ReportPreview p(deliveredLayout(), data);
    p.resize(1100, 800);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QCOMPARE(p.pageCount(), 3);

    QVERIFY(p.findNext(QStringLiteral("nadir sahip")));
    QCOMPARE(p.currentPage(), 2);
    QCOMPARE(p.highlightCount(), 1);
    QVERIFY(!p.findNext(QStringLiteral("yok böyle bir metin")));
    QCOMPARE(p.highlightCount(), 0);
    QVERIFY(p.findNext(QStringLiteral("HIS1")));   // HIS1, HIS10.. on the first page
    QCOMPARE(p.currentPage(), 0);
    QVERIFY(p.highlightCount() > 1);

    p.setZoom(ReportPreview::Zoom::Percent, 200);
    const double big = p.dotsPerMm();
    p.setZoom(ReportPreview::Zoom::WholePage);
    QVERIFY(p.dotsPerMm() < big);
    p.goToPage(99);
    QCOMPARE(p.currentPage(), 2);

    QVERIFY(p.exportTo(ExportFormat::Csv, QDir::current().filePath(QStringLiteral("a.csv"))));
    QVERIFY(readAll(QStringLiteral("a.csv")).contains("Nadir Sahip;KCHOL"));
    QVERIFY(!p.exportTo(ExportFormat::Pdf, QDir::current().filePath(QStringLiteral("yok/a.pdf"))));
    QCOMPARE(errors().size(), 1);
    QVERIFY(errors().first().contains(QStringLiteral("klasörü yok")));

    // A saved prepared report opens again without the database rows.
    QVERIFY(p.savePrepared(QDir::current().filePath(QStringLiteral("rapor.vrp"))));
    ReportPreview again(ReportLayout{}, data);
    QCOMPARE(again.pageCount(), 1);
    QVERIFY(again.openPrepared(QDir::current().filePath(QStringLiteral("rapor.vrp"))));
    QCOMPARE(again.pageCount(), 3);
    QCOMPARE(pageTexts(again.engine(), 2), pageTexts(p.engine(), 2));
}

// "Yazdır" shows the page at the zoom the box names ("Sayfa genişliği"): as wide as the window
// gives room for, from the first showing on, and again after the window is resized.
void TestReportWindows::previewOpensFittedToItsZoom()
{
    AnalysisFixture fx;
    fx.addRows(3);
    saveLayout(deliveredLayout(), QStringLiteral("Analiz.frf"));
    bool ran = false;
    whenShown<ReportPreview>(
        [](ReportPreview &p) {
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            auto *zoom = p.findChild<QComboBox *>();
            QVERIFY(zoom);
            QCOMPARE(zoom->currentIndex(), 0);
            auto *scroll = p.findChild<QScrollArea *>();
            QVERIFY(scroll && scroll->widget());
            const auto fills = [&] {
                const int room = scroll->viewport()->width();
                return scroll->widget()->width() > room * 9 / 10 && scroll->widget()->width() <= room;
            };
            QTRY_VERIFY2(fills(), qPrintable(QStringLiteral("page %1 px in %2 px").arg(scroll->widget()->width())
                                                 .arg(scroll->viewport()->width())));
            p.resize(p.width() / 2 + 200, p.height());
            QTRY_VERIFY(fills());
        },
        &ran);
    showReportPreview(m_report, fx.analiz(), nullptr);
    QVERIFY(ran);
}

// The export dialog's answer: a known extension in the name decides the format; otherwise the
// chosen file type does and adds its extension.
void TestReportWindows::exportTarget_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("chosen"); // index into the dialog's file types
    QTest::addColumn<int>("format"); // -1: none
    QTest::addColumn<QString>("path");
    const int pdf = int(ExportFormat::Pdf), xlsx = int(ExportFormat::Xlsx), csv = int(ExportFormat::Csv);
    const int jpeg = int(ExportFormat::Jpeg);
    QTest::newRow("defaults: no extension, PDF chosen") << "/d/Analiz" << 0 << pdf << "/d/Analiz.pdf";
    QTest::newRow("no extension, Excel chosen") << "/d/Analiz" << 1 << xlsx << "/d/Analiz.xlsx";
    QTest::newRow("JPEG chosen adds .jpg") << "/d/Analiz" << 2 << jpeg << "/d/Analiz.jpg";
    QTest::newRow("its own extension") << "/d/Analiz.pdf" << 0 << pdf << "/d/Analiz.pdf";
    QTest::newRow("another known extension keeps its format") << "/d/Analiz.csv" << 0 << csv << "/d/Analiz.csv";
    QTest::newRow("known extension in capitals") << "/d/ANALIZ.XLSX" << 0 << xlsx << "/d/ANALIZ.XLSX";
    QTest::newRow("unknown extension takes the chosen type") << "/d/rapor.2025" << 3 << int(ExportFormat::Html)
                                                              << "/d/rapor.2025.html";
    QTest::newRow("dot at the end") << "/d/Analiz." << 4 << csv << "/d/Analiz.csv";
    QTest::newRow("no type known") << "/d/Analiz" << -1 << -1 << "/d/Analiz";
}

void TestReportWindows::exportTarget()
{
    QFETCH(QString, name);
    QFETCH(int, chosen);
    QFETCH(int, format);
    QFETCH(QString, path);
    const ExportTarget target = exportTargetFor(name, exportFilters().value(chosen));
    QCOMPARE(target.format ? int(*target.format) : -1, format);
    QCOMPARE(target.path, path);
}

// Accepting the export dialog as it comes (the report's title as the name, the first type)
// writes that file.
void TestReportWindows::exportWithDialogDefaults()
{
    AnalysisFixture fx;
    fx.addRows(3);
    const CursorReportData data(fx.analiz());
    ReportPreview p(deliveredLayout(), data);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QStringList offered;
    ReportDialogs::setResponder([&](ReportDialogs::Mode, const QString &, const QStringList &filters) {
        offered = filters;
        return QDir::current().filePath(p.engine().layout().title);
    });
    QTest::keySequence(&p, QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(offered, exportFilters());
    QCOMPARE(errors(), QStringList());
    const QString written = QDir::current().filePath(p.engine().layout().title + QStringLiteral(".pdf"));
    QVERIFY2(readAll(written).startsWith("%PDF"), qPrintable(written));
}

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
