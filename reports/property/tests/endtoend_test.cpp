// Both report lists over a fresh copy of the demo store, with the host kernel opening
// the editors by object name as the host does: a value changed and confirmed is on the
// server, in the list and in a list opened afterwards; Apply and OK each send the row
// once; a user's own row stays his; a row another host changed meanwhile is refused
// with the server's message while the editor keeps what was typed.
#include "reports/property/tests/editor_support.h"

#include "reports/property/ReportParamDoc_Form.h"
#include "reports/property/ReportPropertyInteger_Form.h"
#include "reports/property/ReportPropertyList_Form.h"
#include "reports/property/ReportPropertyString_Form.h"
#include "reports/property/Report_Form.h"

#include "app/kernel/embedded.h"
#include "host/server/registration.h"
#include "platform/client/clientobject.h"
#include "platform/client/sys_dm.h"
#include "platform/com/create.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Passes every request on and keeps the writes.
class TRecordingTransport : public Servintf::ITransport {
public:
    // Shares ownership of the wrapped transport, so it stays alive for as long as the recorder
    // does.
    explicit TRecordingTransport(std::shared_ptr<Servintf::ITransport> inner) : inner_(std::move(inner)) { }
    QString Exchange(const QString& request) override
    {
        // The match is on the raw request text, so reads and inserts pass by unrecorded. An update
        // is noted before it is sent on, which means one the server refuses is still in the list.
        if (request.contains(QLatin1String("action=\"update\"")))
            updates << request;
        return inner_->Exchange(request);
    }
    // Kept in sending order; the Apply-then-OK test relies on this to compare the first request's
    // version with the second's.
    QStringList updates;

private:
    std::shared_ptr<Servintf::ITransport> inner_;
};

// The user's turn in an editor of class TForm: act on it, then OK, or Cancel.
template <class TForm> void AnswerEditor(std::function<void(TForm&)> act, bool ok = true)
{
    // Each call supplies the answer for one dialog, and answers are used in the order the dialogs
    // open. A test must therefore set them up before it executes the action that opens the editor,
    // and whatever act captures by reference must live until that action returns.
    orvtest::dialogs().AnswerWith([act = std::move(act), ok](vcl::TDialogRequest& r) {
        // The cast gives null both for an editor of another class and for a dialog that has no
        // form, such as a message box.
        auto* form = dynamic_cast<TForm*>(r.Form);
        EXPECT_NE(form, nullptr) << "the row's own editor opens";
        // The failed expectation does not stop the lambda, so it must leave here before the null
        // form is used; answering Cancel lets the modal call end.
        if (!form)
            return int(vcl::mrCancel);
        // Shown before act runs, so that act can check visible state such as
        // ApplyButton->Visible().
        form->Show();
        act(*form);
        if (ok)
            form->OKAction->Execute();
        else
            form->CloseAction()->Execute();
        // The answer is what the form's own action left as its modal result, not a fixed OK, so
        // the test follows the path of a real button press.
        return form->ModalResult();
    });
}

// Each test gets its own store file in a temporary directory and its own embedded host, so changes
// made by one test are not seen by the next.
class ReportListsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane::RegisterInProcessServer();
        store = dir.filePath(QStringLiteral("demo.sqlite"));
        embedded = std::make_unique<Hostkernel::TEmbeddedHost>(store);
        // The recorder wraps the transport in force at this point, so this has to come after the
        // embedded host is built and before the scoped replacement below, or it would wrap the
        // wrong one.
        recorder = std::make_shared<TRecordingTransport>(Servintf::GetTransport());
        scoped = std::make_unique<Servintf::ScopedTransport>(recorder);
        // The dialog recorder is shared by all tests of the process, and the tests compare exact
        // dialog counts, so leftovers from an earlier test would break them.
        orvtest::dialogs().Clear();
    }
    void TearDown() override
    {
        // Teardown runs from the users down to what they use: the list modules go first, while
        // transport, host and server registration still exist. Events they posted are then
        // delivered, and only after that are the transport and the host taken away.
        modules.clear();
        orvtest::FlushPostedEvents();
        scoped.reset();
        embedded.reset();
        orvane::RevokeInProcessServer();
        // This object is process-wide, so it is reset last to keep state gathered from this store
        // out of the next test.
        Sys_dm::SysDM().Reset();
    }

    // Opens a list window as the host does (by ProgID, Init) and answers its window.
    template <class TList> TList* Open(const char* progId)
    {
        com::ComPtr<IClientObject> obj
            = com::CreateComObject(Zucomobj::ResolveComObj(QString::fromLatin1(progId))).As<IClientObject>();
        // A non-fatal check followed by a return, because the ASSERT macros of gtest can only be
        // used in functions that return void.
        EXPECT_TRUE(obj);
        if (!obj)
            return nullptr;
        Hostintf::Init(obj.Get(), QString());
        // The stored reference keeps the module, and with it the form, alive until TearDown. The
        // raw pointer returned below is not owned by the caller, and it is null when the module's
        // form is of another class, hence the ASSERT_NE after each call.
        modules.push_back(obj);
        return dynamic_cast<TList*>(TCustomClientObject::FromIntf(obj.Get())->Form());
    }

    // The server's row, read by another connection.
    xml::Element ServerRow(const QString& name, const QString& user = QStringLiteral("-99999"))
    {
        // Goes straight to the embedded host and past the recorder, so these reads do not mix with
        // the traffic of the lists. The two-argument arg() fills both places in one pass, so a
        // percent sign inside the name would not be taken for a placeholder.
        const QString reply = embedded->Transport().Exchange(
            QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" NAME=\"%1\" SYSUSER_ID=\"%2\"/>")
                .arg(name, user));
        xml::Document doc;
        doc.loadXML(reply);
        return doc.documentElement();
    }

    // Both fields are needed for a unique hit: report_property.page.rows, for one, exists as the
    // common row (-99999) and as the row of user 2. On success the dataset's cursor stands on the
    // row, and the FieldByName calls and EditAction that follow work on it.
    static bool Locate(Ndataset::TNDataSet& cds, const QString& name, int64_t user = -99999)
    {
        return cds.Locate(QStringLiteral("NAME;SYSUSER_ID"), QVariantList{name, QString::number(user)});
    }

    // Declared first and therefore destroyed last, so the directory is removed only after the
    // members that may hold the store file open.
    QTemporaryDir dir;
    QString store;
    std::unique_ptr<Hostkernel::TEmbeddedHost> embedded;
    std::shared_ptr<TRecordingTransport> recorder;
    std::unique_ptr<Servintf::ScopedTransport> scoped;
    std::vector<com::ComPtr<IClientObject>> modules;
};

// The row starts at 45; Apply stores 50 with the editor still open, then OK stores 55. The test
// follows both saves through the requests, the server's row, this list and a second list.
TEST_F(ReportListsEndToEnd, PropertyChangedThroughItsEditorWithApplyThenOK)
{
    auto* list = Open<TReportPropertyListForm>("Orvane.ReportPropertyModule");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Caption(), QStringLiteral("Настройки отчетов"));
    ASSERT_TRUE(Locate(list->cds, QStringLiteral("report_property.page.rows")));
    EXPECT_EQ(list->cds.FieldByName(QStringLiteral("StrValue")).AsString(), QStringLiteral("45"));
    // This column names the editor that opens for the row; a value of TYPE 2 leads to the integer
    // editor, which the answer below expects.
    EXPECT_EQ(
        list->cds.FieldByName(QStringLiteral("ClientObject")).AsString(), QStringLiteral("REPORTPROPERTY_INTEGER"));

    // Each flag starts at the opposite of what is expected, so if the editor's lambda never ran,
    // all four checks would fail instead of passing by accident.
    bool applyShown = false, applyAfterLoad = true, applyAfterChange = false, applyAfterSave = true;
    QString caption;
    AnswerEditor<TReportPropertyIntegerForm>([&](TReportPropertyIntegerForm& form) {
        caption = form.edtCaption->Text();
        applyShown = form.ApplyButton->Visible();
        applyAfterLoad = form.ApplyAction->Enabled();
        form.edtValue->SetAsString(QStringLiteral("50"));
        applyAfterChange = form.ApplyAction->Enabled();
        form.ApplyAction->Execute();
        applyAfterSave = form.ApplyAction->Enabled();
        // A second change after Apply, so that OK has something new to send; this makes the second
        // update.
        form.edtValue->SetAsString(QStringLiteral("55"));
    });
    // Returns only after the dialog has been answered, so the captured variables are filled in by
    // the time they are checked.
    list->EditAction->Execute();
    // A count above one would mean that a message box or a second editor appeared; the recorded
    // texts are printed to show which.
    EXPECT_EQ(orvtest::dialogs().Count(), 1) << orvtest::dialogs().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(caption, QStringLiteral("Число строк на странице отчета"));
    EXPECT_TRUE(applyShown);
    EXPECT_FALSE(applyAfterLoad);
    EXPECT_TRUE(applyAfterChange);
    EXPECT_FALSE(applyAfterSave);

    // Two updates, one value each, the second with the version the first produced.
    ASSERT_EQ(recorder->updates.size(), 2);
    QStringList versions;
    for (const QString& rq : recorder->updates) {
        xml::Document doc;
        ASSERT_TRUE(doc.loadXML(rq));
        EXPECT_EQ(doc.documentElement().getElementsByTagName(QStringLiteral("PARAM_VALUE")).size(), 1u);
        EXPECT_EQ(doc.documentElement().getAttribute(QStringLiteral("SYSUSER_ID")), QStringLiteral("-99999"));
        versions << doc.documentElement().getAttribute(QStringLiteral("VERSION"));
    }
    // Apply sends the version that was loaded, say n, and the server stores the row as n + 1. OK
    // must then send n + 1: with the old version it would be refused, as a row changed by someone
    // else is.
    EXPECT_EQ(versions[1].toInt(), versions[0].toInt() + 1);
    EXPECT_EQ(ReportPropertyValue::RecordValueText(ServerRow(QStringLiteral("report_property.page.rows"))),
        QStringLiteral("<DATA><PARAMS TYPE=\"2\"/><VALUE>55</VALUE></DATA>"));

    // The list shows it, and so does a list opened afterwards.
    ASSERT_TRUE(Locate(list->cds, QStringLiteral("report_property.page.rows")));
    EXPECT_EQ(list->cds.FieldByName(QStringLiteral("StrValue")).AsString(), QStringLiteral("55"));
    // The second list has its own dataset and fills it from the server, so it shows that 55 was
    // really stored and not just patched into the first list's row.
    auto* again = Open<TReportPropertyListForm>("Orvane.ReportPropertyModule");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(Locate(again->cds, QStringLiteral("report_property.page.rows")));
    EXPECT_EQ(again->cds.FieldByName(QStringLiteral("StrValue")).AsString(), QStringLiteral("55"));
    // The user's own row was not touched.
    EXPECT_EQ(ReportPropertyValue::RecordValueText(
                  ServerRow(QStringLiteral("report_property.page.rows"), QStringLiteral("2"))),
        QStringLiteral("<DATA><PARAMS TYPE=\"2\"/><VALUE>60</VALUE></DATA>"));
}

TEST_F(ReportListsEndToEnd, EnterOnARowOpensItsEditor)
{
    auto* list = Open<TReportPropertyListForm>("Orvane.ReportPropertyModule");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Locate(list->cds, QStringLiteral("report_property.header.org_name")));
    QString shown;
    AnswerEditor<TReportPropertyStringForm>(
        [&](TReportPropertyStringForm& form) { shown = form.edtValue->Text(); }, false);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key synchronously, so the editor has been opened and cancelled by the
    // time this returns.
    QApplication::sendEvent(list->Grid, &enter);
    EXPECT_EQ(orvtest::dialogs().Count(), 1);
    EXPECT_EQ(shown, QStringLiteral("Финансовое управление администрации района"));
    EXPECT_TRUE(recorder->updates.isEmpty()) << "Cancel sends nothing";
}

TEST_F(ReportListsEndToEnd, UsersOwnRowIsSavedAsHis)
{
    auto* list = Open<TReportPropertyListForm>("Orvane.ReportPropertyModule");
    ASSERT_NE(list, nullptr);
    // The common row has the same name, so the user id decides which of the two is edited; the two
    // server reads at the end check that 70 went to user 2 and that the common row still holds 45.
    ASSERT_TRUE(Locate(list->cds, QStringLiteral("report_property.page.rows"), 2));
    AnswerEditor<TReportPropertyIntegerForm>(
        [](TReportPropertyIntegerForm& form) { form.edtValue->SetAsString(QStringLiteral("70")); });
    list->EditAction->Execute();
    EXPECT_EQ(orvtest::dialogs().Count(), 1) << orvtest::dialogs().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ReportPropertyValue::RecordValueText(
                  ServerRow(QStringLiteral("report_property.page.rows"), QStringLiteral("2"))),
        QStringLiteral("<DATA><PARAMS TYPE=\"2\"/><VALUE>70</VALUE></DATA>"));
    EXPECT_EQ(ReportPropertyValue::RecordValueText(ServerRow(QStringLiteral("report_property.page.rows"))),
        QStringLiteral("<DATA><PARAMS TYPE=\"2\"/><VALUE>45</VALUE></DATA>"));
}

TEST_F(ReportListsEndToEnd, ValueColumnSortsByCaption)
{
    auto* list = Open<TReportPropertyListForm>("Orvane.ReportPropertyModule");
    ASSERT_NE(list, nullptr);
    // Column 1 shows the value, yet sorting by it is mapped to the CAPTION field, as the index
    // check on the next line shows.
    list->Grid->SortByColumn(1);
    EXPECT_EQ(list->cds.IndexFieldNames(), QStringLiteral("CAPTION"));
    QStringList captions;
    for (list->cds.First(); !list->cds.Eof(); list->cds.Next())
        captions << list->cds.FieldByName(QStringLiteral("CAPTION")).AsString();
    // Guards the comparison below, which would hold trivially for an empty or one-row list.
    ASSERT_GT(captions.size(), 5);
    QStringList sorted = captions;
    // QString's less-than compares code units without regard to locale, so the list's order has to
    // agree with that for these captions.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(captions, sorted);
    // What the demo store lists, and what it does not.
    QStringList names;
    for (list->cds.First(); !list->cds.Eof(); list->cds.Next())
        names << list->cds.FieldByName(QStringLiteral("NAME")).AsString();
    EXPECT_TRUE(names.contains(QStringLiteral("report.kbk_reference_mode")));
    EXPECT_TRUE(names.contains(QStringLiteral("doclist.report.uniprintlist.enabled")));
    EXPECT_FALSE(names.contains(QStringLiteral("report_property.planning.uniplstatetaskdoc")));
    EXPECT_FALSE(names.contains(QStringLiteral("report.executor.phone")));
}

TEST_F(ReportListsEndToEnd, ParamEditedElsewhereMeanwhileIsRefusedAndNothingIsLost)
{
    auto* list = Open<TReportParamForm>("Orvane.ReportParamModule");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Locate(list->cds, QStringLiteral("report.kbk_reference_mode")));
    EXPECT_EQ(list->cds.FieldByName(QStringLiteral("strParamValue")).AsString(), QStringLiteral("Полный код"));

    // Three dialogs are expected in this order: the editor, the server's refusal, and the editor
    // again. One answer is set up for each before the edit starts.
    QString typedAgain;
    QString editParams;
    AnswerEditor<TReportParamDocForm>([&](TReportParamDocForm& form) {
        editParams = form.Params();
        form.edtValue->SetText(QStringLiteral("Код без главы"));
        // Another host saves the same row meanwhile.
        Hostkernel::TEmbeddedTransport other(store);
        // The current version is read here, after the editor has loaded its copy, and sent with
        // the other host's update. That update succeeds and raises the version, so the OK that
        // follows this lambda carries an outdated one.
        const xml::Element row = ServerRow(QStringLiteral("report.kbk_reference_mode"));
        other.Exchange(
            QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"update\" NAME=\"report.kbk_reference_mode\" "
                           "ID=\"%1\" VERSION=\"%2\" SYSUSER_ID=\"-99999\"><PARAM_VALUE><![CDATA[<DATA>Чужое</DATA>]]>"
                           "</PARAM_VALUE></REFERENCE>")
                .arg(row.getAttribute(QStringLiteral("ID")), row.getAttribute(QStringLiteral("VERSION"))));
    });
    orvtest::dialogs().AnswerWith([](vcl::TDialogRequest& r) { return r.DefaultAnswer(); });
    // The reopened editor is only read and then cancelled, so the other host's value is left in
    // place for the last check.
    AnswerEditor<TReportParamDocForm>([&](TReportParamDocForm& form) { typedAgain = form.edtValue->Text(); }, false);
    list->EditAction->Execute();
    EXPECT_EQ(editParams, QStringLiteral("NAME=report.kbk_reference_mode;SYSUSER_ID=-99999"));
    // Fatal on a mismatch, because the next check indexes the second dialog.
    ASSERT_EQ(orvtest::dialogs().Count(), 3);
    EXPECT_TRUE(orvtest::dialogs().Dialogs()[1].Text.contains(QStringLiteral("изменен другим пользователем")))
        << orvtest::dialogs().Dialogs()[1].Text.toStdString();
    EXPECT_EQ(typedAgain, QStringLiteral("Код без главы")) << "the editor came back with the user's text";
    EXPECT_EQ(ReportPropertyValue::RecordValueText(ServerRow(QStringLiteral("report.kbk_reference_mode"))),
        QStringLiteral("<DATA>Чужое</DATA>"));
}

TEST_F(ReportListsEndToEnd, ParamChangedThroughItsEditor)
{
    auto* list = Open<TReportParamForm>("Orvane.ReportParamModule");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Locate(list->cds, QStringLiteral("report.kbk_reference_mode")));
    // The blanks around the typed text are deliberate: the saved value and the list must both show
    // it trimmed.
    AnswerEditor<TReportParamDocForm>(
        [](TReportParamDocForm& form) { form.edtValue->SetText(QStringLiteral("  Код без главы ")); });
    list->EditAction->Execute();
    EXPECT_EQ(orvtest::dialogs().Count(), 1) << orvtest::dialogs().Texts().join(QLatin1Char('|')).toStdString();
    // Only the text in front of ENABLE_VALUES is replaced; the allowed values that were stored
    // with it must survive the save.
    EXPECT_EQ(ReportPropertyValue::RecordValueText(ServerRow(QStringLiteral("report.kbk_reference_mode"))),
        QStringLiteral("<DATA>Код без главы<ENABLE_VALUES><ENABLE_VALUE TITLE=\"Полный код\"/><ENABLE_VALUE "
                       "TITLE=\"Код без главы\"/></ENABLE_VALUES></DATA>"));
    ASSERT_TRUE(Locate(list->cds, QStringLiteral("report.kbk_reference_mode")));
    EXPECT_EQ(list->cds.FieldByName(QStringLiteral("strParamValue")).AsString(), QStringLiteral("Код без главы"));
    auto* again = Open<TReportParamForm>("Orvane.ReportParamModule");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(Locate(again->cds, QStringLiteral("report.kbk_reference_mode")));
    EXPECT_EQ(again->cds.FieldByName(QStringLiteral("strParamValue")).AsString(), QStringLiteral("Код без главы"));

    // A user's own row hands the editor that user's id.
    embedded->Transport().Exchange(QStringLiteral(
        "<REFERENCE ref_name=\"SYSPARAM\" action=\"insert\" NAME=\"report.chief.post\" SYSUSER_ID=\"2\" "
        "CAPTION=\"Должность руководителя в подписи отчетов\"><PARAM_VALUE><![CDATA[<DATA>Начальник</DATA>]]>"
        "</PARAM_VALUE></REFERENCE>"));
    // The insert above went directly to the host, so this list does not know the new row until it
    // is read again.
    again->RefreshList();
    ASSERT_TRUE(Locate(again->cds, QStringLiteral("report.chief.post"), 2));
    QString params;
    // The editor's parameters are copied while it is open and checked after the edit; Cancel
    // leaves the row as inserted.
    AnswerEditor<TReportParamDocForm>([&](TReportParamDocForm& form) { params = form.Params(); }, false);
    again->EditAction->Execute();
    EXPECT_EQ(params, QStringLiteral("NAME=report.chief.post;SYSUSER_ID=2"));
}

} // namespace
