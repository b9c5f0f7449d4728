#pragma once

#include "base/error.h"

// The store's errors; their root, VelmorError, is the one both programs share.

// A value that cannot be computed or converted (range, division by zero, text that is not a number).
class ValueError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};

// The database refused or failed an operation; the text carries the engine's own words.
class DataError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};

// An update or delete found its row changed or removed by another program since it was read.
class ConflictError : public DataError
{
public:
    using DataError::DataError;
};
