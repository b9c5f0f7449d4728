// The portfolio overview ("Portföy") and the closing-price window as the running program has
// them: opened from the main window, typed into, and their grids, totals, notes and messages read
// as the user reads them. The hand-worked book of tests/support/holdingsbook.h (two owners, a
// partly sold purchase, THYAO without a price, ASELS with a stale one) on a fresh demo database,
// valued on its day, with Turkish separators; only the answers to message boxes are scripted.
#include "books/books.h"
#include "books/holdings.h"
#include "books/prices.h"
#include "dbcontrols/datetimepicker.h"
#include "holdings/holdingscharts.h"
#include "holdings/holdingsmodel.h"
#include "holdings/holdingswindow.h"
#include "holdings/openpurchases.h"
#include "holdings/priceswindow.h"
#include "holdingsbook.h"
#include "keysteps.h"
#include "modalsteps.h"
#include "scriptedmessages.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testmoney.h"
#include "namedcontrols.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

QString cell(const QAbstractItemModel *model, int row, int column, int role = Qt::DisplayRole)
{
    return model->data(model->index(row, column), role).toString();
}

QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << cell(model, row, column);
    return texts;
}

// Sends Return to whichever widget has the keyboard focus, as the user would press it, rather than
// to a widget chosen by the test.
void enter()
{
    QTest::keyClick(focused(), Qt::Key_Return);
}

} // namespace

class TestHoldingsWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void overviewOpensFromMainWindow_data();
    void overviewOpensFromMainWindow();
    void overviewShowsTheDay();
    void ownerFilterIsAPrefix();
    void chartsShowTheValues();
    void rowShowsItsOpenPurchases_data();
    void rowShowsItsOpenPurchases();
    void overviewWithoutPriceTable();

    void typedPriceIsStored();
    void badEntryIsRefused_data();
    void badEntryIsRefused();
    void dayThatDoesNotExistIsRefused();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void priceTableOnOlderDatabase_data();
    void priceTableOnOlderDatabase();
    void importTellsWhatBecameOfTheFile_data();
    void importTellsWhatBecameOfTheFile();
    void importAddsTheTableWithItsPrices();

private:
    // The program on the book; or on the book in a database made before the price table.
    Program &program(bool withoutPriceTable = false);
    HoldingsWindow &overview();
    ClosingPricesWindow &priceWindow() { return *program().windows().closingPrices; }
    // Opens the price window from the main window and runs the steps in it; closes it after.
    void inPriceWindow(const std::function<void(ClosingPricesWindow &)> &steps);
    std::vector<ClosingPrice> stored(const QString &stock = {}) { return storedPrices(program().books(), stock); }
    QString writeFile(const QByteArray &content);

    // Holds the test databases and their directory; the settings file and the written price files
    // are put in that directory too.
    TestDatabases m_dbs;
    ScriptedMessages m_messages;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;
    // Numbers the written price files; it is never reset, so every file in the run gets a new name
    // even across test functions.
    int m_files = 0;
};

void TestHoldingsWindows::initTestCase()
{
    // Turkish is the default locale for the whole run, so amounts are expected with "." between
    // thousands and "," before decimals, for example 1.655,46, and dates as dd.MM.yyyy.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestHoldingsWindows::init()
{
    m_messages.start();
    // A new settings object is made before each test function, pointing at an ini file in the test
    // databases directory.
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
}

void TestHoldingsWindows::cleanup()
{
    // The program is destroyed before the scripted messages are stopped, so the next test starts
    // with no program, and its first program() call makes a fresh database.
    m_program.reset();
    m_messages.stop();
}

Program &TestHoldingsWindows::program(bool withoutPriceTable)
{
    // The program is made lazily on the first call in a test; the argument counts only then, so a
    // test that wants the database without the price table must pass true in its first call.
    if (!m_program) {
        const QString setting = m_dbs.create(Engine::Sqlite, true);
        {
            // The inner block ends the TestBooks that wrote the example book, and possibly dropped
            // the price table, before the Program is made on the same database setting.
            TestBooks books(setting);
            bookHoldingsExample(books);
            if (withoutPriceTable)
                books.portfolio().database().exec(QStringLiteral("DROP TABLE \"fiyat\""));
        }
        m_program = std::make_unique<Program>(setting, *m_settings);
        MainWindow &main = m_program->mainWindow();
        main.resize(700, 500);
        main.show();
        // The tests type into focused widgets, so a main window that never becomes active ends the
        // whole run rather than letting keystrokes go astray.
        if (!QTest::qWaitForWindowActive(&main))
            qFatal("the main window was not shown");
    }
    return *m_program;
}

HoldingsWindow &TestHoldingsWindows::overview()
{
    // The date is set after the window has opened, since opening it puts today's date in the date
    // box and works the overview out for today.
    named<QAction>(program().mainWindow(), "Portfoy1")->trigger();
    HoldingsWindow &w = *program().windows().holdings;
    // The user works in it: it has the keyboard.
    w.activateWindow();
    // Only a warning: the tests that go on to type will fail on their own if the focus is
    // elsewhere.
    if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }))
        qWarning("the overview did not become active");
    named<DateTimePicker>(w, "DateBox")->setDate(holdingsDay());
    QTest::mouseClick(named<QToolButton>(w, "ShowButton"), Qt::LeftButton);
    return w;
}

void TestHoldingsWindows::inPriceWindow(const std::function<void(ClosingPricesWindow &)> &steps)
{
    ClosingPricesWindow &w = priceWindow();
    bool ran = false;
    // The steps run once the price window is shown modally, and the window is closed after them;
    // the trigger below returns only after that, so ran tells whether the window was reached at
    // all.
    whenModal(&w, AfterSteps::Close, [&] {
        ran = true;
        steps(w);
    });
    named<QAction>(program().mainWindow(), "KapanisFiyatlari1")->trigger();
    // A failing check inside the steps returns only from the lambda; the test still counts as
    // failed, and the window is still closed.
    QVERIFY2(ran, "the price window did not open");
}

QString TestHoldingsWindows::writeFile(const QByteArray &content)
{
    // The name carries the running file counter, for example fiyatlar1.csv, then fiyatlar2.csv.
    const QString path = m_dbs.dir() + QStringLiteral("/fiyatlar%1.csv").arg(++m_files);
    QFile file(path);
    // A short write counts as a failure too, since an import of part of the content would test the
    // wrong file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestHoldingsWindows::overviewOpensFromMainWindow_data()
{
    QTest::addColumn<bool>("toolButton");
    QTest::newRow("Analiz menu") << false;
    QTest::newRow("tool button") << true;
}

void TestHoldingsWindows::overviewOpensFromMainWindow()
{
    QFETCH(bool, toolButton);
    MainWindow &main = program().mainWindow();
    HoldingsWindow &w = *program().windows().holdings;
    // Set before opening on purpose: the check on today's date below proves that opening replaces
    // whatever date the box held.
    named<DateTimePicker>(w, "DateBox")->setDate(holdingsDay());
    if (toolButton)
        QTest::mouseClick(named<QToolButton>(main, "SpeedButton6"), Qt::LeftButton);
    else
        named<QAction>(main, "Portfoy1")->trigger();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isModal());
    // Valued on today, and worked out on opening: everything in the book is held by now.
    QCOMPARE(named<DateTimePicker>(w, "DateBox")->date(), QDate::currentDate());
    // On today's date AKBNK is held as well, so there are five rows where the book's own day has
    // four.
    QCOMPARE(named<HoldingsModel>(w, "Model")->rowCount(), 5);
    QVERIFY(m_messages.shown.isEmpty());
}

void TestHoldingsWindows::overviewShowsTheDay()
{
    HoldingsWindow &w = overview();
    auto *note = named<QLabel>(w, "Note");
    const HoldingsModel *model = named<HoldingsModel>(w, "Model");
    // The tester checks the grid's model against the item model rules through every change in this
    // test and reports breaches as test failures.
    QAbstractItemModelTester tester(named<QTableView>(w, "Grid")->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    using C = HoldingsModel;
    // The book's day has four rows, grouped by owner; THYAO, the second row, has no price and is
    // the row the later checks look at.
    QCOMPARE(columnTexts(model, C::Owner), QStringList({"Ayşe Yılmaz", "Ayşe Yılmaz", "Mehmet Öztürk", "Mehmet Öztürk"}));
    QCOMPARE(columnTexts(model, C::Stock), QStringList({"GARAN", "THYAO", "ASELS", "GARAN"}));
    QCOMPARE(columnTexts(model, C::Lots), QStringList({"90", "10", "7", "30"}));
    // Worked through for the first row: 90 lots at 3,10 give a value of 279,00; less the cost of
    // 230,31 that is 48,69, which is 21,14 % of the cost and 36,69 % of the 760,50 value total.
    QCOMPARE(columnTexts(model, C::Cost), QStringList({"230,31", "1.000,00", "350,00", "75,15"}));
    QCOMPARE(columnTexts(model, C::AverageCost), QStringList({"2,56", "100,00", "50,00", "2,51"}));
    QCOMPARE(columnTexts(model, C::Price), QStringList({"3,10", "fiyat yok", "55,50", "3,10"}));
    QCOMPARE(columnTexts(model, C::PriceDate), QStringList({"29.06.2026", "fiyat yok", "10.06.2026", "29.06.2026"}));
    QCOMPARE(columnTexts(model, C::Value), QStringList({"279,00", "", "388,50", "93,00"}));
    QCOMPARE(columnTexts(model, C::Result), QStringList({"48,69", "", "38,50", "17,85"}));
    QCOMPARE(columnTexts(model, C::ResultPercent), QStringList({"21,14", "", "11,00", "23,75"}));
    // The share is taken over priced rows only: 388,50 / 760,50 = 51,08 % and 93,00 / 760,50 =
    // 12,23 %, while THYAO gets none.
    QCOMPARE(columnTexts(model, C::SharePercent), QStringList({"36,69", "", "51,08", "12,23"}));
    QCOMPARE(model->headerData(C::Cost, Qt::Horizontal).toString(), QStringLiteral("Maliyet (komisyonlu)"));
    // Under a lira in the same form as the totals' 0,00 TL.
    QCOMPARE(HoldingsModel::amountText(m("0.5")), QStringLiteral("0,50"));
    QCOMPARE(HoldingsModel::amountText(m("-0.1")), QStringLiteral("-0,10"));

    // The row without a price is marked as a whole; the stale price's date has a colour and a tip.
    for (int column = 0; column < C::ColumnCount; ++column)
        QVERIFY(model->data(model->index(1, column), Qt::FontRole).value<QFont>().italic());
    QVERIFY(!model->data(model->index(0, C::Stock), Qt::FontRole).value<QFont>().italic());
    QCOMPARE(cell(model, 2, C::PriceDate, Qt::ToolTipRole), QStringLiteral("7 günden eski fiyat"));
    QVERIFY(model->data(model->index(2, C::PriceDate), Qt::ForegroundRole).isValid());
    QCOMPARE(cell(model, 0, C::PriceDate, Qt::ToolTipRole), QString());
    QVERIFY(!model->data(model->index(0, C::PriceDate), Qt::ForegroundRole).isValid());

    // The value totals leave the row without a price out, and the notes say so.
    QCOMPARE(named<QLabel>(w, "CostTotal")->text(), QStringLiteral("1.655,46 TL"));
    QVERIFY(named<QLabel>(w, "PricedCostTotal")->isVisible());
    QCOMPARE(named<QLabel>(w, "PricedCostTotal")->text(), QStringLiteral("655,46 TL"));
    QCOMPARE(named<QLabel>(w, "ValueTotal")->text(), QStringLiteral("760,50 TL"));
    QCOMPARE(named<QLabel>(w, "ResultTotal")->text(), QStringLiteral("105,04 TL"));
    QCOMPARE(named<QLabel>(w, "ResultPercentTotal")->text(), QStringLiteral("16,03"));
    QVERIFY2(note->text().contains(QStringLiteral("1 satırın fiyatı yok; değer toplamlarına katılmadı.")), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("1 satırın fiyatı 7 günden eski")), qPrintable(note->text()));

    // Later: AKBNK is held too (without a price), and every price is stale.
    named<DateTimePicker>(w, "DateBox")->setDate(QDate(2026, 7, 20));
    QTest::mouseClick(named<QToolButton>(w, "ShowButton"), Qt::LeftButton);
    QCOMPARE(columnTexts(model, C::Stock), QStringList({"AKBNK", "GARAN", "THYAO", "ASELS", "GARAN"}));
    QCOMPARE(cell(model, 1, C::Price), QStringLiteral("9,99"));
    QVERIFY2(note->text().contains(QStringLiteral("2 satırın fiyatı yok")), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("3 satırın fiyatı 7 günden eski")), qPrintable(note->text()));
}

void TestHoldingsWindows::ownerFilterIsAPrefix()
{
    HoldingsWindow &w = overview();
    auto *model = named<HoldingsModel>(w, "Model");
    auto *note = named<QLabel>(w, "Note");
    named<QLineEdit>(w, "OwnerEdit")->setFocus();
    // Typed in lower case, so matching the owner "Mehmet Öztürk" also shows that the filter
    // ignores case.
    type(QStringLiteral("mehmet"));
    QCOMPARE(named<QLineEdit>(w, "OwnerEdit")->text(), QStringLiteral("mehmet"));
    enter();
    QCOMPARE(columnTexts(model, HoldingsModel::Stock), QStringList({"ASELS", "GARAN"}));
    // The shares are worked out again within the filter: 388,50 / 481,50 = 80,69 % and 93,00 /
    // 481,50 = 19,31 %.
    QCOMPARE(columnTexts(model, HoldingsModel::SharePercent), QStringList({"80,69", "19,31"}));
    QCOMPARE(named<QLabel>(w, "CostTotal")->text(), QStringLiteral("425,15 TL"));
    QCOMPARE(named<QLabel>(w, "ValueTotal")->text(), QStringLiteral("481,50 TL"));
    // With every shown row priced, the priced cost would equal the cost total, and the label is
    // hidden.
    QVERIFY(!named<QLabel>(w, "PricedCostTotal")->isVisible());
    QVERIFY2(!note->text().contains(QStringLiteral("fiyatı yok")), qPrintable(note->text()));

    // Not a part of the name: "öztürk" is no owner's beginning.
    named<QLineEdit>(w, "OwnerEdit")->setText(QStringLiteral("öztürk"));
    QTest::mouseClick(named<QToolButton>(w, "ShowButton"), Qt::LeftButton);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(note->text(), QStringLiteral("Bu tarihte elde tutulan hisse yok."));
}

void TestHoldingsWindows::chartsShowTheValues()
{
    HoldingsWindow &w = overview();
    HoldingsCharts *charts = named<HoldingsCharts>(w, "Charts");
    named<QTabWidget>(w, "Pages")->setCurrentWidget(charts);
    // The chart views are checked only after their tab is made current, since a widget on a hidden
    // tab is not visible.
    QVERIFY(named<QChartView>(charts, "SharesChart")->isVisible() && named<QChartView>(charts, "ValueChart")->isVisible());
    // One slice per stock with a price, both owners' GARAN together, largest first.
    const auto &shares = charts->shares();
    QCOMPARE(int(shares.size()), 2);
    QCOMPARE(shares[0].stock, QStringLiteral("ASELS"));
    QCOMPARE(shares[0].value, m("388.50"));
    QCOMPARE(shares[1].stock, QStringLiteral("GARAN"));
    // Both owners' GARAN rows are summed as 279,00 + 93,00 = 372,00, which is below ASELS's 388,50
    // and so comes second; its label shows 372 / 760,50 = 48,92 %.
    QCOMPARE(shares[1].value, m("372"));
    QCOMPARE(charts->sharesPie().count(), 2);
    QCOMPARE(charts->sharesPie().slices().at(1)->label(), QStringLiteral("GARAN (%48,92)"));

    // The expected points come from the same calculation on the books, so the test checks that the
    // chart draws those points, not the values themselves.
    const std::vector<HoldingsValuePoint> year = holdingsValueOverYear(program().books(), QString(), holdingsDay());
    QCOMPARE(int(year.size()), 3);
    QCOMPARE(charts->valueLine().count(), int(year.size()));
    QCOMPARE(charts->costLine().count(), int(year.size()));
    const double scale = charts->amountScale();
    // The lines are drawn in units of the chart's amount scale, so each point's height is the
    // amount divided by that scale.
    QCOMPARE(charts->valueLine().at(int(year.size()) - 1).y(), year.back().value.toDouble() / scale);
    QCOMPARE(charts->costLine().at(0).y(), year.front().cost.toDouble() / scale);
}

void TestHoldingsWindows::rowShowsItsOpenPurchases_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

void TestHoldingsWindows::rowShowsItsOpenPurchases()
{
    QFETCH(bool, byEnter);
    HoldingsWindow &w = overview();
    // The purchase ledger's cursor as a ledger left it: on a row, under its filter.
    TableCursor &alis = program().portfolio().AlisDB1();
    // The purchase cursor is put under a filter and on its last row, as a ledger window could
    // leave it, so that afterwards the test can tell whether opening the dialog disturbed that
    // state.
    alis.setFilter(QStringLiteral("[a_satis]=False"));
    alis.setFiltered(true);
    alis.last();
    const int recNo = alis.recNo();

    QStringList seen;
    QString title;
    // Runs while the modal dialog is open; it reads the title and every cell of every row as one
    // "|"-joined line, then the dialog is closed for the test.
    const auto look = [&] {
        auto *dialog = qobject_cast<OpenPurchasesDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        const QAbstractItemModel *model = named<QTableView>(dialog, "Grid")->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < model->columnCount(); ++column)
                texts << cell(model, row, column);
            seen << texts.join(u'|');
        }
    };
    // Row 0 is Ayşe Yılmaz's GARAN, whose 90 lots are made up of the two purchases expected in the
    // dialog: 40 lots left of the partly sold one and 50 lots of the later one.
    const QModelIndex garan = named<HoldingsModel>(w, "Model")->index(0, HoldingsModel::Stock);
    named<QTableView>(w, "Grid")->setCurrentIndex(garan);
    QWidget *opened = modalOpenedBy(
        [&] {
            if (byEnter) {
                named<QTableView>(w, "Grid")->setFocus();
                QTest::keyClick(named<QTableView>(w, "Grid"), Qt::Key_Return);
            } else {
                QTest::mouseDClick(named<QTableView>(w, "Grid")->viewport(), Qt::LeftButton, {}, named<QTableView>(w, "Grid")->visualRect(garan).center());
            }
        },
        look);
    QVERIFY(opened);
    // The partly sold purchase with the lots it has left, and the later one.
    QCOMPARE(title, QStringLiteral("Açık Alışlar: Ayşe Yılmaz, GARAN"));
    QCOMPARE(seen, QStringList({"Ayşe Yılmaz|GARAN|40|₺2,00|02.01.2024", "Ayşe Yılmaz|GARAN|50|₺3,00|01.03.2026"}));
    // The dialog has to leave the shared purchase cursor exactly as it found it: same record,
    // still filtered, same filter text.
    QCOMPARE(alis.recNo(), recNo);
    QVERIFY(alis.isFiltered());
    QCOMPARE(alis.filter(), QStringLiteral("[a_satis]=False"));
}

// A database made before the price table: the overview opens without asking, every row without a
// price, and says where prices are entered.
void TestHoldingsWindows::overviewWithoutPriceTable()
{
    program(true);
    HoldingsWindow &w = overview();
    auto *model = named<HoldingsModel>(w, "Model");
    auto *note = named<QLabel>(w, "Note");
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(columnTexts(model, HoldingsModel::Stock), QStringList({"GARAN", "THYAO", "ASELS", "GARAN"}));
    // Without the table all four rows lack a price, so the cost total still counts them all but
    // the value total is left empty.
    QCOMPARE(columnTexts(model, HoldingsModel::Price), QStringList(4, QStringLiteral("fiyat yok")));
    QCOMPARE(named<QLabel>(w, "CostTotal")->text(), QStringLiteral("1.655,46 TL"));
    QCOMPARE(named<QLabel>(w, "ValueTotal")->text(), QString());
    QVERIFY2(note->text().contains(QStringLiteral("kapanış fiyatları tablosu yok")), qPrintable(note->text()));
    QVERIFY(!hasPriceTable(program().books()));
}

// Stock, Enter, day, Enter, price, Enter, Enter on "Kaydet": stored, listed, and the overview
// that is open shows it.
void TestHoldingsWindows::typedPriceIsStored()
{
    HoldingsWindow &holdings = overview();
    // Checked before the price is typed, so the later change in the open overview is the one the
    // saved price made.
    QCOMPARE(cell(named<HoldingsModel>(holdings, "Model"), 1, HoldingsModel::Price), QStringLiteral("fiyat yok"));
    inPriceWindow([&](ClosingPricesWindow &w) {
        // The focus may sit either on the editable combo box or on its line edit, and both count
        // as being in the stock box.
        const auto inStockBox = [&w] { return focused() == named<QComboBox>(w, "StockBox") || focused() == named<QComboBox>(w, "StockBox")->lineEdit(); };
        QCOMPARE(named<DateTimePicker>(w, "DateBox")->date(), QDate::currentDate());
        QVERIFY(inStockBox());
        type(QStringLiteral("thyao"));
        enter();
        QCOMPARE(focused(), named<DateTimePicker>(w, "DateBox")->dateEdit());
        named<DateTimePicker>(w, "DateBox")->setDate(QDate(2026, 6, 26));
        enter();
        QCOMPARE(focused(), named<QLineEdit>(w, "PriceEdit"));
        // Typed with Turkish separators; it is stored as 1234.5678, listed with all four decimals,
        // and shown in the overview rounded to 1.234,57.
        type(QStringLiteral("1.234,5678"));
        enter();
        QCOMPARE(focused(), named<QPushButton>(w, "SaveButton"));
        enter();
        // After saving, the price field is emptied and the focus goes back to the stock box, ready
        // for the next entry.
        QCOMPARE(named<QLineEdit>(w, "PriceEdit")->text(), QString());
        QVERIFY(inStockBox());
        QCOMPARE(named<QTableView>(w, "PriceList")->model()->rowCount(), 1);
        QCOMPARE(cell(named<QTableView>(w, "PriceList")->model(), 0, PriceListModel::Price), QStringLiteral("1.234,5678"));
        QVERIFY2(named<QStatusBar>(w, "StatusBar1")->currentMessage().contains(QStringLiteral("eklendi")), qPrintable(named<QStatusBar>(w, "StatusBar1")->currentMessage()));
    });
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(stored(QStringLiteral("THYAO")), (std::vector<ClosingPrice>{{QStringLiteral("THYAO"), QDate(2026, 6, 26), m("1234.5678")}}));
    // The overview that is open values THYAO at it now.
    QCOMPARE(cell(named<HoldingsModel>(holdings, "Model"), 1, HoldingsModel::Price), QStringLiteral("1.234,57"));
    // THYAO holds 10 lots, so the value is 10 × 1234.5678 = 12345.678, shown as 12.345,68; the
    // overview updates without the Show button being clicked.
    QCOMPARE(cell(named<HoldingsModel>(holdings, "Model"), 1, HoldingsModel::Value), QStringLiteral("12.345,68"));
    QVERIFY(!named<QLabel>(holdings, "Note")->text().contains(QStringLiteral("fiyatı yok")));
}

void TestHoldingsWindows::badEntryIsRefused_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("error"); // the error box, else a notice
    QTest::addColumn<QString>("saying");
    const QDate day(2026, 6, 26);
    QTest::newRow("no stock") << "" << day << "12" << false << "Hisse adını seçiniz.";
    QTest::newRow("no price") << "GARAN" << day << "" << false << "Kapanış fiyatını yazınız.";
    QTest::newRow("unknown stock") << "XYZ" << day << "12" << true << "\"XYZ\" hisse listesinde yok";
    QTest::newRow("zero price") << "GARAN" << day << "0" << true << "sıfırdan büyük";
    QTest::newRow("not a number") << "GARAN" << day << "12a" << true << "12a";
    // A 5001-character paste is expected back only as its first 40 characters followed by "..."
    // inside the quotes.
    QTest::newRow("long paste, quoted short") << "GARAN" << day << QString(5000, u'9') + u'x' << true
                                              << QStringLiteral("\"%1...\"").arg(QString(40, u'9'));
    // Tomorrow is worked out when the data rows are made, so this row follows the real date of the
    // run.
    QTest::newRow("after today") << "GARAN" << QDate::currentDate().addDays(1) << "12" << false
                                 << "Bugünden sonraki bir güne kapanış fiyatı girilemez.";
}

void TestHoldingsWindows::badEntryIsRefused()
{
    QFETCH(QString, stock);
    QFETCH(QDate, day);
    QFETCH(QString, price);
    QFETCH(bool, error);
    QFETCH(QString, saying);
    const size_t before = stored().size();
    inPriceWindow([&](ClosingPricesWindow &w) {
        named<QComboBox>(w, "StockBox")->setEditText(stock);
        named<DateTimePicker>(w, "DateBox")->setDate(day);
        named<QLineEdit>(w, "PriceEdit")->setText(price);
        QTest::mouseClick(named<QPushButton>(w, "SaveButton"), Qt::LeftButton);
    });
    // Every refused entry gives exactly one message, and its kind tells an error from a notice, as
    // the data rows choose.
    QCOMPARE(m_messages.shown.size(), 1);
    const Shown &box = m_messages.shown.first();
    QCOMPARE(box.kind, error ? Messages::Kind::Error : Messages::Kind::Notice);
    QVERIFY2(box.text.contains(saying), qPrintable(box.text));
    QCOMPARE(stored().size(), before);
}

// The date box shows 31.02.2026 as 28.02.2026; the price is refused as the purchase form
// refuses that day, and the focus stays on the day.
void TestHoldingsWindows::dayThatDoesNotExistIsRefused()
{
    const size_t before = stored().size();
    inPriceWindow([&](ClosingPricesWindow &w) {
        auto *dateBox = named<DateTimePicker>(w, "DateBox");
        auto *save = named<QPushButton>(w, "SaveButton");
        named<QComboBox>(w, "StockBox")->setEditText(QStringLiteral("GARAN"));
        named<QLineEdit>(w, "PriceEdit")->setText(QStringLiteral("3,10"));
        dateBox->dateEdit()->setFocus();
        dateBox->dateEdit()->selectAll();
        // The digits are typed over the selected date; the date edit cannot hold 31 February and
        // shows 28.02.2026, yet the message quotes the day as it was typed.
        QTest::keyClicks(dateBox->dateEdit(), QStringLiteral("31022026"));
        QCOMPARE(dateBox->date(), QDate(2026, 2, 28));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown.first().kind, Messages::Kind::Error);
        QVERIFY2(m_messages.shown.first().text.contains(QStringLiteral("\"31.02.2026\" geçerli bir tarih değil")), qPrintable(m_messages.shown.first().text));
        QCOMPARE(focused(), dateBox->dateEdit());

        // A real day typed over it is taken.
        dateBox->dateEdit()->selectAll();
        QTest::keyClicks(dateBox->dateEdit(), QStringLiteral("27022026"));
        QTest::mouseClick(save, Qt::LeftButton);
        // Still one message: the valid day raised no new box, and the save went through.
        QCOMPARE(m_messages.shown.size(), 1);
    });
    QCOMPARE(stored().size(), before + 1);
    const std::vector<ClosingPrice> garan = stored(QStringLiteral("GARAN"));
    QVERIFY(std::any_of(garan.begin(), garan.end(), [](const ClosingPrice &p) { return p.date == QDate(2026, 2, 27) && p.price == m("3.10"); }));
}

void TestHoldingsWindows::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestHoldingsWindows::deleteAsksFirst()
{
    QFETCH(bool, yes);
    program();
    // The answer for every question box in this test, so each row decides whether the deletion is
    // confirmed.
    m_messages.answer = yes;
    inPriceWindow([&](ClosingPricesWindow &w) {
        // Every stock's prices, newest first.
        named<QCheckBox>(w, "AllStocksBox")->setChecked(true);
        // With every stock chosen the list is sorted newest first across all stocks, not grouped
        // by stock.
        QCOMPARE(columnTexts(named<QTableView>(w, "PriceList")->model(), PriceListModel::Stock), QStringList({"GARAN", "GARAN", "ASELS", "GARAN"}));
        QCOMPARE(columnTexts(named<QTableView>(w, "PriceList")->model(), PriceListModel::Date),
                 QStringList({"01.07.2026", "29.06.2026", "10.06.2026", "05.01.2026"}));
        // Only the chosen stock's.
        named<QCheckBox>(w, "AllStocksBox")->setChecked(false);
        named<QComboBox>(w, "StockBox")->setEditText(QStringLiteral("ASELS"));
        QCOMPARE(columnTexts(named<QTableView>(w, "PriceList")->model(), PriceListModel::Price), QStringList({"55,50"}));
        named<QComboBox>(w, "StockBox")->setEditText(QStringLiteral("GARAN"));
        QCOMPARE(columnTexts(named<QTableView>(w, "PriceList")->model(), PriceListModel::Price), QStringList({"9,99", "3,10", "2,00"}));
        // Nothing chosen yet: nothing to delete.
        QTest::mouseClick(named<QToolButton>(w, "DeleteButton"), Qt::LeftButton);
        QCOMPARE(named<QTableView>(w, "PriceList")->model()->rowCount(), 3);
        // Choosing a price puts it into the fields.
        named<QTableView>(w, "PriceList")->setCurrentIndex(named<QTableView>(w, "PriceList")->model()->index(1, 0));
        QCOMPARE(named<QComboBox>(w, "StockBox")->currentText(), QStringLiteral("GARAN"));
        QCOMPARE(named<DateTimePicker>(w, "DateBox")->date(), QDate(2026, 6, 29));
        // The chosen price is put into the field without a trailing zero, so 3,10 appears as 3,1.
        QCOMPARE(named<QLineEdit>(w, "PriceEdit")->text(), QStringLiteral("3,1"));
        QTest::mouseClick(named<QToolButton>(w, "DeleteButton"), Qt::LeftButton);
        // Only a Yes at the question removes the row; a No leaves all three GARAN prices both in
        // the list and in the database.
        QCOMPARE(named<QTableView>(w, "PriceList")->model()->rowCount(), yes ? 2 : 3);
    });
    QCOMPARE(m_messages.texts({Messages::Kind::Question}),
             QStringList{QStringLiteral("GARAN hissesinin 29.06.2026 tarihli kapanış fiyatı silinecek. Emin misiniz?")});
    QCOMPARE(m_messages.of(Messages::Kind::Question).first().title, QStringLiteral("Dikkat"));
    QCOMPARE(m_messages.texts({Messages::Kind::Notice}), QStringList{QStringLiteral("Silinecek fiyatı listeden seçiniz.")});
    QCOMPARE(int(stored(QStringLiteral("GARAN")).size()), yes ? 2 : 3);
}

void TestHoldingsWindows::priceTableOnOlderDatabase_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<bool>("yes");
    QTest::newRow("price window, No") << false << false;
    QTest::newRow("price window, Yes") << false << true;
    QTest::newRow("import, No") << true << false;
    QTest::newRow("import, Yes") << true << true;
}

// The price window and the import need the price table: they ask before adding it to a database
// made without it, and a No leaves the database as it was and opens nothing.
void TestHoldingsWindows::priceTableOnOlderDatabase()
{
    QFETCH(bool, import);
    QFETCH(bool, yes);
    MainWindow &main = program(true).mainWindow();
    // A single scripted answer: exactly one question is expected before the window or the file
    // dialog would open.
    m_messages.answers = {yes};
    bool fileDialog = false;
    QWidget *opened = modalOpenedBy([&] { (import ? named<QAction>(main, "FiyatlariIceAktar1") : named<QAction>(main, "KapanisFiyatlari1"))->trigger(); },
                                    [&] { fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); });
    QCOMPARE(m_messages.texts({Messages::Kind::Question}).size(), 1);
    QVERIFY2(m_messages.shown.first().text.contains(QStringLiteral("kapanış fiyatları için bir tablo yok")),
             qPrintable(m_messages.shown.first().text));
    // The import adds the table only with the prices of a file read whole (no file is chosen here).
    QCOMPARE(hasPriceTable(program().books()), yes && !import);
    if (!yes)
        QVERIFY(!opened);
    else if (import)
        QVERIFY(fileDialog);
    else
        QCOMPARE(opened, static_cast<QWidget *>(&priceWindow()));
}

void TestHoldingsWindows::importTellsWhatBecameOfTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QStringList>("saying");
    QTest::addColumn<int>("added");
    QTest::newRow("one bad line")
        << QByteArray("tarih;hisse;fiyat\n2024-03-14;GARAN;15,50\n2024-03-14;XYZ;1,00\n13.03.2024;AKBNK;24,75\n") << true
        << QStringList{"hiçbir fiyat kaydedilmedi", "3. satır", "XYZ"} << 0;
    QByteArray many;
    for (int day = 1; day <= 25; ++day)
        many += QByteArray("2024-03-") + QByteArray::number(day).rightJustified(2, '0') + ";GARAN;yok\n";
    QTest::newRow("25 bad lines") << many << true << QStringList{"1. satır", "20. satır", "... ve 5 satır daha"} << 0;
    QTest::newRow("good file") << QByteArray("2024-03-14;GARAN;15,50\n13.03.2024;AKBNK;24,75\n") << false
                               << QStringList{"Okunan: 2, eklenen: 2, değiştirilen: 0"} << 2;
}

void TestHoldingsWindows::importTellsWhatBecameOfTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, error);
    QFETCH(QStringList, saying);
    QFETCH(int, added);
    const size_t before = stored().size();
    // Called directly with a file path and the main window as parent, so no file dialog is
    // involved.
    priceWindow().importFile(writeFile(content), &program().mainWindow());
    QCOMPARE(m_messages.shown.size(), 1);
    const Shown &box = m_messages.shown.first();
    QCOMPARE(box.kind, error ? Messages::Kind::Error : Messages::Kind::Notice);
    for (const QString &part : saying)
        QVERIFY2(box.text.contains(part), qPrintable(box.text));
    // Guards the cap on listed lines: the 21st bad line must never be named on its own.
    QVERIFY2(!box.text.contains(QStringLiteral("21. satır")), qPrintable(box.text));
    // A file with any bad line adds nothing at all, so the count grows only for the good file.
    QCOMPARE(stored().size(), before + size_t(added));
}

// On a database without the price table, once the user agreed: a refused file adds nothing, a
// good one the table with its prices.
void TestHoldingsWindows::importAddsTheTableWithItsPrices()
{
    Books &books = program(true).books();
    // The file holds one bad line, so the whole file is refused, and the price table must still
    // not exist afterwards.
    priceWindow().importFile(writeFile("2024-03-14;GARAN;15,50\n2024-03-14;XYZ;1,00\n"), &program().mainWindow(), true);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.first().kind, Messages::Kind::Error);
    QVERIFY(!hasPriceTable(books));
    priceWindow().importFile(writeFile("2024-03-14;GARAN;15,50\n"), &program().mainWindow(), true);
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.last().kind, Messages::Kind::Notice);
    QVERIFY(hasPriceTable(books));
    // The table is added together with the one price of the good file, and nothing else is stored
    // in it.
    QCOMPARE(stored().size(), size_t(1));
}

int main(int argc, char **argv)
{
    // The application object is made before the test object, since the tests make windows and need
    // it running.
    VelmorApplication app(argc, argv);
    TestHoldingsWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_holdingswindows.moc"
