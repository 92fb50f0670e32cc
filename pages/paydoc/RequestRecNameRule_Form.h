#pragma once
// The editor of one request recipient naming rule and its rule document
// ("REQUESTRECNAMERULEDOC"). The request class comes from the item "CLASS" of the
// parameter text (0 when absent) and sets the payer account types and document
// classes offered and whether the class is fixed.
#include "pages/base/StdPayRecRuleDoc_Form.h"

namespace RequestRecNameRule_Form {

// What a request class sets at start.
struct TRequestClassSetup {
    QString payAccTypeParams; // of the payer account types
    QString classParams; // of the document class; empty: all classes
    bool forcedClass = false; // the class is the request class, locked
    bool alwaysDefault = false; // "По умолчанию" always checked
};
TRequestClassSetup SetupOf(int requestClass);

} // namespace RequestRecNameRule_Form

class Tfrm_RequestRecNameRule : public TStdPayRecRuleDocForm {
public:
    explicit Tfrm_RequestRecNameRule(vcl::TComponent* AOwner = nullptr);

    void Init(const QString& objectName, IClientObject* obj, const QString& params) override;
    using TStdPayRecRuleDocForm::Init;
    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;
    void Validate() override;

    int RequestClass() const { return FRequestClass; }

    vcl::TCheckBox* cbxClassDef = nullptr;
    TDBReferenceEdit* edtPayAccType = nullptr;
    vcl::TCheckBox* cbxAcctypeDef = nullptr;
    vcl::TCheckListBox* clbAccKind = nullptr;

    void cds_ACCOUNT_IDChange();
    void cbxAcctypeDefClick(vcl::TObject* Sender);
    void cbxClassDefClick(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);

private:
    // Which controls can be used, from the two default boxes, the account and the
    // request class.
    void ApplyRuleU();
    bool AccountChosen() const;
    // The kinds and the two default boxes into the row, then the post.
    void PostRow();
    int FRequestClass = 0;
};

class TRequestRecNameRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
