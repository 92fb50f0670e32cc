// The payment-order page itself: its controls after a load, what it saves, the scanning
// tab, the length warning, the recipient-organisation box and the replacement list.
#include "pages/paydoc/OutPayOrderParams_Form.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "pages/paydoc/tests/payorder_cases.h"

#include "pages/base/testing/pagekit.h"
#include "platform/client/listframe.h"
#include "platform/client/refedit.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/kernel/data/ndataset.h"

#include <QApplication>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include <ostream>

using namespace OutPayOrderParams_Form;
using namespace StdOrvane_Form;
using Pagetesting::ControlState;

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The page as the window makes it.
struct TPage : Pagetesting::TPageHost<Tfrm_PayOrder> {
    // Copies the host's page pointer under a shorter name for the tests. The base part is built
    // first, so page is already set when this initialiser runs.
    Tfrm_PayOrder* form = page;
    IClientObject* obj() const { return windowObj.Get(); }
};

// Each test gets a fresh fixture and so its own scripted server. What outlives a test, the data
// module and the recorded dialogs, is reset on both sides of it.
struct PayOrderPage : ::testing::Test {
    void SetUp() override
    {
        // Registered before the Restart below, so that the first restart already resets the data
        // module and no flag cached by an earlier test is left in it.
        server.onRestart.push_back([] { Zeb2std_dm::ResetZEB2StdDM(); });
        orvtest::dialogs().Clear();
        server.Restart();
    }
    void TearDown() override
    {
        server.Restart();
        // Objects given up with deleteLater wait for an event loop, and none runs between tests;
        // this call deletes them now instead of in the middle of a later test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orvtest::dialogs().Clear();
    }
    // The cached parameters the page reads: the domain flag and the scanning switch.
    void Cache(const QString& checkExistOrg, const QString& scanningEnabled = {})
    {
        // Each call replaces the whole parameter set. Null and empty differ: a null string, also
        // the default for the second argument, leaves the name out of the cache, while an empty
        // string would store it with an empty value.
        server.params.clear();
        if (!checkExistOrg.isNull())
            server.params[CheckExistOrgName()] = checkExistOrg;
        if (!scanningEnabled.isNull())
            server.params[ScanningEnabledName()] = scanningEnabled;
        server.Restart();
    }
    Pagetesting::TScriptedServer server;
};

} // namespace

TEST_F(PayOrderPage, TableOfStoredStateAndSaved)
{
    QStringList names;
    for (const auto& line : payorder_cases::DefaultSaved())
        names << Pagetesting::LineName(line);
    for (const auto& c : payorder_cases::Cases()) {
        SCOPED_TRACE(c.title);
        Cache(c.checkExistOrg ? QStringLiteral("1") : QString());
        TPage page;
        EXPECT_EQ(page.form->GetPropNamesStr().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), names);
        Pagetesting::RunCase(*page.form, c.stored, c.states, c.saved);
        // Saved in names order, the list last.
        QStringList order = names;
        // Moves the list from its place among the names to the end: a, list, b becomes a, b, list.
        // Reporting keeps the table order, saving does not.
        order.removeOne(ConvertCharName());
        order << ConvertCharName();
        EXPECT_EQ(page.form->Keys().SavedNames(), order);
    }
}

TEST_F(PayOrderPage, ControlsBeforeAnyLoadAndTheirTabs)
{
    TPage page;
    EXPECT_EQ(page.form->PC->PageCount(), 3);
    EXPECT_EQ(page.form->PC->ActivePage(), page.form->tsMain);
    EXPECT_TRUE(page.form->AutoScroll()) << "the page scrolls when the window is smaller";
    EXPECT_EQ(page.form->tsMain->Caption(), QStringLiteral("Основные настройки"));
    EXPECT_EQ(page.form->tsLength->Caption(), QStringLiteral("Длина полей"));
    EXPECT_EQ(page.form->tsScan->Caption(), QStringLiteral("Сканирование заявок"));
    EXPECT_FALSE(page.form->tsScan->TabVisible());
    EXPECT_EQ(page.form->grbCashSite->Caption(), QStringLiteral("Кассовое обслуживание:"));
    EXPECT_EQ(page.form->gboxConvert->Caption(), QStringLiteral("Замена символов"));
    EXPECT_TRUE(page.form->ScrollBoxMain->Handle()->isAncestorOf(page.form->grbCashSite->Handle()));
    EXPECT_TRUE(page.form->ScrollBoxMain->Handle()->isAncestorOf(page.form->gboxConvert->Handle()));
    for (const char* inGroup : {"cbUsePassedStatus", "edtCashSite"})
        EXPECT_TRUE(page.form->grbCashSite->Handle()->isAncestorOf(
            page.Find<vcl::TControl>(QString::fromUtf8(inGroup))->Handle()))
            << inGroup;
    EXPECT_TRUE(page.form->gboxConvert->Handle()->isAncestorOf(page.form->fr_ConvertChars_->Handle()));
    EXPECT_GE(page.form->Constraints().MinWidth, 700);
    EXPECT_GE(page.form->Constraints().MinHeight, 505);

    // The designed states that a load replaces.
    EXPECT_EQ(page.Find<vcl::TComboBox>(QStringLiteral("cmbPrintWight"))->Text(), QStringLiteral("4"));
    EXPECT_EQ(
        page.Find<vcl::TComboBox>(QStringLiteral("cbbControlTypeDesc203"))->Text(), QStringLiteral("Игнорируемый"));
    EXPECT_EQ(page.form->edtDesc13Prev->GetAsString(), QStringLiteral("210"));
    EXPECT_TRUE(page.Find<vcl::TCheckBox>(QStringLiteral("cbxCheckAssignmentGrant"))->Checked());
    EXPECT_FALSE(page.Find<vcl::TCheckBox>(QStringLiteral("cbxCTPayerReceiver"))->Visible());

    // Every control inside the sheet, scroll box and group the layout list names.
    for (const auto& [control, around] : PlacedControls(PayOrderLayout(), PayOrderRows())) {
        SCOPED_TRACE(control.toStdString());
        // isAncestorOf looks through all levels, so each container is checked on its own: a
        // control moved out of its group but left on the right sheet fails on the group's name.
        auto* c = page.Find<vcl::TControl>(control);
        for (const QString& container : around)
            EXPECT_TRUE(page.Find<vcl::TWinControl>(container)->Handle()->isAncestorOf(c->Handle()))
                << container.toStdString();
    }
    for (const TKeyRow& k : PayOrderRows()) {
        if (k.kind == TControlKind::None)
            continue;
        SCOPED_TRACE(k.control.toStdString());
        auto* c = page.Find<vcl::TControl>(k.control);
        EXPECT_EQ(c->Hint(), k.hint);
        // A check box shows its own caption. An edit or list is named by a label, found through
        // the label's FocusControl; with no such label the text stays empty and the comparison
        // fails.
        if (k.kind == TControlKind::CheckBox) {
            EXPECT_EQ(c->Caption(), k.caption);
        } else if (!k.caption.isEmpty()) {
            // The label that names the edit or list.
            QString label;
            for (int i = 0; i < page.form->ComponentCount(); ++i)
                if (auto* l = dynamic_cast<vcl::TLabel*>(page.form->Components(i)); l && l->FocusControl() == c)
                    label = l->Caption();
            EXPECT_EQ(label, k.caption);
        }
        if (k.kind == TControlKind::ComboBox) {
            EXPECT_EQ(static_cast<vcl::TComboBox*>(c)->Items().ToStringList(), k.items);
        }
    }
}

TEST_F(PayOrderPage, NumericEditsTakeIntegersInTheirRanges)
{
    const struct {
        const char* control;
        std::optional<double> min, max;
    } cases[] = {
        {"edtOutPayorderExpireTime", 0, std::nullopt},
        {"edt_MaxReceiverLen", 1, 2000},
        {"edt_MaxPayerLsFoLen", 1, 2000},
        {"edt_MaxPayerLsFkLen", 1, 2000},
        {"edt_MaxPayerNameLengthInPayorder", 1, 2000},
        {"edtMaxReceiverNameLengthInPayorder", 1, 2000},
        {"edt_MaxBankNameRequestLength", 1, 160},
        {"edt_MaxBankName", 1, 999},
        {"edtMaxRecipientNameBankRequest", 1, 160},
        {"edtMaxBankFilialNameRec", 1, 999},
        {"edtMaxDescLengthInClasses_11_75", 1, 999},
        {"edtMaxDescLengthInClasses_194_195", 1, 999},
        {"edtDesc13", 1, 2000},
        {"edtDesc194", 1, 2000},
        {"edtDesc13Prev", 1, 210},
        {"edtDesc203", 0, 210},
        {"edtMaxPayNameInPaymentInfo", 1, 999},
    };
    TPage page;
    int edits = 0;
    for (const TKeyRow& k : PayOrderRows())
        edits += k.kind == TControlKind::NumEdit;
    // Compares the number of cases with the table's numeric rows, so a new numeric edit fails here
    // until its range is added above.
    EXPECT_EQ(edits, int(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto* e = page.Find<Zunumedit::TZuNumEdit>(QString::fromUtf8(c.control));
        EXPECT_EQ(e->DataType(), Zunumedit::TZuNumDataType::ndtInteger);
        EXPECT_EQ(e->MinValue(), c.min);
        // edtDesc13 accepts up to 2000 although the purpose warning starts above 210: the range
        // and the warning are separate rules.
        EXPECT_EQ(e->MaxValue(), c.max);
    }
}

TEST_F(PayOrderPage, ReferenceEditsOverTheirReferences)
{
    TPage page;
    auto* site = page.Find<TReferenceEdit>(QStringLiteral("edtCashSite"));
    EXPECT_EQ(site->RefName(), QStringLiteral("MSGSITE"));
    EXPECT_EQ(site->KeyField(), QStringLiteral("ID"));
    EXPECT_EQ(site->TextField(), QStringLiteral("CAPTION"));
    EXPECT_FALSE(site->MultiSelect());
    auto* contype = page.Find<TReferenceEdit>(QStringLiteral("edtContype"));
    EXPECT_EQ(contype->RefName(), QStringLiteral("CONTYPE"));
    EXPECT_EQ(contype->KeyField(), QStringLiteral("ID"));
    EXPECT_EQ(contype->TextField(), QStringLiteral("CAPTION"));
    EXPECT_EQ(contype->RefParams().Text(), QStringLiteral("MULTISELECT=1"));
    EXPECT_TRUE(contype->MultiSelect());
}

TEST_F(PayOrderPage, ScanningTabFollowsTheCachedSwitch)
{
    const struct {
        const char* enabled;
        bool shown;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", true}, {"3", true}, {"4", true}, {"5", false},
        {"abc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enabled ? c.enabled : "(absent)");
        // A null pointer in the table becomes a null string, so the switch is absent from the
        // cache rather than empty.
        Cache(QString(), c.enabled ? QString::fromUtf8(c.enabled) : QString());
        TPage page;
        // This check has to come before GetPropNamesStr, since asking for the names is what
        // decides whether the tab shows.
        EXPECT_FALSE(page.form->tsScan->TabVisible()) << "hidden until the names are asked for";
        const QStringList names = page.form->GetPropNamesStr().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(page.form->tsScan->TabVisible(), c.shown);
        // The hidden tab's keys are loaded and saved all the same.
        EXPECT_TRUE(names.contains(QStringLiteral("scanning.pathdir")));
        EXPECT_FALSE(names.contains(ScanningEnabledName()));
        page.form->SetPropsStr(QStringLiteral("scanning.pathdir=D:\\scan\r\nscanning.check.key=1\r\n"));
        Zuutils::TStringValueList saved;
        saved.SetText(page.form->GetPropsStr());
        EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.pathdir")), QStringLiteral("D:\\scan"));
        EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.check.key")), QStringLiteral("1"));
        EXPECT_FALSE(saved.HasName(ScanningEnabledName()));
    }
}

TEST_F(PayOrderPage, PurposeLengthWarningSequence)
{
    TPage page;
    page.form->SetPropsStr(QString());
    auto* edt = page.form->edtDesc13;
    // Counts only dialogs with the limit text, from the start of the test on, so the numbers below
    // are running totals: 2 after 1 means one more warning.
    auto warnings = [] { return orvtest::dialogs().Texts().count(PurposeLimitMessage()); };
    // Plays a visit to an edit in the order the page sees it: enter, change, leave. Only edtDesc13
    // gets the text; a neighbour is just entered and left, which is why its text argument is
    // empty.
    auto type = [&](Zunumedit::TZuNumEdit* e, const QString& text) {
        e->DoEnter();
        if (e == edt)
            edt->SetAsString(text);
        e->DoExit();
    };

    type(edt, QStringLiteral("300"));
    EXPECT_EQ(warnings(), 1);
    type(edt, QStringLiteral("300")); // left again unchanged
    EXPECT_EQ(warnings(), 1);
    type(page.form->edtDesc194, {}); // a neighbour: edtDesc13 is unchanged
    EXPECT_EQ(warnings(), 1);
    type(edt, QStringLiteral("400"));
    EXPECT_EQ(warnings(), 2);
    // Both values are within the limit, and 210 is the limit itself, so neither warns.
    type(edt, QStringLiteral("200"));
    type(edt, QStringLiteral("210"));
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(edt->GetAsString(), QStringLiteral("210")) << "the warning never changes the value";

    // Leaving the length tab and validating on it check the current value.
    page.form->PC->SetActivePage(page.form->tsLength);
    edt->SetAsString(QStringLiteral("500"));
    // UserSelects stands for the user's click on a tab. The 500 was set without entering or
    // leaving the edit, so the warning can only come from leaving the tab.
    page.form->PC->UserSelects(0);
    EXPECT_EQ(page.form->PC->ActivePage(), page.form->tsMain) << "the change is always allowed";
    EXPECT_EQ(warnings(), 3);
    QString msg;
    EXPECT_TRUE(page.form->Validate(msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(warnings(), 3) << "validating on another tab does not check";
    page.form->PC->SetActivePage(page.form->tsLength);
    type(edt, QStringLiteral("600"));
    EXPECT_EQ(warnings(), 4);
    // Apply while still typing in the edit.
    edt->DoEnter();
    edt->SetAsString(QStringLiteral("700"));
    EXPECT_TRUE(page.form->Validate(msg));
    EXPECT_EQ(warnings(), 5);
    EXPECT_EQ(orvtest::dialogs().Last().Flags, 0u);
}

TEST_F(PayOrderPage, RecipientOrganisationFollowsTheFlagAndEvent9)
{
    Cache(QStringLiteral("0"));
    TPage page;
    auto* box = page.form->cbxRecControl;
    page.form->SetPropsStr(QStringLiteral("scanning.check.rec=1\r\n"));
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(box->Checked());

    // The document-processing page ticks its option and announces the change.
    Zeb2std_dm::ZEB2StdDM().SetCheckExistOrg(true);
    bool handled = false;
    page.form->NotifyEvent(page.obj(), evModified, com::OleVariant(), handled);
    EXPECT_TRUE(box->Enabled());
    EXPECT_FALSE(box->Checked()) << "enabling does not check";
    box->SetChecked(true);
    page.form->NotifyEvent(page.obj(), 5, com::OleVariant(), handled);
    EXPECT_TRUE(box->Checked()) << "only event 9 applies the flag";
    Zuutils::TStringValueList saved;
    saved.SetText(page.form->GetPropsStr());
    EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.check.rec")), QStringLiteral("1"));

    // The option is cleared again: the box follows at once and saves 0.
    Zeb2std_dm::ZEB2StdDM().SetCheckExistOrg(false);
    // The same event with the flag now cleared takes away the user's tick, and so the next save
    // writes 0 where the one before wrote 1.
    page.form->NotifyEvent(page.obj(), evModified, com::OleVariant(), handled);
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(box->Checked());
    saved.SetText(page.form->GetPropsStr());
    EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.check.rec")), QStringLiteral("0"));
}

TEST_F(PayOrderPage, StoredRecipientOrganisationSurvivesWhateverPageLoadsFirst)
{
    // No document-processing page has run: the flag comes from the cache.
    Cache(QStringLiteral("1"));
    TPage page;
    // The same stored line as in the test above, but with the flag set in the cache: now the 1
    // reaches the box and is saved again. Nothing calls SetCheckExistOrg here.
    page.form->SetPropsStr(QStringLiteral("scanning.check.rec=1\r\n"));
    EXPECT_TRUE(page.form->cbxRecControl->Enabled());
    EXPECT_TRUE(page.form->cbxRecControl->Checked());
    Zuutils::TStringValueList saved;
    saved.SetText(page.form->GetPropsStr());
    EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.check.rec")), QStringLiteral("1"));
}

TEST_F(PayOrderPage, ReplacementListThroughItsFrame)
{
    TPage page;
    EXPECT_EQ(page.form->fr_ConvertChars_->ObjectName(), QStringLiteral("PAYORDERCONVERTCHARDOC"));
    EXPECT_EQ(page.form->GetConvertCharDocName(), QStringLiteral("PAYORDERCONVERTCHARDOC"));
    page.form->SetPropsStr(QString());
    xml::Document doc;
    xml::Element row = doc.createElement(QStringLiteral("ROW"));
    row.setAttribute(QStringLiteral("SOURCECHAR"), QStringLiteral("№"));
    row.setAttribute(QStringLiteral("CONVERTEDCHAR"), QStringLiteral("N"));
    page.form->fr_ConvertChars_->StoreRow(row, -1);
    // Only the replacement differs in the second row. The source character alone makes it a
    // duplicate, so № to # is refused although № to N is a different rule.
    row.setAttribute(QStringLiteral("CONVERTEDCHAR"), QStringLiteral("#"));
    try {
        page.form->fr_ConvertChars_->StoreRow(row, -1);
        ADD_FAILURE() << "a second rule for № was kept";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Замена для этого символа уже задана."));
    }
    Zuutils::TStringValueList saved;
    saved.SetText(page.form->GetPropsStr());
    // The saved list still holds N: the refused row left nothing behind, and changing the shared
    // row element did not alter the rule stored before.
    EXPECT_EQ(saved.GetValue(ConvertCharName()),
        QStringLiteral("<payorder.convertchars><payorder.convertchar SOURCECHAR=\"№\" CONVERTEDCHAR=\"N\"/>"
                       "</payorder.convertchars>"));
}

// At its opening size the main tab scrolls down to its last group, the replacement list,
// and no further: no blank stretch below the controls, and none of them overlaps another.
TEST_F(PayOrderPage, MainTabScrollsToItsLastControlAndNoFurther)
{
    TPage page;
    QWidget* w = page.form->Handle();
    w->resize(page.form->Constraints().MinWidth, page.form->Constraints().MinHeight);
    w->show();
    // Lets Qt carry out the pending layout; positions read before it would not yet fit the new
    // size.
    QApplication::processEvents();
    auto* area = page.form->ScrollBoxMain->Widget();
    const QWidget* content = area->widget();
    std::vector<QWidget*> children;
    // Only direct children are taken, because y is relative to the parent and positions inside a
    // group could not be compared with these. Hidden controls take no room and are left out.
    for (QWidget* c : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible())
            children.push_back(c);
    ASSERT_FALSE(children.empty());
    std::sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    int bottom = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        // A label stands on the line of its edit.
        if (i > 0 && children[i]->y() == children[i - 1]->y())
            continue;
        EXPECT_GE(children[i]->y(), bottom) << children[i]->objectName().toStdString();
        // Qt's bottom() is y + height - 1, so 1 is added to get the first free line. A control at
        // y 10 with height 20 gives 30: the next may start at 30, not at 29.
        bottom = std::max(bottom, children[i]->geometry().bottom() + 1);
    }
    EXPECT_EQ(children.back(), page.form->gboxConvert->Handle());
    auto* longBox = page.Find<vcl::TCheckBox>(QStringLiteral("cbINNKPP"));
    // A caption on one line needs about the font height, so a box more than 4 pixels taller has
    // wrapped.
    EXPECT_GT(longBox->Height(), longBox->Handle()->fontMetrics().height() + 4) << "the long caption wraps";
    EXPECT_GT(content->height(), area->viewport()->height()) << "the tab scrolls at the opening size";
    // Up to 12 pixels of margin may follow the last control; more would be a blank stretch.
    EXPECT_LE(content->height(), bottom + 12) << "scrolled down, the replacement list ends the tab";
}
