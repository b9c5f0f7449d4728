#pragma once

#include <QObject>

class QWidget;

// Moves the focus on from `control` as Tab does, past the fields the user cannot type into (a
// read-only edit: an amount the program works out).
void focusNextTypeable(QWidget *control);

// On an entry form a typed Enter moves the focus to the next control that can be typed into, as
// focusNextTypeable does. Buttons keep Enter for themselves. Install one per form; it lives as long as the form.
class EnterAsTab final : public QObject
{
    Q_OBJECT

public:
    explicit EnterAsTab(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_form;
};
