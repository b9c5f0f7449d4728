// File saves killed with SIGKILL: a helper process runs each save (a report layout, an export
// written in pieces, the pages of a JPEG export, Velmor's settings, the updater's settings, the updater's swap of the program
// file) and kills itself right after each of its steps in turn, and is killed again at random
// moments of a loop of saves. After every kill the file under the target's name is the old one
// or the new one, byte for byte; the program file is runnable; the settings file with the
// password stays the owner's alone; and a save run again afterwards leaves exactly the new files,
// with nothing left over from the killed one.
#include "testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <time.h>

namespace {

QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmor_save_child");
}

struct Run
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = 0;
    QByteArray out;
    QByteArray err;
};

Run runChild(const QString &kind, const QString &dir, const QString &mode, int stop = 0)
{
    QProcess proc;
    QStringList args{kind, dir, mode};
    if (stop > 0)
        args << QString::number(stop);
    proc.start(helper(), args);
    proc.waitForFinished(60000);
    return {proc.exitStatus(), proc.exitCode(), proc.readAllStandardOutput(), proc.readAllStandardError()};
}

// Every file in dir, hidden ones too, by name.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(it.fileName(), file.readAll());
    }
    return files;
}

// Puts the files of a snapshot into dir, with their permissions (the program's execute bits, the
// password file's privacy).
void restore(const QString &dir, const QMap<QString, QByteArray> &files,
             const QMap<QString, QFileDevice::Permissions> &modes)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(dir + QLatin1Char('/') + it.key());
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size()
            || !file.setPermissions(modes.value(it.key())))
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

QString target(const QString &kind)
{
    if (kind == QLatin1String("export"))
        return QStringLiteral("Analiz.csv");
    if (kind == QLatin1String("layout"))
        return QStringLiteral("Analiz.frf");
    if (kind == QLatin1String("jpeg"))
        return QStringLiteral("Analiz_1.jpg");
    if (kind == QLatin1String("settings"))
        return QStringLiteral("Velmor.ini");
    if (kind == QLatin1String("updater-settings"))
        return QStringLiteral("Guncelle.ini");
    return QStringLiteral("Velmor");
}

// The pages of a JPEG export in dir, by name.
QMap<QString, QByteArray> jpegPages(const QMap<QString, QByteArray> &files)
{
    QMap<QString, QByteArray> pages;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (it.key().startsWith(u"Analiz_") && it.key().endsWith(u".jpg"))
            pages.insert(it.key(), it.value());
    return pages;
}

// Empty when the pages of a JPEG export are the old set or the new one. Killed among the renames
// that put the new pages in place (renamed is true from the first one on), each page must still be
// whole, of one set or the other; the next export finishes the set.
QString checkPages(const QMap<QString, QByteArray> &pages, const QMap<QString, QByteArray> &oldPages,
                   const QMap<QString, QByteArray> &newPages, bool renamed)
{
    if (pages == oldPages || pages == newPages)
        return {};
    if (!renamed)
        return QStringLiteral("the old pages changed before the new ones were all written: %1").arg(pages.keys().join(u' '));
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        if (it.value() != oldPages.value(it.key()) && it.value() != newPages.value(it.key()))
            return QStringLiteral("%1 is neither an old nor a new page (%2 bytes)").arg(it.key()).arg(it.value().size());
    for (auto it = newPages.cbegin(); it != newPages.cend(); ++it)
        if (!pages.contains(it.key()))
            return QStringLiteral("%1 is missing").arg(it.key());
    return {};
}

// Empty when the target is the old or the new file, whole and usable; else what is wrong.
QString checkTarget(const QString &kind, const QString &dir, const QByteArray &oldBytes, const QByteArray &newBytes)
{
    const QString path = dir + QLatin1Char('/') + target(kind);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("nothing under %1").arg(target(kind));
    const QByteArray bytes = file.readAll();
    if (bytes != oldBytes && bytes != newBytes)
        return QStringLiteral("%1 is neither the old nor the new file (%2 bytes)").arg(target(kind)).arg(bytes.size());
    if (kind == QLatin1String("updater-settings")
        && (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)))
        return QStringLiteral("the file with the password became readable by others");
    if (kind == QLatin1String("swap")) {
        if (!QFileInfo(path).isExecutable())
            return QStringLiteral("the program file is not executable");
        QProcess program;
        program.start(path, {});
        if (!program.waitForFinished(10000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            return QStringLiteral("the program file does not run: %1").arg(program.errorString());
        const QByteArray said = program.readAllStandardOutput();
        if (!bytes.contains("echo " + said.trimmed() + "\n"))
            return QStringLiteral("the program said %1").arg(QString::fromUtf8(said));
    }
    return {};
}

QString describe(const Run &run)
{
    return QStringLiteral("status %1 code %2: %3%4")
        .arg(int(run.status))
        .arg(run.code)
        .arg(QString::fromUtf8(run.out), QString::fromUtf8(run.err));
}

QString listing(const QMap<QString, QByteArray> &files)
{
    QStringList names;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        names << QStringLiteral("%1 (%2 bytes)").arg(it.key()).arg(it.value().size());
    return names.join(QStringLiteral(", "));
}

} // namespace

class TestFileSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAfterEveryStep_data();
    void killedAfterEveryStep();
    void killedAtRandom_data() { killedAfterEveryStep_data(); }
    void killedAtRandom();
    void concurrentSavesKeepEachOthersKeys();
    void saveThroughLinkKeepsLinkAndPermissions();
    void cleanupTestCase();

private:
    // The old and the new state of a directory, each left by an uninterrupted run of the save.
    struct States
    {
        QMap<QString, QByteArray> before;
        QMap<QString, QFileDevice::Permissions> modes; // of the files before
        QMap<QString, QByteArray> after;
        int steps = 0;
    };
    States referenceRun(const QString &kind);

    int m_boundaryKills = 0;
    int m_randomKills = 0;
};

void TestFileSaves::initTestCase()
{
    QVERIFY2(QFileInfo::exists(helper()), qPrintable(helper()));
}

TestFileSaves::States TestFileSaves::referenceRun(const QString &kind)
{
    States states;
    QTemporaryDir dir;
    Run run = runChild(kind, dir.path(), QStringLiteral("prepare"));
    if (run.status != QProcess::NormalExit || run.code != 0)
        qFatal("prepare failed: %s", qPrintable(describe(run)));
    states.before = snapshot(dir.path());
    for (auto it = states.before.cbegin(); it != states.before.cend(); ++it)
        states.modes.insert(it.key(), QFile::permissions(dir.filePath(it.key())));
    run = runChild(kind, dir.path(), QStringLiteral("save"));
    if (run.status != QProcess::NormalExit || run.code != 0 || !run.out.startsWith("steps "))
        qFatal("save failed: %s", qPrintable(describe(run)));
    states.after = snapshot(dir.path());
    states.steps = run.out.mid(6).trimmed().toInt();
    return states;
}

void TestFileSaves::killedAfterEveryStep_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"export", "jpeg", "layout", "settings", "updater-settings", "swap"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestFileSaves::killedAfterEveryStep()
{
    QFETCH(QString, kind);
    const States states = referenceRun(kind);
    const QByteArray oldBytes = states.before.value(target(kind));
    const QByteArray newBytes = states.after.value(target(kind));
    QVERIFY(!oldBytes.isEmpty() && !newBytes.isEmpty() && oldBytes != newBytes);
    QVERIFY2(states.steps >= 4, qPrintable(QString::number(states.steps)));
    if (kind == QLatin1String("swap"))
        QCOMPARE(states.after.value(QStringLiteral("Velmor.old")), oldBytes);

    if (kind == QLatin1String("jpeg")) {
        QVERIFY(jpegPages(states.before).size() > jpegPages(states.after).size()); // a page of the old set to remove
        QVERIFY(jpegPages(states.after).size() > 1);
    }
    bool renamed = false;
    for (int stop = 1; stop <= states.steps; ++stop) {
        QTemporaryDir dir;
        restore(dir.path(), states.before, states.modes);
        const Run killed = runChild(kind, dir.path(), QStringLiteral("save"), stop);
        QVERIFY2(killed.status == QProcess::CrashExit && killed.out.startsWith("killed after "), qPrintable(describe(killed)));
        const QString step = QString::fromUtf8(killed.out.mid(13).trimmed());
        if (kind == QLatin1String("jpeg")) {
            renamed = renamed || step == QLatin1String("renamed");
            const QString fault =
                checkPages(jpegPages(snapshot(dir.path())), jpegPages(states.before), jpegPages(states.after), renamed);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("killed after step %1 (%2): %3").arg(stop).arg(step, fault)));
        } else {
            const QString fault = checkTarget(kind, dir.path(), oldBytes, newBytes);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("killed after %1: %2").arg(step, fault)));
        }
        ++m_boundaryKills;

        // The swap killed once the new file had its name is complete; anything else runs again
        // (the updater downloads and swaps again) and must finish cleanly.
        const bool swapDone = kind == QLatin1String("swap") && !QFile::exists(dir.filePath(QStringLiteral("Velmor.new")));
        if (!swapDone) {
            const Run again = runChild(kind, dir.path(), QStringLiteral("save"));
            QVERIFY2(again.status == QProcess::NormalExit && again.code == 0,
                     qPrintable(QStringLiteral("run again after %1: %2").arg(step, describe(again))));
        }
        const QMap<QString, QByteArray> files = snapshot(dir.path());
        QVERIFY2(files == states.after,
                 qPrintable(QStringLiteral("killed after %1, then run again: %2").arg(step, listing(files))));
    }
}

void TestFileSaves::killedAtRandom()
{
    QFETCH(QString, kind);
    // CTest runs a short round; CI asks for more through the environment.
    const int kills = testenv::envInt("VELMOR_SAVE_KILLS", 12);
    const quint32 seed = quint32(testenv::envInt("VELMOR_RELIABILITY_SEED", int(QRandomGenerator::global()->bounded(1 << 30))));
    qInfo("seed %u (VELMOR_RELIABILITY_SEED repeats this run)", seed);
    QRandomGenerator rng(seed);

    const States states = referenceRun(kind);
    const QByteArray oldBytes = states.before.value(target(kind));
    const QByteArray newBytes = states.after.value(target(kind));
    QTemporaryDir dir;
    QCOMPARE(runChild(kind, dir.path(), QStringLiteral("prepare")).code, 0);
    for (int k = 0; k < kills; ++k) {
        QProcess proc;
        proc.start(helper(), {kind, dir.path(), QStringLiteral("loop")});
        QVERIFY(proc.waitForStarted());
        while (!proc.canReadLine() && proc.state() == QProcess::Running)
            proc.waitForReadyRead(100);
        QVERIFY2(proc.readLine() == "ready\n", proc.readAllStandardError().constData());
        // Up to a fiftieth of a second: several saves, the kill landing anywhere in one.
        const quint32 us = rng.bounded(20000u);
        const timespec pause{0, long(us) * 1000};
        nanosleep(&pause, nullptr);
        QVERIFY2(proc.state() == QProcess::Running, proc.readAllStandardError().constData());
        ::kill(pid_t(proc.processId()), SIGKILL);
        QVERIFY(proc.waitForFinished());
        const QString fault = kind == QLatin1String("jpeg")
            ? checkPages(jpegPages(snapshot(dir.path())), jpegPages(states.before), jpegPages(states.after), true)
            : checkTarget(kind, dir.path(), oldBytes, newBytes);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("kill %1 after %2 µs: %3").arg(k).arg(us).arg(fault)));
        ++m_randomKills;
    }
    const Run again = runChild(kind, dir.path(), QStringLiteral("save"));
    QVERIFY2(again.status == QProcess::NormalExit && again.code == 0, qPrintable(describe(again)));
    const QMap<QString, QByteArray> files = snapshot(dir.path());
    const QString target = ::target(kind);
    QCOMPARE(files.value(target), newBytes);
    // The backup is whichever program the last loop's swap replaced; everything else is gone.
    QMap<QString, QByteArray> expected = states.after;
    if (kind == QLatin1String("swap")) {
        const QByteArray backup = files.value(QStringLiteral("Velmor.old"));
        QVERIFY(backup == oldBytes || backup == newBytes);
        expected.insert(QStringLiteral("Velmor.old"), backup);
    }
    QVERIFY2(files == expected, qPrintable(listing(files)));
}

void TestFileSaves::concurrentSavesKeepEachOthersKeys()
{
    // Two programs saving different settings of one file at the same time: each reads the file,
    // changes its key and renames a new file over it. Without taking turns the later rename
    // brings back the other's older value.
    QTemporaryDir dir;
    const QString count = QStringLiteral("100");
    QProcess database, web;
    database.start(helper(), {QStringLiteral("database"), dir.path(), QStringLiteral("count"), count});
    web.start(helper(), {QStringLiteral("web"), dir.path(), QStringLiteral("count"), count});
    QVERIFY(database.waitForFinished(60000) && web.waitForFinished(60000));
    QCOMPARE(database.exitCode(), 0);
    QCOMPARE(web.exitCode(), 0);
    const QSettings ini(dir.filePath(QStringLiteral("Velmor.ini")), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("velmor/database")).toString(), count);
    QCOMPARE(ini.value(QStringLiteral("velmor/web")).toString(), QStringLiteral("https://example.com/") + count);
    QCOMPARE(snapshot(dir.path()).keys(), QStringList{QStringLiteral("Velmor.ini")});
}

void TestFileSaves::saveThroughLinkKeepsLinkAndPermissions()
{
    // Settings kept elsewhere and linked into the program's folder, readable by the owner only.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kept")));
    const QString real = dir.filePath(QStringLiteral("kept/velmor.ini"));
    const QString link = dir.filePath(QStringLiteral("Velmor.ini"));
    restore(dir.path(), {{QStringLiteral("kept/velmor.ini"), "[velmor]\nweb=https://example.com\n"}},
            {{QStringLiteral("kept/velmor.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner}});
    QVERIFY(QFile::link(real, link));

    const Run run = runChild(QStringLiteral("settings"), dir.path(), QStringLiteral("save"));
    QVERIFY2(run.status == QProcess::NormalExit && run.code == 0, qPrintable(describe(run)));
    QVERIFY(QFileInfo(link).isSymLink());
    const QSettings ini(real, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("velmor/web")).toString(), QStringLiteral("https://example.com"));
    QVERIFY(ini.value(QStringLiteral("velmor/database")).toString().startsWith(u"postgresql://"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(real) & others, QFileDevice::Permissions());
    QCOMPARE(snapshot(dir.filePath(QStringLiteral("kept"))).keys(), QStringList{QStringLiteral("velmor.ini")});
}

void TestFileSaves::cleanupTestCase()
{
    std::printf("FIGURES file-saves boundary-kills=%d random-kills=%d\n", m_boundaryKills, m_randomKills);
}

QTEST_GUILESS_MAIN(TestFileSaves)
#include "tst_filesaves.moc"
