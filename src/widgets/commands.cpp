/*
 * Turns an exception caught around a command into the error box's text and shows it, at once or
 * from the event loop. errorText rethrows the stored exception so that the catch clauses pick the
 * text by type.
 */
#include "widgets/commands.h"

#include "base/error.h"
#include "widgets/messages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <new>

namespace {

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VelmorError &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception, so this clause must stay before that one or the
        // translated text is never chosen.
        return QCoreApplication::translate("Messages", "Bellek yetersiz: işlem tamamlanamadı.");
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QCoreApplication::translate("Messages", "Beklenmeyen bir hata oluştu.");
    }
}

} // namespace

void showCommandError(std::exception_ptr error, QWidget *parent)
{
    Messages::error(errorText(error), parent);
}

void showCommandErrorLater(std::exception_ptr error, QWidget *parent)
{
    // Without a parent the box waits for the application, with one only while that exists.
    QObject *context = parent ? static_cast<QObject *>(parent) : QCoreApplication::instance();
    // The QPointer turns null if the parent is destroyed first, and the box then goes over the
    // active window.
    QTimer::singleShot(0, context, [error, window = QPointer<QWidget>(parent)] { showCommandError(error, window); });
}
