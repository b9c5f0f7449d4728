#pragma once

#include <QDialog>

class DateTimePicker;
class Portfolio;
struct Windows;

// The three analysis dialogs are one dialog that differs only in which sales it keeps.
class AnalysisDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Kind { Profit, Loss, All };

    Kind kind() const { return m_kind; }

    // The end of the sale-date range; the main window sets it to today, unchecked, each time it
    // opens the dialog.
    DateTimePicker *DateTimePicker2;

protected:
    AnalysisDialog(Kind kind, Portfolio &portfolio, Windows &windows, QWidget *parent);

    Portfolio &m_portfolio;
    Windows &m_windows;

private:
    Kind m_kind;
};

class TKarAnaliz1 final : public AnalysisDialog
{
    Q_OBJECT

public:
    TKarAnaliz1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);
};

class TZararAnaliz1 final : public AnalysisDialog
{
    Q_OBJECT

public:
    TZararAnaliz1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);
};

class TTumAnaliz1 final : public AnalysisDialog
{
    Q_OBJECT

public:
    TTumAnaliz1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);
};
