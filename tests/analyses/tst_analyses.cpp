// The analysis dialogs and the analysis view as the running program has them: opened from the
// main window, typed into, run, and the view's grid, status bar, buttons and double click. Only
// the answers to message boxes and file dialogs, and the closing of the sale form, are scripted.
#include "analyses/analysisview.h"
#include "analyses/analysisdialog.h"
#include "analyses/analysischarts.h"
#include "dbcontrols/datetimepicker.h"
#include "dbcontrols/dbgrid.h"
#include "modalsteps.h"
#include "report/layout.h"
#include "report/ui/reportwindows.h"
#include "sales/saleform.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "scriptedmessages.h"
#include "testdatabase.h"
#include "testmoney.h"
#include "widgets/messages.h"
#include "namedcontrols.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// One sale as addSales() writes it. Every sale also gets the same purchase: ten lots at 2 for 20
// (20.04 with commission), bought on 1 June 2023, and ten lots sold. So the gain is ten times the
// price less 20. For example, a price of "3" gives 30 - 20 = 10, and at the default rate of 10
// that is a tax of 1 and a net of 9.
struct SaleRow
{
    const char *owner;
    const char *stock;
    // Left null, the sale is posted without a sale date. stoppedRunChangesNothing uses that to
    // make a run fail part way.
    QDate day;       // null: no sale date
    const char *price; // per lot; ten lots against a purchase amount of 20
    // At 0 the stopaj field is left unset rather than written as zero.
    double stopaj = 10;
};

// Walks the cursor from its first record to eof and collects one column's text. The cursor is left
// at eof, and an empty table gives an empty list.
QStringList columnTexts(TableCursor &c, const char *column)
{
    QStringList out;
    for (c.first(); !c.eof(); c.next())
        out << c.field(column).asString();
    return out;
}

} // namespace

// Each slot drives the running program through its main window and checks the dialogs, the
// analysis view, the analysis table and the charts. The program is built on first use and torn
// down after every test, so each test starts from its own database and settings file.
class TestAnalyses : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The slots from here on are the test functions, each with its own
    // _data table where one is declared.
    void initTestCase();
    void init();
    void cleanup();

    void dialogsOpenFromMainWindow_data();
    void dialogsOpenFromMainWindow();
    void enterWalksTheInputs();
    void typedDateGoesIn_data();
    void typedDateGoesIn();
    void runShowsTheView_data();
    void runShowsTheView();
    void runWithoutRowsEmptiesTheTable();
    void stoppedRunChangesNothing_data();
    void stoppedRunChangesNothing();
    void profitNeedsRateBelowHundred();
    void viewLayout();
    void doubleClickOpensThatSale();
    void viewComesBackAfterSaleForm_data();
    void viewComesBackAfterSaleForm();
    void newAnalysisPopsUpMenu();
    void printAndEditReport();
    void chartsFollowTheRuns();

private:
    // Builds the program lazily on first call and returns the same one until cleanup() resets it.
    Program &program();
    // The portfolio of the running program, where the sale and analysis tables are read and
    // written.
    Portfolio &p() { return program().portfolio(); }
    // Appends and posts one sale per row with the fixed purchase described at SaleRow.
    void addSales(std::initializer_list<SaleRow> sales);
    // Opens a dialog from the main window, sets its inputs and presses "Analiz".
    AnalysisDialog *run(QAction *command, const QString &owner = {}, const QString &stock = {}, QDate from = {},
                        QDate to = {});

    // Supplies the database that program() creates and the folder where init() puts the settings
    // file.
    TestDatabases m_dbs;
    // The texts of the boxes that tell of a failure.
    QStringList errors() const { return m_messages.texts({Messages::Kind::Error}); }
    // Answers message boxes by script while started. errors() reads the failure texts it has seen.
    ScriptedMessages m_messages;
    // The settings object the program is built with. It is recreated for each test in init().
    std::unique_ptr<VelmorSettings> m_settings;
    // The connection setting returned by m_dbs.create(). stoppedRunChangesNothing opens a second,
    // independent Portfolio with it.
    QString m_setting;
    // Null until program() is first called in a test, and reset again in cleanup().
    std::unique_ptr<Program> m_program;
};

void TestAnalyses::initTestCase()
{
    // The Turkish locale makes every amount compare in its format: for example, 3457 is shown as
    // "3.457,00" with a dot for thousands and a comma for decimals.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestAnalyses::init()
{
    // Scripting starts before the program exists, so boxes raised while it is built are answered
    // too.
    m_messages.start();
    // A fresh settings file in the test databases' folder, so no test reads what an earlier one
    // saved.
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
}

void TestAnalyses::cleanup()
{
    // The program is destroyed before the message script stops.
    m_program.reset();
    m_messages.stop();
    // Clears the file-dialog responder that printAndEditReport installs, so it cannot answer in a
    // later test.
    ReportDialogs::setResponder({});
}

Program &TestAnalyses::program()
{
    // The first call in a test creates the database, builds the program on it and shows the main
    // window at a fixed size and place.
    if (!m_program) {
        // Each new program gets a newly created database, so sales added by one test never reach
        // another.
        m_setting = m_dbs.create(Engine::Sqlite, true);
        m_program = std::make_unique<Program>(m_setting, *m_settings);
        MainWindow &main = m_program->mainWindow();
        main.resize(700, 500);
        main.move(20, 30);
        main.show();
        // Dialogs are placed and activated relative to the main window, so the tests need it on
        // screen before going on.
        if (!QTest::qWaitForWindowExposed(&main))
            qFatal("the main window was not shown");
    }
    return *m_program;
}

void TestAnalyses::addSales(std::initializer_list<SaleRow> sales)
{
    // The sale cursor of the program's portfolio. Creating the program here, if needed, means
    // sales go into the same database the analyses read.
    TableCursor &s = p().SatisDB1();
    for (const SaleRow &x : sales) {
        s.append();
        s.field(cols::satis.hisse_sahibi).setString(QString::fromUtf8(x.owner));
        s.field(cols::satis.hisse_adi).setString(QString::fromUtf8(x.stock));
        // An invalid day leaves the sale date empty rather than writing a null date.
        if (x.day.isValid())
            s.field(cols::satis.s_tar).setDate(x.day);
        // The purchase half of every sale is fixed, so a row's gain depends only on its sale
        // price.
        s.field(cols::satis.a_tar).setDate(QDate(2023, 6, 1));
        s.field(cols::satis.s_deger_fiyat).setMoney(m(x.price));
        s.field(cols::satis.s_lot_adet).setInteger(10);
        s.field(cols::satis.a_lot_adet).setInteger(10);
        s.field(cols::satis.a_deger_fiyat).setMoney(m("2"));
        s.field(cols::satis.a_komsuz_tutar).setMoney(m("20"));
        s.field(cols::satis.a_komlu_tutar).setMoney(m("20.04"));
        // A stopaj of 0 leaves the field unset.
        if (x.stopaj != 0)
            s.field(cols::satis.stopaj).setFloat(x.stopaj);
        // Each row is posted before the next append, so every sale is stored separately.
        s.post();
    }
}

// Returns nullptr when the command matches none of the three dialogs or the dialog never becomes
// active. Callers wrap the call in QVERIFY, so either case fails the test.
AnalysisDialog *TestAnalyses::run(QAction *command, const QString &owner, const QString &stock, QDate from, QDate to)
{
    MainWindow &main = program().mainWindow();
    const Windows &w = program().windows();
    AnalysisDialog *dialog = nullptr;
    // Two actions open each dialog (the menu item and the second command of the same name family).
    // Either maps to the dialog the program keeps for it.
    if (command == named<QAction>(main, "KarAnalizMenu1") || command == named<QAction>(main, "KrAnalizi1"))
        dialog = w.profitAnalysis;
    else if (command == named<QAction>(main, "ZararAnalizMenu1") || command == named<QAction>(main, "ZararAnalizi2"))
        dialog = w.lossAnalysis;
    else if (command == named<QAction>(main, "TumAnalizMenu1") || command == named<QAction>(main, "TmAnaliz1"))
        dialog = w.allTradesAnalysis;
    // The action is triggered even when no dialog matched, but then the function returns nullptr.
    command->trigger();
    // The dialog opens asynchronously, so this waits until it is the active window before typing
    // into it.
    if (!dialog || !QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
        return nullptr;
    // Cleared first because the dialog keeps the filters typed in a previous run.
    named<QLineEdit>(dialog, "Edit1")->clear();
    // Typed key by key so the text passes through the edit's own key handling. An empty owner
    // leaves the filter empty, and then every owner is analysed.
    QTest::keyClicks(named<QLineEdit>(dialog, "Edit1"), owner);
    named<QLineEdit>(dialog, "Edit2")->clear();
    QTest::keyClicks(named<QLineEdit>(dialog, "Edit2"), stock);
    // Dates are set only when a first day is given. Otherwise the end date stays unticked, as the
    // dialog leaves it on opening, and no range applies.
    if (from.isValid()) {
        named<DateTimePicker>(dialog, "DateTimePicker1")->setDate(from);
        // The end date is ticked before its date is set, so the range has both ends.
        named<DateTimePicker>(dialog, "DateTimePicker2")->setChecked(true);
        named<DateTimePicker>(dialog, "DateTimePicker2")->setDate(to);
    }
    // Presses "Analiz". The run happens within this click, so callers check its results right
    // after run() returns.
    QTest::mouseClick(named<QToolButton>(dialog, "SpeedButton1"), Qt::LeftButton);
    return dialog;
}

void TestAnalyses::dialogsOpenFromMainWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    // Whether the hint box, rather than the owner field, has the focus once the dialog opens.
    QTest::addColumn<bool>("hintFirst");
    // Whether the dialog is centred on the screen's free area rather than on the main window.
    QTest::addColumn<bool>("onDesktop");
    QTest::newRow("Kâr Analizi") << "KarAnalizMenu1" << "KarAnaliz1" << "Kâr Analizi" << QSize(353, 269) << false << false;
    QTest::newRow("Zarar Analizi") << "ZararAnalizi2" << "ZararAnaliz1" << "Zarar Analizi" << QSize(356, 270) << true << false;
    QTest::newRow("Tüm Analiz") << "TumAnalizMenu1" << "TumAnaliz1" << "Tüm Analiz" << QSize(351, 272) << true << true;
}

void TestAnalyses::dialogsOpenFromMainWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(bool, hintFirst);
    QFETCH(bool, onDesktop);
    MainWindow &main = program().mainWindow();
    // Looked up by object name among the main window's children, so the dialogs belong to the main
    // window.
    auto *dialog = main.findChild<AnalysisDialog *>(window);
    QVERIFY(dialog);
    // What the user left behind last time: a ticked end date, a moved bar, typed filters.
    named<DateTimePicker>(dialog, "DateTimePicker2")->setChecked(true);
    named<DateTimePicker>(dialog, "DateTimePicker2")->setDate(QDate(2020, 5, 5));
    named<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("Ali"));
    named<QProgressBar>(dialog, "ProgressBar1")->setValue(40);

    // Triggering the command is what resets the state set above. The checks below tell which parts
    // it keeps.
    main.findChild<QAction *>(command)->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QCOMPARE(dialog->windowTitle(), caption);
    // Not resizable: the design size, or more where the font needs more room.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->width() >= size.width() && dialog->height() >= size.height());
    QCOMPARE(named<QPlainTextEdit>(dialog, "Memo1")->verticalScrollBar()->maximum(), 0); // the hint is read without scrolling
    QVERIFY(!dialog->isModal());
    // Opening sets the end date back to today and unticks it, whatever was left there.
    QCOMPARE(named<DateTimePicker>(dialog, "DateTimePicker2")->date(), QDate::currentDate());
    QVERIFY(!named<DateTimePicker>(dialog, "DateTimePicker2")->isChecked());
    // The first date is set back to the fixed start of 07.07.2006, and it has no tick box to turn
    // it off.
    QCOMPARE(named<DateTimePicker>(dialog, "DateTimePicker1")->date(), QDate(2006, 7, 7));
    QVERIFY(!named<DateTimePicker>(dialog, "DateTimePicker1")->checkBox()->isVisible());
    // The typed owner filter is kept across openings, unlike the dates and the bar.
    QCOMPARE(named<QLineEdit>(dialog, "Edit1")->text(), QStringLiteral("Ali"));
    // The bar that stood at 40 is back at 0 with a maximum of 100 before any run. A run later sets
    // the maximum to the number of sales.
    QCOMPARE(named<QProgressBar>(dialog, "ProgressBar1")->value(), 0);
    QCOMPARE(named<QProgressBar>(dialog, "ProgressBar1")->maximum(), 100);
    QCOMPARE(named<QPlainTextEdit>(dialog, "Memo1")->toPlainText().split(u'\n'),
             (QStringList{"      Analiz yapmak için aşağıdaki alanları doldurup analiz tuşuna basınız. ",
                          "Eğer bilgi girmezseniz o alanla ilgi tüm bilgiler analiz edilir. Ayrıca tarih ",
                          "seçenklerindeki işareti kaldırırsanız tarih analizi dikkate alınmaz böylece ",
                          "tüm tarihler Analiz edilir."}));
    QCOMPARE(named<QLabel>(dialog, "Label1")->text(), QStringLiteral("Hisse Sahibi:"));
    QCOMPARE(named<QLabel>(dialog, "Label2")->text(), QStringLiteral("Hisse Adı:"));
    QCOMPARE(named<QLabel>(dialog, "Label3")->text(), QStringLiteral("Tarih:"));
    QCOMPARE(named<QToolButton>(dialog, "SpeedButton1")->text(), QStringLiteral("&Analiz"));
    // Which control takes the focus on opening differs by dialog, as the hintFirst column gives
    // it.
    QCOMPARE(QApplication::focusWidget(), hintFirst ? static_cast<QWidget *>(named<QPlainTextEdit>(dialog, "Memo1")) : named<QLineEdit>(dialog, "Edit1"));

    // Two rows are centred on the main window's frame and one on the screen's available area. A
    // difference of two pixels is allowed for rounding.
    const QRect around = onDesktop ? dialog->screen()->availableGeometry() : main.frameGeometry();
    // The message prints the actual centre, so a failure shows how far off it was.
    QVERIFY2((dialog->frameGeometry().center() - around.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(dialog->frameGeometry().center().x()).arg(dialog->frameGeometry().center().y())));

    // Activated again (after another window had the focus), the bar starts from 0 again.
    named<QProgressBar>(dialog, "ProgressBar1")->setValue(30);
    // The main window is activated first so that the dialog is truly activated again, not merely
    // kept active.
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    // Activation alone, without triggering the command again, resets the bar.
    QCOMPARE(named<QProgressBar>(dialog, "ProgressBar1")->value(), 0);
}

// A whole date typed over the selected text of a date box goes in, as in the entry forms.
void TestAnalyses::typedDateGoesIn_data()
{
    // 1 is the first date box and 2 is the end date box, which is ticked before typing.
    QTest::addColumn<int>("picker");
    QTest::newRow("from") << 1;
    QTest::newRow("to") << 2;
}

void TestAnalyses::typedDateGoesIn()
{
    QFETCH(int, picker);
    MainWindow &main = program().mainWindow();
    ProfitAnalysisDialog *dialog = program().windows().profitAnalysis;
    named<QAction>(main, "KarAnalizMenu1")->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    // The picker's inner QDateEdit takes the typing. The box is ticked first, so the end date box
    // is active too.
    DateTimePicker *box = picker == 1 ? named<DateTimePicker>(dialog, "DateTimePicker1") : named<DateTimePicker>(dialog, "DateTimePicker2");
    box->setChecked(true);
    QDateEdit *edit = box->dateEdit();
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    // Ten characters means a two-digit day and month and a four-digit year with separators, as in
    // the comment's example.
    QCOMPARE(edit->text().size(), 10); // 07.07.2006: one form of date everywhere
    // Two dates in turn, so the second must replace the first and not just fill an empty box.
    for (const char *typed : {"01.01.2025", "15.11.2024"}) {
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        QCOMPARE(box->date(), QDate::fromString(QString::fromLatin1(typed), QStringLiteral("dd.MM.yyyy")));
    }
}

void TestAnalyses::enterWalksTheInputs()
{
    MainWindow &main = program().mainWindow();
    LossAnalysisDialog *dialog = program().windows().lossAnalysis;
    named<QAction>(main, "ZararAnalizMenu1")->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    // Presses Return up to six times from `from` and records where the focus lands after each
    // press. It stops early when the hint box is reached, so a walk that never reaches it yields
    // six entries and fails the comparison.
    const auto walk = [&](QWidget *from) {
        QList<QWidget *> visited;
        from->setFocus();
        // Six presses are enough for the longest walk, which has five steps.
        for (int i = 0; i < 6; ++i) {
            QWidget *before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Return);
            visited << QApplication::focusWidget();
            // The hint box ends the walk, since Return there does not move on.
            if (QApplication::focusWidget() == named<QPlainTextEdit>(dialog, "Memo1"))
                break;
        }
        return visited;
    };
    auto *owner = named<QLineEdit>(dialog, "Edit1");
    auto *stock = named<QLineEdit>(dialog, "Edit2");
    QWidget *firstDate = named<DateTimePicker>(dialog, "DateTimePicker1")->dateEdit();
    auto *lastDay = named<DateTimePicker>(dialog, "DateTimePicker2");
    auto *hint = named<QPlainTextEdit>(dialog, "Memo1");
    QWidget *check = lastDay->checkBox();
    QWidget *endDate = lastDay->dateEdit();
    // With the end date unticked, the walk goes from the tick box straight to the hint box and
    // skips the end date edit.
    QCOMPARE(walk(owner), (QList<QWidget *>{stock, firstDate, check, hint}));
    lastDay->setChecked(true);
    // Once ticked, the end date edit joins the walk between its tick box and the hint box.
    QCOMPARE(walk(owner), (QList<QWidget *>{stock, firstDate, check, endDate, hint}));
    // Enter in the hint box is no walk; Tab goes on to the owner.
    QTest::keyClick(named<QPlainTextEdit>(dialog, "Memo1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), named<QPlainTextEdit>(dialog, "Memo1"));
    QTest::keyClick(named<QPlainTextEdit>(dialog, "Memo1"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(dialog, "Edit1"));
}

void TestAnalyses::runShowsTheView_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("dates");
    // Column 8 of the grid is the sale date. The order is the order the rows were written, which
    // is not always by date, as the "all" row shows.
    QTest::addColumn<QStringList>("days");   // sale days of the rows written, in order
    QTest::addColumn<QString>("taxTotal");
    QTest::addColumn<QString>("netTotal");
    // Owner filter "ay"; the stock filter "gar" where dates are given.
    QTest::newRow("profit") << "KarAnalizMenu1" << false << QStringList{"10.01.2024", "21.01.2024"} << "3.457,00 TL"
                            << "31.113,00 TL";
    QTest::newRow("loss, zero gain included") << "ZararAnalizMenu1" << false << QStringList{"20.01.2024", "01.02.2024"}
                                              << ",00 TL" << "-5,00 TL";
    QTest::newRow("all") << "TumAnalizMenu1" << false << QStringList{"10.01.2024", "20.01.2024", "01.02.2024", "21.01.2024"}
                         << "3.457,00 TL" << "31.108,00 TL";
    QTest::newRow("all, both ends of the range") << "TumAnalizMenu1" << true << QStringList{"10.01.2024", "20.01.2024"}
                                                 << "1,00 TL" << "4,00 TL";
}

void TestAnalyses::runShowsTheView()
{
    QFETCH(QString, command);
    QFETCH(bool, dates);
    QFETCH(QStringList, days);
    QFETCH(QString, taxTotal);
    QFETCH(QString, netTotal);
    // Amounts follow SaleRow: gain = 10 × price − 20. For the profit run with owner "ay", Ayva and
    // ayna qualify: tax 1 + 3456 = 3457 and net 9 + 31104 = 31113. The "all" run adds −5 and 0 for
    // a net of 31108. With the range 10.01–20.01 and stock "gar", only Ayva's two sales remain:
    // tax 1 and net 9 − 5 = 4.
    addSales({{"Ayva", "GARAN", QDate(2024, 1, 10), "3"},        // gain 10: tax 1, net 9
              {"Kaya", "GARAN", QDate(2024, 1, 15), "4"},        // not "ay..."
              {"Ayva", "GARAN", QDate(2024, 1, 20), "1.5"},      // loss 5
              {"AYAZ", "AKBNK", QDate(2024, 2, 1), "2"},         // gain 0
              {"ayna", "GARANTI", QDate(2024, 1, 21), "3458"}}); // gain 34560: tax 3456, net 31104
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    QVERIFY(!view->isVisible());
    // The date rows pass both the stock filter and the range. The others filter by owner only.
    AnalysisDialog *dialog = dates ? run(main.findChild<QAction *>(command), QStringLiteral("ay"), QStringLiteral("gar"),
                                         QDate(2024, 1, 10), QDate(2024, 1, 20))
                                   : run(main.findChild<QAction *>(command), QStringLiteral("ay"));
    QVERIFY(dialog);
    QCOMPARE(errors(), QStringList());
    QVERIFY(!dialog->isVisible());
    QVERIFY(view->isVisible());
    // The bar's maximum is the number of sales read (all five), not the rows written, and it ends
    // full.
    QCOMPARE(named<QProgressBar>(dialog, "ProgressBar1")->maximum(), 5);
    QCOMPARE(named<QProgressBar>(dialog, "ProgressBar1")->value(), 5);

    TableCursor &analiz = p().AnalizDB1();
    QStringList shown;
    // Reads the texts the grid model shows, so the check covers what the user sees, not only the
    // table.
    for (int row = 0; row < named<DBGrid>(view, "DBGrid1")->model()->rowCount(); ++row)
        shown << named<DBGrid>(view, "DBGrid1")->model()->index(row, 8).data().toString();
    QCOMPARE(shown, days);
    // The analysis table holds exactly the rows written by this run, so nothing is left from an
    // earlier one.
    QCOMPARE(analiz.recordCount(), int(days.size()));
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(1), QString::number(days.size()));
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(2), QString::number(days.size()));
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(4), taxTotal);
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(6), netTotal);
    // After a run the sale cursor stands at its end, and its controls are enabled again.
    QVERIFY(p().SatisDB1().eof());
    QVERIFY(!p().SatisDB1().controlsDisabled());

    // Moving through the grid leaves the run's numbers as they are.
    analiz.first();
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(1), QString::number(days.size()));
}

void TestAnalyses::runWithoutRowsEmptiesTheTable()
{
    // One sale is enough to give the table a row that the next run must remove.
    addSales({{"Ali", "GARAN", QDate(2024, 1, 10), "3"}});
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    QVERIFY(run(named<QAction>(main, "TumAnalizMenu1")));
    QCOMPARE(p().AnalizDB1().recordCount(), 1);
    // A range whose first day lies after its last selects nothing and still empties the table.
    QVERIFY(run(named<QAction>(main, "KarAnalizMenu1"), {}, {}, QDate(2024, 2, 1), QDate(2024, 1, 1)));
    QCOMPARE(errors(), QStringList());
    QVERIFY(view->isVisible());
    QCOMPARE(p().AnalizDB1().recordCount(), 0);
    QCOMPARE(named<DBGrid>(view, "DBGrid1")->model()->rowCount(), 0);
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(1), QStringLiteral("0"));
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(2), QStringLiteral("0"));
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(4), QStringLiteral(",00 TL"));
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(6), QStringLiteral(",00 TL"));
    // A double click on the empty grid opens nothing.
    QCOMPARE(modalOpenedBy([&] { QTest::mouseDClick(named<DBGrid>(view, "DBGrid1")->viewport(), Qt::LeftButton, {}, QPoint(30, 10)); }),
             nullptr);
    // Calling openSale() directly on the empty view does not open a modal window either.
    QCOMPARE(modalOpenedBy([&] { view->openSale(); }), nullptr);
}

void TestAnalyses::stoppedRunChangesNothing_data()
{
    QTest::addColumn<bool>("refusedByDatabase");
    QTest::addColumn<QString>("named");
    // The error text names the failing sale by its place in the sale table. The two rows check
    // slightly different wordings of that text.
    QTest::newRow("sale without a date") << false << "3. satış kaydının";
    // An SQLite trigger rejects inserting the third sale's row into the analysis table, so the
    // failure comes from the database.
    QTest::newRow("database refuses a row") << true << "3. satış kaydı";
}

void TestAnalyses::stoppedRunChangesNothing()
{
    QFETCH(bool, refusedByDatabase);
    // This local string hides the named() template, which is why the calls below use ::named.
    QFETCH(QString, named);
    addSales({{"Ali", "GARAN", QDate(2024, 1, 10), "3"}, {"Veli", "AKBNK", QDate(2024, 1, 11), "1"}});
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    // A first run that succeeds, whose rows, panels and grid the failed run must leave as they
    // are.
    QVERIFY(run(::named<QAction>(main, "TumAnalizMenu1")));
    auto *status = ::named<AnalysisStatusBar>(view, "StatusBar1");
    const QStringList panels = {status->panelText(1), status->panelText(2), status->panelText(4), status->panelText(6)};
    // Ali gains 10 (tax 1, net 9) and Veli loses 10 (price 1 gives 10 − 20). That is two rows, a
    // tax total of 1 and a net of −1.
    QCOMPARE(panels, (QStringList{"2", "2", "1,00 TL", "-1,00 TL"}));
    view->close();

    if (refusedByDatabase) {
        addSales({{"Hata", "GARAN", QDate(2024, 1, 12), "3"}});
        // RAISE(ABORT) makes the insert fail with the given text, which the error box must pass on
        // to the user.
        p().database().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON analiz WHEN NEW.hisse_sahibi = 'Hata' "
                                           "BEGIN SELECT RAISE(ABORT, 'satır reddedildi'); END"));
    } else {
        // The same owner, but with no sale date, stops the run in the program itself rather than
        // in the database.
        addSales({{"Hata", "GARAN", QDate(), "3"}});
    }
    AnalysisDialog *dialog = run(::named<QAction>(main, "TumAnalizMenu1"));
    QVERIFY(dialog);
    // Exactly one failure box for the whole run, not one per remaining sale.
    QCOMPARE(errors().size(), 1);
    // The box names both the sale's place and its owner.
    QVERIFY2(errors()[0].contains(named) && errors()[0].contains(QStringLiteral("Hata")), qPrintable(errors()[0]));
    if (refusedByDatabase)
        QVERIFY2(errors()[0].contains(QStringLiteral("satır reddedildi")), qPrintable(errors()[0]));
    QVERIFY(dialog->isVisible());
    QVERIFY(!view->isVisible());
    // The table still holds the first run's rows, so a failed run does not delete the old
    // analysis.
    QCOMPARE(columnTexts(p().AnalizDB1(), "hisse_sahibi"), (QStringList{"Ali", "Veli"}));
    QCOMPARE((QStringList{status->panelText(1), status->panelText(2), status->panelText(4), status->panelText(6)}), panels);
    QCOMPARE(::named<DBGrid>(view, "DBGrid1")->model()->rowCount(), 2);
    QVERIFY(!p().SatisDB1().controlsDisabled());
    // What the database holds is the previous analysis too.
    Portfolio fresh(m_setting);
    fresh.open();
    // A separate Portfolio reads the database anew, so the old rows are in storage and not only in
    // the open cursor.
    QCOMPARE(columnTexts(fresh.AnalizDB1(), "hisse_sahibi"), (QStringList{"Ali", "Veli"}));
}

void TestAnalyses::profitNeedsRateBelowHundred()
{
    // A gain of 0.351 at a rate of 100: G - G * 100 * 0.01 is a hair above zero in floating
    // point, yet the net is nothing and no profit.
    addSales({{"Ali", "GARAN", QDate(2024, 1, 10), "2.0351", 100}});
    MainWindow &main = program().mainWindow();
    QVERIFY(run(named<QAction>(main, "KarAnalizMenu1")));
    // Neither the profit run nor the loss run takes a net of exactly zero.
    QCOMPARE(p().AnalizDB1().recordCount(), 0);
    QVERIFY(run(named<QAction>(main, "ZararAnalizMenu1")));
    QCOMPARE(p().AnalizDB1().recordCount(), 0);
    QVERIFY(run(named<QAction>(main, "TumAnalizMenu1")));
    // The "all" run includes the sale regardless of its sign.
    QCOMPARE(p().AnalizDB1().recordCount(), 1);
    // At a rate of 100, the whole gain of 0.351 becomes the tax.
    QCOMPARE(p().AnalizDB1().field(cols::analiz.stopaj_tutar).asMoney(), m("0.351"));
    // The net is compared as Money, where it comes out as an exact zero.
    QCOMPARE(p().AnalizDB1().field(cols::analiz.net_tutar).asMoney(), Money());
}

void TestAnalyses::viewLayout()
{
    addSales({{"Ali", "GARAN", QDate(2024, 1, 10), "1234.5"}});
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    // The status panels are read before the first run, with the view not yet shown.
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(1), QStringLiteral("1"));
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(2), QStringLiteral("1"));
    // Panel 4, the tax total, is still empty before any run.
    QCOMPARE(named<AnalysisStatusBar>(view, "StatusBar1")->panelText(4), QString());
    QVERIFY(run(named<QAction>(main, "TumAnalizMenu1")));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->windowTitle(), QStringLiteral("Analiz "));
    // The view opens maximized. newAnalysisPopsUpMenu calls showNormal() before placing it.
    QVERIFY(view->windowState() & Qt::WindowMaximized);
    QCOMPARE(named<QToolButton>(view, "SpeedButton1")->text(), QStringLiteral("Yeni &Analiz"));
    QCOMPARE(named<QToolButton>(view, "ToolButton2")->text(), QStringLiteral("      &Yazdır    "));
    QCOMPARE(named<QAction>(view, "Dzenle1")->text(), QStringLiteral("&Düzenle"));
    auto *band = named<AnalysisHeaderBand>(view, "HeaderBand");
    QCOMPARE(named<QLabel>(band, "Label1")->text(), QStringLiteral("Alış İşlemleri"));
    QCOMPARE(named<QLabel>(band, "Label2")->text(), QStringLiteral("Satış İşlemleri"));

    auto *grid = named<DBGrid>(view, "DBGrid1");
    QAbstractItemModel *model = grid->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Hisse Sahibi", "Hisse Adı", "Alış Tarihi", "Lot Fiyatı", "Lot Adeti", "Kom.suz Alış",
                                  "Kom.lu Alış", "|", "Satış Tarihi", "Lot Fiyatı", "Komisyon", "Lot Adeti", "Kom.suz Satış",
                                  "Kom.lu Satış", "Stpj%", "Stpj Tutar", "Net Tutar"}));
    // Design widths for columns 1 to 16, so widths[c − 1] belongs to column c. Column 0 is not
    // checked.
    const int widths[] = {72, 58, 47, 52, 74, 67, 6, 57, 50, 60, 51, 69, 67, 29, 58, 61};
    // Columns may be wider, to hold their titles and a whole date or amount in a wider font; the
    // divider keeps its width.
    for (int c = 1; c < model->columnCount(); ++c) {
        // Column 7 is the "|" divider, which keeps its design width of 6 exactly.
        if (c == 7)
            QCOMPARE(grid->columnWidth(c), widths[c - 1]);
        else
            QVERIFY(grid->columnWidth(c) >= widths[c - 1]);
    }
    QStringList row;
    for (int c = 0; c < model->columnCount(); ++c)
        row << model->index(0, c).data().toString();
    // Price 1234.5 gives a sale amount of 12,345.00 and a gain of 12,325. At 10 that is a tax of
    // 1,232.50 and a net of 11,092.50. The commission and divider cells are empty.
    QCOMPARE(row, (QStringList{"Ali", "GARAN", "01.06.2023", "2,00", "10", "20,00", "20,04", "", "10.01.2024",
                               "1.234,50", "", "10", "12.345,00", "12.345,00", "10", "1.232,50", "11.092,50"}));

    // The boxes stand over the purchase and the sale columns.
    const QHeaderView *header = grid->horizontalHeader();
    // The left edge of column c in the band's coordinates, found by mapping through global
    // coordinates because the header and the band are separate widgets.
    const auto columnLeft = [&](int c) {
        return band->mapFromGlobal(header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(c), 0))).x();
    };
    auto *purchases = named<QWidget>(band, "Shape1");
    auto *sales = named<QWidget>(band, "Shape2");
    // The purchase box runs from column 2 up to the divider's left edge.
    QCOMPARE(purchases->x(), columnLeft(2));
    QCOMPARE(purchases->geometry().right() + 1, columnLeft(7));
    QCOMPARE(sales->x(), columnLeft(8));
    // The sale box starts at column 8 and ends 34 pixels short of the band's right edge.
    QCOMPARE(sales->geometry().right() + 1, band->width() - 34);

    auto *status = named<AnalysisStatusBar>(view, "StatusBar1");
    const QStringList fixed = {status->panelText(0), status->panelText(3), status->panelText(5), status->panelText(7)};
    // Panels 0, 3, 5 and 7 hold captions or nothing. The figures sit in 1, 2, 4 and 6.
    QCOMPARE(fixed, (QStringList{"Kayıt:", "Stopaj Toplam:", "Net Toplam:", ""}));
}

// The sale form belongs to the main window; when it closes, the view the user opened it from
// comes back to the front, whether it was opened by a double click or by Enter.
void TestAnalyses::viewComesBackAfterSaleForm_data()
{
    // Opens the sale from the grid with Return on the focused grid instead of a double click.
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

void TestAnalyses::viewComesBackAfterSaleForm()
{
    QFETCH(bool, byEnter);
    addSales({{"Ali", "GARAN", QDate(2024, 1, 10), "3"}});
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    QVERIFY(run(named<QAction>(main, "TumAnalizMenu1")));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTRY_COMPARE(QApplication::activeWindow(), view);
    DBGrid *grid = named<DBGrid>(view, "DBGrid1");
    grid->setFocus();
    // Returns the modal window that the action opens, or nullptr if none opens.
    QWidget *opened = modalOpenedBy([&] {
        if (byEnter)
            QTest::keyClick(grid, Qt::Key_Return);
        else
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    });
    QCOMPARE(opened, static_cast<QWidget *>(program().windows().saleForm));
    // The main window is activated as the form goes; the view must win in the end.
    main.activateWindow();
    // QTRY_COMPARE waits, because the view regains the front only after the main window's
    // activation has been handled.
    QTRY_COMPARE(QApplication::activeWindow(), view);
}

void TestAnalyses::doubleClickOpensThatSale()
{
    // Look-alikes: same owner, stock, days and prices; only the id tells them apart.
    addSales({{"Ali", "GARAN", QDate(2024, 1, 10), "3"}, {"Ali", "GARAN", QDate(2024, 1, 10), "3"},
              {"Ali", "GARAN", QDate(2024, 1, 10), "3"}, {"Ali", "GARAN", QDate(2024, 1, 10), "3"}});
    TableCursor &satis = p().SatisDB1();
    QList<qint64> ids;
    // Collects the sale ids in cursor order. ids[k] is the k-th sale added.
    for (satis.first(); !satis.eof(); satis.next())
        ids << satis.field(cols::satis.id).asInteger();
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    // Only the last three sales, so that rows and sales are not simply counted alike.
    QVERIFY(satis.locate(satis.field(cols::satis.id).index(), Cell{false, ids[0], 0, {}}));
    // The first sale's price drops to 1, a loss, so the profit run below writes only sales 2 to 4.
    satis.edit();
    satis.field(cols::satis.s_deger_fiyat).setMoney(m("1"));
    satis.post();
    // Three analysis rows, for sales ids[1] to ids[3] in that order.
    QVERIFY(run(named<QAction>(main, "KarAnalizMenu1")));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(p().AnalizDB1().recordCount(), 3);

    DBGrid *grid = named<DBGrid>(view, "DBGrid1");
    // Double-clicks the given row's second cell. While the sale form is open, the second lambda
    // records the id the sale cursor stands on.
    const auto doubleClickRow = [&](int row, qint64 *current) {
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        return modalOpenedBy([&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at); },
                             [&] { *current = satis.field(cols::satis.id).asInteger(); });
    };
    // Rows are visited out of order, so a cursor that merely moves on each time would fail.
    for (int row : {2, 0, 1}) {
        qint64 current = -1;
        QCOMPARE(doubleClickRow(row, &current), static_cast<QWidget *>(program().windows().saleForm));
        // The double click also moves the analysis cursor to that row. recNo counts from 1.
        QCOMPARE(p().AnalizDB1().recNo(), row + 1);
        // Row r belongs to sale ids[r + 1], because the first sale is not in the profit run.
        QCOMPARE(current, ids[row + 1]);
        // Once the form closes, the sale cursor is back at its end.
        QVERIFY(satis.eof());
    }

    // The sale behind the second row is deleted: nothing opens.
    QVERIFY(satis.locate(satis.field(cols::satis.id).index(), Cell{false, ids[2], 0, {}}));
    satis.remove();
    qint64 current = -1;
    // The row still exists in the analysis table, but without its sale no form opens and no error
    // box is shown.
    QCOMPARE(doubleClickRow(1, &current), nullptr);
    QCOMPARE(errors(), QStringList());
}

void TestAnalyses::newAnalysisPopsUpMenu()
{
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    QVERIFY(run(named<QAction>(main, "TumAnalizMenu1")));
    // Unmaximized and moved, so the menu's place can be checked against a known frame.
    view->showNormal();
    view->move(60, 40);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::mouseClick(named<QToolButton>(view, "SpeedButton1"), Qt::LeftButton);
    QMenu *menu = program().windows().analysisMenu;
    QTRY_VERIFY(menu->isVisible());
    // The menu opens 5 pixels right of and 50 below the view frame's top-left corner.
    QCOMPARE(menu->pos(), view->frameGeometry().topLeft() + QPoint(5, 50));
    // Its items are the main window's: "Zarar Analizi" opens that dialog, end date reset.
    menu->close();
    LossAnalysisDialog *dialog = program().windows().lossAnalysis;
    // Ticked before triggering, so the check below shows the command resets it.
    named<DateTimePicker>(dialog, "DateTimePicker2")->setChecked(true);
    named<QAction>(main, "ZararAnalizi2")->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(!named<DateTimePicker>(dialog, "DateTimePicker2")->isChecked());
}

void TestAnalyses::printAndEditReport()
{
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    QVERIFY(run(named<QAction>(main, "TumAnalizMenu1")));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QString opened;
    // The click lands at (10,10), inside the button. The second lambda reads the class of the
    // modal window while it is open.
    QVERIFY(modalOpenedBy([&] { QTest::mouseClick(named<QToolButton>(view, "ToolButton2"), Qt::LeftButton, {}, QPoint(10, 10)); },
                          [&] { opened = QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className()); }));
    QCOMPARE(opened, QStringLiteral("ReportPreview"));

    QStringList asked;
    // Stands in for the file dialogs: it records the filters each one offers and returns an empty
    // path.
    ReportDialogs::setResponder([&](ReportDialogs::Mode, const QString &, const QStringList &filters) {
        asked << filters;
        return QString(); // the user cancels
    });
    // In a folder without a layout of the user's, "Düzenle" opens the designer on the one
    // printing uses and asks for no file; with an Analiz.frf there, it asks which file to open.
    const QTemporaryDir folder;
    // The current folder is restored before any QVERIFY below, because a failed check returns at
    // once and would leave the process in the temporary folder.
    const QString started = QDir::currentPath();
    // The layout file is looked for in the current folder, so a temporary one holds no Analiz.frf
    // at first.
    QDir::setCurrent(folder.path());
    opened.clear();
    QVERIFY(modalOpenedBy([&] { named<QAction>(view, "Dzenle1")->trigger(); },
                          [&] { opened = QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className()); }));
    QCOMPARE(opened, QStringLiteral("ReportDesigner"));
    QCOMPARE(asked, QStringList());
    // The layout printing uses is written into the temporary folder as Analiz.frf.
    saveLayout(defaultAnalysisLayout(), QStringLiteral("Analiz.frf"));
    // Only whether anything opened is kept. The responder cancels the file dialog, so no designer
    // is expected.
    const bool designerOpened = modalOpenedBy([&] { named<QAction>(view, "Dzenle1")->trigger(); }) != nullptr;
    // Restored before the checks that could end the test early.
    QDir::setCurrent(started);
    QVERIFY(!designerOpened);
    // Exactly one file dialog was shown, offering only report files.
    QCOMPARE(asked, QStringList{QStringLiteral("Rapor Dosyası (*.frf)")});
    // The print button also drops down the view's popup menu.
    QCOMPARE(named<QToolButton>(view, "ToolButton2")->menu(), named<QMenu>(view, "PopupMenu1"));
    QCOMPARE(errors(), QStringList());
}

void TestAnalyses::chartsFollowTheRuns()
{
    // Gains are 10 × price − 20, taxed at 10: AKBNK 30 → net 27 and GARAN 10 → net 9, while GARAN
    // −8 and THYAO −15 are losses. Per stock, GARAN nets 9 − 8 = 1. Per month, the totals are
    // December 9, January 27 − 8 = 19 and February −15.
    addSales({{"Ali", "GARAN", QDate(2023, 12, 28), "3"},   // net 9 after a tax of 1
              {"Ali", "AKBNK", QDate(2024, 1, 5), "5"},     // net 27 after 3
              {"Ali", "GARAN", QDate(2024, 1, 20), "1.2"},  // loss 8
              {"Ali", "THYAO", QDate(2024, 2, 1), "0.5"}}); // loss 15
    MainWindow &main = program().mainWindow();
    AnalysisView *view = program().windows().analysisView;
    AnalysisCharts *charts = named<AnalysisCharts>(view, "Charts");
    QVERIFY(run(named<QAction>(main, "TumAnalizMenu1")));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // A run opens the view on the table page, with the charts page hidden.
    QCOMPARE(named<QTabWidget>(view, "Pages")->currentWidget(), named<QWidget>(view, "GridPage"));
    QCOMPARE((QStringList{named<QTabWidget>(view, "Pages")->tabText(0), named<QTabWidget>(view, "Pages")->tabText(1)}), (QStringList{"Tablo", "Grafikler"}));
    QVERIFY(named<AnalysisHeaderBand>(view, "HeaderBand")->isVisible());
    // The charts widget lives on the second page, which is not yet shown.
    QVERIFY(!charts->isVisible());

    QTabBar *tabs = named<QTabWidget>(view, "Pages")->tabBar();
    // Switched by a click on the tab, as the user would do it.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // Waits until both chart views are visible after the page change.
    QTRY_VERIFY(named<QChartView>(charts, "StockChart")->isVisible() && named<QChartView>(charts, "MonthChart")->isVisible());
    QVERIFY(named<AnalysisStatusBar>(view, "StatusBar1")->isVisible());
    // Copies a bar set into a list so it can be compared whole.
    const auto values = [](const QBarSet &set) {
        QList<qreal> out;
        for (int i = 0; i < set.count(); ++i)
            out << set.at(i);
        return out;
    };
    const auto categories = [](const QBarCategoryAxis &axis) {
        QStringList out;
        for (int i = 0; i < axis.count(); ++i)
            out << axis.at(i);
        return out;
    };
    // The text of one of the charts' total labels, looked up by object name.
    const auto total = [charts](const char *name) { return named<FigureLabel>(charts, name)->text(); };
    QCOMPARE(categories(charts->stockAxis()), (QStringList{"AKBNK", "GARAN", "THYAO"}));
    // Stocks are sorted by name. A stock's net sits in the profit set when it is positive and in
    // the loss set when it is negative, with 0 in the other.
    QCOMPARE(values(charts->stockProfitBars()), (QList<qreal>{27, 1, 0}));
    QCOMPARE(values(charts->stockLossBars()), (QList<qreal>{0, 0, -15}));
    // Month over year, on two lines of the axis.
    QCOMPARE(categories(charts->monthAxis()), (QStringList{"Ara<br>2023", "Oca<br>2024", "Şub<br>2024"}));
    // December 9, January 19 (27 − 8), and February 0 as a profit, since its net is a loss.
    QCOMPARE(values(charts->monthProfitBars()), (QList<qreal>{9, 19, 0}));
    QCOMPARE(values(charts->monthLossBars()), (QList<qreal>{0, 0, -15}));
    // The running sum of the monthly nets, 9, 9 + 19 = 28 and 28 − 15 = 13, with x as the month's
    // index.
    QCOMPARE(charts->cumulativeLine().points(), (QList<QPointF>{{0, 9}, {1, 28}, {2, 13}}));
    QCOMPARE(total("NetTotal"), named<AnalysisStatusBar>(view, "StatusBar1")->panelText(6));
    QCOMPARE(total("NetTotal"), QStringLiteral("13,00 TL"));
    QCOMPARE(total("TaxTotal"), named<AnalysisStatusBar>(view, "StatusBar1")->panelText(4));
    QCOMPARE(total("RowCount"), named<AnalysisStatusBar>(view, "StatusBar1")->panelText(2));
    // 9 + 27: the sum of the positive rows, not of the per-stock nets.
    QCOMPARE(total("ProfitTotal"), QStringLiteral("36,00 TL"));
    // −8 − 15, the rows with a loss.
    QCOMPARE(total("LossTotal"), QStringLiteral("-23,00 TL"));
    // The value axes reach the lowest and highest bar or point drawn: −15 to 27 per stock, and up
    // to 28 per month with the running line.
    QVERIFY(charts->stockNetAxis().min() <= -15 && charts->stockNetAxis().max() >= 27);
    QVERIFY(charts->monthNetAxis().min() <= -15 && charts->monthNetAxis().max() >= 28);

    // Run again from the view: the charts page stays and shows the new rows.
    QVERIFY(run(named<QAction>(main, "ZararAnalizMenu1")));
    QCOMPARE(named<QTabWidget>(view, "Pages")->currentWidget(), charts);
    QCOMPARE(categories(charts->stockAxis()), (QStringList{"GARAN", "THYAO"}));
    QCOMPARE(values(charts->stockProfitBars()), (QList<qreal>{0, 0}));
    QCOMPARE(values(charts->stockLossBars()), (QList<qreal>{-8, -15}));
    QCOMPARE(categories(charts->monthAxis()), (QStringList{"Oca<br>2024", "Şub<br>2024"}));
    QCOMPARE(charts->cumulativeLine().points(), (QList<QPointF>{{0, -8}, {1, -23}}));
    QCOMPARE(total("NetTotal"), named<AnalysisStatusBar>(view, "StatusBar1")->panelText(6));
    QCOMPARE(total("NetTotal"), QStringLiteral("-23,00 TL"));

    // Closed, and opened again by the next run.
    view->close();
    // Profit with stock filter "ak": only AKBNK, net 27 after tax 3. The closed view opens again
    // on the charts page.
    QVERIFY(run(named<QAction>(main, "KarAnalizMenu1"), {}, QStringLiteral("ak")));
    QTRY_VERIFY(charts->isVisible());
    QCOMPARE(categories(charts->stockAxis()), QStringList{"AKBNK"});
    QCOMPARE(categories(charts->monthAxis()), QStringList{"Oca<br>2024"});
    QCOMPARE(total("NetTotal"), named<AnalysisStatusBar>(view, "StatusBar1")->panelText(6));
    QCOMPARE(total("NetTotal"), QStringLiteral("27,00 TL"));
    QCOMPARE(total("TaxTotal"), QStringLiteral("3,00 TL"));

    // A run that selects nothing leaves no bars and no labels of the last one behind.
    QVERIFY(run(named<QAction>(main, "TumAnalizMenu1"), {}, {}, QDate(2025, 1, 1), QDate(2025, 1, 31)));
    // The sets are emptied, not left with the previous run's values.
    QCOMPARE(charts->stockProfitBars().count(), 0);
    QCOMPARE(charts->monthLossBars().count(), 0);
    QCOMPARE(charts->cumulativeLine().count(), 0);
    // An empty run leaves one blank category on each axis.
    QCOMPARE(categories(charts->stockAxis()), QStringList{" "});
    QCOMPARE(categories(charts->monthAxis()), QStringList{" "});
    QCOMPARE(total("NetTotal"), named<AnalysisStatusBar>(view, "StatusBar1")->panelText(6));
    // The row count label follows the empty run too.
    QCOMPARE(total("RowCount"), QStringLiteral("0"));
    QCOMPARE(errors(), QStringList());
}

// The program's own application class is created before the test object, so the tests run inside
// it.
int main(int argc, char **argv)
{
    VelmorApplication app(argc, argv);
    TestAnalyses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_analyses.moc"
