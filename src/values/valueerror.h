#pragma once

#include "base/error.h"

// A value that cannot be computed or converted (range, division by zero, text that is not a number).
class ValueError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};
