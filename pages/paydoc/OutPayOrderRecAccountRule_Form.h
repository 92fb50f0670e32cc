#pragma once
// The recipient account rules of generated payment orders: per class of the parent
// document and per set of its recipient accounts, whether the order takes the
// recipient account from the parent's "Счет УФК" field or from its "Счет получателя"
// field. A rule without accounts is the class's default rule; a class has at most one,
// and an account is covered by at most one rule of a class.
#include "pages/base/BaseStdRuleList_Form.h"
#include "pages/base/rulematch.h"

#include <functional>

namespace OutPayOrderRecAccountRule_Form {

// The text of a rule's RULE index; empty for an empty, negative or unknown index.
QString RuleText(const QString& value);

// The number of the organisation account of an id, for the duplicate message.
using TAccountNumberOf = std::function<QString(const QString& accountId)>;

// The message for the first repetition among the rows and the new rule (class and
// comma list of account ids; an empty list is the default rule), or an empty text.
// The row `skipRowId` (the rule being edited) is skipped. Every row's marks are
// collected, so two stored rows repeating each other are reported as well.
QString DuplicateRecAccountRuleMessage(const StdRuleList_Form::TRuleRows& rows, const QString& documentClass,
    const QString& accountIds, int64_t skipRowId, const TAccountNumberOf& accountNumberOf);

// Raises Nerror::ENError (code -1) with that message over the data set's store; the
// account numbers come from the framework's organisation accounts (an id they do not
// hold is named by the id).
void FindDuplicateRecAccountRule(
    const Ndataset::TNDataSet& dataSet, const QString& documentClass, const QString& accountIds, int64_t rowId);

} // namespace OutPayOrderRecAccountRule_Form

class TOutPayOrderRecAccountRuleForm : public TBaseStdRuleListForm {
public:
    explicit TOutPayOrderRecAccountRuleForm(vcl::TComponent* AOwner = nullptr);

    virtual void CheckNewRule(const xml::Element& element);
    virtual void CheckRule(const xml::Element& element, int64_t rowId);

protected:
    QString GetRulesParamName() override { return QStringLiteral("payorder.recaccountrule"); }
    QString GetRuleDocClass() override { return QStringLiteral("OUTPAYORDERRECACCOUNTRULEDOC"); }
    void InternalInit(IClientObject* aObj) override;
};
