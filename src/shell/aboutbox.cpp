/*
 * Builds the About box from fixed pixel positions inside a white raised panel, with the OK button
 * centred beneath it. Opacity goes through one setter that clamps the value to 0–255, applies it
 * to the window and emits the change. The fade methods call that setter in a loop: fadeIn starts
 * at 1 before showing, and fadeOut ends by hiding. OK runs fadeOut.
 */
#include "shell/aboutbox.h"

#include "shell/versioninfo.h"
#include "widgets/commands.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("Velmor  Hakkında"));
    setFixedSize(298, 278);
    setModal(false);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedSize(281, 225);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);

    m_programIcon = new QLabel(panel);
    m_programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    m_programIcon->setGeometry(8, 8, 65, 57);
    m_programIcon->setScaledContents(true);
    m_programIcon->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));
    m_picture = new QLabel(panel);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(192, 8, 81, 81);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setPixmap(QPixmap(QStringLiteral(":/pictures/velmor.png")));

    // The panel has no layout, so labels sit at absolute positions; adjustSize sizes each label to
    // its text so it is not clipped.
    const auto label = [panel](const char *name, const QString &text, int x, int y, int pointSize) {
        auto *l = new QLabel(text, panel);
        l->setObjectName(QLatin1StringView(name));
        QFont font(QStringLiteral("Tahoma"));
        font.setBold(true);
        font.setPointSize(pointSize);
        l->setFont(font);
        l->setStyleSheet(QStringLiteral("color: rgb(58, 58, 58);"));
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    m_productCaption = label("ProductName", tr("Program:"), 16, 112, 8);
    m_productName = label("Label1", QStringLiteral("Velmor     "), 96, 108, 10);
    m_versionCaption = label("Version", tr("Versiyon:"), 16, 144, 8);
    m_version = label("Label2", VersionInfo::fileVersion(), 96, 144, 8);

    m_okButton = new QPushButton(tr("Tamam"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setFixedSize(75, 25);
    m_okButton->setDefault(true);
    connectCommand(m_okButton, &QPushButton::clicked, this, &AboutBox::okClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(m_okButton, 0, Qt::AlignHCenter);

    // Centres the box on the primary screen's free area. rect() already has the fixed 298 by 278
    // size, so its centre is (148, 138).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void AboutBox::setAlphaBlendValue(int value)
{
    // Out-of-range values are clamped rather than refused: 300 becomes 255 (opacity 1.0) and -5
    // becomes 0. The signal is emitted on every call, even when the value is unchanged.
    m_alpha = qBound(0, value, 255);
    setWindowOpacity(m_alpha / 255.0);
    emit alphaBlendValueChanged(m_alpha);
}

void AboutBox::fadeIn()
{
    // Dropping to 1 before show() keeps the box from first appearing at whatever opacity it was
    // last left at.
    setAlphaBlendValue(1);
    show();
    raise();
    m_okButton->setFocus();
    repaint();
    for (int value = 1; value <= 199; ++value)
        setAlphaBlendValue(value);
}

void AboutBox::fadeOut()
{
    for (int value = 200; value >= 2; --value)
        setAlphaBlendValue(value);
    hide();
}

void AboutBox::okClicked()
{
    fadeOut();
}
