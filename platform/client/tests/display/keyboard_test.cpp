// The keyboard as a person meets it in the client framework's windows, on a real
// display where Qt moves the focus: a list frame is one stop of its window's tab order
// (Tab reaches the list and leaves it again), a row editor opens with the focus on
// the record's first field, not on OK, and a history window opens in sight and closes
// by Esc.
#include "platform/client/historymodify_form.h"
#include "platform/client/hostintf.h"
#include "platform/client/listframe.h"
#include "platform/client/stddocument.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/real_display.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

static const bool kRealDisplay = orvtest::useRealDisplay();

namespace {

using com::ComPtr;
using Ndatastore::TNFieldType;

// A window with an edit, a list of two rows and a button.
class TListWindow : public vcl::TForm {
public:
    TListWindow() : vcl::TForm(nullptr)
    {
        SetCaption(QStringLiteral("Список"));
        str.AddFieldDef(QStringLiteral("RULE"), TNFieldType::ftString, 255);
        str.Activate();
        cds.SetDataStore(&str);
        cds.Open();
        for (const char* rule : {"первое", "второе"}) {
            cds.Append();
            cds.FieldByName(QStringLiteral("RULE")).SetAsString(QString::fromUtf8(rule));
            cds.Post();
        }
        vcl::TLayout lay(this);
        edt = lay.Labeled<vcl::TEdit>(QStringLiteral("edt"), QStringLiteral("Бюджет:"));
        fr = new Tfr_List(this);
        fr->SetName(QStringLiteral("fr_List"));
        lay.Place(fr, 1);
        fr->SetDataSet(&cds);
        btn = lay.Add<vcl::TButton>(QStringLiteral("btn"), QStringLiteral("Отмена"));
        SetBounds(100, 100, 500, 400);
    }
    Ndatastore::TNDataStore str;
    Ndataset::TNDataSet cds{nullptr};
    vcl::TEdit* edt = nullptr;
    Tfr_List* fr = nullptr;
    vcl::TButton* btn = nullptr;
};

bool ShowActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w, 3000);
}

std::string FocusName()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return "<none>";
    if (qobject_cast<Ndbgrid::TNDBGrid*>(w))
        return "grid";
    const vcl::TControl* c = vcl::TControl::FromWidget(w);
    return c ? c->Name().toStdString() : std::string(w->metaObject()->className());
}

TEST(ListFrameKeyboard, TabReachesTheListAndLeavesIt)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    TListWindow window;
    ASSERT_TRUE(ShowActive(window.Handle()));
    window.edt->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "edt");

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* expected;
    };
    const Step steps[] = {
        {Qt::Key_Tab, {}, "grid"},
        {Qt::Key_Tab, {}, "btn"},
        {Qt::Key_Tab, {}, "edt"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "btn"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "grid"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "edt"},
    };
    for (const Step& s : steps) {
        const std::string before = FocusName();
        QTest::keyClick(QApplication::focusWidget(), s.key, s.mods);
        QApplication::processEvents();
        EXPECT_EQ(FocusName(), s.expected) << (s.key == Qt::Key_Tab ? "Tab" : "Shift+Tab") << " from " << before;
    }
    // Arrows still move between the rows while the list has the focus.
    window.fr->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "grid");
    window.cds.First();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window.cds.RecNo(), 2);
}

// A row editor with two fields in its body.
class TRowForm : public TStdDocumentForm {
public:
    TRowForm()
    {
        vcl::TLayout lay(ClientPanel());
        edtFirst = lay.Labeled<vcl::TEdit>(QStringLiteral("edtFirst"), QStringLiteral("Правило:"));
        edtSecond = lay.Labeled<vcl::TEdit>(QStringLiteral("edtSecond"), QStringLiteral("Счет:"));
    }
    vcl::TEdit* edtFirst = nullptr;
    vcl::TEdit* edtSecond = nullptr;
};

class TRowDoc : public TStdDocument {
public:
    TRowForm* form = nullptr;

protected:
    void InternalInit() override
    {
        TStdDocument::InternalInit();
        form = new TRowForm();
        SetForm(form);
        form->Init(QStringLiteral("ROWDOC"), Intf(), Params());
    }
};

TEST(RowEditorKeyboard, OpensWithTheFocusOnTheFirstFieldAndTabsToTheButtonsLast)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    auto* doc = new TRowDoc();
    const ComPtr<IClientObject> obj(doc->Intf());
    Hostintf::Init(obj.Get(), QString());
    doc->SetShowModally(false);
    Hostintf::Show(obj.Get());
    ASSERT_TRUE(ShowActive(doc->form->Handle()));
    QApplication::processEvents();
    EXPECT_EQ(FocusName(), "edtFirst") << "the editor opened on another control than its first field";
    const char* order[] = {"edtSecond", "OKButton", "CancelButton", "edtFirst"};
    for (const char* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(FocusName(), expected);
    }
    doc->form->Close();
}

// The window manager put a history window where the pointer was, partly off the
// screen, and Esc did nothing: it opens in the middle of the screen and Esc closes it.
TEST(HistoryWindowKeyboard, OpensInTheMiddleOfTheScreenAndEscClosesIt)
{
    ORVTEST_REQUIRE_REAL_DISPLAY();
    auto* form = new Historymodify_form::THistoryModifyForm(nullptr, QStringLiteral("Период отчета"));
    const QPointer<QWidget> window = form->Handle();
    form->Show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 3000));
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), frame.width() / 10);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), frame.height() / 10);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "Esc left the history window open";
    if (!window.isNull())
        form->Close();
}

} // namespace
