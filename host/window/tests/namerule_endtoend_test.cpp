// The naming rule lists inside the window over the embedded demo store: a recipient
// rule added through its editor survives Apply and a new opening, every list opens its
// own editor through the host kernel's object catalogue, a request list's editor takes
// its request class from the catalogue's parameters and "BANKNAMERECDOC" opens the
// recipient variant of the bank rule editor.
#include "host/window/Orvane_Form.h"
#include "host/window/tests/demo_store.h"
#include "host/window/tests/test_host.h"
#include "pages/paydoc/AssetActPayerNameRuleDoc_Form.h"
#include "pages/paydoc/AssetActPayerNameRule_Form.h"
#include "pages/paydoc/AssetActRecNameRuleDoc_Form.h"
#include "pages/paydoc/AssetActRecNameRule_Form.h"
#include "pages/paydoc/BankNameRecRule_Form.h"
#include "pages/paydoc/NameBankRequestParams_Form.h"
#include "pages/paydoc/NameBankRequestRecParams_Form.h"
#include "pages/paydoc/OutPayOrderDescRuleEdit_Form.h"
#include "pages/paydoc/OutPayOrderDescRule_Form.h"
#include "pages/paydoc/OutPayOrderPayerNameRule_Form.h"
#include "pages/paydoc/OutPayOrderRecNameRule_Form.h"
#include "pages/paydoc/PayerNameRule_Form.h"
#include "pages/paydoc/RecNameRule_Form.h"
#include "pages/paydoc/RequestRecNameRuleList_Form.h"
#include "pages/paydoc/RequestRecNameRule_Form.h"

#include "tests/support/dialog_recorder.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// The editor the list opens for a new row, given to `look` while it is shown, then
// closed without saving.
void AnswerAndCancel(std::function<void(vcl::TCustomForm*)> look)
{
    // `look` is captured by value because the handler runs later, when the list opens its editor,
    // and this function has returned by then. Variables that `look` itself refers to must still be
    // alive at that point.
    orvtest::dialogs().AnswerWith([look](vcl::TDialogRequest& r) {
        r.Form->Show();
        look(r.Form);
        // The cast is unchecked, so this helper suits only lists whose editor is a
        // TStdDocumentForm.
        static_cast<TStdDocumentForm*>(r.Form)->CloseAction()->Execute();
        return r.Form->ModalResult();
    });
}

TEST(NameRuleEndToEnd, RecipientRuleAddedInTheWindowSurvivesApply)
{
    // Declared before the hosts, so it is destroyed after them and the store outlasts both
    // windows.
    orvtest::TDemoStore demo;
    orvtest::Host first;
    first.Open();
    auto* page = first.PageOf<Tfrm_OutPayOrderRecNameRuleForm>("Tfrm_OutPayOrderRecNameRuleForm");
    ASSERT_NE(page, nullptr) << "the demo catalogue's entry opens the page";
    ASSERT_EQ(page->str_Rules_->GetRecordCount(), 2);

    QString caption;
    // Has to be registered before NewAction runs below, since the editor is answered from inside
    // that call.
    orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
        auto* form = dynamic_cast<Tfrm_RecNameRule*>(r.Form);
        EXPECT_NE(form, nullptr);
        // An EXPECT does not leave the handler, so a form of another class is turned away by hand
        // before it is used.
        if (!form)
            return int(vcl::mrCancel);
        form->Show();
        caption = form->Caption();
        form->edtDocumentClasses->SetValue(QStringLiteral("6"));
        form->edtAccType->SetValue(QStringLiteral("1,5"));
        form->edtRule->SetText(QStringLiteral("%RECEIVER_NAME% (БП)"));
        form->OKAction->Execute();
        return form->ModalResult();
    });
    page->fr_Rules_->NewAction->Execute();
    EXPECT_EQ(caption, Q("Новое правило формирования получателя"));
    // This count shows the row only in the open window's list; that it was stored is shown by the
    // reopened window.
    EXPECT_EQ(page->str_Rules_->GetRecordCount(), 3);
    first.ApplyAndClose();

    // Without this the second window could be filled from what the first one left in memory, and
    // the count of 3 would prove nothing about the store.
    orvtest::ResetClientCaches();
    orvtest::Host again;
    again.Open();
    auto* reopened = again.PageOf<Tfrm_OutPayOrderRecNameRuleForm>("Tfrm_OutPayOrderRecNameRuleForm");
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->str_Rules_->GetRecordCount(), 3);
    // The row is looked up by its fields, not its position, so the order in which the store
    // returns the rules does not matter.
    EXPECT_TRUE(orvtest::HasRow(
        *reopened->str_Rules_, {{"DOCUMENTCLASS", "6"}, {"ACCTYPE", "1,5"}, {"RULE", Q("%RECEIVER_NAME% (БП)")}}));
    again.Close();
}

TEST(NameRuleEndToEnd, EveryListOpensItsEditor)
{
    orvtest::TDemoStore demo;
    orvtest::Host host;
    host.Open();
    const struct {
        const char* pageClass;
        std::function<bool(vcl::TCustomForm*)> isEditor;
    } lists[] = {
        {"TOutPayOrderPayerNameRuleForm",
            [](vcl::TCustomForm* f) {
                // A dynamic_cast also succeeds for a descendant, so the asset act editor is ruled
                // out explicitly; without that, opening it from this list would pass unnoticed.
                return dynamic_cast<Tfrm_PayerNameRule*>(f) && !dynamic_cast<TAssetActPayerNameRuleDocForm*>(f);
            }},
        {"TAssetActPayerNameRuleForm",
            [](vcl::TCustomForm* f) { return dynamic_cast<TAssetActPayerNameRuleDocForm*>(f) != nullptr; }},
        {"Tfrm_OutPayOrderRecNameRuleForm",
            [](vcl::TCustomForm* f) {
                return dynamic_cast<Tfrm_RecNameRule*>(f) && !dynamic_cast<TAssetActRecNameRuleDocForm*>(f);
            }},
        {"TAssetActRecNameRuleForm",
            [](vcl::TCustomForm* f) { return dynamic_cast<TAssetActRecNameRuleDocForm*>(f) != nullptr; }},
        {"TOutPayOrderDescRuleForm",
            [](vcl::TCustomForm* f) { return dynamic_cast<TOutPayOrderDescRuleEditForm*>(f) != nullptr; }},
        {"Tfrm_NameBankRequestParams",
            [](vcl::TCustomForm* f) {
                // The recipient variant is ruled out in the same way. The plain editor must also
                // have received document class 13 and must not be set to the receiver.
                auto* b = dynamic_cast<Tfrm_BankNameRule*>(f);
                return b && !dynamic_cast<Tfrm_BankNameRecRule*>(f) && b->DocClass() == 13 && !b->Receiver();
            }},
        {"Tfrm_NameBankRequestRecParams",
            [](vcl::TCustomForm* f) { return dynamic_cast<Tfrm_BankNameRecRule*>(f) != nullptr; }},
    };
    for (const auto& l : lists) {
        auto* page = host.PageOf<TBaseStdRuleListForm>(QString::fromLatin1(l.pageClass));
        ASSERT_NE(page, nullptr) << l.pageClass;
        // Stays false both when no editor appears and when the wrong one does, so one check covers
        // the two failures.
        bool opened = false;
        AnswerAndCancel([&](vcl::TCustomForm* f) { opened = l.isEditor(f); });
        page->fr_Rules_->NewAction->Execute();
        EXPECT_TRUE(opened) << l.pageClass;
    }
    // Each request list's editor learns its request class from the catalogue.
    for (const auto& member : RequestRecNameRuleList_Form::Family()) {
        // Runs over the family table itself, so a request list added there is checked without
        // changing this test.
        auto* page = host.PageOf<TBaseStdRuleListForm>(QString::fromLatin1(member.pageClass));
        ASSERT_NE(page, nullptr) << member.pageClass;
        // Still -1 after NewAction if no editor of the expected class was shown, which then fails
        // the comparison.
        int requestClass = -1;
        AnswerAndCancel([&](vcl::TCustomForm* f) {
            if (auto* e = dynamic_cast<Tfrm_RequestRecNameRule*>(f))
                requestClass = e->RequestClass();
        });
        page->fr_Rules_->NewAction->Execute();
        EXPECT_EQ(requestClass, member.requestClass) << member.pageClass;
    }
    // Every editor above was closed without saving, so opening them must have left nothing to
    // apply.
    EXPECT_FALSE(host.window->IsModified());
    host.Close();
}

} // namespace
