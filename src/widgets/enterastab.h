#pragma once

#include <QObject>

class QWidget;

// On an entry form a typed Enter moves the focus to the next control, as Tab does. Buttons keep
// Enter for themselves. Install one per form; it lives as long as the form.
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
