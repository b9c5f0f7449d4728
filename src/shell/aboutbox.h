#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the program's name and version on a white panel. "Hakkında" fades it in to a
// slightly see-through 199 of 255; OK fades it out and hides it; the close box hides it at once.
class AboutBox final : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

    // Opacity from 0 (invisible) to 255 (opaque), as the window shows it.
    int alphaBlendValue() const { return m_alpha; }
    void setAlphaBlendValue(int value);

    // From opacity 1 up to 199, one step after the other; always from 1, also when already shown.
    void fadeIn();
    // From 200 down to 2, then hidden.
    void fadeOut();

signals:
    void alphaBlendValueChanged(int value);

private:
    QLabel *m_programIcon;
    QLabel *m_picture;
    QLabel *m_productCaption;
    QLabel *m_productName;
    QLabel *m_versionCaption;
    QLabel *m_version;
    QPushButton *m_okButton;

    void okClicked();

    int m_alpha = 180;
};
