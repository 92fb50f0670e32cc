#pragma once
// Errors of the record store and the data set.
#include "platform/rtl/sysutils.h"

namespace Ndatastore {

// A refused operation of a store or a data set (a required field left empty, a field
// that does not exist, a data set that is not in edit mode).
class EDatabaseError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

// The default refusal of a row that repeats the unique key of another row.
[[noreturn]] void RaiseKeyViolation();

} // namespace Ndatastore
