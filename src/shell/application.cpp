#include "shell/application.h"

#include "dbcontrols/messages.h"
#include "store/errors.h"

#include <QLibraryInfo>
#include <QLocale>

VelmorApplication::VelmorApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velmor"));
    setApplicationDisplayName(QStringLiteral("Velmor"));
    // Qt's own buttons ("Evet", "Hayır", "Tamam") in Turkish, whatever the machine's language.
    if (m_qtTexts.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTexts);
}

bool VelmorApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
    }
    return false;
}

void VelmorApplication::showError(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const VelmorError &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("Beklenmeyen bir hata oluştu.");
    }
    Messages::error(text);
}
