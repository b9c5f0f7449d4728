/*
 * Binds a line edit to one field of the cursor's current row. refresh copies the field in: its
 * typeable form while the edit has the focus, its display form otherwise. Typing puts the cursor
 * into editing through beginChange. flush writes the text back when the user leaves the edit, or
 * when the cursor calls this edit's writer before it posts or moves. m_busy marks this edit's own
 * writes, so their echo does not overwrite the text.
 */
#include "dbcontrols/dbedit.h"

#include "dbcontrols/fieldtext.h"
#include "store/errors.h"
#include "widgets/commands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>

namespace {

// A key counts as a change when it is a standard editing shortcut, Backspace or Delete, or a
// printable character typed without Control.
bool changesText(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo)
        || event->matches(QKeySequence::Redo) || event->matches(QKeySequence::Delete)
        || event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text.front().isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

} // namespace

DBEdit::DBEdit(DataSource &source, const ::Column &field, QWidget *parent)
    : QLineEdit(parent), m_link(source, field)
{
    connect(&m_link, &FieldDataLink::recordChanged, this, &DBEdit::refresh);
    // What is typed goes into the field before the cursor posts or moves.
    m_link.cursor().addControlWriter(this, [this] { flush(); });
    // Text that arrives other than by key (drag and drop, the context menu's paste).
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Only a browsing cursor is put into editing; in any other state the change is already
        // allowed.
        if (m_link.cursor().state() == TableCursor::State::Browse)
            beginChange();
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        const ColumnDef *column = m_link.definition();
        // A number edit's width follows its text through sizeHint, so each change asks the layout
        // again.
        if (column && isNumericKind(column->kind))
            updateGeometry();
    });
    refresh();
}

int DBEdit::figureWidth() const
{
    const ColumnDef *column = m_link.definition();
    if (!column || !isNumericKind(column->kind))
        return 0;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins() + contentsMargins();
    // The line edit's own inner margins, the frame and a cursor's width.
    const int inner = 2 * 2 + margins.left() + margins.right() + 2;
    const QSize contents(fontMetrics().horizontalAdvance(text()) + inner, fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
}

QSize DBEdit::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), figureWidth()));
    return hint;
}

QSize DBEdit::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), figureWidth()));
    return hint;
}

bool DBEdit::acceptsCharacter(QChar c) const
{
    const ColumnDef *column = m_link.definition();
    return !column || ::acceptsCharacter(column->kind, c, NumberSeparators::fromLocale(QLocale()));
}

void DBEdit::applyColumnLimits(const ColumnDef &column)
{
    // Set first, so the limits are applied only once, by the first refresh that finds a
    // definition.
    m_limitsApplied = true;
    if (column.kind == ColumnKind::Text)
        setMaxLength(column.size);
    else if (QValidator *validator = createCharacterValidator(column.kind, this))
        setValidator(validator);
    if (column.kind == ColumnKind::Date && column.editMask)
        setInputMask(dateInputMask(NumberSeparators::fromLocale(QLocale())));
    if (!m_link.canModify())
        setReadOnly(true);
}

void DBEdit::refresh()
{
    // Skips the echo of a write this edit makes itself while m_busy is set.
    if (m_busy)
        return;
    const ColumnDef *column = m_link.definition();
    if (column && !m_limitsApplied)
        applyColumnLimits(*column);
    QString text;
    if (column) {
        const Cell cell = m_link.value();
        const CellFormat format = CellFormat::current();
        text = hasFocus() ? ::editText(*column, cell, format) : ::displayText(*column, cell, format);
    }
    // Setting only a different text keeps the caret and selection when the value is unchanged.
    if (text != this->text())
        setText(text);
    // The shown text is now the field's value, so flush has nothing to write.
    setModified(false);
}

QString DBEdit::typedValue() const
{
    const ColumnDef *column = m_link.definition();
    // An untouched date mask holds only its separators.
    if (column && column->editMask && std::none_of(text().begin(), text().end(), [](QChar c) { return c.isDigit(); }))
        return QString();
    return text();
}

void DBEdit::beginChange()
{
    QScopedValueRollback busy(m_busy, true);
    m_link.edit();
}

void DBEdit::flush()
{
    // Nothing was typed, or a write from this edit is already under way.
    if (!isModified() || m_busy)
        return;
    Field f = m_link.requireField();
    {
        QScopedValueRollback busy(m_busy, true);
        m_link.edit();
        try {
            f.setString(typedValue());
        } catch (const AmountRangeError &) {
            throw;
        } catch (const ValueError &e) {
            throw ValueError(QStringLiteral("%1: %2").arg(columnCaption(f.definition()), e.message()));
        }
    }
    // Reached only on success; after a throw the text stays modified, so it can be corrected and
    // written again.
    setModified(false);
    refresh();
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    emit keyDown(key, event->modifiers());
    // A keyDown handler set the key to 0, so the key is swallowed here.
    if (key == 0) {
        event->accept();
        return;
    }
    // Escape reverts typed text to the field's value; without typed text it goes on to the base
    // class.
    if (key == Qt::Key_Escape && isModified()) {
        refresh();
        selectAll();
        event->accept();
        return;
    }
    if (!isReadOnly() && changesText(event)) {
        const QString text = event->text();
        // A printable character the column refuses beeps and is dropped, leaving the cursor's
        // state as it was.
        if (!text.isEmpty() && text.front().isPrint() && !acceptsCharacter(text.front())) {
            QApplication::beep();
            event->accept();
            return;
        }
        beginChange();
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    // The editable form must be in place before the base class selects the text.
    if (!isModified())
        refresh();
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu of its own or another window coming to the front is no leaving of the edit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
        if (!isModified())
            refresh();
        return;
    }
    try {
        flush();
    } catch (...) {
        // The field that holds the refused text keeps the focus, so that the user corrects it
        // where it stands; the error box comes once the focus is back here.
        const QPointer<DBEdit> self(this);
        const std::exception_ptr error = std::current_exception();
        // The timer runs after the focus change under way has finished, so that change cannot undo
        // setFocus; the QPointer covers an edit deleted in the meantime.
        QTimer::singleShot(0, this, [self, error] {
            if (self && self->isVisible()) {
                self->setFocus(Qt::OtherFocusReason);
                self->selectAll();
            }
            showCommandError(error, self);
        });
        return;
    }
    if (!isModified())
        refresh();
    emit exited();
}

void DBEdit::showEvent(QShowEvent *event)
{
    // The cursor may have been opened after the edit was bound to it.
    if (!isModified())
        refresh();
    QLineEdit::showEvent(event);
}

void DBEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A locale change alters separators and display text, so an untouched edit shows its value
    // again.
    if (event->type() == QEvent::LocaleChange && !isModified())
        refresh();
}
