#pragma once
// The tables of the administration pages' tests: stored lines, control states, saved
// lines, one case a row, run on a fresh page each.
#include "pages/base/testing/pagekit.h"

#include <QStringList>
#include <vector>

namespace Admintesting {

struct TCase {
    const char* title;
    QStringList stored, states, saved;
};

template <class T> void RunCases(const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.title);
        Pagetesting::TPageHost<T> host;
        Pagetesting::RunCase(*host.page, c.stored, c.states, c.saved);
    }
}

// The signature page's cases; its extended edition keeps every one of them.
const std::vector<TCase>& SignPropCases();

} // namespace Admintesting
