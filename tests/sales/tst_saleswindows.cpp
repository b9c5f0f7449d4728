// The sales ledger, the holding picker and the sale entry form of the real program, on a fresh
// demo database (fixed rate 10, balance 100000, kind "Standart" at 0.002) and the offscreen
// platform, driven by mouse and keys. Only the answers to message boxes are scripted. Steps that
// run inside a modal window only act and note what they see; the checks follow once the windows
// have closed, so a failed check never leaves a modal loop running.
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dbgrid.h"
#include "dbcontrols/dblookupcombobox.h"
#include "ledgerreads.h"
#include "modalsteps.h"
#include "books/purchase.h"
#include "sales/holdingpicker.h"
#include "books/sale.h"
#include "sales/saleform.h"
#include "sales/salesledger.h"
#include "scriptedmessages.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/columns.h"
#include "values/numberformat.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testmoney.h"
#include "widgets/messages.h"
#include "namedcontrols.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <memory>

namespace {

void click(QToolButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(DBEdit *edit, const QString &text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete); // emptied as the user empties it
    QTest::keyClicks(edit, text);
}

// A key pressed in one control and released where the focus has moved meanwhile, as on a keyboard.
void pressAndRelease(QWidget *from, Qt::Key key)
{
    QTest::keyPress(from, key);
    QWidget *focus = from->window()->focusWidget();
    QTest::keyRelease(focus ? focus : from, key);
}

const QString RateQuestion =
    QStringLiteral("Girilen stopaj değeri sabit stopajdan farklı\nYeni stopaj değeri kayıt edilsinmi?");

} // namespace

class TestSalesWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sellPartThenRestFromMainWindow();
    void refusalsAndCancelLeaveNoTrace();
    void failedBookingKeepsFormAndRows();
    void ledgerDeletionAsks();
    void rateQuestionWhenEnteringRateBox_data();
    void rateQuestionWhenEnteringRateBox();

private:
    Books &books() { return m_program->books(); }
    Portfolio &p() { return m_program->portfolio(); }
    Windows &w() { return m_program->windows(); }
    Money balance() { return balanceOf(books()); }
    Money stockLots(const QString &code) { return stockLotsOf(books(), code); }
    void buy(const char *stock, int lots, const char *price, double rate);
    // A sale booked without the windows, for tests that start from a stored sale.
    void bookDirectly(int lots, const char *price, double stopaj);

    TestDatabases m_dbs;
    QString m_setting;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;
    ScriptedMessages m_messages;
};

void TestSalesWindows::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestSalesWindows::init()
{
    m_messages.start();
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
    m_setting = m_dbs.create(Engine::Sqlite, true);
    m_program = std::make_unique<Program>(m_setting, *m_settings);
}

void TestSalesWindows::cleanup()
{
    m_program.reset();
    m_messages.stop();
}

void TestSalesWindows::buy(const char *stock, int lots, const char *price, double rate)
{
    appendPurchase(books(), QDate(2024, 1, 2));
    const PurchaseAtShow atShow = capturePurchaseAtShow(books());
    TableCursor &a = p().AlisDB1();
    a.field(cols::alis.hisse_adi).setString(QString::fromLatin1(stock));
    a.field(cols::alis.a_deger_fiyat).setMoney(m(price));
    a.field(cols::alis.a_lot_adet).setInteger(lots);
    a.field(cols::alis.a_komaciklama).setString(QStringLiteral("Standart"));
    a.field(cols::alis.a_komisyon).setFloat(rate);
    savePurchase(books(), atShow);
}

void TestSalesWindows::bookDirectly(int lots, const char *price, double stopaj)
{
    renewPurchaseFilterAndTotals(books());
    QVERIFY(startSaleFromPurchase(books(), QDate(2024, 2, 1)));
    TableCursor &s = p().SatisDB1();
    s.field(cols::satis.s_deger_fiyat).setMoney(m(price));
    s.field(cols::satis.stopaj).setFloat(stopaj);
    QCOMPARE(bookSale(books(), captureSaleAtShow(books()), QString::number(lots), QString::number(stopaj), [] { return false; }),
             SaleOutcome::Booked);
    p().AlisDB1().setFiltered(false);
}

// The worked example end to end: 100 lots bought at 2.00 (rate 0.002); 60 sold at 3.00 from the
// main window's "Satış İşlemleri" through "Ekle", "Seç" and "Kaydet", then the other 40; then
// nothing is left to sell.
void TestSalesWindows::sellPartThenRestFromMainWindow()
{
    buy("GARAN", 100, "2", 0.002);
    const Money afterPurchase = balance();
    QCOMPARE(afterPurchase, m("100000") - m("200.4"));
    SalesLedger *ledger = w().salesLedger;
    HoldingPicker *picker = w().holdingPicker;
    SaleForm *form = w().saleForm;

    struct Seen
    {
        bool pickerFiltered = false;
        QString pickerFilter;
        int pickerRows = -1;
        QString lots, price, kind, rate, date, stock, owner;
        QString taxAfterPrice, netAfterPrice, tax, net, without, with;
        int ledgerRows = -1;
        bool formClosedBySave = false;
    };
    auto sellThroughWindows = [&](const QString &lots, Seen &seen) {
        whenModal(ledger, [&] { click(named<QToolButton>(ledger, "ToolButton1")); });
        whenModal(picker, [&] {
            TableCursor &alis = p().AlisDB1();
            seen.pickerFiltered = alis.isFiltered();
            seen.pickerFilter = alis.filter();
            seen.pickerRows = named<DBGrid>(picker, "DBGrid1")->model()->rowCount();
            click(named<QToolButton>(picker, "SpeedButton1"));
        });
        whenModal(form, [&] {
            seen.lots = named<DBEdit>(form, "DBEdit5")->text();
            seen.price = named<DBEdit>(form, "DBEdit3")->text();
            seen.kind = named<DBLookupComboBox>(form, "DBLookupComboBox2")->currentText();
            seen.rate = named<DBEdit>(form, "DBEdit4")->text();
            seen.date = named<DBEdit>(form, "DBEdit2")->text();
            seen.stock = named<DBLookupComboBox>(form, "DBLookupComboBox1")->currentText();
            seen.owner = named<DBEdit>(form, "DBEdit1")->text();
            type(named<DBEdit>(form, "DBEdit3"), QStringLiteral("3"));
            seen.taxAfterPrice = named<QLabel>(form, "Label13")->text();
            seen.netAfterPrice = named<QLabel>(form, "Label11")->text();
            if (!lots.isEmpty())
                type(named<DBEdit>(form, "DBEdit5"), lots);
            seen.tax = named<QLabel>(form, "Label13")->text();
            seen.net = named<QLabel>(form, "Label11")->text();
            named<DBEdit>(form, "DBEdit4")->setFocus(Qt::TabFocusReason); // leaving the lots box writes it, as a user would
            seen.without = named<DBEdit>(form, "DBEdit6")->text();
            seen.with = named<DBEdit>(form, "DBEdit7")->text();
            click(named<QToolButton>(form, "SpeedButton1"));
            seen.formClosedBySave = !form->isVisible();
            whenModal(ledger, [&] {
                seen.ledgerRows = named<DBGrid>(ledger, "DBGrid1")->model()->rowCount();
                click(named<QToolButton>(ledger, "ToolButton8"));
            });
        });
        w().mainWindow->showSales();
    };

    Seen first;
    sellThroughWindows(QStringLiteral("60"), first);
    QVERIFY(first.pickerFiltered);
    QCOMPARE(first.pickerFilter, QStringLiteral("a_satis=false")); // the one filter on unsold purchases
    QCOMPARE(first.pickerRows, 1);
    QCOMPARE(first.lots, QStringLiteral("100"));
    QCOMPARE(first.price, QString());
    QCOMPARE(first.kind, QStringLiteral("Standart"));
    QCOMPARE(first.rate, QStringLiteral("10"));
    QCOMPARE(first.date, formatDate(QDate::currentDate(), QLocale()));
    QCOMPARE(first.stock, QStringLiteral("GARAN"));
    QCOMPARE(first.owner, QStringLiteral("Ayşe Yılmaz"));
    // 100 lots at 3.00 less 0.2 %: 299.40 against 200.00, a gain of 99.40.
    QCOMPARE(first.taxAfterPrice, QStringLiteral("9,94"));
    QCOMPARE(first.netAfterPrice, QStringLiteral("89,46"));
    QCOMPARE(first.tax, QStringLiteral("5,96"));
    QCOMPARE(first.net, QStringLiteral("53,68"));
    QVERIFY2(first.without.contains(QStringLiteral("180,00")), qPrintable(first.without));
    QVERIFY2(first.with.contains(QStringLiteral("179,64")), qPrintable(first.with));
    QVERIFY(first.formClosedBySave);
    QCOMPARE(first.ledgerRows, 1);
    QVERIFY(m_messages.shown.isEmpty()); // the rate equals the fixed rate: no question

    TableCursor &s = p().SatisDB1();
    QCOMPARE(s.state(), TableCursor::State::Browse);
    QCOMPARE(s.field(cols::satis.s_komsuz_tutar).asMoney(), m("180"));
    QCOMPARE(s.field(cols::satis.s_komlu_tutar).asMoney(), m("179.64"));
    QCOMPARE(s.field(cols::satis.a_komsuz_tutar).asMoney(), m("120"));
    QCOMPARE(s.field(cols::satis.a_komlu_tutar).asMoney(), m("120.24"));
    QCOMPARE(s.field(cols::satis.a_lot_adet).asInteger(), 60);
    QCOMPARE(s.field(cols::satis.s_lot_adet).asInteger(), 60);
    QCOMPARE(balance(), afterPurchase + m("179.64"));
    QCOMPARE(stockLots(QStringLiteral("GARAN")), m("40"));
    QCOMPARE(p().HisseDB1().field(cols::hisse.satis_fiyat).asMoney(), m("3"));
    QVERIFY(!p().AlisDB1().isFiltered());
    QCOMPARE(p().AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 40);
    QVERIFY(!p().AlisDB1().field(cols::alis.a_satis).asBoolean());

    // The rest: the lots box keeps the 40 the purchase still holds; a whole sale marks it sold.
    Seen rest;
    sellThroughWindows(QString(), rest);
    QCOMPARE(rest.pickerRows, 1);
    QCOMPARE(rest.lots, QStringLiteral("40"));
    QVERIFY(rest.formClosedBySave);
    QCOMPARE(rest.ledgerRows, 2);
    QCOMPARE(balance(), afterPurchase + m("179.64") + m("119.76"));
    QCOMPARE(stockLots(QStringLiteral("GARAN")), Money());

    // What the database holds, read afresh.
    Books storedBooks(m_setting);
    Portfolio &stored = storedBooks.portfolio();
    stored.open();
    stored.AlisDB1().setFiltered(false);
    QCOMPARE(stored.AlisDB1().recordCount(), 1);
    QVERIFY(stored.AlisDB1().field(cols::alis.a_satis).asBoolean());
    QCOMPARE(stored.AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 40);
    QCOMPARE(stored.SatisDB1().recordCount(), 2);
    stored.SatisDB1().last();
    QCOMPARE(stored.SatisDB1().field(cols::satis.a_lot_adet).asInteger(), 40);
    QCOMPARE(stored.SatisDB1().field(cols::satis.s_komlu_tutar).asMoney(), m("119.76"));
    QCOMPARE(stored.TanimDB1().field(cols::tanim.hesap_durumu).asMoney(), afterPurchase + m("179.64") + m("119.76"));

    // Nothing is left to sell: the picker says so and stays open; closing it makes no sale row.
    bool pickerStayedOpen = false;
    whenModal(picker, [&] {
        click(named<QToolButton>(picker, "SpeedButton1"));
        pickerStayedOpen = picker->isVisible();
        picker->close();
    });
    w().salesLedger->add();
    QVERIFY(pickerStayedOpen);
    QCOMPARE(m_messages.of(Messages::Kind::Notice).size(), 1);
    QCOMPARE(m_messages.of(Messages::Kind::Notice).at(0).text, QStringLiteral("Satılacak Hisse Yok."));
    QCOMPARE(p().SatisDB1().recordCount(), 2);
    QCOMPARE(p().SatisDB1().state(), TableCursor::State::Browse);
    QVERIFY(!p().AlisDB1().isFiltered());
}

// Lots out of range and lots that are not a whole number (an empty box among them) are refused
// with the form left open;
// "Vazgeç" then leaves no sale row and the purchase cursor unfiltered.
void TestSalesWindows::refusalsAndCancelLeaveNoTrace()
{
    buy("GARAN", 100, "2", 0.002);
    const Money before = balance();
    SaleForm *form = w().saleForm;
    QStringList labelsAfterBadLots, formOpen;
    whenModal(w().holdingPicker, [&] { click(named<QToolButton>(w().holdingPicker, "SpeedButton1")); });
    whenModal(form, [&] {
        type(named<DBEdit>(form, "DBEdit3"), QStringLiteral("3"));
        type(named<DBEdit>(form, "DBEdit5"), QStringLiteral("60"));
        const QString tax = named<QLabel>(form, "Label13")->text();
        // A lone minus is no number: the error box, and the labels keep their texts.
        type(named<DBEdit>(form, "DBEdit5"), QStringLiteral("-"));
        QCoreApplication::processEvents();
        labelsAfterBadLots << tax << named<QLabel>(form, "Label13")->text();
        for (const char *lots : {"101", "0", "-", ""}) {
            type(named<DBEdit>(form, "DBEdit5"), QString::fromLatin1(lots));
            QCoreApplication::processEvents();
            click(named<QToolButton>(form, "SpeedButton1"));
            formOpen << (form->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        }
        click(named<QToolButton>(form, "SpeedButton2"));
    });
    w().salesLedger->add();

    QCOMPARE(labelsAfterBadLots.at(1), labelsAfterBadLots.at(0));
    QCOMPARE(formOpen, QStringList({QStringLiteral("open"), QStringLiteral("open"), QStringLiteral("open"), QStringLiteral("open")}));
    const QList<Shown> notices = m_messages.of(Messages::Kind::Notice);
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices.at(0).text, QStringLiteral("Yeterli lotunuz yok."));
    QCOMPARE(notices.at(1).text, QStringLiteral("Yeterli lotunuz yok."));
    QVERIFY(m_messages.of(Messages::Kind::Error).size() >= 3); // while typing and at "Kaydet"
    // An empty lots box is refused by the conversion, not by the lots check.
    QVERIFY2(m_messages.of(Messages::Kind::Error).constLast().text.contains(QStringLiteral("boş")),
             qPrintable(m_messages.of(Messages::Kind::Error).constLast().text));
    QVERIFY(!w().saleForm->isVisible());
    QVERIFY(!w().holdingPicker->isVisible());
    QCOMPARE(p().SatisDB1().recordCount(), 0);
    QCOMPARE(p().SatisDB1().state(), TableCursor::State::Browse);
    QVERIFY(!p().AlisDB1().isFiltered());
    QCOMPARE(p().AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 100);
    QCOMPARE(stockLots(QStringLiteral("GARAN")), m("100"));
    QCOMPARE(balance(), before);
}

// Another program changes the balance meanwhile: the balance step fails, the error box shows it,
// the form stays open with what was typed and no row has changed.
void TestSalesWindows::failedBookingKeepsFormAndRows()
{
    buy("GARAN", 100, "2", 0.002);
    {
        Portfolio other(m_setting);
        other.open();
        other.TanimDB1().edit();
        other.TanimDB1().field(cols::tanim.hesap_durumu).setMoney(m("7"));
        other.TanimDB1().post();
    }
    SaleForm *form = w().saleForm;
    bool openAfterFailure = false;
    QString priceAfter, lotsAfter;
    whenModal(w().holdingPicker, [&] { click(named<QToolButton>(w().holdingPicker, "SpeedButton1")); });
    whenModal(form, [&] {
        type(named<DBEdit>(form, "DBEdit3"), QStringLiteral("3"));
        type(named<DBEdit>(form, "DBEdit5"), QStringLiteral("60"));
        click(named<QToolButton>(form, "SpeedButton1"));
        openAfterFailure = form->isVisible();
        priceAfter = named<DBEdit>(form, "DBEdit3")->text();
        lotsAfter = named<DBEdit>(form, "DBEdit5")->text();
        click(named<QToolButton>(form, "SpeedButton2"));
    });
    w().salesLedger->add();

    QVERIFY(openAfterFailure);
    QVERIFY2(priceAfter.contains(u'3'), qPrintable(priceAfter));
    QCOMPARE(lotsAfter, QStringLiteral("60"));
    QCOMPARE(m_messages.of(Messages::Kind::Error).size(), 1);
    Portfolio stored(m_setting);
    stored.open();
    QCOMPARE(stored.SatisDB1().recordCount(), 0);
    QCOMPARE(stored.AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 100);
    stored.HisseDB1().locate(cols::hisse.hisse, QStringLiteral("GARAN"));
    QCOMPARE(stored.HisseDB1().field(cols::hisse.lot_adet).asMoney(), m("100"));
    QCOMPARE(stored.TanimDB1().field(cols::tanim.hesap_durumu).asMoney(), m("7"));
    QCOMPARE(stored.TanimDB1().field(cols::tanim.stopaj).asMoney(), m("10"));
}

// "Sil" asks its own question, the grid's Ctrl+Delete the grid's; No keeps the sale, Yes deletes
// it and nothing else. On an empty ledger "Sil" still asks and Yes ends in the error box.
void TestSalesWindows::ledgerDeletionAsks()
{
    buy("GARAN", 100, "2", 0.002);
    bookDirectly(10, "3", 10);
    bookDirectly(10, "3", 10);
    const Money afterSales = balance();
    SalesLedger *ledger = w().salesLedger;
    ledger->show();
    QVERIFY(QTest::qWaitForWindowExposed(ledger));
    TableCursor &s = p().SatisDB1();

    click(named<QToolButton>(ledger, "ToolButton5"));
    QCOMPARE(s.recordCount(), 2);
    m_messages.answers = {true};
    click(named<QToolButton>(ledger, "ToolButton5"));
    QCOMPARE(s.recordCount(), 1);

    named<DBGrid>(ledger, "DBGrid1")->setFocus();
    QTest::keyClick(named<DBGrid>(ledger, "DBGrid1"), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.recordCount(), 1);
    m_messages.answers = {true};
    QTest::keyClick(named<DBGrid>(ledger, "DBGrid1"), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.recordCount(), 0);

    m_messages.answers = {true};
    click(named<QToolButton>(ledger, "ToolButton5"));
    const QList<Shown> questions = m_messages.of(Messages::Kind::Question);
    QCOMPARE(questions.size(), 5);
    for (int i : {0, 1, 4}) {
        QCOMPARE(questions.at(i).title, QStringLiteral("Dikkat"));
        QCOMPARE(questions.at(i).text, QStringLiteral("İşlemi silmek istediğinize eminminisiniz?"));
    }
    QCOMPARE(questions.at(2).title, QStringLiteral("Dikkat"));
    QCOMPARE(questions.at(2).text, QStringLiteral("Kayıt silinsin mi?"));
    QCOMPARE(m_messages.of(Messages::Kind::Error).size(), 1);
    click(named<QToolButton>(ledger, "ToolButton8"));
    QVERIFY(!ledger->isVisible());

    QCOMPARE(balance(), afterSales);
    p().AlisDB1().setFiltered(false);
    QCOMPARE(p().AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 80);
    QCOMPARE(stockLots(QStringLiteral("GARAN")), m("80"));
}

void TestSalesWindows::rateQuestionWhenEnteringRateBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("fixedAfter");
    QTest::newRow("Tab, No") << int(Qt::Key_Tab) << false << "10";
    QTest::newRow("Enter, Yes") << int(Qt::Key_Return) << true << "15";
}

// A stored sale with its own rate of 15, opened with "İncele" while the fixed rate is 10: coming
// into the rate box from the lots box asks at once. The answer stays even when the form is then
// left with "Vazgeç".
void TestSalesWindows::rateQuestionWhenEnteringRateBox()
{
    QFETCH(int, key);
    QFETCH(bool, yes);
    QFETCH(QString, fixedAfter);
    buy("GARAN", 100, "2", 0.002);
    bookDirectly(10, "3", 15);
    const Money afterSale = balance();
    SaleForm *form = w().saleForm;
    QWidget *focusAfterKey = nullptr;
    int questionsBeforeKey = -1;
    m_messages.answers = {yes};
    whenModal(form, [&] {
        named<DBEdit>(form, "DBEdit5")->setFocus(Qt::TabFocusReason);
        questionsBeforeKey = int(m_messages.of(Messages::Kind::Question).size());
        pressAndRelease(named<DBEdit>(form, "DBEdit5"), Qt::Key(key));
        focusAfterKey = form->focusWidget();
        click(named<QToolButton>(form, "SpeedButton2"));
    });
    SalesLedger *ledger = w().salesLedger;
    ledger->show();
    click(named<QToolButton>(ledger, "ToolButton3"));
    ledger->close();

    QCOMPARE(questionsBeforeKey, 0);
    QCOMPARE(focusAfterKey, static_cast<QWidget *>(named<DBEdit>(form, "DBEdit4")));
    const QList<Shown> questions = m_messages.of(Messages::Kind::Question);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.at(0).title, QStringLiteral("Önemli"));
    QCOMPARE(questions.at(0).text, RateQuestion);
    QCOMPARE(p().TanimDB1().field(cols::tanim.stopaj).asMoney(), Money::fromDecimalString(fixedAfter));
    QCOMPARE(p().SatisDB1().field(cols::satis.stopaj).asFloat(), 15.0);
    QCOMPARE(p().SatisDB1().state(), TableCursor::State::Browse);
    QCOMPARE(balance(), afterSale);
}

int main(int argc, char **argv)
{
    VelmorApplication app(argc, argv);
    TestSalesWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saleswindows.moc"
