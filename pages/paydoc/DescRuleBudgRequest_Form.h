#pragma once
// The templates of the requests generated from budget and monetary obligations, and how
// the budget code of a request goes into the basis of its payment order. The template
// edits sit in a scrolling frame.
#include "pages/paydoc/DescRuleTemplate_Form.h"

#include "platform/client/stdframe.h"
#include "platform/vcl/extctrls.h"

namespace DescRuleBudgRequest_Form {
const DescRuleTemplate_Form::TTable& Table();
const StdOrvane_Form::TLayoutList& Layout();
} // namespace DescRuleBudgRequest_Form

// The frame of the request page's templates: it scrolls up and down, never sideways.
class TfrDescRuleBudgRequest : public TStdFrame {
public:
    explicit TfrDescRuleBudgRequest(vcl::TComponent* AOwner);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    // Where the frame's controls go.
    vcl::TScrollBox* Content() const { return FContent; }

private:
    vcl::TScrollBox* FContent = nullptr;
    bool FAutoScroll = false;
};

class TfrmDescRuleBudgRequest : public TDescRuleTemplateForm {
public:
    explicit TfrmDescRuleBudgRequest(vcl::TComponent* AOwner = nullptr);

    bool HandlesNotifications() const override { return true; }
    // Nothing to hear: the page opens no documents.
    void NotifyEvent(IClientObject*, uint32_t, const com::OleVariant&, bool&) override { }

    TfrDescRuleBudgRequest* frDescRuleBudgRequest = nullptr;

protected:
    void ActiveFormCreate(vcl::TObject* Sender) override;

private:
    // The frame exists before the base lays the templates out in it.
    static vcl::TWinControl* MakeFrame(TDescRuleTemplateForm& page);
};
