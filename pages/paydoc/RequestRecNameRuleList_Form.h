#pragma once
// The recipient naming rules of payment requests and orders, one list per request
// class: how the server names the recipient of a payment document it generates from a
// request, by payer account types, a document class (or all classes), a recipient
// account type or account (or all accounts) and the account kinds. No duplicate scan:
// the unique key alone refuses a repeated rule. Every list edits its rows in the one
// rule document, which learns the request class from its parameter text.
#include "pages/base/BaseStdRuleList_Form.h"

namespace RequestRecNameRuleList_Form {

// One list of the family.
struct TRequestRecList {
    int requestClass;
    const char* pageClass;
    const char* key;
    const char* docName;
    const char* tab;
};

// The seven lists, in the order the request classes are listed.
const std::vector<TRequestRecList>& Family();
// The list of a request class; raises for a class without one.
const TRequestRecList& ListOf(int requestClass);

} // namespace RequestRecNameRuleList_Form

class Tfrm_RequestRecNameRuleList : public TBaseStdRuleListForm {
public:
    Tfrm_RequestRecNameRuleList(vcl::TComponent* AOwner, int requestClass);

    // The display text of the account kinds ("Бюджетный,Для выдачи наличных").
    static void cds_Rules_ACCKINDGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText);

protected:
    QString GetRulesParamName() override { return QString::fromLatin1(FList.key); }
    QString GetRuleDocClass() override { return QString::fromLatin1(FList.docName); }

private:
    const RequestRecNameRuleList_Form::TRequestRecList& FList;
};

#define ORV_REQUEST_REC_RULE_LIST(Name, RequestClass)                                                                  \
    class Name : public Tfrm_RequestRecNameRuleList {                                                                  \
    public:                                                                                                            \
        explicit Name(vcl::TComponent* AOwner = nullptr) : Tfrm_RequestRecNameRuleList(AOwner, RequestClass) { }       \
    }

ORV_REQUEST_REC_RULE_LIST(Tfrm_BudgRequestRecRuleList, 11);
ORV_REQUEST_REC_RULE_LIST(Tfrm_PayRequestRecRuleList, 75);
ORV_REQUEST_REC_RULE_LIST(Tfrm_SrcRequestRecRuleList, 118);
ORV_REQUEST_REC_RULE_LIST(Tfrm_IncOrderRecRuleList, 43);
ORV_REQUEST_REC_RULE_LIST(Tfrm_SrcDebtRecRuleList, 80);
ORV_REQUEST_REC_RULE_LIST(Tfrm_AuBuCashRequestRecRuleList, 194);
ORV_REQUEST_REC_RULE_LIST(Tfrm_AuBuFundsRequestRecRuleList, 195);

#undef ORV_REQUEST_REC_RULE_LIST
