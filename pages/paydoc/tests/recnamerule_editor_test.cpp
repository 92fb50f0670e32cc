// The recipient and purpose rule editors: what the class, the account types and the
// accounts enable, lock and check, what a row saves, and which field names each asks.
#include "pages/paydoc/AssetActRecNameRuleDoc_Form.h"
#include "pages/paydoc/OutPayOrderDescRuleEdit_Form.h"
#include "pages/paydoc/RecNameRule_Form.h"
#include "pages/paydoc/tests/namerule_server.h"

#include "platform/client/client_utils.h"
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

namespace {

using namespace nameruletest;

template <class F> struct TEditor {
    nameruletest::TServer server;
    F form{nullptr};
    xml::Document doc;
    xml::Element Row(TAttrs attrs)
    {
        xml::Element e = doc.createElement(QStringLiteral("rule"));
        for (const auto& [n, v] : attrs)
            e.setAttribute(QString::fromLatin1(n), Q(v));
        return e;
    }
    void Load(TAttrs attrs) { form.XMLToForm(Row(attrs)); }
    xml::Element Save()
    {
        xml::Element out = Row({});
        form.FormToXML(out);
        return out;
    }
    void ChooseClass(const char* cls)
    {
        TRefRow row;
        row.ID = QString::fromLatin1(cls).toLongLong();
        row.Fields = {{QStringLiteral("ID"), QString::fromLatin1(cls)}};
        form.edtDocumentClasses->ApplyChoice({row});
    }
};

TEST(RecNameRuleEditor, TreasuryFieldsFollowClassTypesAndAccounts)
{
    struct {
        const char* name;
        TAttrs row;
        bool ufkTypeRO, ufkAccRO, accountRO, foEnabled, foChecked, credEnabled, credChecked;
    } cases[] = {
        {"class 11, types 1, UFK type 2: everything open, stored flags kept",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1"}, {"UFK_ACCTYPE", "2"}, {"FOFKFLAG", "1"},
                {"CREDENTIALS_FLAG", "1"}, {"RULE", "R"}, {"ID", "3"}},
            false, false, false, true, true, true, true},
        {"class 11, types 1,5: the box wants types all 1",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1,5"}, {"UFK_ACCTYPE", "2"}, {"FOFKFLAG", "1"}, {"RULE", "R"}},
            false, false, false, false, true, true, false},
        {"class 12: every treasury control locked, both boxes off",
            {{"DOCUMENTCLASS", "12"}, {"ACCTYPE", "1"}, {"UFK_ACCTYPE", "2"}, {"CREDENTIALS_FLAG", "1"}, {"RULE", "R"}},
            true, true, false, false, false, false, false},
        {"class 195 wants types all 1; no UFK account for it",
            {{"DOCUMENTCLASS", "195"}, {"ACCTYPE", "5"}, {"RULE", "R"}}, true, true, false, false, false, false, false},
        {"a typed recipient account locks both UFK edits",
            {{"DOCUMENTCLASS", "6"}, {"ACCOUNT", "40702"}, {"RULE", "R"}}, true, true, false, false, false, false,
            false},
        {"a UFK account locks the UFK account type",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1"}, {"UFK_ACC_ID", "106"}, {"RULE", "R"}}, true, false, false,
            false, false, true, false},
    };
    for (const auto& c : cases) {
        TEditor<Tfrm_RecNameRule> e;
        e.Load(c.row);
        EXPECT_EQ(e.form.edtUfkAccType->ReadOnly(), c.ufkTypeRO) << c.name;
        EXPECT_EQ(e.form.edtUFKAcc->ReadOnly(), c.ufkAccRO) << c.name;
        EXPECT_EQ(e.form.edtAccount->ReadOnly(), c.accountRO) << c.name;
        EXPECT_EQ(e.form.cbxFOonFK->Enabled(), c.foEnabled) << c.name;
        EXPECT_EQ(e.form.cbxFOonFK->Checked(), c.foChecked) << c.name;
        EXPECT_EQ(e.form.cbxCredentials->Enabled(), c.credEnabled) << c.name;
        EXPECT_EQ(e.form.cbxCredentials->Checked(), c.credChecked) << c.name;
        EXPECT_FALSE(e.form.cbxMbtFlag->Visible());
    }
}

TEST(RecNameRuleEditor, LoadingAndSavingARow)
{
    TEditor<Tfrm_RecNameRule> e;
    e.Load({{"DOCUMENTCLASS", "12"}, {"ACCTYPE", "1"}, {"UFK_ACCTYPE", "2"}, {"CREDENTIALS_FLAG", "1"},
        {"MBT_FLAG", "1"}, {"RULE", "R"}, {"ID", "4"}});
    EXPECT_EQ(e.form.Caption(), Q("Редактирование правило формирования получателя"));
    // The UFK type edit locked while it held a value: the value goes, as do both flags.
    const xml::Element out = e.Save();
    EXPECT_FALSE(out.hasAttribute("UFK_ACCTYPE"));
    EXPECT_EQ(out.getAttribute("MBT_FLAG"), "0");
    EXPECT_EQ(out.getAttribute("FOFKFLAG"), "0");
    EXPECT_EQ(out.getAttribute("CREDENTIALS_FLAG"), "0");
    EXPECT_EQ(out.getAttribute("DOCUMENTCLASS"), "12");

    TEditor<Tfrm_RecNameRule> n;
    n.Load({});
    EXPECT_EQ(n.form.Caption(), Q("Новое правило формирования получателя"));
    EXPECT_EQ(n.form.edtDocumentClasses->RefParams().Text(),
        QStringLiteral("ID_LIST=6,11,12,21,43,52,56,75,80,93,110,111,118,156,194,195,196,203,233"));
    EXPECT_EQ(n.form.cds_->FieldByName("ACCOUNT").DisplayLabel, Q("Счет получателя"));
}

TEST(RecNameRuleEditor, TreasuryBoxFollowsTheUserThroughTheRules)
{
    TEditor<Tfrm_RecNameRule> e;
    e.Load({{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1"}, {"UFK_ACCTYPE", "2"}, {"RULE", "R"}});
    ASSERT_TRUE(e.form.cbxFOonFK->Enabled());
    EXPECT_FALSE(e.form.cbxFOonFK->Checked()); // the stored state on loading
    // Another list of types that is still all 1 checks the enabled box again.
    e.form.edtAccType->SetValue(QStringLiteral("1,1"));
    EXPECT_TRUE(e.form.cbxFOonFK->Checked());
    e.form.cbxFOonFK->SetChecked(false);
    // Class 12 disables and unchecks; the class field's change runs the rules.
    e.ChooseClass("12");
    EXPECT_FALSE(e.form.cbxFOonFK->Enabled());
    EXPECT_FALSE(e.form.cbxFOonFK->Checked());
    EXPECT_TRUE(e.form.edtUfkAccType->ReadOnly());
    EXPECT_FALSE(e.form.cbxCredentials->Enabled());
    // Class 195, types 1: the UFK type can be chosen while no account is there;
    // choosing it locks and clears the recipient account.
    e.ChooseClass("195");
    e.form.edtAccType->SetValue(QStringLiteral("1"));
    EXPECT_FALSE(e.form.edtUfkAccType->ReadOnly());
    e.form.edtAccount->SetValue(QStringLiteral("104"));
    EXPECT_TRUE(e.form.edtUfkAccType->ReadOnly());
    // The account chosen took its own type (5) and locked the types; without it they
    // open again, empty.
    e.form.edtAccount->Clear();
    EXPECT_TRUE(e.form.edtUfkAccType->ReadOnly());
    e.form.edtAccType->SetValue(QStringLiteral("1"));
    EXPECT_FALSE(e.form.edtUfkAccType->ReadOnly());
    e.form.edtUfkAccType->SetValue(QStringLiteral("2"));
    EXPECT_TRUE(e.form.edtAccount->ReadOnly());
    EXPECT_TRUE(e.form.cbxFOonFK->Enabled());
    EXPECT_EQ(e.Save().getAttribute("UFK_ACCTYPE"), "2");
}

TEST(RecNameRuleEditor, AssetActRuleIsAlwaysClassElevenAndKeepsItsTreasuryFields)
{
    TEditor<TAssetActRecNameRuleDocForm> e;
    e.Load({{"DOCUMENTCLASS", "43"}, {"ACCTYPE", "5"}, {"UFK_ACCTYPE", "2"}, {"UFK_ACC_ID", "106"}, {"FOFKFLAG", "1"},
        {"RULE", "R"}});
    EXPECT_FALSE(e.form.edtUfkAccType->Visible());
    EXPECT_FALSE(e.form.cbxFOonFK->Visible());
    EXPECT_TRUE(e.form.cbxCredentials->Enabled());
    EXPECT_EQ(e.form.edtDocumentClasses->RefParams().Text(), QStringLiteral("ID_LIST=11"));
    const xml::Element out = e.Save();
    EXPECT_EQ(out.getAttribute("DOCUMENTCLASS"), "11");
    EXPECT_EQ(out.getAttribute("UFK_ACCTYPE"), "2");
    EXPECT_EQ(out.getAttribute("UFK_ACC_ID"), "106");
    EXPECT_EQ(out.getAttribute("FOFKFLAG"), "1");
}

TEST(NameRuleEditors, FieldNameMenuAsksPerEditorAndClass)
{
    const auto asked = [](auto& e, const char* cls) {
        e.server.requests.clear();
        e.ChooseClass(cls);
        const QStringList r = e.server.With(QStringLiteral("get_description"));
        return r.isEmpty() ? QString() : r.last();
    };
    {
        TEditor<Tfrm_RecNameRule> e;
        e.Load({});
        EXPECT_TRUE(asked(e, "11").contains(QStringLiteral("class=\"11\" SPAWN_PAYORDER=\"0\" FOR_PAYORDERS=\"1\"")));
        EXPECT_EQ(Client_utils::AddedMenuItems(e.form.edtRule), (QStringList{"F11", "NAME"}));
    }
    {
        TEditor<TAssetActRecNameRuleDocForm> e;
        e.Load({});
        EXPECT_TRUE(asked(e, "11").contains(QStringLiteral("SPAWN_PAYORDER=\"AssetAct\" FOR_PAYORDERS=\"0\"")));
    }
    {
        TEditor<TOutPayOrderDescRuleEditForm> e;
        e.Load({});
        EXPECT_TRUE(asked(e, "11").contains(QStringLiteral("SPAWN_PAYORDER=\"1\" FOR_PAYORDERS=\"0\"")));
        EXPECT_TRUE(asked(e, "52").contains(QStringLiteral("SPAWN_PAYORDER=\"0\" FOR_PAYORDERS=\"0\"")));
        EXPECT_TRUE(asked(e, "156").contains(QStringLiteral("SPAWN_PAYORDER=\"0\" FOR_PAYORDERS=\"0\"")));
        // Class 0 takes out only the field names; other items of the menu stay.
        auto* own = new vcl::TMenuItem(e.form.edtRule->PopupMenu());
        own->SetName(QStringLiteral("miOwn"));
        e.form.edtRule->PopupMenu()->Items()->Add(own);
        EXPECT_EQ(asked(e, "0"), QString());
        EXPECT_TRUE(Client_utils::AddedMenuItems(e.form.edtRule).isEmpty());
        EXPECT_GE(e.form.edtRule->PopupMenu()->Items()->IndexOf(own), 0);
    }
}

TEST(DescRuleEditor, BoxesPerClass)
{
    struct {
        const char* cls;
        bool outBudget, aubu, card, mbt;
    } cases[] = {{"11", true, true, true, true}, {"194", false, false, true, false}, {"75", true, false, true, false},
        {"195", false, false, false, false}, {"12", true, false, false, false}, {"", true, false, false, false}};
    for (const auto& c : cases) {
        TEditor<TOutPayOrderDescRuleEditForm> e;
        e.Load({{"DOCUMENTCLASS", c.cls}, {"OUTBUDGET_FLAG", "1"}, {"AUBU_FLAG", "1"}, {"CARD_FLAG", "1"},
            {"MBT_FLAG", "1"}, {"RULE", "R"}, {"ACCTYPE", "5"}});
        EXPECT_EQ(e.form.cbx_OutBudget->Enabled(), c.outBudget) << c.cls;
        EXPECT_EQ(e.form.cbx_OutBudget->Checked(), c.outBudget) << c.cls;
        EXPECT_EQ(e.form.cbxAUBUFlag->Enabled(), c.aubu) << c.cls;
        EXPECT_EQ(e.form.cbxCardFlag->Enabled(), c.card) << c.cls;
        EXPECT_EQ(e.form.cbxCardFlag->Checked(), c.card) << c.cls;
        EXPECT_EQ(e.form.cbxMbtFlag->Enabled(), c.mbt) << c.cls;
        if (!*c.cls)
            continue;
        const xml::Element out = e.Save();
        EXPECT_EQ(out.getAttribute("CARD_FLAG"), c.card ? "1" : "0") << c.cls;
        EXPECT_EQ(out.getAttribute("AUBU_FLAG"), c.aubu ? "1" : "0") << c.cls;
        EXPECT_EQ(out.getAttribute("OUTBUDGET_FLAG"), c.outBudget ? "1" : "0") << c.cls;
    }
    // Changing the class runs the same rules.
    TEditor<TOutPayOrderDescRuleEditForm> e;
    e.Load({{"DOCUMENTCLASS", "11"}, {"CARD_FLAG", "1"}, {"AUBU_FLAG", "1"}, {"RULE", "R"}});
    e.ChooseClass("194");
    EXPECT_TRUE(e.form.cbxCardFlag->Checked());
    EXPECT_FALSE(e.form.cbxAUBUFlag->Checked());
    EXPECT_FALSE(e.form.cbx_OutBudget->Enabled());
}

TEST(DescRuleEditor, AccountLimitsRequiredFieldsAndCaptions)
{
    TEditor<TOutPayOrderDescRuleEditForm> e;
    e.Load({{"ACCTYPE", "5,7"}, {"ID", "0"}});
    EXPECT_EQ(e.form.Caption(), Q("Новое правило формирования назначения платежа"));
    e.form.edtAccount->OnEnter(e.form.edtAccount);
    EXPECT_EQ(e.form.edtAccount->RefParams().Text(), QStringLiteral("\"ACC_Types=5,7\""));
    EXPECT_EQ(e.form.edtAccount->RefParams().AccTypes(), (QStringList{"5", "7"}));
    e.form.edtAccType->Clear();
    e.form.edtAccount->OnEnter(e.form.edtAccount);
    EXPECT_EQ(e.form.edtAccount->RefParams().Text(), QString());
    EXPECT_TRUE(e.form.edtAccount->LimitToList());

    // Rule text and class are required, the account types are not.
    EXPECT_THROW(e.form.Validate(), vcl::Exception);
    e.ChooseClass("11");
    e.form.edtRule->SetText(QStringLiteral("%NAME%"));
    EXPECT_NO_THROW(e.form.Validate());

    // An account chosen locks the account types on loading.
    TEditor<TOutPayOrderDescRuleEditForm> a;
    a.Load({{"ACCOUNT_ID", "104"}, {"ACCTYPE", "5"}, {"DOCUMENTCLASS", "11"}, {"ID", "2"}});
    EXPECT_TRUE(a.form.edtAccType->ReadOnly());
    EXPECT_EQ(a.form.Caption(), Q("Редактирование правила формирования назначения платежа"));
    EXPECT_EQ(a.form.cds_->FieldByName("AUBU_FLAG").DisplayLabel, Q("Субсидия БА/АУ"));
}

} // namespace
