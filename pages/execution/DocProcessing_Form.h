#pragma once
// The document processing page: a check-box tree of 46 processing options of budget
// documents (four with a sub-option per financing type) and the document processing
// journal. The option "documents.check_exist_org" also sets the standard data
// module's organisation-existence check at once, on load and on a click, so the pages
// that read it follow while the window is open; when the page goes away the check is
// set again from the stored value, so an edit that was never saved does not outlive
// the window.
#include "pages/base/page.h"

#include <memory>

namespace Docprocconstraint {
class TDocProcConstraintList;
}
namespace Zutreeview {
class TZuTreeView;
}

namespace DocProcessing_Form {
const StdOrvane_Form::TKeyRows& Rows();
const StdOrvane_Form::TLayoutList& Layout();
// The texts whose absent option keys read as ticked.
const QStringList& DefaultOnTexts();
} // namespace DocProcessing_Form

class Tfrm_DocProcessing : public TStdOrvaneForm {
public:
    explicit Tfrm_DocProcessing(vcl::TComponent* AOwner = nullptr);
    ~Tfrm_DocProcessing() override;

    Zutreeview::TZuTreeView* tvDocProcessing = nullptr;
    vcl::TCheckBox* cbxDocJournalExternal = nullptr;
    vcl::TCheckBox* cbxDocJournalInternal = nullptr;
    vcl::TCheckBox* cbxDocJournalDispstatus = nullptr;
    Docprocconstraint::TDocProcConstraintList* OptionList() const { return FDocProcConstraintList.get(); }

protected:
    void SetProps(Zuutils::TStringValueList& values) override;

private:
    void cbxDocJournalClick(vcl::TObject* Sender);
    void tvDocProcessingClickCheck(vcl::TObject* Sender, vcl::TTreeNode* Node);
    std::unique_ptr<Docprocconstraint::TDocProcConstraintList> FDocProcConstraintList;
};
