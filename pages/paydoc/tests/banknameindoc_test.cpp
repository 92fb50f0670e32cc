// How the bank is named in generated documents: the list (key, unique key, grid texts)
// and the editor's code rule over class and account type.
#include "pages/paydoc/BankNameInDocRuleList_Form.h"
#include "pages/paydoc/BankNameInDocRule_Form.h"
#include "pages/paydoc/tests/namerule_server.h"

#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/graphics.h"

#include <gtest/gtest.h>

namespace {

using namespace nameruletest;

// Covers loading and writing the setting, the unique key, the texts of the grid and its columns.
TEST(BankNameInDocRuleList, KeyUniqueKeyAndTexts)
{
    nameruletest::TServer server;
    TPageHost<Tfrm_BankNameInDocRuleList> host;
    EXPECT_EQ(host.Names().trimmed(), Q("docs.BankNameInDocRule"));
    EXPECT_EQ(host.page->fr_Rules_->ObjectName(), Q("BANKNAMEINDOCRULEDOC"));
    EXPECT_EQ(host.page->tsClientOrder->Caption(), Q("Правила наименования банков"));
    const QString stored
        = Q("docs.BankNameInDocRule=<docs.BankNameInDocRules>"
            "<docs.BankNameInDocRule DOCUMENTCLASS=\"195\" ACCTYPE=\"5\" RULE=\"1\" PAYDOC_CODE=\"0\"/>"
            "</docs.BankNameInDocRules>");
    host.SetProps(stored);
    // Loading and writing back without a change gives the same text, attribute order included.
    EXPECT_EQ(host.Props().trimmed(), stored);
    // Codes 0 and 2 of class 195, type 5 both stand; two rules of 11/5 clash.
    EXPECT_EQ(Take(host, {{"DOCUMENTCLASS", "195"}, {"ACCTYPE", "5"}, {"RULE", "0"}, {"PAYDOC_CODE", "2"}}), QString());
    // The stored rule has RULE 1 and this one RULE 0, yet it is refused: RULE is not part of the
    // key, while PAYDOC_CODE is, as the code 2 accepted above shows.
    EXPECT_EQ(Take(host, {{"DOCUMENTCLASS", "195"}, {"ACCTYPE", "5"}, {"RULE", "0"}, {"PAYDOC_CODE", "0"}}),
        Q("Данное правило уже существует."));
    EXPECT_EQ(Take(host, {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "5"}, {"RULE", "0"}}), QString());
    EXPECT_EQ(
        Take(host, {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "5"}, {"RULE", "1"}}), Q("Данное правило уже существует."));
    // One stored rule and two accepted ones; the two refused rules left no row behind.
    EXPECT_EQ(host.page->cds_Rules_->RecordCount(), 3);

    auto& ds = *host.page->cds_Rules_;
    ds.First();
    // All three rows have type 5, so it does not matter which of them comes first.
    EXPECT_EQ(ds.FieldByName("ACCTYPE").DisplayText(), Q("Лицевой счет БУ"));
    struct {
        const char* value;
        const char* code;
        // One value drives both text functions. "2" is a code but not a rule, so its rule text is
        // empty; unknown, empty and negative values give empty texts in both.
        const char* rule;
    } texts[] = {{"0", "Платежное поручение", "Наименование"},
        {"1", "Заявка на кассовый расход", "Наименование и территория"}, {"2", "Заявка на возврат", ""}, {"3", "", ""},
        {"", "", ""}, {"-1", "", ""}};
    for (const auto& t : texts) {
        EXPECT_EQ(BankNameInDocRuleList_Form::PaydocCodeText(Q(t.value)), Q(t.code)) << t.value;
        EXPECT_EQ(BankNameInDocRuleList_Form::RuleText(Q(t.value)), Q(t.rule)) << t.value;
    }
    const Ndbgrid::TNDBGrid& grid = *host.page->fr_Rules_->Grid();
    ASSERT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.Column(2).FieldName, Q("PAYDOC_CODE"));
    EXPECT_EQ(grid.Column(2).Width, 150);
}

// Fixes the form class and the object name for the shared harness. The tests read an empty Refusal
// as a rule that was accepted.
struct TEditor : nameruletest::TRuleEditor<TBankNameInDocRuleForm> {
    TEditor() : TRuleEditor(QStringLiteral("BANKNAMEINDOCRULE")) { }
};

// The code applies only to class 195 together with type 5. The other cases break one half of the
// pair, leave both empty or use a class that is no number.
TEST(BankNameInDocRuleEditor, CodeFollowsClassAndAccountType)
{
    struct {
        const char* cls;
        const char* type;
        bool applies;
    } cases[] = {{"195", "5", true}, {"195", "2", false}, {"11", "5", false}, {"", "", false}, {"x", "5", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(BankNameInDocRule_Form::PaydocCodeApplies(Q(c.cls), Q(c.type)), c.applies) << c.cls << "/" << c.type;
        TEditor e;
        e.Load({{"ID", "1"}, {"DOCUMENTCLASS", c.cls}, {"ACCTYPE", c.type}, {"RULE", "1"}, {"PAYDOC_CODE", "1"}});
        EXPECT_EQ(e.form.cmbPaydocCode->Enabled(), c.applies) << c.cls << "/" << c.type;
        EXPECT_EQ(e.form.cmbPaydocCode->Color(), c.applies ? vcl::clWindow : vcl::clBtnFace);
        // Every case loads code 1, so an index of -1 shows that the code is dropped on load where
        // it does not apply, and not merely greyed out.
        EXPECT_EQ(e.form.cmbPaydocCode->ItemIndex(), c.applies ? 1 : -1);
    }
    // 195/5 to type 2: the code goes and the saved row has none.
    TEditor e;
    e.Load({{"ID", "1"}, {"DOCUMENTCLASS", "195"}, {"ACCTYPE", "5"}, {"RULE", "1"}, {"PAYDOC_CODE", "2"}});
    EXPECT_EQ(e.form.Caption(), Q("Редактирование правила формирования наименования банка"));
    EXPECT_EQ(e.form.cmbRule->ItemIndex(), 1);
    // Setting the edit is enough to make the form react, with no handler called by hand.
    e.form.edtAccType->SetValue(QStringLiteral("2"));
    EXPECT_FALSE(e.form.cmbPaydocCode->Enabled());
    // A disabled code box is not asked for, so the rule passes without a code.
    EXPECT_EQ(e.Refusal(), QString());
    const xml::Element saved = e.Save();
    EXPECT_EQ(saved.getAttribute("ACCTYPE"), "2");
    EXPECT_TRUE(saved.getAttribute("PAYDOC_CODE").isEmpty());
    EXPECT_EQ(saved.getAttribute("RULE"), "1");
}

// Each step fills the field that was just asked for and expects the next one to be named: class,
// account type, rule, then code.
TEST(BankNameInDocRuleEditor, RequiredFields)
{
    TEditor e;
    e.Load({});
    EXPECT_EQ(e.form.Caption(), Q("Новое правило формирования наименования банка"));
    EXPECT_EQ(e.form.edtDocumentClasses->RefParams().Text(), Q("\"ID_LIST=11,43,75,80,118,194,195\""));
    EXPECT_TRUE(e.Refusal().contains(Q("Класс документа")));
    e.form.edtDocumentClasses->SetValue(QStringLiteral("195"));
    EXPECT_TRUE(e.Refusal().contains(Q("Тип счета")));
    e.form.edtAccType->SetValue(QStringLiteral("5"));
    // 195 with type 5 is now complete, so the code box opens and its value becomes required
    // further down.
    EXPECT_TRUE(e.form.cmbPaydocCode->Enabled());
    EXPECT_TRUE(e.Refusal().contains(Q("Порядок заполнения")));
    e.form.cmbRule->SetItemIndex(0);
    // Setting the index from code does not raise the change event, so the handler is called
    // directly to carry the choice over.
    e.form.cmbRuleChange(nullptr);
    EXPECT_TRUE(e.Refusal().contains(Q("Тип документа в ФК"))) << e.Refusal().toStdString();
    e.form.cmbPaydocCode->SetItemIndex(2);
    e.form.cmbPaydocCodeChange(nullptr);
    EXPECT_EQ(e.Refusal(), QString());
    EXPECT_EQ(e.Save().getAttribute("PAYDOC_CODE"), "2");
    // A stored rule outside the list is kept.
    TEditor s;
    // Rule 3 has no entry in the combo box, hence index -1. The rule still validates and saves as
    // 3, so neither step relies on the index. Class 11 with type 2 needs no code.
    s.Load({{"ID", "2"}, {"DOCUMENTCLASS", "11"}, {"ACCTYPE", "2"}, {"RULE", "3"}});
    EXPECT_EQ(s.form.cmbRule->ItemIndex(), -1);
    EXPECT_EQ(s.Refusal(), QString());
    EXPECT_EQ(s.Save().getAttribute("RULE"), "3");
}

} // namespace
