// The domain data modules, code utilities and filter frames over a scripted server.
#include "platform/domain/budget_dm.h"
#include "platform/domain/budgetcodesfilterframe.h"
#include "platform/domain/budgetcodeutils.h"
#include "platform/domain/client_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/domain/zeb2sys_dm.h"
#include "platform/domain/zebconst.h"

#include "platform/vcl/actions.h"
#include "platform/vcl/stdctrls.h"

#include "scriptedrefs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Call this after the server is constructed and before the first read. The BUDGET rows differ on
// purpose: 1 is complete, 3 lacks the access mode and the organisation, and 4 holds texts where
// numbers are expected.
void SeedRefs(Domaintesting::TScriptedRefs& s)
{
    s.refs["BUDGET"] = {R"(ID="1" CAPTION="Бюджет 2026" FINYEAR="2026" ACCESS_MODE="2" ONE_YEAR="0" FO_ORG_ID="12")",
        R"(ID="3" CAPTION="Поселение" FINYEAR="2026" ONE_YEAR="1")",
        R"(ID="4" CAPTION="Без режима" FINYEAR="x" ACCESS_MODE="abc" ONE_YEAR="2" FO_ORG_ID="x")"};
    s.refs["ESTKIND"] = {R"(ID="1" VERSION="3" CAPTION="Получатель")", R"(ID="2" VERSION="1" CAPTION="Распорядитель")"};
    s.refs["ESTIMATE"] = {R"(ID="7" CAPTION="Бланк школы" ORG_ID="12" ESTKIND_ID="1")"};
    s.refs["CONTYPE"] = {R"(ID="1" CAPTION="Муниципальный контракт")"};
    s.refs["CODETYPE"] = {R"(ID="1" NAME="KFSR" CAPTION="Раздел, подраздел" MASK="00.00")",
        R"(ID="2" NAME="KCSR" CAPTION="Целевая статья" MASK="")"};
    s.refs["ZebPURPOSEFULGRANT"] = {R"(ID="5" CODE="00-001" CAPTION="Субвенция")"};
    s.refs["ORGACCTYPE"] = {R"(ID="2" CAPTION="Лицевой счет получателя")"};
}

} // namespace

TEST(DomainModules, ExpenseModuleReadsItsReferences)
{
    Domaintesting::TScriptedRefs s;
    SeedRefs(s);
    auto& dm = Expense_dm::ExpenseDM();
    EXPECT_FALSE(dm.IsBudgetOneYear(1));
    EXPECT_TRUE(dm.IsBudgetOneYear(3));
    EXPECT_FALSE(dm.IsBudgetOneYear(4)); // only "1" is one year
    EXPECT_FALSE(dm.IsBudgetOneYear(99));
    EXPECT_EQ(dm.GetBudgetAccessMode(1), 2);
    EXPECT_EQ(dm.GetBudgetAccessMode(3), 3); // none: full
    EXPECT_EQ(dm.GetBudgetAccessMode(4), 3); // not a number
    EXPECT_EQ(dm.GetBudgetAccessMode(99), 3);
    EXPECT_EQ(dm.GetBudgetCaption(3), QStringLiteral("Поселение"));
    // The financial body's organisation: 0 for none, a non-number or an unknown budget.
    EXPECT_EQ(dm.GetFOOrgID(1), 12);
    EXPECT_EQ(dm.GetFOOrgID(3), 0);
    EXPECT_EQ(dm.GetFOOrgID(4), 0);
    EXPECT_EQ(dm.GetFOOrgID(99), 0);
    EXPECT_EQ(dm.GetConTypeCaption(1), QStringLiteral("Муниципальный контракт"));
    EXPECT_EQ(dm.GetEstimateCaption(7), QStringLiteral("Бланк школы"));
    EXPECT_EQ(dm.GetEstimateOrg(7), 12);
    // An estimate that is not in the reference gives 0 and no error.
    EXPECT_EQ(dm.GetEstimateOrg(8), 0);
    EXPECT_EQ(dm.Budgets().GetRecordCount(), 3);
    auto& kinds = dm.EstKind();
    ASSERT_EQ(kinds.GetRecordCount(), 2);
    EXPECT_EQ(kinds.GetFieldText(0, "VERSION"), QStringLiteral("3"));
    EXPECT_EQ(kinds.GetFieldText(1, "CAPTION"), QStringLiteral("Распорядитель"));
    // The name is matched without regard to case. The assertion must stop the test on failure,
    // since the next line dereferences the result.
    ASSERT_TRUE(dm.CodeKind("kfsr"));
    EXPECT_EQ(dm.CodeKind("KFSR")->Mask, QStringLiteral("00.00"));
    EXPECT_FALSE(dm.CodeKind("KVR"));

    // Captions of codes come from the CODETYPE rows. KDR has no row there, so its own name is
    // returned as the caption.
    EXPECT_EQ(Budget_dm::BudgetDM().GetProfileCoordCaption("EXPENSE_KBK", "KCSR"), QStringLiteral("Целевая статья"));
    EXPECT_EQ(Budget_dm::BudgetDM().GetReferenceCoordCaption("KDR"), QStringLiteral("KDR"));
    EXPECT_EQ(Client_dm::TClientDM::GetPurposefulgrantCode(5), QStringLiteral("00-001"));
    EXPECT_EQ(Client_dm::TClientDM::GetPurposefulgrantCode(6), QString());
    EXPECT_EQ(Zeb2std_dm::ZEB2StdDM().GetAccTypeCaption(2), QStringLiteral("Лицевой счет получателя"));
    ASSERT_EQ(Zeb2std_dm::ZEB2StdDM().AccTypes().size(), 1u);
    // The scripted server resets the reference cache, the system module and the expense module,
    // but not this one, so the test does it itself.
    Zeb2std_dm::ResetZEB2StdDM();
}

TEST(DomainModules, LimDocModuleFollowsTheCachedSwitch)
{
    for (const auto& [value, on] :
        std::vector<std::pair<const char*, bool>>{{"1", true}, {"0", false}, {"", false}, {"2", false}}) {
        // A new server for each value is needed because its constructor drops the cached
        // parameters; otherwise the second pass could read the value of the first.
        Domaintesting::TScriptedRefs s;
        s.params["limdoc.controls.enabled"] = value;
        EXPECT_EQ(Zeb2sys_dm::TZeb2SysDM::LimDocModuleEnabled(), on) << value;
    }
    Domaintesting::TScriptedRefs s;
    // With no such parameter on the server the module counts as disabled.
    EXPECT_FALSE(Zeb2sys_dm::TZeb2SysDM::LimDocModuleEnabled());
}

TEST(DomainModules, CodeUtilities)
{
    Domaintesting::TScriptedRefs s;
    SeedRefs(s);
    EXPECT_EQ(Budgetcodeutils::GetCodeMask("KFSR"), QStringLiteral("00.00"));
    EXPECT_EQ(Budgetcodeutils::GetCodeMask("KCSR"), QString());
    EXPECT_EQ(Budgetcodeutils::GetCodeMask("NONE"), QString());
    // Each 0 of the mask becomes the place character, the dots stay, and the suffix ";0;_"
    // follows. An empty mask gives an empty text without the suffix.
    EXPECT_EQ(Budgetcodeutils::MakeCodeEditMask("00.00"), QStringLiteral("99.99;0;_"));
    EXPECT_EQ(Budgetcodeutils::MakeCodeEditMask(""), QString());
    EXPECT_EQ(Budgetcodeutils::FormatCodeNoDots("01.02 "), QStringLiteral("0102"));
    // Dots are removed from each code, the empty entry is dropped and the rest are joined with a
    // comma and a space. The overload that takes one text splits it at the commas first.
    EXPECT_EQ(Budgetcodeutils::FormatMultiCodeFieldEx(QStringList{"01.02", "", "07.01"}), QStringLiteral("0102, 0701"));
    EXPECT_EQ(Budgetcodeutils::FormatMultiCodeFieldEx(QStringLiteral("0102,0103")), QStringLiteral("0102, 0103"));
}

TEST(DomainModules, ClassSetsHoldTheNamedClasses)
{
    const auto& dir = Zebconst::DirectionClasses();
    const auto& law = Zebconst::LawactClasses();
    // The sizes catch an added or lost class; the loops below check only some chosen members.
    EXPECT_EQ(dir.size(), 28u);
    EXPECT_EQ(law.size(), 24u);
    for (int64_t id : {11, 37, 27, 58, 44, 45, 57, 152})
        EXPECT_NE(std::find(dir.begin(), dir.end(), id), dir.end()) << id;
    for (int64_t id : {11, 37})
        EXPECT_NE(std::find(law.begin(), law.end(), id), law.end()) << id;
}

TEST(FilterFrame, ValuesAndExceptBoxesRoundTrip)
{
    Domaintesting::TScriptedRefs s;
    SeedRefs(s);
    s.refs["KFSR"] = {R"(ID="1" CODE="0102" CAPTION="Функционирование")"};
    Budgetcodesfilterframe::Tfr_ExpBudgetCodesFilter frame(nullptr);
    int changes = 0, exceptChanges = 0;
    // The last argument keeps typed codes. Without it the values "0999", "9999" and "244" used
    // below could not be expected back, because the KFSR reference holds only 0102 and KVR has no
    // rows.
    frame.Init(
        nullptr, [&](vcl::TObject*) { ++changes; }, [&](vcl::TObject*) { ++exceptChanges; }, true);
    EXPECT_EQ(frame.Codes(),
        (QStringList{"KFSR", "KCSR", "KVR", "KESR", "KADMR", "KDF", "KDE", "KDR", "FSR", "PURPOSEFULGRANT"}));
    ASSERT_NE(frame.CodeEdit("KFSR"), nullptr);
    EXPECT_EQ(frame.CodeEdit("KFSR")->Name(), QStringLiteral("cmb_KFSR"));
    EXPECT_EQ(frame.ExceptBox("KFSR")->Name(), QStringLiteral("chk_KFSR"));
    EXPECT_EQ(frame.ExceptBox("KFSR")->Caption(), QStringLiteral("кроме"));
    // The reference of a code need not bear the name of the code.
    EXPECT_EQ(frame.CodeEdit("FSR")->RefName(), QStringLiteral("FINSOURCE"));
    EXPECT_TRUE(frame.CodeEdit("KCSR")->MultiSelect());

    // Known and unknown codes alike come back as stored.
    for (const char* text : {"0102", "0102,0999", "9999", ""}) {
        // The empty text comes last in the loop, so it also shows that setting it clears the value
        // before it.
        frame.SetCodeValue("KFSR", text);
        EXPECT_EQ(frame.CodeValue("KFSR"), QString::fromUtf8(text)) << text;
    }
    // Only the fact that the handler ran is checked, so the number of notifications per set is
    // left open.
    EXPECT_GT(changes, 0);
    // A code typed by hand is kept as typed.
    frame.CodeEdit("KVR")->SetCaption("244");
    EXPECT_EQ(frame.CodeValue("KVR"), QStringLiteral("244"));

    frame.SetExcept("KCSR", true);
    EXPECT_TRUE(frame.Except("KCSR"));
    EXPECT_FALSE(frame.Except("KFSR"));
    EXPECT_EQ(exceptChanges, 1); // a box set from code runs its click, as a user's click does
    frame.ExceptBox("KFSR")->Click();
    EXPECT_EQ(exceptChanges, 2);

    // The grant is stored by id, shown by code; an unknown id is kept.
    frame.SetCodeValue("PURPOSEFULGRANT", "5");
    EXPECT_EQ(frame.CodeEdit("PURPOSEFULGRANT")->Caption(), QStringLiteral("00-001"));
    EXPECT_EQ(frame.CodeValue("PURPOSEFULGRANT"), QStringLiteral("5"));
    // No grant row has the id 77, so there is no code to show for it; the frame has to remember
    // the id itself to give it back.
    frame.SetCodeValue("PURPOSEFULGRANT", "77");
    EXPECT_EQ(frame.CodeValue("PURPOSEFULGRANT"), QStringLiteral("77"));
    // This goes through the edit, as a choice by the user would. The frame must translate the code
    // 00-001 back into the id 5 and let go of the remembered 77.
    frame.CodeEdit("PURPOSEFULGRANT")->SetValue("00-001");
    EXPECT_EQ(frame.CodeValue("PURPOSEFULGRANT"), QStringLiteral("5"));
    // Clearing the edit must drop the stored id too, or the value would come back although nothing
    // is shown.
    frame.CodeEdit("PURPOSEFULGRANT")->Clear();
    EXPECT_EQ(frame.CodeValue("PURPOSEFULGRANT"), QString());

    frame.SetReadOnly(true);
    // Read-only reaches the two kinds of control differently: an edit is marked read-only, while
    // an "except" box is disabled.
    EXPECT_TRUE(frame.CodeEdit("KDR")->ReadOnly());
    EXPECT_FALSE(frame.ExceptBox("KDR")->Enabled());
    frame.SetReadOnly(false);
    EXPECT_FALSE(frame.CodeEdit("KDR")->ReadOnly());

    // A budget line fills the codes the frame has.
    TRefRow line;
    line.ID = 1;
    // KD is not among the codes of this frame, so it is passed over. The codes 0701 and 0110000000
    // are in no scripted reference and are still kept.
    line.Fields = {{"KFSR", "0701"}, {"KCSR", "0110000000"}, {"KD", "1010"}};
    frame.ApplyBudgetLine(line);
    EXPECT_EQ(frame.CodeValue("KFSR"), QStringLiteral("0701"));
    EXPECT_EQ(frame.CodeValue("KCSR"), QStringLiteral("0110000000"));
    EXPECT_EQ(frame.BudgetLineAction()->Caption(), QStringLiteral("Справочник бюджетных строк"));
}

TEST(FilterFrame, IncomeAndSourceFramesHaveTheirCodes)
{
    Domaintesting::TScriptedRefs s;
    // Init is not called here: the codes and the edits already exist after construction.
    Incfullbudgetcodesfilter_frame::Tfr_IncFullBudgetCodesFilter inc(nullptr);
    Srcbudgetcodesfilter_frame::Tfr_SrcBudgetCodesFilter src(nullptr);
    EXPECT_EQ(inc.Codes(), (QStringList{"KADMD", "KD", "KESD", "KDD", "KDT", "FSD", "PURPOSEFULGRANT"}));
    EXPECT_EQ(src.Codes(), (QStringList{"KADMI", "KI", "KESI", "KDI", "FSI", "PURPOSEFULGRANT"}));
    inc.SetPartyFieldsVisible(false);
    EXPECT_FALSE(inc.PayerEdit()->Visible());
}

TEST(DomainModules, CodeMasksOfABudgetAndCodesLaidOverThem)
{
    Domaintesting::TScriptedRefs s;
    // The code type gives a general mask, and a budget may override it in a field named after the
    // code, here KCSR_MASK. Budget 1 has no such field and budget 3 has only a space in it, so
    // both fall back to the general mask.
    s.refs["CODETYPE"] = {R"(ID="2" NAME="KCSR" CAPTION="Целевая статья" MASK="0000000000")"};
    s.refs["BUDGET"] = {R"(ID="1" CAPTION="Бюджет 2026")", R"(ID="2" CAPTION="Поселение" KCSR_MASK="00.0.00.00")",
        R"(ID="3" CAPTION="Пустая маска" KCSR_MASK=" ")"};
    auto& dm = Expense_dm::ExpenseDM();
    EXPECT_EQ(dm.GetBudgetMask(1, "KCSR"), QStringLiteral("0000000000")) << "the code type's mask";
    EXPECT_EQ(dm.GetBudgetMask(2, "kcsr"), QStringLiteral("00.0.00.00")) << "the budget's own";
    EXPECT_EQ(dm.GetBudgetMask(3, "KCSR"), QStringLiteral("0000000000")) << "a blank own mask is none";
    EXPECT_EQ(dm.GetBudgetMask(99, "KCSR"), QStringLiteral("0000000000"));
    // KVR has neither a field in the budget nor a code type, so the result is empty.
    EXPECT_EQ(dm.GetBudgetMask(2, "KVR"), QString());
    // The current budget is shared state of the system module, so it is put back to 0 after the
    // check.
    Sys_dm::SysDM().SetCurrentBudgetID(2);
    EXPECT_EQ(dm.GetBudgetMask(0, "KCSR"), QStringLiteral("00.0.00.00")) << "budget 0 is the current one";
    Sys_dm::SysDM().SetCurrentBudgetID(0);

    struct Case {
        const char* mask;
        int length;
        const char* editMask;
    };
    for (const Case& c : {Case{"00.0.00.00", 7, "cc.c.cc.cc;1;*"}, Case{"0000", 4, "cccc;1;*"}, Case{"", 0, ""}}) {
        EXPECT_EQ(Budgetcodeutils::GetMaskLength(c.mask), c.length) << c.mask;
        EXPECT_EQ(Budgetcodeutils::MakeCodeEditMask(c.mask, QLatin1Char('c'), QLatin1Char('*'), true),
            QString::fromLatin1(c.editMask));
    }
    // The code is laid over the places from the left: "##" fills the first group and "*" the
    // second. With true the remaining places are filled with 0, giving ".00.00"; with false the
    // text ends with the code, without a trailing dot.
    EXPECT_EQ(Budgetcodeutils::FormatCode("00.0.00.00", "##*", QLatin1Char('0'), true), QStringLiteral("##.*.00.00"));
    EXPECT_EQ(Budgetcodeutils::FormatCode("00.0.00.00", "##*", QLatin1Char('0'), false), QStringLiteral("##.*"));
    // The mask has three places, so "123" becomes "12.3" and the left-over "45" is appended
    // without being cut off.
    EXPECT_EQ(Budgetcodeutils::FormatCode("00.0", "12345", QLatin1Char('0'), true), QStringLiteral("12.345"))
        << "what the mask does not hold follows";
    EXPECT_EQ(Budgetcodeutils::RemoveDots("##.*.00"), QStringLiteral("##*00"));
}

TEST(DomainModules, WithoutAConnectionReferencesReadAsEmptyAndAreAskedAgain)
{
    {
        // An empty transport pointer stands for having no connection. It is scoped to this block,
        // so it is gone before the scripted server installs its own.
        Servintf::ScopedTransport none(std::shared_ptr<Servintf::ITransport>{});
        // Without this reset, rows cached by an earlier test could answer in place of the absent
        // server.
        Expense_dm::ResetExpenseDM();
        // Each read falls back to a plain value and does not throw: no records, false, the name of
        // the code, or an empty text.
        EXPECT_EQ(Expense_dm::ExpenseDM().EstKind().GetRecordCount(), 0);
        EXPECT_FALSE(Expense_dm::ExpenseDM().IsBudgetOneYear(3));
        EXPECT_EQ(Budget_dm::BudgetDM().GetReferenceCoordCaption("KFSR"), QStringLiteral("KFSR"));
        EXPECT_EQ(Client_dm::TClientDM::GetPurposefulgrantCode(5), QString());
    }
    Domaintesting::TScriptedRefs s;
    SeedRefs(s);
    // The empty result from the block above must not stick: the same module now has to ask again
    // and find both rows.
    EXPECT_EQ(Expense_dm::ExpenseDM().EstKind().GetRecordCount(), 2);
}
