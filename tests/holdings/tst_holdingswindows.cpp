// The portfolio overview ("Portföy") and the closing-price window as the running program has
// them: opened from the main window, typed into, and their grids, totals, notes and messages read
// as the user reads them. A small book on a fresh demo database, Turkish separators; only the
// answers to message boxes are scripted.
//
// The book, valued on 15 March 2024:
//   Ali Veli     GARAN  60 lots at 10 with 1 % commission (606), the rest of a partly sold purchase,
//                       and 40 lots at 12 (480): 100 lots, cost 1.086
//   Ali Veli     AKBNK  50 lots at 20 (1.000); price 25 on 1 March: stale
//   Ali Veli     THYAO  sold: not held
//   Ayşe Yılmaz  GARAN  30 lots at 11 (330)
//   Ayşe Yılmaz  ASELS  10 lots at 50 (500); no price
//   Ayşe Yılmaz  TUPRS  bought after the day: not held
// GARAN closes at 15 on 14 March (and at 99 on 20 March, after the day).
#include "books/books.h"
#include "books/holdings.h"
#include "books/prices.h"
#include "dbcontrols/datetimepicker.h"
#include "holdings/holdingscharts.h"
#include "holdings/holdingsmodel.h"
#include "holdings/holdingswindow.h"
#include "holdings/openpurchases.h"
#include "holdings/priceswindow.h"
#include "keysteps.h"
#include "modalsteps.h"
#include "scriptedmessages.h"
#include "shell/application.h"
#include "shell/menuler.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const QDate valuationDay(2024, 3, 15);

struct Purchase
{
    const char *owner;
    const char *stock;
    QDate day;
    const char *price;
    int lots;
    double rate = 0;
    bool sold = false;
};

const Purchase book[] = {
    {"Ali Veli", "GARAN", QDate(2024, 1, 2), "10", 60, 0.01},
    {"Ali Veli", "GARAN", QDate(2024, 2, 1), "12", 40},
    {"Ali Veli", "AKBNK", QDate(2024, 1, 10), "20", 50},
    {"Ali Veli", "THYAO", QDate(2024, 1, 10), "100", 10, 0, true},
    {"Ayşe Yılmaz", "GARAN", QDate(2024, 1, 5), "11", 30},
    {"Ayşe Yılmaz", "ASELS", QDate(2024, 1, 5), "50", 10},
    {"Ayşe Yılmaz", "TUPRS", QDate(2024, 4, 1), "150", 5},
};

// The purchases written straight into the purchase table, as the ledger leaves them.
void writeBook(const QString &setting, bool withPrices)
{
    Books books(setting);
    Portfolio &p = books.portfolio();
    p.open();
    TableCursor &a = p.AlisDB1();
    for (const Purchase &x : book) {
        a.append();
        a.field(cols::alis.hisse_sahibi).setString(QString::fromUtf8(x.owner));
        a.field(cols::alis.hisse_adi).setString(QString::fromLatin1(x.stock));
        a.field(cols::alis.a_tar).setDate(x.day);
        a.field(cols::alis.a_deger_fiyat).setMoney(m(x.price));
        a.field(cols::alis.a_lot_adet).setInteger(x.lots);
        a.field(cols::alis.a_komaciklama).setString(QStringLiteral("Standart"));
        a.field(cols::alis.a_komisyon).setFloat(x.rate);
        a.field(cols::alis.a_satis).setBoolean(x.sold);
        a.post();
    }
    if (withPrices)
        storePrices(books, {{QStringLiteral("GARAN"), QDate(2024, 3, 14), m("15")},
                            {QStringLiteral("GARAN"), QDate(2024, 3, 20), m("99")},
                            {QStringLiteral("AKBNK"), QDate(2024, 3, 1), m("25")}});
}

QString cell(const QAbstractItemModel *model, int row, int column, int role = Qt::DisplayRole)
{
    return model->data(model->index(row, column), role).toString();
}

QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << cell(model, row, column);
    return texts;
}

void enter()
{
    QTest::keyClick(focused(), Qt::Key_Return);
}

} // namespace

class TestHoldingsWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void overviewOpensFromMainWindow_data();
    void overviewOpensFromMainWindow();
    void overviewShowsTheDay();
    void ownerFilterIsAPrefix();
    void chartsShowTheValues();
    void rowShowsItsOpenPurchases_data();
    void rowShowsItsOpenPurchases();
    void overviewWithoutPriceTable();

    void typedPriceIsStored();
    void badEntryIsRefused_data();
    void badEntryIsRefused();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void priceTableOnOlderDatabase_data();
    void priceTableOnOlderDatabase();
    void importTellsWhatBecameOfTheFile_data();
    void importTellsWhatBecameOfTheFile();

private:
    // The program on the book; without prices, or on a database made before the price table.
    enum class Prices { Stored, None, NoTable };
    Program &program(Prices prices = Prices::Stored);
    HoldingsWindow &overview();
    ClosingPricesWindow &priceWindow() { return *program().windows().ClosingPrices; }
    // Opens the price window from the main window and runs the steps in it; closes it after.
    void inPriceWindow(const std::function<void(ClosingPricesWindow &)> &steps);
    std::vector<ClosingPrice> stored(const QString &stock = {}) { return storedPrices(program().books(), stock); }
    QString writeFile(const QByteArray &content);

    TestDatabases m_dbs;
    ScriptedMessages m_messages;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;
    int m_files = 0;
};

void TestHoldingsWindows::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestHoldingsWindows::init()
{
    m_messages.start();
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
}

void TestHoldingsWindows::cleanup()
{
    m_program.reset();
    m_messages.stop();
}

Program &TestHoldingsWindows::program(Prices prices)
{
    if (!m_program) {
        const QString setting = m_dbs.create(Engine::Sqlite, true);
        if (prices == Prices::NoTable) {
            Books books(setting);
            books.portfolio().database().exec(QStringLiteral("DROP TABLE \"fiyat\""));
        } else {
            writeBook(setting, prices == Prices::Stored);
        }
        m_program = std::make_unique<Program>(setting, *m_settings);
        TMenuler1 &main = m_program->mainWindow();
        main.resize(700, 500);
        main.show();
        if (!QTest::qWaitForWindowActive(&main))
            qFatal("the main window was not shown");
    }
    return *m_program;
}

HoldingsWindow &TestHoldingsWindows::overview()
{
    program().mainWindow().Portfoy1->trigger();
    HoldingsWindow &w = *program().windows().Holdings;
    // The user works in it: it has the keyboard.
    w.activateWindow();
    if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }))
        qWarning("the overview did not become active");
    w.DateBox->setDate(valuationDay);
    QTest::mouseClick(w.ShowButton, Qt::LeftButton);
    return w;
}

void TestHoldingsWindows::inPriceWindow(const std::function<void(ClosingPricesWindow &)> &steps)
{
    ClosingPricesWindow &w = priceWindow();
    bool ran = false;
    whenModal(&w, AfterSteps::Close, [&] {
        ran = true;
        steps(w);
    });
    program().mainWindow().KapanisFiyatlari1->trigger();
    QVERIFY2(ran, "the price window did not open");
}

QString TestHoldingsWindows::writeFile(const QByteArray &content)
{
    const QString path = m_dbs.dir() + QStringLiteral("/fiyatlar%1.csv").arg(++m_files);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestHoldingsWindows::overviewOpensFromMainWindow_data()
{
    QTest::addColumn<bool>("toolButton");
    QTest::newRow("Analiz menu") << false;
    QTest::newRow("tool button") << true;
}

void TestHoldingsWindows::overviewOpensFromMainWindow()
{
    QFETCH(bool, toolButton);
    TMenuler1 &main = program().mainWindow();
    HoldingsWindow &w = *program().windows().Holdings;
    w.DateBox->setDate(valuationDay);
    if (toolButton)
        QTest::mouseClick(main.SpeedButton6, Qt::LeftButton);
    else
        main.Portfoy1->trigger();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isModal());
    // Valued on today, and worked out on opening: everything in the book is held by now.
    QCOMPARE(w.DateBox->date(), QDate::currentDate());
    QCOMPARE(w.Model->rowCount(), 5);
    QVERIFY(m_messages.shown.isEmpty());
}

void TestHoldingsWindows::overviewShowsTheDay()
{
    HoldingsWindow &w = overview();
    const HoldingsModel *model = w.Model;
    QAbstractItemModelTester tester(w.Grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    using C = HoldingsModel;
    QCOMPARE(columnTexts(model, C::Owner), QStringList({"Ali Veli", "Ali Veli", "Ayşe Yılmaz", "Ayşe Yılmaz"}));
    QCOMPARE(columnTexts(model, C::Stock), QStringList({"AKBNK", "GARAN", "ASELS", "GARAN"}));
    QCOMPARE(columnTexts(model, C::Lots), QStringList({"50", "100", "10", "30"}));
    QCOMPARE(columnTexts(model, C::Cost), QStringList({"1.000,00", "1.086,00", "500,00", "330,00"}));
    QCOMPARE(columnTexts(model, C::AverageCost), QStringList({"20,00", "10,86", "50,00", "11,00"}));
    QCOMPARE(columnTexts(model, C::Price), QStringList({"25,00", "15,00", "fiyat yok", "15,00"}));
    QCOMPARE(columnTexts(model, C::PriceDate), QStringList({"01.03.2024", "14.03.2024", "fiyat yok", "14.03.2024"}));
    QCOMPARE(columnTexts(model, C::Value), QStringList({"1.250,00", "1.500,00", "", "450,00"}));
    QCOMPARE(columnTexts(model, C::Result), QStringList({"250,00", "414,00", "", "120,00"}));
    QCOMPARE(columnTexts(model, C::ResultPercent), QStringList({"25,00", "38,12", "", "36,36"}));
    QCOMPARE(cell(model, 0, C::SharePercent), QStringLiteral("39,06"));
    QCOMPARE(cell(model, 2, C::SharePercent), QString());
    QCOMPARE(model->headerData(C::Cost, Qt::Horizontal).toString(), QStringLiteral("Maliyet (komisyonlu)"));

    // The row without a price is marked as a whole; the stale price's date has a tip.
    for (int column = 0; column < C::ColumnCount; ++column)
        QVERIFY(model->data(model->index(2, column), Qt::FontRole).value<QFont>().italic());
    QVERIFY(!model->data(model->index(1, C::Stock), Qt::FontRole).value<QFont>().italic());
    QCOMPARE(cell(model, 0, C::PriceDate, Qt::ToolTipRole), QStringLiteral("7 günden eski fiyat"));
    const QVariant staleColour = model->data(model->index(0, C::PriceDate), Qt::ForegroundRole);
    QVERIFY(staleColour.isValid());
    QCOMPARE(cell(model, 1, C::PriceDate, Qt::ToolTipRole), QString());
    QVERIFY(!model->data(model->index(1, C::PriceDate), Qt::ForegroundRole).isValid());

    // The value totals leave the row without a price out, and the notes say so.
    QCOMPARE(w.CostTotal->text(), QStringLiteral("2.916,00"));
    QVERIFY(w.PricedCostTotal->isVisible());
    QCOMPARE(w.PricedCostTotal->text(), QStringLiteral("2.416,00"));
    QCOMPARE(w.ValueTotal->text(), QStringLiteral("3.200,00"));
    QCOMPARE(w.ResultTotal->text(), QStringLiteral("784,00"));
    QCOMPARE(w.ResultPercentTotal->text(), QStringLiteral("32,45"));
    QVERIFY2(w.Note->text().contains(QStringLiteral("1 satırın fiyatı yok; değer toplamlarına katılmadı.")), qPrintable(w.Note->text()));
    QVERIFY2(w.Note->text().contains(QStringLiteral("1 satırın fiyatı 7 günden eski")), qPrintable(w.Note->text()));

    // A day later than every price: all of them stale, and TUPRS (no price) held too.
    w.DateBox->setDate(QDate(2024, 4, 30));
    QTest::mouseClick(w.ShowButton, Qt::LeftButton);
    QCOMPARE(columnTexts(model, C::Stock), QStringList({"AKBNK", "GARAN", "ASELS", "GARAN", "TUPRS"}));
    QCOMPARE(cell(model, 1, C::Price), QStringLiteral("99,00"));
    QVERIFY2(w.Note->text().contains(QStringLiteral("2 satırın fiyatı yok")), qPrintable(w.Note->text()));
    QVERIFY2(w.Note->text().contains(QStringLiteral("3 satırın fiyatı 7 günden eski")), qPrintable(w.Note->text()));
}

void TestHoldingsWindows::ownerFilterIsAPrefix()
{
    HoldingsWindow &w = overview();
    w.OwnerEdit->setFocus();
    type(QStringLiteral("ali"));
    QCOMPARE(w.OwnerEdit->text(), QStringLiteral("ali"));
    enter();
    QCOMPARE(columnTexts(w.Model, HoldingsModel::Stock), QStringList({"AKBNK", "GARAN"}));
    QCOMPARE(w.CostTotal->text(), QStringLiteral("2.086,00"));
    QVERIFY(!w.PricedCostTotal->isVisible());
    QVERIFY2(!w.Note->text().contains(QStringLiteral("fiyatı yok")), qPrintable(w.Note->text()));

    // Not a part of the name: "veli" is no owner's beginning.
    w.OwnerEdit->setText(QStringLiteral("veli"));
    QTest::mouseClick(w.ShowButton, Qt::LeftButton);
    QCOMPARE(w.Model->rowCount(), 0);
    QCOMPARE(w.Note->text(), QStringLiteral("Bu tarihte elde tutulan hisse yok."));
}

void TestHoldingsWindows::chartsShowTheValues()
{
    HoldingsWindow &w = overview();
    w.Pages->setCurrentWidget(w.Charts);
    // One slice per stock with a price, both owners' GARAN together, largest first.
    const auto &shares = w.Charts->shares();
    QCOMPARE(int(shares.size()), 2);
    QCOMPARE(shares[0].stock, QStringLiteral("GARAN"));
    QCOMPARE(shares[0].value, m("1950"));
    QCOMPARE(shares[1].stock, QStringLiteral("AKBNK"));
    QCOMPARE(shares[1].value, m("1250"));
    QCOMPARE(w.Charts->SharesPie->count(), 2);
    QCOMPARE(w.Charts->SharesPie->slices().at(1)->label(), QStringLiteral("AKBNK (%39,06)"));

    const std::vector<HoldingsValuePoint> year = holdingsValueOverYear(program().books(), QString(), valuationDay);
    QVERIFY(!year.empty());
    QCOMPARE(w.Charts->ValueLine->count(), int(year.size()));
    QCOMPARE(w.Charts->CostLine->count(), int(year.size()));
    QCOMPARE(w.Charts->ValueLine->at(int(year.size()) - 1).y(), year.back().value.toDouble());
    QCOMPARE(w.Charts->CostLine->at(0).y(), year.front().cost.toDouble());
}

void TestHoldingsWindows::rowShowsItsOpenPurchases_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

void TestHoldingsWindows::rowShowsItsOpenPurchases()
{
    QFETCH(bool, byEnter);
    HoldingsWindow &w = overview();
    // The purchase ledger's cursor as a ledger left it: on a row, under its filter.
    TableCursor &alis = program().portfolio().AlisDB1();
    alis.setFilter(QStringLiteral("[a_satis]=False"));
    alis.setFiltered(true);
    alis.last();
    const int recNo = alis.recNo();

    QStringList seen;
    QString title;
    const auto look = [&] {
        auto *dialog = qobject_cast<OpenPurchasesDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        const QAbstractItemModel *model = dialog->Grid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < model->columnCount(); ++column)
                texts << cell(model, row, column);
            seen << texts.join(u'|');
        }
    };
    const QModelIndex garan = w.Model->index(1, HoldingsModel::Stock);
    w.Grid->setCurrentIndex(garan);
    QWidget *opened = modalOpenedBy(
        [&] {
            if (byEnter) {
                w.Grid->setFocus();
                QTest::keyClick(w.Grid, Qt::Key_Return);
            } else {
                QTest::mouseDClick(w.Grid->viewport(), Qt::LeftButton, {}, w.Grid->visualRect(garan).center());
            }
        },
        look);
    QVERIFY(opened);
    QCOMPARE(title, QStringLiteral("Açık Alışlar: Ali Veli, GARAN"));
    QCOMPARE(seen, QStringList({"Ali Veli|GARAN|60|₺10,00|02.01.2024", "Ali Veli|GARAN|40|₺12,00|01.02.2024"}));
    QCOMPARE(alis.recNo(), recNo);
    QVERIFY(alis.isFiltered());
    QCOMPARE(alis.filter(), QStringLiteral("[a_satis]=False"));
}

// A database made before the price table: the overview opens without asking, every row without a
// price, and says where prices are entered.
void TestHoldingsWindows::overviewWithoutPriceTable()
{
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    writeBook(setting, false);
    {
        Books books(setting);
        books.portfolio().database().exec(QStringLiteral("DROP TABLE \"fiyat\""));
    }
    m_program = std::make_unique<Program>(setting, *m_settings);
    HoldingsWindow &w = overview();
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(w.Model->rowCount(), 4);
    QCOMPARE(columnTexts(w.Model, HoldingsModel::Price), QStringList(4, QStringLiteral("fiyat yok")));
    QCOMPARE(w.CostTotal->text(), QStringLiteral("2.916,00"));
    QCOMPARE(w.ValueTotal->text(), QString());
    QVERIFY2(w.Note->text().contains(QStringLiteral("kapanış fiyatları tablosu yok")), qPrintable(w.Note->text()));
    QVERIFY(!hasPriceTable(program().books()));
}

// Stock, Enter, day, Enter, price, Enter, Enter on "Kaydet": stored, listed, and the overview
// that is open shows it.
void TestHoldingsWindows::typedPriceIsStored()
{
    HoldingsWindow &holdings = overview();
    QCOMPARE(holdings.Model->rowCount(), 4);
    QCOMPARE(cell(holdings.Model, 2, HoldingsModel::Price), QStringLiteral("fiyat yok"));
    inPriceWindow([&](ClosingPricesWindow &w) {
        const auto inStockBox = [&w] { return focused() == w.StockBox || focused() == w.StockBox->lineEdit(); };
        QCOMPARE(w.DateBox->date(), QDate::currentDate());
        QVERIFY(inStockBox());
        type(QStringLiteral("asels"));
        enter();
        QCOMPARE(focused(), w.DateBox->dateEdit());
        w.DateBox->setDate(QDate(2024, 3, 13));
        enter();
        QCOMPARE(focused(), w.PriceEdit);
        type(QStringLiteral("1.234,5678"));
        enter();
        QCOMPARE(focused(), w.SaveButton);
        enter();
        QCOMPARE(w.PriceEdit->text(), QString());
        QVERIFY(inStockBox());
        QCOMPARE(w.PriceList->model()->rowCount(), 1);
        QCOMPARE(cell(w.PriceList->model(), 0, PriceListModel::Price), QStringLiteral("1.234,5678"));
        QVERIFY2(w.StatusBar1->currentMessage().contains(QStringLiteral("eklendi")), qPrintable(w.StatusBar1->currentMessage()));
    });
    QVERIFY(m_messages.shown.isEmpty());
    const std::vector<ClosingPrice> asels = stored(QStringLiteral("ASELS"));
    QCOMPARE(int(asels.size()), 1);
    QCOMPARE(asels[0], (ClosingPrice{QStringLiteral("ASELS"), QDate(2024, 3, 13), m("1234.5678")}));
    QCOMPARE(cell(holdings.Model, 2, HoldingsModel::Price), QStringLiteral("1.234,5678"));
    QVERIFY(!holdings.Note->text().contains(QStringLiteral("fiyatı yok")));
}

void TestHoldingsWindows::badEntryIsRefused_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("error"); // the error box, else a notice
    QTest::addColumn<QString>("saying");
    const QDate day(2024, 3, 13);
    QTest::newRow("no stock") << "" << day << "12" << false << "Hisse adını seçiniz.";
    QTest::newRow("no price") << "GARAN" << day << "" << false << "Kapanış fiyatını yazınız.";
    QTest::newRow("unknown stock") << "XYZ" << day << "12" << true << "\"XYZ\" hisse listesinde yok";
    QTest::newRow("zero price") << "GARAN" << day << "0" << true << "sıfırdan büyük";
    QTest::newRow("not a number") << "GARAN" << day << "12a" << true << "12a";
    QTest::newRow("after today") << "GARAN" << QDate::currentDate().addDays(1) << "12" << false
                                 << "Bugünden sonraki bir güne kapanış fiyatı girilemez.";
}

void TestHoldingsWindows::badEntryIsRefused()
{
    QFETCH(QString, stock);
    QFETCH(QDate, day);
    QFETCH(QString, price);
    QFETCH(bool, error);
    QFETCH(QString, saying);
    program(Prices::None);
    inPriceWindow([&](ClosingPricesWindow &w) {
        w.StockBox->setEditText(stock);
        w.DateBox->setDate(day);
        w.PriceEdit->setText(price);
        QTest::mouseClick(w.SaveButton, Qt::LeftButton);
    });
    QCOMPARE(m_messages.shown.size(), 1);
    const Shown &box = m_messages.shown.first();
    QCOMPARE(box.kind, error ? Messages::Kind::Error : Messages::Kind::Notice);
    QVERIFY2(box.text.contains(saying), qPrintable(box.text));
    QVERIFY(stored().empty());
}

void TestHoldingsWindows::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestHoldingsWindows::deleteAsksFirst()
{
    QFETCH(bool, yes);
    program();
    m_messages.answer = yes;
    inPriceWindow([&](ClosingPricesWindow &w) {
        // Every stock's prices, newest first.
        w.AllStocksBox->setChecked(true);
        QCOMPARE(columnTexts(w.PriceList->model(), PriceListModel::Stock), QStringList({"GARAN", "GARAN", "AKBNK"}));
        QCOMPARE(columnTexts(w.PriceList->model(), PriceListModel::Date), QStringList({"20.03.2024", "14.03.2024", "01.03.2024"}));
        // Choosing a price puts it into the fields.
        w.PriceList->setCurrentIndex(w.PriceList->model()->index(1, 0));
        QCOMPARE(w.StockBox->currentText(), QStringLiteral("GARAN"));
        QCOMPARE(w.DateBox->date(), QDate(2024, 3, 14));
        QCOMPARE(w.PriceEdit->text(), QStringLiteral("15"));
        QTest::mouseClick(w.DeleteButton, Qt::LeftButton);
        QCOMPARE(w.PriceList->model()->rowCount(), yes ? 2 : 3);
    });
    QCOMPARE(m_messages.texts({Messages::Kind::Question}),
             QStringList{QStringLiteral("GARAN hissesinin 14.03.2024 tarihli kapanış fiyatı silinecek. Emin misiniz?")});
    QCOMPARE(m_messages.shown.first().title, QStringLiteral("Dikkat"));
    QCOMPARE(int(stored(QStringLiteral("GARAN")).size()), yes ? 1 : 2);
}

void TestHoldingsWindows::priceTableOnOlderDatabase_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<bool>("yes");
    QTest::newRow("price window, No") << false << false;
    QTest::newRow("price window, Yes") << false << true;
    QTest::newRow("import, No") << true << false;
    QTest::newRow("import, Yes") << true << true;
}

// The price window and the import need the price table: they ask before adding it to a database
// made without it, and a No leaves the database as it was and opens nothing.
void TestHoldingsWindows::priceTableOnOlderDatabase()
{
    QFETCH(bool, import);
    QFETCH(bool, yes);
    TMenuler1 &main = program(Prices::NoTable).mainWindow();
    m_messages.answers = {yes};
    bool fileDialog = false;
    QWidget *opened = modalOpenedBy([&] { (import ? main.FiyatlariIceAktar1 : main.KapanisFiyatlari1)->trigger(); },
                                    [&] { fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); });
    QCOMPARE(m_messages.texts({Messages::Kind::Question}).size(), 1);
    QVERIFY2(m_messages.shown.first().text.contains(QStringLiteral("kapanış fiyatları için bir tablo yok")),
             qPrintable(m_messages.shown.first().text));
    QCOMPARE(hasPriceTable(program().books()), yes);
    if (!yes)
        QVERIFY(!opened);
    else if (import)
        QVERIFY(fileDialog);
    else
        QCOMPARE(opened, static_cast<QWidget *>(&priceWindow()));
}

void TestHoldingsWindows::importTellsWhatBecameOfTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QStringList>("saying");
    QTest::addColumn<int>("stored");
    QTest::newRow("one bad line")
        << QByteArray("tarih;hisse;fiyat\n2024-03-14;GARAN;15,50\n2024-03-14;XYZ;1,00\n13.03.2024;AKBNK;24,75\n") << true
        << QStringList{"hiçbir fiyat kaydedilmedi", "3. satır", "XYZ"} << 0;
    QByteArray many;
    for (int day = 1; day <= 25; ++day)
        many += QByteArray("2024-03-") + QByteArray::number(day).rightJustified(2, '0') + ";GARAN;yok\n";
    QTest::newRow("25 bad lines") << many << true << QStringList{"1. satır", "20. satır", "... ve 5 satır daha"} << 0;
    QTest::newRow("good file") << QByteArray("2024-03-14;GARAN;15,50\n13.03.2024;AKBNK;24,75\n") << false
                               << QStringList{"Okunan: 2, eklenen: 2, değiştirilen: 0"} << 2;
}

void TestHoldingsWindows::importTellsWhatBecameOfTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, error);
    QFETCH(QStringList, saying);
    QFETCH(int, stored);
    program(Prices::None);
    priceWindow().importFile(writeFile(content), &program().mainWindow());
    QCOMPARE(m_messages.shown.size(), 1);
    const Shown &box = m_messages.shown.first();
    QCOMPARE(box.kind, error ? Messages::Kind::Error : Messages::Kind::Notice);
    for (const QString &part : saying)
        QVERIFY2(box.text.contains(part), qPrintable(box.text));
    QVERIFY2(!box.text.contains(QStringLiteral("21. satır")), qPrintable(box.text));
    QCOMPARE(int(this->stored().size()), stored);
}

int main(int argc, char **argv)
{
    VelmorApplication app(argc, argv);
    TestHoldingsWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_holdingswindows.moc"
