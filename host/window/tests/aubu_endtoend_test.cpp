// The institutions page inside the window over the embedded demo store: a level cell
// edited in the grid and a KVFO row added through its editor survive Apply and a new
// opening.
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"
#include "pages/exchange/AuBuParams_Form.h"
#include "pages/exchange/FSRLinesDoc_Form.h"

#include "app/kernel/embedded.h"
#include "platform/client/listframe.h"
#include "platform/client/refdata.h"
#include "platform/client/refedit.h"
#include "platform/client/std_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These caches outlive a window, so rows read in one opening could be served in the next; once
// they are emptied, the pages have to ask the server again.
void ResetCaches()
{
    Refdata::Invalidate();
    Std_dm::StdDM().Reset();
    Expense_dm::ResetExpenseDM();
}

// Must be declared before the embedded host. Locals are destroyed in reverse order, so the host
// goes first, then the destructor body revokes the classes, and the member directory holding the
// store file is removed last.
struct TEmbedded {
    QTemporaryDir dir;
    TEmbedded() { orvane::RegisterInProcessServer(); }
    ~TEmbedded()
    {
        orvane::RevokeInProcessServer();
        Sys_dm::SysDM().Reset();
        ResetCaches();
    }
};

// Gives the first column bound to the field, or -1 when none is, so the caller has to check the
// result before building a model index from it.
int ColumnOf(Ndbgrid::TNDBGrid* grid, const QString& field)
{
    for (int i = 0; i < grid->ColumnCount(); ++i)
        if (grid->Column(i).FieldName == field)
            return i;
    return -1;
}

TEST(AuBuEndToEnd, LevelCellAndKvfoRowSurviveApply)
{
    TEmbedded env;
    Hostkernel::TEmbeddedHost embedded(env.dir.filePath("demo.sqlite"));
    orvtest::dialogs().Clear();
    ResetCaches();
    orvtest::Host first;
    first.Open();
    auto* page = first.PageOf<TAuBuParamsForm>("TAuBuParamsForm");
    ASSERT_NE(page, nullptr) << "the demo catalogue's entry opens the page";
    EXPECT_TRUE(page->tsMatchingRules->TabVisible());
    ASSERT_EQ(page->str_FSRList.GetRecordCount(), 2);
    ASSERT_EQ(page->LevelCell(0, "4"), QStringLiteral("2"));

    const int column = ColumnOf(page->Grid, "FSR_4");
    ASSERT_GE(column, 0);
    // Writes through the grid's model with the displayed word, as a cell editor would. The window
    // counts as modified at once, and after the post the cell holds the code "2", not the word.
    page->Grid->model()->setData(page->Grid->model()->index(7, column), QStringLiteral("Жесткий"), Qt::EditRole);
    EXPECT_TRUE(first.window->IsModified());
    page->Grid->PostPending(); // what leaving the cell does
    EXPECT_EQ(page->LevelCell(7, "4"), QStringLiteral("2"));

    // Set up before NewAction runs, because the dialog opens inside that call and is answered by
    // this handler.
    orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
        auto* form = dynamic_cast<TFSRLinesDocForm*>(r.Form);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(vcl::mrCancel);
        form->Show();
        form->edtBUDGETS->SetValue(QStringLiteral("4"));
        form->cbControl->SetChecked(true);
        form->OKAction->Execute();
        // Returns what OKAction left in the form, so success is not assumed here.
        return form->ModalResult();
    });
    page->fr_fsrList->NewAction->Execute();
    EXPECT_EQ(page->str_FSRList.GetRecordCount(), 3);
    first.window->act_Apply->Execute();
    EXPECT_FALSE(first.window->IsModified());
    first.Close();

    ResetCaches();
    orvtest::Host again;
    again.Open();
    auto* reopened = again.PageOf<TAuBuParamsForm>("TAuBuParamsForm");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->LevelCell(7, "4"), QStringLiteral("2"));
    ASSERT_EQ(reopened->str_FSRList.GetRecordCount(), 3);
    bool found = false;
    // Both fields must match in the same row, and the row's position after loading is not relied
    // on.
    for (int i = 0; i < 3; ++i)
        found = found
            || (reopened->str_FSRList.GetFieldText(i, "ID") == "4"
                && reopened->str_FSRList.GetFieldText(i, "UNCONTROLLED") == "1");
    EXPECT_TRUE(found);
    again.Close();
}

} // namespace
