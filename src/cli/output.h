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

void writeOutput(std::string_view bytes);
// As UTF-8.
void writeOutput(const QString &text);
// Sends what is still buffered; throws OutputError when it, or anything written before, failed.
void finishOutput();
