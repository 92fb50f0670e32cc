#pragma once
// Document class sets of the domain package.
#include <cstdint>
#include <vector>

namespace Zebconst {

// The document classes that carry an expenditure direction (28).
const std::vector<int64_t>& DirectionClasses();
// The document classes that refer to a legal act (24).
const std::vector<int64_t>& LawactClasses();

} // namespace Zebconst
