#pragma once

#include <QString>

#include <functional>

class QWidget;

// The questions, notices and error box of both programs (Velmor and its updater), in one place so
// that every window asks the same way and tests can answer in the user's stead. Boxes carry Qt's
// own button texts in the program's language once the application has loaded Qt's translations.
namespace Messages {

// The titles of questions, in the program's language.
QString warningTitle();   // before a deletion
QString importantTitle(); // the withholding-tax question

enum class Kind { Question, Notice, Error };

// A Yes/No box without icon; true for Yes.
bool ask(const QString &title, const QString &text, QWidget *parent = nullptr);
// A box with one OK button and no icon, titled with the application's title.
void notice(const QString &text, QWidget *parent = nullptr);
// The error box: the application's title, the error's text and the stop icon.
void error(const QString &text, QWidget *parent = nullptr);

// While a responder is set it receives every box instead of the user; its result answers a
// question (true for Yes) and is ignored for the other kinds.
using Responder = std::function<bool(Kind kind, const QString &title, const QString &text)>;
void setResponder(Responder responder);

} // namespace Messages
