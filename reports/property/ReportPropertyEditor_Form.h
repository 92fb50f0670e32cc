#pragma once
// The base window of the report property editors and the document that opens one.
//
// The window owns the value document: it reads the stored value in any of its three
// forms (ReportPropertyValue.h), completes it so that it always holds a PARAMS with a
// TYPE and a VALUE, lets the typed editor read and write that document, and writes the
// record back: a value loaded flat or as plain text is saved flat (its allowed values
// kept), a structured one is saved whole.
#include "platform/client/stddocument.h"
#include "platform/vcl/layout.h"
#include "platform/xml/dom.h"

#include <memory>

namespace vcl {
class TEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;
} // namespace vcl

class TReportPropertyEditorForm : public TStdDocumentForm {
public:
    explicit TReportPropertyEditorForm(vcl::TComponent* AOwner = nullptr);
    ~TReportPropertyEditorForm() override;

    // The framework's Init, then the editors' caption.
    void Init(const QString& processor, IClientObject* obj, const QString& params) override;
    using TStdDocumentForm::Init;
    void XMLToForm(const xml::Element& element) override;
    void FormToXML(xml::Element& element) override;

    // Fills the menu with the allowed values of a flat value, each item running
    // OnPopupMenuItemClick; answers whether the menu holds an item.
    bool FillPopupMenu(vcl::TPopupMenu* menu);

    vcl::TLabel* Label1 = nullptr;
    vcl::TEdit* edtCaption = nullptr;

    // The value document as it stands (for the typed editors and tests).
    const xml::Document& XMLData() const { return FXMLData; }
    bool OldFormat() const { return FOldFormat; }

protected:
    // The rows of captions and controls under the name: a typed editor adds its own
    // label and control (NextRow between pairs) so the controls line up.
    vcl::TLayout& Rows() { return *FRows; }
    // An allowed value was chosen from the menu FillPopupMenu filled.
    virtual void OnPopupMenuItemClick(vcl::TMenuItem* item);
    // The text a new VALUE starts with.
    virtual QString getDefaultValue() = 0;
    // The controls from the value document's root (it holds PARAMS with TYPE and VALUE).
    virtual void ReadValue(const xml::Element& Data) = 0;
    // The controls into that root, in place.
    virtual void WriteValue(const xml::Element& Data) = 0;

private:
    void CreateXMLData();
    void CheckXMLData();

    std::unique_ptr<vcl::TLayout> FRows;
    xml::Document FXMLData;
    bool FOldFormat = false;
    xml::Element FEnableValues;
};

// A report property editor: the document and its window of class TForm, which it
// creates without owner and initialises with the processor and itself.
template <class TForm> class TReportPropertyDocumentT : public TStdDocument {
public:
    TForm* EditorForm() const { return dynamic_cast<TForm*>(Form()); }

protected:
    // The processor the window reads and writes its record through.
    virtual QString Processor() const { return QStringLiteral("SYSPARAM"); }
    void InternalInit() override
    {
        TStdDocument::InternalInit();
        auto* form = new TForm(nullptr);
        SetForm(form);
        form->Init(Processor(), Intf(), Params());
    }
};
