#pragma once

#include <QDialog>

class DBGrid;
class Books;
class Portfolio;
class QToolButton;

// The stock definitions, shown modelessly; owns HisseDB1. The stock lookups of the purchase and
// sale forms list HisseSrc1, and saved purchases and sales update the chosen stock through it.
class StocksWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit StocksWindow(Books &books, QWidget *parent = nullptr);

    void add();
    void deleteCurrent();
    void finish();

private:
    QToolButton *m_addButton;    // "Yeni Ekle"
    QToolButton *m_deleteButton; // "Sil"
    QToolButton *m_okButton;     // "Tamam"
    DBGrid *m_grid;

    Books &m_books;
    Portfolio &m_portfolio;
};
