#pragma once

#include "dbcontrols/fielddatalink.h"

#include <QLineEdit>

class DataSource;

// An edit bound to one field of the current row. It shows the field's display text, and while it
// has the focus the text the user can type back (no currency symbol, no grouping). Typing puts the
// cursor into editing; the text goes into the field when the edit loses the focus and whenever the
// cursor is about to post or move. It accepts no more characters than a text column holds, and
// for a number column only the characters a number of that kind is written with.
class DBEdit final : public QLineEdit
{
    Q_OBJECT

public:
    DBEdit(DataSource &source, const ::Column &field, QWidget *parent = nullptr);

    FieldDataLink &dataLink() { return m_link; }
    // Invalid while the cursor does not know the field yet.
    Field field() const { return m_link.field(); }

    // Writes what the user typed into the field, if anything; throws ValueError naming the field
    // when the text cannot go into it, and then keeps the text so that it can be corrected.
    void flush();
    // Shows the field's value again, dropping what was typed.
    void refresh();
    // Whether a typed character may appear in this edit's text.
    bool acceptsCharacter(QChar c) const;

    // An edit of a number column is never laid out narrower than the figure it shows, so that a
    // larger amount widens the form instead of hiding its first digits.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Before the edit handles a key; a handler sets key to 0 to swallow it.
    void keyDown(int &key, Qt::KeyboardModifiers modifiers);
    // The edit lost the focus after its text went into the field.
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void beginChange();
    void applyColumnLimits(const ColumnDef &column);
    QString typedValue() const;
    int figureWidth() const;

    FieldDataLink m_link;
    bool m_limitsApplied = false;
    // Set while this edit itself changes the cursor, so that the echo does not overwrite the text.
    bool m_busy = false;
};
