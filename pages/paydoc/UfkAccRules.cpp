/*
 * Works out which treasury fields of a recipient editor are open and puts the answers into its
 * controls. StateOf takes a snapshot of the edits, the predicates answer from that snapshot alone,
 * and SetEditLocked and ApplyFoOnFk apply an answer to a control. Locking can clear an edit, so a
 * snapshot taken before it may no longer match the editor.
 */
#include "pages/paydoc/UfkAccRules.h"

#include "pages/base/rulematch.h"

#include "platform/client/refedit.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/layout.h"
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
    // The loop would let an empty list pass, so it is refused here. "1,5" passes the loose check
    // and fails the strict one at 5; "1,x" fails both, because x counts as 0.
    if (items.isEmpty())
        return false;
    for (const QString& item : items) {
        const int64_t type = vcl::StrToInt64Def(item.trimmed(), 0);
        if (strict ? type != 1 : !OneOf(type, {1, 5, 6, 7}))
            return false;
    }
    return true;
}

// Class 195 takes the strict check: with types "1,5" the field is open for class 11 but locked for
// 195.
bool UfkAccTypeEditable(const TUfkState& s)
{
    return OneOf(s.documentClass, {6, 11, 75, 195, 196}) && AccTypesAllowed(s.accTypes, s.documentClass == 195)
        && !s.accountShown && !s.ufkAccountChosen;
}

bool UfkAccountEditable(const TUfkState& s) { return OneOf(s.documentClass, {6, 11, 196}) && !s.accountShown; }

// For class 195 the account and the UFK account type shut each other out: a shown type locks the
// account here, and a shown account locks the type in UfkAccTypeEditable.
bool AccountReadOnly(const TUfkState& s) { return s.documentClass == 195 && s.ufkAccTypeShown; }

bool FoOnFkEnabled(const TUfkState& s)
{
    return OneOf(s.documentClass, {6, 11, 195, 196}) && vcl::StrToInt64Def(s.ufkAccType.trimmed(), 0) == 2
        && AccTypesAllowed(s.accTypes, true) && !s.ufkAccountChosen;
}

void ApplyFoOnFk(vcl::TCheckBox& box, bool enable)
{
    // Has to read Enabled before it is changed below. A disabled box that carries a loaded tick
    // state keeps it on the first true; a second true ticks the box, and false unticks it.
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
    // The value goes at the moment of locking only; one loaded into an edit that is already locked
    // stays.
    if (readOnly && !edit.ReadOnly() && hasValue)
        edit.Clear();
    edit.SetReadOnly(readOnly);
}

namespace {
bool HasValue(const QVariant& v) { return v.isValid() && !v.isNull() && !v.toString().isEmpty(); }
} // namespace

TUfkControls AddUfkControls(vcl::TLayout& lay, Ndataset::TNDataSet* dataSet)
{
    TUfkControls c;
    c.ufkAccType = lay.Labeled<TDBReferenceEdit>(
        QStringLiteral("edtUfkAccType"), QStringLiteral("Тип счета УФК"), vcl::TLabelPos::Above);
    c.ufkAccType->SetReference(QStringLiteral("ORGACCTYPE"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    // Of 1 to 8 only 2 is not listed, the same type that FoOnFkEnabled asks for.
    c.ufkAccType->SetRefParams(QStringLiteral("DISABLED_LIST=1,3,4,5,6,7,8"));
    c.ufkAccType->SetDataSet(dataSet);
    c.ufkAccType->SetDataField(QStringLiteral("UFK_ACCTYPE"));
    c.ufkAccount
        = lay.Labeled<TDBReferenceEdit>(QStringLiteral("edtUFKAcc"), QStringLiteral("Счет УФК"), vcl::TLabelPos::Above);
    c.ufkAccount->SetReference(QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"), QStringLiteral("ACCOUNT_NUMBER"));
    c.ufkAccount->SetRefParams(QStringLiteral("ACC_Types=2"));
    c.ufkAccount->SetDataSet(dataSet);
    c.ufkAccount->SetDataField(QStringLiteral("UFK_ACC_ID"));
    c.foOnFk = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxFOonFK"), QStringLiteral("ЛСФО на р/с ФК"));
    // Starts disabled so that the first ApplyFoOnFk leaves a loaded check state alone.
    c.foOnFk->SetEnabled(false);
    return c;
}

TUfkState StateOf(
    int64_t documentClass, const TReferenceEdit& accTypes, const TReferenceEdit& account, const TUfkControls& c)
{
    TUfkState s;
    s.documentClass = documentClass;
    const QVariant types = accTypes.Value();
    s.accTypes = HasValue(types) ? types.toString() : QString();
    // "Shown" goes by the caption and "chosen" by the value, so an account text without an id
    // still counts as shown.
    s.accountShown = !account.Caption().isEmpty();
    const QVariant ufkType = c.ufkAccType->Value();
    s.ufkAccType = HasValue(ufkType) ? ufkType.toString() : QString();
    s.ufkAccountChosen = HasValue(c.ufkAccount->Value());
    s.ufkAccTypeShown = !c.ufkAccType->Caption().isEmpty();
    return s;
}

} // namespace UfkAccRules
