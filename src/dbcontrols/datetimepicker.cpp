#include "dbcontrols/datetimepicker.h"

#include "values/numberformat.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

// A date box that remembers a day typed that does not exist: Qt's box moves it to the last day
// of the month as the text is checked, before anyone else sees it.
class DayEdit final : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

    mutable QString nonexistent;

    QValidator::State validate(QString &input, int &pos) const override
    {
        const QString typed = input;
        const QValidator::State state = QDateEdit::validate(input, pos);
        // Every part written out, yet no day of the calendar.
        if (input != typed && typed.size() == displayFormat().size() && std::all_of(typed.begin(), typed.end(), [](QChar c) { return !c.isSpace(); })
            && !QDate::fromString(typed, displayFormat()).isValid())
            nonexistent = typed;
        return state;
    }
};

DateTimePicker::DateTimePicker(QWidget *parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new DayEdit(QDate::currentDate(), this))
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
    // A day chosen in the calendar is a real one.
    if (QCalendarWidget *calendar = m_edit->calendarWidget())
        connect(calendar, &QCalendarWidget::clicked, this, [this] { m_edit->nonexistent.clear(); });
}

QDate DateTimePicker::date() const
{
    return m_edit->date();
}

void DateTimePicker::setDate(QDate date)
{
    m_edit->nonexistent.clear();
    m_edit->setDate(date);
}

QString DateTimePicker::nonexistentDay() const
{
    return m_edit->nonexistent;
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
        // A new day or month typed, or stepped to, takes the place of the one that did not exist.
        const QDateTimeEdit::Section section = m_edit->currentSection();
        const bool dayOrMonth = section == QDateTimeEdit::DaySection || section == QDateTimeEdit::MonthSection;
        if (dayOrMonth && (typed.isDigit() || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp
                           || key->key() == Qt::Key_PageDown))
            m_edit->nonexistent.clear();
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

QDateEdit *DateTimePicker::dateEdit() const
{
    return m_edit;
}
