#pragma once
// TStdPayRecRuleDocForm: the editor window of one payer or recipient naming rule: the
// document class and account types it applies to, optionally one account, the
// template text (field names between "%" from the class's pop-up menu), the
// inter-budget mark and a remark. The rule documents of the payment-rule lists derive
// their windows from it.
#include "platform/client/refedit.h"
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/stdctrls.h"

#include <memory>

namespace StdPayRecRuleDoc_Form {
// A field of a rule editor's one-row store, with the label its required-field message
// names.
struct TRowField {
    const char* name;
    Ndatastore::TNFieldType type;
    int size;
    const char* label;
};
// The store's fields in their stored order and its index, the data set opened over it
// with the labels.
void DeclareRow(Ndatastore::TNDataStore& store, Ndataset::TNDataSet& dataSet, std::initializer_list<TRowField> row,
    const QString& indexFields = {});
// The editor's one row from the element: the store emptied first when the form asks
// for it, the data set open on the row and in edit mode.
void LoadRow(const TStdDocumentForm& form, Ndatastore::TNDataStore& store, Ndataset::TNDataSet& dataSet,
    const xml::Element& element);
// The edit's text goes into the field of the data set's current row as it is typed.
void BindTextToField(vcl::TCustomEdit* edit, Ndataset::TNDataSet* dataSet, const QString& field);
// The label of the owner's whose focus control is this control; null when none.
vcl::TLabel* LabelOf(const vcl::TComponent* owner, const vcl::TControl* control);
} // namespace StdPayRecRuleDoc_Form

class TStdPayRecRuleDocForm : public TStdDocumentForm {
public:
    explicit TStdPayRecRuleDocForm(vcl::TComponent* AOwner = nullptr);
    ~TStdPayRecRuleDocForm() override;

    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;
    void Validate() override;

    Ndatastore::TNDataStore* str = nullptr;
    Ndataset::TNDataSet* cds_ = nullptr;
    TDBReferenceEdit* edtAccType = nullptr;
    TDBReferenceEdit* edtDocumentClasses = nullptr;
    vcl::TCheckBox* cbxMbtFlag = nullptr;
    TDBReferenceEdit* edtAccount = nullptr;
    vcl::TEdit* edtRule = nullptr;
    // The pop-up menu of edtRule: the field names of the chosen document class.
    vcl::TPopupMenu* PM = nullptr;
    vcl::TMemo* edtRemark = nullptr;

    // The document class edit's events and the account fields' change handlers.
    void edtDocumentClassesRefToEdit(vcl::TObject* Sender, bool& Handled);
    void edtDocumentClassesChange(vcl::TObject* Sender);
    void cds_ACCOUNT_IDChange();
    void cds_ACCOUNTChange();

protected:
    virtual void CheckRequiredFields();
    virtual void ApplyMbtFlag();

    // A descendant's field, appended to the row (the row's field order is the order
    // of the saved attributes). The row's fields are made again: the base binds its
    // captions and field handlers anew, so a descendant adds its fields first and
    // then sets its own captions and handlers.
    // With `before`, the field goes in front of that field of the row.
    void AddRowField(const QString& name, Ndatastore::TNFieldType type, int size = 0, const QString& before = {});
    // The caption of a field, and of the label of the control that edits it.
    void SetFieldCaption(const QString& field, vcl::TWinControl* control, const QString& caption);
    // Shows or hides a control with its label.
    void ShowWithLabel(vcl::TControl* control, bool visible);
    // The label whose focus control is this control; null when none.
    vcl::TLabel* LabelOf(const vcl::TControl* control) const;

private:
    void BindFields();
    std::unique_ptr<Ndatastore::TNDataStore> FStore;
    std::unique_ptr<Ndataset::TNDataSet> FDataSet;
};
