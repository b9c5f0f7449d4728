#include "shell/aboutbox.h"

#include "shell/versioninfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget *parent)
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

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));
    Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(192, 8, 81, 81);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/velmor.png")));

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
    ProductName = label("ProductName", tr("Program:"), 16, 112, 8);
    Label1 = label("Label1", QStringLiteral("Velmor     "), 96, 108, 10);
    Version = label("Version", tr("Versiyon:"), 16, 144, 8);
    Label2 = label("Label2", VersionInfo::fileVersion(), 96, 144, 8);

    OKButton = new QPushButton(tr("Tamam"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setFixedSize(75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutBox::setAlphaBlendValue(int value)
{
    m_alpha = qBound(0, value, 255);
    setWindowOpacity(m_alpha / 255.0);
    emit alphaBlendValueChanged(m_alpha);
}

void TAboutBox::fadeIn()
{
    setAlphaBlendValue(1);
    show();
    raise();
    OKButton->setFocus();
    repaint();
    for (int value = 1; value <= 199; ++value)
        setAlphaBlendValue(value);
}

void TAboutBox::fadeOut()
{
    for (int value = 200; value >= 2; --value)
        setAlphaBlendValue(value);
    hide();
}

void TAboutBox::OKButtonClick()
{
    fadeOut();
}
