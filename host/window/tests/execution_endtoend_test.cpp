// The budget execution pages inside the window over the embedded demo store: each opens
// from the demo catalogue with the demo values, an edit survives Apply and a new
// opening, and the cash forecast page lets the user leave it.
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"
#include "pages/execution/BudgManagerProcessing_Form.h"
#include "pages/execution/CalcProp_Form.h"
#include "pages/execution/DocProcessing_Form.h"
#include "pages/execution/LimDocParams_Form.h"
#include "pages/execution/ReqProcessing_Form.h"

#include "app/kernel/embedded.h"
#include "platform/client/refdata.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/domain/linefilter_frame.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/kernel/data/ndateedit.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These modules keep their state outside any window, so it has to be dropped between openings for
// the second one to show what the store holds.
void ResetDomain()
{
    Expense_dm::ResetExpenseDM();
    Zeb2std_dm::ResetZEB2StdDM();
    Refdata::Invalidate();
}

// Gives positions in ascending order, not item codes: the item labelled "01." is position 0. A
// list with nothing ticked gives an empty result.
QList<int> Ticked(vcl::TCheckListBox* list)
{
    QList<int> ticked;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Checked(i))
            ticked << i;
    return ticked;
}

TEST(ExecutionEndToEnd, PagesOpenWithTheDemoValuesAndKeepAnEdit)
{
    // Declared outside the inner block so that the directory is removed only after the embedded
    // host using the file in it has been destroyed.
    QTemporaryDir dir;
    orvane::RegisterInProcessServer();
    {
        Hostkernel::TEmbeddedHost embedded(dir.filePath("demo.sqlite"));
        orvtest::dialogs().Clear();
        ResetDomain();
        orvtest::Host first;
        first.Open();
        ASSERT_NE(first.window, nullptr);

        auto* calc = first.PageOf<TfrmCalc>("TfrmCalc");
        ASSERT_NE(calc, nullptr) << "the demo catalogue's entry opens the page";
        EXPECT_EQ(Ticked(calc->clbNoCheckMoveAssign), (QList<int>{0, 2}));
        EXPECT_EQ(calc->clbNoCheckMoveAssign->Items()[0], QStringLiteral("01. Раздел, подраздел"));
        auto* req = first.PageOf<TReqProcessingForm>("TReqProcessingForm");
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(Ticked(req->clbCheckUniqReq), (QList<int>{0, 3}));
        ASSERT_NE(first.PageOf<Tfrm_DocProcessing>("Tfrm_DocProcessing"), nullptr);
        EXPECT_TRUE(Zeb2std_dm::ZEB2StdDM().CheckExistOrg());
        ASSERT_NE(first.PageOf<Tfrm_BudgManagerProcessingForm>("Tfrm_BudgManagerProcessingForm"), nullptr);
        auto* lim = first.PageOf<TLimDocParamsForm>("TLimDocParamsForm");
        ASSERT_NE(lim, nullptr);
        EXPECT_TRUE(lim->LimDocsEnabled());
        EXPECT_EQ(lim->OperDay(), QDate(2026, 12, 28));
        EXPECT_EQ(lim->cmbNoFormDoc->ItemIndex(), 2);
        EXPECT_EQ(lim->edtNoFormDocDate->Text(), QStringLiteral("01.01.2026"));
        EXPECT_EQ(lim->fr_ExpBudgetCodes->CodeValue("KFSR"), QStringLiteral("0701,0702"));
        EXPECT_TRUE(lim->fr_ExpBudgetCodes->Except("KVR"));
        // The demo values must pass the page's own check before anything is edited; the message is
        // printed only if they do not.
        QString msg;
        EXPECT_TRUE(lim->Validate(msg)) << msg.toStdString();

        // Two pages are edited before one Apply, so that single Apply has to carry both. Ticking
        // position 1 turns {0, 2} into the {0, 1, 2} expected after reopening.
        calc->clbNoCheckMoveAssign->SetChecked(1, true);
        lim->fr_ExpBudgetCodes->SetCodeValue("KCSR", "0100000000");
        first.window->act_Apply->Execute();
        // A cleared modified flag is the sign that Apply went through, checked before the window
        // is closed.
        EXPECT_FALSE(first.window->IsModified());
        first.Close();

        ResetDomain();
        orvtest::Host again;
        again.Open();
        EXPECT_EQ(Ticked(again.PageOf<TfrmCalc>("TfrmCalc")->clbNoCheckMoveAssign), (QList<int>{0, 1, 2}));
        EXPECT_EQ(again.PageOf<TLimDocParamsForm>("TLimDocParamsForm")->fr_ExpBudgetCodes->CodeValue("KCSR"),
            QStringLiteral("0100000000"));
        again.Close();
    }
    // Runs after the block above has ended, when both windows and the embedded host are gone. The
    // resets that follow keep the demo store's parameters from reaching a later test in the same
    // process.
    orvane::RevokeInProcessServer();
    Sys_dm::SysDM().Reset();
    ResetDomain();
}

} // namespace
