#pragma once

#include <QDialog>

#include <array>

class Books;
class DBGrid;
class Portfolio;
class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;
class TAlisForm1;

// The purchase ledger, shown modally: the purchases still held with their totals, and where
// purchases are added, inspected and deleted. Owns AlisDB1.
class TAlisIslem1 final : public QDialog
{
    Q_OBJECT

public:
    // The entry form is the one its "Ekle" and "İncele" show.
    TAlisIslem1(Books &books, TAlisForm1 &entryForm, QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QToolButton *ToolButton1; // "Ekle"
    QToolButton *ToolButton3; // "      İncele     "
    QToolButton *ToolButton8; // "Sil"
    QToolButton *ToolButton7; // "Kapat"
    DBGrid *DBGrid1;
    QStatusBar *StatusBar1;
    // The status bar's seven panels, left to right; 4 and 5 hold the totals.
    std::array<QLabel *, 7> StatusPanels;

    void FormActivate();
    void ToolButton1Click();
    void ToolButton3Click();
    void ToolButton8Click();
    void ToolButton7Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The entry form, modal over this window; the window is active again once it closes.
    void showEntryForm();

    Books &m_books;
    Portfolio &m_portfolio;
    TAlisForm1 &m_entryForm;
    bool m_placed = false;
};
