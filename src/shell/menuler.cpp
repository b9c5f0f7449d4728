/*
 * Builds the main window from a menu bar with four menus and a separate "Çıkış" command, a
 * coloured tool bar of six buttons, a central area painted with a background picture, and a status
 * bar. Each menu action and tool button is connected to one of the Click handlers, and these reach
 * the other windows through the shared Windows struct. The constructor hands the analysis popup
 * menu to that struct, so buildMenus must run before that hand-over. Restoring a backup sets the
 * restart flag and then quits the event loop, which lets the caller build the windows again.
 * Quitting from the exit command or closing the window ends the event loop.
 */
#include "shell/menuler.h"

#include "analyses/analizdialog.h"
#include "books/books.h"
#include "dbcontrols/datetimepicker.h"
#include "widgets/windowframe.h"
#include "definitions/hisseform.h"
#include "definitions/tanimform.h"
#include "holdings/holdingswindow.h"
#include "holdings/priceswindow.h"
#include "purchases/alisislem.h"
#include "sales/satisislem.h"
#include "shell/aboutbox.h"
#include "shell/backupdialog.h"
#include "shell/settings.h"
#include "shell/statuspanels.h"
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
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

// The pictures are compiled into the shell's library; a static library's resources are
// registered by hand.
static void registerPictures()
{
    // Kept outside the anonymous namespace because Q_INIT_RESOURCE must be used in the global
    // namespace; the constructor calls this before any picture is loaded.
    Q_INIT_RESOURCE(velmor);
}

namespace {

// The client area under the tool bar: a lowered bevel with the background picture.
class ControlBar final : public QFrame
{
public:
    // The picture comes from the resources that registerPictures registered, which is why the
    // constructor calls that before it builds this bar.
    explicit ControlBar(QWidget *parent) : QFrame(parent), m_picture(QStringLiteral(":/pictures/background.jpg"))
    {
        setObjectName(QStringLiteral("ControlBar1"));
        // The one-pixel sunken panel makes the bevel, and contentsRect then excludes that pixel
        // from the painted picture.
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The painter lives in an inner block so it is gone before QFrame::paintEvent opens
            // its own painter on the same widget, which then draws the bevel over the picture.
            QPainter p(this);
            const QRect area = contentsRect();
            // Cover the area, keeping the picture's proportions.
            const QSize size = m_picture.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
            p.drawPixmap(QRect(area.topLeft(), size), m_picture);
        }
        QFrame::paintEvent(event);
    }

private:
    QPixmap m_picture;
};

// The windows are made once and reused, so opening one again brings the existing window forward
// rather than making a second.
void showModeless(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void openAnalysis(AnalysisDialog *dialog)
{
    // Each time the dialog is opened, DateTimePicker2 is reset to today's date and left unchecked,
    // whatever state it was left in before.
    dialog->DateTimePicker2->setDate(QDate::currentDate());
    dialog->DateTimePicker2->setChecked(false);
    showModeless(dialog);
}

} // namespace

TMenuler1::TMenuler1(Books &books, Windows &windows, VelmorSettings &settings, QWidget *parent)
    : QMainWindow(parent), m_books(books), m_windows(windows), m_settings(settings)
{
    // Must come before the window icon and the ControlBar, which load pictures from these
    // resources.
    registerPictures();
    setObjectName(QStringLiteral("Menuler1"));
    setWindowTitle(tr("Velmor Takip"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/velmor.png")));
    buildMenus();
    buildToolBar();
    setCentralWidget(new ControlBar(this));
    RzStatusBar1 = new VelmorStatusBar(this);
    setStatusBar(RzStatusBar1);

    // The design size, centred, for when the window is restored from maximised.
    resize(763, 518);
    // Example: an available area of 1920x1040 has its centre at (959,519), and the 763x518
    // rectangle has its centre at (381,258), so the window moves to (578,261).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // PopupMenu1 exists only after buildMenus, so this hand-over must follow it.
    m_windows.PopupMenu1 = PopupMenu1;
}

void TMenuler1::buildMenus()
{
    // Adds the action, names it, connects its triggered signal to the handler and returns it so
    // the caller can keep the pointer in a field.
    const auto item = [this](QMenu *menu, const char *name, const QString &caption, void (TMenuler1::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1StringView(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *islemler = bar->addMenu(tr("İşlemler"));
    islemler->setObjectName(QStringLiteral("lemler1"));
    HisseAl1 = item(islemler, "HisseAl1", tr("Alış İşlemleri"), &TMenuler1::HisseAl1Click);
    Satlemleri1 = item(islemler, "Satlemleri1", tr("Satış İşlemleri"), &TMenuler1::Satlemleri1Click);
    QMenu *analiz = bar->addMenu(tr("Analiz"));
    analiz->setObjectName(QStringLiteral("Analiz1"));
    KarAnalizMenu1 = item(analiz, "KarAnalizMenu1", tr("Kâr Analizi  "), &TMenuler1::KarAnalizMenu1Click);
    ZararAnalizMenu1 = item(analiz, "ZararAnalizMenu1", tr("Zarar Analizi "), &TMenuler1::ZararAnalizMenu1Click);
    TumAnalizMenu1 = item(analiz, "TumAnalizMenu1", tr("Tüm  Analiz"), &TMenuler1::TumAnalizMenu1Click);
    analiz->addSeparator()->setObjectName(QStringLiteral("N2"));
    Portfoy1 = item(analiz, "Portfoy1", tr("Portföy"), &TMenuler1::Portfoy1Click);
    KapanisFiyatlari1 = item(analiz, "KapanisFiyatlari1", tr("Kapanış Fiyatları..."), &TMenuler1::KapanisFiyatlari1Click);
    FiyatlariIceAktar1 = item(analiz, "FiyatlariIceAktar1", tr("Fiyatları İçe Aktar..."), &TMenuler1::FiyatlariIceAktar1Click);
    QMenu *tanimlar = bar->addMenu(tr("Tanımlar"));
    tanimlar->setObjectName(QStringLiteral("Tanmlar1"));
    HisseTanmlaro1 = item(tanimlar, "HisseTanmlaro1", tr("Hisse Tanımlar"), &TMenuler1::HisseTanmlaro1Click);
    Parametreler1 = item(tanimlar, "Parametreler1", tr("Genel Tanımlar"), &TMenuler1::Parametreler1Click);
    QMenu *yardim = bar->addMenu(tr("Yardım"));
    yardim->setObjectName(QStringLiteral("Yardm1"));
    Yardm2 = item(yardim, "Yardm2", tr("Yardım"), &TMenuler1::Yardm2Click);
    Kelvano1 = item(yardim, "Kelvano1", tr("Kelvano"), &TMenuler1::Kelvano1Click);
    Gncelle1 = item(yardim, "Gncelle1", tr("Güncelle"), &TMenuler1::Gncelle1Click);
    YedektenGeriYukle1 = item(yardim, "YedektenGeriYukle1", tr("Yedekten Geri Yükle"), &TMenuler1::YedektenGeriYukle1Click);
    yardim->addSeparator()->setObjectName(QStringLiteral("N1"));
    Aboutus1 = item(yardim, "Aboutus1", tr("Hakkında"), &TMenuler1::Aboutus1Click);
    // "Çıkış" is a command of its own on the menu bar, not a menu.
    k1 = bar->addAction(tr("Çıkış"));
    k1->setObjectName(QStringLiteral("k1"));
    connect(k1, &QAction::triggered, this, &TMenuler1::k1Click);

    // The popup is parented to the window, so it is deleted with it, and its three actions share
    // the handlers of the Analiz menu, so both routes open the same dialogs.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    KrAnalizi1 = item(PopupMenu1, "KrAnalizi1", tr("Kâr Analizi"), &TMenuler1::KarAnalizMenu1Click);
    ZararAnalizi2 = item(PopupMenu1, "ZararAnalizi2", tr("Zarar Analizi"), &TMenuler1::ZararAnalizMenu1Click);
    TmAnaliz1 = item(PopupMenu1, "TmAnaliz1", tr("Tüm Analiz"), &TMenuler1::TumAnalizMenu1Click);
}

QToolButton *TMenuler1::addSpeedButton(QWidget *bar, const QString &name, const QString &caption,
                                       const QString &picture, int width)
{
    // The ampersand in the caption gives the Alt shortcut.
    auto *button = newToolButton(bar, caption,
                                 {.name = name, .icon = QIcon(QStringLiteral(":/pictures/%1").arg(picture)),
                                  .iconSize = QSize(20, 20), .style = Qt::ToolButtonTextUnderIcon, .autoRaise = true,
                                  .designSize = QSize(width, 41)});
    // The bar must already have a layout; buildToolBar creates its QHBoxLayout before the first
    // call.
    bar->layout()->addWidget(button);
    return button;
}

void TMenuler1::buildToolBar()
{
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    // Hiding the toggle action keeps the tool bar out of the window's context menu, so the user
    // cannot hide it.
    toolBar->toggleViewAction()->setVisible(false);
    toolBar->setMinimumHeight(49);
    toolBar->setStyleSheet(QStringLiteral(
        "QToolBar#ToolBar1 { background: rgb(66, 125, 170); border: 1px solid rgb(38, 80, 115); spacing: 0px; }"
        "QToolButton { color: white; font-family: Tahoma; border: 1px solid transparent; border-radius: 2px; }"
        "QToolButton:hover { border-color: rgba(255, 255, 255, 120); background: rgba(255, 255, 255, 30); }"
        "QToolButton:pressed { background: rgba(0, 0, 0, 40); }"));
    // The buttons share one widget with its own layout so the stretch added later pushes them to
    // the left. Each button is 41 pixels high, and with the 3-pixel top and bottom margins they
    // fit the 49-pixel minimum height.
    auto *buttons = new QWidget(toolBar);
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(2, 3, 2, 3);
    layout->setSpacing(0);
    SpeedButton1 = addSpeedButton(buttons, QStringLiteral("SpeedButton1"), tr("&Alış"), QStringLiteral("alis.png"), 63);
    SpeedButton2 = addSpeedButton(buttons, QStringLiteral("SpeedButton2"), tr("&Satış"), QStringLiteral("satis.png"), 63);
    SpeedButton3 = addSpeedButton(buttons, QStringLiteral("SpeedButton3"), tr("A&naliz"), QStringLiteral("analiz.png"), 62);
    SpeedButton6 = addSpeedButton(buttons, QStringLiteral("SpeedButton6"), tr("&Portföy"), QStringLiteral("portfoy.png"), 65);
    SpeedButton5 = addSpeedButton(buttons, QStringLiteral("SpeedButton5"), tr("&Hisse"), QStringLiteral("hisse.png"), 65);
    SpeedButton4 = addSpeedButton(buttons, QStringLiteral("SpeedButton4"), tr("Çı&kış"), QStringLiteral("cikis.png"), 65);
    layout->addStretch(1);
    toolBar->addWidget(buttons);
    addToolBar(Qt::TopToolBarArea, toolBar);

    connect(SpeedButton1, &QToolButton::clicked, this, &TMenuler1::HisseAl1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TMenuler1::Satlemleri1Click);
    // A left click shows the menu at a fixed offset from the window through SpeedButton3Click, not
    // at the button itself.
    connect(SpeedButton3, &QToolButton::clicked, this, &TMenuler1::SpeedButton3Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TMenuler1::Portfoy1Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TMenuler1::HisseTanmlaro1Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TMenuler1::k1Click);
    // The analysis menu is also the button's context menu.
    SpeedButton3->setContextMenuPolicy(Qt::CustomContextMenu);
    // On a right click the point arrives in button coordinates and mapToGlobal turns it into the
    // screen position that popup needs.
    connect(SpeedButton3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(SpeedButton3->mapToGlobal(at)); });
}

QPoint TMenuler1::analysisMenuPosition() const
{
    // Example: with the frame at (578,261) the menu opens at (708,349), wherever the button
    // actually sits.
    return frameGeometry().topLeft() + QPoint(130, 88);
}

QString TMenuler1::updaterPath()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Guncelle.exe");
#else
    const QString name = QStringLiteral("Guncelle");
#endif
    // Looks beside the program file, not in the current directory where the settings and database
    // are.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void TMenuler1::HisseAl1Click()
{
    // Purchases and sales open as modal dialogs, while the analysis and stock windows stay
    // modeless.
    m_windows.AlisIslem1->exec();
}

void TMenuler1::Satlemleri1Click()
{
    m_windows.SatisIslem1->exec();
}

void TMenuler1::KarAnalizMenu1Click()
{
    openAnalysis(m_windows.KarAnaliz1);
}

void TMenuler1::ZararAnalizMenu1Click()
{
    openAnalysis(m_windows.ZararAnaliz1);
}

void TMenuler1::TumAnalizMenu1Click()
{
    openAnalysis(m_windows.TumAnaliz1);
}

void TMenuler1::Portfoy1Click()
{
    // The holdings are always shown for today's date.
    m_windows.Holdings->showOn(QDate::currentDate());
}

void TMenuler1::KapanisFiyatlari1Click()
{
    m_windows.ClosingPrices->exec();
}

void TMenuler1::FiyatlariIceAktar1Click()
{
    // The closing-prices window carries out the import, with the main window passed in.
    m_windows.ClosingPrices->importCommand(this);
}

void TMenuler1::SpeedButton3Click()
{
    PopupMenu1->popup(analysisMenuPosition());
}

void TMenuler1::HisseTanmlaro1Click()
{
    showModeless(m_windows.Hisseler1);
}

void TMenuler1::Parametreler1Click()
{
    m_windows.TanimForm1->exec();
}

void TMenuler1::Yardm2Click()
{
    // Shows the notice every time; no help file is looked up.
    Messages::notice(tr("Yardım Dosyası Bulunamıyor."), this);
}

void TMenuler1::Kelvano1Click()
{
    // The desktop's own handler opens the address; nothing but a web address is handed on.
    const QUrl address = m_settings.webAddress();
    // An address that is invalid under strict parsing, or whose scheme is anything other than http
    // or https, is dropped without any message.
    if (address.isValid() && (address.scheme() == QLatin1StringView("https") || address.scheme() == QLatin1StringView("http")))
        QDesktopServices::openUrl(address);
}

void TMenuler1::Gncelle1Click()
{
    // Only the updater beside Velmor; a failure to start it shows nothing. The updater works in
    // the current directory, where its settings and the program files are.
    const QString program = updaterPath();
    if (QFileInfo(program).isExecutable())
        QProcess::startDetached(program, {}, QDir::currentPath());
}

void TMenuler1::YedektenGeriYukle1Click()
{
    // An empty path stands for a PostgreSQL database, according to setDatabaseFile.
    if (m_databaseFile.isEmpty()) {
        Messages::notice(tr("Yedekten geri yükleme yalnızca SQLite veritabanı dosyalarında yapılabilir."), this);
        return;
    }
    // The windows are built again on the restored books: a change still being typed would be lost.
    for (const TableCursor *cursor : m_books.portfolio().cursors()) {
        // One cursor still being edited in any window is enough to refuse the restore before the
        // dialog opens.
        if (cursor->isEditing()) {
            Messages::notice(tr("Açık bir pencerede kaydedilmemiş bir değişiklik var. Önce onu kaydedin ya da vazgeçin."), this);
            return;
        }
    }
    RestoreBackupDialog dialog(m_databaseFile, this);
    // Checked before exec so the user never sees an empty list to choose from.
    if (dialog.isEmpty()) {
        Messages::notice(tr("Bu veritabanının henüz bir yedeği yok."), this);
        return;
    }
    // Cancelling, or accepting with nothing chosen, leaves the books untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedBackup().isEmpty())
        return;
    if (!Messages::ask(Messages::warningTitle(),
                       tr("%1 tarihli yedek geri yüklenecek; o tarihten sonraki kayıtlar veritabanından çıkar. "
                          "Şu anki kayıtlarınız önce ayrıca yedeklenir.\n\nDevam edilsin mi?")
                           .arg(dialog.selectedDescription()),
                       this))
        return;
    Backups::restore(m_databaseFile, dialog.selectedBackup());
    // The flag is set before quit so runVelmor sees it when QApplication::exec returns and builds
    // the program again on the restored file.
    m_restartRequested = true;
    Messages::notice(tr("Yedek geri yüklendi. Pencereler geri yüklenen kayıtlarla yeniden açılıyor."), this);
    // This ends only the event loop; the process goes on in runVelmor's loop.
    QCoreApplication::quit();
}

void TMenuler1::Aboutus1Click()
{
    m_windows.AboutBox->fadeIn();
}

void TMenuler1::k1Click()
{
    // Ends the event loop directly, without going through closeEvent.
    QCoreApplication::quit();
}

void TMenuler1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, whatever other windows are open.
    QMainWindow::closeEvent(event);
    // Quits only if the close was accepted, so a close that was refused leaves the program
    // running.
    if (event->isAccepted())
        QCoreApplication::quit();
}
