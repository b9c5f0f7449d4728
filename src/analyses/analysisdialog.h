#pragma once

#include "books/analysisrun.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <functional>

class Books;
class DateTimePicker;
class Portfolio;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;

// The three analysis dialogs are one dialog that differs only in which sales it keeps, its
// caption, its size, where it appears and where the hint box stands in the tab order.
class AnalysisDialog : public QDialog
{
    Q_OBJECT

public:
    using Kind = AnalysisKind;

    Kind kind() const { return m_kind; }
    // The last day of the range set to the day and its box cleared, as the main window opens the
    // dialog.
    void resetEndDate(QDate day);

    // "Analiz": rebuilds the analysis table, writes the view's status bar, hides the dialog and
    // shows the view. A run that stops raises its error (naming the sale row) and changes
    // nothing: the table, the view and this dialog stay as they were.
    void run();

protected:
    // What a run that completed is handed to: the analysis view shows it.
    using ShowResult = std::function<void(const AnalysisResult &)>;

    AnalysisDialog(Kind kind, Books &books, ShowResult showResult, QWidget *parent);

    // The caption, the client size, and whether the hint box comes first in the tab order.
    void setUp(const QString &caption, QSize clientSize, bool hintFirst);
    // Centred on the main window, or on the desktop.
    void setCentredOnDesktop(bool onDesktop) { m_centredOnDesktop = onDesktop; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    Books &m_books;
    ShowResult m_showResult;

private:
    QPlainTextEdit *m_hint;
    QFrame *m_filterFrame;
    QLabel *m_ownerCaption;
    QLineEdit *m_ownerEdit; // owner filter
    QLabel *m_stockCaption;
    QLineEdit *m_stockEdit; // stock filter
    QLabel *m_dateCaption;
    // The first day of the sale-date range; no check box, it counts whenever m_toDate does.
    DateTimePicker *m_fromDate;
    // The last day of the range; the main window sets it to today, unchecked, each time it opens
    // the dialog. A cleared box switches the date test off.
    DateTimePicker *m_toDate;
    QToolButton *m_runButton; // "Analiz"
    QProgressBar *m_progressBar;

    AnalysisFilter filter() const;
    void setProgressMaximum(int maximum);
    void setProgressPosition(int position);
    bool filterKeyPress(QObject *watched, QEvent *event);

    Kind m_kind;
    // The controls Tab and Enter walk, in order.
    QList<QWidget *> m_tabOrder;
    bool m_centredOnDesktop = false;
    // The bar only moves when its position would show: at most a few steps per pixel, so a
    // million-row scan paints it a few hundred times, not a million.
    int m_progressStep = 1;
    int m_nextProgress = 0;
};

class ProfitAnalysisDialog final : public AnalysisDialog
{
    Q_OBJECT

public:
    ProfitAnalysisDialog(Books &books, ShowResult showResult, QWidget *parent = nullptr);
};

class LossAnalysisDialog final : public AnalysisDialog
{
    Q_OBJECT

public:
    LossAnalysisDialog(Books &books, ShowResult showResult, QWidget *parent = nullptr);
};

class AllTradesAnalysisDialog final : public AnalysisDialog
{
    Q_OBJECT

public:
    AllTradesAnalysisDialog(Books &books, ShowResult showResult, QWidget *parent = nullptr);
};
