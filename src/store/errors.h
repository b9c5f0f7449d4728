#pragma once

#include "base/error.h"
#include "values/valueerror.h"

// The store's errors (and the values' ValueError); their root, VelmorError, is the one both
// programs share.

// An amount worked out from others (price x lots, that with the commission) left the range Money
// can compute: the message names the amount and its limit, so a control whose value led to it
// shows it as it stands rather than as a fault of its own value.
class AmountRangeError : public ValueError
{
public:
    using ValueError::ValueError;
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
