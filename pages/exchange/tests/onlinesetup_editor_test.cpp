// The row editors of both editions: an element into the controls and back, the checks
// that keep a row out, the mask edit, and the journal's parameter ids.
#include "pages/exchange/tests/online_fake.h"

#include "pages/exchange/OnlineBuSetupEditor_Form.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

namespace onlinetest {
namespace {

// The fake server of the base fixture answers the lookups of budgets, sites, classes and code
// masks that the editors make.
class OnlineEditor : public OnlineFixture {
protected:
    // The element given as attribute pairs, loaded into the editor and written back.
    template <class TEditor>
    static QMap<QString, QString> RoundTrip(
        TEditor& editor, const QMap<QString, QString>& attributes, const std::function<void(TEditor&)>& edit = nullptr)
    {
        // The optional edit runs between loading and writing, as a user's change would. Attributes
        // left out of the map are missing from the element, so an empty map stands for a new row.
        xml::Document doc;
        xml::Element in = doc.createElement(QStringLiteral("SETUP"));
        doc.appendChild(in);
        for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it)
            in.setAttribute(it.key(), it.value());
        editor.XMLToForm(in);
        if (edit)
            edit(editor);
        // Writing goes to a fresh element, so the result holds only what FormToXML wrote and no
        // leftovers of the input.
        xml::Document outDoc;
        xml::Element out = outDoc.createElement(QStringLiteral("SETUP"));
        outDoc.appendChild(out);
        editor.FormToXML(out);
        QMap<QString, QString> written;
        for (const xml::Attribute& a : out.attributes())
            written.insert(a.name, a.value);
        return written;
    }
    // RoundTrip returns a map sorted by name, which loses the order of writing, so the order is
    // read here straight from the element. The editor keeps the values of its last load.
    static QStringList AttributeOrder(TOnlineSetupCustomEditorForm& editor)
    {
        xml::Document doc;
        xml::Element out = doc.createElement(QStringLiteral("SETUP"));
        doc.appendChild(out);
        editor.FormToXML(out);
        QStringList names;
        for (const xml::Attribute& a : out.attributes())
            names << a.name;
        return names;
    }
    // An empty result means the row is accepted. Only vcl::Exception counts as a refusal; another
    // exception would fail the test.
    static QString RefusalOf(TOnlineSetupCustomEditorForm& editor)
    {
        try {
            editor.Validate();
        } catch (const vcl::Exception& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(OnlineEditor, PlanningClassAndSendingBoxesReadAndWriteTheirCodes)
{
    TOnlineSetupEditorForm editor;
    struct Case {
        const char* genclass;
        int item;
        const char* written;
    };
    // Class 163 is item 1. Any other text here, "160", "abc" or an empty one, falls to item 0 and
    // is written as 164, so saving replaces an unknown class instead of keeping it.
    for (const Case& c : {Case{"160", 0, "164"}, Case{"abc", 0, "164"}, Case{"163", 1, "163"}, Case{"", 0, "164"}}) {
        SCOPED_TRACE(c.genclass);
        const auto out = RoundTrip(editor, {{"BUDGET_ID", "1"}, {"GENCLASS", c.genclass}});
        EXPECT_EQ(editor.cbPlanningClass->ItemIndex(), c.item);
        EXPECT_EQ(out.value("GENCLASS"), QString::fromLatin1(c.written));
    }

    // The boxes are stored inverted: a ticked box is written as "0" and a clear one as "1".
    auto out = RoundTrip(editor, {{"BUDGET_ID", "1"}, {"AUTOSEND", "0"}});
    EXPECT_TRUE(editor.ckExpenseAutosend->Checked()) << "sent by the user's action when \"0\"";
    EXPECT_EQ(out.value("AUTOSEND"), QStringLiteral("0"));

    // A new row: the expense box clear, both income boxes ticked.
    out = RoundTrip(editor, {});
    EXPECT_FALSE(editor.ckExpenseAutosend->Checked());
    EXPECT_TRUE(editor.ckIncomeAutosend->Checked());
    EXPECT_TRUE(editor.cbxIncCashPlanAutosend->Checked());
    EXPECT_EQ(out.value("AUTOSEND"), QStringLiteral("1"));
    EXPECT_EQ(out.value("INC_AUTOSEND"), QStringLiteral("0"));
    // The editor type is spelled out because it cannot be deduced from a lambda passed as
    // std::function. INC_AUTOSEND loads as "1", a clear box, and becomes "0" once the edit ticks
    // it; the cash plan box is not touched and keeps its "1".
    out = RoundTrip<TOnlineSetupEditorForm>(editor, {{"INC_AUTOSEND", "1"}, {"INCCASHPLAN_AUTOSEND", "1"}},
        [](TOnlineSetupEditorForm& e) { e.ckIncomeAutosend->SetChecked(true); });
    EXPECT_EQ(out.value("INC_AUTOSEND"), QStringLiteral("0"));
    EXPECT_EQ(out.value("INCCASHPLAN_AUTOSEND"), QStringLiteral("1"));
}

TEST_F(OnlineEditor, PlanningRowGoesBackWithEveryFieldInItsOrder)
{
    TOnlineSetupEditorForm editor;
    const QMap<QString, QString> in = {
        {"BUDGET_ID", "1"},
        {"ONLINE_SITE", "3"},
        {"ONLINE_MODE", "1"},
        {"ONLINE_MODE_162", "1"},
        {"ONLINE_MODE_163", "0"},
        {"ONLINE_MODE_164", "abc"},
        {"ONLINE_MODE_175", "2"},
        {"ONLINE_MODE_12001", "1"},
        {"ONLINE_MODE_12002", "0"},
        {"ONLINE_MODE_185", "1"},
        {"ONLINE_MODE_186", "0"},
        {"KDE_NO_EXPORT", "1"},
        {"KDE_CODES_NO_EXPORT", "100,200"},
        {"GENCLASS", "163"},
        {"GENCLASS_USERINPUT", "1"},
        {"AUTOSEND", "1"},
        {"NOTSENDPURCHASE", "1"},
        {"MASK", "##########"},
        {"INC_AUTOSEND", "0"},
        {"INCCASHPLAN_AUTOSEND", "1"},
    };
    const auto out = RoundTrip(editor, in);
    QMap<QString, QString> expected = in;
    // Only two values change on the way. The modes of single classes are flags, so "abc" becomes 0
    // and "2" becomes 1.
    expected["ONLINE_MODE_164"] = "0";
    expected["ONLINE_MODE_175"] = "1";
    // Comparing whole maps also catches a lost attribute or an additional one.
    EXPECT_EQ(out, expected);
    // MASK is written last, after the two income attributes. A new field needs its place in this
    // sequence as well as in the map above.
    EXPECT_EQ(AttributeOrder(editor),
        (QStringList{"BUDGET_ID", "ONLINE_SITE", "ONLINE_MODE", "ONLINE_MODE_162", "ONLINE_MODE_163", "ONLINE_MODE_164",
            "ONLINE_MODE_175", "ONLINE_MODE_12001", "ONLINE_MODE_12002", "ONLINE_MODE_185", "ONLINE_MODE_186",
            "KDE_NO_EXPORT", "KDE_CODES_NO_EXPORT", "GENCLASS", "GENCLASS_USERINPUT", "AUTOSEND", "NOTSENDPURCHASE",
            "INC_AUTOSEND", "INCCASHPLAN_AUTOSEND", "MASK"}));
    // A mode index beyond the items selects none and is written as -1, as stored rows
    // may hold it.
    EXPECT_EQ(RoundTrip(editor, {{"BUDGET_ID", "1"}, {"ONLINE_MODE", "7"}}).value("ONLINE_MODE"), QStringLiteral("-1"));
}

TEST_F(OnlineEditor, BudgetAccountingReportTypesDecideClass212)
{
    TOnlineBuSetupEditorForm editor;
    struct Case {
        const char* types;
        const char* stored212;
        const char* written212;
    };
    // The flag of class 212 is derived from the report types and its stored value is ignored. With
    // types "1,3" a stored 0 is written as 1, and with no types a stored 1 is written as 0.
    for (const Case& c : {Case{"1,3", "0", "1"}, Case{"", "0", "0"}, Case{"", "1", "0"}}) {
        SCOPED_TRACE(c.types);
        const auto out
            = RoundTrip(editor, {{"BUDGET_ID", "8"}, {"PBSREPTYPE_LIST", c.types}, {"ONLINE_MODE_212", c.stored212}});
        EXPECT_EQ(out.value("PBSREPTYPE_LIST"), QString::fromLatin1(c.types));
        EXPECT_EQ(out.value("ONLINE_MODE_212"), QString::fromLatin1(c.written212));
    }
    const auto out = RoundTrip(editor, {{"BUDGET_ID", "8"}, {"ONLINE_MODE_147", "1"}, {"ONLINE_MODE_25", "5"}});
    EXPECT_TRUE(editor.chkOnline147->Checked());
    EXPECT_EQ(editor.chkOnline147->Caption(), QStringLiteral("Расшифровка к обращению взыскания"));
    EXPECT_EQ(out.value("ONLINE_MODE_25"), QStringLiteral("1"));
    // The sequence is fixed but not numeric: 212 comes before 194, and 12001 before 210. Sorting
    // the classes would change the rows written.
    EXPECT_EQ(AttributeOrder(editor),
        (QStringList{"BUDGET_ID", "ONLINE_MODE", "PBSREPTYPE_LIST", "ONLINE_MODE_3", "ONLINE_MODE_11", "ONLINE_MODE_40",
            "ONLINE_MODE_127", "ONLINE_MODE_128", "ONLINE_MODE_138", "ONLINE_MODE_147", "ONLINE_MODE_212",
            "ONLINE_MODE_194", "ONLINE_MODE_195", "ONLINE_MODE_198", "ONLINE_MODE_12001", "ONLINE_MODE_210",
            "ONLINE_MODE_12002", "ONLINE_MODE_25"}));
}

TEST_F(OnlineEditor, TheMaskFollowsTheBudgetAndTakesOnlyItsCharacters)
{
    TOnlineSetupEditorForm editor;
    // Loading sets a budget and a mask together, and the stored mask must survive that. Only a
    // later change of the budget may reset it.
    RoundTrip(editor, {{"BUDGET_ID", "1"}, {"MASK", "#####*****"}});
    EXPECT_EQ(Budgetcodeutils::RemoveDots(editor.edtMaskKcsr->EditText()), QStringLiteral("#####*****"));
    // Another budget resets the mask to every position of its KCSR code.
    editor.refBudget->SetValue(QStringLiteral("17"));
    EXPECT_EQ(Budgetcodeutils::RemoveDots(editor.edtMaskKcsr->EditText()), QStringLiteral("*******"));
    EXPECT_EQ(RefusalOf(editor), QString());

    // The handler changes the key in place: "passes" is what is left of it afterwards, and a null
    // character means the key was swallowed.
    struct Key {
        QChar typed;
        QChar passes;
    };
    // A space is turned into "#", while digits and letters are dropped. Backspace has to pass
    // unchanged, or typed characters could not be deleted.
    for (const Key& k : {Key{QLatin1Char(' '), QLatin1Char('#')}, Key{QLatin1Char('#'), QLatin1Char('#')},
             Key{QLatin1Char('*'), QLatin1Char('*')}, Key{QLatin1Char('5'), QChar()}, Key{QLatin1Char('a'), QChar()},
             Key{QLatin1Char('\b'), QLatin1Char('\b')}}) {
        QChar key = k.typed;
        editor.edtMaskKcsrKeyPress(nullptr, key);
        // The character code is printed on failure because a space or a backspace would not be
        // readable in the output.
        EXPECT_EQ(key, k.passes) << int(k.typed.unicode());
    }
}

TEST_F(OnlineEditor, ARowWithoutBudgetOrWithAMaskOfAnotherLengthIsRefused)
{
    TOnlineSetupEditorForm planning;
    RoundTrip(planning, {});
    EXPECT_EQ(RefusalOf(planning), QStringLiteral("Заполните поле \"Бюджет\""));
    TOnlineBuSetupEditorForm bu;
    // A row with other values but no budget is refused as well, so the check does not depend on
    // the row being empty.
    RoundTrip(bu, {{"ONLINE_MODE", "1"}});
    EXPECT_EQ(RefusalOf(bu), QStringLiteral("Заполните поле \"Бюджет\""));

    RoundTrip(planning, {{"BUDGET_ID", "1"}});
    // The edit mask is removed first so that the control takes a text of the wrong length. "##.#"
    // has three positions without its dot, while budget 1 uses the general KCSR mask of ten.
    planning.edtMaskKcsr->SetEditMask(QString());
    planning.edtMaskKcsr->SetEditText(QStringLiteral("##.#"));
    EXPECT_EQ(RefusalOf(planning), QStringLiteral("Классификатор КЦСР: общая длина маски кода должна быть равна 10"));
    // Save is the check alone.
    EXPECT_THROW(planning.Save(), vcl::Exception);
}

TEST_F(OnlineEditor, TheJournalNamesEveryParameterOfTheRowsBudget)
{
    // The parameters are stored before the editor asks for their ids. The third belongs to the
    // other edition and must not appear among the planning ids.
    server->Put(QStringLiteral("planning.online_site.17"), QStringLiteral("3"));
    server->Put(QStringLiteral("planning.online_expense_mask.17"), QStringLiteral("*******"));
    server->Put(QStringLiteral("bu.online_mode.17"), QStringLiteral("1"));
    TOnlineSetupEditorForm planning;
    RoundTrip(planning, {{"BUDGET_ID", "17"}});
    TServerDataObjectInfo info;
    planning.GetServerDataObjectInfo(info);
    EXPECT_EQ(info.ObjectName, QStringLiteral("SYSPARAM"));
    QStringList ids = info.ObjectID.split(QLatin1Char(';'));
    // There is one id for each attribute the editor writes except BUDGET_ID: 20 - 1 = 19. The size
    // is asserted because index 16 is read below.
    ASSERT_EQ(ids.size(), 19);
    EXPECT_EQ(ids.first(), QString::number(server->params[QStringLiteral("planning.online_site.17")].id));
    // The mask's id stands at index 16 although FormToXML writes MASK last, so the journal keeps
    // an order of its own.
    EXPECT_EQ(ids[16], QString::number(server->params[QStringLiteral("planning.online_expense_mask.17")].id));
    // Two of the 19 parameters are stored, which leaves 19 - 2 = 17 without an id. Keeping -1 in
    // their places holds the positions of the others steady.
    EXPECT_EQ(ids.count(QStringLiteral("-1")), 17) << "a parameter the server lacks stays as -1";

    TOnlineBuSetupEditorForm bu;
    RoundTrip(bu, {{"BUDGET_ID", "17"}});
    // The same info object is used again, so the call has to replace the earlier ids and not add
    // to them. This editor writes 18 attributes, which gives 17 ids without the budget.
    bu.GetServerDataObjectInfo(info);
    ids = info.ObjectID.split(QLatin1Char(';'));
    ASSERT_EQ(ids.size(), 17);
    EXPECT_EQ(ids.first(), QString::number(server->params[QStringLiteral("bu.online_mode.17")].id));
}

} // namespace
} // namespace onlinetest
