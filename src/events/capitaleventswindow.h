#pragma once

#include "books/events.h"

#include <QDialog>

class Books;
class DateTimePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Sermaye Hareketleri", shown modally: the bonus issues, splits and dividends of a stock with
// what each changed; a new one is entered below, previewed (the lots and prices of each purchase
// before and after, the fraction not given, the dividend per owner) and saved after the user has
// seen the preview; the chosen one is undone after a question. On a database made before the
// events' tables it asks to add them first.
class CapitalEventsWindow final : public QDialog
{
    Q_OBJECT

public:
    CapitalEventsWindow(Books &books, QWidget *parent = nullptr);

    // Asks for the tables where needed, then shows the window modally on the stock (the first of
    // the list when none is given). Returns at once when the user declines the tables.
    void open(const QString &stock = {});
    // The same without showing it: false when the user declines the tables.
    bool prepare(const QString &stock = {});
    // The events of the chosen stock, read again.
    void showEvents();
    // "Önizle": what the typed event would change, in the lower grid; nothing is stored.
    void preview();
    // "Kaydet": the preview, a question, then the event stored.
    void save();
    // "Geri Al": the chosen event undone after a question (or why it cannot be).
    void undo();

signals:
    // An event was stored or undone: lots, prices and the balance changed.
    void booksChanged();

private:
    CapitalEventKind kind() const;
    void kindChanged();
    void showDetails(const CapitalEvent &event, bool preview);
    void showChosenEvent();
    CapitalEvent previewTyped();
    CapitalEvent recordTyped();
    QString eventSummary(const CapitalEvent &event) const;

    QComboBox *m_stockBox;
    QTableView *m_eventsGrid;      // the stock's stored events, by day
    QTableView *m_detailsGrid;     // what the chosen or previewed event changed
    QLabel *m_detailsCaption;      // which event the lower grid shows
    QLabel *m_note;                // under the lower grid: the cost kept, the fraction not given, the net paid in
    QComboBox *m_kindBox;          // bonus issue, split, dividend: in the order kind() reads
    DateTimePicker *m_dateBox;
    QLineEdit *m_valueEdit;        // the bonus rate, the split ratio or the dividend per lot
    QLineEdit *m_withholdingEdit;  // a dividend's stopaj rate
    QToolButton *m_previewButton;  // "Önizle"
    QToolButton *m_saveButton;     // "Kaydet..."
    QToolButton *m_undoButton;     // "Geri Al..."

    Books &m_books;
    QStandardItemModel *m_events;
    QStandardItemModel *m_details;
    QLabel *m_valueCaption;
    QLabel *m_withholdingCaption;
    std::vector<CapitalEvent> m_shown;
};
