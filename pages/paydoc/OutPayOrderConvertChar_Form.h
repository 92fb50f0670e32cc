#pragma once
// The editor of one character replacement rule: the rule document TConvertCharDoc
// (opened by the replacement list under "PAYORDERCONVERTCHARDOC") and its window.
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"

namespace vcl {
class TEdit;
class TLabel;
} // namespace vcl

class Tfrm_OutPayOrderConvertChar : public TStdDocumentForm {
public:
    explicit Tfrm_OutPayOrderConvertChar(vcl::TComponent* AOwner = nullptr);
    ~Tfrm_OutPayOrderConvertChar() override;

    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;
    // Both characters are required. OK is the framework's: Validate (a refusal keeps
    // the window open with its message), then close and report success.
    void Validate() override;

    // The one row being edited.
    Ndatastore::TNDataStore str;
    Ndataset::TNDataSet cds_{nullptr};
    vcl::TLabel* lblSourceChar = nullptr;
    vcl::TEdit* edtSourceChar = nullptr;
    vcl::TLabel* lblConvertedChar = nullptr;
    vcl::TEdit* edtConvertedChar = nullptr;

private:
    // The edits into the row being edited.
    void PostEdits();
};

class TConvertCharDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
