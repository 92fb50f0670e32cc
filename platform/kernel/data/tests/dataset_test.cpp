/*
 * Drives a TNDataSet over an in-memory TNDataStore and checks what a caller sees of both. Rows
 * start in the store, opening the data set makes them readable through its fields, and Edit or
 * Append opens a record whose values reach the store when Post succeeds. A refused Post leaves the
 * record open, so the tests carry on from there without a second Edit. The hooks are lambdas that
 * capture locals by reference, and the tests read those locals to learn what ran and in what
 * order. The last two tests destroy a store or a lookup data set early.
 */
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/tests/fixtures.h"

#include <gtest/gtest.h>

using namespace Ndataset;
using datatest::MessageOf;
using Ndatastore::TNDataStore;

namespace {

// The rule row of a payment rule editor.
struct RuleFixture {
    // The store is declared before the data set because the data set takes its address when
    // constructed. Members are destroyed in reverse order, so the data set goes while its store
    // still exists.
    TNDataStore str;
    TNDataSet cds{&str};
    RuleFixture()
    {
        // The order of these definitions is the order of the values in AddRow: RULE is 0, ACCOUNT
        // 1, ACCOUNT_ID 2, DOCUMENTCLASS 3, MBT_FLAG 4, ACCTYPE 5. A new definition belongs at the
        // end, or the positional rows and IsNull(0, 0) in the tests change meaning.
        str.AddFieldDef("RULE", TNFieldType::ftString, 255);
        str.AddFieldDef("ACCOUNT", TNFieldType::ftString, 255);
        str.AddFieldDef("ACCOUNT_ID", TNFieldType::ftInteger);
        str.AddFieldDef("DOCUMENTCLASS", TNFieldType::ftString, 255);
        str.AddFieldDef("MBT_FLAG", TNFieldType::ftInteger);
        str.AddFieldDef("ACCTYPE", TNFieldType::ftString, 255);
        // Fields are added by hand so that labels, Required and handlers can be set on them before
        // Open. Fields that the data set makes for itself do not exist until it opens.
        for (const char* name : {"RULE", "ACCOUNT", "ACCOUNT_ID", "DOCUMENTCLASS", "MBT_FLAG", "ACCTYPE"})
            cds.AddField(name);
        cds.FieldByName("RULE").DisplayLabel = "Правило формирования";
        cds.FieldByName("DOCUMENTCLASS").DisplayLabel = "Класс документа";
    }
};

} // namespace

TEST(DataSet, RequiredFieldRefusesThePost)
{
    RuleFixture f;
    f.str.AddRow({QString("%NAME%"), {}, {}, QString("11"), 0, QString("1")});
    f.cds.Open();
    f.cds.FieldByName("RULE").Required = true;
    f.cds.FieldByName("DOCUMENTCLASS").Required = true;

    f.cds.Edit();
    // An empty text counts as no value for a required field. DOCUMENTCLASS still holds "11" here,
    // so the refusal can come from RULE alone, and its message carries the display label instead
    // of the field name.
    f.cds.FieldByName("RULE").SetAsString("");
    EXPECT_EQ(MessageOf([&] { f.cds.Post(); }), "Поле 'Правило формирования' должно иметь значение");
    EXPECT_EQ(f.cds.State(), TDataSetState::dsEdit) << "a refused post keeps the edit";
    EXPECT_EQ(f.str.GetFieldText(0, "RULE"), "%NAME%") << "nothing reached the store";

    f.cds.FieldByName("RULE").SetAsString("%INN%");
    // The refused post left the data set in dsEdit, so the fields are written without another
    // Edit. RULE is now filled, which moves the complaint to DOCUMENTCLASS.
    f.cds.FieldByName("DOCUMENTCLASS").Clear();
    EXPECT_EQ(MessageOf([&] { f.cds.Post(); }), "Поле 'Класс документа' должно иметь значение");
    f.cds.FieldByName("DOCUMENTCLASS").SetAsString("13");
    f.cds.Post();
    EXPECT_EQ(f.cds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f.str.GetFieldText(0, "RULE"), "%INN%");

    // Without validation the same row posts.
    f.cds.ValidateRequired = false;
    f.cds.Edit();
    f.cds.FieldByName("RULE").Clear();
    f.cds.Post();
    EXPECT_TRUE(f.str.IsNull(0, 0));
}

TEST(DataSet, EditInsertCancelAndTheStoreKey)
{
    RuleFixture f;
    f.str.SetKeyFields("DOCUMENTCLASS;ACCTYPE");
    // The exception thrown by the store's handler travels out through the data set's Post, so the
    // user sees this text.
    f.str.OnIndexViolation = [](TNDataStore&, const Ndatastore::TNIndexViolation&) {
        throw vcl::Exception("Данное правило уже существует.");
    };
    f.cds.Open();
    EXPECT_TRUE(f.cds.IsEmpty());
    // Edit on an empty data set inserts.
    f.cds.Edit();
    EXPECT_EQ(f.cds.State(), TDataSetState::dsInsert);
    f.cds.FieldByName("DOCUMENTCLASS").SetAsString("11");
    f.cds.FieldByName("ACCTYPE").SetAsString("1");
    f.cds.Post();
    // The second record repeats the key 11 and 1 of the first. The data set accepts the values
    // while they are typed; the store compares keys when the record is posted.
    f.cds.Append();
    f.cds.FieldByName("DOCUMENTCLASS").SetAsString("11");
    f.cds.FieldByName("ACCTYPE").SetAsString("1");
    EXPECT_EQ(MessageOf([&] { f.cds.Post(); }), "Данное правило уже существует.");
    EXPECT_EQ(f.cds.State(), TDataSetState::dsInsert);
    // The refused record is still pending in dsInsert. Cancel drops it, leaving the one posted row
    // as the current record for the edit below.
    f.cds.Cancel();
    EXPECT_EQ(f.cds.RecordCount(), 1);
    // Editing a row and posting it unchanged is not compared with itself.
    f.cds.Edit();
    f.cds.FieldByName("RULE").SetAsString("x");
    f.cds.Post();
    EXPECT_EQ(f.str.GetFieldText(0, "RULE"), "x");
    // Writing outside edit mode is refused; Cancel restores the old value.
    EXPECT_THROW(f.cds.FieldByName("RULE").SetAsString("y"), EDatabaseError);
    f.cds.Edit();
    f.cds.FieldByName("RULE").SetAsString("y");
    f.cds.Cancel();
    EXPECT_EQ(f.cds.FieldByName("RULE").AsString(), "x");
    // A move posts a changed record.
    f.cds.Append();
    // ACCTYPE stays null, so the key is 12 with no type and does not repeat 11 and 1. The implicit
    // post inside First would otherwise be refused.
    f.cds.FieldByName("DOCUMENTCLASS").SetAsString("12");
    f.cds.First();
    EXPECT_EQ(f.cds.RecordCount(), 2);
    f.cds.Last();
    f.cds.Delete();
    EXPECT_EQ(f.cds.RecordCount(), 1);
    // The store count is checked as well, because Delete must remove the row itself and not just
    // hide it from the data set.
    EXPECT_EQ(f.str.GetRecordCount(), 1);
}

TEST(DataSet, FieldEventsInOrder)
{
    RuleFixture f;
    f.str.AddRow({QString("r"), {}, 5, QString("11"), 1, QString("1")});
    QStringList log;
    f.cds.AfterEdit = [&](TNDataSet&) { log << "AfterEdit"; };
    f.cds.BeforePost = [&](TNDataSet& ds) {
        log << "BeforePost";
        // The store starts with MBT_FLAG 1 and must end with 0, which shows that the hook runs
        // before the values are taken for the store.
        ds.FieldByName("MBT_FLAG").SetAsInteger(0); // a hook may still change the row
    };
    f.cds.AfterScroll = [&](TNDataSet&) { log << "AfterScroll"; };
    // Values set in this hook are defaults and do not count as a change by the user: the Append
    // and Cancel at the end leave no row although MBT_FLAG was written here.
    f.cds.OnNewRecord = [&](TNDataSet& ds) {
        log << "OnNewRecord";
        ds.FieldByName("MBT_FLAG").SetAsInteger(0);
    };
    // The handler writes to another field, ACCTYPE, which has no handler of its own, so it does
    // not call itself again.
    f.cds.FieldByName("ACCOUNT").OnChange = [&](TNField& field) {
        log << "ACCOUNT=" + field.AsString();
        // The editor clears the account types once a typed account is there.
        if (!field.AsString().isEmpty())
            field.DataSet()->FieldByName("ACCTYPE").Clear();
    };
    // During validation the field already reads as the new value, here -1. The exception puts the
    // old value 5 back.
    f.cds.FieldByName("ACCOUNT_ID").OnValidate = [&](TNField& field) {
        if (field.AsInteger() < 0)
            throw vcl::Exception("Неверный счет");
    };
    // The hooks are in place before Open because opening itself moves to the first record and logs
    // the first AfterScroll.
    f.cds.Open();
    f.cds.Edit();
    f.cds.FieldByName("ACCOUNT").SetAsString("40101");
    EXPECT_TRUE(f.cds.FieldByName("ACCTYPE").IsNull());
    EXPECT_THROW(f.cds.FieldByName("ACCOUNT_ID").SetAsInteger(-1), vcl::Exception);
    EXPECT_EQ(f.cds.FieldByName("ACCOUNT_ID").AsInteger(), 5) << "a refused value leaves the old one";
    f.cds.Post();
    EXPECT_EQ(f.str.GetFieldText(0, "MBT_FLAG"), "0");
    f.cds.Append();
    f.cds.Cancel(); // nothing changed: no row
    // Append logs neither AfterEdit nor AfterScroll, and the cancelled record logs no BeforePost.
    EXPECT_EQ(log, QStringList({"AfterScroll", "AfterEdit", "ACCOUNT=40101", "BeforePost", "OnNewRecord"}));
    EXPECT_EQ(f.str.GetRecordCount(), 1);
}

TEST(DataSet, FilterOnAndOff)
{
    TNDataStore str;
    str.AddFieldDef("ACCTYPE", TNFieldType::ftString, 255);
    str.AddFieldDef("NAME", TNFieldType::ftString, 255);
    for (const char* t : {"1,7", "", "3", "2"})
        str.AddRow({QString(t), QString("row ") + t});
    TNDataSet cds(&str);
    QStringList wanted;
    // The hook reads `wanted` by reference, so changing the list alters the answer the next time
    // the filter runs, not the rows already chosen.
    cds.OnFilterRecord = [&](TNDataSet& ds, bool& accept) {
        EXPECT_EQ(ds.State(), TDataSetState::dsFilter);
        // "1,7" becomes the two entries 1 and 7, and an empty text becomes an empty list, so a
        // wanted value is compared with whole entries and not with parts of the text.
        const QStringList have = ds.FieldByName("ACCTYPE").AsString().split(',', Qt::SkipEmptyParts);
        accept = wanted.isEmpty();
        for (const QString& w : wanted)
            accept = accept || have.contains(w);
    };
    cds.Open();
    cds.SetFiltered(true);
    EXPECT_EQ(cds.RecordCount(), 4) << "an empty filter shows every record";
    wanted = {"3", "7"};
    EXPECT_EQ(cds.RecordCount(), 4) << "the filter applies only when switched anew";
    cds.SetFiltered(false);
    cds.SetFiltered(true);
    // Of "1,7", "", "3" and "2", the first matches through 7 and the third through 3.
    ASSERT_EQ(cds.RecordCount(), 2);
    cds.First();
    EXPECT_EQ(cds.FieldByName("NAME").AsString(), "row 1,7");
    cds.Next();
    EXPECT_EQ(cds.FieldByName("NAME").AsString(), "row 3");
    cds.Next();
    EXPECT_TRUE(cds.Eof());
    // The hook ran in dsFilter; the state has to be back to browsing once filtering is done.
    EXPECT_EQ(cds.State(), TDataSetState::dsBrowse);
    // Rows the filter hides stay in the store; switching it off shows them again.
    cds.SetFiltered(false);
    EXPECT_EQ(cds.RecordCount(), 4);
    EXPECT_EQ(str.GetRecordCount(), 4);
    // Rows added to the store while filtering is on pass the filter as they come.
    cds.SetFiltered(true);
    cds.Last();
    const int64_t current = cds.CurrentRowID();
    // `wanted` is still 3 and 7, so "7" joins the two visible rows and "5" does not, giving 3. The
    // current record is compared by its id because its position may shift when rows arrive.
    str.AddRow({QString("7"), QString("row 7")});
    str.AddRow({QString("5"), QString("row 5")});
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(cds.CurrentRowID(), current);
    // Running the refresh must agree with the rows filtered one at a time as they came.
    cds.SoftRefresh();
    EXPECT_EQ(cds.RecordCount(), 3);
}

TEST(DataSet, CalculatedLookupAndDisplayText)
{
    TNDataStore budgets;
    budgets.AddFieldDef("ID", TNFieldType::ftLargeint);
    budgets.AddFieldDef("CAPTION", TNFieldType::ftString, 255);
    budgets.AddRow({7, QString("Областной бюджет")});
    budgets.AddRow({8, QString("Городской бюджет")});
    TNDataSet budgetList(&budgets);
    budgetList.Open();

    TNDataStore str;
    str.AddFieldDef("BUDGET_ID", TNFieldType::ftLargeint);
    str.AddFieldDef("PERIOD", TNFieldType::ftLargeint);
    str.AddFieldDef("MBT_FLAG", TNFieldType::ftInteger);
    str.SetKeyFields("BUDGET_ID");
    str.AddRow({8, 1, 1});
    str.AddRow({7, 2, 0});
    // Budget 9 is missing from the lookup list and its flag is null, which exercises the fallback
    // caption, the empty lookup and the display text of a null.
    str.AddRow({9, 2, {}});
    TNDataSet cds(&str);
    cds.AddField("BUDGET_ID");
    cds.AddField("PERIOD");
    // The hook changes the text for display alone. With display false the text stays as given, so
    // an editor gets the stored value and not "Да" or "Нет".
    cds.AddField("MBT_FLAG").OnGetText = [](TNField& f, QString& text, bool display) {
        if (display)
            text = f.AsString() == "1" ? "Да" : "Нет";
    };
    cds.AddField("calcBudgetCaption", TFieldKind::fkCalculated, TNFieldType::ftString, 2000);
    cds.AddLookupField("BudgetCaption", &budgetList, "BUDGET_ID", "ID", "CAPTION");
    int calcRuns = 0;
    cds.OnCalcFields = [&](TNDataSet& ds) {
        ++calcRuns;
        EXPECT_EQ(ds.State(), TDataSetState::dsCalcFields);
        // Lookup answers an invalid variant when no row matches. Budget 7 gives its caption, while
        // 9 gives "Бюджет 9".
        const QVariant caption = budgetList.Lookup("ID", {ds.FieldByName("BUDGET_ID").Value()}, "CAPTION");
        ds.FieldByName("calcBudgetCaption")
            .SetAsString(caption.isValid() ? caption.toString() : "Бюджет " + ds.FieldByName("BUDGET_ID").AsString());
    };
    cds.SetIndexFieldNames("BUDGET_ID");
    cds.Open();
    QStringList shown;
    for (cds.First(); !cds.Eof(); cds.Next())
        shown << cds.FieldByName("calcBudgetCaption").AsString() + "|" + cds.FieldByName("BudgetCaption").AsString()
                + "|" + cds.FieldByName("MBT_FLAG").DisplayText();
    // The rows were added as 8, 7, 9 and come out as 7, 8, 9 because of the index field. The
    // lookup field has no fallback, so its part is empty for budget 9.
    EXPECT_EQ(shown,
        QStringList(
            {"Областной бюджет|Областной бюджет|Нет", "Городской бюджет|Городской бюджет|Да", "Бюджет 9||Нет"}));
    EXPECT_EQ(cds.FieldByName("MBT_FLAG").Text(), "") << "the edit text is not the display text";
    const int runs = calcRuns;
    cds.First();
    (void)cds.FieldByName("calcBudgetCaption").AsString();
    EXPECT_EQ(calcRuns, runs) << "calculated values are kept until the row changes";
    // Calculated fields follow an edit at once; only they are writable in the hook.
    ASSERT_TRUE(cds.Locate("BUDGET_ID", 9));
    cds.Edit();
    // 108 is in no budget list, so the recalculated caption shows the new number through the
    // fallback, before the record is posted.
    cds.FieldByName("BUDGET_ID").SetAsLargeInt(8 + 100);
    EXPECT_EQ(cds.FieldByName("calcBudgetCaption").AsString(), "Бюджет 108");
    cds.Post();
    EXPECT_EQ(cds.FieldByName("calcBudgetCaption").AsString(), "Бюджет 108");
    EXPECT_THROW(cds.FieldByName("BudgetCaption").SetAsString("x"), EDatabaseError);
    EXPECT_FALSE(cds.Locate("BUDGET_ID", 9));
    // Locate can search a calculated field too. Ignoring case and accepting a leading part,
    // "городской" matches "Городской бюджет", the row of budget 8.
    EXPECT_TRUE(cds.Locate("calcBudgetCaption", QString("городской"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(cds.FieldByName("BUDGET_ID").AsLargeInt(), 8);
}

TEST(DataSet, OrderFollowsTheStoreAndControlsCanBeHeld)
{
    TNDataStore str;
    str.AddFieldDef("NAME", TNFieldType::ftString, 50);
    TNDataSet cds(&str);
    int changes = 0;
    cds.AddLink([&](const TNDataEvent& e) {
        if (e.Kind == TNDataEventKind::DataSetChanged)
            ++changes;
    });
    cds.Open();
    EXPECT_EQ(cds.FieldCount(), 1) << "fields made from the store";
    // Opening may send its own notifications, so the count starts again here.
    changes = 0;
    cds.DisableControls();
    for (const char* n : {"в", "а", "б"})
        str.AddRow({QString(n)});
    EXPECT_EQ(changes, 0);
    cds.EnableControls();
    // Three rows added while controls are held are told as one change, so a grid redraws once.
    EXPECT_EQ(changes, 1);
    cds.SetIndexFieldNames("NAME");
    cds.First();
    EXPECT_EQ(cds.FieldByName("NAME").AsString(), "а");
    cds.SetIndexDescending(true);
    cds.First();
    EXPECT_EQ(cds.FieldByName("NAME").AsString(), "в");
    // The current record stays when rows are added elsewhere.
    cds.Next();
    const int64_t id = cds.CurrentRowID();
    // In descending order "я" belongs ahead of the current "б", so the record's position can shift
    // while its id must not.
    str.AddRow({QString("я")});
    EXPECT_EQ(cds.CurrentRowID(), id);
    EXPECT_EQ(cds.RecordCount(), 4);
    cds.Close();
    EXPECT_EQ(cds.FieldCount(), 0) << "fields made at opening go with closing";
}

TEST(DataSet, StoreGoingAwayFirstLeavesTheDataSetClosed)
{
    // The store is held by a pointer so that it can be destroyed while the data set over it is
    // still open.
    auto str = std::make_unique<TNDataStore>();
    str->AddFieldDef("A", TNFieldType::ftString, 5);
    TNDataSet cds(str.get());
    cds.Open();
    str.reset();
    EXPECT_FALSE(cds.Active());
    // The pointer has to be cleared, not just the data set closed: the Open below then raises an
    // error instead of reaching into a destroyed store.
    EXPECT_EQ(cds.DataStore(), nullptr);
    EXPECT_THROW(cds.Open(), EDatabaseError);
}

TEST(DataSet, LookupDataSetGoingAwayFirstLeavesTheLookupEmpty)
{
    TNDataStore budgets;
    budgets.AddFieldDef("ID", TNFieldType::ftLargeint);
    budgets.AddFieldDef("CAPTION", TNFieldType::ftString, 255);
    budgets.AddRow({7, QString("Областной бюджет")});
    auto budgetList = std::make_unique<TNDataSet>(&budgets);
    budgetList->Open();
    // A lookup data set set on the field before opening is watched as well.
    TNDataSet otherList(&budgets);
    otherList.Open();

    TNDataStore str;
    str.AddFieldDef("BUDGET_ID", TNFieldType::ftLargeint);
    str.AddRow({7});
    auto cds = std::make_unique<TNDataSet>(&str);
    cds->AddField("BUDGET_ID");
    // Both references are kept past the next AddLookupField and past Open, so a field must keep
    // its address while others are added.
    TNField& caption = cds->AddLookupField("BudgetCaption", budgetList.get(), "BUDGET_ID", "ID", "CAPTION");
    TNField& other = cds->AddLookupField("OtherCaption", nullptr, "BUDGET_ID", "ID", "CAPTION");
    // This assignment goes past AddLookupField, so the data set must find out about the lookup
    // data set by the time it opens.
    other.LookupDataSet = &otherList;
    int changes = 0;
    cds->AddLink([&](const TNDataEvent& e) {
        if (e.Kind == TNDataEventKind::DataSetChanged)
            ++changes;
    });
    cds->Open();
    ASSERT_EQ(caption.AsString(), "Областной бюджет");
    ASSERT_EQ(other.AsString(), "Областной бюджет");
    changes = 0;

    // The lookup reads as null afterwards instead of following a dangling pointer. The field over
    // otherList is checked too, since only the matching lookup may be cleared.
    budgetList.reset();
    EXPECT_EQ(caption.LookupDataSet, nullptr);
    EXPECT_TRUE(caption.IsNull());
    EXPECT_EQ(caption.AsString(), "");
    EXPECT_EQ(changes, 1) << "the grids over the data set show the emptied lookup";
    EXPECT_EQ(other.AsString(), "Областной бюджет") << "another lookup data set stays";

    // The data set going first leaves nothing behind in the lookup data set it watched.
    cds.reset();
    // Closing and opening again notifies whoever still watches otherList. A registration left by
    // the destroyed data set would be called here.
    otherList.Close();
    otherList.Open();
    EXPECT_EQ(otherList.RecordCount(), 1);
}
