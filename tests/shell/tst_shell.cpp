// Velmor's start-up, main window and About box: the real windows on a fresh demo database, on
// the offscreen platform; only the answers to message boxes are scripted.
#include "analyses/analysisview.h"
#include "analyses/analysisdialog.h"
#include "cli/demodata.h"
#include "dbcontrols/datetimepicker.h"
#include "definitions/stockswindow.h"
#include "definitions/parameterswindow.h"
#include "holdings/holdingswindow.h"
#include "holdings/priceswindow.h"
#include "modalsteps.h"
#include "purchases/purchaseform.h"
#include "purchases/purchaseledger.h"
#include "sales/holdingpicker.h"
#include "sales/saleform.h"
#include "sales/salesledger.h"
#include "scriptedmessages.h"
#include "shell/aboutbox.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/userguide.h"
#include "shell/startup.h"
#include "shell/statuspanels.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "velmor_version.h"
#include "widgets/commands.h"
#include "widgets/messages.h"
#include "namedcontrols.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QUrl>
#include <QFile>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// Each test gets its settings and scripted message answers from init(), and its program from
// program() only if it asks for one, so the tests that run Velmor from its command line or only
// format text open no database.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    // Message boxes are scripted before anything can show one, and the settings come from a file
    // in the test databases' folder rather than the user's own.
    void init();
    // The program is destroyed while message boxes are still scripted, so any box shown during
    // teardown still gets an answer.
    void cleanup();

    void unopenableDatabaseEndsStartUp_data();
    void unopenableDatabaseEndsStartUp();
    void windowsAreCreatedInOrder();
    void commandsOpenWindowsModallyOrNot_data();
    void commandsOpenWindowsModallyOrNot();
    void analysisCommandsResetEndDate();
    void analysisButtonShowsMenuAtFixedOffset();
    void helpShowsNotice();
    void helpOpensTheGuide();
    void commandErrorsGoToErrorBox();
    void aboutBoxFades();
    void statusBarShowsVersionAndClock();
    void clockText_data();
    void clockText();
    void demoBooksStartInTheBlack();

private:
    TestDatabases m_dbs;
    ScriptedMessages m_messages;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;

    Program &program();
};

void TestShell::init()
{
    m_messages.start();
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
}

void TestShell::cleanup()
{
    m_program.reset();
    m_messages.stop();
}

// Builds the program on its first call only, on a newly created SQLite database; later calls in
// the same test reuse it, and cleanup() drops it so the next test starts fresh.
Program &TestShell::program()
{
    if (!m_program)
        m_program = std::make_unique<Program>(m_dbs.create(Engine::Sqlite, true), *m_settings);
    return *m_program;
}

// Two ways to fail: a path inside a folder that is never created, where the box must name the
// file, and a database with no tables, where it must name the table "tanimlar".
void TestShell::unopenableDatabaseEndsStartUp_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("named");
    QTest::newRow("no file") << m_dbs.dir() + QStringLiteral("/yok/Master.db") << QStringLiteral("Master.db");
    QTest::newRow("no tables") << m_dbs.createEmpty(Engine::Sqlite) << QStringLiteral("tanimlar");
}

// The whole start-up runs through runVelmor with the path given by --database. It must end with
// code 1 after exactly one error box titled "Velmor", leaving no window on screen.
void TestShell::unopenableDatabaseEndsStartUp()
{
    QFETCH(QString, setting);
    QFETCH(QString, named);
    const int code = runVelmor({QStringLiteral("Velmor"), QStringLiteral("--database"), setting});
    QCOMPARE(code, 1);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].kind, Messages::Kind::Error);
    QCOMPARE(m_messages.shown[0].title, QStringLiteral("Velmor"));
    QVERIFY2(m_messages.shown[0].text.contains(named), qPrintable(m_messages.shown[0].text));
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeWindow());
}

// Every window pointer must be set, and the dialogs under the main window must come in the listed
// order. That list holds every QDialog child, including two windows the pointer list leaves out,
// so adding or reordering a window changes it.
void TestShell::windowsAreCreatedInOrder()
{
    Windows &w = program().windows();
    const QObject *const windows[] = {w.mainWindow, w.saleForm, w.purchaseForm, w.parametersWindow, w.stocksWindow, w.lossAnalysis, w.purchaseLedger,
                                      w.salesLedger, w.aboutBox, w.holdingPicker, w.profitAnalysis, w.analysisView, w.allTradesAnalysis,
                                      w.closingPrices, w.holdings};
    for (const QObject *window : windows)
        QVERIFY(window);
    // Children are kept in creation order.
    QStringList order;
    for (QObject *child : w.mainWindow->children())
        if (qobject_cast<QDialog *>(child))
            order << child->objectName();
    QCOMPARE(order, (QStringList{"SatisForm1", "AlisForm1", "TanimForm1", "Hisseler1", "ZararAnaliz1", "AlisIslem1",
                                 "SatisIslem1", "AboutBox", "HisseSec1", "KarAnaliz1", "AnalizForm1", "TumAnaliz1",
                                 "ClosingPricesWindow", "HoldingsWindow", "CapitalEventsWindow",
                                 "YearSummaryWindow"}));
    // Start-up leaves every table cursor of the portfolio open, not only those the windows use at
    // once.
    for (TableCursor *c : program().portfolio().cursors())
        QVERIFY2(c->isOpen(), qPrintable(c->name()));
}

// Each row names a menu action or tool button, the window it should open, and whether that window
// is modal. Several windows appear twice, reached once from the menu and once from a tool button.
void TestShell::commandsOpenWindowsModallyOrNot_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("modal");
    QTest::newRow("Alış İşlemleri") << "HisseAl1" << "AlisIslem1" << true;
    QTest::newRow("&Alış") << "SpeedButton1" << "AlisIslem1" << true;
    QTest::newRow("Satış İşlemleri") << "Satlemleri1" << "SatisIslem1" << true;
    QTest::newRow("&Satış") << "SpeedButton2" << "SatisIslem1" << true;
    QTest::newRow("Genel Tanımlar") << "Parametreler1" << "TanimForm1" << true;
    QTest::newRow("Hisse Tanımlar") << "HisseTanmlaro1" << "Hisseler1" << false;
    QTest::newRow("&Hisse") << "SpeedButton5" << "Hisseler1" << false;
    QTest::newRow("Kâr Analizi  ") << "KarAnalizMenu1" << "KarAnaliz1" << false;
    QTest::newRow("Zarar Analizi (pop-up)") << "ZararAnalizi2" << "ZararAnaliz1" << false;
    QTest::newRow("Tüm  Analiz") << "TumAnalizMenu1" << "TumAnaliz1" << false;
    QTest::newRow("Hakkında") << "Aboutus1" << "AboutBox" << false;
    QTest::newRow("Portföy") << "Portfoy1" << "HoldingsWindow" << false;
    QTest::newRow("&Portföy") << "SpeedButton6" << "HoldingsWindow" << false;
    QTest::newRow("Kapanış Fiyatları...") << "KapanisFiyatlari1" << "ClosingPricesWindow" << true;
}

// The main window is shown and exposed first so that a tool button can take a real mouse click.
void TestShell::commandsOpenWindowsModallyOrNot()
{
    QFETCH(QString, control);
    QFETCH(QString, window);
    QFETCH(bool, modal);
    MainWindow &main = program().mainWindow();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto *target = main.findChild<QWidget *>(window);
    QVERIFY(target);
    QObject *trigger = main.findChild<QObject *>(control);
    QVERIFY2(trigger, qPrintable(control));
    // An action is triggered directly; anything else is taken as a tool button and clicked, the
    // way the user reaches it.
    QWidget *opened = modalOpenedBy([trigger] {
        if (auto *action = qobject_cast<QAction *>(trigger))
            action->trigger();
        else
            QTest::mouseClick(qobject_cast<QToolButton *>(trigger), Qt::LeftButton);
    });
    // A modal window must be the one that came up, and it must be hidden again by the time the
    // call returns. A modeless one must stay visible, not modal, with no modal widget left active.
    if (modal) {
        QCOMPARE(opened, target);
        QVERIFY(!target->isVisible()); // closed again
    } else {
        QCOMPARE(opened, nullptr);
        QVERIFY(target->isVisible());
        QVERIFY(!target->isModal());
        QVERIFY(!QApplication::activeModalWidget());
    }
}

// The profit analysis is opened from one command, its end date is moved to an older day and
// ticked, and the dialog is closed. A second command that opens the same dialog must put the date
// back to today and untick it.
void TestShell::analysisCommandsResetEndDate()
{
    MainWindow &main = program().mainWindow();
    ProfitAnalysisDialog *dialog = program().windows().profitAnalysis;
    named<QAction>(main, "KarAnalizMenu1")->trigger();
    QCOMPARE(named<DateTimePicker>(dialog, "DateTimePicker2")->date(), QDate::currentDate());
    QVERIFY(!named<DateTimePicker>(dialog, "DateTimePicker2")->isChecked());
    named<DateTimePicker>(dialog, "DateTimePicker2")->setDate(QDate(2020, 1, 31));
    named<DateTimePicker>(dialog, "DateTimePicker2")->setChecked(true);
    dialog->close();
    named<QAction>(main, "KrAnalizi1")->trigger();
    QVERIFY(dialog->isVisible());
    QCOMPARE(named<DateTimePicker>(dialog, "DateTimePicker2")->date(), QDate::currentDate());
    QVERIFY(!named<DateTimePicker>(dialog, "DateTimePicker2")->isChecked());
}

// The popup's place follows the main window's frame and not the button. With the frame's top-left
// at (40, 30) the menu's top-left must be at (170, 118). The popup must also be the same menu
// object that windows().analysisMenu points to.
void TestShell::analysisButtonShowsMenuAtFixedOffset()
{
    MainWindow &main = program().mainWindow();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.move(40, 30);
    QTest::mouseClick(named<QToolButton>(main, "SpeedButton3"), Qt::LeftButton);
    QTRY_VERIFY(named<QMenu>(main, "PopupMenu1")->isVisible());
    QCOMPARE(named<QMenu>(main, "PopupMenu1")->pos(), main.frameGeometry().topLeft() + QPoint(130, 88));
    QCOMPARE(program().windows().analysisMenu, named<QMenu>(main, "PopupMenu1"));
    named<QMenu>(main, "PopupMenu1")->close();
    // The two tool buttons keep the mnemonics n and k, which the keyboard tests rely on.
    QCOMPARE(named<QToolButton>(main, "SpeedButton3")->text(), QStringLiteral("A&naliz"));
    QCOMPARE(named<QToolButton>(main, "SpeedButton4")->text(), QStringLiteral("Çı&kış"));
}

// Without a guide beside the program, help shows exactly one notice with this text.
void TestShell::helpShowsNotice()
{
    named<QAction>(program().mainWindow(), "Yardm2")->trigger();
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].kind, Messages::Kind::Notice);
    QCOMPARE(m_messages.shown[0].text, QStringLiteral("Yardım Dosyası Bulunamıyor."));
}

namespace {

// Takes the addresses the program hands to the desktop's browser.
class UrlCatcher final : public QObject
{
    Q_OBJECT

public:
    // Each address handed over, in the order given.
    QList<QUrl> opened;

public slots:
    // Runs as a slot so that QDesktopServices can call it by the name given to setUrlHandler.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// With the guide beside the program "Yardım" opens its page in the windows' language (the other
// language's where that one is missing) in the browser, and shows no notice.
void TestShell::helpOpensTheGuide()
{
    // Builds pages in a temporary folder. The search list starts with a folder that does not
    // exist, so a missing folder must be skipped.
    const QTemporaryDir folder;
    const auto page = [&](const char *language) {
        QDir(folder.path()).mkpath(QLatin1StringView(language));
        QFile file(folder.filePath(QLatin1StringView(language) + QStringLiteral("/index.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    };
    const QStringList folders{folder.filePath(QStringLiteral("yok")), folder.path()};
    // With no page in any language the result is empty. With only the Turkish page, English falls
    // back to it. Once both pages exist, each language gets its own.
    QCOMPARE(UserGuide::startPage(Language::Choice::English, folders), QString());
    page("tr");
    QCOMPARE(UserGuide::startPage(Language::Choice::English, folders), folder.filePath(QStringLiteral("tr/index.html")));
    page("en");
    QCOMPARE(UserGuide::startPage(Language::Choice::English, folders), folder.filePath(QStringLiteral("en/index.html")));
    QCOMPARE(UserGuide::startPage(Language::Choice::Turkish, folders), folder.filePath(QStringLiteral("tr/index.html")));

    // The guide the build puts beside Velmor, opened through the desktop.
    const QString built = UserGuide::startPage(Language::Choice::Turkish,
                                               {QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/shell/guide"))});
    QVERIFY2(built.endsWith(QStringLiteral("/tr/index.html")), qPrintable(built));
    UrlCatcher catcher;
    // File addresses go to the catcher instead of the desktop's browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/guide");
    QVERIFY(QDir(beside).mkpath(QStringLiteral("tr")));
    QVERIFY(QFile::copy(built, beside + QStringLiteral("/tr/index.html")));
    named<QAction>(program().mainWindow(), "Yardm2")->trigger();
    // The copied guide and the handler are removed before any comparison, because a failing
    // QCOMPARE returns at once and would leave them behind.
    QDir(beside).removeRecursively();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Exactly one address, the copied Turkish page, and no notice: finding the guide replaces the
    // notice that helpShowsNotice expects.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(beside + QStringLiteral("/tr/index.html"))});
    QVERIFY(m_messages.shown.isEmpty());
}

// connectCommand ties the throwing lambda to the main window. Its DataError must reach one error
// box titled "Velmor" with the exception's text.
void TestShell::commandErrorsGoToErrorBox()
{
    MainWindow &main = program().mainWindow();
    // A command that fails, connected as the window's own: the box shows its error and the
    // program goes on.
    auto *failing = main.menuBar()->addAction(QStringLiteral("Hatalı"));
    connectCommand(failing, &QAction::triggered, &main, [] { throw DataError(QStringLiteral("Kayıt kaydedilemedi.")); });
    // Triggered from the event loop, which QTRY_COMPARE keeps running, as a user's click would
    // reach it.
    QTimer::singleShot(0, failing, &QAction::trigger);
    QTRY_COMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].kind, Messages::Kind::Error);
    QCOMPARE(m_messages.shown[0].title, QStringLiteral("Velmor"));
    QCOMPARE(m_messages.shown[0].text, QStringLiteral("Kayıt kaydedilemedi."));
    // A second command still runs and shows its own box, so the error did not stop the program.
    named<QAction>(main, "Yardm2")->trigger();
    QCOMPARE(m_messages.shown.size(), 2);
}

// The fade runs within the trigger call, since the signals are counted right after it returns
// without waiting. Opening emits 200 values, the first being 1, and leaves the value at 199. A
// second trigger while shown starts again from 1.
void TestShell::aboutBoxFades()
{
    AboutBox *box = program().windows().aboutBox;
    QCOMPARE(box->windowTitle(), QStringLiteral("Velmor  Hakkında"));
    QCOMPARE(named<QLabel>(box, "Label2")->text(), QStringLiteral(VELMOR_FILE_VERSION));
    QSignalSpy alpha(box, &AboutBox::alphaBlendValueChanged);
    named<QAction>(program().mainWindow(), "Aboutus1")->trigger();
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->alphaBlendValue(), 199);
    QCOMPARE(alpha.first().first().toInt(), 1);
    QCOMPARE(alpha.size(), 200);

    // Again while shown: from almost invisible once more.
    alpha.clear();
    named<QAction>(program().mainWindow(), "Aboutus1")->trigger();
    QCOMPARE(alpha.first().first().toInt(), 1);
    QCOMPARE(box->alphaBlendValue(), 199);

    alpha.clear();
    // The OK button fades out, from 200 down to a last value of 2, and then hides the box.
    QTest::mouseClick(named<QPushButton>(box, "OKButton"), Qt::LeftButton);
    QVERIFY(!box->isVisible());
    QCOMPARE(alpha.first().first().toInt(), 200);
    QCOMPARE(alpha.last().first().toInt(), 2);

    // The close box: hidden at once, no fade.
    box->fadeIn();
    alpha.clear();
    box->close();
    QVERIFY(!box->isVisible());
    QCOMPARE(alpha.size(), 0);
}

// The version label is compared with a fixed text, not with VELMOR_FILE_VERSION. The clock only
// needs its leading two spaces and the " - " between date and time, because its moment is the
// current one.
void TestShell::statusBarShowsVersionAndClock()
{
    VelmorStatusBar *bar = named<VelmorStatusBar>(program().mainWindow(), "RzStatusBar1");
    QCOMPARE(named<QLabel>(bar, "RzVersionInfoStatus1")->text(), QStringLiteral("1.0.0.8"));
    QVERIFY(named<QLabel>(bar, "RzClockStatus1")->text().startsWith(QStringLiteral("  ")));
    QVERIFY(named<QLabel>(bar, "RzClockStatus1")->text().contains(QStringLiteral(" - ")));
    // The offscreen platform cannot tell the lock keys: a neutral look, not "off".
    QCOMPARE(named<KeyStatusPanel>(bar, "RzKeyStatus1")->state(), LockState::Unknown);
}

// One fixed moment formatted in three locales: two leading spaces, the locale's short date with a
// four-digit year, " - ", then the locale's time. US English puts the month first and uses a
// 12-hour clock with "PM"; Turkish and German put the day first and use 24 hours.
void TestShell::clockText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    const QDateTime at(QDate(2024, 3, 7), QTime(14, 5, 9));
    QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey) << QStringLiteral("  03.07.2024 - 14:05:09");
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("  03/07/2024 - 2:05:09 PM");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("  03.07.2024 - 14:05:09");
}

void TestShell::clockText()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // The moment is rebuilt here, so each row depends only on its locale.
    QCOMPARE(::clockText(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)), locale), expected);
}

// `Velmor init --demo`: the demo's trades leave the account with money in it.
void TestShell::demoBooksStartInTheBlack()
{
    // The demo trades are booked into a fresh database, which a Portfolio then opens directly,
    // with no windows.
    const QString books = m_dbs.create(Engine::Sqlite, true);
    bookDemoTrades(books);
    Portfolio p(books);
    p.open();
    const Money balance = p.TanimDB1().field(cols::tanim.hesap_durumu).asMoney();
    // The account balance must be above a default Money and at least one sale must exist, so the
    // demo includes sales and not only purchases.
    QVERIFY2(Money() < balance, qPrintable(balance.toDecimalString()));
    QVERIFY(p.SatisDB1().recordCount() > 0);
}

// The application object is created before the test object because the tests build widgets. qExec
// runs init() and cleanup() around each slot.
int main(int argc, char **argv)
{
    VelmorApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
