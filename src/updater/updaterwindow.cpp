/*
 * A fixed-size dialog that runs one update over FTP in two user steps. connectToServer loads the
 * settings and logs in, and the client's connected signal then enables the start button.
 * startUpdate changes to the update folder, downloads and checks the signature, downloads the
 * program file up to the signed size and checks it. It then backs up the database, swaps the new
 * file in, records the new version and starts it. The FtpClient's other signals only update the
 * status panels, the progress picture and the application title; m_settings and m_files are
 * shared, so startUpdate relies on an earlier successful connectToServer.
 */
#include "updaterwindow.h"

#include "base/platform.h"
#include "databasebackup.h"
#include "pictures.h"
#include "widgets/commands.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace {

// Windows replaces no program that is running: a Velmor still open gets a few seconds to end (it
// may be closing), then the user is asked to close it. True once it is closed.
bool programClosed(const QString &program, QWidget *parent)
{
    // The program file is polled every 250 ms for up to 5 seconds, then the user is asked. Yes
    // returns true, and swapInNewProgram tests the file again, asking again while it is still in
    // use; no returns false and the swap gives up.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        if (!platform::fileInUse(program))
            return true;
        // A local event loop for each 250 ms wait keeps the window painting and answering between
        // checks.
        QEventLoop pause;
        QTimer::singleShot(250, &pause, &QEventLoop::quit);
        pause.exec();
    }
    // Titled as the updater's other boxes, with the application's title (which carries the
    // progress): any other title would get it appended.
    return Messages::ask(QGuiApplication::applicationDisplayName(),
                         QCoreApplication::translate("UpdaterWindow", "Velmor hâlâ açık; açıkken yeni programla değiştirilemez.\n"
                                                                   "Velmor'u kapatıp Evet'e basın. Hayır, güncellemeyi kurmadan bırakır."),
                         parent);
}

// A filled rectangle with an optional outline.
class ShapeWidget final : public QWidget
{
public:
    // An invalid outline colour, the default, means no outline is drawn.
    ShapeWidget(QWidget *parent, const QColor &fill, const QColor &outline = QColor())
        : QWidget(parent), m_fill(fill), m_outline(outline) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_fill);
        if (m_outline.isValid()) {
            painter.setPen(m_outline);
            // The rectangle is shrunk by one pixel on the right and bottom, because a one-pixel
            // pen drawn on rect() would put those two edges just outside the widget.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor m_fill;
    QColor m_outline;
};

// The colour of the three notice texts in the top box.
const QColor Navy(0x00, 0x00, 0x80);

QLabel *label(QWidget *parent, const char *name, int x, int y, const QString &text)
{
    // The label is placed at its design position and sized to its text; a caller that changes the
    // font afterwards calls adjustSize again, as the bold notices do.
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    widget->move(x, y);
    widget->adjustSize();
    return widget;
}

QLabel *picture(QWidget *parent, const char *name, const QRect &place, const QPixmap &pixmap)
{
    auto *widget = new QLabel(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    widget->setPixmap(pixmap);
    // The pixmap is centred in the fixed rectangle instead of the rectangle following the pixmap's
    // size.
    widget->setAlignment(Qt::AlignCenter);
    return widget;
}

QPushButton *speedButton(QWidget *parent, const char *name, const QRect &place, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // These buttons take no keyboard focus, so clicking one leaves focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget *shape(QWidget *parent, const char *name, const QRect &place, const QColor &fill,
               const QColor &outline = QColor())
{
    auto *widget = new ShapeWidget(parent, fill, outline);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    // Only one role changes, on a copy of the widget's palette; the other colours stay as they
    // were.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setBold(QWidget *widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace

UpdaterWindow::UpdaterWindow(const QString &settingsPath, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_settingsPath(settingsPath)
{
    setObjectName(QStringLiteral("Guncelle1"));
    setWindowTitle(tr("Güncelle  v.1.0"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // 389 by 280 is the design size; fitTexts may widen it, but the height stays.
    setFixedSize(389, 280);
    move(462, 231);
    const QPalette colours = palette();

    m_ftp = new FtpClient(this);
    m_ftp->setObjectName(QStringLiteral("NMFTP1"));

    // Created from bottom to top: a later widget is drawn over an earlier one.
    m_noticeBox = shape(this, "Shape1", QRect(0, 0, 389, 81), colours.color(QPalette::ToolTipBase), Qt::black);
    m_durationNotice = label(this, "Label3", 16, 16, tr("Bu işlem Internet bağlantı hızına göre bir kaç dakika sürebilir."));
    m_checkNotice = label(this, "Label4", 16, 32, tr("Yazılım en son sürümü kontrol edilip Güncellenecektir. "));
    m_restartNotice = label(this, "Label2", 16, 48, tr("Yazılım güncelleme işlemi  tamamlandığında yeniden çalıştıralacak."));
    for (QLabel *notice : {m_durationNotice, m_checkNotice, m_restartNotice})
        setColour(notice, QPalette::WindowText, Navy);
    setBold(m_durationNotice);
    setBold(m_checkNotice);
    m_durationNotice->adjustSize();
    m_checkNotice->adjustSize();

    m_bodyFrame = new QFrame(this);
    m_bodyFrame->setObjectName(QStringLiteral("Bevel2"));
    m_bodyFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The frame is 180 pixels tall: the space between the 81-pixel notice box and the 19-pixel
    // status bar.
    m_bodyFrame->setGeometry(0, 81, 389, 280 - 81 - 19);

    m_serverCaption = label(this, "StaticText2", 8, 96, tr("Bağlanılan Yer:"));
    m_serverCaption->resize(90, 17);
    setBold(m_serverCaption);
    m_serverLabel = label(this, "Label5", 104, 96, QString());
    m_messagesButton = speedButton(this, "SpeedButton2", QRect(304, 88, 73, 25), tr("Gelen Mesaj"));
    m_helpButton = speedButton(this, "SpeedButton4", QRect(352, 120, 23, 25), QStringLiteral("?"));
    m_loadingLabel = label(this, "Label1", 64, 144, tr("Yükleniyor..."));
    m_loadingLabel->hide();

    m_walkTrack = shape(this, "Shape4", QRect(0, 122, 1, 83), colours.color(QPalette::HighlightedText),
                   colours.color(QPalette::Base));
    // The four stations sit 14 pixels apart, from x 276 to 318, and the walker visits them from
    // station 4 to station 1, left to right.
    m_station4 = picture(this, "Image4", QRect(276, 184, 15, 15), Pictures::stationDot());
    m_station3 = picture(this, "Image3", QRect(290, 184, 15, 15), Pictures::stationDot());
    m_station2 = picture(this, "Image2", QRect(304, 184, 15, 15), Pictures::stationDot());
    m_station1 = picture(this, "Image1", QRect(318, 184, 15, 15), Pictures::stationDot());
    // The walker starts at x 500, past the design width of 389, so it is out of sight until the
    // first walkStep moves it onto a station.
    m_walker = picture(this, "Gezer1", QRect(500, 128, 15, 15), Pictures::walkingDot());

    m_progressFrame = shape(this, "Shape3", QRect(64, 159, 265, 18), colours.color(QPalette::BrightText),
                   colours.color(QPalette::WindowText));
    // The bar's right edge is x 64 (-237 + 301), the frame's left edge, so at zero none of it
    // shows inside the frame. The cover created next paints over whatever lies to its left.
    m_progressPicture = picture(this, "Image5", QRect(-237, 160, 301, 16), Pictures::progressBar());
    m_progressCover = shape(this, "Shape2", QRect(0, 152, 65, 40), colours.color(QPalette::Button), colours.color(QPalette::Button));
    m_percentLabel = label(this, "Label6", 192, 162, QStringLiteral("0"));
    setBold(m_percentLabel);
    m_percentLabel->adjustSize();
    // A one-pixel line on the frame's left edge, created last so the moving picture never hides
    // it.
    m_progressEdge = shape(this, "Shape5", QRect(64, 159, 1, 18), colours.color(QPalette::WindowText));

    m_footerLine = new QFrame(this);
    m_footerLine->setObjectName(QStringLiteral("Bevel1"));
    m_footerLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    m_footerLine->setGeometry(48, 208, 313, 2);
    m_makerLabel = label(this, "StaticText1", 8, 203, QStringLiteral("Kelvano"));
    m_makerLabel->resize(41, 17);
    m_makerLabel->setEnabled(false);

    m_connectButton = speedButton(this, "SpeedButton5", QRect(48, 224, 60, 25), tr("Bağlan"));
    m_cancelButton = speedButton(this, "SpeedButton3", QRect(136, 224, 57, 25), tr("İptal"));
    m_startButton = speedButton(this, "SpeedButton1", QRect(232, 224, 129, 25), tr("Güncellemeleri Başlat"));
    // Only ftpConnected enables this button, after a login.
    m_startButton->setEnabled(false);

    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setGeometry(0, 280 - 19, 389, 19);
    struct PanelLook { int width; bool bevel; Qt::Alignment alignment; const char *text; };
    // There are five panels, in this order: state, a caption, bytes received, bytes total and
    // bytes sent. setPanel and panelText index them 0 to 4. Their design widths add up to 400, and
    // fitTexts sets them again.
    const PanelLook looks[] = {
        {130, true, Qt::AlignLeft, "-"},
        {40, false, Qt::AlignRight, QT_TRANSLATE_NOOP("UpdaterWindow", "Gelen:")},
        {90, true, Qt::AlignRight, "0"},
        {90, true, Qt::AlignRight, "0"},
        {50, false, Qt::AlignLeft, ""},
    };
    int left = 0;
    for (const PanelLook &look : looks) {
        auto *panel = new QLabel(tr(look.text), m_statusBar);
        panel->setGeometry(left, 0, look.width, 19);
        panel->setAlignment(look.alignment | Qt::AlignVCenter);
        if (look.bevel)
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels.append(panel);
        left += look.width;
    }

    // This runs once every widget exists, since fitTexts measures them and moves them relative to
    // each other.
    fitTexts();

    m_walkTimer = new QTimer(this);
    m_walkTimer->setObjectName(QStringLiteral("Timer1"));
    // The walker takes one step every half second once startUpdate starts the timer.
    m_walkTimer->setInterval(500);

    connectCommand(m_connectButton, &QPushButton::clicked, this, &UpdaterWindow::connectToServer);
    connectCommand(m_startButton, &QPushButton::clicked, this, &UpdaterWindow::startUpdate);
    connectCommand(m_cancelButton, &QPushButton::clicked, this, &UpdaterWindow::cancel);
    connectCommand(m_helpButton, &QPushButton::clicked, this, &UpdaterWindow::showHelp);
    connectCommand(m_walkTimer, &QTimer::timeout, this, &UpdaterWindow::walkStep);
    connectCommand(m_ftp, &FtpClient::connected, this, &UpdaterWindow::ftpConnected);
    connectCommand(m_ftp, &FtpClient::packetRecvd, this, &UpdaterWindow::ftpPacketReceived);
    connectCommand(m_ftp, &FtpClient::success, this, &UpdaterWindow::ftpSucceeded);
    connectCommand(m_ftp, &FtpClient::failure, this, &UpdaterWindow::ftpFailed);
    connectCommand(m_ftp, &FtpClient::disconnected, this, &UpdaterWindow::ftpDisconnected);
    connectCommand(m_ftp, &FtpClient::authenticationNeeded, this, &UpdaterWindow::ftpAuthenticationNeeded);
    connectCommand(m_ftp, &FtpClient::packetSent, this, &UpdaterWindow::ftpPacketSent);
}

// The places above are those of the window's design, drawn for a narrower font than those this
// program meets (DejaVu Sans) and for the Turkish texts only. Where a text needs more room, its
// widget grows to the right, pushing what stands beside it, and the window widens with it;
// nothing becomes smaller than in the design.
void UpdaterWindow::fitTexts()
{
    // Margin is the air, in pixels, kept between a widget and the next one or the window edge.
    constexpr int Margin = 8;
    int width = this->width();

    // The window is at least as wide as the longest notice plus a margin on each side.
    for (QLabel *notice : {m_durationNotice, m_checkNotice, m_restartNotice})
        width = qMax(width, notice->geometry().right() + 1 + 2 * Margin);

    m_serverCaption->resize(qMax(m_serverCaption->width(), m_serverCaption->sizeHint().width()), m_serverCaption->height());
    // The server label keeps at least 6 pixels after its caption.
    m_serverLabel->move(qMax(m_serverLabel->x(), m_serverCaption->geometry().right() + 1 + 6), m_serverLabel->y());

    m_makerLabel->resize(qMax(m_makerLabel->width(), m_makerLabel->sizeHint().width()), m_makerLabel->height());
    const int bevelRight = m_footerLine->geometry().right();
    // The footer line keeps its right end and starts at least 4 pixels after the maker label, so a
    // wider label shortens the line from the left.
    const int bevelLeft = qMax(m_footerLine->x(), m_makerLabel->geometry().right() + 1 + 4);
    m_footerLine->setGeometry(bevelLeft, m_footerLine->y(), bevelRight + 1 - bevelLeft, m_footerLine->height());

    // A button takes its text and some air; a wider one pushes the buttons to its right.
    const auto buttonWidth = [](const QPushButton *button) {
        return qMax(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 2 * Margin);
    };
    int nextLeft = 0;
    // For example, if the connect button at x 48 needs 70 pixels instead of 60, nextLeft becomes
    // 48 + 70 + 8 = 126. The cancel button stays at its design x of 136 because that is further
    // right; had it been less, it would move to 126.
    for (QPushButton *button : {m_connectButton, m_cancelButton, m_startButton}) {
        const int left = qMax(button->x(), nextLeft);
        button->setGeometry(left, button->y(), buttonWidth(button), button->height());
        nextLeft = left + button->width() + Margin;
        width = qMax(width, left + button->width() + 2 * Margin);
    }
    // The messages button grows to the right of its design x without moving, and only the window
    // width follows it.
    m_messagesButton->resize(buttonWidth(m_messagesButton), m_messagesButton->height());
    width = qMax(width, m_messagesButton->geometry().right() + 1 + Margin);

    // The panels hold the longest of their texts: every state, and byte counts up to 10 digits.
    const auto needed = [](QLabel *panel, const QStringList &texts) {
        // Each candidate text is set in turn and its sizeHint read, plus 4 pixels, before the
        // current text is restored; the result is never below the design width.
        const QString kept = panel->text();
        int most = panel->width();
        for (const QString &text : texts) {
            panel->setText(text);
            most = qMax(most, panel->sizeHint().width() + 4);
        }
        panel->setText(kept);
        return most;
    };
    const QStringList states{tr("Bağlanıyor!"), tr("Bağlandı"), tr("İşlem Tamamlandı."), tr("Yükleme başladı"),
                             tr("Koptu"), tr("Doğrulama Gerekli"), tr("Bağlanamadı")};
    // Ten nines give the width of the widest ten-digit count the byte panels must hold.
    const QString largest = formatByteCount(9'999'999'999);
    QList<int> widths{needed(m_panels[0], states), needed(m_panels[1], {m_panels[1]->text()}),
                      needed(m_panels[2], {largest}), needed(m_panels[3], {largest}), m_panels[4]->width()};
    int panelsWidth = 0;
    for (int i = 0; i < 4; ++i)
        panelsWidth += widths[i];
    // The last panel (bytes sent, empty in practice) takes what is left of the bar.
    width = qMax(width, panelsWidth + Margin);
    // If the first four panels need 360 pixels and the window is 389 wide, the last gets 29. The
    // window was widened to at least those four plus 8, so the last panel is never narrower than
    // 8.
    widths[4] = qMax(0, width - panelsWidth);
    int left = 0;
    for (int i = 0; i < m_panels.size(); ++i) {
        m_panels[i]->setGeometry(left, 0, widths[i], m_panels[i]->height());
        left += widths[i];
    }

    // Only the width changes, and the three full-width pieces are stretched to it so no gap opens
    // at the right.
    setFixedSize(width, height());
    m_noticeBox->resize(width, m_noticeBox->height());
    m_bodyFrame->resize(width, m_bodyFrame->height());
    m_statusBar->resize(width, m_statusBar->height());
}

// Deleting the client here, rather than leaving it to QObject's deletion of children, ends it
// while the window's members it is connected to still exist.
UpdaterWindow::~UpdaterWindow()
{
    // The connection is dropped without QUIT as the window goes.
    delete m_ftp;
}

QString UpdaterWindow::panelText(int index) const
{
    // The index runs 0 to 4, as laid out in the constructor; QList::at asserts the range in debug
    // builds.
    return m_panels.at(index)->text();
}

void UpdaterWindow::setPanel(int index, const QString &text)
{
    m_panels.at(index)->setText(text);
}

void UpdaterWindow::connectToServer()
{
    runCommand(this, [this] {
        setPanel(0, tr("Bağlanıyor!"));
        // A connection that never came about says so; one that broke says "Koptu" by itself.
        const auto notConnected = [this] {
            // Only the connecting text is replaced; if ftpDisconnected has already written its own
            // state, that one stays.
            if (panelText(0) == tr("Bağlanıyor!"))
                setPanel(0, tr("Bağlanamadı"));
        };
        try {
            // The settings are read again on each connect, so edits to the file between attempts
            // take effect.
            m_settings = UpdaterSettings::load(m_settingsPath);
            m_ftp->setAccount({m_settings.host, m_settings.port, m_settings.user, m_settings.password});
            m_ftp->connectAndLogin();
        } catch (const FtpError &error) {
            notConnected();
            // An Other error already says everything and is rethrown as it is; the other kinds are
            // put into words for the login step, with the note that the program was left
            // unchanged.
            if (error.kind() == FtpError::Kind::Other)
                throw;
            throw UpdateError(ftpFailureText(FtpStep::LogIn, error) + QLatin1Char('\n') + tr("Kurulu program değiştirilmedi."));
        } catch (...) {
            // Settings errors and any other exception also reset the state panel before going on.
            notConnected();
            throw;
        }
    });
}

void UpdaterWindow::ftpConnected()
{
    QApplication::beep();
    setPanel(0, tr("Bağlandı"));
    m_startButton->setEnabled(true);
    m_connectButton->setEnabled(false);
    // Shows which local address reached which host, using the account set in connectToServer.
    m_serverLabel->setText(m_ftp->localIp() + QStringLiteral("->") + m_ftp->account().host);
    m_serverLabel->adjustSize();
}

void UpdaterWindow::startUpdate()
{
    runCommand(this, [this] {
        try {
            // The directory is changed before anything on the window changes, so a failure here
            // leaves the buttons as they were.
            m_ftp->changeDirectory(QString::fromLatin1(UpdateDirectory));
        } catch (const FtpError &error) {
            throw UpdateError(ftpFailureText(FtpStep::Directory, error) + QLatin1Char('\n') + tr("Kurulu program değiştirilmedi."));
        }
        m_loadingLabel->show();
        // From here on the cancel button cannot be pressed while the transfers and the swap run.
        m_cancelButton->setEnabled(false);
        m_startButton->setEnabled(false);
        m_walkTimer->start();
        try {
            m_ftp->setTransferType(3);
        } catch (const FtpError &error) {
            throw UpdateError(ftpFailureText(FtpStep::TransferType, error) + QLatin1Char('\n') + tr("Kurulu program değiştirilmedi."));
        }
        setPanel(0, tr("Yükleme başladı"));

        // The signature comes first: it says how large the program file may be, and a release it
        // refuses is not downloaded at all.
        const PublisherKey publisher = PublisherKey::parse(m_settings.publisherKey);
        const SignedRelease release = fetchSignature(publisher);
        // The signed size is the download limit: a file that grows past it is stopped as TooLong.
        downloadProgram(release.info.size);
        try {
            checkReleaseFile(m_files.fresh, release, publisher);
            // Velmor's books are copied before its program changes; a copy that fails stops the update.
            DatabaseBackup::beforeSwap();
        } catch (const SignatureError &error) {
            // SignatureError derives from UpdateError, so it must be caught first or its refusal
            // wording would never be used; either way the downloaded file is removed.
            QFile::remove(m_files.fresh);
            throw UpdateError(tr("Güncelleme reddedildi: %1\nİndirilen dosya silindi; kurulu program değiştirilmedi.")
                                  .arg(error.message()));
        } catch (const UpdateError &) {
            // A failed database copy, or any other updater error here, also removes the download
            // and is passed on as it is.
            QFile::remove(m_files.fresh);
            throw;
        }

        // The user is told before the swap, which may then ask for the running program to be
        // closed.
        Messages::notice(tr("Yükleme Tamamlandı\n Program yeniden çalıştırılacak!"), this);
        // Errors from the swap are not caught here; they pass on with swapInNewProgram's own
        // message, which says what is left.
        swapInNewProgram(m_files, [this] { return programClosed(m_files.program, this); });
        try {
            // A version that cannot be recorded is only shown. The next check then compares
            // against the older version still in the file.
            UpdaterSettings::recordInstalledVersion(m_settings.path, release.info.version);
        } catch (const UpdateError &error) {
            // The new program is in place already; it is started all the same.
            Messages::error(error.message(), this);
        }
        // The program is started by absolute path, with the current directory as its working
        // directory, the same directory where the program files were resolved.
        QProcess::startDetached(QDir::current().absoluteFilePath(m_files.program), {}, QDir::currentPath());
        close();
    });
}

SignedRelease UpdaterWindow::fetchSignature(const PublisherKey &publisher)
{
    // The signature lives beside the program file on the server with .minisig appended, so file X
    // gives X.minisig.
    const QString name = m_settings.remoteFile + QStringLiteral(".minisig");
    const QString unchanged = tr("Program dosyası indirilmedi; kurulu program değiştirilmedi.");
    QBuffer signature;
    try {
        // At most MaxSignatureFileSize (8192) bytes are accepted; a longer reply is stopped and
        // reported as TooLong.
        m_ftp->download(name, signature, MaxSignatureFileSize, false);
    } catch (const FtpError &error) {
        if (error.kind() == FtpError::Kind::TooLong) {
            throw UpdateError(tr("Güncelleme reddedildi: %1 imza dosyası %2 bayttan uzun; indirme durduruldu.")
                                  .arg(name, QLocale().toString(MaxSignatureFileSize))
                              + QLatin1Char('\n') + unchanged);
        }
        // A release without a signature is refused; a transfer that fails is only that.
        const bool missing = error.kind() == FtpError::Kind::Refused && (error.replyCode() == 450 || error.replyCode() == 550);
        throw UpdateError((missing ? tr("Güncelleme reddedildi: imza dosyası alınamadı.") + QLatin1Char('\n') : QString())
                          + ftpFailureText(FtpStep::Signature, error) + QLatin1Char('\n') + unchanged);
    }
    try {
        // The comment must name exactly this program and the configured server file, so a
        // signature made for another file or program is refused even when it verifies.
        return checkReleaseSignature(signature.data(), publisher, QStringLiteral("Velmor"), m_settings.remoteFile,
                                     m_settings.installedVersion);
    } catch (const SignatureError &error) {
        throw UpdateError(tr("Güncelleme reddedildi: %1").arg(error.message()) + QLatin1Char('\n') + unchanged);
    }
}

void UpdaterWindow::downloadProgram(qint64 signedSize)
{
    QFile fresh(m_files.fresh);
    try {
        m_ftp->download(m_settings.remoteFile, fresh, signedSize);
        // Flushing before closing brings out a write error that close, which returns nothing,
        // would lose.
        if (!fresh.flush())
            throw UpdateError(tr("%1 yazılamadı: %2").arg(m_files.fresh, fresh.errorString()));
        fresh.close();
    } catch (const UpdateError &error) {
        fresh.close();
        // Nothing of a download that did not end well is kept.
        const bool removed = QFile::remove(m_files.fresh);
        const QString unchanged = removed ? tr("İndirilen kısım silindi; kurulu program değiştirilmedi.")
                                          : tr("Kurulu program değiştirilmedi.");
        // Failures arrive as an FtpError or as the flush's plain UpdateError; the cast tells them
        // apart, so only FTP errors get the step wording.
        const auto *ftp = dynamic_cast<const FtpError *>(&error);
        // TooLong here means the server's file exceeds the signed size, which refuses the release
        // instead of just failing a transfer.
        if (ftp && ftp->kind() == FtpError::Kind::TooLong) {
            throw UpdateError(tr("Güncelleme reddedildi: sunucudaki %1 dosyası imzalanan boyuttan (%2 bayt) uzun; "
                                 "indirme durduruldu.")
                                  .arg(m_settings.remoteFile, QLocale().toString(signedSize))
                              + QLatin1Char('\n') + unchanged);
        }
        throw UpdateError((ftp ? ftpFailureText(FtpStep::Program, *ftp) : error.message()) + QLatin1Char('\n') + unchanged);
    }
}

// What failed, in words, with the server's answer where there is one.
QString UpdaterWindow::ftpFailureText(FtpStep step, const FtpError &error) const
{
    // remote stays empty for the steps without a file, which limits the file-not-found wording to
    // the signature and program steps.
    QString remote;
    QString couldNot;
    switch (step) {
    case FtpStep::LogIn: couldNot = tr("oturum açılamadı"); break;
    case FtpStep::Directory: couldNot = tr("güncelleme klasörüne geçilemedi"); break;
    case FtpStep::TransferType: couldNot = tr("aktarım türü ayarlanamadı"); break;
    case FtpStep::Signature:
        remote = m_settings.remoteFile + QStringLiteral(".minisig");
        couldNot = tr("imza dosyası indirilemedi");
        break;
    case FtpStep::Program:
        remote = m_settings.remoteFile;
        couldNot = tr("program dosyası indirilemedi");
        break;
    }
    const int code = error.replyCode();
    QString text;
    switch (error.kind()) {
    case FtpError::Kind::LoginRefused:
        text = tr("Sunucu oturum açmayı reddetti: kullanıcı adı ya da parola kabul edilmedi. %1 dosyasında [server] "
                  "bölümündeki user ve password değerlerini denetleyin.")
                   .arg(QFileInfo(m_settingsPath).fileName());
        break;
    case FtpError::Kind::Refused:
        // 421, 425 and 426 are the FTP codes for a closing service and a data connection that
        // failed to open or was aborted, so they are worded as a lost connection.
        if (code == 421 || code == 425 || code == 426)
            text = tr("Sunucuyla bağlantı koptu; %1.").arg(couldNot);
        else if ((code == 450 || code == 550) && step == FtpStep::Directory)
            text = tr("Sunucuda güncelleme klasörü %1 bulunamadı.").arg(QString::fromLatin1(UpdateDirectory));
        else if ((code == 450 || code == 550) && !remote.isEmpty())
            text = tr("%1 dosyası sunucuda bulunamadı (%2 klasöründe).").arg(remote, QString::fromLatin1(UpdateDirectory));
        else
            text = tr("Sunucu isteği reddetti; %1.").arg(couldNot);
        break;
    case FtpError::Kind::ConnectionLost:
        text = tr("Sunucuyla bağlantı koptu; %1.").arg(couldNot);
        break;
    case FtpError::Kind::TimedOut:
    case FtpError::Kind::TooLong:
    case FtpError::Kind::WriteFailed:
    case FtpError::Kind::Other:
        // These kinds carry a complete message of their own, so they get no step wording and no
        // server answer.
        return error.message();
    }
    // For example, the program step refused with 550 gives the file-not-found sentence followed by
    // a line with the server's answer.
    if (error.kind() == FtpError::Kind::Refused || error.kind() == FtpError::Kind::LoginRefused)
        text += QLatin1Char('\n') + tr("Sunucunun yanıtı: %1").arg(error.message());
    return text;
}

void UpdaterWindow::ftpPacketReceived()
{
    // The gauge still holds what the previous piece left in it.
    const int percent = m_gauge.percentDone();
    m_progressPicture->move(barPictureLeft(percent), m_progressPicture->y());
    // The number shown is one above the gauge's: a gauge at 49 shows 50%, and a fresh gauge at 0
    // shows 1%.
    const QString shown = QString::number(percent + 1) + QLatin1Char('%');
    m_percentLabel->setText(shown);
    m_percentLabel->adjustSize();
    // The application display name carries the percentage, which is why programClosed titles its
    // question with it.
    QGuiApplication::setApplicationDisplayName(tr("Güncelle ") + shown);
    setPanel(2, formatByteCount(m_ftp->bytesRecvd()));
    setPanel(3, formatByteCount(m_ftp->bytesTotal()));
    // The counts are stored after the display, so the next packet is the one that shows them.
    m_gauge.setProgress(m_ftp->bytesRecvd());
    m_gauge.setMaximum(m_ftp->bytesTotal());
}

void UpdaterWindow::walkStep()
{
    int x = m_walker->x();
    // m_step runs 1 to 4 and goes back to 0 at 4, so the walker visits x 276, 290, 304 and 318,
    // then starts again at 276; each move also puts it on the stations' row.
    ++m_step;
    switch (m_step) {
    case 1: x = m_station4->x(); break;
    case 2: x = m_station3->x(); break;
    case 3: x = m_station2->x(); break;
    case 4:
        x = m_station1->x();
        m_step = 0;
        break;
    default: break;
    }
    m_walker->move(x, m_station1->y());
}

void UpdaterWindow::cancel()
{
    runCommand(this, [this] {
        // The notice comes first; then the connection is dropped and the window closed.
        Messages::notice(tr("İşlem iptal edildi.\nGüncelleme sonlandırılacak."), this);
        m_ftp->disconnectFromServer();
        close();
    });
}

void UpdaterWindow::showHelp()
{
    Messages::notice(tr("Kelvano Güncelle \nVersiyon 1.0.0.2 \n© Kelvano. Tüm hakları saklıdır."), this);
}

void UpdaterWindow::ftpSucceeded(int)
{
    setPanel(0, tr("İşlem Tamamlandı."));
}

void UpdaterWindow::ftpFailed(bool &, int transaction)
{
    // Only the transaction number is shown; the bool reference is left as it was.
    Messages::notice(tr("Hata:") + QString::number(transaction), this);
}

void UpdaterWindow::ftpDisconnected()
{
    setPanel(0, tr("Koptu"));
    // Without a connection the start button goes off again, so no update starts on a dropped
    // session.
    m_startButton->setEnabled(false);
}

void UpdaterWindow::ftpAuthenticationNeeded()
{
    setPanel(0, tr("Doğrulama Gerekli"));
}

void UpdaterWindow::ftpPacketSent()
{
    // The sent count is shown as a plain number, unlike the formatted received and total counts.
    setPanel(4, QString::number(m_ftp->bytesSent()));
}
