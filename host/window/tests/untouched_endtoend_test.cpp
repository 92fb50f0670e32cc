// OK in the settings window with nothing edited, over the embedded demo store: every page
// saves its keys (those the store lacks with their defaults), and every value the store
// held must come out as it went in. A page that writes a stored
// value back in another form (an attribute order, a padding, a default filled in) would
// leave a history row that no administrator made.
#include "host/window/Orvane_Form.h"
#include "host/window/tests/demo_store.h"
#include "host/window/tests/test_host.h"

#include "platform/client/sys_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/nxmlutils.h"
#include "tests/support/dialog_recorder.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// Every common parameter of the store: name -> its stored text.
QMap<QString, QString> StoredValues()
{
    const xml::Document reply = Servintf::ParseResult(
        Servintf::ExecXML(QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"list\" SYSUSER_ID=\"-99999\"/>")));
    QMap<QString, QString> values;
    for (const xml::Element& row : reply.documentElement().childElements())
        values.insert(row.getAttribute(QStringLiteral("NAME")),
            Nxmlutils::GetXMLValue(row, QStringLiteral("PARAM_VALUE"), Nxmlutils::stCDATA, true));
    return values;
}

// The administrator opens the window, looks at every page (or at none), and presses OK.
void OpenLookAndOk(bool visitEveryPage)
{
    orvtest::TDemoStore demo;
    const QMap<QString, QString> before = StoredValues();
    ASSERT_GT(before.size(), 20) << "the demo store holds the pages' values";

    // The host's budget, so that the per-budget keys are those the store holds.
    struct TBudget {
        TBudget() { Sys_dm::SysDM().SetCurrentBudgetID(1); }
        ~TBudget() { Sys_dm::SysDM().SetCurrentBudgetID(0); }
    } budget;
    orvtest::Host host;
    host.Open();
    EXPECT_FALSE(host.window->IsModified()) << "opening the window is no edit";
    if (visitEveryPage)
        for (vcl::TTreeNode* n = host.window->TreeView->Items().GetFirstNode(); n; n = n->GetNext()) {
            host.window->TreeView->SetSelected(n);
            orvtest::FlushPostedEvents();
        }
    EXPECT_FALSE(host.window->IsModified()) << "looking at the pages is no edit";
    host.window->act_OK->Execute();
    orvtest::FlushPostedEvents();
    host.obj.Reset();

    const QMap<QString, QString> after = StoredValues();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString())
            << it.key().toStdString() << " was rewritten";
}

TEST(UntouchedWindow, OkWithNoEditLeavesEveryStoredValueAsItWas) { OpenLookAndOk(false); }

TEST(UntouchedWindow, OkAfterLookingAtEveryPageLeavesEveryStoredValueAsItWas) { OpenLookAndOk(true); }

} // namespace
