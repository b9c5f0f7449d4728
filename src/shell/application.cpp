#include "shell/application.h"

#include "shell/settings.h"
#include "store/errors.h"
#include "translations/language.h"
#include "widgets/messages.h"

#include <new>

VelmorApplication::VelmorApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velmor"));
    // No display name: Qt would append it to every window and box caption, and the captions are
    // exactly the windows' own. The application's title ("Velmor", the error box's caption) is its name.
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
    } catch (const std::bad_alloc &) {
        text = tr("Bellek yetmedi; işlem yarıda kaldı.");
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = tr("Beklenmeyen bir hata oluştu.");
    }
    Messages::error(text);
}
