// The generated-controls frame: the editors a form description gives, their values in
// the kernel's text form, defaults, and what a pasted value keeps that no field owns.
#include "platform/client/formedctrls.h"

#include "platform/client/refedit.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"

#include <gtest/gtest.h>

namespace {

// Literals are decoded as UTF-8, so the Cyrillic texts compare the same whatever the system's own
// 8-bit encoding is; the source has to stay UTF-8 too.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Reference rows for the reference fields.
QString Answer(const QString& request)
{
    // The request is matched by substring. A reference other than ORGACCOUNT gets a well-formed
    // list without rows, so it shows as empty instead of failing.
    if (request.contains(QLatin1String("ORGACCOUNT")))
        return Q("<REFERENCE ref_name=\"ORGACCOUNT\" action=\"list\"><ORGACCOUNT ID=\"101\" ACCOUNT_NUMBER=\"0323\"/>"
                 "<ORGACCOUNT ID=\"102\" ACCOUNT_NUMBER=\"0310\"/></REFERENCE>");
    return Q("<REFERENCE action=\"list\"/>");
}

// One field per type, in an order the tests rely on: the editors, the saved attributes and the
// hook calls are all compared with it. The default of S has 12 characters against a maxlength of
// 5, so it also tests a value longer than the control accepts from typing.
const char* kForm = R"(<REPFORM ID="7" NAME="x.rep" CAPTION="Форма">
  <FIELD name="S" caption="Строка" default="по умолчанию"><STRING maxlength="5"/></FIELD>
  <FIELD name="I" caption="Целое" default="3"><INTEGER min="1" max="10"/></FIELD>
  <FIELD name="N" caption="Число" default="1.5"><NUMBER decimals="2"/></FIELD>
  <FIELD name="D" caption="Дата" default="01.02.2026"><DATE/></FIELD>
  <FIELD name="B" caption="Флаг" default="1"><BOOLEAN/></FIELD>
  <FIELD name="L" caption="Список" default="b"><LIST><ITEM value="a" caption="Первый"/><ITEM value="b" caption="Второй"/></LIST></FIELD>
  <FIELD name="R" caption="Счета"><REFERENCE ref_name="ORGACCOUNT" key="ID" text="ACCOUNT_NUMBER" multiselect="1"/></FIELD>
  <FIELD name="M" caption="Заметка" default="текст"><MEMO/></FIELD>
</REPFORM>)";

class FormedCtrls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form is the owner passed to the frame, and TearDown deletes just the form. A test
        // must not delete the frame itself.
        form = new vcl::TForm(nullptr);
        frame = new TStdFormedCtrlsFrame(form);
        frame->Init(nullptr, form);
    }
    void TearDown() override { delete form; }
    void Build(const char* text)
    {
        // A failed ASSERT leaves this helper alone: the form is then not built, but the calling
        // test goes on. The parsed description is a fixture member, so it outlives the call.
        ASSERT_TRUE(description.loadXML(Q(text)));
        frame->XMLToForm(description.documentElement());
    }
    QString Save()
    {
        xml::Document doc;
        xml::Element params = doc.createElement("PARAMS");
        doc.appendChild(params);
        // The frame writes into the element it is given, so the root name PARAMS comes from here
        // and not from the frame.
        frame->FormToXML(params);
        return params.xml();
    }
    void Paste(const char* text)
    {
        // This document goes out of scope on return, yet a later Save still expects its unowned
        // LOST attribute and ROW element. The frame has to hold on to them past this call.
        xml::Document doc;
        ASSERT_TRUE(doc.loadXML(Q(text)));
        frame->PasteXMLToForm(doc.documentElement());
    }
    // The field must exist in the form built last, as the editor found is used without a check.
    QString Value(const char* field) const { return frame->FindEditor(Q(field))->Value(); }

    // As a member it is in place before SetUp runs and goes after TearDown, so it covers the whole
    // life of the reference editor.
    Servintf::ScopedTransport transport{&Answer};
    vcl::TForm* form = nullptr;
    TStdFormedCtrlsFrame* frame = nullptr;
    xml::Document description;
};

TEST_F(FormedCtrls, EveryTypeGetsItsEditorAndStartsWithItsDefault)
{
    Build(kForm);
    EXPECT_EQ(frame->FormID(), Q("7"));
    EXPECT_EQ(frame->FormCaption(), Q("Форма"));
    // Expected values are what Value() returns, not the text of the default: with decimals="2" the
    // default 1.5 comes back as 1.50, and R, which has no default, gives an empty text.
    struct {
        const char* field;
        const char* type;
        const char* value;
    } cases[] = {
        {"S", "STRING", "по умолчанию"},
        {"I", "INTEGER", "3"},
        {"N", "NUMBER", "1.50"},
        {"D", "DATE", "01.02.2026"},
        {"B", "BOOLEAN", "1"},
        {"L", "LIST", "b"},
        {"R", "REFERENCE", ""},
        {"M", "MEMO", "текст"},
    };
    // This has to be an ASSERT, because the loop below indexes the editors by the position in
    // cases and would read past the end of a shorter list.
    ASSERT_EQ(frame->FieldEditors().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TFieldEditor& e = *frame->FieldEditors()[i];
        EXPECT_EQ(e.FieldName(), Q(cases[i].field)) << "field order";
        EXPECT_EQ(e.TypeName(), Q(cases[i].type));
        EXPECT_EQ(e.Value(), Q(cases[i].value)) << cases[i].field;
        EXPECT_EQ(e.Row()->Parent(), frame->Ctrls) << "one row per field on the panel";
    }
    EXPECT_NE(dynamic_cast<Zunumedit::TZuNumEdit*>(frame->FindEditor("I")->Control()), nullptr);
    EXPECT_NE(dynamic_cast<vcl::TDateEdit*>(frame->FindEditor("D")->Control()), nullptr);
    EXPECT_NE(dynamic_cast<vcl::TCheckBox*>(frame->FindEditor("B")->Control()), nullptr);
    auto* combo = dynamic_cast<vcl::TComboBox*>(frame->FindEditor("L")->Control());
    ASSERT_NE(combo, nullptr);
    // The combo box lists the captions, while the editor's value is the item's value: "b" is shown
    // as "Второй".
    EXPECT_EQ(combo->Items().CommaText(), Q("Первый,Второй"));
    auto* ref = dynamic_cast<TReferenceEdit*>(frame->FindEditor("R")->Control());
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->RefName(), Q("ORGACCOUNT"));
    EXPECT_TRUE(ref->MultiSelect());
    EXPECT_EQ(dynamic_cast<vcl::TEdit*>(frame->FindEditor("S")->Control())->MaxLength(), 5);
    EXPECT_NE(dynamic_cast<vcl::TEdit*>(frame->FindEditor("M")->Control()), nullptr) << "an unknown type: plain text";
}

TEST_F(FormedCtrls, PasteAndSaveGiveTheSameTextAndKeepWhatNoFieldOwns)
{
    Build(kForm);
    Paste(
        R"(<PARAMS ACTIVE="1" S="abc" I="7" N="2,25" D="31.12.2026" B="0" L="a" R="101,102" M="m" LOST="старое"><ROW X="1"/></PARAMS>)");
    EXPECT_EQ(Value("N"), Q("2.25")) << "a comma is read, a point written";
    // The expected text fixes the order as well: the fields as the description lists them, then
    // the unowned attribute, then the unowned child element.
    EXPECT_EQ(Save(),
        Q("<PARAMS S=\"abc\" I=\"7\" N=\"2.25\" D=\"31.12.2026\" B=\"0\" L=\"a\" R=\"101,102\" M=\"m\" "
          "LOST=\"старое\"><ROW X=\"1\"/></PARAMS>"))
        << "ACTIVE belongs to the window";

    // Absent attributes give the defaults; "По умолчанию" puts every default back.
    Paste(R"(<PARAMS S="x"/>)");
    EXPECT_EQ(Value("S"), Q("x"));
    EXPECT_EQ(Value("I"), Q("3"));
    dynamic_cast<vcl::TEdit*>(frame->FindEditor("S")->Control())->SetCaption(Q("y"));
    frame->SetDefaults();
    EXPECT_EQ(Value("S"), Q("по умолчанию"));
    EXPECT_EQ(Value("B"), Q("1"));

    // A form built again forgets the last value's extras.
    Build(kForm);
    EXPECT_FALSE(Save().contains(Q("LOST")));
}

TEST_F(FormedCtrls, StoredTextsAControlCannotShowAreKeptUntilTheUserChangesIt)
{
    Build(kForm);
    // Each text breaks its own type: 12 characters where 5 fit, a word for an integer, a day
    // February does not have, a word for a flag, and a value no list item carries.
    Paste(R"(<PARAMS S="длиннее пяти" I="много" D="31.02.2026" B="да" L="z"/>)");
    for (const char* f : {"I", "D", "B", "L"})
        EXPECT_NE(Value(f), QString()) << f;
    EXPECT_EQ(Value("S"), Q("длиннее пяти"));
    EXPECT_EQ(Value("I"), Q("много"));
    EXPECT_EQ(Value("D"), Q("31.02.2026"));
    EXPECT_EQ(Value("B"), Q("да"));
    EXPECT_EQ(Value("L"), Q("z"));
    auto* combo = dynamic_cast<vcl::TComboBox*>(frame->FindEditor("L")->Control());
    // -1 means that no item is selected, so the "z" returned above cannot have come from the
    // control.
    EXPECT_EQ(combo->ItemIndex(), -1);
    // Index 1 is the item "b". Setting the index and reporting the change are separate steps here,
    // and the value is read after both.
    combo->SetItemIndex(1);
    combo->Change(); // the user's choice
    EXPECT_EQ(Value("L"), Q("b"));
    // No change call follows for the check box: SetChecked alone has to replace the stored "да"
    // with "1".
    dynamic_cast<vcl::TCheckBox*>(frame->FindEditor("B")->Control())->SetChecked(true);
    EXPECT_EQ(Value("B"), Q("1"));
}

TEST_F(FormedCtrls, ReadOnlyAndFailingDescriptions)
{
    Build(kForm);
    frame->SetReadOnly(true);
    // Read-only takes two shapes: a text edit stays enabled and turns read-only, while the check
    // box and the combo box are disabled.
    EXPECT_TRUE(dynamic_cast<vcl::TEdit*>(frame->FindEditor("S")->Control())->ReadOnly());
    EXPECT_FALSE(frame->FindEditor("B")->Control()->Enabled());
    EXPECT_FALSE(frame->FindEditor("L")->Control()->Enabled());
    // Read-only carries over to the next form.
    Build(R"(<REPFORM><FIELD name="S"><STRING/></FIELD></REPFORM>)");
    EXPECT_TRUE(dynamic_cast<vcl::TEdit*>(frame->FindEditor("S")->Control())->ReadOnly());

    // A field without its type element fails the whole form, which is then empty.
    try {
        // Field A is valid and stands before the broken one, so the failure comes with part of the
        // form described already. The checks after the catch require that no editor and no control
        // of it remains.
        Build(R"(<REPFORM><FIELD name="A"><STRING/></FIELD><FIELD name="Без типа">текст</FIELD></REPFORM>)");
        ADD_FAILURE() << "built";
    } catch (const Nerror::ENError& e) {
        EXPECT_EQ(e.Message(), Q("У поля \"Без типа\" отсутствует вложенный элемент, описывающий тип поля"));
    }
    EXPECT_TRUE(frame->FieldEditors().empty());
    EXPECT_EQ(frame->Ctrls->ControlCount(), 0);
}

TEST_F(FormedCtrls, HooksAnswerTheFactoryAndTheEditor)
{
    int asked = 0;
    QStringList seen;
    // The factory is asked for once per build, not once per field: asked is 1 after eight fields.
    frame->OnGetEditorFactory = [&](TStdFormedCtrlsFrame* f) {
        ++asked;
        return new TEditorFactoryEx(f->Ctrls);
    };
    // Returning nullptr leaves the field to the frame, which is why eight editors exist although
    // the hook makes just the one for B. The hook returns a raw pointer, so release() gives up
    // ownership to the frame. Calling CreateFieldEditor from inside does not come back to the
    // hook, as B is seen once.
    frame->OnCreateFieldEditor = [&](TStdFormedCtrlsFrame* f, const xml::Element& field) -> TFieldEditor* {
        seen << field.getAttribute("name");
        return field.getAttribute("name") == "B" ? f->CreateFieldEditor(field).release() : nullptr;
    };
    Build(kForm);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(seen.join(","), Q("S,I,N,D,B,L,R,M"));
    EXPECT_EQ(frame->FieldEditors().size(), 8u);
}

} // namespace
