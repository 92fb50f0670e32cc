#pragma once
// The editor of one "report." parameter: its value as one line of text, with the
// allowed values and, for the signature name format, the name tokens in the edit's
// pop-up menu. Flat and plain values are saved flat (the trimmed text and the same
// allowed values); a value a report property editor wrote keeps its structure and only
// the text of its VALUE changes.
#include "platform/client/stddocument.h"
#include "platform/rtl/classes.h"
#include "platform/xml/dom.h"

namespace vcl {
class TEdit;
class TLabel;
} // namespace vcl

class TReportParamDocForm : public TStdDocumentForm {
public:
    explicit TReportParamDocForm(vcl::TComponent* AOwner = nullptr);
    ~TReportParamDocForm() override;

    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;

    vcl::TLabel* Label1 = nullptr;
    vcl::TEdit* edtCaption = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TEdit* edtValue = nullptr;
    // The allowed values of the loaded value, in order.
    vcl::TStringList fDefValuesList;

private:
    // A structured value as loaded, and the text the edit showed for it.
    xml::Document FStructured;
    QString FShownText;
};

class TReportParamDocument : public TStdDocument {
protected:
    void InternalInit() override;
};
