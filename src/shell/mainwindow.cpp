/*
 * Builds the main window's menu bar, tool bar, picture background and status bar, and turns most
 * commands into a call on one of the shared windows held in Windows, passing today's date or year
 * where a window needs one. Ledgers, parameters and closing prices run modally through exec(),
 * while analyses and the stock window are shown modeless and brought to the front. The analysis
 * popup menu is built here and handed to Windows once buildMenus has made it. Restoring a backup
 * and the exit command both end the event loop; restoring first sets a restart flag.
 */
#include "shell/mainwindow.h"

#include "analyses/analysisdialog.h"
#include "books/books.h"
#include "dbcontrols/datetimepicker.h"
#include "widgets/commands.h"
#include "widgets/windowframe.h"
#include "definitions/stockswindow.h"
#include "definitions/parameterswindow.h"
#include "events/capitaleventswindow.h"
#include "events/yearsummarywindow.h"
#include "holdings/holdingswindow.h"
#include "holdings/priceswindow.h"
#include "purchases/purchaseledger.h"
#include "sales/salesledger.h"
#include "shell/aboutbox.h"
#include "shell/backupdialog.h"
#include "shell/settings.h"
#include "shell/statuspanels.h"
#include "shell/userguide.h"
#include "shell/windows.h"
#include "store/backup.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

// The pictures are compiled into the shell's library; a static library's resources are
// registered by hand.
static void registerPictures()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it lives in this free function at
    // global scope. It must run before any ":/pictures" path is loaded.
    Q_INIT_RESOURCE(velmor);
}

namespace {

// The client area under the tool bar: a lowered bevel with the background picture.
class ControlBar final : public QFrame
{
public:
    explicit ControlBar(QWidget *parent) : QFrame(parent), m_picture(QStringLiteral(":/pictures/background.jpg"))
    {
        setObjectName(QStringLiteral("ControlBar1"));
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The painter lives in its own scope so that it has finished before QFrame::paintEvent
            // draws the sunken bevel over the picture.
            QPainter p(this);
            const QRect area = contentsRect();
            // Cover the area, keeping the picture's proportions.
            const QSize size = m_picture.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
            // For example, an 800 by 600 picture in a 400 by 400 area becomes 533 by 400. It is
            // drawn from the top-left corner, so the overflow on the right is cut off.
            p.drawPixmap(QRect(area.topLeft(), size), m_picture);
        }
        QFrame::paintEvent(event);
    }

private:
    QPixmap m_picture;
};

void showModeless(QWidget *window)
{
    window->show();
    // raise and activateWindow bring an already open window to the front, where show alone would
    // leave it behind others.
    window->raise();
    window->activateWindow();
}

void openAnalysis(AnalysisDialog *dialog)
{
    // Each opening resets the end date to today, so a dialog opened again on a later day covers up
    // to that day.
    dialog->resetEndDate(QDate::currentDate());
    showModeless(dialog);
}

} // namespace

MainWindow::MainWindow(Books &books, Windows &windows, VelmorSettings &settings, QWidget *parent)
    : QMainWindow(parent), m_books(books), m_windows(windows), m_settings(settings)
{
    // This must come first: the window icon, the ControlBar background and the tool button icons
    // below all load from ":/pictures".
    registerPictures();
    setObjectName(QStringLiteral("Menuler1"));
    setWindowTitle(tr("Velmor Takip"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/velmor.png")));
    buildMenus();
    buildToolBar();
    setCentralWidget(new ControlBar(this));
    m_statusBar = new VelmorStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("RzStatusBar1"));
    setStatusBar(m_statusBar);

    // The design size, centred, for when the window is restored from maximised.
    resize(763, 518);
    // Centres the window on the primary screen's free area. With a 1920 by 1040 area at the origin
    // and rect() centred at (381, 258), the window moves to (578, 261).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // This is only valid after buildMenus, which creates m_analysisMenu. Other windows reach the
    // same popup through Windows.
    m_windows.analysisMenu = m_analysisMenu;
}

void MainWindow::buildMenus()
{
    // Adds a named action whose trigger runs the handler through connectCommand. The returned
    // action is kept in a member.
    const auto item = [this](QMenu *menu, const char *name, const QString &caption, void (MainWindow::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1StringView(name));
        connectCommand(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Each menu opens with Alt and its letter; the letters are not those of the tool bar.
    QMenu *operationsMenu = bar->addMenu(tr("İşle&mler"));
    operationsMenu->setObjectName(QStringLiteral("lemler1"));
    m_purchasesAction = item(operationsMenu, "HisseAl1", tr("Alış İşlemleri"), &MainWindow::showPurchases);
    m_salesAction = item(operationsMenu, "Satlemleri1", tr("Satış İşlemleri"), &MainWindow::showSales);
    QMenu *analysesMenu = bar->addMenu(tr("Anali&z"));
    analysesMenu->setObjectName(QStringLiteral("Analiz1"));
    m_profitAnalysisAction = item(analysesMenu, "KarAnalizMenu1", tr("Kâr Analizi  "), &MainWindow::showProfitAnalysis);
    m_lossAnalysisAction = item(analysesMenu, "ZararAnalizMenu1", tr("Zarar Analizi "), &MainWindow::showLossAnalysis);
    m_allTradesAnalysisAction = item(analysesMenu, "TumAnalizMenu1", tr("Tüm  Analiz"), &MainWindow::showAllTradesAnalysis);
    analysesMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    m_holdingsAction = item(analysesMenu, "Portfoy1", tr("Portföy"), &MainWindow::showHoldings);
    m_closingPricesAction = item(analysesMenu, "KapanisFiyatlari1", tr("Kapanış Fiyatları..."), &MainWindow::showClosingPrices);
    m_importPricesAction = item(analysesMenu, "FiyatlariIceAktar1", tr("Fiyatları İçe Aktar..."), &MainWindow::importPrices);
    analysesMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    m_yearSummaryAction = item(analysesMenu, "YillikOzet1", tr("Yıllık Özet..."), &MainWindow::showYearSummary);
    m_capitalEventsAction = item(analysesMenu, "SermayeHareketleri1", tr("Sermaye Hareketleri..."), &MainWindow::showCapitalEvents);
    QMenu *definitionsMenu = bar->addMenu(tr("&Tanımlar"));
    definitionsMenu->setObjectName(QStringLiteral("Tanmlar1"));
    m_stocksAction = item(definitionsMenu, "HisseTanmlaro1", tr("Hisse Tanımlar"), &MainWindow::showStocks);
    m_parametersAction = item(definitionsMenu, "Parametreler1", tr("Genel Tanımlar"), &MainWindow::showParameters);
    QMenu *helpMenu = bar->addMenu(tr("&Yardım"));
    helpMenu->setObjectName(QStringLiteral("Yardm1"));
    m_helpAction = item(helpMenu, "Yardm2", tr("Yardım"), &MainWindow::showHelp);
    m_webSiteAction = item(helpMenu, "Kelvano1", tr("Kelvano"), &MainWindow::openWebSite);
    m_updateAction = item(helpMenu, "Gncelle1", tr("Güncelle"), &MainWindow::startUpdater);
    m_restoreBackupAction = item(helpMenu, "YedektenGeriYukle1", tr("Yedekten Geri Yükle"), &MainWindow::restoreBackup);
    helpMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    m_aboutAction = item(helpMenu, "Aboutus1", tr("Hakkında"), &MainWindow::showAbout);
    // "Çıkış" is a command of its own on the menu bar, not a menu.
    m_exitAction = bar->addAction(tr("&Çıkış"));
    m_exitAction->setObjectName(QStringLiteral("k1"));
    connectCommand(m_exitAction, &QAction::triggered, this, &MainWindow::exitProgram);

    // Parented to the window but never added to the menu bar. The analysis button pops it up on a
    // click and as its context menu, and it runs the same three handlers as the analysis menu.
    m_analysisMenu = new QMenu(this);
    m_analysisMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupProfitAction = item(m_analysisMenu, "KrAnalizi1", tr("Kâr Analizi"), &MainWindow::showProfitAnalysis);
    m_popupLossAction = item(m_analysisMenu, "ZararAnalizi2", tr("Zarar Analizi"), &MainWindow::showLossAnalysis);
    m_popupAllTradesAction = item(m_analysisMenu, "TmAnaliz1", tr("Tüm Analiz"), &MainWindow::showAllTradesAnalysis);
}

QToolButton *MainWindow::addToolBarButton(QWidget *bar, const QString &name, const QString &caption,
                                       const QString &picture, int width)
{
    // The ampersand in the caption gives the Alt shortcut.
    auto *button = newToolButton(bar, caption,
                                 {.name = name, .icon = QIcon(QStringLiteral(":/pictures/%1").arg(picture)),
                                  .iconSize = QSize(20, 20), .style = Qt::ToolButtonTextUnderIcon, .autoRaise = true,
                                  .designSize = QSize(width, 41)});
    // Assumes bar already has a layout; buildToolBar gives the buttons' container its QHBoxLayout
    // before the first call.
    bar->layout()->addWidget(button);
    return button;
}

void MainWindow::buildToolBar()
{
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    // Hiding the toggle action keeps the window's context menu from offering to hide the tool bar.
    toolBar->toggleViewAction()->setVisible(false);
    toolBar->setMinimumHeight(49);
    toolBar->setStyleSheet(QStringLiteral(
        "QToolBar#ToolBar1 { background: rgb(66, 125, 170); border: 1px solid rgb(38, 80, 115); spacing: 0px; }"
        "QToolButton { color: white; font-family: Tahoma; border: 1px solid transparent; border-radius: 2px; }"
        "QToolButton:hover { border-color: rgba(255, 255, 255, 120); background: rgba(255, 255, 255, 30); }"
        "QToolButton:pressed { background: rgba(0, 0, 0, 40); }"));
    // The buttons sit in one container widget laid out horizontally, and the trailing stretch
    // keeps them packed at the left.
    auto *buttons = new QWidget(toolBar);
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(2, 3, 2, 3);
    layout->setSpacing(0);
    m_purchasesButton = addToolBarButton(buttons, QStringLiteral("SpeedButton1"), tr("&Alış"), QStringLiteral("alis.png"), 63);
    m_salesButton = addToolBarButton(buttons, QStringLiteral("SpeedButton2"), tr("&Satış"), QStringLiteral("satis.png"), 63);
    m_analysisButton = addToolBarButton(buttons, QStringLiteral("SpeedButton3"), tr("A&naliz"), QStringLiteral("analiz.png"), 62);
    m_holdingsButton = addToolBarButton(buttons, QStringLiteral("SpeedButton6"), tr("&Portföy"), QStringLiteral("portfoy.png"), 65);
    m_stocksButton = addToolBarButton(buttons, QStringLiteral("SpeedButton5"), tr("&Hisse"), QStringLiteral("hisse.png"), 65);
    m_exitButton = addToolBarButton(buttons, QStringLiteral("SpeedButton4"), tr("Çı&kış"), QStringLiteral("cikis.png"), 65);
    layout->addStretch(1);
    toolBar->addWidget(buttons);
    addToolBar(Qt::TopToolBarArea, toolBar);

    connectCommand(m_purchasesButton, &QToolButton::clicked, this, &MainWindow::showPurchases);
    connectCommand(m_salesButton, &QToolButton::clicked, this, &MainWindow::showSales);
    connectCommand(m_analysisButton, &QToolButton::clicked, this, &MainWindow::popUpAnalysisMenu);
    connectCommand(m_holdingsButton, &QToolButton::clicked, this, &MainWindow::showHoldings);
    connectCommand(m_stocksButton, &QToolButton::clicked, this, &MainWindow::showStocks);
    connectCommand(m_exitButton, &QToolButton::clicked, this, &MainWindow::exitProgram);
    // The analysis menu is also the button's context menu.
    m_analysisButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connectCommand(m_analysisButton, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_analysisMenu->popup(m_analysisButton->mapToGlobal(at)); });
}

QPoint MainWindow::analysisMenuPosition() const
{
    // A fixed offset from the frame's top-left corner, so the popup follows the window wherever it
    // is moved.
    return frameGeometry().topLeft() + QPoint(130, 88);
}

QString MainWindow::updaterPath()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Guncelle.exe");
#else
    const QString name = QStringLiteral("Guncelle");
#endif
    // The updater is looked for beside the executable, not in the current directory. The file name
    // differs only by the .exe suffix on Windows.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void MainWindow::showPurchases()
{
    // The ledger runs modally, so this call returns only when it is closed.
    m_windows.purchaseLedger->exec();
}

void MainWindow::showSales()
{
    m_windows.salesLedger->exec();
}

void MainWindow::showProfitAnalysis()
{
    openAnalysis(m_windows.profitAnalysis);
}

void MainWindow::showLossAnalysis()
{
    openAnalysis(m_windows.lossAnalysis);
}

void MainWindow::showAllTradesAnalysis()
{
    openAnalysis(m_windows.allTradesAnalysis);
}

void MainWindow::showHoldings()
{
    // The holdings are shown as of today on each opening.
    m_windows.holdings->showOn(QDate::currentDate());
}

void MainWindow::showClosingPrices()
{
    m_windows.closingPrices->exec();
}

void MainWindow::importPrices()
{
    m_windows.closingPrices->importCommand(this);
}

void MainWindow::showYearSummary()
{
    // Opens on the current calendar year.
    m_windows.yearSummary->open(QDate::currentDate().year());
}

void MainWindow::showCapitalEvents()
{
    m_windows.capitalEvents->open();
}

void MainWindow::popUpAnalysisMenu()
{
    m_analysisMenu->popup(analysisMenuPosition());
}

void MainWindow::showStocks()
{
    showModeless(m_windows.stocksWindow);
}

void MainWindow::showParameters()
{
    m_windows.parametersWindow->exec();
}

void MainWindow::showHelp()
{
    // The guide in the windows' language, in the desktop's browser; the old notice only where
    // the guide is not installed.
    const QString page = UserGuide::startPage(Language::installed());
    // An uninstalled guide (an empty page) and a failure of the desktop to open the file both end
    // in the same notice.
    if (page.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        Messages::notice(tr("Yardım Dosyası Bulunamıyor."), this);
}

void MainWindow::openWebSite()
{
    // The desktop's own handler opens the address; nothing but a web address is handed on.
    const QUrl address = m_settings.webAddress();
    // An invalid address, or any scheme other than http or https, is dropped without a message, so
    // the settings can only ever open a web address.
    if (address.isValid() && (address.scheme() == QLatin1StringView("https") || address.scheme() == QLatin1StringView("http")))
        QDesktopServices::openUrl(address);
}

void MainWindow::startUpdater()
{
    // Only the updater beside Velmor; a failure to start it shows nothing. The updater works in
    // the current directory, where its settings and the program files are.
    const QString program = updaterPath();
    // The updater starts detached, so it keeps running after this program quits.
    if (QFileInfo(program).isExecutable())
        QProcess::startDetached(program, {}, QDir::currentPath());
}

void MainWindow::restoreBackup()
{
    // An empty database file name means the books are not in an SQLite file, so there is nothing
    // to list backups for.
    if (m_databaseFile.isEmpty()) {
        Messages::notice(tr("Yedekten geri yükleme yalnızca SQLite veritabanı dosyalarında yapılabilir."), this);
        return;
    }
    // The windows are built again on the restored books: a change still being typed would be lost.
    for (const TableCursor *cursor : m_books.portfolio().cursors()) {
        // A single cursor in edit mode anywhere in the portfolio stops the restore before any
        // dialog opens.
        if (cursor->isEditing()) {
            Messages::notice(tr("Açık bir pencerede kaydedilmemiş bir değişiklik var. Önce onu kaydedin ya da vazgeçin."), this);
            return;
        }
    }
    // Building the dialog already reads the backup list, so an empty list can be detected before
    // the dialog is shown.
    RestoreBackupDialog dialog(m_databaseFile, this);
    if (dialog.isEmpty()) {
        Messages::notice(tr("Bu veritabanının henüz bir yedeği yok."), this);
        return;
    }
    // A cancel, or an accept with no row current, ends here with nothing changed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedBackup().isEmpty())
        return;
    if (!Messages::ask(Messages::warningTitle(),
                       tr("%1 tarihli yedek geri yüklenecek; o tarihten sonraki kayıtlar veritabanından çıkar. "
                          "Şu anki kayıtlarınız önce ayrıca yedeklenir.\n\nDevam edilsin mi?")
                           .arg(dialog.selectedDescription()),
                       this))
        return;
    // If restore throws, the lines after it are skipped: no restart is requested and the event
    // loop is not told to quit.
    Backups::restore(m_databaseFile, dialog.selectedBackup());
    // The flag is set before quit() so that it is already true when the event loop returns.
    m_restartRequested = true;
    Messages::notice(tr("Yedek geri yüklendi. Pencereler geri yüklenen kayıtlarla yeniden açılıyor."), this);
    QCoreApplication::quit();
}

void MainWindow::showAbout()
{
    // The box is modeless, so this returns once the fade is done while the box stays open.
    m_windows.aboutBox->fadeIn();
}

void MainWindow::exitProgram()
{
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, whatever other windows are open.
    QMainWindow::closeEvent(event);
    // Checked after the base handler, so a close that ends up ignored leaves the program running.
    if (event->isAccepted())
        QCoreApplication::quit();
}
