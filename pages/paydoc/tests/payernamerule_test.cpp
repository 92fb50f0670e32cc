// The payer naming rules: the two lists (stored text, unique key) and their editors
// (the delegated powers box against the inter-budget box, the asset-act class, the
// account limits with the financial body's organisation).
#include "pages/paydoc/AssetActPayerNameRuleDoc_Form.h"
#include "pages/paydoc/AssetActPayerNameRule_Form.h"
#include "pages/paydoc/OutPayOrderPayerNameRule_Form.h"
#include "pages/paydoc/PayerNameRule_Form.h"
#include "pages/paydoc/tests/namerule_server.h"

#include "platform/kernel/data/ndbgrid.h"

#include <gtest/gtest.h>

namespace {

using namespace nameruletest;

TEST(PayerNameRuleLists, StoredTextUniqueKeyAndColumns)
{
    nameruletest::TServer server;
    TPageHost<TOutPayOrderPayerNameRuleForm> host;
    EXPECT_EQ(host.Names().trimmed(), QStringLiteral("outpayorder.payerrule"));
    EXPECT_EQ(host.page->Caption(), Q("Правило формирования  плательщика"));
    host.SetProps(Q("outpayorder.payerrule=<outpayorder.payerrules><outpayorder.payerrule CREDENTIALS_FLAG=\"1\" "
                    "REMARK=\"r\" DOCUMENTCLASS=\"110\" ACCTYPE=\"5\" RULE=\"%P%\" MBT_FLAG=\"0\"/>"
                    "</outpayorder.payerrules>"));
    EXPECT_EQ(host.Props().trimmed(),
        Q("outpayorder.payerrule=<outpayorder.payerrules><outpayorder.payerrule RULE=\"%P%\" ACCTYPE=\"5\" "
          "DOCUMENTCLASS=\"110\" MBT_FLAG=\"0\" REMARK=\"r\" CREDENTIALS_FLAG=\"1\"/></outpayorder.payerrules>"));
    host.page->cds_Rules_->First();
    EXPECT_EQ(host.page->cds_Rules_->FieldByName("CREDENTIALS_FLAG").DisplayText(), Q("Да"));
    // Rows differing only in remark or rule text clash; the scan itself never reports.
    EXPECT_EQ(Take(host,
                  {{"DOCUMENTCLASS", "110"}, {"ACCTYPE", "5"}, {"RULE", "other"}, {"MBT_FLAG", "0"}, {"REMARK", "x"},
                      {"CREDENTIALS_FLAG", "1"}}),
        Q("Данное правило уже существует."));
    // This rule shares the class and type 5 with the stored row, but its CREDENTIALS_FLAG is 0
    // against 1. The flag is part of the key, so the rule is taken.
    EXPECT_EQ(Take(host,
                  {{"DOCUMENTCLASS", "110"}, {"ACCTYPE", "5"}, {"RULE", "other"}, {"MBT_FLAG", "0"},
                      {"CREDENTIALS_FLAG", "0"}}),
        QString());
    const Ndbgrid::TNDBGrid* grid = host.page->fr_Rules_->Grid();
    ASSERT_EQ(grid->ColumnCount(), 7);
    EXPECT_EQ(grid->Column(3).FieldName, QStringLiteral("CREDENTIALS_FLAG"));

    TPageHost<TAssetActPayerNameRuleForm> asset;
    EXPECT_EQ(asset.Names().trimmed(), QStringLiteral("assetact.payerrule"));
    EXPECT_EQ(asset.page->tsClientOrder->Caption(), Q("ВКД"));
    EXPECT_EQ(asset.page->Caption(), Q("Правило формирования  плательщика ВКД"));
    EXPECT_EQ(asset.page->fr_Rules_->ObjectName(), QStringLiteral("ASSETACTPAYERNAMERULEDOC"));
    EXPECT_FALSE(asset.page->fr_Rules_->Grid()->Column(2).Visible);
}

// An editor form over its own server with a current budget set. The server is the first member, so
// its transport is in place before the form is built and goes after it.
template <class F> struct TEditor {
    nameruletest::TServer server;
    F form{nullptr};
    xml::Document doc;
    explicit TEditor(const char* name)
    {
        // The budget must be set before Init, which builds the account limits from it: budget 1
        // has FO_ORG_ID 7 in the server's rows, and that becomes ORG_ID=7 in the limits.
        Sys_dm::SysDM().SetCurrentBudgetID(1);
        form.Init(QString::fromLatin1(name), nullptr, QString());
    }
    // The current budget outlives the editor, so it is put back to 0 for the tests that follow.
    ~TEditor() { Sys_dm::SysDM().SetCurrentBudgetID(0); }
    void Load(TAttrs attrs) { form.XMLToForm(Element(doc, attrs)); }
    xml::Element Save()
    {
        // Saving starts from an element without attributes, so whatever a test reads there was
        // written by FormToXML.
        xml::Element out = Element(doc, {});
        form.FormToXML(out);
        return out;
    }
    // Hands the class edit a chosen row that holds just the ID. This runs the class-change
    // handling, which differs from Load: a loaded mark stays checked, while a change to a class
    // that does not allow it clears it.
    void ChooseClass(const char* cls)
    {
        TRefRow row;
        row.Fields = {{QStringLiteral("ID"), QString::fromLatin1(cls)}};
        form.edtDocumentClasses->ApplyChoice({row});
    }
};

TEST(PayerNameRuleEditor, DelegatedPowersAndInterBudgetMarksExcludeEachOther)
{
    // Class 11 allows both marks, 110 only the delegated powers, and 12 or no class neither. The
    // boxes take their enabled state from the class already on load.
    struct {
        const char* cls;
        bool mbtEnabled, credEnabled;
    } cases[] = {{"11", true, true}, {"110", false, true}, {"12", false, false}, {"", false, false}};
    for (const auto& c : cases) {
        TEditor<Tfrm_PayerNameRule> e("PAYERNAMERULE");
        e.Load({{"DOCUMENTCLASS", c.cls}, {"CREDENTIALS_FLAG", "1"}, {"RULE", "R"}, {"ID", "1"}});
        EXPECT_EQ(e.form.cbxMbtFlag->Enabled(), c.mbtEnabled) << c.cls;
        EXPECT_EQ(e.form.cbxCredentials->Enabled(), c.credEnabled) << c.cls;
        // A stored mark shows checked whatever the class; the class change clears it.
        EXPECT_TRUE(e.form.cbxCredentials->Checked()) << c.cls;
    }
    TEditor<Tfrm_PayerNameRule> e("PAYERNAMERULE");
    e.Load({{"DOCUMENTCLASS", "11"}, {"RULE", "R"}, {"ACCTYPE", "5"}, {"ID", "1"}});
    EXPECT_EQ(e.form.Caption(), Q("Редактирование правила формирования плательщика"));
    // Credentials goes on first, so the attempt on the other box is the one undone; further down
    // the same is tried in the reverse order.
    e.form.cbxCredentials->Toggle();
    e.form.cbxMbtFlag->Toggle(); // undone at once: the first one checked stays
    EXPECT_FALSE(e.form.cbxMbtFlag->Checked());
    EXPECT_TRUE(e.form.cbxCredentials->Checked());
    EXPECT_EQ(e.Save().getAttribute("CREDENTIALS_FLAG"), "1");
    // Credentials has to come off before the MBT box can go on; the third toggle is then the one
    // undone.
    e.form.cbxCredentials->Toggle();
    e.form.cbxMbtFlag->Toggle();
    e.form.cbxCredentials->Toggle();
    EXPECT_TRUE(e.form.cbxMbtFlag->Checked());
    EXPECT_FALSE(e.form.cbxCredentials->Checked());
    // From 11 to 12 both boxes go off and the row saves both flags as 0.
    e.ChooseClass("12");
    EXPECT_FALSE(e.form.cbxMbtFlag->Enabled());
    EXPECT_FALSE(e.form.cbxCredentials->Enabled());
    const xml::Element out = e.Save();
    EXPECT_EQ(out.getAttribute("MBT_FLAG"), "0");
    EXPECT_EQ(out.getAttribute("CREDENTIALS_FLAG"), "0");
    EXPECT_EQ(out.getAttribute("DOCUMENTCLASS"), "12");
}

TEST(PayerNameRuleEditor, AccountLimitsAndTheAssetActEditor)
{
    TEditor<Tfrm_PayerNameRule> payer("PAYERNAMERULE");
    // The item with the account types is quoted because its value has commas of its own. Read
    // back, it must give six types and not break into separate items.
    EXPECT_EQ(payer.form.edtAccount->RefParams().Text(),
        QStringLiteral("ORGROLEMASK=48,ORGCHANGED=1,ORGROLEMASKREF=1,\"ACC_Types=2,3,5,6,7,9\",ORG_ID=7"));
    EXPECT_EQ(payer.form.edtAccount->RefParams().OrgId(), QStringLiteral("7"));
    EXPECT_EQ(payer.form.edtAccount->RefParams().AccTypes(), (QStringList{"2", "3", "5", "6", "7", "9"}));
    EXPECT_TRUE(payer.form.cbxCredentials->Visible());
    EXPECT_EQ(payer.form.cds_->FieldByName("ACCOUNT").DisplayLabel, Q("Счет ФО"));
    // Requests made while the form was built are dropped, so the count below covers just the load
    // and the choice of class.
    payer.server.requests.clear();
    payer.Load({});
    payer.ChooseClass("110");
    EXPECT_EQ(payer.server.With("get_description").size(), 1);
    EXPECT_TRUE(payer.server.With("get_description").value(0).contains("SPAWN_PAYORDER=\"1\" FOR_PAYORDERS=\"0\""));

    TEditor<TAssetActPayerNameRuleDocForm> asset("ASSETACTPAYERNAMERULEDOC");
    EXPECT_EQ(asset.form.edtAccount->RefParams().Text(), QStringLiteral("FOONLY=1,\"ACC_Types=2,5,7,8,9\""));
    EXPECT_FALSE(asset.form.cbxCredentials->Visible());
    EXPECT_FALSE(asset.form.cbxMbtFlag->Visible());
    // The loaded class 110 and flags of 1 come out as class 11 and flags of 0: this editor sets
    // the class itself, and its hidden boxes do not carry stored marks through.
    asset.Load({{"DOCUMENTCLASS", "110"}, {"MBT_FLAG", "1"}, {"CREDENTIALS_FLAG", "1"}, {"RULE", "R"}, {"ID", "2"}});
    const xml::Element out = asset.Save();
    EXPECT_EQ(out.getAttribute("DOCUMENTCLASS"), "11");
    EXPECT_EQ(out.getAttribute("MBT_FLAG"), "0");
    EXPECT_EQ(out.getAttribute("CREDENTIALS_FLAG"), "0");
    asset.server.requests.clear();
    asset.ChooseClass("11");
    EXPECT_TRUE(
        asset.server.With("get_description").value(0).contains("SPAWN_PAYORDER=\"AssetAct\" FOR_PAYORDERS=\"0\""));

    // No financial body for the budget: the organisation is 0.
    Sys_dm::SysDM().SetCurrentBudgetID(2);
    // TEditor is not used here, as its constructor would set budget 1 again. The server's row for
    // budget 2 has no FO_ORG_ID, hence the 0. Requests are still answered because the editors
    // above are alive, and their destructors later reset the budget.
    Tfrm_PayerNameRule none;
    none.Init(QStringLiteral("PAYERNAMERULE"), nullptr, QString());
    EXPECT_TRUE(none.edtAccount->RefParams().Text().endsWith(QStringLiteral(",ORG_ID=0")));
}

} // namespace
