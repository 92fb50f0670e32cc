#include "pages/paydoc/UfkAccRules.h"

#include "pages/base/rulematch.h"

#include "platform/client/refedit.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/stdctrls.h"

namespace UfkAccRules {

namespace {
bool OneOf(int64_t v, std::initializer_list<int64_t> values)
{
    for (int64_t x : values)
        if (v == x)
            return true;
    return false;
}
} // namespace

bool AccTypesAllowed(const QString& accTypes, bool strict)
{
    const QStringList items = StdRuleList_Form::CommaItems(accTypes);
    if (items.isEmpty())
        return false;
    for (const QString& item : items) {
        const int64_t type = vcl::StrToInt64Def(item.trimmed(), 0);
        if (strict ? type != 1 : !OneOf(type, {1, 5, 6, 7}))
            return false;
    }
    return true;
}

bool UfkAccTypeEditable(const TUfkState& s)
{
    return OneOf(s.documentClass, {6, 11, 75, 195, 196}) && AccTypesAllowed(s.accTypes, s.documentClass == 195) &&
           !s.accountShown && !s.ufkAccountChosen;
}

bool UfkAccountEditable(const TUfkState& s) { return OneOf(s.documentClass, {6, 11, 196}) && !s.accountShown; }

bool AccountReadOnly(const TUfkState& s) { return s.documentClass == 195 && s.ufkAccTypeShown; }

bool FoOnFkEnabled(const TUfkState& s)
{
    return OneOf(s.documentClass, {6, 11, 195, 196}) && vcl::StrToInt64Def(s.ufkAccType.trimmed(), 0) == 2 &&
           AccTypesAllowed(s.accTypes, true) && !s.ufkAccountChosen;
}

void ApplyFoOnFk(vcl::TCheckBox& box, bool enable)
{
    if (box.Enabled())
        box.SetChecked(enable);
    box.SetEnabled(enable);
}

void SetEditLocked(TReferenceEdit& edit, bool readOnly)
{
    // An empty edit is left alone: clearing it again would run the change handlers of
    // its fields (an account's handler empties the account types).
    const QVariant v = edit.Value();
    const bool hasValue = (v.isValid() && !v.isNull() && !v.toString().isEmpty()) || !edit.Caption().isEmpty();
    if (readOnly && !edit.ReadOnly() && hasValue)
        edit.Clear();
    edit.SetReadOnly(readOnly);
}

} // namespace UfkAccRules
