#pragma once
// The behaviour of the payment-order page that its key table cannot express, kept free
// of widgets so that it can be checked on its own: when the scanning tab shows, the
// once-per-value warning about a purpose length above the legal limit, and the state of
// the recipient-organisation box.
#include <QString>

namespace OutPayOrderParams_Form {

// The scanning tab shows when the cached "scanning.enabled" reads as an integer from 1
// to 4; anything else (absent, "0", "5", not a number) hides it.
bool ScanTabVisible(const QString& scanningEnabled);

// The purpose length warning of edtDesc13. The remembered value lives in the edit's Tag:
// 0 at creation, kPurposeWarned once the current value has been warned about. The
// functions answer true when the page must show PurposeLimitMessage() now.
struct TPurposeLengthCheck {
    // Entering edtDesc13, edtDesc194 or edtDesc13Prev: remembers edtDesc13's value,
    // except while nothing has been remembered yet (tag 0).
    static void Enter(int& tag, int value);
    // Leaving one of the three: an unchanged value is not warned about again.
    [[nodiscard]] static bool Exit(int& tag, int value);
    // Leaving the length tab, or validating while it is the active tab.
    [[nodiscard]] static bool Check(int& tag, int value);
};

// The integer value of a numeric edit's text for the check; not a number counts as 0.
int PurposeLengthValue(const QString& text);

// The recipient-organisation box (cbxRecControl).
struct TRecControlState {
    bool enabled = false;
    bool checked = false;
};
// On load: enabled from the organisation-existence flag; an enabled box is checked when
// the stored "scanning.check.rec" is an integer above 0.
TRecControlState RecControlOnLoad(bool checkExistOrg, const QString& stored);
// On every Event 9: enabled from the flag again; a disabled box is unchecked, an enabled
// one keeps its check.
TRecControlState RecControlOnEvent(bool checkExistOrg, bool checkedNow);

} // namespace OutPayOrderParams_Form
