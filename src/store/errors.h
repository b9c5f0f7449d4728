#pragma once

#include "base/error.h"
#include "values/valueerror.h"

// The store's errors (and the values' ValueError); their root, VelmorError, is the one both
// programs share.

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
