#pragma once
// The rule-list fixtures now live in the page-test kit (pages/base/testing/pagekit.h,
// namespace Pagetesting); this header keeps the older name for tests written before.
#include "pages/base/testing/pagekit.h"

namespace ruletest {
using namespace Pagetesting;
}
