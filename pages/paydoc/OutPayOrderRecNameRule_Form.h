#pragma once
// The recipient naming rules of payment orders ("payorder.receiverrule"): how the server
// names the recipient, by document class, recipient account types or account, and the
// treasury (UFK) account fields. The purpose rules derive from this list.
#include "pages/base/StdRuleList_Form.h"
#include "pages/base/rulematch.h"

class Tfrm_OutPayOrderRecNameRuleForm : public TStdRuleListForm {
public:
    explicit Tfrm_OutPayOrderRecNameRuleForm(vcl::TComponent* AOwner = nullptr);

protected:
    QString GetRulesParamName() override { return QStringLiteral("payorder.receiverrule"); }
    QString GetRuleDocClass() override { return QStringLiteral("RECNAMERULEDOC"); }
    void CheckRule(const xml::Element& element, int64_t rowId) override;
};

namespace OutPayOrderRecNameRule_Form {

// The message for the first stored rule without an account that the new rule repeats
// for the same class (as a whole text), a shared account type and equal UFK account
// type, UFK account, "ЛСФО на р/с ФК" and delegated powers flags; empty when none. A
// rule with an account is never reported; the row `skipRowId` is the one being edited.
QString DuplicateRecNameRuleMessage(
    const StdRuleList_Form::TRuleRows& rows, const xml::Element& rule, int64_t skipRowId);

// Raises Nerror::ENError (code -1) with that message.
void FindDuplicateRecNameRule(const Ndataset::TNDataSet& dataSet, const xml::Element& rule, int64_t rowId);

} // namespace OutPayOrderRecNameRule_Form
