/*
 * Builds the main window's status bar from a version label, a clock label and three lock-key
 * panels, all refreshed together by a 250 ms timer. On each tick, refresh sets the clock from
 * clockText, which joins month, day and year with the locale's date separator and adds the time in
 * longTimeFormat. It also asks readKeyLocks for the keyboard lights, which stay Unknown unless an
 * X11 connection answers. Each KeyStatusPanel restyles itself only when its state actually
 * changes, so repeated ticks with the same lights leave the widgets untouched.
 */
#include "shell/statuspanels.h"

#include "shell/versioninfo.h"
#include "values/numberformat.h"
#include "widgets/commands.h"

#include <QGuiApplication>
#include <QHBoxLayout>

#include <algorithm>

#ifdef VELMOR_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <cstdlib>
#endif

QString longTimeFormat(const QLocale &locale)
{
    // Drop every unquoted 't' (the time zone) and the blank before it.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // Example: a long format of "t HH:mm" skips the t, keeps the blank after it and gives "
    // HH:mm". The trimmed call at the end then makes it "HH:mm".
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        // The quote character is toggled and then copied like any other, so QLocale still sees the
        // quoting. A 't' inside quotes is literal text and is kept.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            // Every blank already written before the zone letter is removed, so "HH:mm:ss  t" ends
            // as "HH:mm:ss" and not with trailing blanks.
            while (out.endsWith(u' '))
                out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

QString clockText(const QDateTime &now, const QLocale &locale)
{
    const QChar sep = NumberSeparators::fromLocale(locale).date;
    const auto number = [](int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QChar(u'0')); };
    // The order is always month, day, year, whatever the locale's own date order; only the
    // separator comes from the locale. With '.' as the separator, month 3, day 5 and year 987 give
    // "03.05.0987".
    const QString date = number(now.date().month(), 2) + sep + number(now.date().day(), 2) + sep
        + number(now.date().year(), 4);
    return QStringLiteral("  %1 - %2").arg(date, locale.toString(now.time(), longTimeFormat(locale)));
}

KeyLocks readKeyLocks()
{
    KeyLocks locks;
#ifdef VELMOR_HAVE_XCB
    // qGuiApp is null before the application object exists, and nativeInterface gives null off
    // X11. In both cases every lock stays Unknown.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return locks;
    // The core protocol's keyboard lights: Caps Lock, Num Lock and Scroll Lock are lights 1 to 3.
    xcb_get_keyboard_control_reply_t *reply =
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr);
    if (!reply)
        return locks;
    // Light n is bit n−1 of led_mask, so shifts 0, 1 and 2 read Caps, Num and Scroll Lock.
    const auto light = [&](int bit) { return (reply->led_mask >> bit) & 1u ? LockState::On : LockState::Off; };
    locks.caps = light(0);
    locks.num = light(1);
    locks.scroll = light(2);
    // xcb allocates the reply with malloc, so it is released with free once the three bits are
    // read.
    std::free(reply);
#endif
    return locks;
}

KeyStatusPanel::KeyStatusPanel(const QString &name, QWidget *parent) : QLabel(name, parent)
{
    setAlignment(Qt::AlignCenter);
    // The width is the name's own text plus 12 pixels, so "SCROLL" gets a wider panel than "NUM".
    setMinimumWidth(fontMetrics().horizontalAdvance(name) + 12);
    setState(LockState::Unknown);
}

void KeyStatusPanel::setState(LockState state)
{
    // An empty style sheet marks a panel that was never styled. Without that test, the
    // constructor's setState(Unknown) would match the default m_state and return early, leaving
    // the panel with no colour and no tip.
    if (state == m_state && !styleSheet().isEmpty())
        return;
    m_state = state;
    switch (state) {
    case LockState::On:
        setStyleSheet(QStringLiteral("color: rgb(0, 0, 0); font-weight: bold;"));
        setToolTip(QString());
        break;
    case LockState::Off:
        setStyleSheet(QStringLiteral("color: rgb(150, 150, 150);"));
        setToolTip(QString());
        break;
    case LockState::Unknown:
        // Unknown takes the palette's window-text colour, so it follows the active theme instead
        // of a fixed grey or black.
        setStyleSheet(QStringLiteral("color: palette(window-text);"));
        setToolTip(tr("Tuş durumu bu ekranda okunamıyor."));
        break;
    }
}

VelmorStatusBar::VelmorStatusBar(QWidget *parent)
    : QStatusBar(parent), m_version(new QLabel(VersionInfo::fileVersion(), this)), m_clock(new QLabel(this)),
      m_capsLock(new KeyStatusPanel(QStringLiteral("CAPS"), this)),
      m_numLock(new KeyStatusPanel(QStringLiteral("NUM"), this)),
      m_scrollLock(new KeyStatusPanel(QStringLiteral("SCROLL"), this))
{
    setObjectName(QStringLiteral("RzStatusBar1"));
    setSizeGripEnabled(false);
    setFixedHeight(19);
    setStyleSheet(QStringLiteral("QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f6fa, "
                                 "stop:1 #c9d3e2); } QStatusBar::item { border: none; }"));
    m_version->setObjectName(QStringLiteral("RzVersionInfoStatus1"));
    m_version->setFixedWidth(465);
    m_clock->setObjectName(QStringLiteral("RzClockStatus1"));
    // 133 pixels held the clock in the original font; a wider font widens the panel.
    m_clock->setMinimumWidth(std::max(133, fontMetrics().horizontalAdvance(
                                               clockText(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale())) + 12));
    m_clock->setAlignment(Qt::AlignCenter);
    // Widgets added with addWidget sit at the left and are hidden while the status bar shows a
    // temporary message. The permanent lock panels stay at the right edge throughout.
    addWidget(m_version);
    addWidget(m_clock);
    addPermanentWidget(m_capsLock);
    addPermanentWidget(m_numLock);
    addPermanentWidget(m_scrollLock);
    m_capsLock->setObjectName(QStringLiteral("RzKeyStatus1"));
    m_numLock->setObjectName(QStringLiteral("RzKeyStatus2"));
    m_scrollLock->setObjectName(QStringLiteral("RzKeyStatus3"));

    // A quarter second keeps the clock's seconds and the lock lights close to the truth.
    m_timer.setInterval(250);
    connectCommand(&m_timer, &QTimer::timeout, this, &VelmorStatusBar::refresh);
    m_timer.start();
    // Calling refresh at once fills the clock and the lights before the first timer tick, so the
    // bar is never blank for a quarter second.
    refresh();
}

void VelmorStatusBar::refresh()
{
    // QLocale() each time: the user may change the regional settings while Velmor runs.
    m_clock->setText(clockText(QDateTime::currentDateTime(), QLocale()));
    // Off X11 this returns Unknown on every tick, and the setState calls then return early without
    // touching the style.
    const KeyLocks locks = readKeyLocks();
    m_capsLock->setState(locks.caps);
    m_numLock->setState(locks.num);
    m_scrollLock->setState(locks.scroll);
}
