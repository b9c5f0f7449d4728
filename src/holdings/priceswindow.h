#pragma once

#include "books/prices.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

class Books;
class DateTimePicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QToolButton;

// The stored closing prices as a read-only list: stock, day, price.
class PriceListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Stock, Date, Price, ColumnCount };

    explicit PriceListModel(QObject *parent = nullptr);

    void setPrices(std::vector<ClosingPrice> prices);
    const ClosingPrice &price(int row) const { return m_prices[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ClosingPrice> m_prices;
};

// "Kapanış Fiyatları", shown modally: a closing price typed in (stock, day, price; Enter walks
// the fields and then saves) or a price file imported, and the prices stored for the chosen stock
// (or for every stock), newest first. Works only on a database with the price table: opening it
// on one without first asks to add the table.
class ClosingPricesWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit ClosingPricesWindow(Books &books, QWidget *parent = nullptr);

    // Asks for the price table where there is none; without it the window does not open.
    int exec() override;

    // "Kaydet": stores the typed price, replacing one stored for the stock and day.
    void saveTypedPrice();
    // "Sil": deletes the price chosen in the list, after asking.
    void deleteChosenPrice();
    // "Fiyatları İçe Aktar...": asks for the price table where there is none, then for a file.
    void importCommand(QWidget *parent);
    // Imports the file chosen and tells the user how it went.
    // addTable: the user agreed to a price table where there is none.
    void importFile(const QString &path, QWidget *parent = nullptr, bool addTable = false);

    // The list of prices read again, and the stock list for the stock box.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Prices were stored or deleted.
    void pricesChanged();

private:
    QComboBox *m_stockBox;
    DateTimePicker *m_dateBox;
    QLineEdit *m_priceEdit;
    QPushButton *m_saveButton;   // "Kaydet"
    QToolButton *m_deleteButton; // "Sil"
    QToolButton *m_importButton; // "Fiyatları İçe Aktar..."
    QCheckBox *m_allStocksBox;
    QTableView *m_priceList;
    QStatusBar *m_statusBar;

    void fillStocks();
    void showPrices();
    void takeChosenPrice();

    Books &m_books;
    PriceListModel *m_model;
};
