#pragma once
// The domain package's lists as key-table code on the budget pages: the control tree's
// keys, the ignored-group key and the document-processing options, each one hook of
// the page's key table (its names reported at the hook's place).
#include "pages/base/keytable.h"

namespace Budgconstraint {
class TBudgConstraintCheckHelper;
class TBudgConstraintList;
} // namespace Budgconstraint
namespace Docprocconstraint {
class TDocProcConstraintList;
}

namespace Constraintkeys {

// A sub-node per estimate kind of the expense data module.
void AddEstKinds(Budgconstraint::TBudgConstraintList& list);
// Hook "tree": the constraint list's keys (an empty text reads as absent: on).
void DeclareTreeKeys(StdOrvane_Form::TKeyTable& keys, Budgconstraint::TBudgConstraintList& list);
// Hook "groups": the group-check object's key.
void DeclareGroupKey(
    StdOrvane_Form::TKeyTable& keys, Budgconstraint::TBudgConstraintCheckHelper& helper, const QString& key);
// Hook "options": saves the option list's keys; the page loads them in SetProps, where
// an absent option reads apart from an empty one.
void DeclareOptionKeys(StdOrvane_Form::TKeyTable& keys, Docprocconstraint::TDocProcConstraintList& list);

} // namespace Constraintkeys
