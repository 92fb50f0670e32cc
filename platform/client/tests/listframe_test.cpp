// A rule list page in miniature: a client object whose window hosts a list frame over
// a record store, a host kernel that opens the rule document by object name, and the
// document with its window. The modal document window is driven through the test's
// dialog recorder, as a user would drive it.
#include "platform/client/listframe.h"
#include "platform/client/refdata.h"
#include "platform/client/reflist.h"
#include "platform/client/stddocument.h"
#include "platform/client/testing/testkernel.h"

#include "platform/com/comerror.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using com::ComPtr;
using Ndatastore::TNFieldType;

// The same name is the key of the kernel's maker, the document name given to the list frame and
// the filter in the page's NotifyEvent. The three have to agree, or a confirmed document never
// becomes a row.
const QString kDoc = QStringLiteral("PAYORDERCONVERTCHARDOC");

// --- the rule document and its window

class TRuleDocForm : public TStdDocumentForm {
public:
    TRuleDocForm()
    {
        vcl::TLayout lay(ClientPanel());
        edtRule = lay.Labeled<vcl::TEdit>(QStringLiteral("edtRule"), QStringLiteral("Правило:"));
        edtType = lay.Labeled<vcl::TEdit>(QStringLiteral("edtType"), QStringLiteral("Тип счета:"));
    }
    // The caption is chosen on loading, after the base class has read the element. Tests read it
    // to tell a new document from an edited one.
    void XMLToForm(const xml::Element& e) override
    {
        TStdDocumentForm::XMLToForm(e);
        SetCaption(IsNewDocument() ? QStringLiteral("Новое правило") : QStringLiteral("Редактирование правила"));
        edtRule->SetText(e.getAttribute(QStringLiteral("RULE")));
        edtType->SetText(e.getAttribute(QStringLiteral("ACCTYPE")));
    }
    // The two attributes carry the same names as the fields of the page's store, RULE and ACCTYPE.
    // They are added to whatever the base class writes.
    void FormToXML(xml::Element& e) override
    {
        TStdDocumentForm::FormToXML(e);
        e.setAttribute(QStringLiteral("RULE"), edtRule->Text());
        e.setAttribute(QStringLiteral("ACCTYPE"), edtType->Text());
    }
    // Just the rule is required here; an empty account type passes.
    void Validate() override
    {
        TStdDocumentForm::Validate();
        if (edtRule->Text().isEmpty())
            throw Nerror::ENError(QStringLiteral("Не заполнено правило"));
    }
    vcl::TEdit* edtRule;
    vcl::TEdit* edtType;
};

class TRuleDoc : public TStdDocument {
protected:
    void InternalInit() override
    {
        // The window is made during initialisation and not in the constructor, so a document that
        // has not been initialised has no window yet. It is attached with SetForm before its own
        // Init receives the document's interface and parameters.
        TStdDocument::InternalInit();
        auto* form = new TRuleDocForm;
        SetForm(form);
        // The window knows the name its class registers, not the one it was opened by.
        form->Init(QStringLiteral("CONVERTCHARDOC"), Intf(), Params());
    }
};

// --- a kernel that opens the rule document

using Clienttesting::TTestKernel;

// --- the page: a window with the list frame, passing on its document's notifications

class TPageWindow : public TStdCustomForm {
public:
    // The store gets its fields, key and violation handler before it is activated, and the dataset
    // is opened on the active store before the frame receives it.
    TPageWindow()
    {
        str.AddFieldDef(QStringLiteral("RULE"), TNFieldType::ftString, 255);
        str.AddFieldDef(QStringLiteral("ACCTYPE"), TNFieldType::ftString, 255);
        // The key is the pair: %NAME%/2 and %NAME%/7 can stand side by side, while a second
        // %NAME%/2 is a violation.
        str.SetKeyFields(QStringLiteral("RULE;ACCTYPE"));
        // Throwing from the handler refuses the row, and the exception's text is what the user
        // then sees in the message box.
        str.OnIndexViolation = [](Ndatastore::TNDataStore&, const Ndatastore::TNIndexViolation&) {
            throw Nerror::ENError(QStringLiteral("Данное правило уже существует."));
        };
        str.Activate();
        cds.SetDataStore(&str);
        cds.Open();
        vcl::TLayout lay(this);
        fr = new Tfr_List(this);
        fr->SetName(QStringLiteral("fr_Rules_"));
        lay.Place(fr, 1);
        fr->SetDataSet(&cds);
        // Counts the changes the frame reports, so tests can tell a stored row from a refused or
        // cancelled one.
        OnChangedControl = [this](vcl::TObject*, vcl::TControl*) { ++changes; };
    }
    // Every sender is recorded before the filter is applied, so senders also shows the events that
    // never reach the frame: one from BANKNAMEDOC is listed but not passed on.
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override
    {
        TStdCustomForm::NotifyEvent(sender, eventNo, params, handled);
        senders << Hostintf::GetName(sender);
        // A page passes on only what its rule document sends.
        if (Hostintf::GetName(sender) == kDoc)
            fr->NotifyEvent(sender, eventNo, params, handled);
    }
    // Declared before cds, so the dataset is destroyed first, while the store it reads still
    // exists.
    Ndatastore::TNDataStore str;
    Ndataset::TNDataSet cds{nullptr};
    Tfr_List* fr;
    int changes = 0;
    QStringList senders;
};

struct ListFrameFixture : ::testing::Test {
    void SetUp() override
    {
        // The recorder is shared by the tests. Clearing it here and in TearDown keeps leftover
        // answers and counts out of the next test.
        orvtest::dialogs().Clear();
        kernel = ComPtr<TTestKernel>(new TTestKernel);
        // Document names are looked up among these makers. A name without one, such as NOSUCHDOC,
        // ends in the "не зарегистрирован" message.
        kernel->makers[kDoc] = [] { return new TRuleDoc; };
        auto* core = new TClientObject;
        core->SetName(QStringLiteral("SysParams"));
        core->SetApplication(kernel.Get());
        // From here the page pointer holds the client object. The window is handed to that object
        // by SetForm, and the fixture keeps just a raw pointer which it never deletes.
        page = ComPtr<IClientObject>(core->Intf());
        window = new TPageWindow;
        core->SetForm(window);
        window->Init(page.Get(), QString());
        // The parameter text given here is what the kernel must receive when the list opens a
        // document; the first test compares it with lastParams.
        window->fr->Init(kDoc, page.Get(), QStringLiteral("FOR_PAYORDERS=1"), {}, {}, QStringLiteral("ID"), {},
            QStringLiteral("VERSION"), {}, {}, {}, true);
    }
    void TearDown() override
    {
        // The page is released first, so that whatever its destruction queues for later deletion
        // is delivered by the next two calls. Deferred deletions need a push of their own, because
        // no event loop runs here to carry them out.
        page.Reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        orvtest::dialogs().Clear();
    }
    // The user fills the document window and presses OK.
    void AnswerDocument(const QString& rule, const QString& type, QString* caption = nullptr)
    {
        // This only queues an answer, so it has to be called before the action that opens the
        // window. The texts are captured by value, but caption is a pointer: the string behind it
        // must live until the action has run. Several queued answers are used in the order they
        // were added.
        orvtest::dialogs().AnswerWith([=](vcl::TDialogRequest& r) {
            auto* form = dynamic_cast<TRuleDocForm*>(r.Form);
            EXPECT_NE(form, nullptr);
            // EXPECT does not leave the function, so a wrong kind of window is cancelled here
            // instead of being used through a null pointer.
            if (!form)
                return int(vcl::mrCancel);
            form->Show();
            if (caption)
                *caption = form->Caption();
            form->edtRule->SetText(rule);
            form->edtType->SetText(type);
            // OK runs the same path as for a user, checks included, so it may be refused. A test
            // that expects a refusal must queue answers for the message box and for the window
            // that comes back.
            form->OKAction->Execute();
            return form->ModalResult();
        });
    }
    // The message box that comes first takes its default button.
    void AnswerBox()
    {
        orvtest::dialogs().AnswerWith([](vcl::TDialogRequest& r) {
            // A message box has no form in its request, which tells it from a document window.
            EXPECT_EQ(r.Form, nullptr);
            return r.DefaultAnswer();
        });
    }
    void AnswerCancel()
    {
        orvtest::dialogs().AnswerWith([](vcl::TDialogRequest& r) {
            r.Form->Show();
            // The cast is unchecked, so this answer suits only a window derived from
            // TStdDocumentForm.
            static_cast<TStdDocumentForm*>(r.Form)->CloseAction()->Execute();
            return r.Form->ModalResult();
        });
    }
    // Reads the store by record index, not through the dataset's cursor, so the result does not
    // depend on the current row. The form is rule/type, as in %NAME%/2.
    QString Row(int i) const
    {
        return window->str.GetFieldText(i, QStringLiteral("RULE")) + QLatin1Char('/')
            + window->str.GetFieldText(i, QStringLiteral("ACCTYPE"));
    }

    ComPtr<TTestKernel> kernel;
    ComPtr<IClientObject> page;
    TPageWindow* window = nullptr;
};

TEST_F(ListFrameFixture, NewAndEditStoreTheDocumentsRowAndEnableApply)
{
    QString caption;
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("2"), &caption);
    // The document window is modal, so opening, filling, confirming and storing all happen within
    // this call, and the results can be checked right after it.
    window->fr->NewAction->Execute();
    EXPECT_EQ(caption, QStringLiteral("Новое правило"));
    ASSERT_EQ(window->str.GetRecordCount(), 1);
    EXPECT_EQ(Row(0), QStringLiteral("%NAME%/2"));
    EXPECT_EQ(kernel->lastParams, QStringLiteral("FOR_PAYORDERS=1"));
    EXPECT_EQ(window->changes, 1);
    // The notification reached the page under the name the list opened it by.
    EXPECT_EQ(window->senders, QStringList{kDoc});
    // The document has left its parent once done.
    EXPECT_TRUE(Hostintf::GetChildNames(page.Get()).isEmpty());

    AnswerDocument(QStringLiteral("%INN%"), QStringLiteral("4"), &caption);
    window->fr->NewAction->Execute();
    ASSERT_EQ(window->str.GetRecordCount(), 2);

    // Edit works on the current row, so the cursor is put on record 0 explicitly. %NAME%/2 must
    // turn into %KPP%/2 in place, leaving %INN%/4 alone.
    window->cds.First();
    AnswerDocument(QStringLiteral("%KPP%"), QStringLiteral("2"), &caption);
    window->fr->EditAction->Execute();
    EXPECT_EQ(caption, QStringLiteral("Редактирование правила"));
    ASSERT_EQ(window->str.GetRecordCount(), 2);
    EXPECT_EQ(Row(0), QStringLiteral("%KPP%/2"));
    EXPECT_EQ(Row(1), QStringLiteral("%INN%/4"));
    // Two new rows and one edit make three reported changes.
    EXPECT_EQ(window->changes, 3);
}

TEST_F(ListFrameFixture, CancelLeavesTheListAsItWas)
{
    AnswerCancel();
    window->fr->NewAction->Execute();
    EXPECT_EQ(window->str.GetRecordCount(), 0);
    EXPECT_EQ(window->changes, 0);
}

TEST_F(ListFrameFixture, ARowCheckRefusesTheRowAndTheDocumentStaysOpen)
{
    std::vector<int64_t> checkedIds;
    // The check refuses by throwing. It sees the row as the document wrote it, before anything is
    // stored.
    window->fr->OnCheckNewRow = [](const xml::Element& e) {
        if (e.getAttribute(QStringLiteral("ACCTYPE")) == QLatin1String("9"))
            throw Nerror::ENError(
                -1, QStringLiteral("Уже существует общее правило для всех документов с типом счета \"9\"."));
    };
    // Set before the first New, so the two attempts to add a row would be recorded here if they
    // used this check. The size of 1 at the end shows that only the edit did.
    window->fr->OnCheckRow = [&](const xml::Element&, int64_t id) { checkedIds.push_back(id); };

    // First OK is refused: the message is shown and the window comes back; the user
    // corrects the type and confirms again.
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("9"));
    // Three answers are now queued for a single New: the refused window, the message box, and the
    // same window once more.
    AnswerBox();
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("3"));
    window->fr->NewAction->Execute();
    const QStringList texts = orvtest::dialogs().Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Уже существует общее правило для всех документов с типом счета \"9\".")))
        << texts.join('|').toStdString();
    ASSERT_EQ(window->str.GetRecordCount(), 1);
    EXPECT_EQ(Row(0), QStringLiteral("%NAME%/3"));
    EXPECT_EQ(window->changes, 1);

    // The changed-row check gets the id of the row being changed.
    window->cds.First();
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("5"));
    window->fr->EditAction->Execute();
    ASSERT_EQ(checkedIds.size(), 1u);
    // The id is the store's own row id, which is not the same thing as the record index 0.
    EXPECT_EQ(checkedIds[0], window->str.GetRowID(0));
}

TEST_F(ListFrameFixture, TheStoresIndexRefusesARepeatedRule)
{
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("2"));
    window->fr->NewAction->Execute();
    // The pair repeats the stored %NAME%/2, so the store's key refuses it. The message box is
    // answered next, and since the refused document stays open, a last answer has to cancel it.
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("2"));
    AnswerBox();
    AnswerCancel();
    window->fr->NewAction->Execute();
    EXPECT_TRUE(orvtest::dialogs().Texts().contains(QStringLiteral("Данное правило уже существует.")));
    EXPECT_EQ(window->str.GetRecordCount(), 1);
    // The one change is the first New; the refused attempt reports none.
    EXPECT_EQ(window->changes, 1);
}

TEST_F(ListFrameFixture, NotificationsOfOtherSendersAreNotStored)
{
    // A document of another name confirming reaches the page but not the frame.
    auto* other = new TRuleDoc;
    // The document is created by the test and not through the list, so this pointer is what holds
    // it.
    const ComPtr<IClientObject> obj(other->Intf());
    other->SetName(QStringLiteral("BANKNAMEDOC"));
    // Makes the page a listener of the document, so that its events arrive in
    // TPageWindow::NotifyEvent.
    other->AddSink(page.Get());
    other->InitObject(QString());
    Hostintf::SetDocumentXML(obj.Get(), QStringLiteral("<ROW RULE=\"x\" ACCTYPE=\"1\"/>"));
    // The confirmation is dispatched by hand, since no window is shown and nobody presses OK.
    Hostintf::DispatchEvent(obj.Get(), evChildConfirmed);
    EXPECT_EQ(window->senders, QStringList{QStringLiteral("BANKNAMEDOC")});
    EXPECT_EQ(window->str.GetRecordCount(), 0);
    // Even the right name from a document the frame did not open is ignored.
    other->SetName(kDoc);
    Hostintf::DispatchEvent(obj.Get(), evChildConfirmed);
    EXPECT_EQ(window->str.GetRecordCount(), 0);
}

TEST_F(ListFrameFixture, DeleteAsksAndCopyOpensANewRow)
{
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("2"));
    window->fr->NewAction->Execute();
    window->cds.First();
    // The type has to differ from the copied row's 2, or the same pair would break the store's
    // key. The copy is added after the original, which stays.
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("7"));
    window->fr->CopyAction->Execute();
    ASSERT_EQ(window->str.GetRecordCount(), 2);
    EXPECT_EQ(Row(1), QStringLiteral("%NAME%/7"));

    // The first question is answered No and must leave both rows; the second is answered Yes and
    // takes one away.
    orvtest::dialogs().Answer(vcl::mrNo);
    window->fr->DeleteAction->Execute();
    EXPECT_EQ(window->str.GetRecordCount(), 2);
    orvtest::dialogs().Answer(vcl::mrYes);
    window->fr->DeleteAction->Execute();
    EXPECT_EQ(window->str.GetRecordCount(), 1);
    EXPECT_EQ(orvtest::dialogs().Last().Text, QStringLiteral("Удалить текущую запись?"));
    // New, copy and the confirmed delete make three. The delete answered No is not counted.
    EXPECT_EQ(window->changes, 3);
}

TEST_F(ListFrameFixture, TheGridsKeysRunTheListActions)
{
    QWidget* grid = window->fr->Grid();
    AnswerDocument(QStringLiteral("%NAME%"), QStringLiteral("2"));
    QKeyEvent ins(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    // sendEvent is synchronous: the Insert key has opened, filled and closed the document by the
    // time it returns.
    QApplication::sendEvent(grid, &ins);
    ASSERT_EQ(window->str.GetRecordCount(), 1);
    orvtest::dialogs().Answer(vcl::mrYes);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(grid, &del);
    EXPECT_EQ(window->str.GetRecordCount(), 0);
    // A read-only list ignores them.
    window->fr->SetReadOnly(true);
    QApplication::sendEvent(grid, &ins);
    // The two dialogs are the window of the first Insert and the delete question. A third would
    // mean that the read-only list still reacted to the key.
    EXPECT_EQ(orvtest::dialogs().Count(), 2);
}

TEST_F(ListFrameFixture, ReadOnlyAndPerActionSwitches)
{
    window->fr->SetReadOnly(true);
    EXPECT_FALSE(window->fr->NewAction->Enabled());
    EXPECT_FALSE(window->fr->DeleteAction->Enabled());
    window->fr->SetReadOnly(false);
    window->fr->SetActionVisible(TListAction::laCopy, false);
    // Set while the list is writable, so the disabled delete below comes from this switch and not
    // from read-only. The new action, which has no switch of its own set, is enabled again.
    window->fr->SetActionEnabled(TListAction::laDelete, false);
    EXPECT_FALSE(window->fr->CopyAction->Visible());
    EXPECT_FALSE(window->fr->DeleteAction->Enabled());
    EXPECT_TRUE(window->fr->NewAction->Enabled());
    // Nothing in the test touches this button, so it has to be hidden from the start.
    EXPECT_FALSE(window->fr->btn_User1->Visible());
}

TEST_F(ListFrameFixture, AnUnknownDocumentNameIsReportedToTheUser)
{
    // Init is called a second time and replaces the document name the fixture gave.
    window->fr->Init(QStringLiteral("NOSUCHDOC"), page.Get(), QString());
    // The kernel's failure must not leave Execute as an exception; it turns into one message box.
    window->fr->NewAction->Execute();
    ASSERT_EQ(orvtest::dialogs().Count(), 1);
    EXPECT_EQ(orvtest::dialogs().Last().Text, QStringLiteral("Объект \"NOSUCHDOC\" не зарегистрирован"));
}

// A frame over a reference: its new action opens the reference's list as the child
// "<name>_Insert" with the parameter text of the moment, and the choice reaches the
// page as that child's event 0, to be read from the child; the frame stores nothing.
TEST_F(ListFrameFixture, AFrameOverAReferenceOpensItsListForChoosing)
{
    QStringList requests;
    // Requests are recorded as well as answered, so the test can check what the parameter text
    // turned into on its way to the server.
    Servintf::ScopedTransport server([&](const QString& request) {
        requests << request;
        return QStringLiteral("<REFERENCE ref_name=\"ORG\" action=\"list\">"
                              "<ORG ID=\"2\" CAPTION=\"Казначейство\"/><ORG ID=\"3\" CAPTION=\"Школа\"/>"
                              "</REFERENCE>");
    });
    // Called at both ends of the test, so that rows of ORG read here and in other tests do not
    // serve each other.
    Refdata::Invalidate();
    Tfr_List* fr = window->fr;
    fr->InitReference(QStringLiteral("ORG"), page.Get(), QStringLiteral("MULTISELECT=1"));
    EXPECT_TRUE(fr->OverReference());
    EXPECT_EQ(fr->InsertChildName(), QStringLiteral("ORG_Insert"));
    // The second item is quoted because it contains a comma itself: without the quotes, 1,4 would
    // be split at the separator. It arrives in the request as LIST_EXCEPT="1,4".
    fr->SetParams(QStringLiteral("MULTISELECT=1,\"LIST_EXCEPT=1,4\""));
    fr->NewAction->Execute();
    // Unlike a rule document, the reference list is not modal, so no dialog is recorded and
    // Execute returns with the window open. If a message box came instead, its text is printed.
    ASSERT_EQ(orvtest::dialogs().Count(), 0) << orvtest::dialogs().Last().Text.toStdString();
    EXPECT_EQ(kernel->lastParams, QStringLiteral("MULTISELECT=1,\"LIST_EXCEPT=1,4\""));
    ASSERT_FALSE(requests.filter(QStringLiteral("LIST_EXCEPT=\"1,4\"")).isEmpty()) << requests.join('\n').toStdString();

    const ComPtr<IClientObject> list = Hostintf::GetChild(page.Get(), QStringLiteral("ORG_Insert"));
    ASSERT_TRUE(list);
    auto* form = static_cast<TRefListObject*>(TCustomClientObject::FromIntf(list.Get()))->ListForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visible());
    // Two keys are chosen before one Confirm. The page gets a single event, and the values are
    // then read from the child as "2,3".
    form->ChooseKey(QStringLiteral("2"));
    form->ChooseKey(QStringLiteral("3"));
    form->Confirm();
    EXPECT_EQ(window->senders, QStringList{QStringLiteral("ORG_Insert")});
    EXPECT_EQ(Hostintf::GetSelectedValues(list.Get(), QStringLiteral("ID")).ToString(), QStringLiteral("2,3"));
    EXPECT_EQ(window->str.GetRecordCount(), 0) << "the page adds the rows";

    // Cancel (or Esc) closes a second window and tells nobody.
    fr->NewAction->Execute();
    // The second window is found under the same child name as the first. The pointer from GetChild
    // is a temporary that is gone after this statement, so the window relies on the page's child
    // staying alive.
    auto* again = static_cast<TRefListObject*>(
        TCustomClientObject::FromIntf(Hostintf::GetChild(page.Get(), QStringLiteral("ORG_Insert")).Get()))
                      ->ListForm();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->Visible());
    vcl::RequireComponent<vcl::TButton>(again, "btnCancel")->Click();
    EXPECT_FALSE(again->Visible());
    // Still the one sender from the confirmed choice, so the cancelled window sent the page
    // nothing.
    EXPECT_EQ(window->senders.size(), 1);
    Refdata::Invalidate();
}

} // namespace

namespace {

TEST_F(ListFrameFixture, AFilterFrameHostsThePagesPanelAndItsRestoreAction)
{
    auto* frame = new Tfr_ListFilter(window);
    auto* panel = new vcl::TPanel(window);
    // The panel is created with the window as its owner; this call moves it into the frame, as the
    // Parent check shows.
    frame->SetFilterPanel(panel);
    EXPECT_EQ(frame->FilterPanel(), panel);
    EXPECT_EQ(panel->Parent(), frame);
    int restored = 0;
    frame->OnRestoreFilter = [&](vcl::TObject*) { ++restored; };
    // The frame itself clears nothing the test could see: the action calls the page's handler, and
    // restoring the filter is up to the page.
    frame->act_RestoreFilter->Execute();
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(frame->act_RestoreFilter->Caption(), QStringLiteral("Очистить фильтр"));
    frame->SetReadOnly(true);
    EXPECT_FALSE(frame->NewAction->Enabled());
    EXPECT_TRUE(panel->Enabled()); // filtering a read-only list stays possible
}

TEST_F(ListFrameFixture, ComponentFlushPostsTheFormsPendingEdits)
{
    // The row goes straight into the store, past the document and the frame, so the dataset is
    // refreshed before its cursor is placed on it.
    window->str.AddRow({QVariant(QStringLiteral("%A%")), QVariant(QStringLiteral("1"))});
    window->cds.SoftRefresh();
    window->cds.First();
    window->cds.Edit();
    window->cds.FieldByName(QStringLiteral("ACCTYPE")).SetAsString(QStringLiteral("5"));
    // The edit is still pending in the dataset at this point. The flush has to post it, which
    // shows twice: the dataset is back in browse state and the store holds 5.
    Client_utils::ComponentFlush(window);
    EXPECT_EQ(window->cds.State(), Ndataset::TDataSetState::dsBrowse);
    EXPECT_EQ(window->str.GetFieldText(0, QStringLiteral("ACCTYPE")), QStringLiteral("5"));

    Ndataset::TNDataSet other(&window->str);
    other.Open();
    // This dataset is a local variable and no part of the window. The link is what lets a flush of
    // the window reach it.
    Client_utils::LinkDataSet(window, &other);
    other.Edit();
    other.FieldByName(QStringLiteral("RULE")).SetAsString(QStringLiteral("%B%"));
    Client_utils::ComponentFlush(window);
    EXPECT_EQ(other.State(), Ndataset::TDataSetState::dsBrowse);
    EXPECT_EQ(window->str.GetFieldText(0, QStringLiteral("RULE")), QStringLiteral("%B%"));
}

} // namespace
