#include "shell/application.h"

#include "dbcontrols/messages.h"
#include "shell/settings.h"
#include "store/errors.h"
#include "translations/language.h"

VelmorApplication::VelmorApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velmor"));
    setApplicationDisplayName(QStringLiteral("Velmor"));
    // Qt's own buttons ("Evet", "Hayır", "Tamam") follow the program's language, not the machine's.
    Language::install(Language::choose(VelmorSettings().language()));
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
        text = tr("Beklenmeyen bir hata oluştu.");
    }
    Messages::error(text);
}
