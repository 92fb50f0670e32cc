// The recipient account rules: the duplicate scan over a table of lists, the list page
// (key, document, display texts, stored text) and the rule editor.
#include "pages/paydoc/OutPayOrderRecAccountRuleDoc_Form.h"
#include "pages/paydoc/OutPayOrderRecAccountRule_Form.h"
#include "pages/paydoc/tests/namerule_server.h"

#include <gtest/gtest.h>

namespace {

using namespace nameruletest;

using OutPayOrderRecAccountRule_Form::DuplicateRecAccountRuleMessage;

// One stored rule as the scan sees it: row id, document class, and the account ids as
// comma-separated text. An empty id list stands for a rule that names no accounts.
struct TRow {
    int64_t id;
    const char* cls;
    const char* ids;
};

// Wraps the vector in three callables: row count, row id, and field text by row and name. The
// lambdas hold a reference to the vector and copy nothing, so the vector must outlive the returned
// object. A temporary passed here would be left dangling once the full expression ends.
StdRuleList_Form::TRuleRows Rows(const std::vector<TRow>& rows)
{
    return {[&rows] { return int(rows.size()); }, [&rows](int r) { return rows[r].id; },
        [&rows](int r, const QString& field) {
            if (field == QLatin1String("DOCUMENTCLASS"))
                return QString::fromLatin1(rows[r].cls);
            if (field == QLatin1String("ACCOUNT_ID_LIST"))
                return QString::fromLatin1(rows[r].ids);
            // Other fields read as a null string, so the messages expected below rest on the class
            // and the account list alone.
            return QString();
        }};
}

// Stands in for the lookup of an account's number. The "N" prefix proves that the scan put the id
// through this callback: id 7 must appear as "N7", not "7".
QString Number(const QString& id) { return QStringLiteral("N") + id; }

TEST(RecAccountRuleScan, Table)
{
    const std::vector<TRow> a = {{1, "11", "5,7"}};
    const std::vector<TRow> defaults = {{1, "11", ""}, {2, "12", "9"}};
    const std::vector<TRow> storedClash = {{1, "12", "3"}, {2, "12", "3,4"}};
    struct {
        const char* what;
        // A reference, so several cases share one table; the vectors above have to stay alive
        // until the loop ends.
        const std::vector<TRow>& rows;
        const char* cls;
        const char* ids;
        // Row id to leave out of the comparison. The tables number their rows from 1, so -1 leaves
        // out none, while 1 leaves out the first row, as when that rule is being edited.
        int64_t skip;
        const char* message;
    } cases[] = {
        {"second default of a class", defaults, "11", "", -1,
            "Для класса документа  \"11\" уже существует правило по умолчанию."},
        {"default of another class", defaults, "13", "", -1, ""},
        {"editing the default itself", defaults, "11", "", 1, ""},
        {"account of a class's rule", a, "11", "7,9", -1,
            "Для класса документа  \"11\" уже существует правило для счета: N7."},
        {"same accounts in another class", a, "12", "7,9", -1, ""},
        {"editing A unchanged", a, "11", "5,7", 1, ""},
        {"accounts beside a default rule", defaults, "11", "5", -1, ""},
        // Stored rows repeating each other are reported whatever class the new rule has.
        {"stored rows repeat in class 12", storedClash, "11", "5", -1,
            "Для класса документа  \"12\" уже существует правило для счета: N3."},
        {"blanks and empty items of a list", a, "11", " 7 ,", -1,
            "Для класса документа  \"11\" уже существует правило для счета: N7."},
    };
    // An empty message means no duplicate. For "5,7" stored and "7,9" entered in the same class, 7
    // is the shared id and the text ends in "N7"; with skip 1, the same list entered again is
    // accepted.
    for (const auto& c : cases)
        EXPECT_EQ(DuplicateRecAccountRuleMessage(Rows(c.rows), Q(c.cls), Q(c.ids), c.skip, &Number), Q(c.message))
            << c.what;
}

const char* kKey = "payorder.recaccountrule";

TEST(RecAccountRuleList, KeyRowsTextsAndChecks)
{
    // Declared before the page host, so it is destroyed after it.
    nameruletest::TServer server;
    TPageHost<TOutPayOrderRecAccountRuleForm> host;
    EXPECT_EQ(host.Names().trimmed(), QString::fromLatin1(kKey));
    EXPECT_EQ(host.page->fr_Rules_->ObjectName(), QStringLiteral("OUTPAYORDERRECACCOUNTRULEDOC"));
    EXPECT_EQ(host.page->Caption(), Q("Правило получения счета"));
    // The first row carries escaped quotes and "<" in REMARK, and the second has no REMARK at all.
    // The round trip must keep the escapes and must not add the absent attribute.
    const QString stored = Q("payorder.recaccountrule=<payorder.recaccountrules>"
                             "<payorder.recaccountrule DOCUMENTCLASS=\"11\" ACCOUNT_ID_LIST=\"\" ACCOUNT=\"\" "
                             "DEFAULT=\"1\" RULE=\"0\" REMARK=\"a &quot;b&quot; &lt;c\"/>"
                             "<payorder.recaccountrule DOCUMENTCLASS=\"11\" ACCOUNT_ID_LIST=\"104\" "
                             "ACCOUNT=\"20483010020\" DEFAULT=\"0\" RULE=\"3\"/>"
                             "</payorder.recaccountrules>");
    host.SetProps(stored);
    EXPECT_EQ(host.Props().trimmed(), stored);

    auto& ds = *host.page->cds_Rules_;
    ds.First();
    EXPECT_EQ(ds.FieldByName("DEFAULT").DisplayText(), Q("Да"));
    EXPECT_EQ(ds.FieldByName("RULE").DisplayText(), Q("из поля \"Счет УФК\" получателя родительского документа"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName("DEFAULT").DisplayText(), Q("Нет"));
    // RULE is 3 here. Only the display text is empty; the value itself survived the round trip
    // checked above.
    EXPECT_EQ(ds.FieldByName("RULE").DisplayText(), QString()) << "no text above 1";
    EXPECT_EQ(OutPayOrderRecAccountRule_Form::RuleText("1"), Q("из поля \"Счет получателя\" родительского документа"));
    EXPECT_EQ(OutPayOrderRecAccountRule_Form::RuleText("-1"), QString());
    EXPECT_EQ(OutPayOrderRecAccountRule_Form::RuleText(""), QString());

    // The page's own scan refuses first, with the account's number.
    EXPECT_EQ(Take(host,
                  {{"DOCUMENTCLASS", "11"}, {"ACCOUNT_ID_LIST", ""}, {"ACCOUNT", ""}, {"DEFAULT", "1"}, {"RULE", "1"}}),
        Q("Для класса документа  \"11\" уже существует правило по умолчанию."));
    // 106 is free and 104 is held by the second loaded row, so one shared id is enough to refuse.
    // The message gives the number of 104, not the id and not the "x" entered as ACCOUNT.
    EXPECT_EQ(Take(host,
                  {{"DOCUMENTCLASS", "11"}, {"ACCOUNT_ID_LIST", "106,104"}, {"ACCOUNT", "x"}, {"DEFAULT", "0"},
                      {"RULE", "1"}}),
        Q("Для класса документа  \"11\" уже существует правило для счета: 20483010020."));
    // An id the accounts do not hold is named by the id.
    EXPECT_EQ(
        Take(host,
            {{"DOCUMENTCLASS", "12"}, {"ACCOUNT_ID_LIST", "999"}, {"ACCOUNT", "x"}, {"DEFAULT", "0"}, {"RULE", "1"}}),
        QString());
    // Depends on the call just before, which was accepted and stored 999 for class 12. The same id
    // in the same class is now refused, even though ACCOUNT and RULE differ.
    EXPECT_EQ(
        Take(host,
            {{"DOCUMENTCLASS", "12"}, {"ACCOUNT_ID_LIST", "999"}, {"ACCOUNT", "y"}, {"DEFAULT", "0"}, {"RULE", "0"}}),
        Q("Для класса документа  \"12\" уже существует правило для счета: 999."));
    // Accepted because the default in class 11 does not count for class 12, and an account rule in
    // the same class does not block a default.
    EXPECT_EQ(Take(host,
                  {{"DOCUMENTCLASS", "12"}, {"ACCOUNT_ID_LIST", ""}, {"ACCOUNT", ""}, {"DEFAULT", "1"}, {"RULE", "0"}}),
        QString());
    // Two loaded rows plus the two accepted ones; the three refused calls must have added nothing.
    EXPECT_EQ(ds.RecordCount(), 4);
    // Editing a row itself: its own marks do not count.
    ds.First();
    xml::Document doc;
    // Row 0 is the default of class 11, so without its own id passed to StoreRow it would clash
    // with itself. Only RULE changes here, from 0 to 1.
    EXPECT_NO_THROW(host.page->fr_Rules_->StoreRow(
        Element(
            doc, {{"DOCUMENTCLASS", "11"}, {"ACCOUNT_ID_LIST", ""}, {"ACCOUNT", ""}, {"DEFAULT", "1"}, {"RULE", "1"}}),
        host.page->str_Rules_->GetRowID(0)));
}

// Binds the shared editor harness to this form, under the same object name that the list page's
// frame reports.
struct TEditor : nameruletest::TRuleEditor<TOutPayOrderRecAccountRuleDocForm> {
    TEditor() : TRuleEditor(QStringLiteral("OUTPAYORDERRECACCOUNTRULEDOC")) { }
};

TEST(RecAccountRuleEditor, NewRuleNeedsAccountAndChoice)
{
    TEditor e;
    // No attributes means a new rule, which the caption confirms; the next test loads a row with
    // an ID and gets the editing caption.
    e.Load({});
    EXPECT_EQ(e.form.Caption(), Q("Новое правило формирования счета получателя"));
    EXPECT_EQ(e.form.cmbRule->Items().Count(), 2);
    EXPECT_EQ(e.form.edtAccount->RefParams().Text(), Q("\"MULTISELECT=1\",\"ACC_Types=5,7,8,9\""));
    EXPECT_FALSE(e.form.chkDefault->Checked());
    // With the class filled in, the refusal that follows is about the missing accounts.
    e.form.edtDocumentClasses->SetValue(QStringLiteral("11"));
    EXPECT_TRUE(e.Refusal().contains(Q("Счета получателя родительского документа"))) << e.Refusal().toStdString();
    // "По умолчанию:" empties the accounts and locks the edit; the rule is still required.
    e.form.cds_->Edit();
    // Both account fields are filled first, so that ticking the box has something to clear.
    e.form.cds_->FieldByName("ACCOUNT_ID_LIST").SetAsString("104");
    e.form.cds_->FieldByName("ACCOUNT").SetAsString("20483010020");
    e.form.chkDefault->SetChecked(true);
    EXPECT_TRUE(e.form.edtAccount->ReadOnly());
    EXPECT_TRUE(e.form.cds_->FieldByName("ACCOUNT").AsString().isEmpty());
    EXPECT_TRUE(e.Refusal().contains(Q("Правило получения счета"))) << e.Refusal().toStdString();
    e.form.cmbRule->SetItemIndex(1);
    // The handler is called directly, so the choice reaches the record whether or not setting the
    // index in code raises the change event.
    e.form.cmbRuleChange(nullptr);
    // An empty refusal means the form accepts the rule: a default needs a class and a rule choice,
    // but no accounts.
    EXPECT_EQ(e.Refusal(), QString());
    const xml::Element saved = e.Save();
    EXPECT_EQ(saved.getAttribute("DEFAULT"), "1");
    EXPECT_EQ(saved.getAttribute("RULE"), "1");
    EXPECT_EQ(saved.getAttribute("ACCOUNT"), "");
    // Unticking must unlock the edit again, or accounts could not be entered for a rule that stops
    // being the default.
    e.form.chkDefault->SetChecked(false);
    EXPECT_FALSE(e.form.edtAccount->ReadOnly());
}

TEST(RecAccountRuleEditor, StoredRuleOutsideTheListIsKept)
{
    TEditor e;
    e.Load({{"ID", "3"}, {"DOCUMENTCLASS", "12"}, {"ACCOUNT_ID_LIST", "104"}, {"ACCOUNT", "20483010020"},
        {"DEFAULT", "0"}, {"RULE", "3"}, {"REMARK", "r"}});
    EXPECT_EQ(e.form.Caption(), Q("Редактирование правила формирования счета получателя"));
    // The list has two items, and a stored 3 matches neither, so nothing is selected.
    EXPECT_EQ(e.form.cmbRule->ItemIndex(), -1);
    EXPECT_FALSE(e.form.edtAccount->ReadOnly());
    // Passes with no item selected, unlike the new rule above. The required check must therefore
    // accept the stored value and not insist on a selected index.
    EXPECT_EQ(e.Refusal(), QString());
    const xml::Element saved = e.Save();
    // Saving must not replace the stored 3 with something derived from the index -1.
    EXPECT_EQ(saved.getAttribute("RULE"), "3");
    EXPECT_EQ(saved.getAttribute("ACCOUNT_ID_LIST"), "104");
    EXPECT_EQ(saved.getAttribute("REMARK"), "r");
    // A stored default rule shows locked and keeps what it holds.
    TEditor d;
    d.Load({{"ID", "4"}, {"DOCUMENTCLASS", "11"}, {"DEFAULT", "1"}, {"RULE", "0"}});
    EXPECT_TRUE(d.form.chkDefault->Checked());
    EXPECT_TRUE(d.form.edtAccount->ReadOnly());
    // RULE "0" is a real choice, not a missing one, so the required check has to tell zero from
    // empty.
    EXPECT_EQ(d.Refusal(), QString());
    EXPECT_EQ(d.Save().getAttribute("RULE"), "0");
}

} // namespace
