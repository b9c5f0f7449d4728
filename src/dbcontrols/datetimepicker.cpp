#include "dbcontrols/datetimepicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLocale>

DateTimePicker::DateTimePicker(QWidget *parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new QDateEdit(QDate::currentDate(), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    m_edit->setCalendarPopup(true);
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1StringView("yyyy")))
        format.replace(QLatin1StringView("yy"), QLatin1StringView("yyyy"));
    m_edit->setDisplayFormat(format);
    m_edit->setEnabled(false);
    setFocusProxy(m_edit);
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_edit->setEnabled(on);
        emit checkedChanged(on);
    });
    connect(m_edit, &QDateEdit::dateChanged, this, &DateTimePicker::dateChanged);
}

QDate DateTimePicker::date() const
{
    return m_edit->date();
}

void DateTimePicker::setDate(QDate date)
{
    m_edit->setDate(date);
}

bool DateTimePicker::isChecked() const
{
    return m_check->isChecked();
}

void DateTimePicker::setChecked(bool checked)
{
    m_check->setChecked(checked);
}
