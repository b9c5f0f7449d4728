// A window's commands under a plain QApplication, with no notify() of Velmor's to catch what a
// slot lets out: an error a command throws must end in the error box and nowhere else.
#include "base/error.h"
#include "scriptedmessages.h"
#include "widgets/commands.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <new>
#include <stdexcept>

namespace {

// A signal with a reference argument, as the FTP client's failure(handled, transaction).
class Source final : public QObject
{
    Q_OBJECT

signals:
    void failed(bool &handled, int transaction);
};

class Window final : public QWidget
{
public:
    void fail() { throw VelmorError(QStringLiteral("Kayıt yapılamadı.")); }
    void runOutOfMemory() { throw std::bad_alloc(); }
    void handle(bool &handled, int transaction)
    {
        handled = true;
        lastTransaction = transaction;
    }
    int lastTransaction = 0;
};

} // namespace

class TestCommands final : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_messages.start(); }
    void cleanup() { m_messages.stop(); }

    void errorOfACommandEndsInTheErrorBox_data();
    void errorOfACommandEndsInTheErrorBox();
    void slotTakesTheSignalsLeadingArguments();
    void commandThatCompletesShowsNothing();
    void laterErrorWaitsForTheEventLoopAndItsWindow();

private:
    ScriptedMessages m_messages;
};

void TestCommands::errorOfACommandEndsInTheErrorBox_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("Velmor's error") << 0 << QStringLiteral("Kayıt yapılamadı.");
    QTest::newRow("memory ran out") << 1 << QStringLiteral("Bellek yetersiz: işlem tamamlanamadı.");
    QTest::newRow("standard exception") << 2 << QStringLiteral("bozuk değer");
    QTest::newRow("anything else") << 3 << QStringLiteral("Beklenmeyen bir hata oluştu.");
}

void TestCommands::errorOfACommandEndsInTheErrorBox()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    Window window;
    auto *button = new QPushButton(&window);
    switch (kind) {
    case 0:
        connectCommand(button, &QPushButton::clicked, &window, &Window::fail);
        break;
    case 1:
        connectCommand(button, &QPushButton::clicked, &window, &Window::runOutOfMemory);
        break;
    case 2:
        connectCommand(button, &QPushButton::clicked, &window,
                       [] { throw std::runtime_error(QStringLiteral("bozuk değer").toLocal8Bit().toStdString()); });
        break;
    default:
        connectCommand(button, &QPushButton::clicked, &window, [] { throw 42; });
        break;
    }
    // Nothing leaves click(): an exception here would fail the test (and, in a window, unwind
    // through Qt).
    button->click();
    button->click();
    QCOMPARE(m_messages.texts({Messages::Kind::Error}), (QStringList{text, text}));
}

void TestCommands::slotTakesTheSignalsLeadingArguments()
{
    Source source;
    Window window;
    connectCommand(&source, &Source::failed, &window, &Window::handle);
    int calls = 0;
    connectCommand(&source, &Source::failed, &window, [&calls] { ++calls; });
    connectCommand(&source, &Source::failed, &window, [&calls](bool &, int transaction) { calls += transaction; });
    bool handled = false;
    emit source.failed(handled, 7);
    QVERIFY(handled);
    QCOMPARE(window.lastTransaction, 7);
    QCOMPARE(calls, 8);
    QVERIFY(m_messages.shown.isEmpty());
}

void TestCommands::commandThatCompletesShowsNothing()
{
    Window window;
    QVERIFY(runCommand(&window, [] {}));
    QVERIFY(!runCommand(&window, [&window] { window.fail(); }));
    QCOMPARE(m_messages.texts({Messages::Kind::Error}), QStringList{QStringLiteral("Kayıt yapılamadı.")});
}

void TestCommands::laterErrorWaitsForTheEventLoopAndItsWindow()
{
    auto window = std::make_unique<Window>();
    const auto error = std::make_exception_ptr(VelmorError(QStringLiteral("Sonra gösterilir.")));
    showCommandErrorLater(error, window.get());
    QVERIFY(m_messages.shown.isEmpty());
    QTRY_COMPARE(m_messages.texts({Messages::Kind::Error}), QStringList{QStringLiteral("Sonra gösterilir.")});

    // A window closed before the box would open takes its error with it.
    showCommandErrorLater(error, window.get());
    window.reset();
    QTest::qWait(20);
    QCOMPARE(m_messages.shown.size(), 1);

    // Without a window the box opens over whatever window is active.
    showCommandErrorLater(error);
    QTRY_COMPARE(m_messages.shown.size(), 2);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commands.moc"
