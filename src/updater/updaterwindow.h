/*
 * Declares the updater's window as a QWidget whose public slots answer the FtpClient's events
 * (connection, login request, packets sent and received, transaction success or failure,
 * disconnection) and the window's buttons and walk timer. The child widgets are held through raw
 * pointers, while the gauge, settings, program files and panel list are held by value. Members are
 * built in the order they are declared.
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
class UpdaterWindow final : public QWidget
{
    Q_OBJECT

public:
    // When settingsPath is left out, UpdaterSettings::defaultPath() is called afresh at each
    // construction.
    explicit UpdaterWindow(const QString &settingsPath = UpdaterSettings::defaultPath(), QWidget *parent = nullptr);
    ~UpdaterWindow() override;

    QString panelText(int index) const;

public slots:
    void connectToServer();
    void ftpConnected();
    void startUpdate();
    void ftpPacketReceived();
    void walkStep();
    void cancel();
    void showHelp();
    void ftpSucceeded(int transaction);
    // handled is a non-const reference, so a value the slot writes into it reaches the emitter
    // only over a direct connection.
    void ftpFailed(bool &handled, int transaction);
    void ftpDisconnected();
    void ftpAuthenticationNeeded();
    void ftpPacketSent();

private:
    FtpClient *m_ftp;
    Gauge m_gauge;
    QWidget *m_noticeBox;
    QLabel *m_durationNotice;
    QLabel *m_checkNotice;
    QLabel *m_restartNotice;
    QFrame *m_bodyFrame;
    QLabel *m_serverCaption;
    QLabel *m_serverLabel;
    QPushButton *m_messagesButton;
    QPushButton *m_helpButton;
    QLabel *m_loadingLabel;
    QWidget *m_progressFrame;
    QLabel *m_progressPicture;
    QWidget *m_progressCover;
    QLabel *m_percentLabel;
    QWidget *m_progressEdge;
    QWidget *m_walkTrack;
    QLabel *m_station4;
    QLabel *m_station3;
    QLabel *m_station2;
    QLabel *m_station1;
    QLabel *m_walker;
    QFrame *m_footerLine;
    QLabel *m_makerLabel;
    QPushButton *m_connectButton;
    QPushButton *m_cancelButton;
    QPushButton *m_startButton;
    QWidget *m_statusBar;
    QTimer *m_walkTimer;

    // The steps of the FTP conversation, for the messages that say what failed.
    enum class FtpStep { LogIn, Directory, TransferType, Signature, Program };
    static constexpr const char *UpdateDirectory = "downloads/updates";

    // setPanel and panelText address the status panels by their index in m_panels.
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
