// The payment-order page inside the window over the embedded demo store: it opens from
// the demo catalogue with the stored values, a replacement rule added through its editor
// (opened by the host kernel under "PAYORDERCONVERTCHARDOC") survives Apply and a new
// opening, and a second rule for the same character is refused while the editor stays
// open.
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"
#include "pages/paydoc/OutPayOrderConvertChar_Form.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"

#include "app/kernel/embedded.h"
#include "platform/client/hostintf.h"
#include "platform/client/listframe.h"
#include "platform/client/sys_dm.h"
#include "platform/com/create.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Rules(Tfrm_PayOrder* page)
{
    QStringList rows;
    for (int i = 0; i < page->str_ConvertChars_.GetRecordCount(); ++i)
        rows << page->str_ConvertChars_.GetFieldText(i, QStringLiteral("SOURCECHAR")) + QLatin1Char('>')
                + page->str_ConvertChars_.GetFieldText(i, QStringLiteral("CONVERTEDCHAR"));
    return rows;
}

// The user fills the rule editor and presses OK; answers the editor's caption.
void AnswerEditor(const QString& source, const QString& converted, QString* caption = nullptr)
{
    orvtest::dialogs().AnswerWith([=](vcl::TDialogRequest& r) {
        auto* form = dynamic_cast<Tfrm_OutPayOrderConvertChar*>(r.Form);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(vcl::mrCancel);
        form->Show();
        if (caption)
            *caption = form->Caption();
        form->edtSourceChar->SetText(source);
        form->edtConvertedChar->SetText(converted);
        form->OKAction->Execute();
        return form->ModalResult();
    });
}

void AnswerCancel()
{
    orvtest::dialogs().AnswerWith([](vcl::TDialogRequest& r) {
        r.Form->Show();
        static_cast<TStdDocumentForm*>(r.Form)->CloseAction()->Execute();
        return r.Form->ModalResult();
    });
}

TEST(PayOrderEndToEnd, ReplacementRuleAddedThroughItsEditorSurvivesApply)
{
    QTemporaryDir dir;
    const QString store = dir.filePath("demo.sqlite");
    orvane::RegisterInProcessServer();
    {
        Hostkernel::TEmbeddedHost embedded(store);
        orvtest::dialogs().Clear();

        Zeb2std_dm::ResetZEB2StdDM();
        orvtest::Host first;
        first.Open();
        ASSERT_NE(first.window, nullptr);
        Tfrm_PayOrder* page = first.PageOf<Tfrm_PayOrder>("Tfrm_PayOrder");
        ASSERT_NE(page, nullptr) << "the demo catalogue's entry opens the page";
        // The stored values are shown.
        EXPECT_EQ(
            vcl::FindComponentAs<vcl::TComboBox>(page, QStringLiteral("cmbCntrl"))->Text(), QStringLiteral("Жесткий"));
        EXPECT_TRUE(vcl::FindComponentAs<vcl::TCheckBox>(page, QStringLiteral("cbUsePassedStatus"))->Checked());
        EXPECT_EQ(Rules(page), (QStringList{QStringLiteral("«>\""), QStringLiteral("»>\""), QStringLiteral("№>N")}));

        QString caption;
        AnswerEditor(QStringLiteral("—"), QStringLiteral("-"), &caption);
        page->fr_ConvertChars_->NewAction->Execute();
        EXPECT_EQ(caption, QStringLiteral("Новое правило замены символов"));
        EXPECT_EQ(Rules(page).size(), 4);
        EXPECT_TRUE(first.window->IsModified()) << "a new rule enables Apply";

        // A second rule for № is refused with the list's message; the editor stays open
        // and the user gives up.
        AnswerEditor(QStringLiteral("№"), QStringLiteral("#"));
        orvtest::dialogs().AnswerWith([](vcl::TDialogRequest& r) { return r.DefaultAnswer(); });
        AnswerCancel();
        page->fr_ConvertChars_->NewAction->Execute();
        EXPECT_TRUE(orvtest::dialogs().Texts().contains(QStringLiteral("Замена для этого символа уже задана.")))
            << orvtest::dialogs().Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Rules(page).size(), 4);

        first.window->act_Apply->Execute();
        EXPECT_FALSE(first.window->IsModified());
        first.Close();

        Zeb2std_dm::ResetZEB2StdDM();
        orvtest::Host again;
        again.Open();
        ASSERT_NE(again.PageOf<Tfrm_PayOrder>("Tfrm_PayOrder"), nullptr);
        EXPECT_TRUE(Rules(again.PageOf<Tfrm_PayOrder>("Tfrm_PayOrder")).contains(QStringLiteral("—>-")));
        EXPECT_EQ(Rules(again.PageOf<Tfrm_PayOrder>("Tfrm_PayOrder")).size(), 4);
        again.Close();
    }
    orvane::RevokeInProcessServer();
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
}

} // namespace
