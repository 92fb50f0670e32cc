/*
 * Holds two fixed lists of document class numbers, both ascending, built at the first call and
 * returned by reference.
 */
#include "platform/domain/zebconst.h"

namespace Zebconst {

const std::vector<int64_t>& DirectionClasses()
{
    static const std::vector<int64_t> classes = {6, 10, 11, 12, 19, 20, 21, 24, 25, 27, 37, 39, 40, 43, 44, 45, 47, 50,
        52, 54, 56, 57, 58, 72, 74, 75, 118, 152};
    return classes;
}

const std::vector<int64_t>& LawactClasses()
{
    // Not a subset of the direction classes: 7 and 76 occur only here.
    static const std::vector<int64_t> classes
        = {6, 7, 10, 11, 12, 19, 20, 21, 24, 25, 37, 39, 40, 43, 47, 50, 52, 54, 56, 72, 74, 75, 76, 118};
    return classes;
}

} // namespace Zebconst
