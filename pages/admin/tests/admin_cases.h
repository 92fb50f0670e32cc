#pragma once
// The tables of the administration pages' tests: stored lines, control states, saved
// lines, one case a row, run on a fresh page each.
#include "pages/base/testing/pagekit.h"

#include <vector>

namespace Admintesting {

// The kit's cases and runner, under this folder's name.
using Pagetesting::RunCases;
using Pagetesting::TCase;

// The signature page's cases; its extended edition keeps every one of them.
const std::vector<TCase>& SignPropCases();

} // namespace Admintesting
