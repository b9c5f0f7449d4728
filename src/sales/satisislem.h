#pragma once

#include <QDialog>
#include <functional>

class Books;
class DBGrid;
class Portfolio;
class QStatusBar;
class QToolButton;
class TSatisForm1;

// The sales ledger, shown modally by the main window: every sale, with "Ekle" (through the
// holding picker), "İncele" (the sale entry form on the current sale) and "Sil". Owns SatisDB1.
class TSatisIslem1 final : public QDialog
{
    Q_OBJECT

public:
    // "İncele" shows the entry form; "Ekle" calls pickHolding, which shows the holding picker.
    TSatisIslem1(Books &books, TSatisForm1 &entryForm, std::function<void()> pickHolding, QWidget *parent = nullptr);

    QToolButton *ToolButton1; // Ekle
    QToolButton *ToolButton3; // İncele
    QToolButton *ToolButton5; // Sil
    QToolButton *ToolButton8; // Kapat
    DBGrid *DBGrid1;
    QStatusBar *StatusBar1;

    void ToolButton1Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton8Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid's own keyboard deletion (Ctrl+Delete): the grid's standard question, then the same
    // deletion as "Sil".
    void DBGrid1KeyDelete();

    Portfolio &m_portfolio;
    TSatisForm1 &m_entryForm;
    std::function<void()> m_pickHolding;
};
