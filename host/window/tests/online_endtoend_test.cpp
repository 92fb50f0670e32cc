// The two online exchange windows the host's way (client object by ProgID, Init, Show)
// over a copy of the demo store: the seeded setups show, a row added in the real
// editor (opened by the host kernel under the edition's object name) survives Apply
// and a new opening, a second row for one budget is refused while the editor stays
// open, and Ctrl+F10 in the editor lists the saved row's history.
#include "host/server/registration.h"
#include "pages/exchange/OnlineBuSetupEditor_Form.h"
#include "pages/exchange/OnlineBuSetup_Form.h"
#include "pages/exchange/OnlineSetupEditor_Form.h"
#include "pages/exchange/OnlineSetup_Form.h"
#include "tests/support/test_support.h"

#include "app/kernel/embedded.h"
#include "platform/client/dataobjectchangelog.h"
#include "platform/client/historymodify_form.h"
#include "platform/client/hostintf.h"
#include "platform/client/std_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/com/create.h"
#include "platform/domain/expense_dm.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Window {
    com::ComPtr<IClientObject> obj;
    TOnlineSetupCustomForm* form = nullptr;
    void Open(const char* progId)
    {
        Sys_dm::SysDM().Reset();
        Std_dm::StdDM().Reset();
        Expense_dm::ResetExpenseDM();
        obj = com::CreateComObject(Zucomobj::ResolveComObj(QString::fromLatin1(progId))).As<IClientObject>();
        ASSERT_TRUE(obj);
        Hostintf::Init(obj.Get(), QString());
        Hostintf::Show(obj.Get());
        form = dynamic_cast<TOnlineSetupCustomForm*>(TCustomClientObject::FromIntf(obj.Get())->Form());
        ASSERT_NE(form, nullptr);
    }
    void Close()
    {
        form->Close();
        obj.Reset();
        form = nullptr;
        orvtest::FlushPostedEvents();
    }
    QStringList Budgets() const
    {
        QStringList ids;
        for (int r = 0; r < form->str_OnlineSetup.GetRecordCount(); ++r)
            ids << form->str_OnlineSetup.GetFieldText(r, QStringLiteral("BUDGET_ID"));
        ids.sort();
        return ids;
    }
};

// The editor the host opens next is filled by `fill` and confirmed with OK.
void AnswerEditor(std::function<void(TOnlineSetupCustomEditorForm&)> fill)
{
    orvtest::dialogs().AnswerWith([=](vcl::TDialogRequest& r) {
        auto* editor = dynamic_cast<TOnlineSetupCustomEditorForm*>(r.Form);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(vcl::mrCancel);
        editor->Show();
        fill(*editor);
        editor->OKAction->Execute();
        return editor->ModalResult();
    });
}

void Screenshot(TOnlineSetupCustomForm* form, const QString& name)
{
    form->Handle()->resize(form->Handle()->minimumSizeHint().expandedTo(QSize(900, 480)));
    form->Handle()->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}

struct Edition {
    const char* progId;
    const char* newBudget; // a budget the demo store has no setup of
    const char* seededBudget; // one it has
    QStringList seeded; // the budgets the demo store lists (rows)
    std::function<void(TOnlineSetupCustomEditorForm&)> tick;
    const char* tickedKey; // what the tick writes for the new budget
    const char* screenshot;
};

TEST(OnlineEndToEnd, EachWindowKeepsARowAddedInItsEditorAndRefusesASecondOne)
{
    const Edition editions[] = {
        {"Orvane.OnlineSetupModule", "3", "1", {"1", "2"},
            [](TOnlineSetupCustomEditorForm& e) {
                static_cast<TOnlineSetupEditorForm&>(e).chkOnline175->SetChecked(true);
            },
            "planning.online_mode_175.3", "online_setup_planning.png"},
        {"Orvane.OnlineBuSetupModule", "2", "1", {"1", "3"},
            [](TOnlineSetupCustomEditorForm& e) {
                static_cast<TOnlineBuSetupEditorForm&>(e).chkOnline210->SetChecked(true);
            },
            "bu.online_mode_210.2", "online_setup_bu.png"},
    };
    QTemporaryDir dir;
    const QString store = dir.filePath("demo.sqlite");
    orvane::RegisterInProcessServer();
    {
        Hostkernel::TEmbeddedHost embedded(store);
        for (const Edition& ed : editions) {
            SCOPED_TRACE(ed.progId);
            orvtest::dialogs().Clear();
            Window first;
            first.Open(ed.progId);
            ASSERT_NE(first.form, nullptr);
            EXPECT_EQ(first.Budgets(), ed.seeded) << "the demo store's setups";
            EXPECT_EQ(first.form->edtOnlineMode->ItemIndex(), 1);
            Screenshot(first.form, QString::fromLatin1(ed.screenshot));

            AnswerEditor([&](TOnlineSetupCustomEditorForm& e) {
                e.refBudget->SetValue(QString::fromLatin1(ed.newBudget));
                e.edtOnlineMode->SetItemIndex(1);
                ed.tick(e);
            });
            first.form->fr_OnlineSetup->NewAction->Execute();
            EXPECT_TRUE(first.Budgets().contains(QString::fromLatin1(ed.newBudget)));
            EXPECT_TRUE(first.form->IsModified());

            // A second row of a budget already listed: refused with the window's message,
            // the editor comes back with what was typed, and the user gives up.
            AnswerEditor(
                [&](TOnlineSetupCustomEditorForm& e) { e.refBudget->SetValue(QString::fromLatin1(ed.seededBudget)); });
            orvtest::dialogs().AnswerWith([](vcl::TDialogRequest& r) { return r.DefaultAnswer(); });
            QString budgetShownAgain;
            orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
                if (auto* editor = dynamic_cast<TOnlineSetupCustomEditorForm*>(r.Form))
                    budgetShownAgain = editor->refBudget->Value().toString();
                return int(vcl::mrCancel);
            });
            const int rows = first.form->str_OnlineSetup.GetRecordCount();
            first.form->fr_OnlineSetup->NewAction->Execute();
            EXPECT_TRUE(
                orvtest::dialogs().Texts().contains(QStringLiteral("Настройка для данного бюджета уже существует")))
                << orvtest::dialogs().Texts().join('|').toStdString();
            EXPECT_EQ(budgetShownAgain, QString::fromLatin1(ed.seededBudget));
            EXPECT_EQ(first.form->str_OnlineSetup.GetRecordCount(), rows);

            first.form->ApplyAction->Execute();
            EXPECT_FALSE(first.form->IsModified()) << orvtest::dialogs().Texts().join('|').toStdString();
            first.Close();

            Window again;
            again.Open(ed.progId);
            EXPECT_TRUE(again.Budgets().contains(QString::fromLatin1(ed.newBudget)));
            EXPECT_EQ(Sys_dm::SysDM().GetSysParamValue(QString::fromLatin1(ed.tickedKey), false, QString()),
                QStringLiteral("1"));

            // Ctrl+F10 in the editor of the saved row: the journal lists its history.
            ASSERT_TRUE(again.form->cds_OnlineSetup_.Locate(
                QStringLiteral("BUDGET_ID"), QVariant(QString::fromLatin1(ed.newBudget))));
            int journalRows = -1;
            orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
                auto* editor = dynamic_cast<TOnlineSetupCustomEditorForm*>(r.Form);
                EXPECT_NE(editor, nullptr);
                if (!editor)
                    return int(vcl::mrCancel);
                editor->Show();
                orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& j) {
                    if (auto* log = dynamic_cast<Historymodify_form::THistoryModifyForm*>(j.Form))
                        journalRows = log->RowCount();
                    return int(vcl::mrCancel);
                });
                editor->actDataObjectChangeLog->Execute();
                return int(vcl::mrCancel);
            });
            again.form->fr_OnlineSetup->EditAction->Execute();
            EXPECT_GT(journalRows, 0) << "the row's saved parameters have history";

            // Taken out, applied, added again and applied: its stored parameters are
            // written with the versions the window read, so no save is refused.
            orvtest::dialogs().Clear();
            orvtest::dialogs().Answer(vcl::mrYes);
            again.form->fr_OnlineSetup->DeleteRecord();
            again.form->ApplyAction->Execute();
            AnswerEditor(
                [&](TOnlineSetupCustomEditorForm& e) { e.refBudget->SetValue(QString::fromLatin1(ed.newBudget)); });
            again.form->fr_OnlineSetup->NewAction->Execute();
            again.form->ApplyAction->Execute();
            EXPECT_FALSE(again.form->IsModified()) << orvtest::dialogs().Texts().join('|').toStdString();
            EXPECT_TRUE(again.Budgets().contains(QString::fromLatin1(ed.newBudget)));
            again.Close();
        }
    }
    orvane::RevokeInProcessServer();
    Sys_dm::SysDM().Reset();
    Std_dm::StdDM().Reset();
    Expense_dm::ResetExpenseDM();
}

} // namespace
