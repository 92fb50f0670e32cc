// The request recipient naming rules: the family of seven lists (keys, documents,
// tabs, stored text, account kinds) and the one editor that behaves per request class.
#include "pages/paydoc/RequestRecNameRuleList_Form.h"
#include "pages/paydoc/RequestRecNameRule_Form.h"
#include "pages/paydoc/tests/namerule_server.h"

#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/graphics.h"

#include <gtest/gtest.h>

namespace {

using namespace nameruletest;

template <class T> void ExpectList(int requestClass, const char* tab)
{
    nameruletest::TServer server;
    TPageHost<T> host;
    const QString key = QStringLiteral("request.%1.recnamerule").arg(requestClass);
    EXPECT_EQ(host.Names().trimmed(), key);
    EXPECT_EQ(host.page->tsClientOrder->Caption(), Q(tab));
    EXPECT_EQ(host.page->fr_Rules_->ObjectName(),
        QString::fromLatin1(RequestRecNameRuleList_Form::ListOf(requestClass).docName));
    host.SetProps(key + QStringLiteral("=<") + key + QStringLiteral("s><") + key
        + QStringLiteral(" ACCKIND=\"5\" PAY_ACCTYPE=\"5,7\" ACCTYPE_DEF=\"0\" CLASS_DEF=\"1\" ACCTYPE=\"2\" "
                         "RULE=\"R\" MBT_FLAG=\"0\"/></")
        + key + QStringLiteral("s>"));
    EXPECT_EQ(host.Props().trimmed(),
        key + QStringLiteral("=<") + key + QStringLiteral("s><") + key
            + QStringLiteral(" RULE=\"R\" ACCTYPE=\"2\" CLASS_DEF=\"1\" ACCTYPE_DEF=\"0\" "
                             "PAY_ACCTYPE=\"5,7\" ACCKIND=\"5\"/></")
            + key + QStringLiteral("s>"));
    auto& ds = *host.page->cds_Rules_;
    ds.First();
    EXPECT_EQ(ds.FieldByName("ACCKIND").DisplayText(), Q("Бюджетный,Для выдачи наличных"));
    EXPECT_EQ(ds.FieldByName("ACCTYPE").DisplayText(), Q("Расчетный счет"));
    EXPECT_EQ(ds.FieldByName("CLASS_DEF").DisplayText(), Q("Да"));
    // Only the unique key refuses: a remark or a rule text alone does not make a rule.
    xml::Document doc;
    EXPECT_THROW(host.page->fr_Rules_->StoreRow(
                     Element(doc,
                         {{"ACCKIND", "5"}, {"PAY_ACCTYPE", "5,7"}, {"ACCTYPE_DEF", "0"}, {"CLASS_DEF", "1"},
                             {"ACCTYPE", "2"}, {"RULE", "other"}, {"REMARK", "r"}}),
                     -1),
        vcl::Exception);
    EXPECT_NO_THROW(host.page->fr_Rules_->StoreRow(Element(doc,
                                                       {{"ACCKIND", "1"}, {"PAY_ACCTYPE", "5,7"}, {"ACCTYPE_DEF", "0"},
                                                           {"CLASS_DEF", "1"}, {"ACCTYPE", "2"}, {"RULE", "other"}}),
        -1));
    EXPECT_EQ(host.page->fr_Rules_->Grid()->Column(0).FieldName, QStringLiteral("PAY_ACCTYPE"));
}

TEST(RequestRecNameRuleLists, EveryMemberOfTheFamily)
{
    ExpectList<Tfrm_BudgRequestRecRuleList>(11, "Заявка на оплату расходов");
    ExpectList<Tfrm_PayRequestRecRuleList>(75, "Заявка на списание спецсредств");
    ExpectList<Tfrm_SrcRequestRecRuleList>(118, "Заявка на кассовый расход по источникам");
    ExpectList<Tfrm_IncOrderRecRuleList>(43, "Заявка на возврат по доходам");
    ExpectList<Tfrm_SrcDebtRecRuleList>(80, "Заявка на возврат по источникам ");
    ExpectList<Tfrm_AuBuCashRequestRecRuleList>(194, "Заявка БУ/АУ на получение наличных денег");
    ExpectList<Tfrm_AuBuFundsRequestRecRuleList>(195, "Заявка БУ/АУ на выплату средств");
    EXPECT_THROW(RequestRecNameRuleList_Form::ListOf(12), vcl::Exception);
}

struct TEditor : nameruletest::TRuleEditor<Tfrm_RequestRecNameRule> {
    explicit TEditor(const QString& params) : TRuleEditor(QStringLiteral("REQUESTRECNAMERULEDOC"), params) { }
};

TEST(RequestRecNameRuleEditor, RequestClassSetsLimitsAndLocks)
{
    struct {
        const char* params;
        int requestClass;
        const char* payTypes;
        const char* classes;
        bool classLocked, defaultChecked, defaultEnabled;
    } cases[] = {
        {"", 0, "MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;8;9", "", false, false, true},
        {"CLASS=11", 11, "MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;8;9", "\"ID_LIST=10,77,78,52,56,156,93\"", false,
            false, true},
        {"X=1,CLASS=75", 75, "MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;8;9", "", true, true, false},
        {"CLASS=43", 43, "MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;9", "\"ID_LIST=56,6\"", false, false, true},
        {"CLASS=80", 80, "MULTISELECT=1,DISABLED_LIST=1;2;3;4;5;6;8;9", "\"ID_LIST=52,56,156,93,203\"", false, false,
            true},
        {"CLASS=195", 195, "MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;8;9", "\"ID_LIST=195\"", true, false, false},
        {"CLASS=x", 0, "MULTISELECT=1,DISABLED_LIST=1;2;3;4;6;7;8;9", "", false, false, true},
    };
    for (const auto& c : cases) {
        TEditor e(QString::fromLatin1(c.params));
        e.Load({{"DOCUMENTCLASS", "52"}, {"ID", "1"}});
        EXPECT_EQ(e.form.RequestClass(), c.requestClass) << c.params;
        EXPECT_EQ(e.form.edtPayAccType->RefParams().Text(), QString::fromLatin1(c.payTypes)) << c.params;
        EXPECT_EQ(e.form.edtDocumentClasses->RefParams().Text(), QString::fromLatin1(c.classes)) << c.params;
        EXPECT_EQ(e.form.edtDocumentClasses->ReadOnly(), c.classLocked) << c.params;
        EXPECT_EQ(e.form.cbxClassDef->Checked(), c.defaultChecked) << c.params;
        EXPECT_EQ(e.form.cbxClassDef->Enabled(), c.defaultEnabled) << c.params;
        EXPECT_EQ(e.form.clbAccKind->Count(), 4) << c.params;
        EXPECT_FALSE(e.form.cbxMbtFlag->Visible());
        // The field names are those of the request class.
        EXPECT_TRUE(
            e.server.With("get_description")
                .value(0)
                .contains(
                    QStringLiteral("class=\"%1\" SPAWN_PAYORDER=\"RecName\" FOR_PAYORDERS=\"0\"").arg(c.requestClass)))
            << c.params;
    }
    // Request class 195: a stored rule of another class is shown and saved with 195.
    TEditor e(QStringLiteral("CLASS=195"));
    e.Load({{"DOCUMENTCLASS", "52"}, {"PAY_ACCTYPE", "5"}, {"ACCTYPE", "2"}, {"RULE", "R"}, {"ID", "1"}});
    e.form.FormShow(nullptr);
    EXPECT_TRUE(e.form.edtDocumentClasses->ReadOnly());
    EXPECT_EQ(e.Save().getAttribute("DOCUMENTCLASS"), "195");
    // Request class 75: the rule saves as one for all classes.
    TEditor p(QStringLiteral("CLASS=75"));
    p.Load({{"PAY_ACCTYPE", "5"}, {"ACCTYPE", "2"}, {"RULE", "R"}, {"CLASS_DEF", "0"}, {"ID", "1"}});
    EXPECT_EQ(p.Save().getAttribute("CLASS_DEF"), "1");
}

TEST(RequestRecNameRuleEditor, AccountKindsAndTheDefaultBoxes)
{
    TEditor e(QStringLiteral("CLASS=11"));
    e.Load({{"ACCKIND", "5"}, {"PAY_ACCTYPE", "5"}, {"ACCTYPE", "2"}, {"RULE", "R"}, {"ID", "1"}});
    EXPECT_EQ(e.form.Caption(), Q("Редактирование правила формирования получателя"));
    EXPECT_TRUE(e.form.clbAccKind->Checked(0));
    EXPECT_FALSE(e.form.clbAccKind->Checked(1));
    EXPECT_TRUE(e.form.clbAccKind->Checked(2));
    EXPECT_TRUE(e.form.clbAccKind->Enabled());
    EXPECT_EQ(e.form.clbAccKind->Color(), vcl::clWhite);
    e.form.clbAccKind->SetChecked(3, true);
    EXPECT_EQ(e.Save().getAttribute("ACCKIND"), "13");

    // A chosen recipient account clears the type and the kinds and locks both.
    e.form.edtAccount->SetValue(QStringLiteral("104"));
    EXPECT_TRUE(e.form.edtAccType->ReadOnly());
    EXPECT_FALSE(e.form.clbAccKind->Enabled());
    EXPECT_EQ(e.form.clbAccKind->Color(), vcl::clInactiveCaptionText);
    EXPECT_TRUE(e.form.cds_->FieldByName("ACCTYPE").IsNull());
    EXPECT_EQ(e.Save().getAttribute("ACCKIND"), "0");

    // "По-умолчанию для всех счетов получателей" empties account, type and kinds;
    // unchecking it gives none of them back.
    e.form.cbxAcctypeDef->Toggle();
    EXPECT_TRUE(e.form.edtAccount->ReadOnly());
    EXPECT_TRUE(e.form.cds_->FieldByName("ACCOUNT_ID").IsNull());
    e.form.cbxAcctypeDef->Toggle();
    EXPECT_FALSE(e.form.edtAccount->ReadOnly());
    EXPECT_FALSE(e.form.edtAccType->ReadOnly());
    EXPECT_TRUE(e.form.cds_->FieldByName("ACCOUNT_ID").IsNull());

    // "По умолчанию" empties and locks the class.
    e.form.edtDocumentClasses->SetValue(QStringLiteral("52"));
    e.form.cbxClassDef->Toggle();
    EXPECT_TRUE(e.form.edtDocumentClasses->ReadOnly());
    EXPECT_TRUE(e.form.cds_->FieldByName("DOCUMENTCLASS").IsNull());
    e.form.cbxClassDef->Toggle();
    EXPECT_FALSE(e.form.edtDocumentClasses->ReadOnly());
}

TEST(RequestRecNameRuleEditor, ValidateRefusesWhileOpenAndKeepsTheAccountLock)
{
    TEditor e(QStringLiteral("CLASS=11"));
    e.Load({});
    EXPECT_EQ(e.form.Caption(), Q("Новое правило формирования получателя"));
    EXPECT_FALSE(e.Refusal().isEmpty()); // no payer types, recipient type or rule
    e.form.edtPayAccType->SetValue(QStringLiteral("5"));
    e.form.edtRule->SetText(QStringLiteral("%NAME%"));
    EXPECT_FALSE(e.Refusal().isEmpty()); // the recipient type is still missing
    e.form.cbxAcctypeDef->Toggle(); // ... unless the rule is for all accounts
    EXPECT_EQ(e.Refusal(), QString());
    EXPECT_TRUE(e.form.edtAccount->ReadOnly());

    // A refused write leaves the account edit as locked as it was.
    e.form.edtRule->SetText(QString());
    xml::Element out = Element(e.doc, {});
    EXPECT_THROW(e.form.FormToXML(out), vcl::Exception);
    EXPECT_TRUE(e.form.edtAccount->ReadOnly());
}

} // namespace
