// The stock definitions and the general definitions windows on a real database, driven as a user
// would; only the answers to the questions are scripted.
#include "books/books.h"
#include "books/definitions.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dbgrid.h"
#include "definitions/stockswindow.h"
#include "definitions/parameterswindow.h"
#include "shell/application.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "widgets/messages.h"
#include "namedcontrols.h"

#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

// Qt Test fixture in which every test gets a fresh SQLite database and a fresh Program from
// init(). The message boxes are replaced by a responder that records each question and returns
// m_answer.
class TestDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tamamOnEmptyListStoresOneRow_data();
    void tamamOnEmptyListStoresOneRow();
    void yeniEkleTwiceLeavesOneNewRow_data();
    void yeniEkleTwiceLeavesOneNewRow();
    void silAnswers_data();
    void silAnswers();
    void silOnEmptyListIsDataError();
    void pendingEditFromCloseBoxIsStoredByNextMove();
    void windowOpensOnParametreler();
    void parametersTypedAreStored();
    void valueThatDoesNotFitIsRefusedBeforeStoring();
    void heldStockIsRefusedNamingItsPurchases();
    void definitionsSavedFromValues();
    void parametersAndCommissionStoredTogether();

private:
    // Selects the stocks window or the commissions tab of the parameters window. Data-driven tests
    // carry it as an int column and cast it back.
    enum Window { Stocks, Commissions };
    // The tests click the window's buttons, then read the resulting state and row counts from
    // these cursors: HisseDB1 for stocks, KomDB1 for commissions.
    TableCursor &cursorOf(Window w) { return w == Stocks ? portfolio().HisseDB1() : portfolio().KomDB1(); }
    QAbstractButton *addButton(Window w) { return w == Stocks ? named<QToolButton>(windows().stocksWindow, "SpeedButton1") : named<QToolButton>(windows().parametersWindow, "ToolButton1"); }
    QAbstractButton *deleteButton(Window w) { return w == Stocks ? named<QToolButton>(windows().stocksWindow, "SpeedButton3") : named<QToolButton>(windows().parametersWindow, "ToolButton3"); }
    // The two windows use different object names and widget types for OK: a tool button
    // "SpeedButton2" in the stocks window, but a push button "SpeedButton1" in the parameters
    // window.
    QAbstractButton *okButton(Window w)
    {
        if (w == Stocks)
            return named<QToolButton>(windows().stocksWindow, "SpeedButton2");
        return named<QPushButton>(windows().parametersWindow, "SpeedButton1");
    }
    void showWindow(Window w);
    void emptyTable(TableCursor &c);
    int storedRows(const char *table);

    // Both accessors forward to m_program, so they are usable only between init() and cleanup().
    Portfolio &portfolio() { return m_program->portfolio(); }
    Windows &windows() { return m_program->windows(); }

    TestDatabases m_dbs;
    // Connection setting returned by m_dbs.create(); it lets the tests open independent
    // connections to check what was actually stored.
    QString m_setting;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;
    // Each question asked is recorded as "title|text", so tests can compare both the title and the
    // wording exactly.
    QStringList m_asked;
    // Value the responder returns for every question; init() resets it to true, and a test sets it
    // to false to answer no.
    bool m_answer = true;
};

void TestDefinitions::init()
{
    // The Turkish default locale is why the tests type amounts with a decimal comma, such as
    // "2500,75".
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_asked.clear();
    m_answer = true;
    // Replaces the real message boxes for the whole test: nothing waits for a user, and each
    // question is appended to m_asked before m_answer is returned.
    Messages::setResponder([this](Messages::Kind, const QString &title, const QString &text) {
        m_asked << title + u'|' + text;
        return m_answer;
    });
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
    m_setting = m_dbs.create(Engine::Sqlite, true);
    // Created last because Program takes both the database setting and the settings object made
    // just above.
    m_program = std::make_unique<Program>(m_setting, *m_settings);
}

void TestDefinitions::cleanup()
{
    // The program is destroyed while the responder is still installed; only afterwards is the
    // responder cleared.
    m_program.reset();
    Messages::setResponder({});
}

void TestDefinitions::showWindow(Window w)
{
    // The cast gives both branches of the conditional the same pointer type.
    QWidget *window = w == Stocks ? static_cast<QWidget *>(windows().stocksWindow) : windows().parametersWindow;
    window->show();
    // The commission list sits on tab "TabSheet2" of "PageControl1", so that tab is made current
    // before waiting for exposure.
    if (w == Commissions)
        named<QTabWidget>(windows().parametersWindow, "PageControl1")->setCurrentWidget(named<QWidget>(windows().parametersWindow, "TabSheet2"));
    // Inside a helper, a failing QVERIFY returns only from this function; the calling test carries
    // on after the failure is recorded.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestDefinitions::emptyTable(TableCursor &c)
{
    // The loop ends only because each remove() shrinks the cursor; if the table cannot be emptied,
    // it never stops.
    while (!c.isEmpty())
        c.remove();
}

int TestDefinitions::storedRows(const char *table)
{
    // A separate connection counts committed rows only, so unsaved rows held by the window's
    // cursor are not included.
    auto db = Database::open(m_setting);
    // The table name is quoted and inserted as text; callers pass only fixed table names.
    auto st = db->prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1StringView(table)));
    // count(*) always yields exactly one row, so next() is not checked.
    st->next();
    return int(st->intValue(0));
}

void TestDefinitions::tamamOnEmptyListStoresOneRow_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("table");
    QTest::newRow("stocks") << int(Stocks) << QStringLiteral("hisse");
    QTest::newRow("commissions") << int(Commissions) << QStringLiteral("komisyon");
}

// Pressing OK with an empty list still stores exactly one row, and the cursor goes back to Browse.
void TestDefinitions::tamamOnEmptyListStoresOneRow()
{
    QFETCH(int, window);
    QFETCH(QString, table);
    const Window w = Window(window);
    emptyTable(cursorOf(w));
    showWindow(w);
    QTest::mouseClick(okButton(w), Qt::LeftButton);
    QCOMPARE(storedRows(table.toLatin1().constData()), 1);
    QCOMPARE(cursorOf(w).state(), TableCursor::State::Browse);
}

void TestDefinitions::yeniEkleTwiceLeavesOneNewRow_data()
{
    // Uses the same two rows (window, table) as the OK test.
    tamamOnEmptyListStoresOneRow_data();
}

// A second Add while a new row is pending starts no further row. For example, with 3 stored rows
// the cursor shows 4 and the table still holds 3.
void TestDefinitions::yeniEkleTwiceLeavesOneNewRow()
{
    QFETCH(int, window);
    QFETCH(QString, table);
    const Window w = Window(window);
    const int before = storedRows(table.toLatin1().constData());
    showWindow(w);
    QTest::mouseClick(addButton(w), Qt::LeftButton);
    QTest::mouseClick(addButton(w), Qt::LeftButton);
    TableCursor &c = cursorOf(w);
    QCOMPARE(c.state(), TableCursor::State::Insert);
    QCOMPARE(c.displayRowCount(), before + 1);
    QCOMPARE(storedRows(table.toLatin1().constData()), before);
}

void TestDefinitions::silAnswers_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("question");
    // The confirmation text differs per window and is compared exactly, title included.
    QTest::newRow("stocks") << int(Stocks) << QStringLiteral("hisse") << QStringLiteral("Dikkat|Hisse Silinecek Eminmisiniz?");
    QTest::newRow("commissions") << int(Commissions) << QStringLiteral("komisyon") << QStringLiteral("Dikkat|Kayıt silinecek?");
}

void TestDefinitions::silAnswers()
{
    QFETCH(int, window);
    QFETCH(QString, table);
    QFETCH(QString, question);
    const Window w = Window(window);
    const QByteArray name = table.toLatin1();
    const int before = storedRows(name.constData());
    showWindow(w);
    TableCursor &c = cursorOf(w);

    // Answering no asks exactly one question and deletes nothing.
    m_answer = false;
    QTest::mouseClick(deleteButton(w), Qt::LeftButton);
    QCOMPARE(m_asked, QStringList{question});
    QCOMPARE(storedRows(name.constData()), before);

    // Yes on a row just begun drops only that row.
    m_answer = true;
    // Yes on an unsaved new row only cancels that row: the cursor returns to Browse with the old
    // record count and nothing stored changes.
    QTest::mouseClick(addButton(w), Qt::LeftButton);
    QTest::mouseClick(deleteButton(w), Qt::LeftButton);
    QCOMPARE(c.state(), TableCursor::State::Browse);
    QCOMPARE(c.recordCount(), before);
    QCOMPARE(storedRows(name.constData()), before);

    // Yes on a stored row deletes it at once; the following row becomes current.
    c.first();
    const QString second = c.cellAt(1, 1).s;
    QTest::mouseClick(deleteButton(w), Qt::LeftButton);
    QCOMPARE(storedRows(name.constData()), before - 1);
    QCOMPARE(c.cellAt(c.recNo() - 1, 1).s, second);
}

void TestDefinitions::silOnEmptyListIsDataError()
{
    emptyTable(portfolio().HisseDB1());
    showWindow(Stocks);
    // Deleting from an empty list raises DataError instead of asking a question, and the window
    // stays open.
    QVERIFY_THROWS_EXCEPTION(DataError, windows().stocksWindow->deleteCurrent());
    QVERIFY(windows().stocksWindow->isVisible());
}

void TestDefinitions::pendingEditFromCloseBoxIsStoredByNextMove()
{
    showWindow(Stocks);
    StocksWindow *w = windows().stocksWindow;
    TableCursor &h = portfolio().HisseDB1();
    h.first();
    // Column 1 of the first grid row is edited through the grid's own cell editor, as a user
    // would.
    const QModelIndex description = named<DBGrid>(w, "DBGrid1")->model()->index(0, 1);
    named<DBGrid>(w, "DBGrid1")->setCurrentIndex(description);
    static_cast<QAbstractItemView *>(named<DBGrid>(w, "DBGrid1"))->edit(description);
    auto *editor = qobject_cast<QLineEdit *>(named<DBGrid>(w, "DBGrid1")->indexWidget(description));
    QVERIFY(editor);
    editor->selectAll();
    // insert() replaces the selected text with the new description.
    editor->insert(QStringLiteral("Yeni açıklama")); // letters outside Latin-1 cannot be key-clicked

    // Return hands the text to the cursor, which stays in Edit; nothing is written yet.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(h.state(), TableCursor::State::Edit);
    w->close(); // the close box stores nothing
    QCOMPARE(h.state(), TableCursor::State::Edit);
    // The stock code is used to find the same row from a second connection.
    const QString code = h.field(cols::hisse.hisse).asString();
    {
        // Scoped so this connection is closed before the move; it confirms the database still
        // holds the old description after the window is closed.
        Portfolio other(m_setting);
        other.open();
        other.HisseDB1().locate(cols::hisse.hisse, code);
        QVERIFY(other.HisseDB1().field(cols::hisse.hisse_aciklama).asString() != QStringLiteral("Yeni açıklama"));
    }
    h.last(); // any move stores it
    Portfolio other(m_setting);
    other.open();
    other.HisseDB1().locate(cols::hisse.hisse, code);
    QCOMPARE(other.HisseDB1().field(cols::hisse.hisse_aciklama).asString(), QStringLiteral("Yeni açıklama"));
}

void TestDefinitions::windowOpensOnParametreler()
{
    ParametersWindow *w = windows().parametersWindow;
    showWindow(Commissions);
    // showWindow(Commissions) switched to the second tab; after reject() and show(), the first tab
    // is current again.
    QCOMPARE(named<QTabWidget>(w, "PageControl1")->currentWidget(), named<QWidget>(w, "TabSheet2"));
    w->reject();
    w->show();
    QCOMPARE(named<QTabWidget>(w, "PageControl1")->currentWidget(), named<QWidget>(w, "TabSheet1"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Genel Tanımlar"));
    QCOMPARE(named<QTabWidget>(w, "PageControl1")->tabText(0), QStringLiteral("Parametreler"));
    QCOMPARE(named<QTabWidget>(w, "PageControl1")->tabText(1), QStringLiteral("Komisyonlar"));
}

void TestDefinitions::parametersTypedAreStored()
{
    ParametersWindow *w = windows().parametersWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // For each field, the first character is key-clicked so the edit receives real typing; the
    // rest is inserted because non-Latin-1 letters such as "Ö" cannot be key-clicked. The fields
    // are owner, "2500,75" and "15".
    for (auto [edit, text] : {std::pair{named<DBEdit>(w, "DBEdit3"), QStringLiteral("Mehmet Öztürk")}, std::pair{named<DBEdit>(w, "DBEdit1"), QStringLiteral("2500,75")},
                              std::pair{named<DBEdit>(w, "DBEdit4"), QStringLiteral("15")}}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text.left(1));
        edit->insert(text.mid(1));
    }
    // OK stores the fields and closes the window. Another connection then reads "2500,75" as
    // 2500.75, and the edit shows stopaj formatted the same way as the cursor field.
    QTest::mouseClick(named<QPushButton>(w, "SpeedButton1"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    Portfolio other(m_setting);
    other.open();
    QCOMPARE(other.TanimDB1().field(cols::tanim.user).asString(), QStringLiteral("Mehmet Öztürk"));
    QCOMPARE(other.TanimDB1().field(cols::tanim.hesap_durumu).asMoney(), Money::fromDecimalString(u"2500.75"));
    QCOMPARE(other.TanimDB1().field(cols::tanim.stopaj).asMoney(), Money::fromInt(15));
    QCOMPARE(named<DBEdit>(w, "DBEdit4")->text(), portfolio().TanimDB1().field(cols::tanim.stopaj).asString());
}

void TestDefinitions::valueThatDoesNotFitIsRefusedBeforeStoring()
{
    ParametersWindow *w = windows().parametersWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const Money before = portfolio().TanimDB1().field(cols::tanim.hesap_durumu).asMoney();
    named<DBEdit>(w, "DBEdit1")->setFocus();
    named<DBEdit>(w, "DBEdit1")->selectAll();
    // "1,2,3" is not a valid amount. Saving raises ValueError, the window stays open, the text is
    // kept and the stored amount is unchanged.
    QTest::keyClicks(named<DBEdit>(w, "DBEdit1"), QStringLiteral("1,2,3"));
    QVERIFY_THROWS_EXCEPTION(ValueError, w->saveAndClose());
    QVERIFY(w->isVisible());
    QCOMPARE(named<DBEdit>(w, "DBEdit1")->text(), QStringLiteral("1,2,3")); // kept for correcting
    Portfolio other(m_setting);
    other.open();
    QCOMPARE(other.TanimDB1().field(cols::tanim.hesap_durumu).asMoney(), before);
}

void TestDefinitions::heldStockIsRefusedNamingItsPurchases()
{
    Books &books = m_program->books();
    const Purchase bought{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("GARAN"), QDate(2024, 3, 5), Money::fromInt(10),
                          Money::fromInt(720), QString(), 0, false};
    // The returned ids are the purchase numbers that appear in the refusal message.
    const qint64 first = bookPurchase(books, bought);
    Purchase second = bought;
    second.date = QDate(2024, 4, 1);
    second.lots = Money::fromInt(30);
    const qint64 other = bookPurchase(books, second);
    showWindow(Stocks);
    TableCursor &hisse = portfolio().HisseDB1();
    // The created database must already contain a GARAN row.
    QVERIFY(hisse.locate(cols::hisse.hisse, QStringLiteral("GARAN")));
    const int before = storedRows("hisse");

    // Refused before the question, naming each unsold purchase.
    try {
        windows().stocksWindow->deleteCurrent();
        QFAIL("a held stock was deleted");
    } catch (const ValueError &e) {
        // One line per unsold purchase, giving its date as dd.MM.yyyy, the owner, the lots (720,
        // then 30) and its number.
        QCOMPARE(e.message(), QStringLiteral("\"GARAN\" silinemez: bu hissenin satılmamış alışları var.\n"
                                             "05.03.2024, Ayşe Yılmaz: 720 lot (alış no %1)\n"
                                             "01.04.2024, Ayşe Yılmaz: 30 lot (alış no %2)\n"
                                             "Hisse silinirse bu lotlar satılamaz. Önce alışları satın ya da silin.")
                                  .arg(first)
                                  .arg(other));
    }
    // The refusal comes before any confirmation question, so nothing was asked.
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(storedRows("hisse"), before);
    // The same rule applies when deleting through Books directly, without the window.
    QVERIFY_THROWS_EXCEPTION(ValueError, deleteCurrentStock(books));
    QCOMPARE(storedRows("hisse"), before);

    // A second row of the same code keeps the purchases saleable: either row may go.
    hisse.last();
    // A second GARAN row is added. With N rows before, there are N+1 after post(); deleting one
    // GARAN row then asks the question and leaves N.
    hisse.append();
    hisse.field(cols::hisse.hisse).setString(QStringLiteral("GARAN"));
    hisse.post();
    QVERIFY(hisse.locate(cols::hisse.hisse, QStringLiteral("GARAN")));
    QTest::mouseClick(deleteButton(Stocks), Qt::LeftButton);
    QCOMPARE(m_asked, QStringList{QStringLiteral("Dikkat|Hisse Silinecek Eminmisiniz?")});
    QCOMPARE(storedRows("hisse"), before);

    // Once nothing is held any more, the stock can go.
    std::optional<Sale> sale = saleFromPurchase(books, first, QDate(2024, 5, 2));
    QCOMPARE(bookSale(books, *sale), SaleOutcome::Booked);
    // After the first purchase is sold and the second deleted, no purchase holds GARAN, so its
    // last row is deleted: before-1 rows remain and locate() no longer finds the code.
    deletePurchase(books, other);
    QVERIFY(hisse.locate(cols::hisse.hisse, QStringLiteral("GARAN")));
    QTest::mouseClick(deleteButton(Stocks), Qt::LeftButton);
    QCOMPARE(storedRows("hisse"), before - 1);
    QVERIFY(!hisse.locate(cols::hisse.hisse, QStringLiteral("GARAN")));
}

void TestDefinitions::definitionsSavedFromValues()
{
    Books &books = m_program->books();
    // A large amount with two decimals must survive the round trip unchanged, both in these Books
    // and through a separate Books.
    const GeneralDefinitions values{QStringLiteral("Mehmet Öztürk"), Money::fromDecimalString(u"999999999.99"), Money::fromInt(15)};
    saveGeneralDefinitions(books, values);
    QCOMPARE(generalDefinitions(books), values);
    Books other(m_setting);
    other.portfolio().open();
    QCOMPARE(generalDefinitions(other), values);

    // A table without its row gets one.
    emptyTable(portfolio().TanimDB1());
    saveGeneralDefinitions(books, values);
    QCOMPARE(storedRows("tanimlar"), 1);
    QCOMPARE(generalDefinitions(books), values);
}

void TestDefinitions::parametersAndCommissionStoredTogether()
{
    ParametersWindow *w = windows().parametersWindow;
    showWindow(Commissions);
    const GeneralDefinitions before = generalDefinitions(m_program->books());
    // A new owner and a new commission row the database refuses: neither is stored.
    QTest::mouseClick(addButton(Commissions), Qt::LeftButton);
    portfolio().KomDB1().field(cols::kom.adi).setString(QStringLiteral("Standart"));
    TableCursor &tanim = portfolio().TanimDB1();
    tanim.edit();
    tanim.field(cols::tanim.user).setString(QStringLiteral("Yeni Sahip"));
    auto db = Database::open(m_setting);
    // The trigger aborts every insert into komisyon, so posting the pending commission row fails
    // inside saveAndClose().
    db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"komisyon\" BEGIN SELECT RAISE(ABORT, 'kapalı'); END"));
    // After the failure the window stays open, the owner edit stays pending in TanimDB1, the
    // commission row stays in Insert, and another connection still sees the old definitions: the
    // owner change was not stored on its own.
    QVERIFY_THROWS_EXCEPTION(DataError, w->saveAndClose());
    QVERIFY(w->isVisible());
    QCOMPARE(tanim.state(), TableCursor::State::Edit);
    QCOMPARE(tanim.field(cols::tanim.user).asString(), QStringLiteral("Yeni Sahip"));
    QCOMPARE(portfolio().KomDB1().state(), TableCursor::State::Insert);
    Books other(m_setting);
    other.portfolio().open();
    QCOMPARE(generalDefinitions(other), before);
}

int main(int argc, char **argv)
{
    // The application object is created before the test object, whose tests create and show
    // widgets.
    VelmorApplication app(argc, argv);
    TestDefinitions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_definitions.moc"
