// Every window of Velmor and Guncelle, and the message boxes of the common paths, opened in
// Turkish and in English on DejaVu Sans (the font Debian ships with Qt): no label, button, check
// box, combo box, page tab, date box, hint, grid header, first-rows cell or status panel may show
// its text in less room than it needs. A failure names the window, the widget and the text.
//
// With VELMOR_FIT_SHOTS=<folder> each window checked is also saved there as a PNG.
#include "analyses/analysisview.h"
#include "analyses/analysisdialog.h"
#include "books/definitions.h"
#include "books/prices.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "store/columns.h"
#include "cli/demodata.h"
#include "dbcontrols/datetimepicker.h"
#include "definitions/stockswindow.h"
#include "definitions/parameterswindow.h"
#include "updaterwindow.h"
#include "events/capitaleventswindow.h"
#include "events/yearsummarywindow.h"
#include "holdings/holdingswindow.h"
#include "holdings/priceswindow.h"
#include "holdings/pricetable.h"
#include "eventsbook.h"
#include "holdingsbook.h"
#include "testmoney.h"
#include "purchases/purchaseform.h"
#include "purchases/purchaseledger.h"
#include "sales/holdingpicker.h"
#include "sales/saleform.h"
#include "sales/salesledger.h"
#include "shell/aboutbox.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/backup.h"
#include "store/portfolio.h"
#include "store/tablecursor.h"
#include "testdatabase.h"
#include "textfit.h"
#include "translations/language.h"
#include "widgets/messages.h"
#include "namedcontrols.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QTabWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Opener = std::function<void(Program &)>;

struct WindowCase
{
    const char *name;
    bool modal;   // opened by a command that waits until it is closed
    Opener open;
    const char *window = nullptr; // the window's object name where it is not the case's name
    Opener whileOpen = {};        // done once the window is up, before it is looked at
};

// The first rows of the sales and of the held purchases are typical content for the grids.
void onFirstSale(Program &p)
{
    p.portfolio().SatisDB1().first();
}

// The overview on the day of the holdings book: a stale price and a stock without one.
void openHoldings(Program &p, int page)
{
    p.mainWindow().showHoldings();
    HoldingsWindow *holdings = p.windows().holdings;
    named<DateTimePicker>(holdings, "DateBox")->setDate(holdingsDay());
    holdings->showHoldings();
    named<QTabWidget>(holdings, "Pages")->setCurrentIndex(page);
}

const WindowCase windowCases[] = {
    {"Menuler1", false, [](Program &p) {
         p.mainWindow().resize(763, 518);
         p.mainWindow().show();
     }},
    {"AlisIslem1", true, [](Program &p) { p.mainWindow().showPurchases(); }},
    {"AlisForm1", true, [](Program &p) { p.windows().purchaseLedger->add(); }},
    {"SatisIslem1", true, [](Program &p) { p.mainWindow().showSales(); }},
    {"HisseSec1", true, [](Program &p) { p.windows().salesLedger->add(); }},
    {"SatisForm1", true, [](Program &p) {
         onFirstSale(p);
         p.windows().salesLedger->inspect();
     }},
    {"TanimForm1", true, [](Program &p) { p.mainWindow().showParameters(); }},
    {"Hisseler1", false, [](Program &p) { p.mainWindow().showStocks(); }},
    {"KarAnaliz1", false, [](Program &p) { p.mainWindow().showProfitAnalysis(); }},
    {"ZararAnaliz1", false, [](Program &p) { p.mainWindow().showLossAnalysis(); }},
    {"TumAnaliz1", false, [](Program &p) { p.mainWindow().showAllTradesAnalysis(); }},
    {"AnalizForm1", false, [](Program &p) {
         AnalysisView *view = p.windows().analysisView;
         view->showView();
         // Maximised on the 1600 x 1000 screen the view is made for.
         view->setWindowState(Qt::WindowNoState);
         view->resize(1600, 950);
         // A large analysis: six-digit row numbers and totals in the millions.
         named<AnalysisStatusBar>(view, "StatusBar1")->setPanelText(1, QStringLiteral("300004"));
         named<AnalysisStatusBar>(view, "StatusBar1")->setPanelText(2, QStringLiteral("300004"));
         named<AnalysisStatusBar>(view, "StatusBar1")->setPanelText(4, QStringLiteral("1.234.567,89 TL"));
         named<AnalysisStatusBar>(view, "StatusBar1")->setPanelText(6, QStringLiteral("-12.345.678,90 TL"));
     }},
    {"AboutBox", false, [](Program &p) { p.windows().aboutBox->show(); }},
    {"ReportPreview", true, [](Program &p) { p.windows().analysisView->print(); }},
    {"RestoreBackup1", true, [](Program &p) { p.mainWindow().restoreBackup(); }},
    {"HoldingsWindow", false, [](Program &p) { openHoldings(p, 0); }},
    {"HoldingsCharts", false, [](Program &p) { openHoldings(p, 1); }, "HoldingsWindow"},
    {"OpenPurchases", true, [](Program &p) {
         openHoldings(p, 0);
         HoldingsWindow *holdings = p.windows().holdings;
         named<QTableView>(holdings, "Grid")->setCurrentIndex(named<QTableView>(holdings, "Grid")->model()->index(0, 0));
         holdings->showOpenPurchases();
         holdings->hide();
     }},
    {"CapitalEventsWindow", true, [](Program &p) {
         // The bonus issue of the events book's GARAN, its purchases before and after.
         p.windows().capitalEvents->open(QStringLiteral("GARAN"));
     }},
    {"CapitalEventsPreview", false, [](Program &p) {
         // A dividend of near a billion lira previewed.
         CapitalEventsWindow *w = p.windows().capitalEvents;
         w->prepare(QStringLiteral("GARAN"));
         named<QComboBox>(w, "KindBox")->setCurrentIndex(2);
         named<DateTimePicker>(w, "DateBox")->setDate({2026, 6, 1});
         named<QLineEdit>(w, "ValueEdit")->setText(QLocale().toString(987.65, 'f', 2));
         named<QLineEdit>(w, "WithholdingEdit")->setText(QStringLiteral("10"));
         w->preview();
         w->show();
     }, "CapitalEventsWindow"},
    {"YearSummaryWindow", true, [](Program &p) { p.windows().yearSummary->open(2026); }},
    {"ClosingPricesWindow", true, [](Program &p) {
         named<QCheckBox>(p.windows().closingPrices, "AllStocksBox")->setChecked(true);
         p.mainWindow().showClosingPrices();
     }},
};

// Amounts near a billion lira, as issue reports had them cut: a purchase of 1000 lots at
// 999.999,99 TL booked while the purchase ledger is open, a sale of them, an analysis over it and
// the holdings valued at that price. Every window that shows them must show them whole.
const QDate billionDay(2026, 6, 1);

void bookBillionPurchase(Program &p)
{
    Books &b = p.books();
    appendPurchase(b, billionDay);
    const PurchaseAtShow atShow = capturePurchaseAtShow(b);
    TableCursor &a = p.portfolio().AlisDB1();
    a.field(cols::alis.hisse_adi).setString(QStringLiteral("GARAN"));
    a.field(cols::alis.a_deger_fiyat).setMoney(Money::fromDecimalString(u"999999.99"));
    a.field(cols::alis.a_lot_adet).setInteger(1000);
    a.field(cols::alis.a_komaciklama).setString(QStringLiteral("Standart"));
    a.field(cols::alis.a_komisyon).setFloat(0.002);
    savePurchase(b, atShow);
    // As when the entry form closes over the ledger.
    p.windows().purchaseLedger->activated();
}

void bookBillionSale(Program &p)
{
    Books &b = p.books();
    TableCursor &a = p.portfolio().AlisDB1();
    renewPurchaseFilterAndTotals(b);
    a.last();
    QVERIFY(startSaleFromPurchase(b, billionDay.addDays(20)));
    const SaleAtShow atShow = captureSaleAtShow(b);
    p.portfolio().SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(Money::fromDecimalString(u"999999.98"));
    QCOMPARE(bookSale(b, atShow, QStringLiteral("999"), QStringLiteral("10"), [] { return false; }), SaleOutcome::Booked);
}

void openBillionHoldings(Program &p, int page)
{
    storePrices(p.books(), {{QStringLiteral("GARAN"), holdingsDay().addDays(-1), Money::fromDecimalString(u"999999.99")}});
    // The window grows to its columns as far as the screen allows; the offscreen screen is 800
    // pixels wide, a desktop's is wider.
    p.windows().holdings->resize(1100, 560);
    openHoldings(p, page);
    // A row chosen: the header shows the chosen row's sections in bold.
    auto *grid = named<QTableView>(p.windows().holdings, "Grid");
    grid->setCurrentIndex(grid->model()->index(0, 0));
}

const WindowCase billionCases[] = {
    {"AlisIslem1", true, [](Program &p) { p.mainWindow().showPurchases(); }, nullptr, bookBillionPurchase},
    {"AlisForm1", true, [](Program &p) {
         renewPurchaseFilterAndTotals(p.books());
         p.portfolio().AlisDB1().last();
         p.windows().purchaseLedger->inspect();
     }},
    {"SatisForm1", true, [](Program &p) {
         bookBillionSale(p);
         p.portfolio().SatisDB1().last();
         p.windows().salesLedger->inspect();
     }},
    {"SatisIslem1", true, [](Program &p) { p.mainWindow().showSales(); }},
    {"AnalizForm1", false, [](Program &p) {
         p.mainWindow().showAllTradesAnalysis();
         p.windows().allTradesAnalysis->run();
         AnalysisView *view = p.windows().analysisView;
         view->setWindowState(Qt::WindowNoState);
         view->resize(1600, 950);
     }},
    {"AnalysisCharts", false, [](Program &p) {
         AnalysisView *view = p.windows().analysisView;
         view->showView();
         view->setWindowState(Qt::WindowNoState);
         view->resize(1600, 950);
         named<QTabWidget>(view, "Pages")->setCurrentIndex(1);
     }, "AnalizForm1"},
    {"HoldingsWindow", false, [](Program &p) { openBillionHoldings(p, 0); }},
    {"HoldingsCharts", false, [](Program &p) { openBillionHoldings(p, 1); }, "HoldingsWindow"},
};

const WindowCase messageCases[] = {
    {"Sil (Alış İşlemleri)", true, [](Program &p) { p.windows().purchaseLedger->deleteCurrent(); }},
    {"Sil (Satış İşlemleri)", true, [](Program &p) { p.windows().salesLedger->deleteCurrent(); }},
    {"Sil (Hisseler)", true, [](Program &p) {
         // The question, on a stock that nothing held names.
         TableCursor &hisse = p.portfolio().HisseDB1();
         for (hisse.first(); !hisse.eof() && !unsoldPurchasesOf(p.books(), currentStockCode(p.books())).empty(); hisse.next()) {
         }
         p.windows().stocksWindow->deleteCurrent();
     }},
    {"Sil (Hisseler, tutulan hisse)", true, [](Program &p) {
         // The refusal for a stock with unsold purchases, as the error box shows it.
         TableCursor &hisse = p.portfolio().HisseDB1();
         for (hisse.first(); !hisse.eof() && unsoldPurchasesOf(p.books(), currentStockCode(p.books())).empty(); hisse.next()) {
         }
         try {
             p.windows().stocksWindow->deleteCurrent();
         } catch (const VelmorError &e) {
             Messages::error(e.message());
         }
     }},
    {"Sil (Komisyonlar)", true, [](Program &p) { p.windows().parametersWindow->deleteCommission(); }},
    {"Yardım", true, [](Program &p) { p.mainWindow().showHelp(); }},
    {"Fiyat dosyası", true, [](Program &p) {
         // The message for a file of thirty lines that cannot be read, as the import gives it.
         QTemporaryFile file;
         file.open();
         for (int line = 1; line <= 30; ++line)
             file.write("31.02.2024;GARAN-TEST;1" + QByteArray::number(line) + ",50\n");
         file.close();
         const PriceFile read = readPriceFile(p.books(), file.fileName());
         Messages::error(priceFileErrorText(read.errors, read.refusedLines));
     }},
    {"Hata", true, [](Program &) {
         Messages::error(QCoreApplication::translate("Startup", "Veritabanının yedeği alınamadı:\n%1\n\nYedek almadan devam edilsin mi?")
                             .arg(QStringLiteral("/home/kullanici/Belgeler/Velmor/Master.db")));
     }},
};

// Opens a window through its command and lists what it cuts. A modal window is looked at
// while its command waits, then closed as the user would close it.
QList<textfit::Cut> cutsWhenOpened(Program &program, const WindowCase &c, const QString &shot, QString *seenName)
{
    QList<textfit::Cut> cuts;
    if (c.modal) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget *window = QApplication::activeModalWidget();
            if (!window)
                return;
            seen = true;
            *seenName = window->objectName();
            if (c.whileOpen) {
                c.whileOpen(program);
                QCoreApplication::processEvents();
            }
            cuts = textfit::cutsIn(window);
            for (const QString &clash : textfit::mnemonicClashes(window))
                cuts.append({QString(), clash, QStringLiteral("one Alt letter for several controls")});
            textfit::shoot(window, shot);
            if (auto *box = qobject_cast<QMessageBox *>(window))
                box->done(QMessageBox::No);
            else if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
            else
                window->close();
        });
        c.open(program);
        if (!seen)
            cuts.append({QString(), QString(), QStringLiteral("no modal window was opened")});
        return cuts;
    }
    c.open(program);
    if (c.whileOpen)
        c.whileOpen(program);
    QCoreApplication::processEvents();
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1StringView(c.window ? c.window : c.name) && w->isVisible())
            window = w;
    if (!window)
        return {{QString(), QString(), QStringLiteral("the window did not open")}};
    *seenName = window->objectName();
    cuts = textfit::cutsIn(window);
    for (const QString &clash : textfit::mnemonicClashes(window))
        cuts.append({QString(), clash, QStringLiteral("one Alt letter for several controls")});
    textfit::shoot(window, shot);
    if (window != &program.mainWindow())
        window->hide();
    return cuts;
}

} // namespace

class TestFitCheck final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void checkFindsCutTexts();
    void velmorWindows_data();
    void velmorWindows();
    void billionsShownWhole_data();
    void billionsShownWhole();
    void messageBoxes_data();
    void messageBoxes();
    void updaterWindow_data();
    void updaterWindow();

private:
    Program &program(const QString &language);
    static void useLanguage(const QString &language);

    TestDatabases m_dbs;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;
    QString m_language;
    QString m_previousDir;
};

void TestFitCheck::initTestCase()
{
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")), "DejaVu Sans is not installed");
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    QApplication::setFont(font);
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
    // Printing reads the layout from the current directory.
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dbs.dir());
}

void TestFitCheck::cleanupTestCase()
{
    m_program.reset();
    QDir::setCurrent(m_previousDir);
}

// The check itself, on a window built cramped the way the windows were: labels and buttons
// narrower than their captions, a combo box squeezed below its height (the dots of Ö go), a grid
// with a title and a date wider than their columns and columns out of sight, a hint that must
// be scrolled, a status panel too narrow for its number, and one Alt letter on two buttons.
void TestFitCheck::checkFindsCutTexts()
{
    QWidget window;
    window.setObjectName(QStringLiteral("Cramped"));
    auto *label = new QLabel(QStringLiteral("Hisse Sahip Bilgileri:"), &window);
    label->setObjectName(QStringLiteral("Label3"));
    label->setGeometry(0, 0, 90, 20);
    auto *button = new QToolButton(&window);
    button->setObjectName(QStringLiteral("SpeedButton1"));
    button->setText(QStringLiteral("&Yeni Ekle"));
    button->setGeometry(0, 30, 40, 22);
    auto *other = new QToolButton(&window);
    other->setObjectName(QStringLiteral("SpeedButton2"));
    other->setText(QStringLiteral("&Yazdır"));
    other->setGeometry(100, 30, 120, 22);
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("DBLookupComboBox2"));
    combo->addItem(QStringLiteral("Özel Oran"));
    combo->setGeometry(0, 60, 200, 12);
    auto *hint = new QPlainTextEdit(QStringLiteral("Analiz yapmak için aşağıdaki alanları doldurun. ").repeated(8), &window);
    hint->setObjectName(QStringLiteral("Memo1"));
    hint->setGeometry(0, 80, 200, 40);
    auto *panel = new QLabel(QStringLiteral("300004"), &window);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 130, 30, 19);
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Satış Tarihi"), QStringLiteral("Hisse Adı"), QStringLiteral("Tutar")});
    model.setItem(0, 1, new QStandardItem(QStringLiteral("04.03.2025")));
    auto *grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setModel(&model);
    grid->setGeometry(0, 160, 300, 100);
    grid->setColumnWidth(0, 40);
    grid->setColumnWidth(1, 40);
    grid->setColumnWidth(2, 400);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList found;
    for (const textfit::Cut &cut : textfit::cutsIn(&window))
        found << cut.widget.section(u'[', 0, 0) + u'|' + cut.text;
    const QStringList expected{QStringLiteral("Label3|Hisse Sahip Bilgileri:"), QStringLiteral("SpeedButton1|Yeni Ekle"),
                               QStringLiteral("DBLookupComboBox2|Özel Oran"), QStringLiteral("Panel1|300004"),
                               QStringLiteral("DBGrid1|Satış Tarihi"), QStringLiteral("DBGrid1|04.03.2025"),
                               QStringLiteral("DBGrid1|")};
    for (const QString &cut : expected)
        QVERIFY2(std::any_of(found.cbegin(), found.cend(), [&](const QString &f) { return f == cut; }),
                 qPrintable(cut + QStringLiteral(" not found in:\n") + found.join(u'\n')));
    QVERIFY2(std::any_of(found.cbegin(), found.cend(), [](const QString &f) { return f.startsWith(QLatin1StringView("Memo1|")); }),
             qPrintable(found.join(u'\n')));
    QCOMPARE(textfit::mnemonicClashes(&window).size(), 1);
}

void TestFitCheck::useLanguage(const QString &language)
{
    const bool english = language == QLatin1StringView("en");
    Language::install(english ? Language::Choice::English : Language::Choice::Turkish);
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(QLocale::Turkish, QLocale::Turkey));
}

// One program per language, on the demo books with their trades and last analysis.
Program &TestFitCheck::program(const QString &language)
{
    if (!m_program || m_language != language) {
        m_program.reset();
        useLanguage(language);
        const QString books = m_dbs.create(Engine::Sqlite, true);
        bookDemoTrades(books);
        {
            TestBooks holdings(books);
            bookHoldingsExample(holdings);
        }
        {
            // Capital events with amounts near a billion lira (on books opened after the rows
            // the holdings book writes straight into the table).
            TestBooks events(books);
            bookPurchase(events, QStringLiteral("Mehmet Öztürk"), "GARAN", {2026, 4, 1}, 1000000, "987.65", 0.002);
            recordBonus(events, {QStringLiteral("GARAN"), {2026, 5, 4}, m("33.33")}, holdingsDay());
            recordDividend(events, {QStringLiteral("GARAN"), {2026, 5, 20}, m("12.5"), m("10")}, holdingsDay());
            recordSplit(events, {QStringLiteral("GARAN"), {2026, 5, 25}, 1, 7}, holdingsDay());
        }
        // A copy to restore from, as every start makes one.
        Backups::beforeOpening(books);
        m_program = std::make_unique<Program>(books, *m_settings);
        m_language = language;
    }
    return *m_program;
}

void TestFitCheck::velmorWindows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");
    for (const char *language : {"tr", "en"})
        for (int i = 0; i < int(std::size(windowCases)); ++i)
            QTest::addRow("%s %s", language, windowCases[i].name) << QString::fromLatin1(language) << i;
}

void TestFitCheck::velmorWindows()
{
    QFETCH(QString, language);
    QFETCH(int, index);
    const WindowCase &c = windowCases[index];
    Messages::setResponder({});
    QString seen;
    const QList<textfit::Cut> cuts = cutsWhenOpened(program(language), c, language + u'-' + QLatin1StringView(c.name), &seen);
    QVERIFY2(cuts.isEmpty(), qPrintable(u'\n' + textfit::describe(QLatin1StringView(c.name), cuts)));
}

void TestFitCheck::billionsShownWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");
    for (const char *language : {"tr", "en"})
        for (int i = 0; i < int(std::size(billionCases)); ++i)
            QTest::addRow("%s %s", language, billionCases[i].name) << QString::fromLatin1(language) << i;
}

// Each case builds on the ones before it in its language (the purchase, then its sale, then the
// analysis and the prices), on a program of its own.
void TestFitCheck::billionsShownWhole()
{
    QFETCH(QString, language);
    QFETCH(int, index);
    if (index == 0) {
        m_program.reset();
        m_language.clear();
    }
    const WindowCase &c = billionCases[index];
    Messages::setResponder({});
    QString seen;
    const QList<textfit::Cut> cuts =
        cutsWhenOpened(program(language), c, language + QStringLiteral("-billions-") + QLatin1StringView(c.name), &seen);
    QVERIFY2(cuts.isEmpty(), qPrintable(u'\n' + textfit::describe(QLatin1StringView(c.name), cuts)));
    if (index == int(std::size(billionCases)) - 1) {
        // The next tests start from the ordinary books again.
        m_program.reset();
        m_language.clear();
    }
}

void TestFitCheck::messageBoxes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");
    for (const char *language : {"tr", "en"})
        for (int i = 0; i < int(std::size(messageCases)); ++i)
            QTest::addRow("%s %s", language, messageCases[i].name) << QString::fromLatin1(language) << i;
}

void TestFitCheck::messageBoxes()
{
    QFETCH(QString, language);
    QFETCH(int, index);
    const WindowCase &c = messageCases[index];
    Messages::setResponder({});
    QString seen;
    const QList<textfit::Cut> cuts =
        cutsWhenOpened(program(language), c, language + QStringLiteral("-box-") + QString::number(index), &seen);
    QVERIFY2(cuts.isEmpty(), qPrintable(u'\n' + textfit::describe(QString::fromUtf8(c.name), cuts)));
}

void TestFitCheck::updaterWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("tr") << QStringLiteral("tr");
    QTest::newRow("en") << QStringLiteral("en");
}

void TestFitCheck::updaterWindow()
{
    QFETCH(QString, language);
    m_program.reset();
    m_language.clear();
    useLanguage(language);
    UpdaterWindow window(m_dbs.dir() + QStringLiteral("/Guncelle.ini"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<textfit::Cut> cuts = textfit::cutsIn(&window);
    textfit::shoot(&window, language + QStringLiteral("-Guncelle1"));
    QVERIFY2(cuts.isEmpty(), qPrintable(u'\n' + textfit::describe(QStringLiteral("Guncelle1"), cuts)));
}

int main(int argc, char **argv)
{
    VelmorApplication app(argc, argv);
    TestFitCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fitcheck.moc"
