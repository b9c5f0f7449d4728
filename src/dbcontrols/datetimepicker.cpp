#include "dbcontrols/datetimepicker.h"

#include "values/numberformat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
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
    // Dates read as everywhere else in the program (05.03.2024).
    m_edit->setDisplayFormat(dateDisplayFormat(QLocale()));
    m_edit->installEventFilter(this);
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

bool DateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    // A whole date typed over the whole text (select all, then 01.01.2025) goes in from its first
    // section on, as it would typed into a fresh box; the box otherwise takes the first key as
    // the whole of its text and refuses it.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const QChar typed = text.isEmpty() ? QChar() : text.front();
        QLineEdit *line = m_edit->findChild<QLineEdit *>();
        // The box moves on by itself once a part is full (two digits of the day); the separator
        // typed after it then belongs to that part, not to the next one.
        const bool afterFullPart = m_afterDigit && m_edit->currentSectionIndex() != m_sectionAtDigit;
        m_afterDigit = false;
        if (typed.isDigit()) {
            if (line && line->hasSelectedText() && line->selectedText() == line->text()) {
                m_edit->setCurrentSectionIndex(0);
                m_edit->setSelectedSection(m_edit->sectionAt(0));
            }
            m_afterDigit = true;
            m_sectionAtDigit = m_edit->currentSectionIndex();
        } else if (afterFullPart && (typed == u'.' || typed == u'/' || typed == u'-')) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
