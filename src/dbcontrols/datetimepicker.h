#pragma once

#include <QDate>
#include <QWidget>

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

    QCheckBox *checkBox() const { return m_check; }
    QDateEdit *dateEdit() const { return m_edit; }

signals:
    void dateChanged(QDate date);
    void checkedChanged(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *m_check;
    bool m_afterDigit = false;
    int m_sectionAtDigit = -1;
    QDateEdit *m_edit;
};
