// The updater's window against a real FTP server (pyftpdlib on 127.0.0.1, active mode) with
// releases signed by the real minisign. The only stand-in is the user's OK on message boxes.
#include "updaterwindow.h"
#include "base/platform.h"
#include "scriptedmessages.h"
#include "translations/language.h"
#include "updatertestkit.h"
#include "namedcontrols.h"
#include "programfiles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <csignal>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace updatertest;

namespace {

// The installed program's content, written fresh by init for each test. verifyUntouched compares
// the file against it, and a good update must leave it in Velmor.old. Running it would create
// ran.txt, so an absent ran.txt means it was never started.
const QString InstalledProgram = QStringLiteral("#!/bin/sh\necho old > ran.txt\n");
const QString InstalledVersion = QStringLiteral("1.0.0.8");

// The installed program's local name: Velmor.exe on Windows.
const QString Program = ProgramFiles::forPlatform().program;

// A release's program file: one that writes its tag into ran.txt when it runs, or (with a size)
// a file of that size that is never run.
QByteArray standIn(const QByteArray &tag, qsizetype size = 0)
{
#ifdef Q_OS_WIN
    // A program ignores what follows its image: the stand-in reads the tag from there.
    if (size == 0)
        return readFile(hostFile(VELMOR_STANDIN)) + "\nstandin:" + tag + "\n";
    // Not a program at all (Wine would start a script of the host).
    QByteArray script = "standin:" + tag + "\n";
#else
    // Written to the current folder, m_work, where goodUpdate and changeDirectoryFailsThenRetry
    // wait for ran.txt to hold the tag plus a newline.
    QByteArray script = "#!/bin/sh\necho " + tag + " > ran.txt\nexit 0\n";
#endif
    // Pads with '#' and a final newline to exactly the asked size: script.size() + (size -
    // script.size() - 1) + 1 = size. A 100000-byte request on a 40-byte script adds 99959 '#' and
    // one '\n'. A size no larger than the script leaves it unpadded.
    if (size > script.size())
        script += QByteArray(size - script.size() - 1, '#') + '\n';
    // On Unix the padding follows "exit 0", so the shell never reaches it.
    return script;
}

} // namespace

// Qt Test runs each private slot as a test; a slot with a _data twin runs once per row. init and
// cleanup wrap every run, so each run gets its own folders, settings and server.
class TestUpdaterWindow final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test; it creates the signing key and starts capturing message boxes.
    void initTestCase();
    void init();
    void cleanup();

    void startLook_data();
    void startLook();
    void textsFit_data();
    void textsFit();
    void animation();
    void aboutBox();
    void cancelBeforeLogin();
    void cancelAfterLogin();
    void cancelWithRefusedLogOut();
    void eventsRunDuringLogIn();
    void logInFails_data();
    void logInFails();
    void badServers_data();
    void badServers();
    void goodUpdate();
    void progress_data();
    void progress();
    void changeDirectoryFailsThenRetry();
    void downloadFails_data();
    void downloadFails();
    void refusedReleases_data();
    void refusedReleases();
    void oversizedRelease_data();
    void oversizedRelease();

private:
    // Replaces any running server with one serving m_root, then rewrites the settings with the new
    // server's port.
    void startServer(const QStringList &options = {});
    // A port of 0 takes m_server's port, so m_server must exist unless a port is given.
    void writeSettings(const QString &passwordLine = QStringLiteral("password=gizli"), quint16 port = 0);
    // Returns the path on disk of the published program file inside the server root.
    QString publish(const QByteArray &content, const QString &comment = {});
    // The server's view of this path is downloads/updates/Velmor, the folder the error texts name.
    QString remotePath() const { return m_root->filePath(QStringLiteral("downloads/updates/Velmor")); }
    // Checks that a failed or refused update left the program, backup, ran.txt and recorded
    // version as init set them.
    void verifyUntouched();
    // Checks the look failures of the program file's transfer leave behind. These tests expect the
    // progress label and timer still running, with all three action buttons disabled.
    void verifyDownloadingLook(UpdaterWindow &window);

    // Created once. Its public key goes into every settings file, so only its signatures count as
    // trusted.
    std::unique_ptr<Publisher> m_publisher;
    // The folder made current for each test; the program, Guncelle.ini, Velmor.old, Velmor.new and
    // ran.txt all live here by relative path.
    std::unique_ptr<QTemporaryDir> m_work;
    // The FTP server's root, holding downloads/updates/Velmor and its .minisig.
    std::unique_ptr<QTemporaryDir> m_root;
    // Only tests that talk to a server create one; cleanup stops it.
    std::unique_ptr<FtpServer> m_server;
    // Restored in cleanup, because init changes into m_work, which is then deleted.
    QString m_previousDir;
    // Records every message box as kind, title and text, answering each with OK.
    ScriptedMessages m_boxes;
};

void TestUpdaterWindow::initTestCase()
{
    // pyftpdlib runs under the host's python3, so without it no server test could start.
    QVERIFY2(QFile::exists(hostFile("/usr/bin/python3")), "Debian's python3 with pyftpdlib is needed");
    // One key pair for the whole run. A fresh Publisher elsewhere therefore stands for a key the
    // settings don't trust.
    m_publisher = std::make_unique<Publisher>();
#ifdef Q_OS_WIN
    // The texts are fitted on DejaVu Sans, the font the window's "MS Sans Serif" becomes on
    // Debian (fontconfig); the offscreen platform the Windows build is tested on has no such rule.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
#endif
    // Taken before the first init moves into a work folder.
    m_previousDir = QDir::currentPath();
    // Started before any window exists, so no box waits for a user.
    m_boxes.start();
}

void TestUpdaterWindow::init()
{
    // Each test counts boxes from zero.
    m_boxes.shown.clear();
    // The settings hold the password: on Windows they must lie inside the user's profile folder.
    m_work = privateFolder();
    m_root = std::make_unique<QTemporaryDir>();
    // Both folders must exist before any file is written into them.
    QVERIFY(m_work->isValid() && m_root->isValid());
    // All later relative paths depend on this.
    QVERIFY(QDir::setCurrent(m_work->path()));
    writeFile(Program, InstalledProgram.toUtf8());
    // On Unix the program must be executable for the window to start it after an update.
    QFile::setPermissions(Program, QFile::permissions(Program) | QFile::ExeOwner);
    // Reset each time, because the window rewrites the display name with the percentage ("Güncelle
    // 99%") while downloading.
    QApplication::setApplicationDisplayName(QStringLiteral("Güncelle"));
    // Turkish number formatting groups with dots, giving "1.000.000 Bayt" and "8.192 bayttan" in
    // the expected texts.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestUpdaterWindow::cleanup()
{
    // textsFit may have switched to English; later tests expect Turkish texts.
    Language::install(Language::Choice::Turkish);
    // The server is stopped before its root folder is removed.
    m_server.reset();
    // Leaving m_work first lets it be deleted.
    QDir::setCurrent(m_previousDir);
    // A release started by the test may still be ending: Windows removes no running program.
    QTRY_VERIFY_WITH_TIMEOUT(!platform::fileInUse(m_work->filePath(Program)), 10000);
    m_work.reset();
    m_root.reset();
}

void TestUpdaterWindow::startServer(const QStringList &options)
{
    // Options go to the server script as-is, shaping its replies for each case.
    m_server = std::make_unique<FtpServer>(m_root->path(), options);
    // Any earlier settings file is overwritten with this server's port.
    writeSettings();
}

void TestUpdaterWindow::writeSettings(const QString &passwordLine, quint16 port)
{
    // Arguments fill %1 with the port, then %2, %3 and %4 in one call. An empty password line
    // leaves a blank line and no password key, which the "no password" row relies on.
    const QString ini = QStringLiteral("[server]\nhost=127.0.0.1\nport=%1\nuser=velmor\n%2\nfile=Velmor\n"
                                       "[publisher]\nkey=%3\n[installed]\nversion=%4\n")
                            .arg(port ? port : m_server->port())
                            .arg(passwordLine, m_publisher->publicKey(), InstalledVersion);
    // Written to the current folder, where the window looks for Guncelle.ini.
    writeFile(QStringLiteral("Guncelle.ini"), ini.toUtf8());
    // Owner-only access, because the file holds the password.
    QFile::setPermissions(QStringLiteral("Guncelle.ini"), QFile::ReadOwner | QFile::WriteOwner);
}

// Puts a release on the server, signed with the usual trusted comment unless another is given
// (an empty comment of "-" leaves it unsigned).
QString TestUpdaterWindow::publish(const QByteArray &content, const QString &comment)
{
    // Overwriting this file after publishing changes the content but keeps the earlier signature.
    const QString path = remotePath();
    writeFile(path, content);
    // A comment of "-" writes no Velmor.minisig at all; the "unsigned" and "other key" rows use
    // this.
    if (comment != QLatin1String("-")) {
        m_publisher->sign(path, comment.isEmpty() ? Publisher::releaseComment(QStringLiteral("Velmor"),
                                                                             QStringLiteral("1.0.0.9"), content.size())
                                                  : comment);
    }
    return path;
}

void TestUpdaterWindow::verifyUntouched()
{
    // Byte for byte the content init wrote.
    QCOMPARE(readFile(Program), InstalledProgram.toUtf8());
    QVERIFY(!QFile::exists(QStringLiteral("Velmor.old")));
    QVERIFY(!QFile::exists(QStringLiteral("ran.txt")));
    // Reloaded from Guncelle.ini, so a version raised in memory only would still pass.
    QCOMPARE(UpdaterSettings::load().installedVersion, QVersionNumber::fromString(InstalledVersion));
}

void TestUpdaterWindow::verifyDownloadingLook(UpdaterWindow &window)
{
    QVERIFY(window.isVisible());
    // The checks ask for the downloading look even after failure: label shown, timer running.
    QVERIFY(named<QLabel>(window, "Label1")->isVisible());
    QVERIFY(named<QTimer>(window, "Timer1")->isActive());
    QVERIFY(!named<QPushButton>(window, "SpeedButton1")->isEnabled());
    QVERIFY(!named<QPushButton>(window, "SpeedButton3")->isEnabled());
    QVERIFY(!named<QPushButton>(window, "SpeedButton5")->isEnabled());
}

void TestUpdaterWindow::startLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // width and height -1: sized to the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    // Rows sized -1 check only position and text, since their width follows the font.
    QTest::newRow("Label3") << "Label3" << QRect(16, 16, -1, -1)
                            << "Bu işlem Internet bağlantı hızına göre bir kaç dakika sürebilir." << true;
    QTest::newRow("Label4") << "Label4" << QRect(16, 32, -1, -1)
                            << "Yazılım en son sürümü kontrol edilip Güncellenecektir. " << true;
    QTest::newRow("Label2") << "Label2" << QRect(16, 48, -1, -1)
                            << "Yazılım güncelleme işlemi  tamamlandığında yeniden çalıştıralacak." << true;
    QTest::newRow("StaticText2") << "StaticText2" << QRect(8, 96, 90, 17) << "Bağlanılan Yer:" << true;
    QTest::newRow("Label5") << "Label5" << QRect(104, 96, -1, -1) << "" << true;
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(304, 88, 73, 25) << "Gelen Mesaj" << true;
    QTest::newRow("SpeedButton4") << "SpeedButton4" << QRect(352, 120, 23, 25) << "?" << true;
    QTest::newRow("Label1") << "Label1" << QRect(64, 144, -1, -1) << "Yükleniyor..." << true;
    QTest::newRow("Shape3") << "Shape3" << QRect(64, 159, 265, 18) << "" << true;
    // Its left, -237, lies 3 pixels left of -234, the left the progress rows record after the
    // first piece.
    QTest::newRow("Image5") << "Image5" << QRect(-234 - 3, 160, 301, 16) << "" << true;
    QTest::newRow("Shape2") << "Shape2" << QRect(0, 152, 65, 40) << "" << true;
    QTest::newRow("Label6") << "Label6" << QRect(192, 162, -1, -1) << "0" << true;
    QTest::newRow("Shape5") << "Shape5" << QRect(64, 159, 1, 18) << "" << true;
    QTest::newRow("Image1") << "Image1" << QRect(318, 184, 15, 15) << "" << true;
    QTest::newRow("Image4") << "Image4" << QRect(276, 184, 15, 15) << "" << true;
    // Starts at x 500, outside the 389-pixel design width; walkStep moves it into view.
    QTest::newRow("Gezer1") << "Gezer1" << QRect(500, 128, 15, 15) << "" << true;
    // Only StaticText1 and SpeedButton1 start disabled; SpeedButton1 is enabled by a successful
    // log-in.
    QTest::newRow("StaticText1") << "StaticText1" << QRect(8, 203, 41, 17) << "Kelvano" << false;
    QTest::newRow("SpeedButton5") << "SpeedButton5" << QRect(48, 224, 60, 25) << "Bağlan" << true;
    QTest::newRow("SpeedButton3") << "SpeedButton3" << QRect(136, 224, 57, 25) << "İptal" << true;
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(232, 224, 129, 25) << "Güncellemeleri Başlat" << false;
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 261, 389, 19) << "" << true;
}

void TestUpdaterWindow::startLook()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    // A fresh window per row, so no row sees another row's changes.
    UpdaterWindow window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Güncelle  v.1.0"));
    // The design's size, wider where the texts need it.
    QCOMPARE(window.height(), 280);
    QVERIFY(window.width() >= 389);
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Güncelle"));
    // The five status panels start as "-", "Gelen:", "0", "0" and empty.
    for (int i = 0; i < 5; ++i) {
        const char *const texts[] = {"-", "Gelen:", "0", "0", ""};
        QCOMPARE(window.panelText(i), QString::fromUtf8(texts[i]));
    }
    // The timer is idle until a download starts; its interval is 500 ms.
    QVERIFY(!named<QTimer>(window, "Timer1")->isActive());
    QCOMPARE(named<QTimer>(window, "Timer1")->interval(), 500);
    // Label1 ("Yükleniyor...") is hidden until a download begins.
    QVERIFY(!named<QLabel>(window, "Label1")->isVisible());

    auto *widget = window.findChild<QWidget *>(name);
    QVERIFY(widget);
    // Label5 keeps its row but is pushed right when StaticText2's caption widens.
    if (name == QLatin1String("Label5")) {
        // The connection line follows its caption, which may have grown.
        QCOMPARE(widget->y(), place.y());
        // geometry().right() is the caption's last column, so right() + 1 is the first free
        // column; a larger x leaves at least one pixel between the caption and Label5.
        QVERIFY(widget->x() >= place.x() && widget->x() > named<QLabel>(window, "StaticText2")->geometry().right() + 1);
    } else {
        QCOMPARE(widget->pos(), place.topLeft());
    }
    // Width is a minimum because texts may widen a widget; height must match exactly.
    if (place.width() >= 0) {
        QVERIFY(widget->width() >= place.width());
        QCOMPARE(widget->height(), place.height());
    }
    // Picture labels have no text to compare.
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->pixmap().isNull())
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), text);
        // Buttons never take focus.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(widget->isEnabled(), enabled);
}

void TestUpdaterWindow::textsFit_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Turkish") << false;
    QTest::newRow("English") << true;
}

// Every text of the window has the room it needs in the font in use, in both languages,
// with the longest texts its panels show.
void TestUpdaterWindow::textsFit()
{
    QFETCH(bool, english);
    Language::install(english ? Language::Choice::English : Language::Choice::Turkish);
    UpdaterWindow window;
    window.show();
    // The fit is checked in DejaVu Sans only. On Windows that comes from the substitution in
    // initTestCase, so a different family fails here with its name.
    QVERIFY2(QFontInfo(window.font()).family() == QLatin1String("DejaVu Sans"),
             qPrintable(QFontInfo(window.font()).family()));
    // A long connection text, with adjustSize, gives Label5 its widest likely width.
    named<QLabel>(window, "Label5")->setText(QStringLiteral("192.168.100.200->ftp.example.com"));
    named<QLabel>(window, "Label5")->adjustSize();

    // Failures are collected so one report names every cut text instead of stopping at the first.
    QStringList cut;
    const auto check = [&](QWidget *widget, const QString &what) {
        // Hidden or zero-width widgets show nothing, so they can't be cut.
        if (!widget->isVisible() || widget->width() <= 0)
            return;
        int needed = 0;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->pixmap().isNull()) {
            text = label->text();
            needed = label->sizeHint().width();
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            text = button->text();
            // A button needs its text's advance plus 8 pixels of margin.
            needed = button->fontMetrics().horizontalAdvance(text) + 8;
        }
        // A text is cut if it needs more than its width, or if the widget runs past the window:
        // right() at or beyond width() is outside the window's last column.
        if (!text.isEmpty() && (needed > widget->width() || widget->geometry().right() >= window.width()))
            cut << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(what, text).arg(needed).arg(widget->width());
    };
    for (QWidget *widget : window.findChildren<QWidget *>())
        check(widget, widget->objectName());
    // The status bar must hold exactly five text labels; panels[0] holds the state, panels[2] and
    // panels[3] byte counts.
    const QList<QLabel *> panels = named<QWidget>(window, "StatusBar1")->findChildren<QLabel *>();
    QCOMPARE(panels.size(), 5);
    for (const char *state : {"Bağlanıyor!", "Bağlandı", "İşlem Tamamlandı.", "Yükleme başladı", "Koptu",
                              "Doğrulama Gerekli", "Bağlanamadı"}) {
        // Translated in the "UpdaterWindow" context, so the English row measures the English
        // texts.
        panels[0]->setText(QCoreApplication::translate("UpdaterWindow", state));
        check(panels[0], QStringLiteral("panel 0"));
    }
    for (int i : {2, 3}) {
        // Two byte counts, 34,880,961 and 1,234,567,890, checked one after the other in the same
        // panel.
        panels[i]->setText(formatByteCount(34'880'961));
        check(panels[i], QStringLiteral("panel %1").arg(i));
        panels[i]->setText(formatByteCount(1'234'567'890));
        check(panels[i], QStringLiteral("panel %1").arg(i));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestUpdaterWindow::animation()
{
    UpdaterWindow window;
    QList<int> xs;
    for (int tick = 0; tick < 6; ++tick) {
        // Steps are called directly, with no timer, so the positions are deterministic.
        window.walkStep();
        QCOMPARE(named<QLabel>(window, "Gezer1")->y(), 184);
        xs.append(named<QLabel>(window, "Gezer1")->x());
    }
    // x advances by 14 through 276, 290, 304 and 318, then wraps to 276, the left of Image4; 318
    // is Image1's left.
    QCOMPARE(xs, (QList<int>{276, 290, 304, 318, 276, 290}));
}

void TestUpdaterWindow::aboutBox()
{
    UpdaterWindow window;
    named<QPushButton>(window, "SpeedButton4")->click();
    // The "?" button shows one notice and nothing else.
    QCOMPARE(m_boxes.shown.size(), 1);
    QCOMPARE(m_boxes.shown[0].kind, Messages::Kind::Notice);
    QCOMPARE(m_boxes.shown[0].title, QStringLiteral("Güncelle"));
    QVERIFY(m_boxes.shown[0].text.startsWith(QStringLiteral("Kelvano Güncelle \nVersiyon 1.0.0.2 \n")));
    // Exactly two newlines: everything after the version line is on one line.
    QCOMPARE(m_boxes.shown[0].text.count(QLatin1Char('\n')), 2);
}

void TestUpdaterWindow::cancelBeforeLogin()
{
    // No server and no settings: cancelling before any log-in must not need them.
    UpdaterWindow window;
    window.show();
    named<QPushButton>(window, "SpeedButton3")->click();
    QCOMPARE(m_boxes.shown.size(), 1);
    QCOMPARE(m_boxes.shown[0].text, QStringLiteral("İşlem iptal edildi.\nGüncelleme sonlandırılacak."));
    // Cancelling shows its notice, then closes the window.
    QVERIFY(!window.isVisible());
}

void TestUpdaterWindow::cancelAfterLogin()
{
    startServer();
    UpdaterWindow window;
    window.show();
    named<QPushButton>(window, "SpeedButton5")->click();
    // The click returns only after the log-in ended, so the panel already reads "Bağlandı".
    QCOMPARE(window.panelText(0), QStringLiteral("Bağlandı"));
    named<QPushButton>(window, "SpeedButton3")->click();
    QCOMPARE(m_boxes.shown.size(), 1); // the notice; QUIT was answered 221
    QCOMPARE(window.panelText(0), QStringLiteral("Koptu"));
    // The window's FTP client is disconnected after a normal cancel.
    QVERIFY(!named<FtpClient>(window, "NMFTP1")->isConnected());
    QVERIFY(!window.isVisible());
}

void TestUpdaterWindow::cancelWithRefusedLogOut()
{
    // The server answers QUIT with this line instead of 221.
    startServer({QStringLiteral("--quit-reply"), QStringLiteral("500 Not now.")});
    UpdaterWindow window;
    window.show();
    named<QPushButton>(window, "SpeedButton5")->click();
    named<QPushButton>(window, "SpeedButton3")->click();
    // The cancel notice first, then an error box quoting the server's reply word for word.
    QCOMPARE(m_boxes.shown.size(), 2);
    QCOMPARE(m_boxes.shown[1].kind, Messages::Kind::Error);
    QCOMPARE(m_boxes.shown[1].text, QStringLiteral("500 Not now."));
    QCOMPARE(window.panelText(0), QStringLiteral("Koptu"));
    // A refused log-out keeps the window open, with the panel already showing "Koptu".
    QVERIFY(window.isVisible());

    // Nothing is left to disconnect: the second "İptal" closes the window.
    named<QPushButton>(window, "SpeedButton3")->click();
    // One more notice, and no second error box.
    QCOMPARE(m_boxes.shown.size(), 3);
    QVERIFY(!window.isVisible());
}

// A log-in blocks its handler while events go on: a second click on "Bağlan", still
// enabled, runs meanwhile and is turned away without disturbing the first log-in.
void TestUpdaterWindow::eventsRunDuringLogIn()
{
    startServer();
    UpdaterWindow window;
    window.show();
    bool clickReturned = false;
    bool ranInside = false;
    // A zero-delay timer can only fire while events are processed, here inside the first click's
    // log-in. ranInside tells whether that happened before the click returned.
    QTimer::singleShot(0, this, [&] {
        ranInside = !clickReturned;
        named<QPushButton>(window, "SpeedButton5")->click();
    });
    // Blocks until the log-in is over, running events meanwhile.
    named<QPushButton>(window, "SpeedButton5")->click();
    clickReturned = true;

    // Proves the second click ran during the first log-in, not after it.
    QVERIFY(ranInside);
    // The nested click got the only box: an error saying the previous FTP job isn't done.
    QCOMPARE(m_boxes.shown.size(), 1);
    QCOMPARE(m_boxes.shown[0].kind, Messages::Kind::Error);
    QCOMPARE(m_boxes.shown[0].text, QStringLiteral("Önceki FTP işlemi henüz bitmedi."));
    // The first log-in finished normally despite the nested click.
    QCOMPARE(window.panelText(0), QStringLiteral("Bağlandı"));
    QVERIFY(named<QPushButton>(window, "SpeedButton1")->isEnabled());
}

void TestUpdaterWindow::logInFails_data()
{
    QTest::addColumn<QString>("passwordLine");
    QTest::addColumn<bool>("authenticationNeeded");
    QTest::newRow("wrong password") << "password=yanlis" << false;
    // An empty line leaves the settings with no password key.
    QTest::newRow("no password") << "" << true;
}

void TestUpdaterWindow::logInFails()
{
    QFETCH(QString, passwordLine);
    QFETCH(bool, authenticationNeeded);

    startServer();
    writeSettings(passwordLine);
    UpdaterWindow window;
    window.show();
    QStringList panel0;
    // Records panel 0 at the moment the client asks for authentication, so the text shown during
    // that signal is checked, not the final one.
    connect(named<FtpClient>(window, "NMFTP1"), &FtpClient::authenticationNeeded, this, [&] { panel0 << window.panelText(0); });

    named<QPushButton>(window, "SpeedButton5")->click();
    // Only the missing password triggers the signal; a wrong one goes straight to the server's
    // 530.
    QCOMPARE(panel0, authenticationNeeded ? QStringList{QStringLiteral("Doğrulama Gerekli")} : QStringList{});
    QCOMPARE(m_boxes.shown.size(), 1);
    QCOMPARE(m_boxes.shown[0].kind, Messages::Kind::Error);
    // The box quotes the server's 530 line and names the keys to check in Guncelle.ini.
    QCOMPARE(m_boxes.shown[0].text,
             QStringLiteral("Sunucu oturum açmayı reddetti: kullanıcı adı ya da parola kabul edilmedi. Guncelle.ini "
                            "dosyasında [server] bölümündeki user ve password değerlerini denetleyin.\n"
                            "Sunucunun yanıtı: 530 Authentication failed.\nKurulu program değiştirilmedi."));
    QCOMPARE(window.panelText(0), QStringLiteral("Koptu"));
    // A failed log-in leaves "Bağlan" usable and updates blocked.
    QVERIFY(named<QPushButton>(window, "SpeedButton5")->isEnabled());
    QVERIFY(!named<QPushButton>(window, "SpeedButton1")->isEnabled());

    // The user may try again once the password is right.
    writeSettings();
    named<QPushButton>(window, "SpeedButton5")->click();
    // Still one box: the successful log-in adds none.
    QCOMPARE(m_boxes.shown.size(), 1);
    QCOMPARE(window.panelText(0), QStringLiteral("Bağlandı"));
    QCOMPARE(named<QLabel>(window, "Label5")->text(), QStringLiteral("127.0.0.1->127.0.0.1"));
    // After log-in "Bağlan" is disabled and the update button enabled.
    QVERIFY(!named<QPushButton>(window, "SpeedButton5")->isEnabled());
    QVERIFY(named<QPushButton>(window, "SpeedButton1")->isEnabled());
}

void TestUpdaterWindow::badServers_data()
{
    QTest::addColumn<QString>("greeting"); // "none": nobody listens on the port; "no-settings": no Guncelle.ini
    QTest::addColumn<QString>("error");    // start of the error box, empty when logged in
    QTest::addColumn<QString>("panel0");
    QTest::newRow("nobody listening") << "none" << "Sunucuya bağlanılamadı (127.0.0.1:" << "Bağlanamadı";
    // What to write, not which call failed.
    QTest::newRow("no settings file") << "no-settings" << "Güncelleme ayarları bulunamadı: " << "Bağlanamadı";
    QTest::newRow("garbage greeting") << "garbage" << "Sunucudan FTP yanıtı olmayan bir satır geldi." << "Koptu";
    QTest::newRow("over-long greeting") << "long" << "Sunucunun yanıt satırı çok uzun." << "Koptu";
    QTest::newRow("closes mid-greeting") << "early-close" << "Sunucuyla bağlantı koptu; oturum açılamadı." << "Koptu";
    QTest::newRow("multi-line greeting") << "multiline" << "" << "Bağlandı";
}

void TestUpdaterWindow::badServers()
{
    QFETCH(QString, greeting);
    QFETCH(QString, error);

    // No server is started and init writes no settings file, so the window finds none.
    if (greeting == QLatin1String("no-settings")) {
        QVERIFY(!QFile::exists(QStringLiteral("Guncelle.ini")));
    } else if (greeting == QLatin1String("none")) {
        // Borrows a free local port, then closes it, so the settings point at a port nobody
        // listens on.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        // A server is still created, on another port.
        m_server = std::make_unique<FtpServer>(m_root->path());
        writeSettings(QStringLiteral("password=gizli"), port);
    } else {
        startServer({QStringLiteral("--greeting"), greeting});
    }
    UpdaterWindow window;
    window.show();
    named<QPushButton>(window, "SpeedButton5")->click();
    // A multi-line greeting is a valid reply, so the log-in succeeds without a box.
    if (error.isEmpty()) {
        QCOMPARE(m_boxes.shown.size(), 0);
    } else {
        QCOMPARE(m_boxes.shown.size(), 1);
        QCOMPARE(m_boxes.shown[0].kind, Messages::Kind::Error);
        QVERIFY2(m_boxes.shown[0].text.startsWith(error), qPrintable(m_boxes.shown[0].text));
        // The box tells what to write: the file name, both sections and their keys.
        if (greeting == QLatin1String("no-settings")) {
            for (const char *part : {"Guncelle.ini", "[server]", "host", "[publisher]", "key"})
                QVERIFY2(m_boxes.shown[0].text.contains(QLatin1String(part)), part);
        }
        // Every failure here leaves "Bağlan" enabled for another try.
        QVERIFY(named<QPushButton>(window, "SpeedButton5")->isEnabled());
    }
    QTEST(window.panelText(0), "panel0");
}

void TestUpdaterWindow::goodUpdate()
{
    // Makes the server state the file size in its transfer reply.
    startServer({QStringLiteral("--size-in-reply")});
    const QByteArray release = standIn("new");
    publish(release);
    // An earlier backup must be replaced, not kept.
    writeFile(QStringLiteral("Velmor.old"), "backup of an earlier update");

    UpdaterWindow window;
    window.show();
    named<QPushButton>(window, "SpeedButton5")->click();
    QCOMPARE(window.panelText(0), QStringLiteral("Bağlandı"));
    // Runs the whole download, check and install before returning.
    named<QPushButton>(window, "SpeedButton1")->click();

    QCOMPARE(m_boxes.shown.size(), 1);
    QCOMPARE(m_boxes.shown[0].kind, Messages::Kind::Notice);
    // Titled with the last percentage shown ("Güncelle 1%" for a release in one piece).
    QCOMPARE(m_boxes.shown[0].title, QStringLiteral("Güncelle ") + named<QLabel>(window, "Label6")->text());
    // A release no larger than one piece reaches its end with the first piece, still showing "1%".
    QCOMPARE(m_boxes.shown[0].title.endsWith(QLatin1String(" 1%")), release.size() <= FtpClient::PieceSize);
    QCOMPARE(m_boxes.shown[0].text, QStringLiteral("Yükleme Tamamlandı\n Program yeniden çalıştırılacak!"));
    QCOMPARE(readFile(Program), release);
    QVERIFY(QFileInfo(Program).isExecutable());
    // The replaced program became the new backup.
    QCOMPARE(readFile(QStringLiteral("Velmor.old")), InstalledProgram.toUtf8());
    // The download's working file is gone after installing.
    QVERIFY(!QFile::exists(QStringLiteral("Velmor.new")));
    // The settings record the version from the signature's trusted comment.
    QCOMPARE(UpdaterSettings::load().installedVersion, QVersionNumber({1, 0, 0, 9}));
    QVERIFY(!window.isVisible());
    // The new program starts after the window closes and writes ran.txt; polled for up to 20
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(readFile(QStringLiteral("ran.txt")), QByteArray("new\n"), 20000);
}

void TestUpdaterWindow::progress_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("labels");    // Label6 with each piece
    QTest::addColumn<QList<int>>("barLefts");   // the bar picture's left with each piece
    QTest::addColumn<QString>("title");         // the application title at the end
    QTest::addColumn<QString>("sizePanel");

    // pyftpdlib answers 125 in active mode (it connects on PORT); this row makes it say 150.
    QTest::newRow("1,000,000 bytes in 64 KiB pieces")
        << QStringList{QStringLiteral("--size-in-reply"), QStringLiteral("--preliminary"), QStringLiteral("150")} << 1000000
        << QStringList{"1%", "1%", "14%", "20%", "27%", "33%", "40%", "46%", "53%", "59%", "66%", "73%", "79%", "86%",
                       "92%", "99%"}
        << QList<int>{-234, -234, -199, -183, -165, -149, -130, -114, -96, -80, -61, -43, -27, -8, 7, 25}
        << "Güncelle 99%" << "1.000.000 Bayt";
    // Without a size in the reply, 200,000 bytes come in 4 pieces. The label reads 101% from the
    // second piece on, the bar stops at 30, and the size panel has no number before " Bayt".
    QTest::newRow("reply without a size")
        << QStringList{} << 200000 << QStringList{"1%", "101%", "101%", "101%"} << QList<int>{-234, 30, 30, 30}
        << "Güncelle 101%" << " Bayt";
    // An empty file emits no pieces, so Label6 stays "0", the title stays plain and the size panel
    // reads "0".
    QTest::newRow("empty file") << QStringList{QStringLiteral("--size-in-reply")} << 0 << QStringList{} << QList<int>{}
                                << "Güncelle" << "0";
}

void TestUpdaterWindow::progress()
{
    QFETCH(QStringList, options);
    QFETCH(int, size);
    QFETCH(QStringList, labels);

    startServer(options);
    // A size of 0 publishes empty content, signed with size 0.
    publish(size == 0 ? QByteArray() : standIn("new", size));

    UpdaterWindow window;
    window.show();
    QStringList shown;
    QList<int> lefts;
    QList<qint64> pieces;
    // Connected after the window's own handler, so it sees what that handler left.
    connect(named<FtpClient>(window, "NMFTP1"), &FtpClient::packetRecvd, this, [&] {
        shown << named<QLabel>(window, "Label6")->text();
        lefts << named<QLabel>(window, "Image5")->x();
        pieces << named<FtpClient>(window, "NMFTP1")->bytesRecvd();
        QVERIFY(named<QLabel>(window, "Label1")->isVisible());
        QVERIFY(named<QTimer>(window, "Timer1")->isActive());
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Güncelle ") + named<QLabel>(window, "Label6")->text());
    });
    named<QPushButton>(window, "SpeedButton5")->click();
    named<QPushButton>(window, "SpeedButton1")->click();

    QCOMPARE(shown, labels);
    QTEST(lefts, "barLefts");
    // Whatever the last piece showed is still shown after the transfer.
    QCOMPARE(named<QLabel>(window, "Label6")->text(), labels.isEmpty() ? QStringLiteral("0") : labels.last());
    QTEST(QApplication::applicationDisplayName(), "title");
    QTEST(window.panelText(3), "sizePanel");
    // The count is cumulative: with 64 KiB pieces and 1,000,000 bytes it runs 65,536, 131,072 and
    // so on to 983,040, then caps at 1,000,000.
    for (int i = 0; i < pieces.size(); ++i)
        QCOMPARE(pieces[i], qMin<qint64>(size, FtpClient::PieceSize * (i + 1)));
    if (size > 0)
        QCOMPARE(window.panelText(2), formatByteCount(size));
}

void TestUpdaterWindow::changeDirectoryFailsThenRetry()
{
    // Nothing is published, so downloads/updates doesn't exist on the server.
    startServer();
    UpdaterWindow window;
    window.show();
    // Log-in works without the folder; the first update click fails at the folder change.
    named<QPushButton>(window, "SpeedButton5")->click();
    named<QPushButton>(window, "SpeedButton1")->click();

    QCOMPARE(m_boxes.shown.size(), 2);
    QCOMPARE(m_boxes.shown[0].kind, Messages::Kind::Notice);
    // The first box, "Hata:0", comes before the error; transfer failures show "Hata:9" instead.
    QCOMPARE(m_boxes.shown[0].text, QStringLiteral("Hata:0"));
    QCOMPARE(m_boxes.shown[1].kind, Messages::Kind::Error);
    QVERIFY2(m_boxes.shown[1].text.startsWith(
                 QStringLiteral("Sunucuda güncelleme klasörü downloads/updates bulunamadı.\nSunucunun yanıtı: 550 ")),
             qPrintable(m_boxes.shown[1].text));
    QVERIFY(m_boxes.shown[1].text.endsWith(QStringLiteral("\nKurulu program değiştirilmedi.")));
    // Unlike transfer failures, a failed folder change restores the idle look: buttons enabled,
    // label hidden, timer stopped.
    QVERIFY(named<QPushButton>(window, "SpeedButton1")->isEnabled());
    QVERIFY(named<QPushButton>(window, "SpeedButton3")->isEnabled());
    QVERIFY(!named<QLabel>(window, "Label1")->isVisible());
    QVERIFY(!named<QTimer>(window, "Timer1")->isActive());

    // Still logged in: once the directory is there the same button updates.
    const QByteArray release = standIn("retried");
    // Puts the signed release in place while the window stays logged in.
    publish(release);
    // Counts only the boxes of the second attempt.
    m_boxes.shown.clear();
    named<QPushButton>(window, "SpeedButton1")->click();
    // The retry shows only the success notice.
    QCOMPARE(m_boxes.shown.size(), 1);
    QCOMPARE(m_boxes.shown[0].text, QStringLiteral("Yükleme Tamamlandı\n Program yeniden çalıştırılacak!"));
    QCOMPARE(readFile(Program), release);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(QStringLiteral("ran.txt")), QByteArray("retried\n"), 20000);
}

// Each failure of the program file's transfer: the failure box, then what failed in words; no
// part of the download is left and the installed program is unchanged.
void TestUpdaterWindow::downloadFails_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("setup"); // "missing", "disk full", "file size limit" or empty
    QTest::addColumn<QString>("error");
    // The release is published and signed, then the program file alone is removed, so the server
    // answers its transfer with 550.
    QTest::newRow("no such file") << QStringList{} << "missing"
                                  << "Velmor dosyası sunucuda bulunamadı (downloads/updates klasöründe).\n"
                                     "Sunucunun yanıtı: 550 ";
    // The server closes the data connection after 300,000 bytes and replies 426.
    QTest::newRow("data connection dropped mid-file")
        << QStringList{QStringLiteral("--drop-after"), QStringLiteral("300000")} << ""
        << "Sunucuyla bağlantı koptu; program dosyası indirilemedi.\nSunucunun yanıtı: 426 ";
    // The server stops sending after 300,000 bytes; with the test's 1-second idle limit the window
    // gives up.
    QTest::newRow("stalls mid-file") << QStringList{QStringLiteral("--stall-after"), QStringLiteral("300000")} << ""
                                     << "Sunucudan 1 saniyedir veri gelmiyor; indirme durduruldu.\n";
    // Stalling before the first byte: the message says the program file wasn't downloaded.
    QTest::newRow("stalls from the start") << QStringList{QStringLiteral("--stall-after"), QStringLiteral("0")} << ""
                                           << "Sunucudan 1 saniyedir veri gelmiyor; indirme durduruldu.\n"
                                              "Program dosyası indirilmedi; kurulu program değiştirilmedi.";
#ifdef Q_OS_UNIX
    // /dev/full and the file size limit: a full disk and a write cut short without a disk to fill.
    QTest::newRow("disk full") << QStringList{} << "disk full"
                               << "Disk dolu: indirilen veri Velmor.new dosyasına yazılamadı. Diskte yer açıp "
                                  "güncellemeyi yeniden başlatın.\n";
    // With the file size limit, the write past it fails with the system's "File too large" text.
    QTest::newRow("write cut short") << QStringList{} << "file size limit"
                                     << "İndirilen veri Velmor.new dosyasına yazılamadı: File too large\n";
#endif
}

void TestUpdaterWindow::downloadFails()
{
    QFETCH(QStringList, options);
    QFETCH(QString, setup);
    QFETCH(QString, error);

    startServer(options);
    // Every row starts from a 1,000,000-byte release.
    publish(standIn("new", 1000000));
    if (setup == QLatin1String("missing"))
        QVERIFY(QFile::remove(remotePath()));
    // Writes to /dev/full fail as on a full disk.
    if (setup == QLatin1String("disk full"))
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), QStringLiteral("Velmor.new")));

    UpdaterWindow window;
    // One second without data counts as a stall, matching "1 saniyedir" in the expected texts.
    named<FtpClient>(window, "NMFTP1")->setIdleTimeout(1000);
    window.show();
    named<QPushButton>(window, "SpeedButton5")->click();
#ifdef Q_OS_UNIX
    {
        // A write that crosses the file size limit is cut short, and the next one fails.
        struct rlimit previous {};
        // The limit applies to the whole test process, so it is lowered only around the click.
        const bool limited = setup == QLatin1String("file size limit");
        void (*handler)(int) = SIG_DFL;
        if (limited) {
            // Ignoring SIGXFSZ keeps a write past the limit from killing the test; the write fails
            // with an error instead.
            handler = ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &previous);
            struct rlimit small = previous;
            // 200,000 bytes is below the 1,000,000-byte release, so the download fails partway.
            small.rlim_cur = 200000;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        // The download runs to its failure inside this call, so the limit is restored right after.
        named<QPushButton>(window, "SpeedButton1")->click();
        if (limited) {
            ::setrlimit(RLIMIT_FSIZE, &previous);
            ::signal(SIGXFSZ, handler);
        }
    }
#else
    named<QPushButton>(window, "SpeedButton1")->click();
#endif

    QCOMPARE(m_boxes.shown.size(), 2);
    // "Hata:9" is the first box for each transfer failure.
    QCOMPARE(m_boxes.shown[0].text, QStringLiteral("Hata:9"));
    QCOMPARE(m_boxes.shown[1].kind, Messages::Kind::Error);
    QVERIFY2(m_boxes.shown[1].text.startsWith(error), qPrintable(m_boxes.shown[1].text));
    // "urulu" matches both "Kurulu program..." at the start of a line and "; kurulu program..." at
    // the end of a sentence.
    QVERIFY2(m_boxes.shown[1].text.endsWith(QStringLiteral("urulu program değiştirilmedi.")), qPrintable(m_boxes.shown[1].text));
    // Every failing row stops before the full 1,000,000 bytes.
    QVERIFY(named<FtpClient>(window, "NMFTP1")->bytesRecvd() < 1000000);
    // exists() follows links, so isSymLink is needed to see that the /dev/full link was removed
    // too.
    QVERIFY(!QFileInfo(QStringLiteral("Velmor.new")).exists() && !QFileInfo(QStringLiteral("Velmor.new")).isSymLink());
    verifyDownloadingLook(window);
    verifyUntouched();
}

void TestUpdaterWindow::refusedReleases_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("downloaded"); // the refusal comes after the program file was fetched
    QTest::newRow("unsigned") << "unsigned"
                              << "imza dosyası alınamadı.\nVelmor.minisig dosyası sunucuda bulunamadı "
                                 "(downloads/updates klasöründe).\nSunucunun yanıtı: 550 "
                              << false;
    QTest::newRow("tampered") << "tampered" << "dosyanın imzası tutmuyor" << true;
    QTest::newRow("truncated") << "truncated" << "dosya eksik indirilmiş" << true;
    // "other key" and the rows below fail on the signature alone, before the program file is
    // fetched.
    QTest::newRow("signed by another key") << "other key" << "dosya başka bir anahtarla imzalanmış" << false;
    QTest::newRow("signed for another file") << "other file" << "imza başka bir dosya için (Velmor.exe)" << false;
    QTest::newRow("signed for another program") << "other program" << "imza başka bir program için (Kelvano)" << false;
    QTest::newRow("same version") << "same version" << "sürüm 1.0.0.8, kurulu sürüm 1.0.0.8'den yeni değil" << false;
    QTest::newRow("older version") << "older version" << "sürüm 1.0.0.7, kurulu sürüm 1.0.0.8'den yeni değil" << false;
    QTest::newRow("trusted comment forged") << "forged comment" << "imzanın güvenilir açıklaması doğrulanamadı" << false;
    // A signature file over 8,192 bytes is refused before use.
    QTest::newRow("oversized signature") << "oversized"
                                         << "Velmor.minisig imza dosyası 8.192 bayttan uzun; indirme durduruldu." << false;
}

void TestUpdaterWindow::refusedReleases()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, downloaded);

    startServer({QStringLiteral("--size-in-reply")});
    // 100,000 bytes, so the truncated row can drop 1,000 and stay a plausible file.
    const QByteArray release = standIn("bad", 100000);
    // Builds a trusted comment with the true size; only the file name, version or program differs
    // per row.
    auto comment = [&](const QString &file, const QString &version, const QString &program = QStringLiteral("Velmor")) {
        return Publisher::releaseComment(file, version, release.size(), program);
    };
    const QString path = remotePath();
    const QString signature = path + QStringLiteral(".minisig");
    if (kind == QLatin1String("unsigned")) {
        publish(release, QStringLiteral("-"));
    } else if (kind == QLatin1String("tampered")) {
        publish(release);
        QByteArray changed = release;
        // One byte changed after signing: the size matches, so only the signature check can catch
        // it.
        changed[50] = 'X';
        writeFile(path, changed);
    } else if (kind == QLatin1String("truncated")) {
        publish(release);
        // 1,000 bytes short of the signed size.
        writeFile(path, release.left(release.size() - 1000));
    } else if (kind == QLatin1String("other key")) {
        publish(release, QStringLiteral("-"));
        // A fresh Publisher has a new key, one the settings don't hold.
        Publisher().sign(path, comment(QStringLiteral("Velmor"), QStringLiteral("1.0.0.9")));
    } else if (kind == QLatin1String("other file")) {
        publish(release, comment(QStringLiteral("Velmor.exe"), QStringLiteral("1.0.0.9")));
    } else if (kind == QLatin1String("other program")) {
        publish(release, comment(QStringLiteral("Velmor"), QStringLiteral("1.0.0.9"), QStringLiteral("Kelvano")));
    } else if (kind == QLatin1String("same version")) {
        publish(release, comment(QStringLiteral("Velmor"), QStringLiteral("1.0.0.8")));
    } else if (kind == QLatin1String("older version")) {
        publish(release, comment(QStringLiteral("Velmor"), QStringLiteral("1.0.0.7")));
    } else if (kind == QLatin1String("forged comment")) {
        publish(release, comment(QStringLiteral("Velmor"), QStringLiteral("1.0.0.8")));
        QByteArray text = readFile(signature);
        text.replace("version:1.0.0.8", "version:9.0.0.0");
        writeFile(signature, text);
    } else if (kind == QLatin1String("oversized")) {
        publish(release);
        // 9,000 newlines push the signature file past its 8,192-byte limit.
        writeFile(signature, readFile(signature) + QByteArray(9000, '\n'));
    }

    UpdaterWindow window;
    window.show();
    int programPieces = 0;
    // Counts pieces of the program file; zero means its transfer never began.
    connect(named<FtpClient>(window, "NMFTP1"), &FtpClient::packetRecvd, this, [&] { ++programPieces; });
    named<QPushButton>(window, "SpeedButton5")->click();
    named<QPushButton>(window, "SpeedButton1")->click();

    QVERIFY(!m_boxes.shown.isEmpty());
    const Shown &last = m_boxes.shown.last();
    QCOMPARE(last.kind, Messages::Kind::Error);
    // Every refusal starts the same way, followed by the row's reason.
    QVERIFY2(last.text.startsWith(QStringLiteral("Güncelleme reddedildi: ") + reason), qPrintable(last.text));
    // A release the signature alone refuses is not downloaded at all.
    QVERIFY2(last.text.endsWith(downloaded ? QStringLiteral("\nİndirilen dosya silindi; kurulu program değiştirilmedi.")
                                           : QStringLiteral("\nProgram dosyası indirilmedi; kurulu program değiştirilmedi.")),
             qPrintable(last.text));
    QCOMPARE(programPieces > 0, downloaded);
    // No success box may appear, even before the refusal.
    for (const Shown &message : std::as_const(m_boxes.shown))
        QVERIFY2(!message.text.startsWith(QStringLiteral("Yükleme Tamamlandı")), "the refused file was announced");
    // The downloaded file is removed after a refusal too.
    QVERIFY(!QFile::exists(QStringLiteral("Velmor.new")));
    verifyDownloadingLook(window);
    verifyUntouched();
}

// A file on the server far larger than its valid signature says: the transfer stops at the
// signed size, whether the server announces the size or not.
void TestUpdaterWindow::oversizedRelease_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("size announced") << QStringList{QStringLiteral("--size-in-reply")};
    QTest::newRow("size not announced") << QStringList{};
}

void TestUpdaterWindow::oversizedRelease()
{
    QFETCH(QStringList, options);

    startServer(options);
    // The signature is made over these 100,000 bytes and states that size.
    const QByteArray release = standIn("new", 100000);
    publish(release);
    // 8 MiB, 8,388,608 bytes, about 84 times the signed size.
    const qint64 served = 8 * 1024 * 1024;
    // Pads the file with '#' after signing; the signature still says 100,000 bytes.
    writeFile(remotePath(), release + QByteArray(served - release.size(), '#'));

    UpdaterWindow window;
    window.show();
    named<QPushButton>(window, "SpeedButton5")->click();
    named<QPushButton>(window, "SpeedButton1")->click();

    QCOMPARE(m_boxes.shown.size(), 2);
    QCOMPARE(m_boxes.shown[0].text, QStringLiteral("Hata:9"));
    QCOMPARE(m_boxes.shown[1].kind, Messages::Kind::Error);
    QVERIFY2(m_boxes.shown[1].text.startsWith(
                 QStringLiteral("Güncelleme reddedildi: sunucudaki Velmor dosyası imzalanan boyuttan (100.000 bayt) "
                                "uzun; indirme durduruldu.\n")),
             qPrintable(m_boxes.shown[1].text));
    QVERIFY(m_boxes.shown[1].text.endsWith(QStringLiteral("urulu program değiştirilmedi.")));
    // The transfer stops at the signed size whether or not the server states the file's size, so
    // no more than 100,000 bytes arrive.
    QVERIFY2(named<FtpClient>(window, "NMFTP1")->bytesRecvd() <= release.size(), qPrintable(QString::number(named<FtpClient>(window, "NMFTP1")->bytesRecvd())));
    QVERIFY(!QFile::exists(QStringLiteral("Velmor.new")));
    verifyDownloadingLook(window);
    verifyUntouched();
}

// Creates the QApplication, runs every test slot in order and returns the failure count.
QTEST_MAIN(TestUpdaterWindow)
#include "tst_updater_window.moc"
