/*
 * Finds the guide's first page: folders gives two roots tied to the executable's folder, the
 * build-tree guide folder first and then the installed share path.
 */
#include "shell/userguide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace UserGuide {

QStringList folders()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    // cleanPath resolves the "..", so the second folder is a tidy path under the program's parent
    // folder.
    return {programDir + QStringLiteral("/guide"), QDir::cleanPath(programDir + QStringLiteral("/../share/velmor/guide"))};
}

QString startPage(Language::Choice language, const QStringList &folders)
{
    const QString asked = language == Language::Choice::English ? QStringLiteral("en") : QStringLiteral("tr");
    const QString other = language == Language::Choice::English ? QStringLiteral("tr") : QStringLiteral("en");
    // The language loop is outer, so a page in the asked language in any folder beats the other
    // language even in the first folder.
    for (const QString &code : {asked, other}) {
        for (const QString &folder : folders) {
            const QFileInfo page(folder + u'/' + code + QStringLiteral("/index.html"));
            if (page.isFile())
                return page.absoluteFilePath();
        }
    }
    return {};
}

} // namespace UserGuide
