// The updater's logic without a window: gauge and bar rules, reply parsing, settings,
// signature check (with real minisign signatures) and the swap of the program files.
#include "ftpreply.h"
#include "gauge.h"
#include "programfiles.h"
#include "signature.h"
#include "updatersettings.h"
#include "updatertestkit.h"
#include "velmor_version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <memory>

using namespace updatertest;

// Qt Test runs these slots in declaration order, and each slot ending in _data fills the rows that
// the slot of the same name then runs once per row; QTEST compares a value with the column of that
// name in the current row.
class TestUpdaterCore final : public QObject
{
    Q_OBJECT

private slots:
    void gaugeRules_data();
    void gaugeRules();
    void barPictureLeft_data();
    void barPictureLeft();
    void byteCounts_data();
    void byteCounts();
    void sizeFromReply_data();
    void sizeFromReply();
    void replyReader_data();
    void replyReader();
    void settings_data();
    void settings();
    void recordedVersionKeepsPermissions();
    void recordedVersionKeepsTheRest_data();
    void recordedVersionKeepsTheRest();
    void signatureParts_data();
    void signatureParts();
    void swapKeepsBackup();
    void swapPutsBackupBackWhenRenameFails();
    void swapOfRunningProgram_data();
    void swapOfRunningProgram();

private:
    // Writes body as UTF-8 and then sets exactly the given permission bits; a QVERIFY failure here
    // returns only from this helper, so the test is marked failed but the caller goes on.
    static void writeIni(const QString &path, const QString &body, QFile::Permissions permissions);
};

// Each step is "p<progress>" or "m<maximum>"; the row gives the percentage after all steps.
void TestUpdaterCore::gaugeRules_data()
{
    // The steps are applied in order to one new Gauge, so a step can be cut by the maximum in
    // force at that moment and not by a later one.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("percent");

    // A gauge that is never touched reports progress 0 of a maximum of 100.
    QTest::newRow("start") << QStringList{} << qint64(0) << qint64(100) << 0;
    // 131072 of 1000000 is 13.1072 %, shown as 13: the percentage is cut down, not rounded.
    QTest::newRow("floor") << QStringList{"m1000000", "p131072"} << qint64(131072) << qint64(1000000) << 13;
    // Progress beyond the default maximum of 100 is held at 100, so this row reads 100 %.
    QTest::newRow("clamped to maximum") << QStringList{"p65536"} << qint64(100) << qint64(100) << 100;
    QTest::newRow("clamped to minimum") << QStringList{"p-5"} << qint64(0) << qint64(100) << 0;
    // A maximum of 0 is ignored, which keeps the earlier 100 and avoids a division by zero: 50 of
    // 100 is 50 %.
    QTest::newRow("maximum 0 ignored") << QStringList{"p50", "m0"} << qint64(50) << qint64(100) << 50;
    // Lowering the maximum to 60 under a progress of 80 pulls the progress down to 60, which gives
    // 60 of 60 and so 100 %.
    QTest::newRow("maximum below progress lowers it") << QStringList{"p80", "m60"} << qint64(60) << qint64(60) << 100;
    // The first piece is clamped to the default maximum (100) before the real size arrives, so it
    // counts as 100 of 1000000, which is 0 %.
    QTest::newRow("first piece then size") << QStringList{"p65536", "m1000000"} << qint64(100) << qint64(1000000) << 0;
    // One byte short of the end still shows 99 %; 100 % comes only with the last byte.
    QTest::newRow("last byte") << QStringList{"m1000000", "p999999"} << qint64(999999) << qint64(1000000) << 99;
    // Progress times 100 would be 4.5e20 here, far past the qint64 limit near 9.22e18; the row
    // expects 50, so the percentage has to come out without that product overflowing.
    QTest::newRow("huge file") << QStringList{"m9000000000000000000", "p4500000000000000000"}
                               << qint64(4500000000000000000) << qint64(9000000000000000000) << 50;
}

void TestUpdaterCore::gaugeRules()
{
    QFETCH(QStringList, steps);
    Gauge gauge;
    for (const QString &step : steps) {
        // Drops the leading letter and reads the rest as a number, so "p-5" sets a progress of -5;
        // any step not starting with 'p' is taken as a maximum.
        const qint64 value = step.mid(1).toLongLong();
        if (step.startsWith(QLatin1Char('p')))
            gauge.setProgress(value);
        else
            gauge.setMaximum(value);
    }
    QTEST(gauge.progress(), "progress");
    QTEST(gauge.maximum(), "maximum");
    QTEST(gauge.percentDone(), "percent");
}

void TestUpdaterCore::barPictureLeft_data()
{
    // Each row pairs a percentage with the expected left position of the bar picture, in the same
    // units barPictureLeft returns.
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("left");
    QTest::newRow("0 %") << 0 << -234;
    QTest::newRow("13 %") << 13 << -199;
    // The row names record the rounding: a fractional position is cut toward zero rather than
    // rounded down.
    QTest::newRow("20 %: toward zero") << 20 << -181;
    QTest::newRow("50 %") << 50 << -101;
    // A position of -0.8 is cut to 0, not to -1.
    QTest::newRow("88 %: -0.8 becomes 0") << 88 << 0;
    QTest::newRow("89 %") << 89 << 1;
    // The full bar stops at 30, one short of where the step between the other rows would put it.
    QTest::newRow("100 %: 30, not 31") << 100 << 30;
}

void TestUpdaterCore::barPictureLeft()
{
    QFETCH(int, percent);
    QTEST(::barPictureLeft(percent), "left");
}

void TestUpdaterCore::byteCounts_data()
{
    // The locale decides only how the digits are grouped; the unit text after them is the same in
    // every row.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("shown");
    // Zero prints no digits at all, so the shown text begins with the blank before the unit.
    QTest::newRow("zero shows no digits") << "tr_TR" << qint64(0) << " Bayt";
    QTest::newRow("small") << "tr_TR" << qint64(999) << "999 Bayt";
    QTest::newRow("turkish grouping") << "tr_TR" << qint64(1000000) << "1.000.000 Bayt";
    QTest::newRow("english grouping") << "en_US" << qint64(65536) << "65,536 Bayt";
    // Even the C locale groups thousands, with commas.
    QTest::newRow("C locale still grouped") << "C" << qint64(131072) << "131,072 Bayt";
}

void TestUpdaterCore::byteCounts()
{
    QFETCH(QString, locale);
    QFETCH(qint64, bytes);
    QTEST(formatByteCount(bytes, QLocale(locale)), "shown");
}

void TestUpdaterCore::sizeFromReply_data()
{
    // Each line is a whole server reply; the expected size is the run of digits nearest before the
    // word "bytes", taken in any case, or 0.
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("size");
    QTest::newRow("usual") << "150 Opening BINARY mode data connection for Velmor (1000000 bytes)." << qint64(1000000);
    QTest::newRow("125 and capitals") << "125 Data connection already open; 4096 BYTES follow" << qint64(4096);
    // "2024" and "7" are further from the word than "512", so only the run right before "bytes"
    // counts.
    QTest::newRow("nearest run before the word") << "150 File 2024 v7: 512 bytes" << qint64(512);
    // Of two matches the first one wins: 12, not 99.
    QTest::newRow("first occurrence counts") << "150 12 bytes, not 99 bytes" << qint64(12);
    QTest::newRow("no word") << "150 File status okay. About to open data connection." << qint64(0);
    // Digits after the word do not count, so this line gives 0.
    QTest::newRow("no digits before the word") << "150 bytes: 77" << qint64(0);
    // The reply code 150 is never read as a size, even with a word like "Byte" after it.
    QTest::newRow("code is not a size") << "150 Byte stream" << qint64(0);
    // A run with more digits than a qint64 can hold gives 0 instead of a wrapped or cut number.
    QTest::newRow("too large to hold") << "150 (99999999999999999999999 bytes)" << qint64(0);
}

void TestUpdaterCore::sizeFromReply()
{
    QFETCH(QString, line);
    // Builds the reply from the line's first three characters as its code and the whole line as
    // its one text line.
    QTEST(::sizeFromReply(FtpReply{line.left(3).toInt(), {line}}), "size");
}

// The reader gets the bytes in one go; "codes" lists the replies it yields, "error" the
// start of the error it throws after them (empty when none).
void TestUpdaterCore::replyReader_data()
{
    // The rows show that a bad line stops the reader with an FtpError, while an unfinished line
    // only makes it wait for more bytes.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("error");

    QTest::newRow("two replies") << QByteArray("220 Hi\r\n331 Password\r\n") << QList<int>{220, 331} << QString();
    // A bare LF ends a line just as CRLF does.
    QTest::newRow("bare line ends") << QByteArray("200 ok\n") << QList<int>{200} << QString();
    // A code with no text after it is still a full reply.
    QTest::newRow("code only") << QByteArray("230\r\n") << QList<int>{230} << QString();
    // A reply opened by "220-" ends only at a line that starts with "220 "; the line indented by a
    // blank and the line "220-still" stay inside it, so all four lines make one reply.
    QTest::newRow("multi-line") << QByteArray("220-Welcome\r\n 220 inside\r\n220-still\r\n220 Ready\r\n")
                                << QList<int>{220} << QString();
    // Half a line yields no reply and no error; take() has nothing to give until the rest arrives.
    QTest::newRow("partial line waits") << QByteArray("220 Wel") << QList<int>{} << QString();
    QTest::newRow("garbage") << QByteArray("Welcome\r\n") << QList<int>{} << "Sunucudan FTP yanıtı olmayan";
    // A three-digit number outside the code range (600) is refused like text with no code at all.
    QTest::newRow("code 600") << QByteArray("600 no\r\n") << QList<int>{} << "Sunucudan FTP yanıtı olmayan";
    // The code must be followed by a blank, a hyphen or the line end; "220Hi" is refused.
    QTest::newRow("code glued to text") << QByteArray("220Hi\r\n") << QList<int>{} << "Sunucudan FTP yanıtı olmayan";
    // The reply before the bad line still comes out first, and the error is thrown only on the
    // next take().
    QTest::newRow("garbage after a good reply") << QByteArray("200 ok\r\nxyz\r\n") << QList<int>{200}
                                                << "Sunucudan FTP yanıtı olmayan";
    // A line of 5004 characters is refused for its length even though it has a proper code and
    // line end.
    QTest::newRow("over-long line") << ("220 " + QByteArray(5000, 'x') + "\r\n") << QList<int>{}
                                    << "Sunucunun yanıt satırı çok uzun";
    // The length limit applies before a line end arrives, so the reader does not keep buffering
    // without end.
    QTest::newRow("over-long without line end") << ("220 " + QByteArray(5000, 'x')) << QList<int>{}
                                                << "Sunucunun yanıt satırı çok uzun";
    // 301 lines of a multi-line reply that never gets its closing "220 " line; the row expects the
    // reader to give up before reaching the end.
    QByteArray endless("220-start\r\n");
    for (int i = 0; i < 300; ++i)
        endless += "more\r\n";
    QTest::newRow("endless multi-line") << endless << QList<int>{} << "Sunucunun çok satırlı yanıtı bitmiyor";
}

void TestUpdaterCore::replyReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, codes);
    QFETCH(QString, error);

    FtpReplyReader reader;
    reader.feed(bytes);
    QList<int> got;
    QString thrown;
    try {
        // take() yields replies until it has none left; the first FtpError it throws ends the loop
        // and keeps only the replies gathered before it.
        while (const auto reply = reader.take())
            got.append(reply->code);
    } catch (const FtpError &e) {
        thrown = e.message();
    }
    QCOMPARE(got, codes);
    if (error.isEmpty())
        QCOMPARE(thrown, QString());
    else
        QVERIFY2(thrown.startsWith(error), qPrintable(thrown));
}

void TestUpdaterCore::writeIni(const QString &path, const QString &body, QFile::Permissions permissions)
{
    writeFile(path, body.toUtf8());
    QVERIFY(QFile::setPermissions(path, permissions));
}

// Who may read the settings file ("reach"): its owner alone, its group too, or everyone. A file
// that others may read holds no password the updater uses. On POSIX systems the permission bits
// say it; on Windows, which keeps no such bits, the place does: a file inside the user's own
// profile folder is the owner's, one in the Public folder everyone's (privateFolder(),
// sharedFolder()), and there is no group.
void TestUpdaterCore::settings_data()
{
    // A publisher key that every accepted row uses, while the "bad key" row shows a short one
    // being refused.
    const QString key = QStringLiteral("RWSxZvWHXoPcjxMuMUWdNhuuDmKrq1zNH7vMR+IFMqCDKI4tsrfZ4WmF");
    // Without server/file the program file is fetched under its local name: Velmor.exe on Windows.
    const QString local = ProgramFiles::forPlatform().program;

    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("reach");    // "owner", "group" or "everyone"
    QTest::addColumn<QString>("error");    // start of the refusal, empty when the file is accepted
    QTest::addColumn<QString>("password"); // as read
    QTest::addColumn<QString>("file");

    // Host, user and publisher key but no password; rows append a second [server] group that adds
    // keys to this one.
    const QString base = QStringLiteral("[server]\nhost=127.0.0.1\nuser=velmor\n[publisher]\nkey=") + key + QLatin1Char('\n');
    // With no password in it, a file that everyone may read is accepted.
    QTest::newRow("no password, readable by all") << base << "everyone" << QString() << QString() << local;
    // In quotes, the comma and semicolon belong to the password.
    QTest::newRow("password, owner only") << base + "[server]\npassword=\"a,b;c\"\nfile=Velmor.exe\n" << "owner" << QString()
                                          << "a,b;c" << "Velmor.exe";
    // QSettings would read an unquoted "a,b" as a list of two values; the row expects the whole
    // text as one password.
    QTest::newRow("password, unquoted comma") << base + "[server]\npassword=a,b\n" << "owner" << QString() << "a,b"
                                              << local;
    // Read as written, as Velmor reads its own settings: blanks after a comma stay.
    QTest::newRow("password, comma and blank") << base + "[server]\npassword=a, b ; mine\n" << "owner" << QString()
                                               << "a, b" << local;
    // server/file may name a program other than the local one.
    QTest::newRow("another name on the server") << base + "[server]\nfile=Velmor\n" << "owner" << QString() << QString()
                                                << "Velmor";
    // With %1 replaced by the file's full native path, the refusal must start this way when others
    // may read a password.
    QTest::newRow("password readable by others") << base + "[server]\npassword=gizli\n" << "everyone"
                                                 << "%1 dosyasını başka kullanıcılar da okuyabiliyor" << QString()
                                                 << QString();
#ifndef Q_OS_WIN
    // Only POSIX has a group bit to set, so this row exists only there.
    QTest::newRow("password readable by group")
        << base + "[server]\npassword=gizli\n" << "group"
        << "%1 dosyasını başka kullanıcılar da okuyabiliyor" << QString() << QString();
#endif
    // Each refusal row gives the start of the message, with %1 standing for the file's path.
    QTest::newRow("no host") << "[publisher]\nkey=" + key + "\n" << "owner" << "%1: güncelleme sunucusunun adı"
                             << QString() << QString();
    QTest::newRow("no key") << "[server]\nhost=h\n" << "owner" << "%1: yayıncının açık anahtarı" << QString() << QString();
    QTest::newRow("bad key") << "[server]\nhost=h\n[publisher]\nkey=RWQ=\n" << "owner" << "Yayıncı anahtarı geçersiz"
                             << QString() << QString();
    // 70000 is past the largest 16-bit port number, 65535.
    QTest::newRow("bad port") << base + "[server]\nport=70000\n" << "owner" << "%1: server/port" << QString() << QString();
    // The file is fetched from downloads/updates and nowhere else.
    const QString notPlain = QStringLiteral("%1: server/file yalnız bir dosya adı olabilir");
    // Each of these rows names something other than a plain file name: a parent folder, a
    // sub-folder, a root path, a backslash, "..", a control character or a drive prefix.
    QTest::newRow("file up a folder") << base + "[server]\nfile=../Velmor\n" << "owner" << notPlain << QString() << QString();
    QTest::newRow("file in a sub-folder") << base + "[server]\nfile=eski/Velmor\n" << "owner" << notPlain << QString()
                                          << QString();
    QTest::newRow("file from the root") << base + "[server]\nfile=/Velmor\n" << "owner" << notPlain << QString() << QString();
    QTest::newRow("file with a backslash") << base + "[server]\nfile=\"..\\\\Velmor\"\n" << "owner" << notPlain << QString()
                                           << QString();
    QTest::newRow("file is ..") << base + "[server]\nfile=..\n" << "owner" << notPlain << QString() << QString();
    QTest::newRow("file with a control character") << base + "[server]\nfile=Vel\x01mor\n" << "owner" << notPlain
                                                   << QString() << QString();
    QTest::newRow("file with a drive") << base + "[server]\nfile=C:Velmor\n" << "owner" << notPlain << QString() << QString();
    // Two dots inside a plain name are allowed; only a path or the name ".." alone is refused.
    QTest::newRow("dotted plain name") << base + "[server]\nfile=Velmor..1.exe\n" << "owner" << QString() << QString()
                                       << "Velmor..1.exe";
}

void TestUpdaterCore::settings()
{
    QFETCH(QString, body);
    QFETCH(QString, reach);
    QFETCH(QString, error);

    // Windows keeps no permission bits, so the folder gives the reach there; a private folder goes
    // with owner-only rows.
    const std::unique_ptr<QTemporaryDir> dir = reach == QLatin1String("owner") ? privateFolder() : sharedFolder();
    QVERIFY(dir->isValid());
    // Owner rows get read and write for the owner only; group rows add ReadGroup; everyone rows
    // add both ReadGroup and ReadOther.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (reach != QLatin1String("owner"))
        permissions |= QFile::ReadGroup;
    if (reach == QLatin1String("everyone"))
        permissions |= QFile::ReadOther;
    const QString path = dir->filePath(QStringLiteral("Guncelle.ini"));
    writeIni(path, body, permissions);
    // The file is either accepted, and must then have been expected to be, or refused with an
    // UpdateError whose message must match the row.
    try {
        const UpdaterSettings settings = UpdaterSettings::load(path);
        QVERIFY2(error.isEmpty(), "the settings were accepted");
        QCOMPARE(settings.host, QStringLiteral("127.0.0.1"));
        // No accepted row sets a port, so the default of 21 is expected.
        QCOMPARE(settings.port, quint16(21));
        QTEST(settings.password, "password");
        QTEST(settings.remoteFile, "file");
        // No row has an [installed] section, so the installed version falls back to the version
        // this build was made with.
        QCOMPARE(settings.installedVersion, QVersionNumber::fromString(QStringLiteral(VELMOR_FILE_VERSION)));
    } catch (const UpdateError &e) {
        QVERIFY2(!error.isEmpty(), qPrintable(e.message()));
        // The message names the file by its absolute path in native separators, which replaces %1
        // in the expected start.
        const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        QVERIFY2(e.message().startsWith(error.contains(QLatin1String("%1")) ? error.arg(shown) : error), qPrintable(e.message()));
        // "gizli" is the password written in the refused rows, so finding it would mean the
        // message shows the password.
        QVERIFY2(!e.message().contains(QLatin1String("gizli")), "the password must never be shown");
        // Each refusal of a shared file says how to make it private on this system.
        if (reach != QLatin1String("owner")) {
#ifdef Q_OS_WIN
            // On Windows the advice names the user's profile folder as the place for a private
            // file.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(qEnvironmentVariable("USERPROFILE"))), qPrintable(e.message()));
#else
            QVERIFY2(e.message().contains(QLatin1String("chmod 600")), qPrintable(e.message()));
#endif
        }
    }
}

// Recording a version rewrites a file holding a password; it must keep the owner-only permissions
// and leave the password readable as before.
void TestUpdaterCore::recordedVersionKeepsPermissions()
{
    const auto dir = privateFolder();
    QVERIFY(dir->isValid());
    const QString path = dir->filePath(QStringLiteral("Guncelle.ini"));
    writeIni(path,
             QStringLiteral("[server]\nhost=h\npassword=gizli\n[publisher]\nkey=RWSxZvWHXoPcjxMuMUWdNhuuDmKrq1zNH7vMR+IFMqCDKI4tsrfZ4WmF\n"),
             QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions before = QFile::permissions(path);
    UpdaterSettings::recordInstalledVersion(path, QVersionNumber({1, 0, 0, 9}));
    QCOMPARE(QFile::permissions(path), before);
    const UpdaterSettings settings = UpdaterSettings::load(path);
    QCOMPARE(settings.installedVersion, QVersionNumber({1, 0, 0, 9}));
    QCOMPARE(settings.password, QStringLiteral("gizli"));
}

// The version is changed in its one line; every other byte stays as the user wrote it.
void TestUpdaterCore::recordedVersionKeepsTheRest_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QByteArray readme = "; Velmor's update server\n[server]\nhost=ftp.example.com\nport=21\n"
                              "password=\"a;b\"        ; owner only\nfile=Velmor\n\n[publisher]\n# minisign\nkey=RWQ\n"
                              "[installed]\nversion=1.0.0.8       ; written by Guncelle after each update\n[zz]\nx=1\n";
    QByteArray readmeAfter = readme;
    readmeAfter.replace("version=1.0.0.8 ", "version=1.0.0.9 ");
    QTest::newRow("comments, order and quotes") << readme << readmeAfter;
    // Blanks around the equals sign and the quotes around the value survive the change.
    QTest::newRow("quoted value") << QByteArray("[installed]\nversion = \"1.0.0.8\"\n")
                                  << QByteArray("[installed]\nversion = \"1.0.0.9\"\n");
    // CRLF line ends and a file that ends without a line end keep both.
    QTest::newRow("CRLF, no last line end") << QByteArray("[server]\r\nhost=h\r\n[installed]\r\nversion=1.0.0.8")
                                            << QByteArray("[server]\r\nhost=h\r\n[installed]\r\nversion=1.0.0.9");
    // Only the active version key in [installed] changes; the commented-out line and the version
    // in [other] are left alone.
    QTest::newRow("commented-out and other sections' versions")
        << QByteArray("[other]\nversion=7\n[installed]\n;version=1.0.0.1\nversion=1.0.0.8\n")
        << QByteArray("[other]\nversion=7\n[installed]\n;version=1.0.0.1\nversion=1.0.0.9\n");
    // A missing key is inserted right after its section header, before the comment that followed
    // it.
    QTest::newRow("key missing") << QByteArray("[installed]\n; none yet\n[server]\nhost=h\n")
                                 << QByteArray("[installed]\nversion=1.0.0.9\n; none yet\n[server]\nhost=h\n");
    // A missing section is appended after a line end is added to the last line and one blank line.
    QTest::newRow("section missing, no last line end") << QByteArray("; mine\n[server]\nhost=h")
                                                       << QByteArray("; mine\n[server]\nhost=h\n\n[installed]\nversion=1.0.0.9\n");
    // Appended lines take the file's own CRLF line ends.
    QTest::newRow("section missing, CRLF") << QByteArray("[server]\r\nhost=h\r\n")
                                           << QByteArray("[server]\r\nhost=h\r\n\r\n[installed]\r\nversion=1.0.0.9\r\n");
}

void TestUpdaterCore::recordedVersionKeepsTheRest()
{
    QFETCH(QByteArray, before);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Guncelle.ini"));
    writeIni(path, QString::fromUtf8(before), QFile::ReadOwner | QFile::WriteOwner);

    UpdaterSettings::recordInstalledVersion(path, QVersionNumber({1, 0, 0, 9}));
    QTEST(readFile(path), "after");
#ifndef Q_OS_WIN
    // The User flags describe the current user, who is the owner here, so they are masked off to
    // compare only owner, group and other bits.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
#endif
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("installed/version")).toString(),
             QStringLiteral("1.0.0.9"));
    // Only the settings file is left in the folder, so any temporary file made while writing has
    // been removed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Guncelle.ini")});
}

// Cases of the signature file itself and of the check's reading; the refusals of whole
// releases run end to end in the window's tests.
void TestUpdaterCore::signatureParts_data()
{
    // Each kind names one way the signature or the signed file is spoiled before the check.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // start of the refusal, empty when accepted
    QTest::newRow("good") << "good" << QString();
    QTest::newRow("legacy format") << "legacy" << "imza eski";
    QTest::newRow("empty signature file") << "empty" << "imza dosyası bozuk";
    QTest::newRow("lines missing") << "three lines" << "imza dosyası bozuk";
    QTest::newRow("base64 broken") << "bad base64" << "imza dosyası bozuk";
    QTest::newRow("comment without size") << "no size" << "imzanın güvenilir açıklaması program";
    QTest::newRow("field twice") << "twice" << "imzanın güvenilir açıklaması program";
    QTest::newRow("file longer than signed") << "appended" << "dosya imzalanan boyuttan uzun";
    QTest::newRow("version not a number") << "bad version" << "imzanın güvenilir açıklaması program";
}

void TestUpdaterCore::signatureParts()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);

    // Made once and shared by every row, so all rows sign with the same publisher key.
    static const Publisher publisher;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Velmor"));
    const QByteArray content = "#!/bin/sh\necho new\n";
    writeFile(file, content);
    // The trusted comment names the program, the version and the exact byte size of the file that
    // is signed.
    QString comment = Publisher::releaseComment(QStringLiteral("Velmor"), QStringLiteral("1.0.0.9"), content.size());
    // These kinds spoil the trusted comment before signing, so the signature itself stays valid
    // and only the comment's content can cause the refusal.
    if (kind == QLatin1String("no size"))
        comment = QStringLiteral("program:Velmor file:Velmor version:1.0.0.9");
    else if (kind == QLatin1String("twice"))
        comment += QStringLiteral(" version:9.0");
    else if (kind == QLatin1String("bad version"))
        comment.replace(QStringLiteral("1.0.0.9"), QStringLiteral("1.0-beta"));
    // The last argument asks for the legacy signature format for the "legacy" row only.
    publisher.sign(file, comment, {}, kind == QLatin1String("legacy"));

    QByteArray signature = readFile(file + QStringLiteral(".minisig"));
    // A minisign signature file has an untrusted comment line, the signature in base64, the
    // trusted comment and the global signature, so lines[1] is the signature.
    QList<QByteArray> lines = signature.split('\n');
    if (kind == QLatin1String("empty"))
        signature.clear();
    else if (kind == QLatin1String("three lines"))
        signature = lines.mid(0, 3).join('\n');
    else if (kind == QLatin1String("bad base64"))
        signature.replace(lines[1], lines[1].left(20) + "!" + lines[1].mid(21));
    else if (kind == QLatin1String("appended"))
        writeFile(file, content + "extra");

    try {
        const ReleaseInfo info = verifyRelease(file, signature, PublisherKey::parse(publisher.publicKey()),
                                               QStringLiteral("Velmor"), QStringLiteral("Velmor"),
                                               QVersionNumber({1, 0, 0, 8}));
        QVERIFY2(error.isEmpty(), "the signature was accepted");
        QCOMPARE(info.version, QVersionNumber({1, 0, 0, 9}));
        QCOMPARE(info.size, qint64(content.size()));
    } catch (const SignatureError &e) {
        QVERIFY2(!error.isEmpty(), qPrintable(e.message()));
        QVERIFY2(e.message().startsWith(error), qPrintable(e.message()));
    }
}

void TestUpdaterCore::swapKeepsBackup()
{
    // The program file names are relative, so the test works in a new current folder and returns
    // to the previous one at the end.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const ProgramFiles files = ProgramFiles::forPlatform();
    writeFile(files.program, "installed");
    writeFile(files.backup, "older backup");
    writeFile(files.fresh, "new");

    // The installed program becomes the backup and replaces the older backup, and the new file
    // takes the program's name.
    swapInNewProgram(files);

    QCOMPARE(readFile(files.program), QByteArray("new"));
    QCOMPARE(readFile(files.backup), QByteArray("installed"));
    QVERIFY(!QFile::exists(files.fresh));
    // The swapped-in program must be executable even though it was written as a plain file.
    QVERIFY(QFileInfo(files.program).isExecutable());
    QVERIFY(QDir::setCurrent(previous));
}

void TestUpdaterCore::swapPutsBackupBackWhenRenameFails()
{
#ifdef Q_OS_WIN
    // Another program (a virus scanner, say) holds the installed program open for reading
    // without letting it be replaced: the rename fails although the program is not running.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const ProgramFiles files = ProgramFiles::forPlatform();
    writeFile(files.program, "installed");
    writeFile(files.fresh, "new");
    // The held handle shares read and write but not delete, and Windows refuses to rename or
    // replace a file opened without delete sharing.
    const std::wstring held = QDir::toNativeSeparators(QDir::current().absoluteFilePath(files.program)).toStdWString();
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(holder != INVALID_HANDLE_VALUE);
    QString message;
    try {
        swapInNewProgram(files);
    } catch (const UpdateError &e) {
        message = e.message();
    }
    CloseHandle(holder);
    // The message must say the installed program was left in place.
    QVERIFY2(message.contains(QStringLiteral("Kurulu program yerinde bırakıldı.")), qPrintable(message));
    // The current folder is restored first, so the files are read by their full paths in the test
    // folder.
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(readFile(dir.filePath(files.program)), QByteArray("installed"));
    QCOMPARE(readFile(dir.filePath(files.fresh)), QByteArray("new"));
    // The backup made for this swap is a second name of the held file, which cannot be removed
    // while it is held: it may stay, and is then the installed program itself.
    if (QFile::exists(dir.filePath(files.backup)))
        QCOMPARE(readFile(dir.filePath(files.backup)), QByteArray("installed"));
#else
    // A new file on another file system cannot be renamed into the program's directory.
    QTemporaryDir dir;
    // /dev/shm is usually a memory file system of its own, which makes a rename into the test
    // folder cross file systems.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/updater-XXXXXX"));
    struct stat here {}, there {};
    // Compares the device numbers of both folders; when they match, or either cannot be used, the
    // case cannot be built and the test is skipped.
    if (!elsewhere.isValid() || ::stat(dir.path().toLocal8Bit().constData(), &here) != 0
        || ::stat(elsewhere.path().toLocal8Bit().constData(), &there) != 0 || here.st_dev == there.st_dev)
        QSKIP("needs /dev/shm on a file system of its own");

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    ProgramFiles files = ProgramFiles::forPlatform();
    // Only the new file is moved elsewhere, so its rename onto the program's name fails while the
    // backup step has already happened.
    files.fresh = elsewhere.filePath(QStringLiteral("Velmor.new"));
    writeFile(files.program, "installed");
    writeFile(files.fresh, "new");

    QString message;
    try {
        swapInNewProgram(files);
    } catch (const UpdateError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains(QStringLiteral("Kurulu program yerinde bırakıldı.")), qPrintable(message));
    QCOMPARE(readFile(files.program), QByteArray("installed"));
    // The backup made for this swap has been moved back to the program's name, so no backup is
    // left.
    QVERIFY(!QFile::exists(files.backup));
    QVERIFY(QDir::setCurrent(previous));
#endif
}

void TestUpdaterCore::swapOfRunningProgram_data()
{
    // Decides what the callback does when the swap asks for the running program to be closed.
    QTest::addColumn<bool>("closed"); // the user closes the program when asked
    QTest::newRow("closed when asked") << true;
    QTest::newRow("left open") << false;
}

void TestUpdaterCore::swapOfRunningProgram()
{
    // A real program runs from the program file while the swap happens. Windows replaces no
    // running program: the swap asks, and goes on only once it has been closed. Elsewhere the
    // new file takes the name under the running program without asking.
    QFETCH(bool, closed);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const ProgramFiles files = ProgramFiles::forPlatform();
#ifdef Q_OS_WIN
    // A small Windows program that waits a minute, copied in to stand as the program file while it
    // runs.
    const QString sleeper = hostFile(VELMOR_SLEEPER);
    const QStringList arguments;
#else
    const QString sleeper = QStringLiteral("/bin/sleep");
    const QStringList arguments{QStringLiteral("60")};
#endif
    // A real executable is copied so that a process actually runs from the program file during the
    // swap.
    QVERIFY(QFile::copy(sleeper, files.program));
    const QByteArray installed = readFile(files.program);
    writeFile(files.fresh, "new");
    QProcess running;
    running.start(QDir::current().absoluteFilePath(files.program), arguments);
    QVERIFY2(running.waitForStarted(), qPrintable(running.errorString()));

    int asked = 0;
    QString message;
    try {
        // The swap calls this when the program is in use: it counts the request, ends the process
        // if the row says so, and returns whether it was closed.
        swapInNewProgram(files, [&] {
            ++asked;
            if (closed) {
                running.kill();
                running.waitForFinished();
            }
            return closed;
        });
    } catch (const UpdateError &e) {
        message = e.message();
    }
    // Ends the process also in the rows where the callback left it running.
    running.kill();
    running.waitForFinished();
#ifdef Q_OS_WIN
    // Windows asks exactly once; after a refusal the program and the new file stay as they were
    // and no backup is made.
    QCOMPARE(asked, 1);
    if (closed) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(readFile(files.program), QByteArray("new"));
        QCOMPARE(readFile(files.backup), installed);
        QVERIFY(!QFile::exists(files.fresh));
    } else {
        QVERIFY2(message.contains(QStringLiteral("açık olduğu için değiştirilemedi")), qPrintable(message));
        QCOMPARE(readFile(files.program), installed);
        QCOMPARE(readFile(files.fresh), QByteArray("new"));
        QVERIFY(!QFile::exists(files.backup));
    }
#else
    // Elsewhere the swap never asks and replaces the file under the running process.
    QCOMPARE(asked, 0);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(readFile(files.program), QByteArray("new"));
    QCOMPARE(readFile(files.backup), installed);
#endif
    QVERIFY(QDir::setCurrent(previous));
}

// Runs the tests with a QCoreApplication, since nothing here shows a window.
QTEST_GUILESS_MAIN(TestUpdaterCore)
#include "tst_updater_core.moc"
