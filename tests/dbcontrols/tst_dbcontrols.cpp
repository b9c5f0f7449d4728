// The data-aware controls against the portfolio's real cursors on a fresh SQLite database, in real
// windows on the offscreen platform, with Turkish separators.
#include "dbcontrols/dbcheckbox.h"
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dbgrid.h"
#include "dbcontrols/dblookupcombobox.h"
#include "dbcontrols/dbtext.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "keysteps.h"
#include "testdatabase.h"
#include "widgets/messages.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// Lets Column be used as a QTest data column.
Q_DECLARE_METATYPE(Column)

namespace {

// A window holding the control under test and a plain edit to move the focus to.
struct Form
{
    // The control and the extra edit are children of this window and are destroyed with it.
    QWidget window;
    // Holds the focus at the start, so moving the focus into the control and back out exercises
    // the control's focus handling.
    QLineEdit *other;

    explicit Form(QWidget *control)
    {
        auto *layout = new QVBoxLayout(&window);
        control->setParent(&window);
        layout->addWidget(control);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        other->setFocus();
        // The window is shown and activated so that qWaitForWindowActive can succeed and focus
        // changes take effect.
        window.show();
        window.activateWindow();
    }
};

// Appends and posts one unsold purchase at price 10 on a fixed day; posting each one makes it a
// stored row.
void addPurchase(TableCursor &c, const QString &owner, const QString &stock, int lots)
{
    c.append();
    c.field(cols::alis.hisse_sahibi).setString(owner);
    c.field(cols::alis.hisse_adi).setString(stock);
    c.field(cols::alis.a_tar).setDate(QDate(2024, 3, 1));
    c.field(cols::alis.a_deger_fiyat).setMoney(Money::fromInt(10));
    c.field(cols::alis.a_lot_adet).setInteger(lots);
    // Unsold, because the purchase cursor's filter hides sold rows, as gridFollowsCursorBothWays
    // shows.
    c.field(cols::alis.a_satis).setBoolean(false);
    c.post();
}

// Reads a stored cell through a second Portfolio on the same database, so anything the first
// Portfolio holds only in its edit buffer is not seen; rows are counted from 1, and an unknown
// table gives an empty string.
QString storedText(const QString &setting, const char *table, const char *column, int row)
{
    Portfolio reread(setting);
    reread.open();
    for (TableCursor *c : reread.cursors()) {
        if (QLatin1StringView(c->table().name) == QLatin1StringView(table)) {
            c->moveTo(row);
            return c->field(column).asString();
        }
    }
    return QString();
}

} // namespace

class TestDbControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editWritesOnFocusLossAndBeforePost();
    void editShowsDisplayAndEditForms();
    void editKeepsToColumnLimits_data();
    void editKeepsToColumnLimits();
    void editRefusesTextItsColumnCannotHold();
    void controlWritersRunInOrderWhileTheirOwnersLive();
    void lookupMovesListCursorBothWays();
    void lookupPrefersFirstOfEqualValues();
    void gridFollowsCursorBothWays();
    void gridAddsRowsAsDataGrid();
    void checkBoxAndTextFollowField();

private:
    TestDatabases m_dbs;
    QString m_setting;
    std::unique_ptr<Portfolio> m_portfolio;
};

void TestDbControls::initTestCase()
{
    // The Turkish locale gives the decimal comma and dot grouping that the typed and expected
    // texts use.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestDbControls::init()
{
    // A fresh database for every test, already holding its stock list (the lookup counts five
    // stocks), to which three purchases are added.
    m_setting = m_dbs.create(Engine::Sqlite, true);
    m_portfolio = std::make_unique<Portfolio>(m_setting);
    m_portfolio->open();
    TableCursor &alis = m_portfolio->AlisDB1();
    addPurchase(alis, QStringLiteral("Ali"), QStringLiteral("GARAN"), 5);
    addPurchase(alis, QStringLiteral("Ali"), QStringLiteral("AKBNK"), 7);
    addPurchase(alis, QStringLiteral("Veli"), QStringLiteral("THYAO"), 9);
    // The cursor starts on the first purchase.
    alis.first();
}

void TestDbControls::cleanup()
{
    // Drops any responder a test set, so it cannot answer another test's questions.
    Messages::setResponder({});
    // The portfolio is closed before the next init opens a new one.
    m_portfolio.reset();
}

void TestDbControls::editWritesOnFocusLossAndBeforePost()
{
    TableCursor &hisse = m_portfolio->HisseDB1();
    auto *edit = new DBEdit(m_portfolio->HisseSrc1(), cols::hisse.hisse_aciklama);
    Form form(edit);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // The edit shows the current stock row's description as soon as it appears.
    QCOMPARE(edit->text(), QStringLiteral("Akbank"));

    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    // End moves the text cursor past the existing text, so the typing below appends to it.
    QTest::keyClick(edit, Qt::Key_End);
    type(edit, QStringLiteral(" A.Ş."));
    QCOMPARE(hisse.state(), TableCursor::State::Edit); // typing starts editing
    QCOMPARE(hisse.field(cols::hisse.hisse_aciklama).asString(), QStringLiteral("Akbank")); // not yet written

    form.other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!edit->hasFocus());
    // Only the loss of focus writes the typed text into the field.
    QCOMPARE(hisse.field(cols::hisse.hisse_aciklama).asString(), QStringLiteral("Akbank A.Ş."));

    // Typed and still focused: the post takes the text along.
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_End);
    type(edit, QStringLiteral(" Bankası"));
    // Posted while the edit still has the focus.
    hisse.post();
    QCOMPARE(hisse.state(), TableCursor::State::Browse);
    // The first stock row in the database now holds both typed parts.
    QCOMPARE(storedText(m_setting, "hisse", "hisse_aciklama", 1), QStringLiteral("Akbank A.Ş. Bankası"));

    // A move stores the row, typed text included; cancelling drops what was typed.
    type(edit, QStringLiteral("!"));
    // Moving the cursor posts the row, including typed text that was never flushed.
    hisse.next();
    QCOMPARE(storedText(m_setting, "hisse", "hisse_aciklama", 1), QStringLiteral("Akbank A.Ş. Bankası!"));
    // After the move the edit shows the next row.
    QCOMPARE(edit->text(), QStringLiteral("Aselsan"));
    type(edit, QStringLiteral("xyz"));
    hisse.cancel();
    QCOMPARE(edit->text(), QStringLiteral("Aselsan"));
    // Cancel resets both the text and the modified flag, so a later loss of focus writes nothing.
    QVERIFY(!edit->isModified());
}

void TestDbControls::editShowsDisplayAndEditForms()
{
    TableCursor &tanim = m_portfolio->TanimDB1();
    // 1234.5 is stored before the control is made, so the control starts with a value to show.
    tanim.edit();
    tanim.field(cols::tanim.hesap_durumu).setMoney(Money::fromDecimalString(u"1234.5"));
    tanim.post();
    auto *edit = new DBEdit(m_portfolio->TanimSource1(), cols::tanim.hesap_durumu);
    Form form(edit);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    const CurrencyFormat currency = CurrencyFormat::fromLocale(QLocale());
    // Without the focus the edit shows the display form with the currency symbol.
    QCOMPARE(edit->text(), formatCurrency(Money::fromDecimalString(u"1234.5"), currency));
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("1234,50")); // typeable: no symbol, no grouping
    QCOMPARE(tanim.state(), TableCursor::State::Browse); // looking is not editing
    edit->selectAll();
    // Four decimals and a minus sign, typed over the selected text.
    type(edit, QStringLiteral("-12,3456"));
    form.other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!edit->hasFocus());
    // All four decimals reach the field.
    QCOMPARE(tanim.field(cols::tanim.hesap_durumu).asMoney(), Money::fromDecimalString(u"-12.3456"));
    // After the focus leaves, the edit shows the display form again.
    QCOMPARE(edit->text(), formatCurrency(Money::fromDecimalString(u"-12.3456"), currency));

    // A control binds to the column its cursor has when the control is made (the books add the
    // calculated amounts before any window): one made earlier stays empty.
    TableCursor &alis = m_portfolio->AlisDB1();
    auto *early = new DBText(m_portfolio->AlisSource1(), cols::alis.a_komlu_tutar);
    early->setParent(&form.window);
    // Adds the second calculated field definition after the early control exists; the handler sets
    // 1500 on every calculation.
    alis.addCalculatedField(schema::aIslem().calculated[1]);
    alis.setCalculationHandler([&] { alis.field(cols::alis.a_komlu_tutar).setMoney(Money::fromInt(1500)); });
    auto *later = new DBText(m_portfolio->AlisSource1(), cols::alis.a_komlu_tutar);
    later->setParent(&form.window);
    early->show();
    later->show();
    QCOMPARE(early->text(), QString());
    QCOMPARE(later->text(), formatCurrency(Money::fromInt(1500), currency));
}

void TestDbControls::editKeepsToColumnLimits_data()
{
    QTest::addColumn<Column>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    const QString fifty = QString(50, u'k');
    QTest::newRow("text(50) stops at 50") << cols::alis.a_komaciklama << fifty + QStringLiteral("fazla") << fifty;
    QTest::newRow("text(75) takes Turkish letters") << cols::alis.hisse_sahibi << QStringLiteral("Çağrı Şükrü") << QStringLiteral("Çağrı Şükrü");
    // Traced: letters, the point, blanks and the currency text are dropped, and digits, the minus
    // and the comma are kept, so "-1a2.3,5e4 TL" becomes "-123,54".
    QTest::newRow("money: digits, signs, decimal comma") << cols::alis.a_deger_fiyat << QStringLiteral("-1a2.3,5e4 TL") << QStringLiteral("-123,54");
    // Whole lots take digits only, so "e" and "x" are dropped.
    QTest::newRow("lots: no exponent") << cols::alis.a_lot_adet << QStringLiteral("1e5x") << QStringLiteral("15");
    // A rate keeps the exponent letter and its sign but not the percent sign.
    QTest::newRow("rate: exponent letter") << cols::alis.a_komisyon << QStringLiteral("1,5e-3%") << QStringLiteral("1,5e-3");
}

void TestDbControls::editKeepsToColumnLimits()
{
    QFETCH(Column, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto *edit = new DBEdit(m_portfolio->AlisSource1(), field);
    Form form(edit);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    // The field is cleared first, so the edit shows only the typed text.
    QTest::keyClick(edit, Qt::Key_Delete);
    type(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Pasted text is held to the same rule.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // insert puts the whole text in at once, and the check allows two outcomes: filtered as typing
    // would be, or refused as a whole.
    edit->insert(typed);
    QVERIFY(edit->text() == shown || edit->text().isEmpty());
}

void TestDbControls::editRefusesTextItsColumnCannotHold()
{
    TableCursor &alis = m_portfolio->AlisDB1();
    auto *edit = new DBEdit(m_portfolio->AlisSource1(), cols::alis.a_deger_fiyat);
    Form form(edit);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    // Every character passes the money filter, but the text as a whole is not a number.
    type(edit, QStringLiteral("1-2,,3"));
    try {
        // flush writes the text into the field and must throw.
        edit->flush();
        QFAIL("the text went into a Money column");
    } catch (const ValueError &e) {
        // The message starts with the column's caption and quotes the refused text.
        QVERIFY2(e.message().startsWith(QStringLiteral("Lot Fiyatı: ")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("1-2,,3")), qPrintable(e.message()));
    }
    // post flushes the same text and throws as well.
    QVERIFY_THROWS_EXCEPTION(ValueError, alis.post());
    QCOMPARE(alis.state(), TableCursor::State::Edit); // nothing stored, nothing lost
    QCOMPARE(edit->text(), QStringLiteral("1-2,,3"));
    // The stored price is still the 10 written by init.
    QCOMPARE(storedText(m_setting, "a_islem", "a_deger_fiyat", 1), QStringLiteral("10"));

    edit->selectAll();
    type(edit, QStringLiteral("12,75"));
    alis.post();
    // A valid text is posted and read back in the Turkish form.
    QCOMPARE(storedText(m_setting, "a_islem", "a_deger_fiyat", 1), QStringLiteral("12,75"));
}

// The writers bound controls leave with a cursor are plain calls: they run in the order they were
// added, a refusal stops the post right there (with the cursor still editing), and a writer goes
// with its owner.
void TestDbControls::controlWritersRunInOrderWhileTheirOwnersLive()
{
    TableCursor &alis = m_portfolio->AlisDB1();
    QStringList ran;
    bool refuse = true;
    QObject first;
    // The second owner lives on the heap so it can be destroyed partway through the test.
    auto second = std::make_unique<QObject>();
    QObject third;
    alis.addControlWriter(&first, [&] { ran << QStringLiteral("first"); });
    alis.addControlWriter(second.get(), [&] {
        ran << QStringLiteral("second");
        if (refuse)
            throw ValueError(QStringLiteral("yazılamadı"));
    });
    alis.addControlWriter(&third, [&] { ran << QStringLiteral("third"); });

    alis.edit();
    // The refusal stops the post before the third writer runs.
    QVERIFY_THROWS_EXCEPTION(ValueError, alis.post());
    QCOMPARE(ran, (QStringList{"first", "second"}));
    QCOMPARE(alis.state(), TableCursor::State::Edit);

    ran.clear();
    // Destroying the second owner removes its writer; refuse is still true, but that writer no
    // longer runs.
    second.reset();
    alis.post();
    QCOMPARE(ran, (QStringList{"first", "third"}));
    QCOMPARE(alis.state(), TableCursor::State::Browse);
}

void TestDbControls::lookupMovesListCursorBothWays()
{
    TableCursor &alis = m_portfolio->AlisDB1();
    TableCursor &hisse = m_portfolio->HisseDB1();
    // Binds the purchase's stock column and lists the code column of the stock table.
    auto *lookup = new DBLookupComboBox(m_portfolio->AlisSource1(), cols::alis.hisse_adi, m_portfolio->HisseSrc1(),
                                        cols::hisse.hisse);
    Form form(lookup);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // The five stocks of the fresh database.
    QCOMPARE(lookup->count(), 5);
    QCOMPARE(lookup->currentText(), QStringLiteral("GARAN"));
    QCOMPARE(hisse.field(cols::hisse.hisse).asString(), QStringLiteral("GARAN"));

    // The bound row moves: the list cursor follows.
    alis.next();
    QCOMPARE(lookup->currentText(), QStringLiteral("AKBNK"));
    QCOMPARE(hisse.field(cols::hisse.hisse).asString(), QStringLiteral("AKBNK"));

    // Choosing by keyboard writes the bound column and moves the list cursor.
    lookup->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(lookup->hasFocus());
    // Down picks the next code in the list; the bound cursor enters Edit and takes that code.
    QTest::keyClick(lookup, Qt::Key_Down);
    QCOMPARE(alis.state(), TableCursor::State::Edit);
    QCOMPARE(alis.field(cols::alis.hisse_adi).asString(), QStringLiteral("ASELS"));
    QCOMPARE(hisse.field(cols::hisse.hisse).asString(), QStringLiteral("ASELS"));
    alis.post();
    // The second purchase now has the chosen code stored.
    QCOMPARE(storedText(m_setting, "a_islem", "hisse_adi", 2), QStringLiteral("ASELS"));

    // Choosing with the mouse from the open list.
    lookup->showPopup();
    QAbstractItemView *view = lookup->view();
    QTRY_VERIFY(view->isVisible());
    // The fifth item of the list.
    const QRect item = view->visualRect(view->model()->index(4, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    // QTRY is used because the click reaches the bound column only after the popup has handled it.
    QTRY_COMPARE(alis.field(cols::alis.hisse_adi).asString(), QStringLiteral("TUPRS"));
    QCOMPARE(hisse.field(cols::hisse.hisse).asString(), QStringLiteral("TUPRS"));

    // Moving the list cursor by hand does not change the bound row.
    alis.post();
    hisse.first();
    QCOMPARE(alis.field(cols::alis.hisse_adi).asString(), QStringLiteral("TUPRS"));
    alis.prior();
    // prior moves the bound row back to the first purchase, and the list cursor follows it to that
    // purchase's stock.
    QCOMPARE(hisse.field(cols::hisse.hisse).asString(), QStringLiteral("GARAN"));
}

void TestDbControls::lookupPrefersFirstOfEqualValues()
{
    TableCursor &hisse = m_portfolio->HisseDB1();
    // Two rows hold "GARAN"; the stock cursor keeps code order and, among equals, stored order.
    hisse.append();
    hisse.field(cols::hisse.hisse).setString(QStringLiteral("GARAN"));
    hisse.field(cols::hisse.hisse_aciklama).setString(QStringLiteral("ikinci"));
    hisse.post();
    auto *lookup = new DBLookupComboBox(m_portfolio->AlisSource1(), cols::alis.hisse_adi, m_portfolio->HisseSrc1(),
                                        cols::hisse.hisse);
    Form form(lookup);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    m_portfolio->AlisDB1().first(); // GARAN
    // The first purchase's code now matches two stock rows, and the list cursor lands on the one
    // stored first.
    QCOMPARE(hisse.field(cols::hisse.hisse_aciklama).asString(), QStringLiteral("Garanti Bankası"));

    lookup->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(lookup->hasFocus());
    // The first of the two equal codes sits at index 2 of the list.
    QCOMPARE(lookup->currentIndex(), 2);
    QTest::keyClick(lookup, Qt::Key_Down); // the second GARAN of the list
    // The second item writes the same code, and the list cursor, which finds its row by value,
    // stays on the first of the two.
    QCOMPARE(hisse.field(cols::hisse.hisse_aciklama).asString(), QStringLiteral("Garanti Bankası"));
}

void TestDbControls::gridFollowsCursorBothWays()
{
    TableCursor &alis = m_portfolio->AlisDB1();
    // An empty title takes the column's caption, as header 0 shows.
    auto *grid = new DBGrid(m_portfolio->AlisSource1(), {{cols::alis.hisse_adi, QString(), 80},
                                                         {cols::alis.a_lot_adet, QStringLiteral("Lot"), 60},
                                                         {cols::alis.a_deger_fiyat, QString(), 90}});
    // The tester checks every model change the grid makes and fails the test if the model breaks
    // its rules.
    QAbstractItemModelTester tester(&grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Form form(grid);
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Hisse Adı"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Lot"));
    QCOMPARE(grid->currentIndex().row(), 0);
    // The row header of the current row carries a marker while browsing.
    QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("▶"));

    alis.last();
    // Moving the cursor moves both the current index and the selection.
    QCOMPARE(grid->currentIndex().row(), 2);
    QVERIFY(grid->selectionModel()->isRowSelected(2, QModelIndex()));

    // A click moves the cursor, storing the row being edited on the way.
    alis.edit();
    alis.field(cols::alis.a_lot_adet).setInteger(90);
    // A row being edited is marked I.
    QCOMPARE(grid->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("I"));
    QCOMPARE(grid->model()->index(2, 1).data().toString(), QStringLiteral("90"));
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    // recNo counts from 1, so a click on row 1 makes it 2.
    QCOMPARE(alis.recNo(), 2);
    QCOMPARE(alis.state(), TableCursor::State::Browse);
    // The third purchase was stored with 90 on the way.
    QCOMPARE(storedText(m_setting, "a_islem", "a_lot_adet", 3), QStringLiteral("90"));

    // The filter hides a sold purchase; the grid follows the cursor's rows.
    alis.edit();
    alis.field(cols::alis.a_satis).setBoolean(true);
    alis.post();
    // The sold row is gone, and the current index still matches recNo.
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->currentIndex().row(), alis.recNo() - 1);
    alis.setFiltered(false);
    // Without the filter all three purchases show again.
    QCOMPARE(grid->model()->rowCount(), 3);

    QSignalSpy doubled(grid, &DBGrid::doubleClickedRecord);
    const QRect third = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    // The double click emits the signal once and leaves the cursor on the row that was clicked.
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(alis.recNo(), 3);
}

void TestDbControls::gridAddsRowsAsDataGrid()
{
    TableCursor &kom = m_portfolio->KomDB1();
    auto *grid = new DBGrid(m_portfolio->KomSource1(), {{cols::kom.adi, QString(), 0},
                                                       {cols::kom.komdeger, QString(), 0}});
    // The grid is editable, and selection works by cell instead of by row.
    grid->setReadOnly(false);
    grid->setRowSelect(false);
    QAbstractItemModelTester tester(&grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Form form(grid);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    kom.last();

    QTest::keyClick(grid, Qt::Key_Down); // past the last row: a new one
    QCOMPARE(kom.state(), TableCursor::State::Insert);
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(grid->currentIndex().row(), 3);
    // The row being inserted is marked "*".
    QCOMPARE(grid->model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    QTest::keyClick(grid, Qt::Key_Down); // an empty new row goes nowhere
    QCOMPARE(grid->model()->rowCount(), 4);
    QTest::keyClick(grid, Qt::Key_Up); // and is dropped on leaving
    QCOMPARE(kom.state(), TableCursor::State::Browse);
    QCOMPARE(grid->model()->rowCount(), 3);

    QTest::keyClick(grid, Qt::Key_Down);
    // Typing into the selected cell opens its editor, which takes the focus, so Return is sent to
    // the focused widget.
    grid->setCurrentIndex(grid->model()->index(3, 0));
    type(grid, QStringLiteral("Özel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(kom.field(cols::kom.adi).asString(), QStringLiteral("Özel"));
    grid->setCurrentIndex(grid->model()->index(3, 1));
    type(grid, QStringLiteral("0,5e-3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(kom.field(cols::kom.komdeger).asFloat(), 0.0005); // the view commits after the key
    QTest::keyClick(grid, Qt::Key_Down); // stores the new row and starts another
    QCOMPARE(storedText(m_setting, "komisyon", "adi", 4), QStringLiteral("Özel"));
    QCOMPARE(kom.state(), TableCursor::State::Insert);
    QTest::keyClick(grid, Qt::Key_Escape);
    // Escape drops the empty new row, leaving the four stored rows.
    QCOMPARE(grid->model()->rowCount(), 4);

    // A cell still being typed into goes along with a post; one that cannot go into its field stops it.
    grid->setCurrentIndex(grid->model()->index(3, 1));
    // Typing into a stored row starts Edit, and "1,2,3" is not a number.
    type(grid, QStringLiteral("1,2,3"));
    QCOMPARE(kom.state(), TableCursor::State::Edit);
    // post takes the open cell along and throws, and the row stays in Edit.
    QVERIFY_THROWS_EXCEPTION(ValueError, kom.post());
    QCOMPARE(kom.state(), TableCursor::State::Edit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // closes the cell
    QTest::keyClick(grid, Qt::Key_Escape);                        // drops the row's changes
    QCOMPARE(kom.state(), TableCursor::State::Browse);
    grid->setCurrentIndex(grid->model()->index(3, 1));
    type(grid, QStringLiteral("0,25"));
    kom.post();
    // The valid value is stored and reads back as 0,25.
    QCOMPARE(storedText(m_setting, "komisyon", "komdeger", 4), QStringLiteral("0,25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // Ctrl+Delete asks first.
    QStringList asked;
    // The responder answers no to the first question and yes to the second.
    Messages::setResponder([&](Messages::Kind, const QString &title, const QString &) {
        asked << title;
        return asked.size() > 1;
    });
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // The first Ctrl+Delete was refused and deleted nothing; the second one deletes.
    QCOMPARE(kom.recordCount(), 4);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(kom.recordCount(), 3);
    QCOMPARE(asked, (QStringList{"Dikkat", "Dikkat"}));
}

void TestDbControls::checkBoxAndTextFollowField()
{
    TableCursor &alis = m_portfolio->AlisDB1();
    // Unfiltered, so the rows shown do not depend on the sold flag that the box changes.
    alis.setFiltered(false);
    auto *box = new DBCheckBox(m_portfolio->AlisSource1(), cols::alis.a_satis, QStringLiteral("Satıldı:"));
    Form form(box);
    auto *label = new DBText(m_portfolio->AlisSource1(), cols::alis.a_deger_fiyat, &form.window);
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    QVERIFY(!box->isChecked());
    QCOMPARE(label->text(), formatCurrency(Money::fromInt(10), CurrencyFormat::fromLocale(QLocale())));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // A click on the box enters Edit and sets the field at once, before any post.
    QCOMPARE(alis.state(), TableCursor::State::Edit);
    QVERIFY(alis.field(cols::alis.a_satis).asBoolean());
    alis.cancel();
    // Cancel restores the field, and the box follows it.
    QVERIFY(!box->isChecked());
    alis.edit();
    alis.field(cols::alis.a_deger_fiyat).setMoney(Money::fromInt(12));
    // The label follows a field set during Edit, before any post.
    QCOMPARE(label->text(), formatCurrency(Money::fromInt(12), CurrencyFormat::fromLocale(QLocale())));
}

QTEST_MAIN(TestDbControls)
#include "tst_dbcontrols.moc"
