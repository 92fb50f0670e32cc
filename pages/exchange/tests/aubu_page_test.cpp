// The institutions page over a scripted server: stored values into controls and back,
// the grids, the KVFO list with its filter, the matching tab and the page's validation.
#include "pages/base/testing/pagekit.h"
#include "pages/exchange/AuBuParams_Form.h"
#include "pages/exchange/tests/online_fake.h"

#include "platform/client/listframe.h"
#include "platform/client/refedit.h"
#include "platform/domain/codemask.h"
#include "platform/kernel/nerror.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

namespace {

using namespace AuBuParams_Form;

using Row = std::vector<std::pair<QString, QString>>;

// Fixture for the tests of the institutions page. Reference rows are put on a scripted server, one
// page is created over them, and a test then goes through Advanced, Load and Save. Load turns name
// and value pairs into the stored text, Save reads the page's output back into a list, and V looks
// a single name up in that list. The server, the page and the list are shared by the steps of a
// test, so V shows the state of the last Save and not the live controls.
class AuBuPage : public onlinetest::OnlineFixture {
protected:
    // The order matters: the base fixture comes first because the server is filled right after it,
    // and the budget and the reference rows have to be there before the page is created.
    void SetUp() override
    {
        OnlineFixture::SetUp();
        Sys_dm::SysDM().SetCurrentBudgetID(1);
        // The codes 2, 4 and 5 become the columns of the control level grid and the endings of the
        // aubu.amount_control_level names. Another row here would change the name counts and
        // positions the tests expect.
        server->refs["FINSOURCE"] = {Row{{"ID", "2"}, {"CODE", "2"}, {"CAPTION", "Собственные"}},
            Row{{"ID", "4"}, {"CODE", "4"}, {"CAPTION", "Субсидии"}},
            Row{{"ID", "5"}, {"CODE", "5"}, {"CAPTION", "Иные цели"}}};
        // Nine classifier rows, matched by nine rows on the matching tab. The tests address that
        // tab by index in this order: 0 is KADM, 1 is KFSR, 2 is KCSR. The column order inside a
        // row matters too, since one test rewrites the mask as the third pair.
        server->refs["CODETYPE"] = {Row{{"ID", "1"}, {"NAME", "KADM"}, {"MASK", "000"}},
            Row{{"ID", "2"}, {"NAME", "KFSR"}, {"MASK", "00.00"}},
            Row{{"ID", "3"}, {"NAME", "KCSR"}, {"MASK", "0000000000"}},
            Row{{"ID", "4"}, {"NAME", "KVR"}, {"MASK", "000"}}, Row{{"ID", "5"}, {"NAME", "KES"}, {"MASK", "000"}},
            Row{{"ID", "6"}, {"NAME", "KDF"}, {"MASK", "000"}}, Row{{"ID", "7"}, {"NAME", "KDE"}, {"MASK", "000"}},
            Row{{"ID", "8"}, {"NAME", "KDR"}, {"MASK", "00000"}},
            Row{{"ID", "9"}, {"NAME", "GRANTINVESTMENT"}, {"MASK", "00000000"}}};
        // created and initialised as the window does it, over the sources above
        host = std::make_unique<Pagetesting::TPageHost<TAuBuParamsForm>>();
        // A borrowed pointer: the host owns the page, so this one is not valid after the host is
        // reset.
        page = host->page;
    }
    // The reverse of SetUp: the page goes while the base fixture it was built over is still up.
    void TearDown() override
    {
        host.reset();
        OnlineFixture::TearDown();
    }
    // Switches the edition. The option is stored before the reset and the names are listed after
    // it, so a test calls this before Load; the tests do not call Load without it.
    void Advanced(bool on)
    {
        server->Put("advancedAuBuEnabled", on ? "1" : "0");
        Sys_dm::SysDM().Reset();
        host->Names(); // the window lists the names before it loads
    }
    using TProps = std::initializer_list<std::pair<const char*, const char*>>;
    // Builds the text as name=value lines ended by CR LF. A name left out is missing from the
    // text, which is how the tests reach the defaults. The values are raw pointers and are copied
    // into the text before the call returns, so a temporary in the argument list lives long
    // enough.
    void Load(TProps props)
    {
        QString text;
        for (const auto& [n, v] : props)
            text += QString::fromUtf8(n) + QLatin1Char('=') + QString::fromUtf8(v) + QStringLiteral("\r\n");
        host->SetProps(text);
    }
    // Gives an empty string when the page accepts its values and the refusal text otherwise. Some
    // refusals are thrown as vcl::Exception instead; those pass through here and the test has to
    // catch them.
    QString Validation()
    {
        QString msg;
        return page->Validate(msg) ? QString() : msg;
    }
    QString V(const char* name) { return saved.GetValue(QString::fromUtf8(name)); }
    // Replaces the whole list, so values from an earlier save do not linger. It has to be called
    // again after each edit before V is asked.
    void Save() { saved.SetText(host->Props()); }
    std::unique_ptr<Pagetesting::TPageHost<TAuBuParamsForm>> host;
    TAuBuParamsForm* page = nullptr;
    Zuutils::TStringValueList saved;
};

// The order of the names is fixed as well as their number. Groups made from tables sit between the
// plain names: three level lists at 11 to 13, seven conformity values at 14 to 20, the matching
// rules at 21 and twelve classification values at 22 to 33. The plain names take the other 25
// places, 0 to 10 and 34 to 47.
TEST_F(AuBuPage, NamesInThePagesOrder)
{
    Advanced(true);
    QStringList names = host->Names().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(names.size(), 24 + 1 + 3 + 7 + 1 + 12);
    EXPECT_EQ(names[3], QStringLiteral("aubu.line_exists.fsr_filter"));
    EXPECT_EQ(names[4], QStringLiteral("aubu.unclassified.rules.1"));
    EXPECT_EQ(names[10], QStringLiteral("aubu.show_aubu_spawn_params_form"));
    EXPECT_EQ(names[11], QStringLiteral("aubu.amount_control_level.2"));
    EXPECT_EQ(names[14], QStringLiteral("aubu.conformity_rules_193"));
    EXPECT_EQ(names[21], QStringLiteral("aubu.matching_rules.1"));
    EXPECT_EQ(names[22], QStringLiteral("aubu.cr_data_rules_5"));
    EXPECT_EQ(names[34], QStringLiteral("aubu.expense.control"));
    EXPECT_EQ(names.last(), QStringLiteral("aubu.check_PP_included_in_198_multipleTimes"));
    // Has to stay last, because removeDuplicates changes the list. Zero means that nothing was
    // removed, so each name occurs once.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

// An empty text still has to give a full set of values on save, not an empty one. A default
// changed in the page shows up here as a changed saved value.
TEST_F(AuBuPage, DefaultsOfAnEmptyLoad)
{
    Advanced(true);
    Load({});
    Save();
    const std::pair<const char*, const char*> expected[] = {
        {"aubu.clarify_autoprocess", "0"},
        {"aubu.fsr_force_list", ""},
        {"aubu.line_exists.control", "1"},
        {"aubu.line_exists.fsr_filter", "2,4,5,6,7,8,9"},
        {"aubu.unclassified.rules.1", R"(<RULE KESR_CODE="" INDUSTRYCODE_ID="" FSR_ID=""/>)"},
        {"aubu.cheque_lsfo", "1"},
        {"aubu.checkdocdate", "0"},
        {"aubu.expense.control", "0"},
        {"aubu.expense.fsr_list_general", "4"},
        {"aubu.expense.fsr_list", "<aubu.expense.fsr_lists/>"},
        {"aubu.grantprovision.fsr_list", "4,5,6"},
        {"aubu.cashorderrest.control", "0"},
        {"aubu.tfo.enabled", "0"},
        {"aubu.fill_payorder_payer_40116", "0"},
        {"aubu.rec_is_in_org_control", "1"},
        {"aubu.check_PP_included_in_198_multipleTimes", "2"},
        {"aubu.conformity_rules_199", "0"},
        {"aubu.cr_data_rules_214", "1,2"},
        {"aubu.cr_data_rules_5", "2,1"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(V(name), QString::fromUtf8(value)) << name;
    // An untouched level column without a stored value is written as 51 empty items, that is 50
    // commas. The next check removes the commas to prove that nothing else is in the text.
    EXPECT_EQ(V("aubu.amount_control_level.4").count(','), 50);
    EXPECT_EQ(V("aubu.amount_control_level.4").remove(','), QString());
    // The same 48 as in the name list: a value is saved for each name even though none was loaded.
    EXPECT_EQ(saved.Count(), 48);
    // The tab stays hidden because the controls that call for it are off by default.
    EXPECT_FALSE(page->tsMatchingRules->TabVisible());
    EXPECT_FALSE(page->cbxNotNeedFillChequeAuBuLsfo->Checked());
    EXPECT_TRUE(page->cbxNotNeedFillChequeAuBuLsfo->Enabled());
}

// Cases where the saved value differs from the stored one on purpose, next to cases that must come
// back as they were. Each row gives the edition, the stored values and only those saved values
// that matter to it.
TEST_F(AuBuPage, StoredFlagsAndTheirRewrites)
{
    struct Case {
        const char* what;
        bool advanced;
        TProps stored;
        std::vector<std::pair<const char*, const char*>> saved;
    };
    // Examples of the rewrites: a KVFO text of "5" is saved as "4" while the expense control is
    // off, but "4,5" is kept while it is on. A combo index of 7 that has no item is saved as -1,
    // while "x", which is not a number, is saved as 0. Without the advanced edition the line
    // control goes from 2 to 0, yet its filter text "4" is kept.
    const Case cases[] = {
        {"tfo 2 reads as on", true, {{"aubu.tfo.enabled", "2"}}, {{"aubu.tfo.enabled", "1"}}},
        {"boolean texts", true, {{"aubu.fill_payorder_payer_40116", "True"}},
            {{"aubu.fill_payorder_payer_40116", "1"}}},
        {"line exists without the advanced edition", false,
            {{"aubu.line_exists.control", "2"}, {"aubu.line_exists.fsr_filter", "4"}},
            {{"aubu.line_exists.control", "0"}, {"aubu.line_exists.fsr_filter", "4"}}},
        {"line exists in the advanced edition", true, {{"aubu.line_exists.control", "2"}},
            {{"aubu.line_exists.control", "2"}}},
        {"KVFO text while the expense control is off", true,
            {{"aubu.expense.control", "0"}, {"aubu.expense.fsr_list_general", "5"}},
            {{"aubu.expense.fsr_list_general", "4"}}},
        {"KVFO text under the expense control", true,
            {{"aubu.expense.control", "1"}, {"aubu.expense.fsr_list_general", "4,5"}},
            {{"aubu.expense.fsr_list_general", "4,5"}, {"aubu.expense.control", "1"}}},
        {"grant text under its control", true,
            {{"aubu.grantprovision.control", "1"}, {"aubu.grantprovision.fsr_list", "5"},
                {"aubu.cashorderrest.control", "1"}},
            {{"aubu.grantprovision.fsr_list", "5"}, {"aubu.cashorderrest.control", "1"}}},
        {"grant text while its control is off", true,
            {{"aubu.grantprovision.control", "0"}, {"aubu.grantprovision.fsr_list", "5"},
                {"aubu.cashorderrest.control", "1"}},
            {{"aubu.grantprovision.fsr_list", "4,5,6"}, {"aubu.cashorderrest.control", "0"}}},
        {"an index no combo item shows", true, {{"aubu.checkdocdate", "7"}, {"aubu.ControlCrDirection", "x"}},
            {{"aubu.checkdocdate", "-1"}, {"aubu.ControlCrDirection", "0"}}},
        {"cheque on entry clears the box", true, {{"aubu.cheque_lsfo", "0"}, {"aubu.not_need_fill_cheque_lsfo", "1"}},
            {{"aubu.not_need_fill_cheque_lsfo", "0"}}},
    };
    // One page serves all the cases, so a value left over from the previous load would show up as
    // a failure in a later case. The edition is set before the load, since it decides how the line
    // control is read.
    for (const Case& c : cases) {
        Advanced(c.advanced);
        Load(c.stored);
        Save();
        for (const auto& [name, value] : c.saved)
            EXPECT_EQ(V(name), QString::fromUtf8(value)) << c.what << ": " << name;
    }
    // The remaining checks look at which controls are enabled, not at saved values. In the plain
    // edition both line controls are locked, whatever was stored.
    Advanced(false);
    Load({{"aubu.line_exists.control", "2"}});
    EXPECT_FALSE(page->cbLineExistsControl->Enabled());
    EXPECT_FALSE(page->edtLineExistsFSRFilter->Enabled());
    // With the cheque made on entry switched off in the store, the other cheque box is locked as
    // well as cleared.
    Load({{"aubu.cheque_lsfo", "0"}});
    EXPECT_FALSE(page->cbxNotNeedFillChequeAuBuLsfo->Enabled());
    // The cash order box depends on the grant control: it can be edited only while that control is
    // on, which fits the saved "0" in the table above when it is off.
    Load({{"aubu.grantprovision.control", "1"}});
    EXPECT_TRUE(page->cbxCashOrderRestCheck->Enabled());
    EXPECT_FALSE(page->cbxAUBUGrantProvision->Enabled()); // never editable here
}

// With the expense control on, the KVFO field must not be empty. Two things keep that rule: the
// change handler puts "4" back into an emptied edit, and the save refuses an empty one.
TEST_F(AuBuPage, ExpenseControlNeedsItsKvfo)
{
    Advanced(true);
    Load({{"aubu.expense.control", "1"}, {"aubu.expense.fsr_list_general", "4"}});
    EXPECT_FALSE(page->edtExpenseFsrList->ReadOnly());
    EXPECT_TRUE(page->fr_fsrList->Enabled());
    page->edtExpenseFsrList->Clear(); // an emptied edit takes "4" back
    EXPECT_EQ(page->edtExpenseFsrList->Value().toString(), QStringLiteral("4"));
    // The handler is removed so that the edit can really stay empty. With it in place the save
    // would see "4" again and the refusal could not be reached.
    page->edtExpenseFsrList->OnChange = nullptr;
    page->edtExpenseFsrList->Clear();
    // This line proves that the save throws. The try block below only reads the message and would
    // pass silently if nothing were thrown, so both are needed.
    EXPECT_THROW(page->GetPropsStr(), vcl::Exception);
    try {
        page->GetPropsStr();
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Поле КВФО обязательное для заполнения"));
    }
    Load({{"aubu.expense.control", "0"}});
    EXPECT_TRUE(page->edtExpenseFsrList->ReadOnly());
    EXPECT_FALSE(page->fr_fsrList->Enabled());
}

// Reads lists of three shapes into one grid of 51 rows: a short one, the older one of 29 items and
// one with a gap. Missing items leave empty cells, and the older form loses four items on the way.
TEST_F(AuBuPage, ControlLevelsLoadAndSave)
{
    Advanced(true);
    QStringList old29;
    // Items 13 to 16 are "2" and the rest "1", so a retired item that slipped through would be
    // seen at once in row 13. Dropping four of the 29 leaves 25 values, in rows 0 to 24, and row
    // 25 is empty.
    for (int i = 0; i < 29; ++i)
        old29 << (i >= 13 && i <= 16 ? QStringLiteral("2") : QStringLiteral("1"));
    const QString list29 = old29.join(',');
    Load({{"aubu.amount_control_level.2", "2,1,0"}, {"aubu.amount_control_level.4", list29.toUtf8().constData()},
        {"aubu.amount_control_level.5", "0,,2"}});
    ASSERT_EQ(page->str_Levels.GetRecordCount(), 51);
    EXPECT_EQ(page->LevelCell(0, "2"), QStringLiteral("2"));
    EXPECT_EQ(page->LevelCell(2, "2"), QStringLiteral("0"));
    EXPECT_EQ(page->LevelCell(3, "2"), QString());
    EXPECT_EQ(page->LevelCell(13, "4"), QStringLiteral("1")); // the retired items are gone
    EXPECT_EQ(page->LevelCell(24, "4"), QStringLiteral("1"));
    EXPECT_EQ(page->LevelCell(25, "4"), QString());
    // Editing the last row makes column 5 differ from its store, so it is written in full: it
    // begins with the stored "0,,2" and ends with the new "1" in row 50.
    page->SetLevelCell(50, "5", "1");
    Save();
    EXPECT_EQ(V("aubu.amount_control_level.2").toStdString(), "2,1,0"); // left alone: as stored
    EXPECT_TRUE(V("aubu.amount_control_level.5").startsWith(QStringLiteral("0,,2,")));
    EXPECT_TRUE(V("aubu.amount_control_level.5").endsWith(QStringLiteral(",1")));
    // The retired items held "2", so the 25 ones left are exactly the values that were kept.
    EXPECT_EQ(V("aubu.amount_control_level.4").count(QStringLiteral("1")), 25);

    // every load starts empty
    Load({});
    EXPECT_EQ(page->LevelCell(0, "2"), QString());
    EXPECT_EQ(page->str_Levels.GetRecordCount(), 51);
}

// A level list shorter than the grid (an older store, another client) is written with
// an item per row; a column left alone saves the stored text again, an edited one the
// page's form, and the older 29-item form is converted as before.
TEST_F(AuBuPage, UntouchedLevelListsSaveAsStored)
{
    Advanced(true);
    QStringList old29;
    for (int i = 0; i < 29; ++i)
        old29 << QStringLiteral("1");
    // Kept in a named string because the load takes a plain char pointer.
    const std::string list29 = old29.join(',').toStdString();
    Load({{"aubu.amount_control_level.2", "2,1,0"}, {"aubu.amount_control_level.4", list29.c_str()},
        {"aubu.amount_control_level.5", "0,,2,1,1,1,1"}});
    // The column names used for the cells below come from the finance source codes on the server,
    // in that order.
    ASSERT_EQ(page->FsrCodes(), QStringList({"2", "4", "5"}));
    Save();
    EXPECT_EQ(V("aubu.amount_control_level.2").toStdString(), "2,1,0");
    EXPECT_EQ(V("aubu.amount_control_level.5").toStdString(), "0,,2,1,1,1,1");
    EXPECT_EQ(V("aubu.amount_control_level.4").count(','), 50) << "the older form is converted";

    // Changes the second item of "2,1,0" to 2. The column then gets the page's form with 51 items,
    // "2,2,0" followed by empty ones, while column 5 keeps its seven stored items. The decision is
    // made per column.
    page->SetLevelCell(1, "2", "2");
    Save();
    EXPECT_TRUE(V("aubu.amount_control_level.2").startsWith(QStringLiteral("2,2,0,,"))) << "edited";
    EXPECT_EQ(V("aubu.amount_control_level.2").count(','), 50);
    EXPECT_EQ(V("aubu.amount_control_level.5").toStdString(), "0,,2,1,1,1,1") << "another column, untouched";
    // Putting the old value back gives the stored text again, even after a save in between. A
    // simple flag set on the first edit would not pass this.
    page->SetLevelCell(1, "2", "1");
    Save();
    EXPECT_EQ(V("aubu.amount_control_level.2").toStdString(), "2,1,0") << "an edit undone is no edit";
}

TEST_F(AuBuPage, ConformityAndClassificationGrids)
{
    Advanced(true);
    // The halves of a classification value fall back separately. For class 5 the text "3" keeps
    // its first number and takes the default 1 for the second, giving "3,1". For class 214 the "x"
    // is replaced by the default 1 and the stored 1 stays, giving "1,1".
    Load({{"aubu.cr_data_rules_24", "3,5"}, {"aubu.cr_data_rules_5", "3"}, {"aubu.cr_data_rules_214", "x,1"},
        {"aubu.conformity_rules_194", "2"}});
    Save();
    EXPECT_EQ(V("aubu.cr_data_rules_24"), QStringLiteral("3,5"));
    EXPECT_EQ(V("aubu.cr_data_rules_5"), QStringLiteral("3,1"));
    EXPECT_EQ(V("aubu.cr_data_rules_214"), QStringLiteral("1,1"));
    EXPECT_EQ(V("aubu.conformity_rules_194"), QStringLiteral("2"));
    EXPECT_EQ(V("aubu.conformity_rules_199"), QStringLiteral("0"));
    EXPECT_EQ(page->str_CrDataRules.GetRecordCount(), 12);
    EXPECT_EQ(page->str_Conformity.GetRecordCount(), 7);
    // The grid shows captions from the lists and not the stored numbers.
    EXPECT_EQ(page->GridCrDataRules->CellText(1, 2), QStringLiteral("Источники"));
    EXPECT_EQ(page->GridCrDataRules->CellText(1, 3), QStringLiteral("Отражение остатков"));
    Load({});
    EXPECT_EQ(page->str_CrDataRules.GetRecordCount(), 12); // not doubled by a second load
}

// The three fields of the rule travel in one XML value and must be filled together or left empty
// together. The test goes from a good value to a damaged one and then to a half-filled one.
TEST_F(AuBuPage, UnclassifiedRule)
{
    Advanced(true);
    Load({{"aubu.unclassified.rules.1", R"(<RULE KESR_CODE="180" INDUSTRYCODE_ID="7" FSR_ID="4"/>)"}});
    EXPECT_EQ(page->UnclassifiedRule().KesrCode, QStringLiteral("180"));
    EXPECT_EQ(Validation(), QString());
    Save();
    EXPECT_EQ(
        V("aubu.unclassified.rules.1"), QStringLiteral(R"(<RULE KESR_CODE="180" INDUSTRYCODE_ID="7" FSR_ID="4"/>)"));

    // a damaged value shows the edits empty, also after a good one
    Load({{"aubu.unclassified.rules.1", "<RULE KESR_CODE="}});
    EXPECT_TRUE(page->UnclassifiedRule().IsEmpty());

    // One field out of three is refused, and clearing it makes the rule valid again, since an
    // entirely empty rule is allowed.
    page->edtUnclassifiedKesr->SetValue(QStringLiteral("180"));
    EXPECT_EQ(Validation(),
        QStringLiteral("Все поля настройки \"Невыясненные поступления\" должны быть либо "
                       "заполенены либо не заполнены"));
    page->edtUnclassifiedKesr->Clear();
    EXPECT_EQ(Validation(), QString());
}

// Follows the KVFO list through load, filter and save. The filter may change only what is shown;
// what is saved comes from the full list.
TEST_F(AuBuPage, FsrListRoundTripFilterAndNotifications)
{
    Advanced(true);
    const char* stored = R"(<aubu.expense.fsr_lists><aubu.expense.fsr_list ID="1" FSR_LIST="4,5" UNCONTROLLED="0"/>)"
                         R"(<aubu.expense.fsr_list ID="11" FSR_LIST="" UNCONTROLLED="1"/>)"
                         R"(<aubu.expense.fsr_list ID="25" FSR_LIST="6" UNCONTROLLED="0"/></aubu.expense.fsr_lists>)";
    Load({{"aubu.expense.control", "1"}, {"aubu.expense.fsr_list", stored}});
    ASSERT_EQ(page->cds_FSRList_.RecordCount(), 3);
    page->cds_FSRList_.First();
    EXPECT_EQ(page->cds_FSRList_.FieldByName("BUDGET").AsString(), QStringLiteral("Бюджет 1"));
    // The stored flag is UNCONTROLLED while the column tells whether control applies, so "0" is
    // shown as "Да".
    EXPECT_EQ(page->cds_FSRList_.FieldByName("CONTROL_DESC").AsString(), QStringLiteral("Да"));
    Save();
    EXPECT_EQ(V("aubu.expense.fsr_list"), QString::fromUtf8(stored));

    // The filter takes budget ids separated by commas and is applied as soon as the value changes.
    // Budget 1 is hidden, so two of the three rows remain.
    page->edtBUDGETS->SetValue(QStringLiteral("11,25"));
    EXPECT_EQ(page->cds_FSRList_.RecordCount(), 2);
    Save(); // the filter hides a row, the save keeps it
    EXPECT_EQ(V("aubu.expense.fsr_list"), QString::fromUtf8(stored));
    page->edtBUDGETS->Clear();
    EXPECT_EQ(page->cds_FSRList_.RecordCount(), 3);

    // the frame's filter actions: the restore clears the budgets, the panel toggles
    page->fr_fsrList->SetFilterPanel(page->ZuPanel1);
    page->edtBUDGETS->SetValue(QStringLiteral("25"));
    EXPECT_EQ(page->cds_FSRList_.RecordCount(), 1);
    page->fr_fsrList->act_RestoreFilter->Execute();
    EXPECT_TRUE(page->edtBUDGETS->Value().isNull());
    EXPECT_EQ(page->cds_FSRList_.RecordCount(), 3);
    // The panel starts visible, so the first run hides it and the hint then offers to show it; the
    // second run brings it back.
    page->fr_fsrList->ShowFilterPanel->Execute();
    EXPECT_FALSE(page->ZuPanel1->Visible());
    EXPECT_EQ(page->fr_fsrList->ShowFilterPanel->Hint(), QStringLiteral("Показать панель фильтрации"));
    page->fr_fsrList->ShowFilterPanel->Execute();
    EXPECT_TRUE(page->ZuPanel1->Visible());

    // a notification from another sender leaves the list alone
    bool handled = false;
    page->NotifyEvent(nullptr, 0, com::OleVariant(), handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(page->str_FSRList.GetRecordCount(), 3);

    // The broken text gives an empty list. Saving that list as it looks would wipe the stored
    // value, so the text itself has to come back.
    Load({{"aubu.expense.fsr_list", "<aubu.expense.fsr_lists><aubu.expense.fsr_list"}});
    EXPECT_EQ(page->str_FSRList.GetRecordCount(), 0);
    Save(); // unreadable: kept as stored while the list is untouched
    EXPECT_EQ(V("aubu.expense.fsr_list"), QStringLiteral("<aubu.expense.fsr_lists><aubu.expense.fsr_list"));
}

// Covers the tab from its empty state through a refused rule to a corrected one. Each row has a
// coordinate, a type and a mask, and each of them limits the next: no coordinate means no type,
// and no mask.
TEST_F(AuBuPage, MatchingTabLoadSaveAndValidation)
{
    Advanced(true);
    Load({});
    Save();
    const QString none = V("aubu.matching_rules.1");
    // One empty row for each of the nine classifiers, written even though nothing was stored.
    EXPECT_EQ(none.count(QStringLiteral("AUBU_CODE=\"0\" TYPE=\"0\" MASK=\"\"")), 9);

    // a hidden tab is never checked: its controls cannot be reached
    Load({{"aubu.matching_rules.1", R"(<matching_rules><KADM AUBU_CODE="1" TYPE="0" MASK=""/></matching_rules>)"}});
    EXPECT_FALSE(page->tsMatchingRules->TabVisible());
    EXPECT_EQ(Validation(), QString());

    // Turning the expense control on shows the tab, so the same KADM rule that passed while hidden
    // is now checked. The other two rows carry codes that cannot be used, and both fall back to
    // item 0.
    Load({{"aubu.expense.control", "1"},
        {"aubu.matching_rules.1",
            R"(<matching_rules><KADM AUBU_CODE="1" TYPE="0" MASK=""/>)"
            R"(<KFSR AUBU_CODE="x" TYPE="1"/><KCSR AUBU_CODE="9" TYPE="2"/></matching_rules>)"}});
    EXPECT_TRUE(page->tsMatchingRules->TabVisible());
    EXPECT_EQ(page->cbAUBU_CODE[0]->ItemIndex(), 1);
    EXPECT_TRUE(page->cbTYPE[0]->Enabled());
    EXPECT_EQ(page->cbAUBU_CODE[1]->ItemIndex(), 0); // not a number
    EXPECT_EQ(page->cbAUBU_CODE[2]->ItemIndex(), 0); // no such item
    // The row has a stored type of 2, but its code 9 matched no item, so there is no coordinate
    // and the type stays locked.
    EXPECT_FALSE(page->cbTYPE[2]->Enabled());
    // Starts from another tab so that the check after the refusal proves that the page itself
    // moved to the tab with the error.
    page->pcMain->SetActivePage(page->tsMain);
    try {
        Validation();
        ADD_FAILURE() << "validation passed";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral("Для координаты бюджетной строки \"КВСР\" не задан тип соответствия "
                           "координате аналитической строки БУ/АУ \"Отраслевой код\""));
    }
    EXPECT_EQ(page->pcMain->ActivePage(), page->tsMatchingRules);

    // by mask: the edit follows the industry code's 17 positions
    page->cbTYPE[0]->SetItemIndex(mtMask);
    page->ApplyMatchingType(0);
    EXPECT_TRUE(page->edMASK[0]->Enabled());
    EXPECT_EQ(page->edMASK[0]->EditMask(), QStringLiteral(">ccccccccccccccccc;1;*"));
    page->edMASK[0]->SetCaption(QStringLiteral("###"));
    EXPECT_EQ(TrimmedMask(page->edMASK[0]->Caption()), QStringLiteral("###"));
    EXPECT_EQ(Validation(), QString());
    Save();
    // The closing quote is left out of the expected text because the saved mask is padded with
    // spaces after the three signs.
    EXPECT_TRUE(V("aubu.matching_rules.1").contains(QStringLiteral(R"(<KADM AUBU_CODE="1" TYPE="1" MASK="###)")));

    // back to no coordinate: the type resets and the mask empties
    page->cbAUBU_CODE[0]->SetItemIndex(0);
    page->ApplyCoordinateChoice(0);
    EXPECT_EQ(page->cbTYPE[0]->ItemIndex(), 0);
    EXPECT_FALSE(page->cbTYPE[0]->Enabled());
    EXPECT_FALSE(page->edMASK[0]->Enabled());
    EXPECT_EQ(page->edMASK[0]->Caption().trimmed(), QString());
}

// The mask edits pad a mask to their length and the page writes its rows in its own
// form; a page left alone must save the stored text, or every OK leaves a change
// nobody made.
TEST_F(AuBuPage, UntouchedMatchingRulesSaveAsStored)
{
    Advanced(true);
    const char* stored = R"(<matching_rules><KFSR TYPE="1" AUBU_CODE="1" MASK="####"/></matching_rules>)";
    // Runs with the expense control off and on, that is with the tab hidden and shown. The stored
    // rule has to survive in both states.
    for (const char* control : {"0", "1"}) {
        Load({{"aubu.expense.control", control}, {"aubu.matching_rules.1", stored}});
        ASSERT_EQ(page->edMASK[1]->Caption(), QStringLiteral("####             ")) << "the edit pads the mask";
        Save();
        EXPECT_EQ(V("aubu.matching_rules.1").toStdString(), stored) << "expense control " << control;
        Save(); // and again at the next Apply
        EXPECT_EQ(V("aubu.matching_rules.1").toStdString(), stored);
    }
    // Text that cannot be read as rules is also returned as it was, so opening and saving the page
    // does not destroy it.
    for (const char* unreadable : {"<matching_rules", "garbage"}) {
        Load({{"aubu.matching_rules.1", unreadable}});
        Save();
        EXPECT_EQ(V("aubu.matching_rules.1").toStdString(), unreadable) << "kept while the rows are untouched";
    }

    // an edit writes the page's form, padding included
    Load({{"aubu.expense.control", "1"}, {"aubu.matching_rules.1", stored}});
    // Two signs are padded with 15 spaces to the 17 positions of the edit, and the row is written
    // with the code before the type.
    page->edMASK[1]->SetCaption(QStringLiteral("##"));
    Save();
    EXPECT_TRUE(V("aubu.matching_rules.1")
                    .contains(QStringLiteral(R"(<KFSR AUBU_CODE="1" TYPE="1" MASK="##               "/>)")))
        << V("aubu.matching_rules.1").toStdString();
    // an edit undone is no edit
    page->edMASK[1]->SetCaption(QStringLiteral("####"));
    Save();
    EXPECT_EQ(V("aubu.matching_rules.1").toStdString(), stored);
    // A changed coordinate in row 1 rewrites the whole value. It now begins with a KADM row, which
    // the stored text did not have.
    page->cbAUBU_CODE[1]->SetItemIndex(mcGrant);
    page->ApplyCoordinateChoice(1);
    Save();
    EXPECT_TRUE(V("aubu.matching_rules.1").startsWith(QStringLiteral(R"(<matching_rules><KADM AUBU_CODE="0")")));
}

// Validation must ask the server for the code lengths each time. The page is validated twice
// without a load in between, and only the server's rows change, so lengths remembered from the
// first run would let the second one pass.
TEST_F(AuBuPage, KosguLengthsComeFromTheServerAnew)
{
    Advanced(true);
    Load({{"aubu.grantprovision.control", "1"},
        {"aubu.matching_rules.1", R"(<matching_rules><KDF AUBU_CODE="3" TYPE="2"/></matching_rules>)"}});
    EXPECT_EQ(Validation(), QString());
    // the KDF mask changes on the server meanwhile
    for (auto& row : server->refs["CODETYPE"])
        if (row[1].second == QLatin1String("KDF"))
            row[2].second = QStringLiteral("0000");
    // The KDF mask has grown from three positions to four while the other masks keep their length,
    // so the rule accepted a moment ago is now refused by an exception.
    try {
        Validation();
        ADD_FAILURE() << "validation passed";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral("Настройка недоступна, т.к. длины кодов КОСГУ, Доп. ФК в справочнике "
                           "\"Виды классификаторов бюджета\" не совпадают"));
    }
}

} // namespace
