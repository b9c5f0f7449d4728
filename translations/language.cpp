/*
 * Picks Turkish or English from a setting, the locale environment variables and the system's
 * languages, reads that setting from the ini file, and installs matching translators on the
 * running application. The translators are held in two QPointers and the chosen language in a
 * global; each install() first removes and deletes what the previous one installed, so calls can
 * repeat without stacking translators.
 */
#include "translations/language.h"

#include "base/error.h"
#include "base/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// QPointer turns null once its translator is deleted, which is how install() tells afterwards
// whether a load succeeded.
QPointer<QTranslator> programTexts;
QPointer<QTranslator> qtTexts;
Language::Choice installedLanguage = Language::Choice::Turkish;

void removeInstalled()
{
    // Each translator is taken off the application before it is deleted, so no deleted one is
    // consulted.
    for (QPointer<QTranslator> *t : {&programTexts, &qtTexts}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete t->data();
        }
    }
}

} // namespace

namespace Language {

Choice choose(const QString &setting, const QStringList &systemLanguages)
{
    // Trimming and lowering makes " EN " match "en".
    const QString asked = setting.trimmed().toLower();
    if (asked == QLatin1StringView("en"))
        return Choice::English;
    if (asked == QLatin1StringView("tr"))
        return Choice::Turkish;
    // The first Turkish or English entry wins, e.g. {"de-DE", "en-GB", "tr"} passes German and
    // returns English.
    for (const QString &name : systemLanguages) {
        // "C" names no language and is passed over.
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Turkish)
            return Choice::Turkish;
        if (language == QLocale::English)
            return Choice::English;
    }
    return Choice::Turkish;
}

Choice choose(const QString &setting)
{
    // As with gettext, messages in the C locale (LC_ALL=C, as in the tests) ask for no language,
    // whatever LANGUAGE says; Qt would take LANGUAGE's first.
    QString messages;
    // The first non-empty variable decides: with LC_ALL unset and LC_MESSAGES "C.UTF-8", cLocale
    // is true and only the setting counts.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qEnvironmentVariable(variable);
        if (!messages.isEmpty())
            break;
    }
    const bool cLocale = messages == QLatin1StringView("C") || messages == QLatin1StringView("POSIX")
                         || messages.startsWith(QLatin1StringView("C."));
    return choose(setting, cLocale ? QStringList() : QLocale::system().uiLanguages());
}

QString settingIn(const QString &iniPath)
{
    // The language is read as the other settings are; a file that cannot be read leaves the
    // choice to the system's language (the program says why elsewhere, where it matters).
    if (!QFileInfo::exists(iniPath))
        return {};
    // Only VelmorError is caught; any other exception leaves this function.
    try {
        return IniValues::read(iniPath).value(QStringLiteral("velmor/language")).trimmed();
    } catch (const VelmorError &) {
        return {};
    }
}

Choice installed()
{
    return installedLanguage;
}

QStringList searchPaths()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir + QStringLiteral("/translations"),
            QDir::cleanPath(programDir + QStringLiteral("/../share/velmor/translations")),
            QStringLiteral(":/i18n")};
}

QStringList qtSearchPaths()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/i18n")};
}

bool install(Choice language)
{
    removeInstalled();
    // Set before loading, so installed() reports the choice even when its texts are missing.
    installedLanguage = language;
    auto *app = QCoreApplication::instance();
    const bool english = language == Choice::English;
    const QLocale qtLocale = english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                     : QLocale(QLocale::Turkish, QLocale::Turkey);

    auto *qt = new QTranslator(app);
    for (const QString &path : qtSearchPaths()) {
        if (qt->load(qtLocale, QStringLiteral("qtbase"), QStringLiteral("_"), path)) {
            QCoreApplication::installTranslator(qt);
            qtTexts = qt;
            break;
        }
    }
    // qtTexts is null after removeInstalled(), so it is set only if a path loaded.
    if (!qtTexts)
        delete qt;

    // Turkish returns true even when Qt's own texts were not found.
    if (!english)
        return true;
    auto *own = new QTranslator(app);
    const QStringList paths = searchPaths();
    for (const QString &path : paths) {
        if (own->load(QStringLiteral("velmor_en"), path)) {
            QCoreApplication::installTranslator(own);
            programTexts = own;
            return true;
        }
    }
    delete own;
    return false;
}

} // namespace Language
