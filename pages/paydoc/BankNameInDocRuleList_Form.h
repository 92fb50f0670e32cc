#pragma once
// How the bank is named in generated documents: per document class and account type
// (and, for class 195 with account type 5, per kind of treasury document), by its name
// alone or by its name and territory. A plain list: the unique key alone refuses a
// repeated rule.
#include "pages/base/BaseStdRuleList_Form.h"

namespace BankNameInDocRuleList_Form {
// The texts of the two integer fields; any other value, and an empty one, shows empty.
QString PaydocCodeText(const QString& value);
QString RuleText(const QString& value);
// The items of the editor's two lists, in index order.
const QStringList& PaydocCodeItems();
const QStringList& RuleItems();
} // namespace BankNameInDocRuleList_Form

class Tfrm_BankNameInDocRuleList : public TBaseStdRuleListForm {
public:
    explicit Tfrm_BankNameInDocRuleList(vcl::TComponent* AOwner = nullptr);

    static void cds_Rules_PAYDOC_CODEGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText);
    static void cds_Rules_RULEGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText);

protected:
    QString GetRulesParamName() override { return QStringLiteral("docs.BankNameInDocRule"); }
    QString GetRuleDocClass() override { return QStringLiteral("BANKNAMEINDOCRULEDOC"); }
};
