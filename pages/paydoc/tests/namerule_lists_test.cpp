// The naming rule lists as the settings window drives them: a stored list loaded and
// saved back (the row's field order is the attribute order, null fields left out), the
// unique key of each list, and the duplicate scans with their messages.
#include "pages/paydoc/AssetActRecNameRule_Form.h"
#include "pages/paydoc/OutPayOrderDescRule_Form.h"
#include "pages/paydoc/OutPayOrderRecNameRule_Form.h"
#include "pages/paydoc/tests/namerule_server.h"

#include "platform/kernel/data/ndbgrid.h"

#include <gtest/gtest.h>

namespace {

using namespace nameruletest;

// A rule element of the given attributes.
struct TRule {
    // doc must stay declared before e: members are initialised in declaration order, and e is
    // created from doc. The element belongs to this document, so a TRule has to live for as long
    // as its e is in use.
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("rule"));
    TRule(std::initializer_list<std::pair<const char*, const char*>> attrs)
    {
        for (const auto& [n, v] : attrs)
            e.setAttribute(QString::fromLatin1(n), Q(v));
    }
};

struct TListCase {
    const char* name;
    std::function<QString(const QString& props)> loadSave; // props in, props out
    const char* stored;
    const char* saved;
};

template <class T> QString LoadSave(const QString& props)
{
    // The server comes before the host so that its transport is in place when the page is built
    // and goes only after the page is destroyed. A fresh pair for each call keeps the rows of one
    // case out of the next.
    nameruletest::TServer server;
    TPageHost<T> host;
    host.SetProps(props);
    return host.Props();
}

TEST(NameRuleLists, StoredListSavesInRowOrderWithoutNullFields)
{
    // The stored attributes are out of field order, so a match proves that the order comes from
    // the row's fields and not from the input. The recipient row also carries EXTRA, which is no
    // field of the row and is gone after saving, and it lacks fields such as ACCOUNT, which must
    // not come back as empty attributes.
    const TListCase cases[] = {
        {"recipient", &LoadSave<Tfrm_OutPayOrderRecNameRuleForm>,
            "payorder.receiverrule=<payorder.receiverrules><payorder.receiverrule CREDENTIALS_FLAG=\"0\" "
            "FOFKFLAG=\"1\" "
            "UFK_ACCTYPE=\"2\" DOCUMENTCLASS=\"11\" ACCTYPE=\"1\" RULE=\"%NAME%\" MBT_FLAG=\"0\" EXTRA=\"x\"/>"
            "</payorder.receiverrules>",
            "payorder.receiverrule=<payorder.receiverrules><payorder.receiverrule RULE=\"%NAME%\" ACCTYPE=\"1\" "
            "DOCUMENTCLASS=\"11\" MBT_FLAG=\"0\" UFK_ACCTYPE=\"2\" FOFKFLAG=\"1\" CREDENTIALS_FLAG=\"0\"/>"
            "</payorder.receiverrules>"},
        {"asset act recipient", &LoadSave<TAssetActRecNameRuleForm>,
            "assetact.receiverrule=<assetact.receiverrules><assetact.receiverrule DOCUMENTCLASS=\"11\" ACCOUNT=\"401\" "
            "RULE=\"R\" ACCOUNT_ID=\"104\"/></assetact.receiverrules>",
            "assetact.receiverrule=<assetact.receiverrules><assetact.receiverrule ACCOUNT=\"401\" RULE=\"R\" "
            "DOCUMENTCLASS=\"11\" ACCOUNT_ID=\"104\"/></assetact.receiverrules>"},
        {"purpose: flags interleaved with the recipient row", &LoadSave<TOutPayOrderDescRuleForm>,
            "payorder.descrule=<payorder.descrules><payorder.descrule CARD_FLAG=\"1\" AUBU_FLAG=\"0\" REMARK=\"r\" "
            "OUTBUDGET_FLAG=\"0\" MBT_FLAG=\"0\" DOCUMENTCLASS=\"11\" ACCTYPE=\"5\" RULE=\"P\"/></payorder.descrules>",
            "payorder.descrule=<payorder.descrules><payorder.descrule RULE=\"P\" ACCTYPE=\"5\" DOCUMENTCLASS=\"11\" "
            "MBT_FLAG=\"0\" OUTBUDGET_FLAG=\"0\" REMARK=\"r\" AUBU_FLAG=\"0\" CARD_FLAG=\"1\"/></payorder.descrules>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.loadSave(Q(c.stored)).trimmed(), Q(c.saved)) << c.name;
        // An unreadable value opens as an empty list.
        const QString key = Q(c.stored).section(QLatin1Char('='), 0, 0);
        // section() cuts the key off at the first equals sign, giving payorder.receiverrule for
        // the first row. The check covers the key alone: a load of broken XML must not throw and
        // the property must still be written, whatever follows the sign.
        EXPECT_TRUE(c.loadSave(key + QStringLiteral("=<not xml")).startsWith(key + QStringLiteral("="))) << c.name;
    }
}

TEST(NameRuleLists, NamesCaptionsAndColumns)
{
    nameruletest::TServer server;
    TPageHost<Tfrm_OutPayOrderRecNameRuleForm> rec;
    EXPECT_EQ(rec.Names().trimmed(), QStringLiteral("payorder.receiverrule"));
    EXPECT_EQ(rec.page->Caption(), Q("Правило формирования  получателя"));
    EXPECT_EQ(rec.page->fr_Rules_->ObjectName(), QStringLiteral("RECNAMERULEDOC"));
    Ndbgrid::TNDBGrid* grid = rec.page->fr_Rules_->Grid();
    // ASSERT stops the test here when the count is off, since the lines below index columns up to
    // 7 and would otherwise reach past the end of a shorter grid.
    ASSERT_EQ(grid->ColumnCount(), 10);
    EXPECT_EQ(grid->Column(0).FieldName, QStringLiteral("ACCTYPE"));
    EXPECT_FALSE(grid->Column(2).Visible); // MBT_FLAG
    EXPECT_EQ(grid->Column(7).FieldName, QStringLiteral("UFK_ACC_ID"));

    TPageHost<TAssetActRecNameRuleForm> asset;
    EXPECT_EQ(asset.page->tsClientOrder->Caption(), Q("ВКД"));
    EXPECT_EQ(asset.page->Caption(), Q("Правило формирования  получателя ВКД"));
    EXPECT_EQ(asset.page->fr_Rules_->ObjectName(), QStringLiteral("ASSETACTRECNAMERULEDOC"));
    EXPECT_EQ(asset.page->fr_Rules_->Grid()->ColumnCount(), 7);

    TPageHost<TOutPayOrderDescRuleForm> desc;
    EXPECT_EQ(desc.Names().trimmed(), QStringLiteral("payorder.descrule"));
    EXPECT_EQ(desc.page->fr_Rules_->ObjectName(), QStringLiteral("OUTPAYORDERDESCRULEDOC"));
    EXPECT_EQ(desc.page->fr_Rules_->Grid()->Column(4).FieldName, QStringLiteral("OUTBUDGET_FLAG"));
    EXPECT_EQ(desc.page->fr_Rules_->Grid()->Column(4).PickList, (QStringList{Q("Нет"), Q("Да")}));
}

TEST(NameRuleLists, FlagsAndTreasuryAccountShowTheirTexts)
{
    nameruletest::TServer server;
    TPageHost<Tfrm_OutPayOrderRecNameRuleForm> host;
    host.SetProps(Q("payorder.receiverrule=<payorder.receiverrules><payorder.receiverrule DOCUMENTCLASS=\"11\" "
                    "ACCTYPE=\"1\" RULE=\"R\" UFK_ACC_ID=\"106\" FOFKFLAG=\"1\" CREDENTIALS_FLAG=\"0\"/>"
                    "</payorder.receiverrules>"));
    auto& ds = *host.page->cds_Rules_;
    ds.First();
    // The row stores the account's ID; the text comes from the ORGACCOUNT rows of TServer, where
    // 106 has this number. Changing that row there breaks this check.
    EXPECT_EQ(ds.FieldByName("UFK_ACC_ID").DisplayText(), QStringLiteral("40702810400000012345"));
    EXPECT_EQ(ds.FieldByName("FOFKFLAG").DisplayText(), Q("Да"));
    EXPECT_EQ(ds.FieldByName("CREDENTIALS_FLAG").DisplayText(), Q("Нет"));
    // The row has no MBT_FLAG. A null flag shows the same text as 0, although the two differ in
    // the saved text, where a null field is left out.
    EXPECT_EQ(ds.FieldByName("MBT_FLAG").DisplayText(), Q("Нет"));
}

// The recipient scan over stored rules (one rule for class 11, types "5,7", no
// account, treasury fields as given).
TEST(NameRuleLists, RecipientScanComparesClassTypesAndTreasuryFields)
{
    // Each stored rule is the partner for particular cases: A has a class and no account, G has
    // neither and stands for all documents, and B has an account, which takes it out of the scan.
    const char* stored
        = "payorder.receiverrule=<payorder.receiverrules>"
          "<payorder.receiverrule DOCUMENTCLASS=\"11\" ACCTYPE=\"5,7\" RULE=\"A\" UFK_ACCTYPE=\"2\" FOFKFLAG=\"0\" "
          "CREDENTIALS_FLAG=\"0\"/>"
          "<payorder.receiverrule ACCTYPE=\"1\" RULE=\"G\" FOFKFLAG=\"0\" CREDENTIALS_FLAG=\"0\"/>"
          "<payorder.receiverrule DOCUMENTCLASS=\"12\" ACCOUNT=\"40702\" ACCTYPE=\"2\" RULE=\"B\"/>"
          "</payorder.receiverrules>";
    // The type lists are compared item by item: "1,5" against "5,7" shares 5, so the message names
    // 5 and not the whole list. The class is not searched in: "1" does not meet "11". UFK_ACCTYPE
    // is absent from both the general rule G and the rule that clashes with it, so two absent
    // values count as equal there.
    const TTakeCase cases[] = {
        {"same class, a shared type",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1,5"}, {"RULE", "N"}, {"UFK_ACCTYPE", "2"}, {"FOFKFLAG", "0"},
                {"CREDENTIALS_FLAG", "0"}},
            "Для класса документа  \"11\" уже существует правило с типом счета \"5\"."},
        {"ЛСФО flag differs",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1,5"}, {"RULE", "N"}, {"UFK_ACCTYPE", "2"}, {"FOFKFLAG", "1"},
                {"CREDENTIALS_FLAG", "0"}},
            ""},
        {"МБТ and remark take no part",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "7"}, {"RULE", "N"}, {"UFK_ACCTYPE", "2"}, {"FOFKFLAG", "0"},
                {"CREDENTIALS_FLAG", "0"}, {"MBT_FLAG", "1"}, {"REMARK", "x"}},
            "Для класса документа  \"11\" уже существует правило с типом счета \"7\"."},
        {"a rule without class meets only the rule without class",
            {{"ACCTYPE", "1"}, {"RULE", "N"}, {"FOFKFLAG", "0"}, {"CREDENTIALS_FLAG", "0"}, {"REMARK", "other"}},
            "Уже существует общее правило для всех документов с типом счета \"1\"."},
        {"class is compared as a whole text",
            {{"DOCUMENTCLASS", "1"}, {"ACCTYPE", "5"}, {"RULE", "N"}, {"UFK_ACCTYPE", "2"}, {"FOFKFLAG", "0"},
                {"CREDENTIALS_FLAG", "0"}},
            ""},
        {"a rule with an account is never reported",
            {{"DOCUMENTCLASS", "11"}, {"ACCOUNT", "123"}, {"ACCTYPE", "5"}, {"RULE", "N"}, {"UFK_ACCTYPE", "2"},
                {"FOFKFLAG", "0"}, {"CREDENTIALS_FLAG", "0"}},
            ""},
        {"a stored rule with an account is not compared", {{"DOCUMENTCLASS", "12"}, {"ACCTYPE", "2"}, {"RULE", "N"}},
            ""},
    };
    // Each case gets its own page with the same three rules, so a rule that is taken does not
    // become a partner for the cases after it.
    ExpectTakes<Tfrm_OutPayOrderRecNameRuleForm>(stored, cases);

    // The row being changed is not compared with itself.
    nameruletest::TServer server;
    TPageHost<Tfrm_OutPayOrderRecNameRuleForm> host;
    host.SetProps(Q(stored));
    // Row 0 is rule A. Its id goes to StoreRow where Take passes -1 for a new row, which is how
    // the scan knows the row to skip.
    const int64_t first = host.page->str_Rules_->GetRowID(0);
    // As a new row this rule would be refused: it has class 11, shares type 5 with A and has equal
    // treasury fields, just like the first case above.
    TRule same({{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "5"}, {"RULE", "A2"}, {"UFK_ACCTYPE", "2"}, {"FOFKFLAG", "0"},
        {"CREDENTIALS_FLAG", "0"}});
    EXPECT_NO_THROW(host.page->fr_Rules_->StoreRow(same.e, first));
}

TEST(NameRuleLists, UniqueKeysAndTheScansThatNeverReport)
{
    // The asset-act rows carry no subsidy or card flags: only the unique key refuses.
    nameruletest::TServer server;
    TPageHost<TAssetActRecNameRuleForm> asset;
    // The three calls build on each other and must keep this order: the first puts in the row that
    // the third meets.
    EXPECT_EQ(Take(asset, {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1,5"}, {"RULE", "A"}}), QString());
    // Type 1 is shared with "1,5", yet the rule is taken: no scan reports it, and the key takes
    // the type list as one text, in which "1" and "1,5" differ.
    EXPECT_EQ(Take(asset, {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1"}, {"RULE", "B"}}), QString());
    EXPECT_EQ(Take(asset, {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "1,5"}, {"RULE", "C"}, {"REMARK", "r"}}),
        Q("Данное правило уже существует."));

    // The recipient key leaves МБТ out: rows differing only in it clash.
    TPageHost<Tfrm_OutPayOrderRecNameRuleForm> rec;
    // Both rules have an account, which keeps them out of the duplicate scan, so the second
    // refusal comes from the unique key and carries its message.
    EXPECT_EQ(
        Take(rec, {{"DOCUMENTCLASS", "12"}, {"ACCOUNT", "1"}, {"ACCTYPE", "2"}, {"RULE", "A"}, {"MBT_FLAG", "0"}}),
        QString());
    EXPECT_EQ(
        Take(rec, {{"DOCUMENTCLASS", "12"}, {"ACCOUNT", "1"}, {"ACCTYPE", "2"}, {"RULE", "B"}, {"MBT_FLAG", "1"}}),
        Q("Данное правило уже существует."));
}

TEST(NameRuleLists, PurposeScanComparesMbtSubsidyAndCardButNotOffBudget)
{
    const char* stored = "payorder.descrule=<payorder.descrules><payorder.descrule DOCUMENTCLASS=\"11\" ACCTYPE=\"5\" "
                         "RULE=\"P\" MBT_FLAG=\"0\" OUTBUDGET_FLAG=\"0\" AUBU_FLAG=\"0\" CARD_FLAG=\"0\"/>"
                         "</payorder.descrules>";
    // OUTBUDGET_FLAG takes no part, so a rule with 1 still meets the stored 0 and is refused over
    // type 5. In "all equal" the list "7,5" meets "5" whatever the order of its items. The last
    // case leaves CARD_FLAG out: a null flag does not equal the stored 0, so the rule is taken.
    const TTakeCase cases[] = {
        {"card flags differ",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "5"}, {"RULE", "Q"}, {"MBT_FLAG", "0"}, {"OUTBUDGET_FLAG", "0"},
                {"AUBU_FLAG", "0"}, {"CARD_FLAG", "1"}},
            ""},
        {"only the off-budget flag differs",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "5"}, {"RULE", "Q"}, {"MBT_FLAG", "0"}, {"OUTBUDGET_FLAG", "1"},
                {"AUBU_FLAG", "0"}, {"CARD_FLAG", "0"}},
            "Для класса документа  \"11\" уже существует правило с типом счета \"5\"."},
        {"all equal",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "7,5"}, {"RULE", "Q"}, {"MBT_FLAG", "0"}, {"OUTBUDGET_FLAG", "0"},
                {"AUBU_FLAG", "0"}, {"CARD_FLAG", "0"}},
            "Для класса документа  \"11\" уже существует правило с типом счета \"5\"."},
        {"a missing flag never matches",
            {{"DOCUMENTCLASS", "11"}, {"ACCTYPE", "5"}, {"RULE", "Q"}, {"MBT_FLAG", "0"}, {"OUTBUDGET_FLAG", "1"},
                {"AUBU_FLAG", "0"}},
            ""},
    };
    ExpectTakes<TOutPayOrderDescRuleForm>(stored, cases);
}

} // namespace
