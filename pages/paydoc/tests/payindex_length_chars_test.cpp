// The payment identifier, basis length and allowed characters pages: their tables of
// stored text, control states and saved text, and the rules their tables cannot say.
#include "pages/base/testing/pagekit.h"
#include "pages/paydoc/AllowedChars_Form.h"
#include "pages/paydoc/CheckBaseLength_Form.h"
#include "pages/paydoc/PayIndexParams_Form.h"

#include <gtest/gtest.h>

using Pagetesting::RunCase;
using Pagetesting::TPageHost;

namespace {

using Case = Pagetesting::TCase;

// The server of the reference edits: it knows no rows, so the edits show their keys.
using TReferences = Pagetesting::TScriptedServer;

TEST(PayIndexPage, StoredStatesSaved)
{
    // A row gives the stored lines, the control states after loading and the lines saved back; it
    // may name just the ones it is about. The level numbers do not run the same way in each combo:
    // ufk.grant_nonexistent_kbk has 0 for Жесткий and 2 for Нет, while payment.other_payment has 2
    // for Жесткий. With nothing stored the zero KBK box is ticked and the empty KBK box is not,
    // and text that is no number leaves the zero KBK box ticked as well.
    const Case cases[] = {
        {"nothing stored", {},
            {"cbxGrantNonExistingKBK=Жесткий", "cmbPayType=Пусто", "cmbCheckAdmCode=Предупреждающий",
                "cmbOtherPayment=Предупреждающий", "cbxGrantZeroKBK=[x]", "cbxGrantEmptyKBK=[ ]", "edtMaxGrndDocNum=1",
                "cmbCompareOKATO=Нет", "edtFill_IDP=Нет", "cmbCheckIBClassification=Нет", "cmbBudget=Нет",
                "cmbOutBudget=Нет", "edtDocumentClasses=", "edtOrgAccTypesForFillField104=", "cbxFillPIAdmCode=[ ]",
                "cbxIBFillClassification=[ ]"},
            {"payment.check_payindex_in_ref=0", "stateservice.check_payindex_in_ref=0",
                "payment.check_payindex_in_class=", "ufk.grant_nonexistent_kbk=0", "expcontrol.auto.fill.pi.okato=0",
                "payment.compare_okato=0", "budgreq.check_fill_IDP=0", "ufk.payindex_form=0",
                "ufk.fill_field_104_org_acc_types=", "ufk.fill_field_104=0", "ufk.fill_field_104_outbudget=0",
                "expcontrol.fill.pi.admcode=0", "payorder.max_grnd_doc_num=1", "payment.other_payment=1",
                "payment.paytype_control=1", "purposefulgrant.fill_payindex=0", "purposefulgrant.check.payindex.kbk=0",
                "payment.check_adm_code=1", "payindex.grant.empty.kbk=0", "payindex.grant.zero.kbk=1"}},
        {"levels, flags and lists as stored",
            {"ufk.grant_nonexistent_kbk=2", "payment.paytype_control=2", "payment.check_adm_code=0",
                "payment.other_payment=2", "payindex.grant.zero.kbk=0", "payindex.grant.empty.kbk=1",
                "payorder.max_grnd_doc_num=15", "payment.check_payindex_in_class=11,12",
                "ufk.fill_field_104_org_acc_types=1,5", "ufk.fill_field_104=2", "payment.check_payindex_in_ref=1"},
            {"cbxGrantNonExistingKBK=Нет", "cmbPayType=Значение \"0\"", "cmbCheckAdmCode=Нет",
                "cmbOtherPayment=Жесткий", "cbxGrantZeroKBK=[ ]", "cbxGrantEmptyKBK=[x]", "edtMaxGrndDocNum=15",
                "edtDocumentClasses=11,12", "edtOrgAccTypesForFillField104=1,5", "cmbBudget=Жесткий",
                "cbxIgnorePayIndexErrors=[x]"},
            {"ufk.grant_nonexistent_kbk=2", "payment.paytype_control=2", "payment.check_adm_code=0",
                "payment.other_payment=2", "payindex.grant.zero.kbk=0", "payindex.grant.empty.kbk=1",
                "payorder.max_grnd_doc_num=15", "payment.check_payindex_in_class=11,12",
                "ufk.fill_field_104_org_acc_types=1,5", "ufk.fill_field_104=2", "payment.check_payindex_in_ref=1"}},
        {"zero KBK ticked by garbage", {"payindex.grant.zero.kbk=abc"}, {"cbxGrantZeroKBK=[x]"},
            {"payindex.grant.zero.kbk=1"}},
        {"both fill keys: the budget classification wins",
            {"expcontrol.fill.pi.admcode=1", "purposefulgrant.fill_payindex=1"},
            {"cbxFillPIAdmCode=[ ], disabled", "cbxIBFillClassification=[x]"},
            {"expcontrol.fill.pi.admcode=0", "purposefulgrant.fill_payindex=1"}},
        {"the administrator code alone", {"expcontrol.fill.pi.admcode=1"},
            {"cbxFillPIAdmCode=[x]", "cbxIBFillClassification=[ ], disabled"},
            {"expcontrol.fill.pi.admcode=1", "purposefulgrant.fill_payindex=0"}},
    };
    TReferences server;
    Pagetesting::RunCases<TPayIndexParamsForm>(cases);
}

TEST(PayIndexPage, ChoicesAndExclusion)
{
    TReferences server;
    TPageHost<TPayIndexParamsForm> host;
    auto* p = host.page;
    EXPECT_EQ(p->Caption(), QStringLiteral("Идентификатор платежа"));
    host.SetProps(QStringLiteral("ufk.grant_nonexistent_kbk=2"));
    host.Find<vcl::TComboBox>(QStringLiteral("cbxGrantNonExistingKBK"))->SetItemIndex(1); // "Предупреждающий"
    // The closing line break is part of the match, so a value that merely begins with 1 would not
    // pass.
    EXPECT_TRUE(host.Props().contains(QStringLiteral("ufk.grant_nonexistent_kbk=1\r\n")));

    p->cbxIBFillClassification->SetChecked(true);
    EXPECT_FALSE(p->cbxFillPIAdmCode->Enabled());
    p->cbxIBFillClassification->SetChecked(false);
    EXPECT_TRUE(p->cbxFillPIAdmCode->Enabled());
    p->cbxIBFillClassification->SetChecked(true);
    p->cbxFillPIAdmCode->SetEnabled(true); // as if the user could tick it anyway
    p->cbxFillPIAdmCode->SetChecked(true);
    // The later tick wins: the box ticked before is cleared and disabled, so the two do not stay
    // ticked together.
    EXPECT_FALSE(p->cbxIBFillClassification->Enabled());
    EXPECT_FALSE(p->cbxIBFillClassification->Checked());
    // Unticking only gives the other box back for use; the mark it lost is not restored.
    p->cbxFillPIAdmCode->SetChecked(false);
    EXPECT_TRUE(p->cbxIBFillClassification->Enabled());
    EXPECT_FALSE(p->cbxIBFillClassification->Checked());
}

TEST(PayIndexPage, PayTypeEnabling)
{
    using PayIndexParams_Form::PayTypeEnabled;
    struct E {
        const char* classes;
        bool ref, stateRef;
        int other, fill;
        bool enabled;
    };
    // The first row has every condition off; each of the others turns on a single one, which shows
    // that any of the five is enough by itself.
    const E rule[] = {
        {"", false, false, 0, 0, false},
        {"11", false, false, 0, 0, true},
        {"", true, false, 0, 0, true},
        {"", false, true, 0, 0, true},
        {"", false, false, 1, 0, true},
        {"", false, false, 0, 2, true},
    };
    for (const E& e : rule)
        EXPECT_EQ(PayTypeEnabled(QString::fromUtf8(e.classes), e.ref, e.stateRef, e.other, e.fill), e.enabled)
            << e.classes << e.ref << e.stateRef << e.other << e.fill;

    // At the end of the load, whatever the handlers met on the way.
    TReferences server;
    TPageHost<TPayIndexParamsForm> host;
    auto* p = host.page;
    // payment.other_payment has to be stored as 0 in these loads: left out it defaults to 1, which
    // by itself enables the pay type and would hide the condition under test.
    host.SetProps(QStringLiteral("payment.other_payment=0\r\nbudgreq.check_fill_IDP=0"));
    EXPECT_FALSE(p->cmbPayType->Enabled());
    host.SetProps(QStringLiteral("payment.other_payment=0\r\npayment.check_payindex_in_class=11"));
    EXPECT_TRUE(p->cmbPayType->Enabled());
    // The same page is loaded again without the class list, so the 11 of the load before must no
    // longer count in the rule.
    host.SetProps(QStringLiteral("payment.other_payment=0"));
    EXPECT_FALSE(p->cmbPayType->Enabled());
    // The user's changes re-evaluate it.
    p->edtDocumentClasses->SetValue(QStringLiteral("12"));
    EXPECT_TRUE(p->cmbPayType->Enabled());
    // Each condition is set and then taken back, so the next one starts from a disabled control.
    p->edtDocumentClasses->Clear();
    EXPECT_FALSE(p->cmbPayType->Enabled());
    p->cbxIgnorePayIndexErrors4StateServiceRef->SetChecked(true);
    EXPECT_TRUE(p->cmbPayType->Enabled());
    p->cbxIgnorePayIndexErrors4StateServiceRef->SetChecked(false);
    EXPECT_FALSE(p->cmbPayType->Enabled());
    p->cbxGrantEmptyKBK->SetChecked(true); // calls it too, without entering the rule
    EXPECT_FALSE(p->cmbPayType->Enabled());
}

TEST(PayIndexPage, Validation)
{
    const QString message = QStringLiteral(
        "Максимальная длина номера документа в идентификаторе платежа должна быть в пределах от 1 до 15 символов");
    // Both sides of each limit are tried: 0 and 1, 15 and 16. Empty text and text that is no
    // number are refused with the same message.
    const std::pair<const char*, bool> cases[]
        = {{"", false}, {"0", false}, {"1", true}, {"15", true}, {"16", false}, {"abc", false}};
    TReferences server;
    TPageHost<TPayIndexParamsForm> host;
    host.SetProps(QString());
    for (const auto& [text, ok] : cases) {
        SCOPED_TRACE(text);
        host.page->edtMaxGrndDocNum->SetText(QString::fromUtf8(text));
        QString msg;
        EXPECT_EQ(host.page->Validate(msg), ok);
        EXPECT_EQ(msg, ok ? QString() : message);
    }
}

TEST(BaseLengthPage, StoredStatesSaved)
{
    // The stored values of the 199 pair, 100 and 0, are dropped, and it is saved as a copy of the
    // 198 pair, 150 and 2. The defaults differ as well: length 196 falls back to 210 with control
    // type 0 (Нет), the others to 0 with type 1 (Игнорируемый).
    const Case cases[] = {
        {"nothing stored", {},
            {"edtMaxLenDesc196=210", "edtMaxLenDesc198=0", "edtMaxLenDesc7=0", "cmbMaxLenDesc196CT=Нет",
                "cmbMaxLenDesc198CT=Игнорируемый", "cmbMaxLenDesc7CT=Игнорируемый"},
            {"description_length.196=210", "description_length.196.controltype=0", "description_length.198=0",
                "description_length.198.controltype=1", "description_length.199=0",
                "description_length.199.controltype=1", "description_length.7=0",
                "description_length.7.controltype=1"}},
        {"the 199 pair mirrors the 198 pair",
            {"description_length.198=150", "description_length.198.controltype=2", "description_length.199=100",
                "description_length.199.controltype=0"},
            {"edtMaxLenDesc198=150", "cmbMaxLenDesc198CT=Жесткий"},
            {"description_length.198=150", "description_length.199=150", "description_length.198.controltype=2",
                "description_length.199.controltype=2"}},
        {"not numbers",
            {"description_length.196=abc", "description_length.198=x",
                "description_length.7=", "description_length.7.controltype=z"},
            {"edtMaxLenDesc196=210", "edtMaxLenDesc198=0", "edtMaxLenDesc7=0", "cmbMaxLenDesc7CT=Игнорируемый"},
            {"description_length.196=210", "description_length.198=0", "description_length.7=0"}},
    };
    Pagetesting::RunCases<TfrmCheckBaseLength>(cases);

    // The 198 and 7 lengths keep what the edit shows when the stored text is no number.
    TPageHost<TfrmCheckBaseLength> host;
    host.SetProps(QStringLiteral("description_length.198=120\r\ndescription_length.7=30"));
    // This load gives 198 as text that is no number and leaves 7 out; both edits keep the earlier
    // 120 and 30. In the table the same kind of text gives 0, as no length was shown before it.
    host.SetProps(QStringLiteral("description_length.198=abc"));
    EXPECT_EQ(host.page->edtMaxLenDesc198->GetAsString(), QStringLiteral("120"));
    EXPECT_EQ(host.page->edtMaxLenDesc7->GetAsString(), QStringLiteral("30"));
    // The order of the names counts as well as the set. SkipEmptyParts drops the empty piece after
    // a closing line break.
    EXPECT_EQ(host.Names().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
        (QStringList{"description_length.196", "description_length.196.controltype", "description_length.198",
            "description_length.198.controltype", "description_length.199", "description_length.199.controltype",
            "description_length.7", "description_length.7.controltype"}));
}

TEST(AllowedChars, Split)
{
    using AllowedChars_Form::JoinAllowedChars;
    using AllowedChars_Form::SplitAllowedChars;
    // A line holds at most 55 units: 120 gives 55, 55 and 10. At 110 no empty third line follows,
    // while empty text still gives one empty line and not an empty list.
    const std::pair<int, QList<int>> cases[] = {
        {0, {0}},
        {55, {55}},
        {56, {55, 1}},
        {110, {55, 55}},
        {120, {55, 55, 10}},
    };
    for (const auto& [n, lengths] : cases) {
        QString text;
        // The letters run in cycles of 32, which does not divide 55, so the second line starts at
        // offset 55 % 32 = 23 of the cycle and not at its beginning. Lost or swapped lines
        // therefore show up in the joined text.
        for (int i = 0; i < n; ++i)
            text += QChar(u'А' + i % 32);
        const QStringList lines = SplitAllowedChars(text);
        QList<int> got;
        for (const QString& l : lines)
            got << int(l.size());
        EXPECT_EQ(got, lengths) << n;
        EXPECT_EQ(JoinAllowedChars(lines), text) << n;
    }
    // Characters outside the basic plane count as two units, as the class library counts.
    const QString wide = QString(54, QLatin1Char('a')) + QString::fromUtf8("😀");
    // 54 letters and a surrogate pair make 56 units, one over the limit, hence a second line;
    // counted as characters they would be 55 and fit in one.
    EXPECT_EQ(SplitAllowedChars(wide).size(), 2);
}

TEST(AllowedChars, Page)
{
    TPageHost<TfrmAllowedChars> host;
    auto* memo = host.page->memoAllowedChars;
    EXPECT_FALSE(memo->WordWrap());
    const QString stored = QString(60, QLatin1Char('x'));
    // Loading 60 characters splits them over two memo lines, 55 and 5, yet saving gives the single
    // stored value back.
    RunCase(*host.page, {QStringLiteral("chars.allowed=") + stored}, {}, {QStringLiteral("chars.allowed=") + stored});
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Lines()[0].size(), 55);
    // A line typed at the end goes to the end of the stored text.
    memo->Lines().Add(QStringLiteral("№;"));
    // The second line has just 5 characters, but the added text is a third line in the memo;
    // saving joins all three without breaks. The \r\n at the end closes the property and is not
    // part of the value.
    EXPECT_EQ(host.Props(), QStringLiteral("chars.allowed=") + stored + QStringLiteral("№;\r\n"));
    // Loading nothing into the same page must empty the memo, which still holds the earlier lines,
    // and the key is saved with an empty value.
    RunCase(*host.page, {}, {"memoAllowedChars="}, {"chars.allowed="});
}

} // namespace
