// The object editor window (check, save step, hand-over), the change journal object
// that its Ctrl+F10 opens, and the reference edit telling its form of a choice.
#include "platform/client/dataobjectchangelog.h"
#include "platform/client/historymodify_form.h"
#include "platform/client/hostintf.h"
#include "platform/client/refedit.h"
#include "platform/client/stddocument.h"

#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/forms.h"
#include "tests/support/dialog_recorder.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using com::ComPtr;

// An editor that records its steps.
class TStepsForm : public TStdObjectForm {
public:
    // Filled by the overrides in the order they are called, so a test can compare the whole
    // sequence at once.
    QStringList steps;
    bool refuseSave = false;
    // The base check runs first, so the step is recorded only when that check has not thrown.
    void Validate() override
    {
        TStdObjectForm::Validate();
        steps << QStringLiteral("Validate");
    }
    // The step is recorded before the refusal, so a save that throws still shows up in steps. The
    // base class's Save is not called.
    void Save() override
    {
        steps << QStringLiteral("Save");
        if (refuseSave)
            throw Nerror::ENError(QStringLiteral("Сохранение отклонено"));
    }
    // The attribute X is a mark: finding it in the document's element proves that the record
    // written here was handed on.
    void FormToXML(xml::Element& element) override
    {
        TStdObjectForm::FormToXML(element);
        steps << QStringLiteral("FormToXML");
        element.setAttribute(QStringLiteral("X"), QStringLiteral("1"));
    }
};

class TStepsDoc : public TStdDocument {
public:
    // Null until the document is initialised, as InternalInit creates the window.
    TStepsForm* form = nullptr;

protected:
    void InternalInit() override
    {
        TStdDocument::InternalInit();
        form = new TStepsForm();
        SetForm(form);
        form->Init(QStringLiteral("STEPS"), Intf(), Params());
    }
};

TEST(ObjectForm, OkAndApplyCheckSaveThenHandTheRecordOn)
{
    auto* doc = new TStepsDoc();
    const ComPtr<IClientObject> obj(doc->Intf());
    Hostintf::Init(obj.Get(), QString());
    // Shown modally, the window would hold the test inside Show. This way Show returns and the
    // test can run the actions itself.
    doc->SetShowModally(false);
    Hostintf::Show(obj.Get());
    doc->form->ApplyAction->Execute();
    EXPECT_EQ(doc->form->steps, (QStringList{"Validate", "Save", "FormToXML"}));
    EXPECT_EQ(doc->Element().getAttribute(QStringLiteral("X")), QStringLiteral("1"));

    // A refused save keeps the record from its owner.
    doc->form->steps.clear();
    doc->form->refuseSave = true;
    orvtest::dialogs().Clear();
    // The exception from Save ends the sequence before FormToXML, so the document never receives
    // the unsaved record. The user sees the exception's text.
    doc->form->ApplyAction->Execute();
    EXPECT_EQ(doc->form->steps, (QStringList{"Validate", "Save"}));
    EXPECT_EQ(orvtest::dialogs().Last().Text, QStringLiteral("Сохранение отклонено"));

    // Without an object named, the journal opens nothing.
    TServerDataObjectInfo info{QStringLiteral("x"), QStringLiteral("y")};
    // The info is filled with x and y beforehand, so the empty result proves that both parts were
    // cleared and not merely left alone.
    doc->form->GetServerDataObjectInfo(info);
    EXPECT_TRUE(info.ObjectName.isEmpty() && info.ObjectID.isEmpty());
    EXPECT_NO_THROW(doc->form->actDataObjectChangeLogExecute(nullptr));
    EXPECT_EQ(doc->form->actDataObjectChangeLog->ShortCut(), vcl::TextToShortCut(QStringLiteral("Ctrl+F10")));
    // Shown without a modal loop, the window has to be closed by the test.
    doc->form->Close();
}

TEST(DataObjectChangeLog, ReadsTheHistoryOfItsIdsOnceAndShowsTheRows)
{
    QStringList requests;
    Servintf::ScopedTransport transport([&](const QString& request) {
        requests << request;
        return QStringLiteral(
            "<REFERENCE ref_name=\"SYSPARAM\" action=\"read_history\">"
            "<HISTORY NAME=\"planning.online_mode.17\" ACTION=\"update\" OLD_VALUE=\"0\" NEW_VALUE=\"1\"/>"
            "<HISTORY NAME=\"planning.online_site.17\" ACTION=\"insert\" NEW_VALUE=\"3\"/>"
            "</REFERENCE>");
    });
    auto* log = new TDataObjectChangeLog();
    const ComPtr<IClientObject> obj(log->Intf());
    // Commas separate the parameters and semicolons the ids within the list. Of 12;-1;13;abc only
    // 12 and 13 remain, since abc is no number.
    Hostintf::Init(obj.Get(), QStringLiteral("obj_name=SYSPARAM,obj_id_list=12;-1;13;abc"));
    EXPECT_EQ(log->RefName(), QStringLiteral("SYSPARAM"));
    EXPECT_EQ(log->Ids(), (QStringList{"12", "13"})) << "an absent parameter's -1 is skipped";
    // Starts at -1, so that a window with no rows, which would give 0, differs from a window that
    // never came or was of another class.
    int shownRows = -1;
    // Queued before Show, because the journal is modal and its rows have to be counted while it is
    // open.
    orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
        auto* form = dynamic_cast<Historymodify_form::THistoryModifyForm*>(r.Form);
        shownRows = form ? form->RowCount() : -1;
        EXPECT_EQ(r.Form->Caption(), QStringLiteral("Журнал изменений объекта системы"));
        return int(vcl::mrCancel);
    });
    Hostintf::Show(obj.Get());
    ASSERT_EQ(requests.size(), 1);
    // Both ids travel in one request, joined by semicolons.
    EXPECT_EQ(
        requests[0], QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"read_history\" ID_LIST=\"12;13\"/>"));
    EXPECT_EQ(shownRows, 2);
    // The window can still be read after it was closed. Row 0, column 2 holds the NAME of the
    // first history record.
    EXPECT_EQ(log->Window()->Cell(0, 2), QStringLiteral("planning.online_mode.17"));
    // The server's time is UTC and the journal shows local time. The expected text is computed the
    // same way, so the test holds in any time zone. A text that is no date, like the one below,
    // comes back unchanged.
    EXPECT_EQ(Historymodify_form::THistoryModifyForm::ChangeDateText(QStringLiteral("2026-12-26T07:44:51Z")),
        QDateTime(QDate(2026, 12, 26), QTime(7, 44, 51), QTimeZone::utc())
            .toLocalTime()
            .toString("dd.MM.yyyy HH:mm:ss"));
    EXPECT_EQ(Historymodify_form::THistoryModifyForm::ChangeDateText(QStringLiteral("вчера")), QStringLiteral("вчера"));

    // Nothing to read: no request, an empty window; no object: refused at Init.
    auto* none = new TDataObjectChangeLog();
    const ComPtr<IClientObject> noneObj(none->Intf());
    // The object is named, but both ids are -1 and get skipped. The request count therefore stays
    // at 1 and the window has no rows.
    Hostintf::Init(noneObj.Get(), QStringLiteral("obj_name=SYSPARAM,obj_id_list=-1;-1"));
    Hostintf::Show(noneObj.Get());
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(none->Window()->RowCount(), 0);
    auto* bad = new TDataObjectChangeLog();
    const ComPtr<IClientObject> badObj(bad->Intf());
    EXPECT_THROW(Hostintf::Init(badObj.Get(), QStringLiteral("obj_id_list=1")), vcl::Exception);
}

// A window whose client object hears the choices of its reference edit.
class TChoiceWindow : public TClientObject {
public:
    QStringList heard;
    vcl::TForm* form = nullptr;
    TReferenceEdit* edit = nullptr;

protected:
    // The edit's value is read at the moment of the event, which is how the test sees whether the
    // report comes before or after the value changes. The edit pointer must be set before any
    // event can arrive.
    void DoNotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool&) override
    {
        heard << QStringLiteral("%1 %2 %3 value=%4")
                     .arg(Hostintf::GetName(sender))
                     .arg(eventNo)
                     .arg(params.ToString(), edit->Value().toString());
    }
};

TEST(ReferenceEditChoice, IsReportedAsTheSelectionOfTheFormAndEditBeforeTheValueChanges)
{
    Servintf::ScopedTransport transport([](const QString&) {
        return QStringLiteral(
            "<REFERENCE><BUDGET ID=\"1\" CAPTION=\"Первый\"/><BUDGET ID=\"2\" CAPTION=\"Второй\"/></REFERENCE>");
    });
    Refdata::Invalidate();
    auto* window = new TChoiceWindow();
    const ComPtr<IClientObject> obj(window->Intf());
    vcl::TForm form(nullptr);
    // Both names matter: the sender is reported as the form's name followed directly by the
    // edit's, giving OnlineSetupFormedtBudget.
    form.SetName(QStringLiteral("OnlineSetupForm"));
    auto* edit = new TReferenceEdit(&form);
    edit->SetName(QStringLiteral("edtBudget"));
    edit->SetParent(&form);
    edit->SetReference(QStringLiteral("BUDGET"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    edit->SetRefParams(QStringLiteral("MULTISELECT=1"));
    window->edit = edit;
    QStringList order;
    edit->OnChange = [&](vcl::TObject*) { order << QStringLiteral("change"); };
    edit->RefToEdit = [&](vcl::TObject*, bool&) { order << QStringLiteral("RefToEdit"); };

    edit->ApplyChoice(edit->Rows());
    EXPECT_TRUE(window->heard.isEmpty()) << "an edit without a client object reports nothing";
    // The first choice did set a value, so it is cleared to make the old value empty again. The
    // order list is emptied after that, which also drops anything Clear itself may have reported.
    edit->Clear();
    order.clear();
    edit->SetClientObject(obj.Get());
    edit->ApplyChoice(edit->Rows());
    // The parts are the sender's name, event number 0, the chosen keys 1,2 and the value at that
    // time, still empty.
    EXPECT_EQ(window->heard, QStringList{QStringLiteral("OnlineSetupFormedtBudget 0 1,2 value=")})
        << "reported first, the value still the old one";
    // OnChange comes before RefToEdit, and each is called once for a choice of two rows.
    EXPECT_EQ(order, (QStringList{"change", "RefToEdit"}));
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("1,2"));
    Refdata::Invalidate();
}

} // namespace

// A password's old and new values show as stars even when a server sends them.
TEST(HistoryModifyForm, PasswordValuesNeverShow)
{
    Historymodify_form::THistoryModifyForm form(nullptr, QStringLiteral("mail"));
    // The answer's text is passed in directly, so the form needs no server here.
    form.SetRows(
        QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"read_history\">"
                       "<HISTORY NAME=\"mail.pop3.password\" ACTION=\"update\" OLD_VALUE=\"3E3F\" NEW_VALUE=\"7A7A\"/>"
                       "<HISTORY NAME=\"mail.SMTP.Password\" ACTION=\"update\" OLD_VALUE=\"\" NEW_VALUE=\"7A7B\"/>"
                       "<HISTORY NAME=\"mail.pop3.login\" ACTION=\"update\" OLD_VALUE=\"a\" NEW_VALUE=\"b\"/>"
                       "</REFERENCE>"));
    // Columns 4 and 5 are the old and the new value. The two names differ in letter case, and the
    // second has an empty old value: it shows the same eight stars, so the display does not tell
    // that there was no password before.
    for (int row : {0, 1}) {
        EXPECT_EQ(form.Cell(row, 4), QStringLiteral("********"));
        EXPECT_EQ(form.Cell(row, 5), QStringLiteral("********"));
    }
    // A login in the same group stays readable, so it is the parameter's name that decides and not
    // its place.
    EXPECT_EQ(form.Cell(2, 5), QStringLiteral("b"));
}
