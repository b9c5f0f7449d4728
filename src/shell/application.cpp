#include "shell/application.h"

#include "shell/settings.h"
#include "translations/language.h"
#include "widgets/commands.h"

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
    // Commands stop their own errors at the window (connectCommand, runCommand) and no slot lets
    // one out. What is left is a fault in an event handler of our own; Qt delivers every event
    // through here, so this is the last place that can still show it, and the program goes on
    // instead of ending.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCommandError(std::current_exception());
    }
    return false;
}
