// The English interface: the real program started with "language=en" in its settings file, every
// window opened the way a user opens it, and no visible text left in Turkish; the choice of the
// language; and Turkish as before when nothing asks for English.
#include "analyses/analysisview.h"
#include "analyses/analysisdialog.h"
#include "cli/demodata.h"
#include "definitions/stockswindow.h"
#include "definitions/parameterswindow.h"
#include "holdings/holdingswindow.h"
#include "purchases/purchaseform.h"
#include "report/layout.h"
#include "purchases/purchaseledger.h"
#include "sales/holdingpicker.h"
#include "sales/saleform.h"
#include "sales/salesledger.h"
#include "shell/aboutbox.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "testdatabase.h"
#include "translations/language.h"
#include "updater/updaterwindow.h"
#include "widgets/messages.h"
#include "namedcontrols.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <functional>
#include <map>
#include <memory>

namespace {

// How a text is compared: without the accelerator marks and the blanks around it.
QString normalized(QString text)
{
    text.replace(QLatin1StringView("&&"), QLatin1StringView("\x01"));
    text.remove(u'&');
    text.replace(QLatin1StringView("\x01"), QLatin1StringView("&"));
    return text.trimmed();
}

// The Turkish texts of the translation whose English differs from them ("TL" stays "TL").
QSet<QString> turkishTexts()
{
    QFile file(qEnvironmentVariable("VELMOR_SOURCE_DIR") + QStringLiteral("/translations/velmor_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("velmor_en.ts not found: %s", qPrintable(file.fileName()));
    QSet<QString> texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1StringView("source")) {
            source = normalized(xml.readElementText());
        } else if (xml.name() == QLatin1StringView("translation")) {
            // A text with a count has its English forms as child elements.
            const QString english = normalized(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            if (!source.isEmpty() && english != source)
                texts.insert(source);
        }
    }
    return texts;
}

// Whether object belongs to window itself rather than to another window made as its child (the
// main window owns every other window); its menus belong to it.
bool ownedBy(const QObject *object, const QWidget *window)
{
    for (const QObject *o = object; o && o != window; o = o->parent()) {
        if (auto *w = qobject_cast<const QWidget *>(o); w && w->isWindow() && !qobject_cast<const QMenu *>(w))
            return false;
    }
    return true;
}

// Every text a user can read on a window and its menus: titles, labels, buttons, tabs, grid
// column titles, menu and toolbar commands, status bar panels and tooltips.
QStringList visibleTexts(QWidget *window)
{
    QStringList texts{window->windowTitle()};
    QList<QWidget *> widgets{window};
    for (QWidget *w : window->findChildren<QWidget *>())
        if (ownedBy(w, window))
            widgets << w;
    QList<QAction *> actions;
    for (QAction *a : window->findChildren<QAction *>())
        if (ownedBy(a, window))
            actions << a;
    for (QWidget *w : std::as_const(widgets)) {
        texts << w->toolTip() << w->statusTip();
        actions << w->actions();
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            texts << box->title();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            texts << edit->placeholderText();
        else if (auto *menu = qobject_cast<QMenu *>(w))
            texts << menu->title();
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        }
        if (auto *view = qobject_cast<QTableView *>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                texts << view->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    for (QAction *a : std::as_const(actions)) {
        texts << a->text() << a->toolTip() << a->statusTip();
        if (a->menu())
            texts << a->menu()->title();
    }
    return texts;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void languageChoice_data();
    void languageChoice();
    void cLocaleAsksForNoLanguage();
    void settingReadByBothPrograms();
    void everyWindowInEnglish();
    void turkishByDefault();
    void deliveredReportInTheWindowsLanguage();

private:
    Program &program();
    // The windows the commands open, each checked once and then dealt with as actions says
    // (a click that opens the next window); a window without an action is closed again.
    void openModals(const std::map<QString, std::function<void(QWidget *)>> &actions);
    void check(QWidget *window);

    QSet<QString> m_turkish;
    QStringList m_left; // "window: text" for every Turkish text found
    QSet<QString> m_checked;
    QSet<QString> m_acted;
    TestDatabases m_dbs;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;
};

void TestTranslations::initTestCase()
{
    m_turkish = turkishTexts();
    QVERIFY(m_turkish.size() > 100);
}

void TestTranslations::init()
{
    m_left.clear();
    m_checked.clear();
    m_acted.clear();
    Messages::setResponder([](Messages::Kind, const QString &, const QString &) { return false; });
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
}

void TestTranslations::cleanup()
{
    m_program.reset();
    Messages::setResponder({});
}

Program &TestTranslations::program()
{
    if (!m_program) {
        // Purchases to sell and sales to analyse.
        const QString setting = m_dbs.create(Engine::Sqlite, true);
        bookDemoTrades(setting);
        m_program = std::make_unique<Program>(setting, *m_settings);
    }
    return *m_program;
}

void TestTranslations::check(QWidget *window)
{
    m_checked.insert(window->objectName());
    const QStringList texts = visibleTexts(window);
    for (const QString &text : texts) {
        if (m_turkish.contains(normalized(text)))
            m_left << window->objectName() + QStringLiteral(": ") + text;
    }
}

void TestTranslations::openModals(const std::map<QString, std::function<void(QWidget *)>> &actions)
{
    auto *timer = new QTimer(this);
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, this, [this, timer, actions] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        const QString name = modal->objectName();
        const auto action = actions.find(name);
        if (m_checked.contains(name)) {
            // Back in a window already seen, once the one it opened is closed.
            if (action == actions.end() || m_acted.contains(name))
                modal->close();
            return;
        }
        check(modal);
        // Acted on outside this timer's call: the window opened next runs its own modal loop,
        // inside which this timer must fire again.
        if (action != actions.end()) {
            QTimer::singleShot(0, modal, [this, modal, name, act = action->second] {
                m_acted.insert(name);
                act(modal);
            });
        } else {
            modal->close();
        }
    });
    timer->start();
}

void TestTranslations::languageChoice_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<bool>("english");
    QTest::newRow("setting en") << "en" << QStringList{"tr-TR"} << true;
    QTest::newRow("setting EN with blanks") << " EN " << QStringList{"tr-TR"} << true;
    QTest::newRow("setting tr on an English system") << "tr" << QStringList{"en-US"} << false;
    QTest::newRow("no setting, English system") << "" << QStringList{"en-GB"} << true;
    QTest::newRow("no setting, German then English") << "" << QStringList{"de-DE", "en-US"} << true;
    QTest::newRow("no setting, Turkish then English") << "" << QStringList{"tr-TR", "en-US"} << false;
    QTest::newRow("no setting, German only") << "" << QStringList{"de-DE"} << false;
    QTest::newRow("no setting, C locale") << "" << QStringList{"C"} << false;
    QTest::newRow("unknown setting, English system") << "fr" << QStringList{"en-US"} << true;
}

void TestTranslations::languageChoice()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, system);
    QFETCH(bool, english);
    QCOMPARE(Language::choose(setting, system) == Language::Choice::English, english);
}

// A machine with LANGUAGE=en running the tests (LC_ALL=C) still gets the Turkish windows.
void TestTranslations::cLocaleAsksForNoLanguage()
{
    const auto restore = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    const QByteArray language = qgetenv("LANGUAGE");
    const QByteArray all = qgetenv("LC_ALL");
    qputenv("LANGUAGE", "en_US:en");
    qputenv("LC_ALL", "C.UTF-8");
    const Language::Choice chosen = Language::choose(QString());
    restore("LANGUAGE", language);
    restore("LC_ALL", all);
    QCOMPARE(chosen, Language::Choice::Turkish);
    QCOMPARE(Language::choose(QStringLiteral("en")), Language::Choice::English);
}

// Velmor writes the setting, the updater started in the same folder reads it.
void TestTranslations::settingReadByBothPrograms()
{
    const QString ini = m_dbs.dir() + QStringLiteral("/Velmor.ini");
    QCOMPARE(Language::settingIn(ini), QString());
    m_settings->setLanguage(QStringLiteral("en"));
    QCOMPARE(VelmorSettings(ini).language(), QStringLiteral("en"));
    QCOMPARE(Language::settingIn(ini), QStringLiteral("en"));
}

void TestTranslations::everyWindowInEnglish()
{
    // main() started the application in a folder whose Velmor.ini asks for English.
    QCOMPARE(QCoreApplication::translate("Messages", "Dikkat"), QStringLiteral("Warning"));
    MainWindow &main = program().mainWindow();
    Windows &w = program().windows();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    check(&main);

    openModals({
        {QStringLiteral("AlisIslem1"), [](QWidget *ledger) { QTest::mouseClick(ledger->findChild<QToolButton *>(QStringLiteral("ToolButton1")), Qt::LeftButton); }},
        {QStringLiteral("SatisIslem1"), [](QWidget *ledger) { QTest::mouseClick(ledger->findChild<QToolButton *>(QStringLiteral("ToolButton1")), Qt::LeftButton); }},
        {QStringLiteral("HisseSec1"), [](QWidget *picker) { QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton); }},
    });
    named<QAction>(main, "HisseAl1")->trigger();
    named<QAction>(main, "Satlemleri1")->trigger();
    named<QAction>(main, "Parametreler1")->trigger();
    named<QAction>(main, "KapanisFiyatlari1")->trigger();
    named<QAction>(main, "SermayeHareketleri1")->trigger();
    named<QAction>(main, "YillikOzet1")->trigger();
    for (const char *name : {"AlisIslem1", "AlisForm1", "SatisIslem1", "HisseSec1", "SatisForm1", "TanimForm1",
                             "ClosingPricesWindow", "CapitalEventsWindow", "YearSummaryWindow"})
        QVERIFY2(m_checked.contains(QLatin1StringView(name)), name);

    // The windows that open beside the main window.
    const std::pair<QAction *, QWidget *> modeless[] = {
        {named<QAction>(main, "HisseTanmlaro1"), w.stocksWindow}, {named<QAction>(main, "KarAnalizMenu1"), w.profitAnalysis}, {named<QAction>(main, "ZararAnalizMenu1"), w.lossAnalysis},
        {named<QAction>(main, "TumAnalizMenu1"), w.allTradesAnalysis}, {named<QAction>(main, "Aboutus1"), w.aboutBox}, {named<QAction>(main, "Portfoy1"), w.holdings}};
    for (const auto &[command, window] : modeless) {
        command->trigger();
        QVERIFY2(window->isVisible(), qPrintable(window->objectName()));
        check(window);
        window->close();
    }
    // The analysis view, after a run.
    named<QAction>(main, "TumAnalizMenu1")->trigger();
    QTest::mouseClick(named<QToolButton>(w.allTradesAnalysis, "SpeedButton1"), Qt::LeftButton);
    QTRY_VERIFY(w.analysisView->isVisible());
    check(w.analysisView);
    w.analysisView->close();

    UpdaterWindow updater(m_dbs.dir() + QStringLiteral("/Guncelle.ini"));
    check(&updater);

    QVERIFY2(m_left.isEmpty(), qPrintable(m_left.join(u'\n')));
}

// No setting and a system language without a translation: the windows as they always were.
void TestTranslations::turkishByDefault()
{
    const QTemporaryDir fresh;
    QVERIFY(Language::install(Language::choose(VelmorSettings(fresh.filePath(QStringLiteral("Velmor.ini"))).language(),
                                               {QStringLiteral("de-DE")})));
    MainWindow &main = program().mainWindow();
    QCOMPARE(main.windowTitle(), QStringLiteral("Velmor Takip"));
    QCOMPARE(named<QAction>(main, "HisseAl1")->text(), QStringLiteral("Alış İşlemleri"));
    QCOMPARE(program().windows().purchaseLedger->windowTitle(), QStringLiteral("Alış İşlemleri"));
    QCOMPARE(Messages::warningTitle(), QStringLiteral("Dikkat"));
    // Qt's own buttons and file dialog speak Turkish too (Debian's qt6-translations-l10n).
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("Tamam"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Arama konumu:"));
    QCOMPARE(program().windows().aboutBox->findChild<QPushButton *>(QStringLiteral("OKButton"))->text(),
             QStringLiteral("Tamam"));
    QVERIFY(Language::install(Language::Choice::English));
}

// The delivered report layout prints its own texts in the windows' language; a layout the user
// changed prints as it is.
void TestTranslations::deliveredReportInTheWindowsLanguage()
{
    const ReportLayout delivered = defaultAnalysisLayout();
    const ReportLayout english = inProgramLanguage(delivered);
    QCOMPARE(english.title, QStringLiteral("Analysis"));
    QStringList texts;
    for (const ReportBand &band : english.bands)
        for (const ReportItem &item : band.items)
            texts << item.text;
    for (const char *text : {"Purchases", "Sales", "Owner", "Total", "Page %1"})
        QVERIFY2(texts.contains(QLatin1StringView(text)), text);
    for (const QString &text : std::as_const(texts))
        QVERIFY2(!m_turkish.contains(normalized(text)) || text == QStringLiteral("TL"), qPrintable(text));

    ReportLayout own = delivered;
    own.bands.back().items.front().text = QStringLiteral("Benim raporum");
    QCOMPARE(inProgramLanguage(own), own);

    QVERIFY(Language::install(Language::Choice::Turkish));
    QCOMPARE(inProgramLanguage(delivered), delivered);
    QVERIFY(Language::install(Language::Choice::English));
}

int main(int argc, char **argv)
{
    // The program reads its settings file in the folder it starts in.
    QTemporaryDir folder;
    QFile ini(folder.filePath(QStringLiteral("Velmor.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[velmor]\nlanguage=en\n") < 0)
        qFatal("cannot write Velmor.ini");
    ini.close();
    const QString started = QDir::currentPath();
    QDir::setCurrent(folder.path());
    VelmorApplication app(argc, argv);
    QDir::setCurrent(started);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
