#pragma once
// The treasury (UFK) account fields of the recipient naming rules: when the UFK account
// type, the UFK account, the recipient account and the box "ЛСФО на р/с ФК" can be
// used. The recipient rule editor and the bank recipient rule editor run the same
// rules, each on its own events.
#include <QString>

#include <cstdint>

class TReferenceEdit;
class TDBReferenceEdit;
namespace vcl {
class TCheckBox;
class TLayout;
} // namespace vcl
namespace Ndataset {
class TNDataSet;
}

namespace UfkAccRules {

// What the rules read: the document class (0 when empty or no number), the recipient
// account types (a comma list), whether an account is shown, the UFK account type and
// whether a UFK account is chosen.
struct TUfkState {
    int64_t documentClass = 0;
    QString accTypes;
    bool accountShown = false;
    QString ufkAccType;
    bool ufkAccountChosen = false;
    bool ufkAccTypeShown = false;
};

// The account types allow a treasury account: the list is not empty and every item
// (a non-number counting as 0) is 1 (strict) or one of 1, 5, 6, 7.
bool AccTypesAllowed(const QString& accTypes, bool strict);

// The UFK account type can be chosen.
bool UfkAccTypeEditable(const TUfkState& s);
// The UFK account can be chosen.
bool UfkAccountEditable(const TUfkState& s);
// The recipient account is locked (class 195 with a UFK account type).
bool AccountReadOnly(const TUfkState& s);
// "ЛСФО на р/с ФК" can be set.
bool FoOnFkEnabled(const TUfkState& s);

// A box that was enabled takes the result as its check state; a disabled one keeps
// its state; then it is enabled by the result.
void ApplyFoOnFk(vcl::TCheckBox& box, bool enable);
// A reference edit that turns read-only while it was editable is cleared first.
void SetEditLocked(TReferenceEdit& edit, bool readOnly);

// The treasury controls of a recipient editor.
struct TUfkControls {
    TDBReferenceEdit* ufkAccType = nullptr; // edtUfkAccType, bound to UFK_ACCTYPE
    TDBReferenceEdit* ufkAccount = nullptr; // edtUFKAcc, bound to UFK_ACC_ID
    vcl::TCheckBox* foOnFk = nullptr; // cbxFOonFK, disabled at start
};
TUfkControls AddUfkControls(vcl::TLayout& lay, Ndataset::TNDataSet* dataSet);

// What the rules read from the editor: the class, the recipient account types and
// account edits and the treasury controls.
TUfkState StateOf(
    int64_t documentClass, const TReferenceEdit& accTypes, const TReferenceEdit& account, const TUfkControls& c);

} // namespace UfkAccRules
