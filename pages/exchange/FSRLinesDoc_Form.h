#pragma once
// The row editor of the KVFO list of the institutions page (object name "FSRLISTDOC"):
// one budget, the financing sources under the expense control of its institutions, or
// that the budget is not controlled. Row attributes: ID (the budget), FSR_LIST (the
// sources' ids, comma text), UNCONTROLLED ("1"/"0").
#include "pages/exchange/AuBuParams_Rules.h"
#include "platform/client/stddocument.h"

class TReferenceEdit;
namespace vcl {
class TCheckBox;
class TLabel;
} // namespace vcl

class TFSRLinesDocForm : public TStdDocumentForm {
public:
    explicit TFSRLinesDocForm(vcl::TComponent* AOwner = nullptr);

    void XMLToForm(const xml::Element& element) override;
    // Raises the row's refusal (the KVFO first, then the budget), then writes the row.
    void FormToXML(xml::Element& element) override;
    // The framework's check, then the row's: OK keeps the editor open with the message.
    void Validate() override;

    // The row the controls hold.
    AuBuParams_Form::TFsrRow Row() const;

    vcl::TLabel* lblBUDGETS = nullptr;
    TReferenceEdit* edtBUDGETS = nullptr;
    vcl::TLabel* lblFSR = nullptr;
    TReferenceEdit* edtFSR = nullptr;
    vcl::TCheckBox* cbControl = nullptr;

private:
    void CheckRow() const;
};

class TFSRLinesDocDocument : public TStdDocument {
protected:
    void InternalInit() override;
};
