#pragma once

#include <QDialog>

class DBGrid;
class Books;
class Portfolio;
class QToolButton;

// The stock definitions, shown modelessly; owns HisseDB1. The stock lookups of the purchase and
// sale forms list HisseSrc1, and saved purchases and sales update the chosen stock through it.
class THisseler1 final : public QDialog
{
    Q_OBJECT

public:
    explicit THisseler1(Books &books, QWidget *parent = nullptr);

    QToolButton *SpeedButton1; // "Yeni Ekle"
    QToolButton *SpeedButton3; // "Sil"
    QToolButton *SpeedButton2; // "Tamam"
    DBGrid *DBGrid1;

    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton2Click();

private:
    Portfolio &m_portfolio;
};
