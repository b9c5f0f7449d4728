#pragma once

#include <QDate>
#include <QWidget>

class DayEdit;
class QCheckBox;
class QDateEdit;

// A date field with a check box in front of it, for a date that may be left out: while the box
// is clear the date is shown but does not count.
class DateTimePicker final : public QWidget
{
    Q_OBJECT

public:
    explicit DateTimePicker(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(QDate date);
    bool isChecked() const;
    void setChecked(bool checked);

    // A day typed that the calendar does not have ("31.02.2026"): the box shows the last day of
    // that month instead, and date() gives it, so a form that stores the day refuses the text
    // typed. Empty once a real day is typed or chosen, or set by the program.
    QString nonexistentDay() const;

    QCheckBox *checkBox() const { return m_check; }
    QDateEdit *dateEdit() const;

signals:
    void dateChanged(QDate date);
    void checkedChanged(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *m_check;
    bool m_afterDigit = false;
    int m_sectionAtDigit = -1;
    DayEdit *m_edit;
};
