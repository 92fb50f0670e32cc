/*
 * Opens small windows through a client object and checks what the base form gives them: a close
 * action, notifications and a remembered layout. Each window is attached with SetForm and then
 * initialised with Init. The layout travels as "name=value" lines, to which the test window adds
 * one of its own, and is stored under the window's name. The layout test therefore has to close
 * one window before it opens the next.
 */
#include "platform/client/stdcustomform.h"

#include "platform/client/formparams.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TTreeWindow : public TStdCustomForm {
public:
    TTreeWindow()
    {
        // The saved layout is filed under this name, so it is set before Init. The size below it
        // is what remains when no usable size is stored.
        SetName(QStringLiteral("frm_TreeWindow"));
        Handle()->resize(300, 200);
    }
    void GetFormParams(vcl::TStrings& lines) override
    {
        TStdCustomForm::GetFormParams(lines);
        lines.Add(QStringLiteral("TreeView.Width=%1").arg(treeWidth));
    }
    void SetFormParams(const vcl::TStrings& lines) override
    {
        TStdCustomForm::SetFormParams(lines);
        // The current width is the fallback: a missing, empty or non-numeric entry leaves it
        // alone, so "TreeView.Width=" keeps 150.
        treeWidth = vcl::StrToIntDef(lines.Values(QStringLiteral("TreeView.Width")), treeWidth);
    }
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override
    {
        TStdCustomForm::NotifyEvent(sender, eventNo, params, handled);
        events << eventNo;
    }
    int treeWidth = 150;
    QList<uint32_t> events;
};

// A client object owning a fresh window, initialised as the framework does it.
struct Opened {
    // The client object is held through its interface before the window is attached, and window is
    // a plain pointer that this struct does not delete.
    Opened()
    {
        auto* obj = new TClientObject;
        ref = com::ComPtr<IClientObject>(obj->Intf());
        window = new TTreeWindow;
        obj->SetForm(window);
        window->Init(ref.Get(), QString());
    }
    com::ComPtr<IClientObject> ref;
    TTreeWindow* window;
};

TEST(StdCustomForm, TheCloseActionAndTheClientObject)
{
    auto* obj = new TClientObject;
    const com::ComPtr<IClientObject> ref(obj->Intf());
    auto* window = new TTreeWindow;
    obj->SetForm(window);
    window->Init(ref.Get(), QStringLiteral("A=1"));
    EXPECT_EQ(window->GetObj(), ref.Get());
    EXPECT_EQ(window->Params(), QStringLiteral("A=1"));
    EXPECT_EQ(window->CloseAction()->Name(), QStringLiteral("CloseAction"));
    EXPECT_EQ(window->CloseAction()->Caption(), QStringLiteral("Отмена"));
    EXPECT_EQ(window->CloseAction()->ShortCut(), vcl::TextToShortCut(QStringLiteral("Esc")));

    // Notifications that reach the client object reach its window.
    Hostintf::NotifyEvent(ref.Get(), ref.Get(), evModified);
    // The list is compared whole, so evModified, number 9, must arrive exactly once and nothing
    // else with it.
    EXPECT_EQ(window->events, QList<uint32_t>{9u});

    Hostintf::Show(ref.Get());
    EXPECT_TRUE(window->Visible());
    window->CloseAction()->Execute();
    EXPECT_FALSE(window->Visible());
}

TEST(StdCustomForm, TheLayoutIsKeptBetweenOpenings)
{
    {
        Opened first;
        first.window->Show();
        first.window->Handle()->resize(640, 480);
        first.window->treeWidth = 333;
        first.window->Close();
    }
    // Lets the first window's deferred deletion happen before the stored lines are read and a
    // second window of the same name is opened.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList saved = Formparams::Load(QStringLiteral("frm_TreeWindow"));
    EXPECT_TRUE(saved.contains(QStringLiteral("Width=640"))) << saved.join(',').toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("TreeView.Width=333")));

    Opened again;
    // Nothing sets the width after opening, so 333 instead of the default 150 can only come from
    // the stored lines.
    EXPECT_EQ(again.window->treeWidth, 333);
    EXPECT_EQ(again.window->Handle()->width(), 640);
    EXPECT_EQ(again.window->Handle()->height(), 480);

    // Garbage in the file restores what it can and keeps the rest.
    Formparams::Save(QStringLiteral("frm_TreeWindow"),
        {QStringLiteral("Width=abc"), QStringLiteral("Height=-5"), QStringLiteral("TreeView.Width=")});
    Opened third;
    EXPECT_EQ(third.window->treeWidth, 150);
    // "abc" is no number, so the width from the constructor stays.
    EXPECT_EQ(third.window->Handle()->width(), 300);
}

} // namespace
