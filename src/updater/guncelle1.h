/*
 * Declares the updater's window, TGuncelle1, whose widgets, FtpClient and Gauge are public
 * members. Its slots are named after the buttons, the timer and the FtpClient signals they answer.
 * The constructor takes the path of a settings file, UpdaterSettings::defaultPath() unless given,
 * kept in m_settingsPath beside an UpdaterSettings member. The private helpers divide the work
 * into fetching a SignedRelease with a PublisherKey, downloading the program given a signed size,
 * and turning an FtpError met at one FtpStep into a message. guarded() accepts any callable
 * handler. The ProgramFiles member starts as ProgramFiles::forPlatform().
 */
#pragma once

#include "ftpclient.h"
#include "gauge.h"
#include "programfiles.h"
#include "signature.h"
#include "updatersettings.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

// The updater's one window: log in to the update server, download the new program file
// with a progress display, check its signature, swap it in and start it.
class TGuncelle1 final : public QWidget
{
    Q_OBJECT

public:
    explicit TGuncelle1(const QString &settingsPath = UpdaterSettings::defaultPath(), QWidget *parent = nullptr);
    ~TGuncelle1() override;

    QString panelText(int index) const;

    FtpClient *NMFTP1;
    Gauge CGauge1;

    QWidget *Shape1;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label2;
    QFrame *Bevel2;
    QLabel *StaticText2;
    QLabel *Label5;
    QPushButton *SpeedButton2;
    QPushButton *SpeedButton4;
    QLabel *Label1;
    QWidget *Shape3;
    QLabel *Image5;
    QWidget *Shape2;
    QLabel *Label6;
    QWidget *Shape5;
    QWidget *Shape4;
    QLabel *Image4;
    QLabel *Image3;
    QLabel *Image2;
    QLabel *Image1;
    QLabel *Gezer1;
    QFrame *Bevel1;
    QLabel *StaticText1;
    QPushButton *SpeedButton5;
    QPushButton *SpeedButton3;
    QPushButton *SpeedButton1;
    QWidget *StatusBar1;
    QTimer *Timer1;

public slots:
    void SpeedButton5Click();
    void NMFTP1Connect();
    void SpeedButton1Click();
    void NMFTP1PacketRecvd();
    void Timer1Timer();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void NMFTP1Success(int transaction);
    void NMFTP1Failure(bool &handled, int transaction);
    void NMFTP1Disconnect();
    void NMFTP1AuthenticationNeeded();
    void NMFTP1PacketSent();

private:
    // The steps of the FTP conversation, for the messages that say what failed.
    enum class FtpStep { LogIn, Directory, TransferType, Signature, Program };
    static constexpr const char *UpdateDirectory = "downloads/updates";

    template<typename Handler> void guarded(Handler handler);
    void setPanel(int index, const QString &text);
    void fitTexts();
    SignedRelease fetchSignature(const PublisherKey &publisher);
    void downloadProgram(qint64 signedSize);
    QString ftpFailureText(FtpStep step, const FtpError &error) const;

    QString m_settingsPath;
    UpdaterSettings m_settings;
    ProgramFiles m_files = ProgramFiles::forPlatform();
    QList<QLabel *> m_panels;
    int m_step = 0;
};
