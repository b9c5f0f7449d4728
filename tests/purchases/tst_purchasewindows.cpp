// The purchase ledger and the purchase entry form as the user meets them: the real program on a
// fresh demo database (balance 100.000,00, kinds Standart 0.002, İndirimli 0.0015, Komisyonsuz 0),
// on the offscreen platform with Turkish separators; only message box answers are scripted.
#include "dbcontrols/dbcheckbox.h"
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dbgrid.h"
#include "dbcontrols/dblookupcombobox.h"
#include "dbcontrols/dbtext.h"
#include "keysteps.h"
#include "ledgerreads.h"
#include "modalsteps.h"
#include "purchases/purchaseform.h"
#include "purchases/purchaseledger.h"
#include "books/purchase.h"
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

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Presses Return on whichever widget has the focus; in the purchase form that moves the focus on
// to the next input, as the tests check after each call.
void enter()
{
    QTest::keyClick(focused(), Qt::Key_Return);
}

// Puts the focus into an edit and selects its text, as a click and Ctrl+A do.
void retype(DBEdit *edit, const QString &text)
{
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    // Typing over the selection replaces the old value whole, so a stored "100" retyped as "50"
    // becomes 50, not 10050.
    type(text);
}

} // namespace

// Each test function runs on a new demo database and a new Program, made in init and destroyed in
// cleanup, so no test sees the purchases or balance left by another.
class TestPurchaseWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test function, so every number and date in these tests is written with
    // Turkish separators.
    void initTestCase();
    void init();
    void cleanup();

    void windowsLookAsDesigned();
    void addFromMainWindowBooksPurchase();
    void inspectChangeMovesBalanceByDifference();
    void cancelAndUnchangedSaveLeaveBooks();
    // Supplies the two rows of deleteAsks, one for each answer to the delete question.
    void deleteAsks_data();
    void deleteAsks();
    void balanceLabels();
    void commissionRateByMouseAndKeyboard();
    void refusedInputKeepsWhatWasTyped();

private:
    // Shortcuts into the running program; they are only usable between init and cleanup, while
    // m_program exists.
    Books &books() { return m_program->books(); }
    Portfolio &p() { return m_program->portfolio(); }
    PurchaseLedger &ledger() { return *m_program->windows().purchaseLedger; }
    PurchaseForm &form() { return *m_program->windows().purchaseForm; }
    // The account balance as the books hold it now; tests compare it before and after a form is
    // saved or cancelled.
    Money balance() { return balanceOf(books()); }
    Money stockLots(const QString &code) { return stockLotsOf(books(), code); }
    // A stored purchase, booked as the form books it.
    void book(const char *stock, int lots, const char *price, const char *kind, double rate);
    void showLedger();

    // Makes each test's database and gives the directory that also holds the settings file.
    TestDatabases m_dbs;
    QString m_setting;
    // Records each message box the program shows and answers questions with its scripted answer;
    // the tests read what was shown and set the answer.
    ScriptedMessages m_messages;
    std::unique_ptr<VelmorSettings> m_settings;
    // Program is given *m_settings, so cleanup resets m_program before the next init replaces the
    // settings it was built on.
    std::unique_ptr<Program> m_program;
};

void TestPurchaseWindows::initTestCase()
{
    // With this locale, thousands are grouped with "." and decimals follow ",", as in "100.000,00"
    // and "12,5".
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestPurchaseWindows::init()
{
    // Started before the Program is built and stopped only after it is destroyed, so the program's
    // whole life falls inside the scripted span.
    m_messages.start();
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
    // A new SQLite database for this test; the returned setting is what the Program and the fresh
    // Books and Portfolio in the tests open.
    m_setting = m_dbs.create(Engine::Sqlite, true);
    m_program = std::make_unique<Program>(m_setting, *m_settings);
}

void TestPurchaseWindows::cleanup()
{
    // The Program goes before recording stops, so anything shown while it shuts down is still
    // scripted.
    m_program.reset();
    m_messages.stop();
}

// Books a purchase through the same steps a save from the form takes: append a row, capture it as
// shown, fill the fields, then save against that capture, so balance and stock lots move as after
// a real save.
void TestPurchaseWindows::book(const char *stock, int lots, const char *price, const char *kind, double rate)
{
    // Every purchase booked here is dated 6 May 2024.
    appendPurchase(books(), QDate(2024, 5, 6));
    // The capture is taken on the empty new row, before any field is set, just as the form takes
    // it when it opens; savePurchase is handed it.
    const PurchaseAtShow atShow = capturePurchaseAtShow(books());
    TableCursor &a = p().AlisDB1();
    a.field(cols::alis.hisse_adi).setString(QString::fromLatin1(stock));
    a.field(cols::alis.a_deger_fiyat).setMoney(m(price));
    a.field(cols::alis.a_lot_adet).setInteger(lots);
    a.field(cols::alis.a_komaciklama).setString(QString::fromUtf8(kind));
    // The rate is set as given and not looked up from the kind, so callers pass matching pairs
    // such as "Standart" with 0.002.
    a.field(cols::alis.a_komisyon).setFloat(rate);
    savePurchase(books(), atShow);
}

void TestPurchaseWindows::showLedger()
{
    // Shown without blocking, unlike the modal windows opened by a click, so the test can go on
    // acting on the ledger.
    ledger().show();
    // Active before anything opens over it, so that its activation cannot arrive late.
    QVERIFY(QTest::qWaitForWindowActive(&ledger()));
}

void TestPurchaseWindows::windowsLookAsDesigned()
{
    showLedger();
    PurchaseLedger &l = ledger();
    QCOMPARE(l.windowTitle(), QStringLiteral("Alış İşlemleri"));
    // The design size, or more where the font needs more room.
    QVERIFY(l.width() >= 737 && l.height() >= 527);
    const QStringList buttons{named<QToolButton>(l, "ToolButton1")->text(), named<QToolButton>(l, "ToolButton3")->text(), named<QToolButton>(l, "ToolButton8")->text(), named<QToolButton>(l, "ToolButton7")->text()};
    // The "İncele" text keeps its surrounding spaces; the comparison is exact.
    QCOMPARE(buttons, (QStringList{"&Ekle", "      İ&ncele     ", "&Sil", "&Kapat"}));
    QVERIFY(named<QToolButton>(l, "ToolButton3")->width() >= 75 && named<QToolButton>(l, "ToolButton3")->height() >= 21);

    const QHeaderView *header = named<DBGrid>(l, "DBGrid1")->horizontalHeader();
    const QStringList titles{"Hisse Sahibi", "Hisse Adı", "Alış Tarihi", "Lot Fiyatı", "Komisyon", "Lot Adeti", "Kom.suz Tutar", "Tutar"};
    const QList<int> widths{87, 77, 60, 81, 93, 60, 92, 94};
    QCOMPARE(header->count(), titles.size());
    for (int c = 0; c < titles.size(); ++c) {
        QCOMPARE(named<DBGrid>(l, "DBGrid1")->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
        QVERIFY(named<DBGrid>(l, "DBGrid1")->columnWidth(c) >= widths[c]);
    }
    QVERIFY(named<DBGrid>(l, "DBGrid1")->isReadOnly());
    QVERIFY(named<DBGrid>(l, "DBGrid1")->verticalHeader()->isVisible());

    // Nothing bought yet: both totals are zero in "#,###.00", which writes no integer digit.
    const QStringList panels{"Kayıt:", "0", "0", "Toplam:", ",00", ",00", ""};
    // Panels 4 and 5 hold the sums of the amounts without and with commission, as the later tests
    // read them.
    const QList<int> panelWidths{50, 50, 50, 320, 100, 100, 50};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(l.panel(i)->text(), panels[i]);
        QVERIFY(l.panel(i)->width() >= panelWidths[i]);
    }

    // whenModal sets steps to run once the form opens modally and then closes it; the click on
    // "Ekle" below opens it and returns only after the steps and the closing, so the checks after
    // it see the form gone.
    whenModal(&form(), AfterSteps::Close, [this] {
        PurchaseForm &f = form();
        QCOMPARE(f.windowTitle(), QStringLiteral("Hisse Alış İşlemi"));
        QCOMPARE(named<QTabWidget>(f, "PageControl1")->tabText(0), QStringLiteral("Hisse Alış "));
        QCOMPARE(named<QToolButton>(f, "SpeedButton1")->text(), QStringLiteral("&Kaydet"));
        QCOMPARE(named<QToolButton>(f, "SpeedButton2")->text(), QStringLiteral("&Vazgeç"));
        // A new purchase has no price yet: no lots to buy; the balance is all there.
        QCOMPARE(named<QLabel>(f, "Label9")->text(), QString());
        // The label shows the balance with a " TL" suffix, while DBText1 shows the same value in
        // the currency format with "₺".
        QCOMPARE(named<QLabel>(f, "Label13")->text(), QStringLiteral("100.000,00 TL"));
        QCOMPARE(named<DBText>(f, "DBText1")->toolTip(), QStringLiteral("Hesap Durumu"));
        QCOMPARE(named<DBText>(f, "DBText1")->text(), QStringLiteral("₺100.000,00"));
        QVERIFY(named<DBEdit>(f, "DBEdit6")->isReadOnly() && named<DBEdit>(f, "DBEdit7")->isReadOnly());
        QCOMPARE(named<DBEdit>(f, "DBEdit1")->text(), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(named<DBEdit>(f, "DBEdit2")->text(), formatDate(QDate::currentDate(), QLocale()));
        // Tab order, starting where the form puts the focus.
        QCOMPARE(focused(), named<DBEdit>(f, "DBEdit1"));
        const QList<QWidget *> order{named<DBEdit>(f, "DBEdit1"), named<DBLookupComboBox>(f, "DBLookupComboBox1"), named<DBEdit>(f, "DBEdit2"), named<DBEdit>(f, "DBEdit3"), named<DBLookupComboBox>(f, "DBLookupComboBox2"),
                                     named<DBEdit>(f, "DBEdit5"), named<DBEdit>(f, "DBEdit6"), named<DBEdit>(f, "DBEdit7"), named<DBCheckBox>(f, "DBCheckBox1")};
        // Starts at 1: the first widget of the order already holds the focus.
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused(), order[i]);
        }
        // Enter walks the inputs and passes over the worked-out amounts, which cannot be typed into.
        named<DBEdit>(f, "DBEdit5")->setFocus(Qt::TabFocusReason);
        enter();
        QCOMPARE(focused(), named<DBCheckBox>(f, "DBCheckBox1"));
        // Enter on the last input moves nowhere further and does not close the form.
        QVERIFY(f.isVisible());
    });
    QTest::mouseClick(named<QToolButton>(l, "ToolButton1"), Qt::LeftButton);
    QVERIFY(!form().isVisible());
    // Closed without saving: the new row was not stored.
    QCOMPARE(p().AlisDB1().recordCount(), 0);
}

void TestPurchaseWindows::addFromMainWindowBooksPurchase()
{
    const Money opening = balance();
    MainWindow &main = m_program->mainWindow();
    // The ledger is opened modally by the main window action below; its steps register the form's
    // steps in turn, so they apply to the form that "Ekle" opens from inside the ledger.
    whenModal(&ledger(), AfterSteps::Close, [this] {
        whenModal(&form(), AfterSteps::Close, [this] {
            PurchaseForm &f = form();
            QCOMPARE(focused(), named<DBEdit>(f, "DBEdit1"));
            enter();
            QCOMPARE(focused(), named<DBLookupComboBox>(f, "DBLookupComboBox1"));
            // Choosing in the lookup moves the stock table's cursor to the chosen stock, which is
            // why HisseDB1 is read next.
            QTest::keyClick(focused(), Qt::Key_Down); // the first stock of the list
            QCOMPARE(p().HisseDB1().field(cols::hisse.hisse).asString(), QStringLiteral("AKBNK"));
            enter();
            // Two presses: from the stock lookup to the date, then from the date to the price.
            enter();
            QCOMPARE(focused(), named<DBEdit>(f, "DBEdit3"));
            type(QStringLiteral("10"));
            enter();
            QCOMPARE(focused(), named<DBLookupComboBox>(f, "DBLookupComboBox2"));
            // Choosing "Standart" copies its rate, 0.002, into the purchase's commission column.
            QTest::keyClick(focused(), Qt::Key_Down); // Standart
            QCOMPARE(p().AlisDB1().field(cols::alis.a_komisyon).asFloat(), 0.002);
            enter();
            QCOMPARE(focused(), named<DBEdit>(f, "DBEdit5"));
            type(QStringLiteral("100"));
            enter();
            // The amounts of the row follow the lots as soon as they are in their column.
            QCOMPARE(focused(), named<DBCheckBox>(f, "DBCheckBox1"));
            // Worked: 100 lots at 10 cost 1.000,00; with 0.002 commission 1000 × 1.002 = 1.002,00;
            // 100.000 / 10 buys 10000 lots; 100.000 − 1.002 leaves 98.998,00.
            QCOMPARE(named<DBEdit>(f, "DBEdit6")->text(), QStringLiteral("₺1.000,00"));
            QCOMPARE(named<DBEdit>(f, "DBEdit7")->text(), QStringLiteral("₺1.002,00"));
            QCOMPARE(named<QLabel>(f, "Label9")->text(), QStringLiteral("10000"));
            QCOMPARE(named<QLabel>(f, "Label13")->text(), QStringLiteral("98.998,00 TL"));
            QTest::mouseClick(named<QToolButton>(f, "SpeedButton1"), Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
        QTest::mouseClick(named<QToolButton>(ledger(), "ToolButton1"), Qt::LeftButton);
        // Back in the ledger: the new purchase is listed and counted.
        QCOMPARE(named<DBGrid>(ledger(), "DBGrid1")->model()->rowCount(), 1);
        QCOMPARE(ledger().panel(4)->text(), QStringLiteral("1.000,00"));
        QCOMPARE(ledger().panel(5)->text(), QStringLiteral("1.002,00"));
        QTest::mouseClick(named<QToolButton>(ledger(), "ToolButton7"), Qt::LeftButton);
    });
    // The action opens the ledger modally and returns once the ledger's steps have closed it.
    named<QAction>(main, "HisseAl1")->trigger();
    QVERIFY(!ledger().isVisible());
    // Not one message box appeared on the whole path from menu to saved purchase.
    QVERIFY(m_messages.shown.isEmpty());

    // What the database holds, read afresh.
    Books storedBooks(m_setting);
    Portfolio &stored = storedBooks.portfolio();
    stored.open();
    QCOMPARE(stored.AlisDB1().recordCount(), 1);
    QCOMPARE(stored.AlisDB1().field(cols::alis.hisse_sahibi).asString(), QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(stored.AlisDB1().field(cols::alis.hisse_adi).asString(), QStringLiteral("AKBNK"));
    QCOMPARE(stored.AlisDB1().field(cols::alis.a_tar).asDate(), QDate::currentDate());
    QCOMPARE(stored.AlisDB1().field(cols::alis.a_komaciklama).asString(), QStringLiteral("Standart"));
    QCOMPARE(stored.AlisDB1().field(cols::alis.a_komlu_tutar).asMoney(), m("1002"));
    // The balance went down by the amount with commission.
    QCOMPARE(stored.TanimDB1().field(cols::tanim.hesap_durumu).asMoney(), opening - m("1002"));
    QVERIFY(stored.HisseDB1().locate(cols::hisse.hisse, QStringLiteral("AKBNK")));
    // The stock row now records the lots bought and their price.
    QCOMPARE(stored.HisseDB1().field(cols::hisse.lot_adet).asMoney(), m("100"));
    QCOMPARE(stored.HisseDB1().field(cols::hisse.alis_fiyat).asMoney(), m("10"));
}

void TestPurchaseWindows::inspectChangeMovesBalanceByDifference()
{
    // Stored at 100 lots × 10 × 1.002 = 1002; the checks below measure from the balance after
    // this.
    book("GARAN", 100, "10", "Standart", 0.002);
    const Money afterBuy = balance();
    showLedger();
    PurchaseLedger &l = ledger();
    whenModal(&form(), AfterSteps::Close, [this] {
        PurchaseForm &f = form();
        // Opened to inspect, the row is only browsed until a key changes a field.
        QCOMPARE(p().AlisDB1().state(), TableCursor::State::Browse);
        // The amount the purchase had when the form opened, against which the saved amount is
        // compared.
        QCOMPARE(f.capturedAtShow().amountWithCommission, m("1002"));
        retype(named<DBEdit>(f, "DBEdit5"), QStringLiteral("50"));
        QCOMPARE(p().AlisDB1().state(), TableCursor::State::Edit);
        // Saved straight from the field being typed in.
        QTest::mouseClick(named<QToolButton>(f, "SpeedButton1"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
    });
    // A double click on the row inspects it, as "İncele" does.
    const QRect row = named<DBGrid>(l, "DBGrid1")->visualRect(named<DBGrid>(l, "DBGrid1")->model()->index(0, 1));
    // Double clicks the centre of the row's "Hisse Adı" cell.
    QTest::mouseDClick(named<DBGrid>(l, "DBGrid1")->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(m_messages.shown.isEmpty());
    // 50 lots cost 50 × 10 × 1.002 = 501, so the balance gets back 1002 − 501 = 501.
    QCOMPARE(balance(), afterBuy + m("501"));
    QCOMPARE(stockLots(QStringLiteral("GARAN")), m("50"));
    // The ledger's total with commission now holds only the changed purchase.
    QCOMPARE(l.panel(5)->text(), QStringLiteral("501,00"));

    // Again with "İncele", to 70 lots: both move by the difference from the stored 50.
    whenModal(&form(), AfterSteps::Close, [this] {
        retype(named<DBEdit>(form(), "DBEdit5"), QStringLiteral("70"));
        // This time Enter puts the lots into their column before the save.
        enter();
        QTest::mouseClick(named<QToolButton>(form(), "SpeedButton1"), Qt::LeftButton);
    });
    QTest::mouseClick(named<QToolButton>(l, "ToolButton3"), Qt::LeftButton);
    // 70 lots cost 701,40; against the stored 501 that is 200,40 more taken from the balance.
    QCOMPARE(balance(), afterBuy + m("501") - m("200.4"));
    QCOMPARE(stockLots(QStringLiteral("GARAN")), m("70"));
}

void TestPurchaseWindows::cancelAndUnchangedSaveLeaveBooks()
{
    book("GARAN", 100, "10", "Standart", 0.002);
    const Money opening = balance();
    showLedger();
    PurchaseLedger &l = ledger();
    TableCursor &alis = p().AlisDB1();

    // "Vazgeç" after "Ekle", and Escape after "Ekle": no new row either way.
    for (const bool escape : {false, true}) {
        whenModal(&form(), AfterSteps::Close, [this, escape] {
            // Only a price is typed into the new row before it is dropped.
            retype(named<DBEdit>(form(), "DBEdit3"), QStringLiteral("7"));
            enter();
            if (escape)
                QTest::keyClick(focused(), Qt::Key_Escape);
            else
                QTest::mouseClick(named<QToolButton>(form(), "SpeedButton2"), Qt::LeftButton);
            QVERIFY(!form().isVisible());
        });
        QTest::mouseClick(named<QToolButton>(l, "ToolButton1"), Qt::LeftButton);
        // After either way of leaving, the cursor is back to browsing and the appended row is
        // gone.
        QCOMPARE(alis.state(), TableCursor::State::Browse);
        QCOMPARE(alis.recordCount(), 1);
        QCOMPARE(named<DBGrid>(l, "DBGrid1")->model()->rowCount(), 1);
    }

    // "Vazgeç" after changes to a stored purchase restores its values.
    whenModal(&form(), AfterSteps::Close, [this] {
        retype(named<DBEdit>(form(), "DBEdit5"), QStringLiteral("3"));
        enter();
        // Enter has put the 3 into the column, so "Vazgeç" has to undo a value already in the row,
        // not only typed text.
        QCOMPARE(p().AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 3);
        QTest::mouseClick(named<QToolButton>(form(), "SpeedButton2"), Qt::LeftButton);
    });
    QTest::mouseClick(named<QToolButton>(l, "ToolButton3"), Qt::LeftButton);
    QCOMPARE(alis.state(), TableCursor::State::Browse);
    QCOMPARE(alis.field(cols::alis.a_lot_adet).asInteger(), 100);
    // The form's lot field shows the restored value too.
    QCOMPARE(named<DBEdit>(form(), "DBEdit5")->text(), QStringLiteral("100"));

    // Inspected, walked through with Enter and saved unchanged: nothing moves.
    whenModal(&form(), AfterSteps::Close, [this] {
        // Six presses walk from the owner through stock, date, price, kind and lots to the
        // checkbox.
        for (int i = 0; i < 6; ++i)
            enter();
        QCOMPARE(focused(), named<DBCheckBox>(form(), "DBCheckBox1"));
        // Walking with Enter changes nothing, so the row is still only browsed and the save has no
        // difference to book.
        QCOMPARE(p().AlisDB1().state(), TableCursor::State::Browse);
        QTest::mouseClick(named<QToolButton>(form(), "SpeedButton1"), Qt::LeftButton);
        QVERIFY(!form().isVisible());
    });
    QTest::mouseClick(named<QToolButton>(l, "ToolButton3"), Qt::LeftButton);
    QCOMPARE(balance(), opening);
    QCOMPARE(stockLots(QStringLiteral("GARAN")), m("100"));
    QVERIFY(m_messages.shown.isEmpty());
}

// The rows are named after the two answers to the delete question.
void TestPurchaseWindows::deleteAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Evet") << true;
    QTest::newRow("Hayır") << false;
}

void TestPurchaseWindows::deleteAsks()
{
    QFETCH(bool, yes);
    book("GARAN", 100, "10", "Standart", 0.002);
    // 3 lots at 3,3333 are 9,9999; with 0.0015 commission that is 10,0149, shown as 10,01.
    book("AKBNK", 3, "3.3333", "İndirimli", 0.0015);
    const Money opening = balance();
    showLedger();
    PurchaseLedger &l = ledger();
    QCOMPARE(l.panel(5)->text(), QStringLiteral("1.012,01")); // 1002 + 10.0149
    // The delete acts on the current row; on the first one, GARAN, as the checks below show.
    p().AlisDB1().first();
    // The scripted reply to the question the delete asks.
    m_messages.answer = yes;
    QTest::mouseClick(named<QToolButton>(l, "ToolButton8"), Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].kind, Messages::Kind::Question);
    QCOMPARE(m_messages.shown[0].title, QStringLiteral("Dikkat"));
    QCOMPARE(m_messages.shown[0].text, QStringLiteral("Kayıt Silinecek Eminmisiniz?"));
    // Yes gives the deleted purchase's 1002 back to the balance and removes GARAN's lots; No
    // leaves everything as it was.
    QCOMPARE(balance(), yes ? opening + m("1002") : opening);
    QCOMPARE(p().AlisDB1().recordCount(), yes ? 1 : 2);
    QCOMPARE(stockLots(QStringLiteral("GARAN")), yes ? Money() : m("100"));
    // After a delete only AKBNK's 10,0149 is left in the total with commission.
    QCOMPARE(l.panel(5)->text(), yes ? QStringLiteral("10,01") : QStringLiteral("1.012,01"));

    // A separate Portfolio on the same setting confirms the delete, or its absence, was committed.
    Portfolio stored(m_setting);
    stored.open();
    QCOMPARE(stored.AlisDB1().recordCount(), yes ? 1 : 2);
    // The stored balance matches the one the program reads.
    QCOMPARE(stored.TanimDB1().field(cols::tanim.hesap_durumu).asMoney(), balance());
}

void TestPurchaseWindows::balanceLabels()
{
    TableCursor &tanim = p().TanimDB1();
    // The balance is set straight in its table to 1000, so the form's labels work from small
    // numbers.
    tanim.edit();
    tanim.field(cols::tanim.hesap_durumu).setMoney(m("1000"));
    tanim.post();
    showLedger();
    whenModal(&form(), AfterSteps::Close, [this] {
        PurchaseForm &f = form();
        // Kept to check that the form only ever grows to fit a longer label.
        const int width = f.width();
        named<DBEdit>(f, "DBEdit3")->setFocus(Qt::MouseFocusReason);
        // The first key: the price is not in its column yet, nothing is bought.
        type(QStringLiteral("3"));
        QCOMPARE(named<QLabel>(f, "Label9")->text(), QString());
        QCOMPARE(named<QLabel>(f, "Label13")->text(), QStringLiteral("1.000,00 YTL"));
        enter();
        QCOMPARE(named<QLabel>(f, "Label9")->text(), QStringLiteral("333"));
        // After Enter the price 3 is in its column: 1000 / 3 buys 333 whole lots, and the suffix
        // is " TL" again.
        QCOMPARE(named<QLabel>(f, "Label13")->text(), QStringLiteral("1.000,00 TL"));
        // A key in the price field once more: " YTL".
        named<DBEdit>(f, "DBEdit3")->setFocus(Qt::MouseFocusReason);
        // End changes no text; any key in the price field is enough.
        QTest::keyClick(focused(), Qt::Key_End);
        QCOMPARE(named<QLabel>(f, "Label13")->text(), QStringLiteral("1.000,00 YTL"));
        // 334 lots at 3 with the standard rate cost 1004.004: the balance goes below zero.
        named<DBLookupComboBox>(f, "DBLookupComboBox2")->setFocus(Qt::TabFocusReason);
        // Down picks the first kind, "Standart", and Enter moves on to the lots.
        QTest::keyClick(focused(), Qt::Key_Down);
        enter();
        type(QStringLiteral("334"));
        enter();
        // 1000 − 1004,004 = −4,004, shown with two decimals.
        QCOMPARE(named<QLabel>(f, "Label13")->text(), QStringLiteral("-4,00 TL"));
        // A price of zero buys nothing: the lot label keeps its text.
        retype(named<DBEdit>(f, "DBEdit3"), QStringLiteral("0"));
        enter();
        QCOMPARE(named<QLabel>(f, "Label9")->text(), QStringLiteral("333"));
        // At price zero the 334 lots cost nothing, so the whole balance is shown again.
        QCOMPARE(named<QLabel>(f, "Label13")->text(), QStringLiteral("1.000,00 TL"));
        // A long balance is shown whole: the form widens rather than cut its first digits.
        const QString shown = named<QLabel>(f, "Label13")->text();
        const QString longest = QStringLiteral("-922.337.203.685.477,58 YTL");
        named<QLabel>(f, "Label13")->setText(longest);
        // Waited for, since the label and form lay themselves out again after the text changes.
        QTRY_VERIFY(named<QLabel>(f, "Label13")->contentsRect().width()
                    >= named<QLabel>(f, "Label13")->fontMetrics().horizontalAdvance(longest));
        QVERIFY(f.width() >= width);
        // The shown text is put back before the form closes.
        named<QLabel>(f, "Label13")->setText(shown);
        QTest::mouseClick(named<QToolButton>(f, "SpeedButton2"), Qt::LeftButton);
    });
    // "Ekle" opens a new row that "Vazgeç" discards.
    QTest::mouseClick(named<QToolButton>(ledger(), "ToolButton1"), Qt::LeftButton);

    // Shown again on another purchase: its own figures, none of the last one's.
    whenModal(&form(), AfterSteps::Close, [this] {
        QCOMPARE(named<QLabel>(form(), "Label9")->text(), QString());
        QCOMPARE(named<QLabel>(form(), "Label13")->text(), QStringLiteral("1.000,00 TL"));
    });
    QTest::mouseClick(named<QToolButton>(ledger(), "ToolButton1"), Qt::LeftButton);
    // Neither of the two rows opened by "Ekle" was stored.
    QCOMPARE(p().AlisDB1().recordCount(), 0);
}

void TestPurchaseWindows::commissionRateByMouseAndKeyboard()
{
    // Stored with "Standart": 100 lots at 10, 1000 without commission.
    book("GARAN", 100, "10", "Standart", 0.002);
    showLedger();
    whenModal(&form(), AfterSteps::Close, [this] {
        PurchaseForm &f = form();
        TableCursor &alis = p().AlisDB1();
        DBLookupComboBox *kinds = named<DBLookupComboBox>(f, "DBLookupComboBox2");
        QCOMPARE(kinds->currentText(), QStringLiteral("Standart"));

        // By mouse: the list closes on "İndirimli" and the rate follows.
        kinds->showPopup();
        QAbstractItemView *view = kinds->view();
        QTRY_VERIFY(view->isVisible());
        const QRect item = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        // Waited for, as the choice is applied after the list closes; 1000 × 1.0015 = 1001,5.
        QTRY_COMPARE(alis.field(cols::alis.a_komisyon).asFloat(), 0.0015);
        QCOMPARE(alis.field(cols::alis.a_komaciklama).asString(), QStringLiteral("İndirimli"));
        QCOMPARE(alis.field(cols::alis.a_komlu_tutar).asMoney(), m("1001.5"));
        QCOMPARE(named<DBEdit>(f, "DBEdit7")->text(), QStringLiteral("₺1.001,50"));

        // By keyboard on the closed list: the rate is copied when the key comes up.
        kinds->setFocus(Qt::TabFocusReason);
        // Down on the closed list moves from "İndirimli" to the next kind, "Komisyonsuz", with
        // rate 0: the amount is the bare 1000.
        QTest::keyClick(kinds, Qt::Key_Down);
        QCOMPARE(alis.field(cols::alis.a_komaciklama).asString(), QStringLiteral("Komisyonsuz"));
        QCOMPARE(alis.field(cols::alis.a_komisyon).asFloat(), 0.0);
        QCOMPARE(alis.field(cols::alis.a_komlu_tutar).asMoney(), m("1000"));
        QTest::mouseClick(named<QToolButton>(f, "SpeedButton2"), Qt::LeftButton);
    });
    // Inspects the stored purchase; its steps change the kind twice and then cancel.
    QTest::mouseClick(named<QToolButton>(ledger(), "ToolButton3"), Qt::LeftButton);
    // "Vazgeç" gave the purchase back its own kind and rate.
    QCOMPARE(p().AlisDB1().field(cols::alis.a_komaciklama).asString(), QStringLiteral("Standart"));
    QCOMPARE(p().AlisDB1().field(cols::alis.a_komisyon).asFloat(), 0.002);
}

void TestPurchaseWindows::refusedInputKeepsWhatWasTyped()
{
    const Money opening = balance();
    showLedger();
    whenModal(&form(), AfterSteps::Close, [this] {
        PurchaseForm &f = form();
        // A decimal comma, as the Turkish locale writes 12.5.
        retype(named<DBEdit>(f, "DBEdit3"), QStringLiteral("12,5"));
        enter();
        retype(named<DBEdit>(f, "DBEdit5"), QStringLiteral("10"));
        // No stock chosen: refused before anything is written.
        QTest::mouseClick(named<QToolButton>(f, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].kind, Messages::Kind::Error);
        QVERIFY2(m_messages.shown[0].text.contains(QStringLiteral("hisse seçin")), qPrintable(m_messages.shown[0].text));
        QVERIFY(f.isVisible());
        QCOMPARE(p().AlisDB1().state(), TableCursor::State::Insert);
        // The 10 typed without Enter reached its column when the save was tried, though nothing
        // was stored.
        QCOMPARE(p().AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 10);

        // A lot count with decimals cannot go into its column: the field keeps the text to correct.
        named<DBLookupComboBox>(f, "DBLookupComboBox1")->setFocus(Qt::TabFocusReason);
        // Down picks the first stock, AKBNK, so the stock check passes and the lot check is the
        // one that refuses.
        QTest::keyClick(focused(), Qt::Key_Down);
        retype(named<DBEdit>(f, "DBEdit5"), QStringLiteral("1,5"));
        QTest::mouseClick(named<QToolButton>(f, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(m_messages.shown.size(), 2);
        QCOMPARE(m_messages.shown[1].kind, Messages::Kind::Error);
        QVERIFY2(m_messages.shown[1].text.contains(QStringLiteral("Lot")), qPrintable(m_messages.shown[1].text));
        QVERIFY(f.isVisible());
        QCOMPARE(named<DBEdit>(f, "DBEdit5")->text(), QStringLiteral("1,5"));
        // The price entered earlier is untouched by the refusals.
        QCOMPARE(named<DBEdit>(f, "DBEdit3")->text(), QStringLiteral("₺12,50"));
        QCOMPARE(p().AlisDB1().field(cols::alis.a_deger_fiyat).asMoney(), m("12.5"));

        // Lots whose amount leaves Money's range: told when they go into the column and again on
        // saving, naming the amount and its largest value, and nothing is written.
        const QString tooLarge = QStringLiteral("Komisyonsuz Tutar (Lot Fiyatı × Lot Adeti) en çok 92.233.720.368 TL olabilir; "
                                                "lot fiyatını ya da lot adedini küçültün.");
        // At 12,5 a lot, this many lots give an amount beyond the largest value the message names.
        retype(named<DBEdit>(f, "DBEdit5"), QStringLiteral("99999999999"));
        enter();
        // Waited for, as the message need not be shown within the key click.
        QTRY_COMPARE(m_messages.shown.size(), 3);
        QCOMPARE(m_messages.shown[2].text, tooLarge);
        // The refused field keeps the focus and the text, to be corrected where it stands.
        QCOMPARE(focused(), named<DBEdit>(f, "DBEdit5"));
        QCOMPARE(named<DBEdit>(f, "DBEdit5")->text(), QStringLiteral("99999999999"));
        named<DBEdit>(f, "DBEdit5")->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(named<QToolButton>(f, "SpeedButton1"), Qt::LeftButton);
        // The save refuses the same lots with the same message.
        QCOMPARE(m_messages.shown.size(), 4);
        QCOMPARE(m_messages.shown[3].text, tooLarge);
        QVERIFY(f.isVisible());
        QCOMPARE(p().AlisDB1().state(), TableCursor::State::Insert);
        // The refused saves wrote nothing: the row is still being inserted and none is stored.
        QCOMPARE(p().AlisDB1().recordCount(), 0);

        // A date that is no date: the same, by Enter and by Tab.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            // Each key must add exactly one message.
            const qsizetype before = m_messages.shown.size();
            retype(named<DBEdit>(f, "DBEdit2"), QStringLiteral("32.13.2025"));
            QTest::keyClick(focused(), key);
            QTRY_COMPARE(m_messages.shown.size(), before + 1);
            QCOMPARE(m_messages.shown.constLast().kind, Messages::Kind::Error);
            QCOMPARE(focused(), named<DBEdit>(f, "DBEdit2"));
            QCOMPARE(named<DBEdit>(f, "DBEdit2")->text(), QStringLiteral("32.13.2025"));
        }
        // A real date, so the form can save later.
        retype(named<DBEdit>(f, "DBEdit2"), QStringLiteral("06.05.2024"));
        enter();

        // Corrected, the same form saves.
        retype(named<DBEdit>(f, "DBEdit5"), QStringLiteral("2"));
        QTest::mouseClick(named<QToolButton>(f, "SpeedButton1"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
    });
    QTest::mouseClick(named<QToolButton>(ledger(), "ToolButton1"), Qt::LeftButton);
    // Two refusals on saving, two for the lots that were too large and one for each key on the bad
    // date: six, and none on the final save.
    QCOMPARE(m_messages.shown.size(), 6);
    QCOMPARE(p().AlisDB1().recordCount(), 1);
    // 25 taken from the balance, as no kind was chosen and no commission added.
    QCOMPARE(balance(), opening - m("25")); // no kind chosen: no commission
    QCOMPARE(stockLots(QStringLiteral("AKBNK")), m("2"));
}

int main(int argc, char **argv)
{
    // The program's own application class, made before any widget.
    VelmorApplication app(argc, argv);
    TestPurchaseWindows test;
    // Runs every test slot, each between init and cleanup.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_purchasewindows.moc"
