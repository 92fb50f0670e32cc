/*
 * Connects three domain lists to the key table of a budget page through one hook each. On load a
 * hook looks up its keys, gathers the texts and hands them to its list; on save it asks the list
 * for its texts and stores them. The lambdas hold the lists by reference, so each list must live
 * as long as its hook can run.
 */
#include "pages/execution/ConstraintKeys.h"

#include "platform/domain/budgconstraint.h"
#include "platform/domain/docprocconstraint.h"
#include "platform/domain/expense_dm.h"
#include "platform/runtime/zuutils.h"

namespace Constraintkeys {

using StdOrvane_Form::TKeyTable;

void AddEstKinds(Budgconstraint::TBudgConstraintList& list)
{
    auto& kinds = Expense_dm::ExpenseDM().EstKind();
    for (int r = 0; r < kinds.GetRecordCount(); ++r)
        list.AddEstKind(
            kinds.GetValue(r, QStringLiteral("ID")).toLongLong(), kinds.GetFieldText(r, QStringLiteral("CAPTION")));
}

void DeclareTreeKeys(TKeyTable& keys, Budgconstraint::TBudgConstraintList& list)
{
    // The last argument takes the names once, at declaration, while the lambdas ask for them on
    // each run, so whatever changes Names() belongs before this call.
    keys.Hook(
        QStringLiteral("tree"),
        [&list](const TKeyTable::Lookup& lookup) {
            Zuutils::TStringValueList values;
            for (const QString& name : list.Names())
                if (const QString v = lookup(name); !v.isEmpty())
                    values.SetValue(name, v);
            list.LoadFromList(values);
        },
        [&list](const TKeyTable::Store& store) {
            for (const QString& name : list.Names())
                store(name, list.SavedText(name));
        },
        list.Names());
}

void DeclareGroupKey(TKeyTable& keys, Budgconstraint::TBudgConstraintCheckHelper& helper, const QString& key)
{
    keys.Hook(
        QStringLiteral("groups"),
        [&helper, key](const TKeyTable::Lookup& lookup) {
            Zuutils::TStringValueList values;
            if (const QString v = lookup(key); !v.isEmpty())
                values.SetValue(key, v);
            // Runs even when the key was empty and left out, so the helper is loaded afresh each
            // time.
            helper.Load(values, key, QString());
        },
        [&helper, key](const TKeyTable::Store& store) { store(key, helper.SavedText()); }, {key});
}

void DeclareOptionKeys(TKeyTable& keys, Docprocconstraint::TDocProcConstraintList& list)
{
    // Loading does nothing here; only saving passes through this hook.
    keys.Hook(
        QStringLiteral("options"), [](const TKeyTable::Lookup&) {},
        [&list](const TKeyTable::Store& store) {
            Zuutils::TStringValueList values;
            list.SaveToList(values);
            for (int i = 0; i < values.Count(); ++i)
                store(values.Names(i), values.ValueFromIndex(i));
        },
        list.Names());
}

} // namespace Constraintkeys
