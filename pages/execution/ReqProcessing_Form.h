#pragma once
// The request processing page: 32 switches of request processing in one check list,
// the date controls of requests, the fields that make an imported request unique and
// the automatic decline of requests that fail a control, with its reasons.
#include "pages/base/page.h"

#include <memory>
#include <vector>

class TReferenceEdit;

namespace ReqProcessing_Form {

// The key of one item of the page's check list.
class TPropKeeper {
public:
    explicit TPropKeeper(QString propName) : fPropName(std::move(propName)) { }
    QString fPropName;
};

const StdOrvane_Form::TKeyRows& Rows();
const StdOrvane_Form::TLayoutList& Layout();
// The reason keys, in load and save order.
const QStringList& ReasonNames();
QString NoFundsReason(); // "Нет средств."

} // namespace ReqProcessing_Form

class TReqProcessingForm : public TStdOrvaneForm {
public:
    explicit TReqProcessingForm(vcl::TComponent* AOwner = nullptr);
    ~TReqProcessingForm() override;

    vcl::TCheckListBox* CLB = nullptr;
    vcl::TCheckListBox* clbCheckUniqReq = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;

protected:
    void GetPropNames(vcl::TStrings& names) override;
    void ActiveFormCreate(vcl::TObject* Sender) override;

private:
    // Appends an item with the caption and a keeper of the key, unless the list holds
    // one with that caption; answers the key.
    QString AddCheckItem(const QString& key, const QString& caption);
    void LoadCheckItems(const StdOrvane_Form::TKeyTable::Lookup& lookup);
    void SaveCheckItems(const StdOrvane_Form::TKeyTable::Store& store);
    void BuildCheckItems();
    void ScrollBoxMouseWheel(vcl::TObject* Sender, vcl::TShiftState Shift, int WheelDelta, int X, int Y, bool& Handled);
    std::vector<std::unique_ptr<ReqProcessing_Form::TPropKeeper>> FKeepers; // one per item of CLB
};
