#include "shell/startup.h"

#include "analyses/analysisview.h"
#include "base/databasesetting.h"
#include "analyses/analysisdialog.h"
#include "books/books.h"
#include "cli/cli.h"
#include "cli/output.h"
#include "definitions/stockswindow.h"
#include "definitions/parameterswindow.h"
#include "events/capitaleventswindow.h"
#include "events/yearsummarywindow.h"
#include "holdings/holdingswindow.h"
#include "holdings/priceswindow.h"
#include "purchases/purchaseform.h"
#include "purchases/purchaseledger.h"
#include "report/analysisreport.h"
#include "sales/holdingpicker.h"
#include "sales/saleform.h"
#include "sales/salesledger.h"
#include "shell/aboutbox.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "store/backup.h"
#include "store/errors.h"
#include "store/newdatabase.h"
#include "store/portfolio.h"
#include "widgets/commands.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The report layout delivered with the program: beside it in the build tree, under share/velmor
// once installed.
QString deliveredLayoutFile()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString name = QLatin1StringView(AnalysisLayoutFile);
    for (const QString &candidate : {programDir.filePath(name), programDir.filePath(QStringLiteral("../share/velmor/") + name)}) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

// Printing reads Analiz.frf from the current directory; where there is none, the delivered
// layout is the report's until another is loaded.
void loadDeliveredLayout(AnalysisReport &report)
{
    if (QFileInfo::exists(QLatin1StringView(AnalysisLayoutFile)))
        return;
    const QString delivered = deliveredLayoutFile();
    if (delivered.isEmpty())
        return;
    try {
        report.loadFromFile(delivered);
    } catch (const VelmorError &) {
        // A damaged installation is said, but the books open all the same.
        showCommandError(std::current_exception());
    }
}

// The first start in the data folder. Returns false when the user declines.
bool offerNewDatabase(const QString &file)
{
    if (!Messages::ask(QCoreApplication::translate("Startup", "Yeni Veritabanı"),
                       QCoreApplication::translate("Startup", "Veri klasörünüzde henüz bir Velmor veritabanı yok:\n%1\n\n"
                          "Burada yeni, boş bir veritabanı oluşturulsun mu?")
                           .arg(QDir::toNativeSeparators(file))))
        return false;
    createNewDatabase(file, false);
    // A copy of the delivered layout beside the books, where printing reads it and the user may
    // change it.
    const QString layout = QFileInfo(file).absoluteDir().filePath(QLatin1StringView(AnalysisLayoutFile));
    const QString delivered = deliveredLayoutFile();
    if (!delivered.isEmpty() && !QFileInfo::exists(layout) && QFile::copy(delivered, layout))
        QFile::setPermissions(layout, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

// Returns false when the copy failed and the user would rather not go on without it.
bool backUpBeforeOpening(const QString &database)
{
    try {
        Backups::beforeOpening(database);
        return true;
    } catch (const VelmorError &e) {
        return Messages::ask(Messages::warningTitle(),
                             QCoreApplication::translate("Startup", "Veritabanının yedeği alınamadı:\n%1\n\nYedek almadan devam edilsin mi?").arg(e.message()));
    }
}

} // namespace

Program::Program(const QString &databaseSetting, VelmorSettings &settings)
    : m_books(std::make_unique<Books>(databaseSetting))
{
    Books &b = *m_books;
    Windows &w = m_windows;
    m_mainWindow = std::make_unique<MainWindow>(b, w, settings);
    MainWindow *main = m_mainWindow.get();
    main->setDatabaseFile(sqliteFileOf(databaseSetting));
    w.mainWindow = main;
    // Windows made later than the one that opens them are reached when it opens them.
    const auto showAnalysis = [&w](const AnalysisResult &result) {
        w.analysisView->showRunResult(result);
        w.analysisView->showView();
    };
    w.saleForm = new SaleForm(b, main);
    w.purchaseForm = new PurchaseForm(b, main);
    w.parametersWindow = new ParametersWindow(b, main);
    w.stocksWindow = new StocksWindow(b, main);
    w.lossAnalysis = new LossAnalysisDialog(b, showAnalysis, main);
    w.purchaseLedger = new PurchaseLedger(b, *w.purchaseForm, main);
    w.salesLedger = new SalesLedger(b, *w.saleForm, [&w] { w.holdingPicker->exec(); }, main);
    w.aboutBox = new AboutBox(main);
    w.holdingPicker = new HoldingPicker(b, *w.saleForm, main);
    w.profitAnalysis = new ProfitAnalysisDialog(b, showAnalysis, main);
    w.analysisView = new AnalysisView(b, m_report, *w.saleForm, w.analysisMenu, main);
    w.allTradesAnalysis = new AllTradesAnalysisDialog(b, showAnalysis, main);
    w.closingPrices = new ClosingPricesWindow(b, main);
    w.holdings = new HoldingsWindow(b, *w.closingPrices, main);
    w.capitalEvents = new CapitalEventsWindow(b, main);
    w.yearSummary = new YearSummaryWindow(b, main);
    // An event changes lots, prices and the balance: an open overview shows them at once.
    connectCommand(w.capitalEvents, &CapitalEventsWindow::booksChanged, w.holdings, [&w] {
        if (w.holdings->isVisible())
            w.holdings->showHoldings();
    });
}

Portfolio &Program::portfolio()
{
    return m_books->portfolio();
}

// The windows go before the portfolio whose cursors their controls are bound to.
Program::~Program()
{
    m_mainWindow.reset();
}

QString dataFolder()
{
    // Also asked before the application object exists, which would give the folder its name.
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("Velmor"));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool enterDataFolderIfAsked(const QStringList &arguments)
{
    if (!arguments.contains(QLatin1StringView(DataFolderSwitch)))
        return true;
    const QString folder = dataFolder();
    return !folder.isEmpty() && QDir().mkpath(folder) && QDir::setCurrent(folder);
}

QString sqliteFileOf(const QString &databaseSetting)
{
    return DatabaseSetting(databaseSetting).filePath();
}

int runVelmor(const QStringList &arguments)
{
    QStringList args = arguments;
    const bool inDataFolder = args.removeAll(QLatin1StringView(DataFolderSwitch)) > 0;
    if (!enterDataFolderIfAsked(arguments)) {
        Messages::error(QCoreApplication::translate("Startup", "Veri klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(dataFolder())));
        return 1;
    }
    QString database;
    try {
        database = takeDatabaseOption(args);
        refuseUnknownWindowOptions(args.mid(1));
    } catch (const UsageError &e) {
        // Nothing is opened or copied on a command line that was mistyped; the usage is for the
        // terminal it was typed in.
        writeError(QStringLiteral("Velmor: ") + e.message() + QStringLiteral("\n\n") + usageText());
        return 2;
    }
    VelmorSettings settings;
    // The report's layout lives as long as the program, also when the windows are built again.
    AnalysisReport report;
    try {
        if (database.isEmpty())
            database = settings.database();
        const QString file = sqliteFileOf(database);
        if (inDataFolder && !file.isEmpty() && !QFileInfo::exists(file) && !offerNewDatabase(file))
            return 0;
        if (!backUpBeforeOpening(database))
            return 0;
        loadDeliveredLayout(report);
    } catch (...) {
        showCommandError(std::current_exception());
        return 1;
    }
    for (;;) {
        std::unique_ptr<Program> program;
        try {
            program = std::make_unique<Program>(database, settings);
        } catch (...) {
            showCommandError(std::current_exception());
            // A start-up that failed is no success to whoever started the program.
            return 1;
        }
        program->report() = report;
        program->mainWindow().showMaximized();
        const int code = QApplication::exec();
        if (!program->mainWindow().restartRequested())
            return code;
        report = program->report();
    }
}
