// The bank naming rules: the payer and recipient lists (their own texts of the default
// column, keys that let rules differing in DEF stand) and the editor per object name,
// with the default box, rule A, the marks, the treasury fields, Validate and Paste.
#include "pages/paydoc/BankNameRecRule_Form.h"
#include "pages/paydoc/BankNameRule_Form.h"
#include "pages/paydoc/NameBankRequestParams_Form.h"
#include "pages/paydoc/NameBankRequestRecParams_Form.h"
#include "pages/paydoc/tests/namerule_server.h"

#include "platform/client/client_utils.h"
#include "platform/kernel/data/ndbgrid.h"

#include <gtest/gtest.h>

namespace {

using namespace nameruletest;

// Checks the payer list first and then the recipient list, each for its names, its texts, its
// unique key and the attribute order it writes.
TEST(BankNameRuleLists, DefaultTextsKeysAndStoredOrder)
{
    nameruletest::TServer server;
    TPageHost<Tfrm_NameBankRequestParams> payer;
    EXPECT_EQ(payer.Names().trimmed(), QStringLiteral("bankname.rules_payer"));
    EXPECT_EQ(payer.page->fr_Rules_->ObjectName(), QStringLiteral("BANKNAMEDOC"));
    // Both rows are given with their attributes in a different order from the one the page writes,
    // which the check of Props further down relies on.
    payer.SetProps(
        Q("bankname.rules_payer=<bankname.rules_payers><bankname.rules_payer DEF=\"T\" ACCKIND=\"0\" "
          "DOCUMENTCLASS=\"13\" RULE=\"R\" ACCTYPE=\"0\"/><bankname.rules_payer DEF=\"X\" DOCUMENTCLASS=\"13\" "
          "RULE=\"S\" ACCTYPE=\"2\" ACCKIND=\"3\"/></bankname.rules_payers>"));
    auto& ds = *payer.page->cds_Rules_;
    ds.First();
    EXPECT_EQ(ds.FieldByName("DEF").DisplayText(), Q("да"));
    ds.Next();
    // The stored DEF is "X". Only T and F have a text here, so any other mark shows as empty
    // instead of being taken for one of them.
    EXPECT_EQ(ds.FieldByName("DEF").DisplayText(), QString());
    // ACCKIND is a bit mask: 3 is 1 + 2, so two kinds are shown, joined by a comma.
    EXPECT_EQ(ds.FieldByName("ACCKIND").DisplayText(), Q("Бюджетный,Распорядительный"));
    EXPECT_EQ(ds.FieldByName("ACCTYPE").DisplayText(), Q("Расчетный счет"));
    // Rules differing only in the rule text clash; in DEF they both stand.
    EXPECT_EQ(
        Take(payer, {{"DEF", "T"}, {"ACCKIND", "0"}, {"DOCUMENTCLASS", "13"}, {"RULE", "other"}, {"ACCTYPE", "0"}}),
        Q("Данное правило уже существует."));
    EXPECT_EQ(
        Take(payer, {{"DEF", "F"}, {"ACCKIND", "0"}, {"DOCUMENTCLASS", "13"}, {"RULE", "other"}, {"ACCTYPE", "0"}}),
        QString());
    // The other rows hold T and X, so F finds exactly the rule that was just accepted, wherever it
    // was placed.
    ASSERT_TRUE(ds.Locate("DEF", QStringLiteral("F")));
    EXPECT_EQ(ds.FieldByName("DEF").DisplayText(), Q("нет"));
    // The row was loaded with DEF first and comes back with RULE first and DEF last.
    EXPECT_TRUE(payer.Props().contains(Q("<bankname.rules_payer RULE=\"R\" ACCTYPE=\"0\" DOCUMENTCLASS=\"13\" "
                                         "ACCKIND=\"0\" DEF=\"T\"/>")));

    TPageHost<Tfrm_NameBankRequestRecParams> rec;
    EXPECT_EQ(rec.Names().trimmed(), QStringLiteral("bankname.rules_rec"));
    EXPECT_EQ(rec.page->fr_Rules_->ObjectName(), QStringLiteral("BANKNAMERECDOC"));
    EXPECT_EQ(rec.page->Caption(), Q("Правило формирования наименования получателя по требованию банка"));
    // All nine attributes are given out of order. The comparison below is of the whole text, so it
    // also fails on an attribute that is lost or added.
    rec.SetProps(Q("bankname.rules_rec=<bankname.rules_recs><bankname.rules_rec FOFKFLAG=\"1\" UFK_ACC_ID=\"106\" "
                   "CREDENTIALS_FLAG=\"0\" UFK_ACCTYPE=\"2\" DEF=\"F\" ACCKIND=\"1\" DOCUMENTCLASS=\"13\" RULE=\"R\" "
                   "ACCTYPE=\"1\"/></bankname.rules_recs>"));
    EXPECT_EQ(rec.Props().trimmed(),
        Q("bankname.rules_rec=<bankname.rules_recs><bankname.rules_rec RULE=\"R\" ACCTYPE=\"1\" "
          "DOCUMENTCLASS=\"13\" ACCKIND=\"1\" DEF=\"F\" UFK_ACCTYPE=\"2\" CREDENTIALS_FLAG=\"0\" "
          "UFK_ACC_ID=\"106\" FOFKFLAG=\"1\"/></bankname.rules_recs>"));
    const Ndbgrid::TNDBGrid* grid = rec.page->fr_Rules_->Grid();
    ASSERT_EQ(grid->ColumnCount(), 12);
    EXPECT_FALSE(grid->Column(6).Visible);
    EXPECT_EQ(grid->Column(11).KeyList, (QStringList{"0", "1"}));
    // No scan: only the key refuses.
    EXPECT_EQ(Take(rec, {{"DEF", "F"}, {"ACCKIND", "1"}, {"DOCUMENTCLASS", "13"}, {"RULE", "x"}, {"ACCTYPE", "1"}}),
        QString());
}

// Holds one editor with everything it needs. The server is declared first, so it exists before the
// form is built, and the destructor deletes the form while the server and the document are still
// alive.
template <class F> struct TEditor {
    nameruletest::TServer server;
    F* form = new F(nullptr);
    xml::Document doc;
    explicit TEditor(const char* objectName)
    {
        const auto c = BankNameRule_Form::ContextOf(QString::fromLatin1(objectName));
        // The context has to be set before Init, which already asks for the field names of a fixed
        // class such as 48. This is a plain if, so SetContext must compile for both form types
        // even though the recipient form is not given a context here.
        if (!std::is_same_v<F, Tfrm_BankNameRecRule>)
            form->SetContext(c.docClass, c.receiver);
        form->Init(QStringLiteral("BANKNAMERULE"), nullptr, QString());
    }
    ~TEditor() { delete form; }
    void Load(TAttrs attrs) { form->XMLToForm(Element(doc, attrs)); }
    // Writes into a fresh element without attributes, so whatever the tests find there came from
    // the form, and a missing attribute means the form wrote none.
    xml::Element Save()
    {
        xml::Element out = Element(doc, {});
        form->FormToXML(out);
        return out;
    }
    // Returns the message of a refused rule, or an empty string when Validate accepts. Other kinds
    // of exception are not caught and fail the test.
    QString Refusal()
    {
        try {
            form->Validate();
            return QString();
        } catch (const vcl::Exception& e) {
            return e.Message();
        }
    }
};

// First the mapping from name to context alone, then editors opened under a payer name, an unknown
// name and a recipient name.
TEST(BankNameRuleEditor, ContextPerObjectName)
{
    struct {
        const char* name;
        int64_t cls;
        bool receiver;
    } names[] = {{"BANKNAMEDOC", 13, false}, {"BANKNAMERECDOC", 13, true}, {"BANKNAMEDOC_48", 48, false},
        {"BANKNAMERECDOC_48", 48, true}, {"BANKNAMEDOC_65", 65, false}, {"BANKNAMERECDOC_65", 65, true},
        {"ANYTHINGELSE", 65, true}};
    // A name without a number means class 13, and the names with REC stand for the recipient side.
    // A name that is not known falls to class 65, recipient side.
    for (const auto& n : names) {
        const auto c = BankNameRule_Form::ContextOf(QString::fromLatin1(n.name));
        EXPECT_EQ(c.docClass, n.cls) << n.name;
        EXPECT_EQ(c.receiver, n.receiver) << n.name;
    }

    // Class 48, payer side: captions, the class locked, no default, МБТ or credentials
    // box, field names asked at once; whatever the element, class 48, no account, DEF F.
    TEditor<Tfrm_BankNameRule> e("BANKNAMEDOC_48");
    // The class is fixed by the context, so Init alone sends exactly one request, before any rule
    // is loaded.
    EXPECT_EQ(e.server.With("get_description").size(), 1);
    EXPECT_TRUE(
        e.server.With("get_description").value(0).contains("class=\"48\" SPAWN_PAYORDER=\"1\" FOR_PAYORDERS=\"0\""));
    EXPECT_EQ(Client_utils::AddedMenuItems(e.form->edtRule), (QStringList{"F48", "NAME"}));
    EXPECT_FALSE(e.form->cbDefault->Visible());
    EXPECT_FALSE(e.form->cbxMbtFlag->Visible());
    EXPECT_FALSE(e.form->cbxCredentials->Visible());
    EXPECT_TRUE(e.form->edtDocumentClasses->ReadOnly());
    EXPECT_TRUE(e.form->edtAccount->ReadOnly());
    EXPECT_EQ(e.form->cds_->FieldByName("ACCOUNT").DisplayLabel, Q("Счет плательщика"));
    // The class, the account and the default mark all contradict the context on purpose, to show
    // that saving follows the context and not the element.
    e.Load({{"DOCUMENTCLASS", "13"}, {"ACCOUNT", "40702"}, {"ACCOUNT_ID", "106"}, {"DEF", "T"}, {"RULE", "R"},
        {"ID", "3"}});
    // An element with an ID is edited as an existing rule; the one loaded without an ID below gets
    // the caption of a new rule.
    EXPECT_EQ(e.form->Caption(), Q("Редактирование правила формирования наименования плательщика по требованию банка"));
    const xml::Element out = e.Save();
    EXPECT_EQ(out.getAttribute("DOCUMENTCLASS"), "48");
    // The account attributes are left out altogether, not written as empty.
    EXPECT_FALSE(out.hasAttribute("ACCOUNT"));
    EXPECT_FALSE(out.hasAttribute("ACCOUNT_ID"));
    EXPECT_EQ(out.getAttribute("DEF"), "F");

    TEditor<Tfrm_BankNameRule> other("SOMETHING");
    EXPECT_EQ(other.form->DocClass(), 65);
    // The unknown name also selects the recipient wording, both for this label and for the caption
    // checked below.
    EXPECT_EQ(other.form->cds_->FieldByName("RULE").DisplayLabel, Q("Правило формирования получателя"));
    other.Load({});
    EXPECT_EQ(other.form->Caption(), Q("Новое правило формирования наименования получателя по требованию банка"));

    // Class 13, recipient side: only МБТ is hidden.
    TEditor<Tfrm_BankNameRecRule> rec("BANKNAMERECDOC");
    EXPECT_FALSE(rec.form->cbxMbtFlag->Visible());
    EXPECT_TRUE(rec.form->cbDefault->Visible());
    EXPECT_TRUE(rec.form->cbxCredentials->Visible());
    EXPECT_TRUE(rec.server.With("get_description").isEmpty()); // the menu waits for a class
}

// Follows one rule through ticking the default box, saving, unticking it and then naming an
// account, first as text and then by reference.
TEST(BankNameRuleEditor, DefaultBoxAndTheAccountState)
{
    TEditor<Tfrm_BankNameRule> e("BANKNAMEDOC");
    e.Load({{"DOCUMENTCLASS", "13"}, {"ACCTYPE", "2"}, {"ACCKIND", "3"}, {"RULE", "R"}, {"ID", "1"}});
    EXPECT_FALSE(e.form->cbDefault->Checked());
    EXPECT_TRUE(e.form->clbAccKind->Checked(1));
    // Toggle acts as a user's click, so the form's own handler does the locking and the clearing
    // checked below.
    e.form->cbDefault->Toggle();
    EXPECT_TRUE(e.form->edtAccount->ReadOnly());
    EXPECT_TRUE(e.form->edtAccType->ReadOnly());
    EXPECT_FALSE(e.form->clbAccKind->Enabled());
    EXPECT_FALSE(e.form->clbAccKind->Checked(1));
    // A default rule keeps ACCTYPE "0".
    xml::Element out = e.Save();
    EXPECT_EQ(out.getAttribute("DEF"), "T");
    // The rule was loaded with type 2 and kinds 3; ticking the box cleared both, and they are
    // written as "0" instead of being left out.
    EXPECT_EQ(out.getAttribute("ACCTYPE"), "0");
    EXPECT_EQ(out.getAttribute("ACCKIND"), "0");
    // Unchecked: the account opens; type and kinds follow the account text.
    e.form->cbDefault->Toggle();
    EXPECT_FALSE(e.form->edtAccount->ReadOnly());
    EXPECT_FALSE(e.form->edtAccType->ReadOnly());
    EXPECT_TRUE(e.form->clbAccKind->Enabled());
    // A field can be written only while its data set is in edit state. The account text alone,
    // without a reference id, is enough to lock the type and the kinds.
    e.form->cds_->Edit();
    e.form->cds_->FieldByName("ACCOUNT").SetAsString("40702");
    EXPECT_TRUE(e.form->edtAccType->ReadOnly());
    EXPECT_FALSE(e.form->clbAccKind->Enabled());
    // A chosen reference account locks the type and the kinds.
    e.form->cds_->FieldByName("ACCOUNT").SetAsString("");
    e.form->edtAccount->SetValue(QStringLiteral("104"));
    EXPECT_TRUE(e.form->edtAccType->ReadOnly());
    EXPECT_FALSE(e.form->clbAccKind->Enabled());
    EXPECT_EQ(e.Save().getAttribute("DEF"), "F");

    // A stored row without DEF saves DEF "F".
    TEditor<Tfrm_BankNameRule> n("BANKNAMEDOC");
    // DEF is missing from the element, and the save still writes it, as "F".
    n.Load({{"DOCUMENTCLASS", "13"}, {"ACCTYPE", "2"}, {"RULE", "R"}, {"ID", "2"}});
    EXPECT_EQ(n.Save().getAttribute("DEF"), "F");
}

// The two marks can be used for classes 11 and 110, and one ticked mark keeps the other from being
// ticked.
TEST(BankNameRuleEditor, MarksForClassesElevenAndOneHundredTen)
{
    TEditor<Tfrm_BankNameRule> e("BANKNAMEDOC");
    e.Load({{"DOCUMENTCLASS", "110"}, {"MBT_FLAG", "0"}, {"CREDENTIALS_FLAG", "1"}, {"ACCTYPE", "2"}, {"RULE", "R"},
        {"ID", "1"}});
    // The form is never shown in this test, so its show handler is called directly.
    e.form->FormShow(nullptr);
    EXPECT_TRUE(e.form->cbxMbtFlag->Enabled());
    EXPECT_TRUE(e.form->cbxCredentials->Checked());
    // The credentials mark was loaded as 1, so ticking the МБТ box does not hold.
    e.form->cbxMbtFlag->Toggle(); // undone at once
    EXPECT_FALSE(e.form->cbxMbtFlag->Checked());
    EXPECT_EQ(e.Save().getAttribute("CREDENTIALS_FLAG"), "1");
    // Class 13 is outside the two classes: the box is disabled and unticked, and the save writes
    // "0" where it wrote "1" before.
    e.form->edtDocumentClasses->SetValue(QStringLiteral("13"));
    EXPECT_FALSE(e.form->cbxCredentials->Enabled());
    EXPECT_FALSE(e.form->cbxCredentials->Checked());
    EXPECT_EQ(e.Save().getAttribute("CREDENTIALS_FLAG"), "0");

    // Recipient side: a stored МБТ 1 with a hidden box does not block the credentials
    // box and is kept as loaded.
    TEditor<Tfrm_BankNameRecRule> rec("BANKNAMERECDOC");
    rec.Load({{"DOCUMENTCLASS", "11"}, {"MBT_FLAG", "1"}, {"ACCTYPE", "1"}, {"RULE", "R"}, {"ID", "1"}});
    rec.form->FormShow(nullptr);
    // The hidden box stays unticked although the row holds 1. The 1 expected after the save
    // therefore cannot come from the box.
    EXPECT_FALSE(rec.form->cbxMbtFlag->Checked());
    rec.form->cbxCredentials->Toggle();
    EXPECT_TRUE(rec.form->cbxCredentials->Checked());
    const xml::Element out = rec.Save();
    EXPECT_EQ(out.getAttribute("MBT_FLAG"), "1");
    EXPECT_EQ(out.getAttribute("CREDENTIALS_FLAG"), "1");
}

// Walks through the rules of UfkAccRules by changing one edit at a time and watching what the
// others do.
TEST(BankNameRuleEditor, TreasuryFieldsOfTheRecipientSide)
{
    TEditor<Tfrm_BankNameRecRule> e("BANKNAMERECDOC");
    // Class 11, account type 1 and UFK type 2 meet every condition of FoOnFkEnabled, so the stored
    // tick survives the load.
    e.Load({{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1"}, {"UFK_ACCTYPE", "2"}, {"FOFKFLAG", "1"}, {"RULE", "R"},
        {"ID", "1"}});
    EXPECT_TRUE(e.form->cbxFOonFK->Checked());
    EXPECT_EQ(e.form->edtUfkAccType->Value().toString(), QStringLiteral("2"));
    e.form->edtAccType->SetValue(QStringLiteral("1"));
    // Type 5 fails the strict check of the box but passes the loose one of the UFK account type,
    // which therefore stays open and keeps its 2. That is why going back to type 1 is enough to
    // enable the box again.
    e.form->edtAccType->SetValue(QStringLiteral("5")); // U4 wants type 1: off and unchecked
    EXPECT_FALSE(e.form->cbxFOonFK->Enabled());
    e.form->edtAccType->SetValue(QStringLiteral("1"));
    EXPECT_TRUE(e.form->cbxFOonFK->Enabled());
    // Class 12 is in none of the class lists, so everything locks. The UFK type was editable with
    // a value, so locking clears it and the save has no UFK_ACCTYPE; the box goes off and writes
    // "0".
    e.form->edtDocumentClasses->SetValue(QStringLiteral("12")); // U1, U2 lock and clear
    EXPECT_TRUE(e.form->edtUfkAccType->ReadOnly());
    EXPECT_TRUE(e.form->edtUFKAcc->ReadOnly());
    EXPECT_FALSE(e.form->cbxFOonFK->Enabled());
    const xml::Element out = e.Save();
    EXPECT_FALSE(out.hasAttribute("UFK_ACCTYPE"));
    EXPECT_EQ(out.getAttribute("FOFKFLAG"), "0");
    // Class 195 with a UFK account type locks the account.
    e.form->edtDocumentClasses->SetValue(QStringLiteral("195"));
    EXPECT_FALSE(e.form->edtUfkAccType->ReadOnly());
    e.form->edtUfkAccType->SetValue(QStringLiteral("2"));
    EXPECT_TRUE(e.form->edtAccount->ReadOnly());
}

TEST(BankNameRuleEditor, ValidateMessagesPutTheFocusOnTheEmptyEdit)
{
    TEditor<Tfrm_BankNameRule> e("BANKNAMEDOC");
    e.Load({});
    // The form is shown because the test also checks which control has the focus.
    e.form->Show();
    // Validate stops at the first empty field, so each call reports one field: the class, then the
    // type, then the rule text.
    EXPECT_EQ(e.Refusal(), Q("Поле \"Класс документа\" должно быть заполнено"));
    EXPECT_EQ(e.form->ActiveControl(), e.form->edtDocumentClasses);
    e.form->edtDocumentClasses->SetValue(QStringLiteral("13"));
    EXPECT_EQ(e.Refusal(), Q("Поле \"Тип счета\" должно быть заполнено"));
    EXPECT_EQ(e.form->ActiveControl(), e.form->edtAccType);
    // Ticking the box takes away the need for a type but not for a rule text, so the next refusal
    // comes from the rule text alone.
    e.form->cbDefault->Toggle(); // a default rule needs no type
    EXPECT_FALSE(e.Refusal().isEmpty()); // the rule text is still missing
    e.form->edtRule->SetText(QStringLiteral("%NAME%"));
    EXPECT_EQ(e.Refusal(), QString());
    e.form->Hide();
}

TEST(BankNameRuleEditor, PasteDropsOtherContextsAndAccountlessFields)
{
    TEditor<Tfrm_BankNameRule> e("BANKNAMEDOC");
    // Class 48 does not belong to this editor's context of 13 and is dropped. ACCOUNT_ID comes
    // without an ACCOUNT text, so the type and the kinds go too, while the rule text is taken.
    e.form->PasteText(Q("<bankname.rules_payer DOCUMENTCLASS=\"48\" ACCOUNT_ID=\"104\" ACCTYPE=\"2\" ACCKIND=\"3\" "
                        "RULE=\"R\"/>"));
    EXPECT_TRUE(e.form->edtDocumentClasses->Value().isNull());
    EXPECT_TRUE(e.form->edtAccType->Value().isNull());
    EXPECT_FALSE(e.form->clbAccKind->Checked(0));
    EXPECT_EQ(e.form->edtRule->Text(), QStringLiteral("R"));
    // Now the class fits and an account text is present, so the class and the kinds are kept;
    // kinds 3 ticks the second entry.
    e.form->PasteText(Q("<bankname.rules_payer DOCUMENTCLASS=\"13\" ACCOUNT=\"40702\" ACCTYPE=\"2\" ACCKIND=\"3\" "
                        "RULE=\"S\"/>"));
    EXPECT_EQ(e.form->edtDocumentClasses->Value().toString(), QStringLiteral("13"));
    EXPECT_TRUE(e.form->clbAccKind->Checked(1));
    // Text that is no rule raises an exception and leaves the rule text pasted before it in place.
    EXPECT_THROW(e.form->PasteText(QStringLiteral("not a rule")), vcl::Exception);
    EXPECT_EQ(e.form->edtRule->Text(), QStringLiteral("S"));
}

} // namespace
