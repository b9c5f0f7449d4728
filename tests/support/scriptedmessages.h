#pragma once

// The user's answers to the program's message boxes, scripted: while started, every box is noted
// instead of shown, and a question is answered from the queue (or with `answer` once it is empty).
#include "widgets/messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <initializer_list>

struct Shown
{
    Messages::Kind kind;
    QString title;
    QString text;
};

class ScriptedMessages
{
public:
    ~ScriptedMessages() { stop(); }

    // Forgets what was shown and answered before and takes over the boxes.
    void start()
    {
        shown.clear();
        answers.clear();
        answer = false;
        Messages::setResponder([this](Messages::Kind kind, const QString &title, const QString &text) {
            shown.append({kind, title, text});
            if (kind != Messages::Kind::Question || answers.empty())
                return answer;
            const bool next = answers.front();
            answers.pop_front();
            return next;
        });
    }
    void stop() { Messages::setResponder({}); }

    QList<Shown> of(Messages::Kind kind) const
    {
        QList<Shown> result;
        for (const Shown &s : shown)
            if (s.kind == kind)
                result.append(s);
        return result;
    }

    // The texts of the boxes of these kinds, in the order shown.
    QStringList texts(std::initializer_list<Messages::Kind> kinds) const
    {
        QStringList result;
        for (const Shown &s : shown)
            if (std::find(kinds.begin(), kinds.end(), s.kind) != kinds.end())
                result.append(s.text);
        return result;
    }

    QList<Shown> shown;
    std::deque<bool> answers; // the next answers to questions, in order
    bool answer = false;      // the answer once the queue is empty
};
