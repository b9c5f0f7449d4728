#pragma once

#include "store/errors.h"

#include <QString>
#include <string_view>

// What the verbs write to their standard output. A write that does not reach it (a full disk, a
// closed pipe) throws OutputError, so that a cut report is never taken for a whole one: the verb
// stops and exits non-zero with a message on stderr.

class OutputError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};

// The bytes are UTF-8 text; a Windows console is given its letters instead (platform::isConsole).
void writeOutput(std::string_view bytes);
// As UTF-8.
void writeOutput(const QString &text);
// Sends what is still buffered; throws OutputError when it, or anything written before, failed.
void finishOutput();

// What the verbs write to their standard error (messages, usage, progress): UTF-8, or the
// letters in a Windows console, as their output. A message that cannot be written is lost.
void writeError(const QString &text);
// Whether the errors are shown on a terminal (or a Windows console), where a progress line is
// drawn.
bool errorsOnTerminal();
