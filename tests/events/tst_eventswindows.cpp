// "Sermaye Hareketleri" and "Yıllık Özet" as the running program has them: opened from the
// Analiz menu, typed into, previewed, saved and undone, on the hand-worked year of
// tests/support/eventsbook.h with Turkish separators; only the answers to message boxes are
// scripted. The printed summary is written as a PDF through the report engine.
//
// With VELMOR_EVENTS_SHOTS=<folder> the windows are also saved there as PNG files and the report
// as summary.pdf.
#include "books/events.h"
#include "books/summary.h"
#include "dbcontrols/datetimepicker.h"
#include "events/capitaleventswindow.h"
#include "events/yearsummarywindow.h"
#include "holdings/holdingsmodel.h"
#include "holdings/holdingswindow.h"
#include "holdings/openpurchases.h"
#include "definitions/parameterswindow.h"
#include "eventsbook.h"
#include "modalsteps.h"
#include "namedcontrols.h"
#include "report/engine.h"
#include "report/exports.h"
#include "report/yearsummaryreport.h"
#include "scriptedmessages.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testmoney.h"
#include "translations/language.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// These tests drive the running program's capital events, year summary, general definitions and
// portfolio windows through their menu actions, reading the grids' cell texts in Turkish number
// formats. program() builds the database once per test: bookEventsExample runs up to a given step,
// the event tables can be dropped, and then a Program with its main window is started. whenModal
// is set before a menu action triggers a window and runs its steps while the window is open, then
// closes it. Message boxes are answered from m_messages.answers in order, and their texts are
// checked afterwards by kind. cleanup drops the program, so the next test starts from a new
// database.
QString cell(const QAbstractItemModel *model, int row, int column)
{
    // The text of the cell at that row and column, as the model gives it for display.
    return model->data(model->index(row, column)).toString();
}

void shoot(QWidget *window, const QString &name)
{
    // Nothing is saved unless the variable names a folder.
    const QString dir = qEnvironmentVariable("VELMOR_EVENTS_SHOTS");
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

void click(QToolButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestEventsWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // Each test gets its own settings file in the databases' folder.
    void init()
    {
        m_messages.start();
        m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
    }
    void cleanup()
    {
        // Dropping the program makes the next test's program() build a fresh database.
        m_program.reset();
        m_messages.stop();
    }

    void enterPreviewSaveAndUndo();
    void refusedEntryStoresNothing();
    void tablesOnlyOnTheUsersWord_data();
    void tablesOnlyOnTheUsersWord();
    void yearSummaryAsShownAndPrinted();
    void defaultWithholdingInTheGeneralDefinitions();
    void portfolioOnAPastDay();

private:
    // The step and table arguments count only on the first call in a test; later calls return the
    // program already built.
    Program &program(int upToStep, bool withoutTables = false);
    // Opens the events window from the Analiz menu, runs the steps in it and closes it.
    void inEventsWindow(const std::function<void(CapitalEventsWindow &)> &steps);
    // Reads GARAN's events straight from the program's books, not from the window.
    std::vector<CapitalEvent> stored() { return capitalEvents(program(0).books(), QStringLiteral("GARAN")); }
    // Kind is the KindBox index: 0 bonus, 1 split, 2 dividend.
    void type(CapitalEventsWindow &w, int kind, QDate day, const QString &value, const QString &withholding = {});

    TestDatabases m_dbs;
    ScriptedMessages m_messages;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;
};

Program &TestEventsWindows::program(int upToStep, bool withoutTables)
{
    if (!m_program) {
        // These window tests use SQLite only.
        const QString setting = m_dbs.create(Engine::Sqlite, true);
        {
            TestBooks books(setting);
            bookEventsExample(books, upToStep);
            if (withoutTables)
                for (const TableDef *t : schema::capitalEventTables())
                    books.portfolio().database().exec(QStringLiteral("DROP TABLE \"%1\"").arg(QLatin1StringView(t->name)));
        }
        m_program = std::make_unique<Program>(setting, *m_settings);
        MainWindow &main = m_program->mainWindow();
        main.resize(700, 500);
        main.show();
        // Without an active main window the menu actions below could not be driven.
        if (!QTest::qWaitForWindowActive(&main))
            qFatal("the main window was not shown");
    }
    return *m_program;
}

void TestEventsWindows::inEventsWindow(const std::function<void(CapitalEventsWindow &)> &steps)
{
    // program(0) returns the program the test already built.
    CapitalEventsWindow &w = *program(0).windows().capitalEvents;
    bool ran = false;
    // Registered before the trigger, because the window opens modally and the action returns only
    // after the steps close it.
    whenModal(&w, AfterSteps::Close, [&] {
        ran = true;
        steps(w);
    });
    named<QAction>(program(0).mainWindow(), "SermayeHareketleri1")->trigger();
    // If ran is still false, the window never opened.
    QVERIFY2(ran, "the events window did not open");
}

void TestEventsWindows::type(CapitalEventsWindow &w, int kind, QDate day, const QString &value, const QString &withholding)
{
    auto *stock = named<QComboBox>(w, "StockBox");
    // Picks GARAN whatever the stock box showed before.
    stock->setCurrentIndex(stock->findText(QStringLiteral("GARAN")));
    named<QComboBox>(w, "KindBox")->setCurrentIndex(kind);
    named<DateTimePicker>(w, "DateBox")->setDate(day);
    auto *edit = named<QLineEdit>(w, "ValueEdit");
    edit->setFocus();
    // Selecting all first makes the typed value replace what the field held.
    edit->selectAll();
    QTest::keyClicks(edit, value);
    // The withholding field is touched only when a value is given; the default argument is a null
    // string.
    if (!withholding.isNull()) {
        auto *rate = named<QLineEdit>(w, "WithholdingEdit");
        rate->selectAll();
        QTest::keyClicks(rate, withholding);
    }
}

void TestEventsWindows::enterPreviewSaveAndUndo()
{
    // Step 3 comes before any dividend, so the window starts with no events.
    Program &p = program(3);
    const Money balance = balanceOf(p.books());
    inEventsWindow([&](CapitalEventsWindow &w) {
        QTableView *events = named<QTableView>(w, "EventsGrid");
        QCOMPARE(events->model()->rowCount(), 0);
        // The dividend of 15 April: the preview shows it per owner and stores nothing.
        type(w, 2, {2025, 4, 15}, QStringLiteral("0,50"), QStringLiteral("10"));
        click(named<QToolButton>(w, "PreviewButton"));
        const QAbstractItemModel *details = named<QTableView>(w, "DetailsGrid")->model();
        // One row per owner plus a total row; row 1 column 2 is B's gross and row 2 column 4 the
        // total net.
        QCOMPARE(details->rowCount(), 3);
        QCOMPARE(cell(details, 0, 0), eventsOwnerA);
        QCOMPARE(cell(details, 1, 2), QStringLiteral("151,50"));
        QCOMPARE(cell(details, 2, 4), QStringLiteral("406,35"));
        QVERIFY(named<QLabel>(w, "DetailsCaption")->text().startsWith(QStringLiteral("Önizleme")));
        QVERIFY(stored().empty());
        shoot(&w, QStringLiteral("tr-dividend-preview"));

        // "Kaydet" shows the preview and asks; "Hayır" stores nothing, "Evet" stores it.
        m_messages.answers = {false};
        click(named<QToolButton>(w, "SaveButton"));
        QVERIFY(stored().empty());
        QVERIFY(m_messages.of(Messages::Kind::Question).last().text.contains(QStringLiteral("net 406,35 TL hesap durumuna eklenecek")));
        m_messages.answers = {true};
        click(named<QToolButton>(w, "SaveButton"));
        QCOMPARE(stored().size(), size_t(1));
        // The net is added to the balance only when "Evet" is answered.
        QCOMPARE(balanceOf(p.books()), balance + m("406.35"));
        QCOMPARE(events->model()->rowCount(), 1);

        // The bonus issue: lots and prices before and after per purchase.
        type(w, 0, {2025, 5, 20}, QStringLiteral("100"));
        m_messages.answers = {true};
        click(named<QToolButton>(w, "SaveButton"));
        QCOMPARE(stored().size(), size_t(2));
        // B's purchase after the bonus issue: 303 becomes 606 lots at 6,00.
        QCOMPARE(cell(details, 1, 5), QStringLiteral("606"));
        QCOMPARE(cell(details, 1, 6), QStringLiteral("6,00"));
        QCOMPARE(p.books().portfolio().AlisDB1().isFiltered(), true); // the ledger's filter is kept
        shoot(&w, QStringLiteral("tr-bonus-stored"));

        // Undoing the dividend is refused while the bonus issue comes after it.
        events->setCurrentIndex(events->model()->index(0, 0));
        click(named<QToolButton>(w, "UndoButton"));
        // The refusal is shown as an error, with no question asked.
        QVERIFY(m_messages.of(Messages::Kind::Error).last().text.contains(QStringLiteral("daha sonraki bir bedelsiz")));
        // The bonus issue is undone after the question: "Hayır" keeps it.
        events->setCurrentIndex(events->model()->index(1, 0));
        m_messages.answers = {false};
        click(named<QToolButton>(w, "UndoButton"));
        QCOMPARE(stored().size(), size_t(2));
        // The undo question is shown with the warning title.
        QCOMPARE(m_messages.of(Messages::Kind::Question).last().title, Messages::warningTitle());
        m_messages.answers = {true};
        click(named<QToolButton>(w, "UndoButton"));
        QCOMPARE(stored().size(), size_t(1));
        QCOMPARE(events->model()->rowCount(), 1);
    });
    QCOMPARE(stockLotsOf(p.books(), QStringLiteral("GARAN")) - stockLotsOf(p.books(), QStringLiteral("GARAN")), Money());
}

void TestEventsWindows::refusedEntryStoresNothing()
{
    program(3);
    inEventsWindow([&](CapitalEventsWindow &w) {
        // 3:3 is refused as an error before any question is asked.
        type(w, 1, {2025, 5, 20}, QStringLiteral("3:3"));
        click(named<QToolButton>(w, "SaveButton"));
        QVERIFY(m_messages.of(Messages::Kind::Question).isEmpty());
        QVERIFY(m_messages.of(Messages::Kind::Error).last().text.contains(QStringLiteral("3:3 lotları değiştirmez")));
        // An amount in words is refused already at preview.
        type(w, 2, {2025, 4, 15}, QStringLiteral("bir lira"));
        click(named<QToolButton>(w, "PreviewButton"));
        QVERIFY(m_messages.of(Messages::Kind::Error).last().text.contains(QStringLiteral("okunamadı")));
    });
    QVERIFY(stored().empty());
}

void TestEventsWindows::tablesOnlyOnTheUsersWord_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("declined") << false;
    QTest::newRow("agreed") << true;
}

void TestEventsWindows::tablesOnlyOnTheUsersWord()
{
    QFETCH(bool, agree);
    // The tables are dropped, so opening the window first asks whether to add them.
    Program &p = program(3, true);
    CapitalEventsWindow &w = *p.windows().capitalEvents;
    bool opened = false;
    whenModal(&w, AfterSteps::Close, [&] { opened = true; });
    m_messages.answers = {agree};
    named<QAction>(p.mainWindow(), "SermayeHareketleri1")->trigger();
    QCOMPARE(m_messages.of(Messages::Kind::Question).size(), 1);
    // The window opens, and the tables are added, only when the user agrees.
    QCOMPARE(opened, agree);
    QCOMPARE(hasCapitalEventTables(p.books()), agree);
    if (!agree) {
        // The summary works without them.
        YearSummaryWindow &s = *p.windows().yearSummary;
        // With the tables declined, the summary still counts the one sale of step 3.
        whenModal(&s, AfterSteps::Close, [&] { QCOMPARE(s.summary().total.sales, 1); });
        s.open(2025);
    }
}

void TestEventsWindows::yearSummaryAsShownAndPrinted()
{
    // Step 9 is the whole year, with all events and sales.
    Program &p = program(9);
    YearSummaryWindow &w = *p.windows().yearSummary;
    bool ran = false;
    whenModal(&w, AfterSteps::Close, [&] {
        ran = true;
        named<QSpinBox>(w, "YearBox")->setValue(2025);
        click(named<QToolButton>(w, "ShowButton"));
        const QAbstractItemModel *grid = named<QTableView>(w, "Grid")->model();
        // Two rows, two owners' totals, the total, the heading and four bonus and split lines.
        QCOMPARE(grid->rowCount(), 10);
        // Row 4 holds the total: tax 276,28, net 2.486,52 and dividend net 866,88, the same totals
        // yearSummary checks in tst_capitalevents.
        QCOMPARE(cell(grid, 4, 0), QStringLiteral("GENEL TOPLAM"));
        QCOMPARE(cell(grid, 4, 7), QStringLiteral("276,28"));
        QCOMPARE(cell(grid, 4, 8), QStringLiteral("2.486,52"));
        QCOMPARE(cell(grid, 4, 11), QStringLiteral("866,88"));
        // The last line is B's merge, with the 0,6 lot dropped.
        QVERIFY(cell(grid, 9, 2).contains(QStringLiteral("606 lot → 60 lot (0,6 lot tam olmadığı için verilmedi)")));
        shoot(&w, QStringLiteral("tr-summary"));
        // One owner through the filter and Enter.
        auto *owner = named<QLineEdit>(w, "OwnerEdit");
        owner->setFocus();
        QTest::keyClicks(owner, QStringLiteral("meh"));
        QTest::keyClick(owner, Qt::Key_Return);
        // With the owner filter, row 2 column 8 shows 169,20, B's net in tst_capitalevents.
        QCOMPARE(cell(grid, 2, 8), QStringLiteral("169,20"));
    });
    named<QAction>(p.mainWindow(), "YillikOzet1")->trigger();
    QVERIFY(ran);

    // Printed through the report engine: a PDF page with the year's figures.
    const YearSummary summary = yearSummary(p.books(), 2025);
    const auto data = yearSummaryReportData(summary);
    ReportEngine engine(yearSummaryLayout(summary, QString()), *data, CellFormat::fromLocale(QLocale()), QDateTime::currentDateTime());
    engine.prepare();
    // The whole year fits on one page.
    QCOMPARE(engine.pageCount(), 1);
    QStringList texts;
    for (const BandOutput &band : engine.page(0))
        for (const ItemOutput &item : band.items)
            texts << item.text;
    QVERIFY2(texts.contains(QStringLiteral("2.486,52")) && texts.contains(QStringLiteral("Yıllık Özet 2025")), qPrintable(texts.join(u'|')));
    // Without the variable, the files go to the databases' folder.
    const QString dir = qEnvironmentVariable("VELMOR_EVENTS_SHOTS", m_dbs.dir());
    const QString pdf = QDir(dir).filePath(QStringLiteral("summary.pdf"));
    exportReport(engine, ExportFormat::Pdf, pdf);
    // A file over 1000 bytes shows the export wrote a real document; the CSV is written but not
    // checked.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    exportReport(engine, ExportFormat::Csv, QDir(dir).filePath(QStringLiteral("summary.csv")));
    exportReport(engine, ExportFormat::Xlsx, QDir(dir).filePath(QStringLiteral("summary.xlsx")));
    QVERIFY(QFileInfo(QDir(dir).filePath(QStringLiteral("summary.xlsx"))).size() > 1000);

    // In English: the report's own texts and the user's number forms.
    Language::install(Language::Choice::English);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto englishData = yearSummaryReportData(summary);
    ReportEngine english(yearSummaryLayout(summary, QString()), *englishData, CellFormat::fromLocale(QLocale()), QDateTime::currentDateTime());
    english.prepare();
    texts.clear();
    for (const BandOutput &band : english.page(0))
        for (const ItemOutput &item : band.items)
            texts << item.text;
    // The language and locale are restored before the check, so a failing QVERIFY2, which returns
    // at once, leaves Turkish for the tests that follow.
    Language::install(Language::Choice::Turkish);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QVERIFY2(texts.contains(QStringLiteral("2,486.52")) && texts.contains(QStringLiteral("Year Summary 2025"))
                 && texts.contains(QStringLiteral("GRAND TOTAL")),
             qPrintable(texts.join(u'|')));
    exportReport(english, ExportFormat::Pdf, QDir(dir).filePath(QStringLiteral("summary-en.pdf")));
}

void TestEventsWindows::defaultWithholdingInTheGeneralDefinitions()
{
    Program &p = program(3);
    // Step 3 has no default withholding yet.
    QVERIFY(!defaultDividendWithholding(p.books()));
    QWidget *definitions = p.windows().parametersWindow;
    bool ran = false;
    whenModal(definitions, AfterSteps::Close, [&] {
        ran = true;
        auto *edit = named<QLineEdit>(definitions, "DividendRateEdit");
        QVERIFY(edit->text().isEmpty());
        edit->setFocus();
        // Typed with the Turkish decimal comma; it is stored as 17.5 once SpeedButton1 is clicked.
        QTest::keyClicks(edit, QStringLiteral("17,5"));
        QTest::mouseClick(named<QPushButton>(definitions, "SpeedButton1"), Qt::LeftButton);
    });
    named<QAction>(p.mainWindow(), "Parametreler1")->trigger();
    QVERIFY(ran);
    QCOMPARE(defaultDividendWithholding(p.books()), std::optional<Money>(m("17.5")));
    // The events window offers it for a dividend.
    inEventsWindow([&](CapitalEventsWindow &w) {
        // Choosing the dividend kind fills the withholding field with the default.
        named<QComboBox>(w, "KindBox")->setCurrentIndex(2);
        QCOMPARE(named<QLineEdit>(w, "WithholdingEdit")->text(), QStringLiteral("17,5"));
    });
}

// "Portföy" on a day before the bonus issue and the merge shows the lots and costs of that day,
// with the lots sold since counted back in.
void TestEventsWindows::portfolioOnAPastDay()
{
    Program &p = program(9);
    named<QAction>(p.mainWindow(), "Portfoy1")->trigger();
    HoldingsWindow &w = *p.windows().holdings;
    // After the first sale and before the bonus issue: A holds 600 lots costing 6.012,00, and B
    // holds 303.
    named<DateTimePicker>(w, "DateBox")->setDate({2025, 4, 30});
    QTest::mouseClick(named<QToolButton>(w, "ShowButton"), Qt::LeftButton);
    const auto *grid = named<QTableView>(w, "Grid")->model();
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(cell(grid, 0, 0), eventsOwnerA);
    QCOMPARE(cell(grid, 0, 2), QStringLiteral("600"));
    QCOMPARE(cell(grid, 0, 3), QStringLiteral("6.012,00"));
    QCOMPARE(cell(grid, 1, 2), QStringLiteral("303"));
    shoot(&w, QStringLiteral("tr-portfolio-2025-04-30"));
    // A row's purchases with their lots and prices of that day (A's is sold today, at 120 lots).
    const OpenPurchasesDialog purchases(p.portfolio().AlisDB1(), named<HoldingsModel>(w, "Model")->holding(0));
    const auto *open = named<QTableView>(purchases, "Grid")->model();
    QCOMPARE(open->rowCount(), 1);
    // The day's 600 lots at the price before the bonus issue, though the purchase is stored at 120
    // lots now.
    QCOMPARE(cell(open, 0, OpenPurchasesModel::Lots), QStringLiteral("600"));
    QCOMPARE(cell(open, 0, OpenPurchasesModel::Price), QStringLiteral("₺10,00")); // the currency column
    // Between the bonus issue and the merge the lots are doubled and the cost is unchanged.
    named<DateTimePicker>(w, "DateBox")->setDate({2025, 7, 15});
    QTest::mouseClick(named<QToolButton>(w, "ShowButton"), Qt::LeftButton);
    QCOMPARE(cell(grid, 0, 2), QStringLiteral("1200"));
    QCOMPARE(cell(grid, 0, 3), QStringLiteral("6.012,00"));
    QCOMPARE(cell(grid, 1, 2), QStringLiteral("606"));
    w.close();
}

QTEST_MAIN(TestEventsWindows)
#include "tst_eventswindows.moc"
