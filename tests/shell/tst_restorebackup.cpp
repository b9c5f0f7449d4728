// "Yedekten Geri Yükle" in the Help menu of the real program, and the first start in the user's
// data folder; only the answers to message boxes are scripted.
#include "ledgerreads.h"
#include "scriptedmessages.h"
#include "shell/backupdialog.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/backup.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "widgets/messages.h"
#include "namedcontrols.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

void setBalance(Portfolio &p, Money value)
{
    TableCursor &tanim = p.TanimDB1();
    tanim.edit();
    tanim.field(cols::tanim.hesap_durumu).setMoney(value);
    tanim.post();
}

} // namespace

class TestRestoreBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restoreFromHelpMenu_data();
    void restoreFromHelpMenu();
    void refusedWhileEditingOrWithoutCopies();
    void firstStartInDataFolderAsks_data();
    void firstStartInDataFolderAsks();

private:
    TestDatabases m_dbs;
    ScriptedMessages m_messages;
    std::unique_ptr<VelmorSettings> m_settings;
};

void TestRestoreBackup::init()
{
    m_messages.start();
    m_settings = std::make_unique<VelmorSettings>(m_dbs.dir() + QStringLiteral("/Velmor.ini"));
}

void TestRestoreBackup::cleanup()
{
    m_messages.stop();
}

void TestRestoreBackup::restoreFromHelpMenu_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Evet") << true;
    QTest::newRow("Hayır") << false;
}

void TestRestoreBackup::restoreFromHelpMenu()
{
    QFETCH(bool, yes);
    m_messages.answer = yes;
    const QString db = m_dbs.create(Engine::Sqlite, true);
    const Money earlier = Money::fromDecimalString(QStringLiteral("1000"));
    const Money later = Money::fromDecimalString(QStringLiteral("250.50"));
    auto program = std::make_unique<Program>(db, *m_settings);
    setBalance(program->portfolio(), earlier);
    const QString copy = Backups::create(db);
    const QString newer = Backups::create(db);
    setBalance(program->portfolio(), later);

    // The list shows the newest first; the older copy is chosen.
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<RestoreBackupDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (int i = 0; i < named<QTreeWidget>(dialog, "BackupList")->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = named<QTreeWidget>(dialog, "BackupList")->topLevelItem(i);
            listed << item->data(0, Qt::UserRole).toString();
            QCOMPARE(item->text(2).isEmpty(), false);
            if (listed.last() == copy)
                named<QTreeWidget>(dialog, "BackupList")->setCurrentItem(item);
        }
        QTest::mouseClick(named<QPushButton>(dialog, "RestoreButton"), Qt::LeftButton);
    });
    MainWindow &main = program->mainWindow();
    main.findChild<QAction *>(QStringLiteral("YedektenGeriYukle1"))->trigger();
    QCOMPARE(listed, (QStringList{newer, copy}));
    QVERIFY(!m_messages.shown.isEmpty());
    QCOMPARE(m_messages.shown[0].kind, Messages::Kind::Question);
    QCOMPARE(main.restartRequested(), yes);
    program.reset();

    if (yes) {
        QCOMPARE(m_messages.shown.size(), 2);
        QCOMPARE(m_messages.shown[1].kind, Messages::Kind::Notice);
        // Start-up builds the windows again: they show the restored books.
        Program again(db, *m_settings);
        QCOMPARE(again.portfolio().TanimDB1().field(cols::tanim.hesap_durumu).asMoney(), earlier);
        // The books replaced are the newest copy.
        const auto copies = Backups::list(db);
        QCOMPARE(copies.size(), 3);
        QCOMPARE(balanceIn(copies.first().path), later);
    } else {
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(balanceIn(db), later);
        QCOMPARE(Backups::list(db).size(), 2);
    }
}

void TestRestoreBackup::refusedWhileEditingOrWithoutCopies()
{
    m_messages.answer = true;
    const QString db = m_dbs.create(Engine::Sqlite, true);
    Program program(db, *m_settings);
    QAction *command = program.mainWindow().findChild<QAction *>(QStringLiteral("YedektenGeriYukle1"));
    // No copies yet: said so, no list.
    command->trigger();
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].kind, Messages::Kind::Notice);
    QVERIFY(m_messages.shown[0].text.contains(QStringLiteral("yedeği yok")));

    // A change still being typed would be lost with the windows: refused before the list opens.
    Backups::create(db);
    TableCursor &tanim = program.portfolio().TanimDB1();
    tanim.edit();
    tanim.field(cols::tanim.hesap_durumu).setMoney(Money::fromDecimalString(QStringLiteral("5")));
    command->trigger();
    QCOMPARE(m_messages.shown.size(), 2);
    QVERIFY(m_messages.shown[1].text.contains(QStringLiteral("kaydedilmemiş")));
    QVERIFY(!program.mainWindow().restartRequested());
    tanim.cancel();
}

void TestRestoreBackup::firstStartInDataFolderAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Evet") << true;
    QTest::newRow("Hayır") << false;
}

void TestRestoreBackup::firstStartInDataFolderAsks()
{
    QFETCH(bool, yes);
    m_messages.answer = yes;
    const QString previous = QDir::currentPath();
#ifdef Q_OS_WIN
    // Windows names the folder from the user's profile (%APPDATA%), which no variable moves: Qt's
    // test mode puts it in a folder of its own in there, emptied before and after.
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = dataFolder();
    const auto removeFolder = qScopeGuard([&] {
        QDir(folder).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
    });
    QVERIFY2(folder.contains(QStringLiteral("/qttest/")), qPrintable(folder));
    QVERIFY(QDir(folder).removeRecursively());
#else
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    const QString folder = dataFolder();
    QVERIFY(folder.startsWith(home.path()));
#endif
    // The windows come up and the user ends the program at once.
    if (yes)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    const int code = runVelmor({QStringLiteral("Velmor"), QLatin1StringView(DataFolderSwitch)});
    QVERIFY(QDir::setCurrent(previous));
#ifndef Q_OS_WIN
    qunsetenv("XDG_DATA_HOME");
#endif
    QCOMPARE(code, 0);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].kind, Messages::Kind::Question);
    const QString db = QDir(folder).filePath(QStringLiteral("Master.db"));
    QVERIFY(m_messages.shown[0].text.contains(QDir::toNativeSeparators(db)));
    QCOMPARE(QFileInfo::exists(db), yes);
    // The new database is copied like any other before it opens.
    QCOMPARE(Backups::list(db).size(), yes ? 1 : 0);
}

QTEST_MAIN(TestRestoreBackup)
#include "tst_restorebackup.moc"
