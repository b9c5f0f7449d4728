// The whole road of a user who works from the keyboard only: a purchase and a sale booked, an
// analysis run and its report exported with the export dialog's defaults. Every step is a key
// sent to the focused control or a mnemonic to its window; only the export dialog's answer (the
// name it offers, accepted) and message boxes are scripted.
#include "analyses/analysisview.h"
#include "analyses/analysisdialog.h"
#include "dbcontrols/datetimepicker.h"
#include "holdings/priceswindow.h"
#include "purchases/purchaseform.h"
#include "purchases/purchaseledger.h"
#include "report/ui/reportwindows.h"
#include "sales/holdingpicker.h"
#include "sales/saleform.h"
#include "sales/salesledger.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "keysteps.h"
#include "namedcontrols.h"
#include "modalsteps.h"
#include "scriptedmessages.h"
#include "testdatabase.h"
#include "widgets/messages.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QSet>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focused control takes the key; a window without one (a modal window coming back to
    // the front) takes it itself.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (!target) {
        qWarning("no window takes the key %d", int(k));
        return;
    }
    QTest::keyClick(target, k, modifiers);
}

// Once `window` is up as the modal window and active on its own, notes its name in `seen` and
// runs the steps; the steps end it as the user would.
void whenModal(QWidget *window, std::function<void()> steps, QStringList *seen)
{
    ::whenModal(window, AfterSteps::CloseLater, [window, steps = std::move(steps), seen] {
        *seen << window->objectName();
        steps();
    }, Activation::OnItsOwn);
}

} // namespace

class TestKeyboard final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void purchaseSaleAnalysisAndExport();
    void menusAndDatesByAltLetter();

private:
    TestDatabases m_dbs;
    // The texts of the boxes that tell of a failure.
    QStringList errors() const { return m_messages.texts({Messages::Kind::Notice, Messages::Kind::Error}); }
    ScriptedMessages m_messages;
    QString m_previousDir;
    std::unique_ptr<VelmorSettings> m_settings;
    std::unique_ptr<Program> m_program;
};

void TestKeyboard::init()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_messages.start();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dbs.dir());
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
    m_program = std::make_unique<Program>(m_dbs.create(Engine::Sqlite, true), *m_settings);
}

void TestKeyboard::cleanup()
{
    m_program.reset();
    m_messages.stop();
    ReportDialogs::setResponder({});
    QDir::setCurrent(m_previousDir);
}

void TestKeyboard::purchaseSaleAnalysisAndExport()
{
    MainWindow &main = m_program->mainWindow();
    Windows &w = m_program->windows();
    Portfolio &p = m_program->portfolio();
    main.resize(900, 650);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QStringList seen;

    // A purchase: Alt+A opens the purchase ledger, Alt+E a new purchase, Enter walks the form,
    // Alt+K saves it and Esc closes the ledger.
    whenModal(w.purchaseLedger, [&] {
        whenModal(w.purchaseForm, [&] {
            QCOMPARE(focused()->objectName(), QStringLiteral("DBEdit1"));
            key(Qt::Key_Return);             // the owner stays as given
            key(Qt::Key_Down);               // the first stock
            key(Qt::Key_Return);
            key(Qt::Key_Return);             // today
            type(QStringLiteral("10"));      // price
            key(Qt::Key_Return);
            key(Qt::Key_Down);               // the first commission kind
            key(Qt::Key_Return);
            type(QStringLiteral("100"));     // lots
            key(Qt::Key_Return);
            key(Qt::Key_K, Qt::AltModifier); // Kaydet
            QTRY_VERIFY(!w.purchaseForm->isVisible());
        }, &seen);
        key(Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(seen.size(), 2);
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(w.purchaseLedger));
        key(Qt::Key_Escape);
    }, &seen);
    // A mnemonic clicks its button a moment later, as a mouse click would look.
    key(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(seen.contains(QStringLiteral("AlisIslem1")) && !w.purchaseLedger->isVisible());
    QCOMPARE(errors(), QStringList());
    QCOMPARE(p.AlisDB1().recordCount(), 1);
    QCOMPARE(p.AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 100);
    // The system gives the main window back its activation as the ledger goes.
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&main));

    // A sale: Alt+S, Alt+E opens the picker, Enter picks the purchase, the price is typed and
    // Alt+K books the sale; Esc closes the ledger.
    whenModal(w.salesLedger, [&] {
        whenModal(w.holdingPicker, [&] {
            whenModal(w.saleForm, [&] {
                key(Qt::Key_Return); // owner
                key(Qt::Key_Return); // stock
                key(Qt::Key_Return); // date
                type(QStringLiteral("12"));
                key(Qt::Key_Return);
                key(Qt::Key_K, Qt::AltModifier);
                QTRY_VERIFY(!w.saleForm->isVisible());
            }, &seen);
            key(Qt::Key_Return);
        }, &seen);
        key(Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(seen.size(), 5);
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(w.salesLedger));
        key(Qt::Key_Escape);
    }, &seen);
    key(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(seen.contains(QStringLiteral("SatisIslem1")) && !w.salesLedger->isVisible());
    QCOMPARE(errors(), QStringList());
    QCOMPARE(p.SatisDB1().recordCount(), 1);
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&main));

    // An analysis: Alt+N opens the analysis menu, Up and Enter choose "Tüm Analiz", Alt+A runs it.
    key(Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(w.analysisMenu->isVisible());
    QTest::keyClick(w.analysisMenu, Qt::Key_Up);
    QTest::keyClick(w.analysisMenu, Qt::Key_Return);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w.allTradesAnalysis));
    key(Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w.analysisView));
    QCOMPARE(p.AnalizDB1().recordCount(), 1);

    // Its report: Alt+Y previews it, Ctrl+E exports it, the dialog's offer accepted as it comes.
    QString offered;
    ReportDialogs::setResponder([&](ReportDialogs::Mode, const QString &, const QStringList &) {
        offered = QDir::current().filePath(QStringLiteral("Analiz"));
        return offered;
    });
    bool previewed = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activeWindow() != modal || previewed)
            return;
        previewed = true;
        key(Qt::Key_E, Qt::ControlModifier);
        key(Qt::Key_Escape);
    });
    poll.start();
    key(Qt::Key_Y, Qt::AltModifier);
    QTRY_VERIFY(previewed);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    poll.stop();
    QCOMPARE(errors(), QStringList());
    QFile pdf(QDir::current().filePath(QStringLiteral("Analiz.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(4) == "%PDF");
}

// Every menu of the menu bar opens with Alt and a letter of its own, none of them a tool button's;
// in "Kapanış Fiyatları" the date's letter moves into the date box.
void TestKeyboard::menusAndDatesByAltLetter()
{
    MainWindow &main = m_program->mainWindow();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QSet<QChar> letters;
    for (QAction *action : main.menuBar()->actions()) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf(u'&');
        QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
        const QChar letter = text.at(amp + 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(text));
        letters.insert(letter);
    }
    for (const char *toolButton : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"}) {
        const auto *button = main.findChild<QAbstractButton *>(QLatin1StringView(toolButton));
        QVERIFY(button);
        const QString text = button->text();
        QVERIFY2(!letters.contains(text.at(text.indexOf(u'&') + 1).toLower()), qPrintable(text));
    }
    key(Qt::Key_Z, Qt::AltModifier); // "Anali&z"
    QMenu *analyses = main.findChild<QMenu *>(QStringLiteral("Analiz1"));
    QTRY_VERIFY(analyses->isVisible());
    QTest::keyClick(analyses, Qt::Key_Escape);
    QTRY_VERIFY(!analyses->isVisible());

    ClosingPricesWindow *prices = m_program->windows().closingPrices;
    bool moved = false;
    ::whenModal(prices, AfterSteps::Close, [&] {
        prices->findChild<QLineEdit *>(QStringLiteral("PriceEdit"))->setFocus();
        key(Qt::Key_T, Qt::AltModifier); // "&Tarih:"
        QTRY_VERIFY(QApplication::focusWidget()
                    && QApplication::focusWidget() == prices->findChild<DateTimePicker *>(QStringLiteral("DateBox"))->dateEdit());
        moved = true;
    });
    named<QAction>(main, "KapanisFiyatlari1")->trigger();
    QVERIFY(moved);
}

int main(int argc, char **argv)
{
    VelmorApplication app(argc, argv);
    TestKeyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboard.moc"
