// Reference edits and the reference window over a scripted server.
#include "platform/client/client_utils.h"
#include "platform/client/refchooser.h"
#include "platform/client/refedit.h"
#include "platform/client/resmodule.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/extctrls.h"

#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Ndatastore::TNFieldType;

// Runs a reference edit and its window against a scripted server. Edits and windows ask for lists,
// the transport answers by reference name and logs the request, and the edit's events land in
// counters that the tests read. The window is modal, so a test queues its answer in the dialog
// recorder before calling Choose(). The reference cache and the recorder are shared between tests,
// which is why both are reset around each one.
struct RefEditFixture : ::testing::Test {
    RefEditFixture()
        : transport([this](const QString& request) {
              // Logged before the name is matched, so a request that ends in the error reply is
              // kept too.
              requests << request;
              // Only the name is matched, so filters in the request do not change the rows: a
              // request with LIST_EXCEPT="101" still gets record 101 back. Tests of filtering rely
              // on this to tell what the window drops by itself.
              if (request.contains(QLatin1String("ref_name=\"ORGACCOUNT\"")))
                  return QStringLiteral("<REFERENCE ref_name=\"ORGACCOUNT\" action=\"list\">"
                                        "<ORGACCOUNT ID=\"101\" ACCOUNT_NUMBER=\"03231643466010004800\" ACCTYPE=\"9\"/>"
                                        "<ORGACCOUNT ID=\"102\" ACCOUNT_NUMBER=\"40102810845370000004\" ACCTYPE=\"4\"/>"
                                        "<ORGACCOUNT ID=\"103\" ACCOUNT_NUMBER=\"02483010010\" ACCTYPE=\"1\"/>"
                                        "</REFERENCE>");
              if (request.contains(QLatin1String("ref_name=\"DOCUMENTCLASS\"")))
                  return QStringLiteral("<REFERENCE ref_name=\"DOCUMENTCLASS\" action=\"list\">"
                                        "<DOCUMENTCLASS ID=\"11\" CAPTION=\"Заявка на оплату расходов\"/>"
                                        "<DOCUMENTCLASS ID=\"13\" CAPTION=\"Платежное поручение\"/>"
                                        "</REFERENCE>");
              return QStringLiteral("<ERROR message=\"Справочник не найден\"/>");
          })
    {
        // The lists are cached outside the fixture. Without this a test could be served rows
        // loaded under another transport and its own script would not be asked.
        Refdata::Invalidate();
        orvtest::dialogs().Clear();
        form = new vcl::TForm(nullptr);
        edit = new TReferenceEdit(form);
        edit->SetParent(form);
        edit->SetReference(QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"), QStringLiteral("ACCOUNT_NUMBER"));
        edit->OnChange = [this](vcl::TObject*) { ++changes; };
        // Runs after the value is set, so what is logged is the new value: "102" after record 102
        // is picked. The flag must come in false and is left so.
        edit->RefToEdit = [this](vcl::TObject*, bool& handled) {
            EXPECT_FALSE(handled);
            refToEdit << edit->Value().toString();
        };
        edit->OnClick = [this](vcl::TObject*) { ++clicks; };
    }
    ~RefEditFixture() override
    {
        // The edit was created with the form as its owner and goes with it, so it is not deleted
        // separately. The destructor's body runs before the members are destroyed, so the
        // transport and the counters still exist while the form is torn down.
        delete form;
        Refdata::Invalidate();
    }
    // The user types into the edit and leaves it.
    void Type(TReferenceEdit* e, const QString& text)
    {
        e->LineEdit()->setText(text);
        // QLineEdit emits textEdited only for the user's own typing, not for setText, so the
        // signal is sent by hand. Flush() then commits the text as leaving the edit would.
        emit e->LineEdit()->textEdited(text);
        e->Flush();
    }
    // The reference window: the user picks these keys and confirms.
    void AnswerChooser(const QStringList& keys, QStringList* offered = nullptr)
    {
        // The answer runs later, inside Choose(), when this method has already returned. Hence the
        // capture by copy: the keys are copied, but of offered only the pointer is, so the
        // caller's list must live until the window has closed.
        orvtest::dialogs().AnswerWith([=](vcl::TDialogRequest& r) {
            auto* chooser = dynamic_cast<TRefChooserForm*>(r.Form);
            EXPECT_NE(chooser, nullptr);
            // EXPECT_NE does not stop the lambda, so a dialog of another kind is cancelled here
            // before the null pointer is used. The int cast keeps the return types of the lambda
            // equal.
            if (!chooser)
                return int(vcl::mrCancel);
            // Read before anything is picked, so the list holds the records as the window opened
            // with them.
            if (offered)
                for (int i = 0; i < chooser->ShownCount(); ++i)
                    *offered << chooser->ShownKey(i);
            for (const QString& k : keys)
                chooser->ChooseKey(k);
            chooser->Confirm();
            return chooser->ModalResult();
        });
    }

    // Built before the members below, while its handler writes to requests. The handler may
    // therefore run only once the constructor's body has begun; creating the transport just stores
    // it.
    Servintf::ScopedTransport transport;
    QStringList requests;
    vcl::TForm* form;
    TReferenceEdit* edit;
    int changes = 0;
    int clicks = 0;
    QStringList refToEdit;
};

TEST_F(RefEditFixture, ASingleValueFromCodeShowsItsRecordAndRunsOnChangeOnce)
{
    EXPECT_FALSE(edit->Value().isValid()); // empty is null
    // The key is given as a number here and as text further down. Both read as "102", so the
    // second call counts as the same value and does not run OnChange.
    edit->SetValue(qint64(102));
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("102"));
    EXPECT_EQ(edit->Text(), QStringLiteral("40102810845370000004"));
    EXPECT_EQ(changes, 1);
    edit->SetValue(QStringLiteral("102"));
    EXPECT_EQ(changes, 1); // the same value: no change
    // Going from 102 to null is a change of its own, which brings the count to 2.
    edit->Clear();
    EXPECT_FALSE(edit->Value().isValid());
    EXPECT_EQ(edit->Text(), QString());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(refToEdit.isEmpty()); // only a choice in the window runs it
}

// OK needs a chosen record unless the edit takes an empty multiple choice.
TEST_F(RefEditFixture, AnEmptyChoiceIsConfirmedOnlyWhenNullable)
{
    struct Case {
        const char* params;
        bool confirms;
    };
    // Neither flag is enough alone: without MULTISELECT the nullable flag has no effect, and a
    // plain multiple choice still needs a record.
    const Case cases[] = {
        {"", false},
        {"MULTISELECT=1", false},
        {"MULTISELECTNULLABLE=1", false},
        {"MULTISELECT=1,MULTISELECTNULLABLE=1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        edit->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("ID"));
        edit->SetRefParams(QString::fromLatin1(c.params));
        edit->SetValue(QStringLiteral("11"));
        // Setting the reference and the value above may run OnChange, so the count restarts here
        // and covers only what Choose() does.
        changes = 0;
        // Starts as true so that the three refusing cases cannot pass if the window's answer was
        // not run.
        bool canConfirm = true;
        orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
            auto* chooser = dynamic_cast<TRefChooserForm*>(r.Form);
            EXPECT_NE(chooser, nullptr);
            if (!chooser)
                return int(vcl::mrCancel);
            // Unticks the only chosen record, the edit's value 11, so the window is left with an
            // empty choice.
            chooser->ChooseKey(QStringLiteral("11"), false);
            canConfirm = chooser->CanConfirm();
            chooser->Confirm();
            // A refused Confirm() leaves the result at something other than mrOk. The dialog still
            // has to end, so that outcome is turned into a cancel and Choose() returns false.
            return chooser->ModalResult() == vcl::mrOk ? int(vcl::mrOk) : int(vcl::mrCancel);
        });
        EXPECT_EQ(edit->Choose(), c.confirms);
        EXPECT_EQ(canConfirm, c.confirms);
        // A confirmed empty choice makes the value null and counts as one change; a refused one
        // leaves 11 in place with no change.
        EXPECT_EQ(edit->Value().isValid(), !c.confirms);
        EXPECT_EQ(changes, c.confirms ? 1 : 0);
    }
}

// A list of ids shows the records' captions in the window, so they can be told apart.
TEST_F(RefEditFixture, AWindowOfKeysShowsTheCaptions)
{
    TRefChooserForm chooser(nullptr, QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("ID"),
        TRefParams(QStringLiteral("MULTISELECT=1")), {});
    ASSERT_EQ(chooser.ShownCount(), 2);
    EXPECT_EQ(chooser.ShownText(0), QStringLiteral("Заявка на оплату расходов"));
    EXPECT_EQ(chooser.ShownKey(0), QStringLiteral("11"));
    // The caption of record 13 has no digits in it, so this match shows that the search also looks
    // at the key when captions are displayed.
    chooser.SetSearchText(QStringLiteral("13"));
    EXPECT_EQ(chooser.ShownCount(), 1);
}

TEST_F(RefEditFixture, SeveralValuesAreCommaText)
{
    edit->SetRefParams(QStringLiteral("MULTISELECT=1"));
    // The blank after the comma is dropped from the value: "101, 103" becomes "101,103". The text
    // joins the two account numbers in the order of the keys.
    edit->SetValue(QStringLiteral("101, 103"));
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("101,103"));
    EXPECT_EQ(edit->Keys(), (QStringList{"101", "103"}));
    EXPECT_EQ(edit->Text(), QStringLiteral("03231643466010004800,02483010010"));
}

TEST_F(RefEditFixture, AChoiceInTheWindowSetsTheValueThenRefToEditAndOnClick)
{
    QStringList offered;
    // The pair whose value holds a comma is quoted as one item, and 4,9 reaches the server as a
    // single attribute.
    edit->SetRefParams(QStringLiteral("\"ACC_Types=4,9\",LIST_EXCEPT=101,ORG_ID=1"));
    AnswerChooser({QStringLiteral("102")}, &offered);
    ASSERT_TRUE(edit->Choose());
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("102"));
    EXPECT_EQ(refToEdit, QStringList{QStringLiteral("102")});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
    // The filters went to the server; the excepted record was not offered.
    const QStringList filtered = requests.filter(QStringLiteral("ACC_Types=\"4,9\""));
    // One request with these filters serves the whole choice; showing the picked record afterwards
    // does not ask for the filtered list again.
    ASSERT_EQ(filtered.size(), 1) << requests.join('\n').toStdString();
    EXPECT_TRUE(filtered[0].contains(QLatin1String("ORG_ID=\"1\"")));
    EXPECT_TRUE(filtered[0].contains(QLatin1String("LIST_EXCEPT=\"101\"")));
    // The scripted reply still contains 101, so it is the window that leaves the excepted record
    // out.
    EXPECT_FALSE(offered.contains(QStringLiteral("101")));

    // Cancelling the window changes nothing.
    orvtest::dialogs().Answer(vcl::mrCancel);
    // Cancelling also covers the case where a value is already set: 102 stays and OnChange does
    // not run.
    EXPECT_FALSE(edit->Choose());
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("102"));
    EXPECT_EQ(changes, 1);
}

TEST_F(RefEditFixture, TheWindowSearchesAndKeepsDisabledRecordsOut)
{
    // The disabled keys are separated by semicolons because a comma separates the parameters.
    // Disabled records are still listed, so three are shown, but ChooseKey refuses them.
    TRefChooserForm chooser(nullptr, QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"),
        QStringLiteral("ACCOUNT_NUMBER"), TRefParams(QStringLiteral("MULTISELECT=1,DISABLED_LIST=101;103")),
        {QStringLiteral("102")});
    EXPECT_EQ(chooser.ShownCount(), 3);
    EXPECT_FALSE(chooser.ShownEnabled(0));
    EXPECT_FALSE(chooser.ChooseKey(QStringLiteral("101")));
    // Record 102 is already chosen through the constructor's last argument. Choosing it again
    // succeeds without adding it twice, as the single entry in Chosen() shows below.
    EXPECT_TRUE(chooser.ChooseKey(QStringLiteral("102")));
    // Only the account of record 102 contains 4010. Narrowing the list and widening it again does
    // not touch the chosen records.
    chooser.SetSearchText(QStringLiteral("4010"));
    ASSERT_EQ(chooser.ShownCount(), 1);
    EXPECT_EQ(chooser.ShownKey(0), QStringLiteral("102"));
    chooser.SetSearchText(QString());
    EXPECT_EQ(chooser.ShownCount(), 3);
    ASSERT_EQ(chooser.Chosen().size(), 1u);

    // A single choice replaces the previous one.
    TRefChooserForm single(nullptr, QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"),
        QStringLiteral("ACCOUNT_NUMBER"), TRefParams(), {});
    single.ChooseKey(QStringLiteral("101"));
    single.ChooseKey(QStringLiteral("103"));
    ASSERT_EQ(single.Chosen().size(), 1u);
    EXPECT_EQ(single.Chosen()[0].ID, 103);
}

// The edit's value is the chosen record when the window opens; a search that shows one
// other record and Enter took the hidden old one back, and the user's choice was lost.
// Enter confirms only a record the user sees.
TEST_F(RefEditFixture, EnterOnASearchOfOneRecordTakesThatRecordNotTheHiddenValue)
{
    TRefChooserForm chooser(nullptr, QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"),
        QStringLiteral("ACCOUNT_NUMBER"), TRefParams(), {QStringLiteral("101")});
    chooser.SetSearchText(QStringLiteral("4010"));
    ASSERT_EQ(chooser.ShownCount(), 1);
    // The chosen 101 is hidden by the search and 102 is the only record shown, so confirming
    // switches the choice to 102.
    chooser.Confirm();
    EXPECT_EQ(chooser.ModalResult(), vcl::mrOk);
    ASSERT_EQ(chooser.Chosen().size(), 1u);
    EXPECT_EQ(chooser.Chosen()[0].ID, 102);

    // Several records shown, the value hidden: Enter confirms nothing until one of them
    // is picked.
    TRefChooserForm hidden(nullptr, QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"),
        QStringLiteral("ACCOUNT_NUMBER"), TRefParams(), {QStringLiteral("101")});
    // Matches 40102810845370000004 and 02483010010 but not the account of 101. With two candidates
    // and the value out of sight there is no single record to take, so the result stays mrNone.
    hidden.SetSearchText(QStringLiteral("02"));
    ASSERT_EQ(hidden.ShownCount(), 2);
    hidden.Confirm();
    EXPECT_EQ(hidden.ModalResult(), vcl::mrNone) << "a record the user does not see was confirmed";
    // Shown records keep the order of the reply, so index 1 is record 103.
    hidden.ChooseKey(hidden.ShownKey(1));
    hidden.Confirm();
    EXPECT_EQ(hidden.ModalResult(), vcl::mrOk);
    ASSERT_EQ(hidden.Chosen().size(), 1u);
    EXPECT_EQ(hidden.Chosen()[0].ID, 103);

    // The value itself among several shown records stays the choice.
    TRefChooserForm kept(nullptr, QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"), QStringLiteral("ACCOUNT_NUMBER"),
        TRefParams(), {QStringLiteral("101")});
    // All three account numbers contain a zero, so 101 stays visible and confirming keeps it
    // although several records are shown.
    kept.SetSearchText(QStringLiteral("0"));
    ASSERT_GT(kept.ShownCount(), 1);
    kept.Confirm();
    ASSERT_EQ(kept.Chosen().size(), 1u);
    EXPECT_EQ(kept.Chosen()[0].ID, 101);
}

TEST_F(RefEditFixture, TypedTextOfALimitedEditMustNameARecord)
{
    Type(edit, QStringLiteral("02483010010"));
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("103"));
    EXPECT_EQ(changes, 1);
    // Text that names no record is refused when the edit is left: a message box appears, and both
    // the value and the text go back to record 103.
    Type(edit, QStringLiteral("99999"));
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("103"));
    EXPECT_EQ(edit->Text(), QStringLiteral("02483010010"));
    EXPECT_EQ(orvtest::dialogs().Last().Text, QStringLiteral("Значение \"99999\" не найдено в справочнике"));
    // Empty text is not looked up in the list; it clears the value to null.
    Type(edit, QString());
    EXPECT_FALSE(edit->Value().isValid());
}

// Enter on OK commits the form with the focus still in the edit: a typed text that names
// no record showed its box, put the old value back and let the OK go on, so the editor
// closed as if the user's text had been taken. OK and Apply are refused instead.
TEST_F(RefEditFixture, OkWithATypedTextThatNamesNoRecordIsRefusedAndKeepsTheText)
{
    Type(edit, QStringLiteral("02483010010"));
    ASSERT_EQ(edit->Value().toString(), QStringLiteral("103"));
    // Taken before the commit, so the later comparison shows that the refusal was raised as an
    // exception without a box of its own.
    const int boxes = orvtest::dialogs().Count();
    // Type() is not used because its Flush() takes the path of leaving the edit, which shows a box
    // and restores the old text. Here the text must stay pending until the form's commit meets it.
    edit->LineEdit()->setText(QStringLiteral("99999"));
    emit edit->LineEdit()->textEdited(QStringLiteral("99999"));
    try {
        Client_utils::ComponentFlush(form);
        ADD_FAILURE() << "the form's commit passed";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Значение \"99999\" не найдено в справочнике"));
    }
    EXPECT_EQ(orvtest::dialogs().Count(), boxes) << "the caller shows the refusal, once";
    EXPECT_EQ(edit->Text(), QStringLiteral("99999")) << "kept for correcting";
    // The text and the value differ on purpose at this point: the edit shows the rejected 99999
    // while its value is still the last accepted 103.
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("103"));
    // Corrected, the commit takes it.
    edit->LineEdit()->setText(QStringLiteral("40102810845370000004"));
    emit edit->LineEdit()->textEdited(QStringLiteral("40102810845370000004"));
    Client_utils::ComponentFlush(form);
    EXPECT_EQ(edit->Value().toString(), QStringLiteral("102"));
}

TEST_F(RefEditFixture, TypedTextGoesToTheAlternateFieldOfTheDataSet)
{
    Ndatastore::TNDataStore store;
    store.AddFieldDef(QStringLiteral("ACCOUNT_ID"), TNFieldType::ftLargeint);
    store.AddFieldDef(QStringLiteral("ACCOUNT"), TNFieldType::ftString, 255);
    store.Activate();
    // The first row starts with both fields null, the second already refers to record 101, so
    // moving between them shows whether the edit follows the data set.
    store.AddRow({QVariant(), QVariant()});
    store.AddRow({QVariant(qint64(101)), QVariant(QStringLiteral("03231643466010004800"))});
    Ndataset::TNDataSet ds(&store);
    ds.Open();

    auto* db = new TDBReferenceEdit(form);
    db->SetParent(form);
    db->SetReference(QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"), QStringLiteral("ACCOUNT_NUMBER"));
    // Lets text that matches no record be accepted. Such text has no key, so it needs the
    // alternate field to be stored in.
    db->SetLimitToList(false);
    db->SetDataSet(&ds);
    db->SetDataField(QStringLiteral("ACCOUNT_ID"));
    db->SetAltField(QStringLiteral("ACCOUNT"));
    int dbChanges = 0;
    db->OnChange = [&](vcl::TObject*) { ++dbChanges; };

    ds.First();
    EXPECT_FALSE(db->Value().isValid());
    // No account equals this text, so ACCOUNT_ID stays null and ACCOUNT takes the text as typed.
    // That is one change, though the value itself is null before and after.
    Type(db, QStringLiteral("40702*"));
    EXPECT_FALSE(db->Value().isValid());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("ACCOUNT_ID")).IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ACCOUNT")).AsString(), QStringLiteral("40702*"));
    EXPECT_EQ(dbChanges, 1);

    // A chosen record fills both fields, the key with 102 and the alternate field with its account
    // number, replacing the typed text. It counts as one change, not one per field.
    db->ApplyChoice({*Refdata::Find(QStringLiteral("ORGACCOUNT"), 102)});
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ACCOUNT_ID")).AsLargeInt(), 102);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ACCOUNT")).AsString(), QStringLiteral("40102810845370000004"));
    EXPECT_EQ(dbChanges, 2);
    // Stores the edited row before the cursor moves on; coming back to it below has to show 102
    // and not the null it began with.
    ds.Post();

    // Moving to another record shows that record's values.
    ds.Next();
    EXPECT_EQ(db->Value().toString(), QStringLiteral("101"));
    EXPECT_EQ(db->Text(), QStringLiteral("03231643466010004800"));
    ds.First();
    EXPECT_EQ(db->Value().toString(), QStringLiteral("102"));
    // The form owns this edit but outlives the local data set, so the edit is deleted here while
    // the data set it points to still exists.
    delete db;
}

TEST_F(RefEditFixture, ReadOnlyEditsOpenNoWindowAndInitAllReferencesReachesNestedEdits)
{
    edit->SetReadOnly(true);
    // Refused before any window opens: the recorder, cleared by the fixture, still counts no
    // dialogs.
    EXPECT_FALSE(edit->Choose());
    EXPECT_EQ(orvtest::dialogs().Count(), 0);
    Stddoc_form::TStdDocForm::InitAllReferences(form, nullptr);
    // This edit belongs to a form that the fixture's form owns, so it sits one level deeper than
    // the fixture's own edit. Deleting the outer form releases both.
    auto* panelEdit = new TReferenceEdit(new vcl::TForm(form));
    const com::ComPtr<IClientObject> none;
    Stddoc_form::TStdDocForm::InitAllReferences(form, none.Get());
    EXPECT_EQ(panelEdit->ClientObject(), nullptr);
}

TEST_F(RefEditFixture, LeavingTheEditCommitsTypedTextAndRunsOnEnterAndOnExit)
{
    auto* other = new vcl::TEdit(form);
    other->SetParent(form);
    QStringList seen;
    edit->OnEnter = [&](vcl::TObject*) { seen << QStringLiteral("enter"); };
    edit->OnExit = [&](vcl::TObject*) { seen << QStringLiteral("exit:") + edit->Value().toString(); };
    // Focus moves between widgets only in a window that is shown, and the enter and exit events
    // depend on it.
    form->Show();
    edit->SetFocus();
    edit->LineEdit()->setText(QStringLiteral("40102810845370000004"));
    emit edit->LineEdit()->textEdited(edit->LineEdit()->text());
    // The typed text is committed before OnExit runs: the handler already reads 102, and the
    // commit counts as one change.
    other->SetFocus();
    EXPECT_EQ(seen, (QStringList{"enter", "exit:102"}));
    EXPECT_EQ(changes, 1);
}

TEST_F(RefEditFixture, TheRefNameCanChangeAtRunTime)
{
    edit->SetValue(QStringLiteral("101"));
    edit->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    EXPECT_FALSE(edit->Value().isValid()); // the value belonged to the other reference
    edit->SetValue(QStringLiteral("11"));
    EXPECT_EQ(edit->Text(), QStringLiteral("Заявка на оплату расходов"));
}

// --- the field-name menu of template edits

TEST(AddToMenu, ItemsInsertTheNameBetweenDelimitersAtTheCaretAndASecondCallReplacesThem)
{
    vcl::TForm form(nullptr);
    auto* edit = new vcl::TEdit(&form);
    edit->SetParent(&form);
    vcl::TStringList names;
    names.Add(QStringLiteral("PAYER_NAME"));
    names.Add(QStringLiteral("PAYER_INN"));
    Client_utils::AddToMenu(edit, names, QStringLiteral("%"), true, QString());
    EXPECT_EQ(Client_utils::AddedMenuItems(edit), (QStringList{"PAYER_NAME", "PAYER_INN"}));
    // Items are numbered from zero and looked up in the edit's own menu. Component names need to
    // be unique only within one owner, so the second edit below can use the same names.
    EXPECT_NE(edit->PopupMenu()->FindComponent(QStringLiteral("ADDEDITEM_0")), nullptr);
    // A second edit of the form gets menu items of the same names.
    auto* second = new vcl::TEdit(&form);
    second->SetParent(&form);
    Client_utils::AddToMenu(second, names, QStringLiteral("%"), true, QString());
    EXPECT_EQ(Client_utils::AddedMenuItems(second), (QStringList{"PAYER_NAME", "PAYER_INN"}));
    EXPECT_EQ(Client_utils::AddedMenuItems(edit), (QStringList{"PAYER_NAME", "PAYER_INN"}));

    edit->SetText(QStringLiteral("ИНН  КПП"));
    // The text has two blanks after the first word, and position 4 lies between them, so the
    // inserted name gets one blank on each side.
    edit->Widget()->setCursorPosition(4);
    Client_utils::ChooseAddedMenuItem(edit, 1);
    EXPECT_EQ(edit->Text(), QStringLiteral("ИНН %PAYER_INN% КПП"));
    // A selection is replaced.
    edit->Widget()->setSelection(0, 3);
    Client_utils::ChooseAddedMenuItem(edit, 0);
    EXPECT_EQ(edit->Text(), QStringLiteral("%PAYER_NAME% %PAYER_INN% КПП"));

    vcl::TStringList other;
    other.Add(QStringLiteral("KPP"));
    Client_utils::AddToMenu(edit, other, QStringLiteral("%"), true, QString());
    EXPECT_EQ(Client_utils::AddedMenuItems(edit), QStringList{QStringLiteral("KPP")});
    // An empty list adds nothing but still removes the items of the earlier call.
    Client_utils::AddToMenu(edit, vcl::TStringList(), QStringLiteral("%"), true, QString());
    EXPECT_TRUE(Client_utils::AddedMenuItems(edit).isEmpty());
}

TEST(ClientUtils, InsertAtSelectionAndTheXorMaskAndFillList)
{
    int caret = -1;
    // Replaces one character at position 1, the "b". The caret ends up behind the inserted text: 1
    // + 3 = 4.
    EXPECT_EQ(Client_utils::InsertAtSelection(QStringLiteral("abc"), 1, 1, QStringLiteral("%X%"), &caret),
        QStringLiteral("a%X%c"));
    EXPECT_EQ(caret, 4);
    // A start and length beyond the end are cut to the text, so the insertion becomes an append.
    EXPECT_EQ(Client_utils::InsertAtSelection(QStringLiteral("abc"), 10, 5, QStringLiteral("!"), &caret),
        QStringLiteral("abc!"));

    for (const QString& s : {QString(), QStringLiteral("secret"), QStringLiteral("Пароль;\"<>")}) {
        const QString masked = Client_utils::EncodeXorMask(s, 0x5A);
        EXPECT_EQ(Client_utils::DecodeXorMask(masked, 0x5A), s);
        // Empty text has nothing to mask, so only the round trip is required of it.
        if (!s.isEmpty()) {
            EXPECT_NE(masked, s);
        }
    }
    // Text that is not hexadecimal cannot be a mask and comes back unchanged.
    EXPECT_EQ(Client_utils::DecodeXorMask(QStringLiteral("not hex"), 0x5A), QStringLiteral("not hex"));

    xml::Document doc;
    // The name may be an attribute or a child element. The third field has neither and is skipped,
    // and in the last one NAMES must not be taken for NAME. The entity is decoded on the way into
    // the list.
    doc.loadXML(QStringLiteral("<DESCRIPTION><FIELD NAME=\"A\"/><FIELD><NAME>B</NAME></FIELD><FIELD/>"
                               "<FIELD NAMES=\"x\" NAME=\"Сумма &amp; НДС\"/></DESCRIPTION>"));
    vcl::TStringList list;
    Client_utils::FillListFromElement(doc.documentElement(), QStringLiteral("NAME"), list);
    EXPECT_EQ(list.ToStringList(), (QStringList{"A", "B", QStringLiteral("Сумма & НДС")}));
}

} // namespace

TEST_F(RefEditFixture, AMaxLengthCutsTypedTextAndTextFromCode)
{
    // This edit hides the fixture's member of the same name. It has no owner and is destroyed at
    // the end of the test.
    TReferenceEdit edit(nullptr);
    edit.SetReference("DOCUMENTCLASS", "ID", "CAPTION");
    edit.SetLimitToList(false);
    edit.SetMaxLength(5);
    edit.SetCaption("Причина отказа");
    EXPECT_EQ(edit.Caption(), QStringLiteral("Причи"));
    EXPECT_EQ(edit.LineEdit()->maxLength(), 5);
    edit.LineEdit()->setText(QString(20, 'x'));
    EXPECT_EQ(edit.LineEdit()->text().size(), 5);
    // Zero means no limit, so all 300 characters are kept.
    edit.SetMaxLength(0);
    edit.SetCaption(QString(300, 'y'));
    EXPECT_EQ(edit.Caption().size(), 300);
}

// The edit and its button sit as a horizontal box of no margins and one pixel between
// them would place them: the same hints, and the same places in a wide, a narrow, a tall
// and a fixed-width edit, beside a twin laid out by a real box layout in the same parent.
TEST(RefEditGeometry, TheEditAndItsButtonSitAsInABoxLayout)
{
    QWidget top;
    auto* grid = new QGridLayout(&top);
    vcl::TForm owner(nullptr);
    auto* edit = new TReferenceEdit(&owner);
    edit->Handle()->setParent(&top);
    auto* twin = new QWidget(&top);
    auto* box = new QHBoxLayout(twin);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(1);
    auto* twinLine = new QLineEdit(twin);
    auto* twinButton = new QToolButton(twin);
    twinButton->setText(QStringLiteral("…"));
    twinButton->setFocusPolicy(Qt::NoFocus);
    // Stretch 1 gives the line edit all the spare width, while the button keeps the width of its
    // hint.
    box->addWidget(twinLine, 1);
    box->addWidget(twinButton);
    grid->addWidget(edit->Handle(), 0, 0);
    grid->addWidget(twin, 1, 0);
    top.show();

    QWidget* ours = edit->Handle();
    EXPECT_EQ(ours->sizeHint(), twin->sizeHint());
    EXPECT_EQ(ours->minimumSizeHint(), twin->minimumSizeHint());
    struct TCase {
        const char* what;
        QSize size;
        int fixedWidth;
    };
    // A height of 0 stands for the hint's height, and a fixed width of 0 for none. The fixed-width
    // cases come last because setFixedWidth stays in force for the iterations after it.
    const TCase cases[] = {
        {"wide", {420, 0}, 0},
        {"narrow", {ours->minimumSizeHint().width() + 3, 0}, 0},
        {"tall", {300, 3 * ours->sizeHint().height()}, 0},
        {"fixed width", {500, 0}, 90},
        {"squeezed below its least", {500, 0}, ours->minimumSizeHint().width() - 7},
    };
    for (const TCase& c : cases) {
        if (c.fixedWidth > 0) {
            ours->setFixedWidth(c.fixedWidth);
            twin->setFixedWidth(c.fixedWidth);
        }
        const QSize size(c.size.width(), c.size.height() > 0 ? c.size.height() : ours->sizeHint().height());
        // The size is cut to the widget's maximum: in the "fixed width" case 500 becomes 90. The
        // twin's offset of 100 does not affect the comparison, since child geometry is relative to
        // its own parent.
        ours->setGeometry(QRect(QPoint(0, 0), size.boundedTo(ours->maximumSize())));
        twin->setGeometry(QRect(QPoint(0, 100), size.boundedTo(twin->maximumSize())));
        // Layout changes are delivered as posted events, so they have to be processed before the
        // places are compared.
        QApplication::processEvents();
        EXPECT_EQ(edit->LineEdit()->geometry(), twinLine->geometry()) << c.what;
        EXPECT_EQ(edit->Button()->geometry(), twinButton->geometry()) << c.what;
        // In the grid both take the same room.
        top.adjustSize();
        QApplication::processEvents();
        EXPECT_EQ(ours->size(), twin->size()) << c.what;
        EXPECT_EQ(edit->LineEdit()->geometry(), twinLine->geometry()) << c.what << " (in the grid)";
        EXPECT_EQ(edit->Button()->geometry(), twinButton->geometry()) << c.what << " (in the grid)";
    }
    // A font of another size changes both hints alike.
    QFont big = top.font();
    // The font is set on the common parent and passes down to both, so the hints must be worked
    // out again and not kept from the old font.
    big.setPixelSize(24);
    top.setFont(big);
    QApplication::processEvents();
    EXPECT_EQ(ours->sizeHint(), twin->sizeHint());
    top.adjustSize();
    QApplication::processEvents();
    EXPECT_EQ(edit->LineEdit()->geometry(), twinLine->geometry()) << "bigger font";
    EXPECT_EQ(edit->Button()->geometry(), twinButton->geometry()) << "bigger font";
    // A Qt parent deletes its children, so the widget is taken out of the window before the edit
    // it belongs to is deleted.
    edit->Handle()->setParent(nullptr);
    delete edit;
}

TEST(Resmodule, TreeImagesHoldTheThreeCheckStates)
{
    vcl::TImageList* images = Resmodule::TreeImages();
    ASSERT_NE(images, nullptr);
    // Repeated calls return the same list, so a caller must not delete it.
    EXPECT_EQ(images, Resmodule::TreeImages());
    // Asserted before the icons are read by index, so a list that is too short stops the test
    // here.
    ASSERT_GT(images->Count(), Resmodule::kTreeImageOff);
    // The icons are turned into images because QImage compares pixels; the three states must
    // differ in what is drawn.
    const QImage on = images->Icon(16).pixmap(16, 16).toImage();
    const QImage partly = images->Icon(17).pixmap(16, 16).toImage();
    const QImage off = images->Icon(18).pixmap(16, 16).toImage();
    EXPECT_NE(on, off);
    EXPECT_NE(on, partly);
    EXPECT_NE(partly, off);
}
