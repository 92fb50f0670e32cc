// The recipient account rules, the bank name in document rules and the description
// templates inside the window over the embedded demo store: a rule added through its
// editor and a changed template survive Apply and a new opening; each list opens its
// own editor through the host kernel's object catalogue.
#include "host/window/Orvane_Form.h"
#include "host/window/tests/demo_store.h"
#include "host/window/tests/test_host.h"
#include "pages/paydoc/BankNameInDocRuleList_Form.h"
#include "pages/paydoc/BankNameInDocRule_Form.h"
#include "pages/paydoc/DescRuleBudgRequest_Form.h"
#include "pages/paydoc/GenDescRule_Form.h"
#include "pages/paydoc/OutPayOrderRecAccountRuleDoc_Form.h"
#include "pages/paydoc/OutPayOrderRecAccountRule_Form.h"

#include "tests/support/dialog_recorder.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

TEST(DescRuleEndToEnd, RecipientAccountRuleAddedInTheWindowSurvivesApply)
{
    // Declared before the windows so that it is destroyed after them: the store and the registered
    // classes outlast both openings.
    orvtest::TDemoStore demo;
    orvtest::Host first;
    first.Open();
    auto* page = first.PageOf<TOutPayOrderRecAccountRuleForm>("TOutPayOrderRecAccountRuleForm");
    ASSERT_NE(page, nullptr) << "the demo catalogue's entry opens the page";
    ASSERT_EQ(page->str_Rules_->GetRecordCount(), 2);

    // A rule of class 12 for one account of the demo organisation.
    orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
        // The handler may be given any form. A wrong one is reported and cancelled, so the test
        // fails without using a null pointer.
        auto* form = dynamic_cast<TOutPayOrderRecAccountRuleDocForm*>(r.Form);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(vcl::mrCancel);
        form->Show();
        EXPECT_EQ(form->Caption(), Q("Новое правило формирования счета получателя"));
        form->edtDocumentClasses->SetValue(QStringLiteral("12"));
        form->edtAccount->SetValue(QStringLiteral("104"));
        form->cmbRule->SetItemIndex(1);
        // The change handler is called by hand after the index is set from code, so the form
        // reacts to the new choice before OK runs.
        form->cmbRuleChange(form->cmbRule);
        form->edtRemark->SetText(Q("Счет МБОУ"));
        form->OKAction->Execute();
        return form->ModalResult();
    });
    page->fr_Rules_->NewAction->Execute();
    // On failure the recorded dialog texts are printed, which shows a refusal message if the
    // editor raised one.
    ASSERT_EQ(page->str_Rules_->GetRecordCount(), 3) << orvtest::dialogs().Texts().join('|').toStdString();
    first.ApplyAndClose();

    orvtest::ResetClientCaches();
    orvtest::Host again;
    again.Open();
    auto* reopened = again.PageOf<TOutPayOrderRecAccountRuleForm>("TOutPayOrderRecAccountRuleForm");
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->str_Rules_->GetRecordCount(), 3);
    // The editor was given account 104 only, yet the row also carries the number 20483010020
    // belonging to it. RULE "1" is the item index chosen above, and DEFAULT is "0" though the test
    // never set it.
    EXPECT_TRUE(orvtest::HasRow(*reopened->str_Rules_,
        {{"DOCUMENTCLASS", "12"}, {"ACCOUNT_ID_LIST", "104"}, {"ACCOUNT", "20483010020"}, {"RULE", "1"},
            {"DEFAULT", "0"}}));
    // The same account once more in class 12 is refused, naming its number.
    xml::Document doc;
    xml::Element again12 = doc.createElement("rule");
    again12.setAttribute("DOCUMENTCLASS", "12");
    // One shared account in the list is enough for a clash: 108 is new to class 12, 104 is already
    // taken, and the message names only the number of 104.
    again12.setAttribute("ACCOUNT_ID_LIST", "108,104");
    try {
        reopened->CheckNewRule(again12);
        // Reached only when CheckNewRule returns normally; without this line a missing refusal
        // would pass unnoticed.
        ADD_FAILURE() << "the repeated account was taken";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), Q("Для класса документа  \"12\" уже существует правило для счета: 20483010020."));
    }
    again.Close();
}

TEST(DescRuleEndToEnd, BankNameInDocumentListOpensItsEditor)
{
    orvtest::TDemoStore demo;
    orvtest::Host host;
    host.Open();
    auto* page = host.PageOf<Tfrm_BankNameInDocRuleList>("Tfrm_BankNameInDocRuleList");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->str_Rules_->GetRecordCount(), 3);
    // Stays false both when no dialog appears and when a form of another type does, so the check
    // after EditAction covers either failure.
    bool opened = false;
    orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
        r.Form->Show();
        auto* form = dynamic_cast<TBankNameInDocRuleForm*>(r.Form);
        opened = form != nullptr;
        if (form) {
            // The demo rule of class 195, type 5 shows its code.
            EXPECT_TRUE(form->cmbPaydocCode->Enabled());
            EXPECT_GE(form->cmbPaydocCode->ItemIndex(), 0);
        }
        // Leaves by the close action and not by OK, so the rule is not changed and the window must
        // still be unmodified afterwards.
        static_cast<TStdDocumentForm*>(r.Form)->CloseAction()->Execute();
        return r.Form->ModalResult();
    });
    auto& ds = *page->cds_Rules_;
    ds.First();
    // EditAction works on the current record, so the cursor is first moved to the first rule of
    // class 195. The Eof test ends the loop if there is none.
    while (!ds.Eof() && ds.FieldByName("DOCUMENTCLASS").AsString() != QLatin1String("195"))
        ds.Next();
    page->fr_Rules_->EditAction->Execute();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(host.window->IsModified());
    host.Close();
}

TEST(DescRuleEndToEnd, ChangedTemplateSurvivesApply)
{
    orvtest::TDemoStore demo;
    orvtest::Host first;
    first.Open();
    auto* page = first.PageOf<TfrmGenDescRule>("TfrmGenDescRule");
    ASSERT_NE(page, nullptr);
    auto* edit = vcl::RequireComponent<vcl::TEdit>(page, "edt21");
    EXPECT_EQ(edit->Text(), Q("Реестр заявок № %DOC_NUMBER% от %DOC_DATE%"));
    auto* request = first.PageOf<TfrmDescRuleBudgRequest>("TfrmDescRuleBudgRequest");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(vcl::RequireComponent<vcl::TComboBox>(request, "cbZeroKDAction")->ItemIndex(), 1);
    // Quotes and angle brackets have a meaning of their own in XML, and values travel to the
    // server in XML requests. Getting this text back unchanged shows that they are escaped on the
    // way out and restored on the way in.
    edit->SetText(Q("Реестр \"%DOC_NUMBER%\" <на> %AMOUNT%"));
    first.ApplyAndClose();

    orvtest::ResetClientCaches();
    orvtest::Host again;
    again.Open();
    auto* reopened = again.PageOf<TfrmGenDescRule>("TfrmGenDescRule");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(vcl::RequireComponent<vcl::TEdit>(reopened, "edt21")->Text(), Q("Реестр \"%DOC_NUMBER%\" <на> %AMOUNT%"));
    // A template the test did not touch: the save sends every value of the page, so this one must
    // come back as it was.
    EXPECT_EQ(vcl::RequireComponent<vcl::TEdit>(reopened, "edt65")->Text(), Q("Перечисление по заявке № %DOC_NUMBER%"));
    again.Close();
}

} // namespace
