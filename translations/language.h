#pragma once

#include <QString>
#include <QStringList>

// The language of Velmor's and Guncelle's texts. The sources hold the Turkish texts; English comes
// from the translation built from translations/velmor_en.ts. Numbers and dates are not affected:
// they follow the user's locale whatever the language of the texts.
namespace Language {

enum class Choice { Turkish, English };

// The language a setting asks for: "en" or "tr" (any case); anything else, or nothing, leaves it to
// the system's languages in the user's order of preference (the first Turkish or English one wins),
// and Turkish when none of them is either. The system's languages are those of the user's locale;
// the C locale has none.
Choice choose(const QString &setting, const QStringList &systemLanguages);
Choice choose(const QString &setting);

// The setting's value in Velmor.ini ([velmor] language=en|tr), which Guncelle reads as well.
QString settingIn(const QString &iniPath);

// Installs the program's texts and Qt's own (buttons such as "Evet"/"Yes") for the language on the
// running application, replacing those an earlier call installed. Windows created afterwards show
// the language. Returns false when the program's English texts were not found.
bool install(Choice language);
// The language the last install() put in place (Turkish before any).
Choice installed();

// Where the English texts are looked for, in order: a "translations" folder beside the program, the
// package's share/velmor/translations, then the copy built into the program.
QStringList searchPaths();
// Where Qt's own texts are looked for, in order: Qt's translations folder (the system's on Linux;
// on Windows the one qt.conf names beside the installed program), then the copy a Windows build
// carries in the program.
QStringList qtSearchPaths();

} // namespace Language
