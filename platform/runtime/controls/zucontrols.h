#pragma once
// The runtime package's field label, group box and tree view.
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"

namespace Zucontrols {

// A label that names a field: its caption, the field it stands for, a mark for
// fields that must be filled.
class TZuFieldLabel : public vcl::TLabel {
public:
    explicit TZuFieldLabel(vcl::TComponent* AOwner) : vcl::TLabel(AOwner) { }
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& v) { fieldName_ = v; }
    bool Required() const { return required_; }
    // A required field's label is shown in bold.
    void SetRequired(bool v);

private:
    QString fieldName_;
    bool required_ = false;
};

// A group box that may carry a check box in its caption. Checked follows the check
// box rule: a change, from code or the user, runs the change message and OnClick; an
// unchecked box disables its controls.
class TZuGroupBox : public vcl::TGroupBox {
public:
    explicit TZuGroupBox(vcl::TComponent* AOwner);
    bool Checkable() const;
    void SetCheckable(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    void Click() override;

private:
    bool checked_ = true;
};

} // namespace Zucontrols

namespace Zutreeview {

// The runtime package's tree: read-only captions, right click selects, optional
// check boxes (GetChecked, SetChecked).
class TZuTreeView : public vcl::TTreeView {
public:
    explicit TZuTreeView(vcl::TComponent* AOwner);
    bool GetChecked(const vcl::TTreeNode* node) const { return node && node->Checked(); }
    void SetChecked(vcl::TTreeNode* node, bool value)
    {
        if (node)
            node->SetChecked(value);
    }
};

} // namespace Zutreeview
