/*
 * Decides warnings and box states from plain values; the caller owns the tag, passes it by
 * reference and must keep it between calls.
 */
#include "pages/paydoc/OutPayOrderParams_Rules.h"

#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "platform/rtl/sysutils.h"

namespace OutPayOrderParams_Form {

bool ScanTabVisible(const QString& scanningEnabled)
{
    const int v = vcl::StrToIntDef(scanningEnabled, 0);
    return v >= 1 && v <= 4;
}

void TPurposeLengthCheck::Enter(int& tag, int value)
{
    if (tag != 0)
        tag = value;
}

bool TPurposeLengthCheck::Exit(int& tag, int value)
{
    // Marking an unchanged value first makes Check answer false: with 300 remembered, leaving at
    // 300 stays quiet, while leaving at 400 answers true and marks the tag.
    if (value == tag)
        tag = kPurposeWarned;
    return Check(tag, value);
}

bool TPurposeLengthCheck::Check(int& tag, int value)
{
    if (tag == kPurposeWarned || value <= kPurposeLimit)
        return false;
    tag = kPurposeWarned;
    return true;
}

int PurposeLengthValue(const QString& text) { return vcl::StrToIntDef(text, 0); }

TRecControlState RecControlOnLoad(bool checkExistOrg, const QString& stored)
{
    TRecControlState s;
    s.enabled = checkExistOrg;
    s.checked = checkExistOrg && vcl::StrToIntDef(stored, 0) > 0;
    return s;
}

TRecControlState RecControlOnEvent(bool checkExistOrg, bool checkedNow)
{
    TRecControlState s;
    s.enabled = checkExistOrg;
    s.checked = checkExistOrg && checkedNow;
    return s;
}

} // namespace OutPayOrderParams_Form
