#pragma once

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

// "  mm/dd/yyyy - tt": two blanks, month, day and four-digit year joined by the regional date
// separator, a dash, then the time in the regional long time format (without a time zone).
QString clockText(const QDateTime &now, const QLocale &locale);
// The regional long time format without its time-zone part.
QString longTimeFormat(const QLocale &locale);

enum class LockState { Off, On, Unknown };

struct KeyLocks
{
    LockState caps = LockState::Unknown;
    LockState num = LockState::Unknown;
    LockState scroll = LockState::Unknown;
};

// The keyboard's lock lights where the display server tells them (X11); Unknown elsewhere.
KeyLocks readKeyLocks();

// A status-bar panel showing whether one lock key is on: dark when on, grey when off, and a plain
// neutral look with an explaining tip where the platform cannot tell.
class KeyStatusPanel final : public QLabel
{
    Q_OBJECT

public:
    KeyStatusPanel(const QString &name, QWidget *parent = nullptr);
    void setState(LockState state);
    LockState state() const { return m_state; }

private:
    LockState m_state = LockState::Unknown;
};

// The main window's status bar: the program's file version, a clock kept current, and the Caps,
// Num and Scroll Lock panels at the right edge.
class VelmorStatusBar final : public QStatusBar
{
    Q_OBJECT

public:
    explicit VelmorStatusBar(QWidget *parent = nullptr);

    // Reads the clock, the regional settings and the lock keys again.
    void refresh();

private:
    QLabel *m_version;
    QLabel *m_clock;
    KeyStatusPanel *m_capsLock;
    KeyStatusPanel *m_numLock;
    KeyStatusPanel *m_scrollLock;
    QTimer m_timer;
};
