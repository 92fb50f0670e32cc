// The OLE control container: a page made by class name, embedded, shown and hidden
// with its container; its messages reach the window around the container.
#include "platform/com/comerror.h"
#include "platform/com/create.h"
#include "platform/runtime/controls/zuolectrls.h"
#include "platform/vcl/layout.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// The page messages as the page protocol numbers them.
constexpr UINT WM_PAGE_NEXT = WM_APP + 1;

com::TComClassInfo ClassInfo(const char* name, const com::CLSID& clsid)
{
    com::TComClassInfo info;
    info.ClassName = QString::fromLatin1(name);
    info.CoClassName = info.ClassName;
    info.ClassID = clsid;
    return info;
}

int g_alive = 0;

class SmallPage : public TActiveForm {
public:
    SmallPage()
    {
        ++g_alive;
        TLayout(this).Add<TEdit>("edt");
    }
    ~SmallPage() override { --g_alive; }
};

const com::CLSID kSmallPage = com::MakeGUID("8d3e6f10-2a4b-4c7d-b1e9-5f6a7b8c9d01");

struct Served {
    com::TComServer server{"OrvaneCtlTest"};
    Served()
    {
        TActiveFormFactory::Register<SmallPage>(server, ClassInfo("SmallPage", kSmallPage));
        server.RegisterClassObjects();
    }
    ~Served() { server.RevokeClassObjects(); }
};

// A page put into a hidden container is laid out when the container appears: with the
// container's size, its edit across the page.
TEST(MOleControl, APageMadeHiddenIsLaidOutWhenItAppears)
{
    Served served;
    TForm window(nullptr);
    TLayout lay(&window);
    auto* ole = lay.Add<Zuolectrls::TMOleControl>("OleControl", {}, 1);
    ole->SetVisible(false);
    window.SetBounds(0, 0, 400, 300);
    window.Show();
    ole->CreateControl(com::GUIDToString(kSmallPage));
    ASSERT_NE(ole->ControlWidget(), nullptr);
    EXPECT_FALSE(ole->ControlWidget()->isVisible());

    ole->Show();
    QApplication::processEvents();
    QWidget* page = ole->ControlWidget();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->size(), ole->Handle()->contentsRect().size());
    auto* edt = FindComponentAs<TEdit>(TControl::FromWidget(page, true), "edt");
    ASSERT_NE(edt, nullptr);
    EXPECT_GT(edt->Handle()->width(), page->width() / 2);
    EXPECT_TRUE(page->rect().contains(edt->Handle()->geometry()));
}

TEST(MOleControl, HostsAPageByNameAndAnswersItsSite)
{
    Served served;
    TForm window(nullptr);
    std::vector<UINT> got;
    window.SetMessageHandler(WM_PAGE_NEXT, [&](TMessage& m) { got.push_back(m.Msg); });
    TLayout lay(&window);
    auto* ole = lay.Add<Zuolectrls::TMOleControl>("OleControl", {}, 1);
    window.Show();

    ole->CreateControl(com::GUIDToString(kSmallPage));
    ASSERT_NE(ole->ControlWidget(), nullptr);
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(ole->ControlWidget()->parentWidget(), ole->Handle());
    EXPECT_TRUE(ole->ControlWidget()->isVisible());
    auto* page = dynamic_cast<SmallPage*>(TControl::FromWidget(ole->ControlWidget(), true));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetParentForm(page), page); // the page is a focus root of its own

    // The page talks to the window that hosts it.
    SendMessage(page->SiteWindow(), WM_PAGE_NEXT);
    EXPECT_EQ(got, std::vector<UINT>{WM_PAGE_NEXT});

    ole->Hide();
    EXPECT_FALSE(ole->ControlWidget()->isVisible());
    ole->Show();
    EXPECT_TRUE(ole->ControlWidget()->isVisible());

    // A name nobody registered: the OLE system error, and the container stays empty.
    EXPECT_THROW(ole->CreateControl("Orvane.NoSuchPage"), com::EOleSysError);
    EXPECT_EQ(ole->ControlWidget(), nullptr);
    EXPECT_EQ(g_alive, 0);

    ole->CreateControl(kSmallPage);
    EXPECT_EQ(g_alive, 1);
    delete ole; // the container frees its page
    EXPECT_EQ(g_alive, 0);
}

TEST(MOleControl, APageHeldElsewhereOutlivesItsContainer)
{
    Served served;
    com::ComPtr<com::IUnknown> kept;
    {
        TForm window(nullptr);
        auto* ole = new Zuolectrls::TMOleControl(&window);
        ole->SetParent(&window);
        ole->CreateControl(kSmallPage);
        kept = com::ComPtr<com::IUnknown>(ole->OleObject());
        auto ax = ole->Query<IAxControl>();
        ASSERT_TRUE(ax);
    }
    ASSERT_EQ(g_alive, 1);
    QWidget* widget = nullptr;
    auto ax = kept.As<IAxControl>();
    ASSERT_EQ(ax->GetWidget(&widget), com::S_OK);
    EXPECT_EQ(widget->parentWidget(), nullptr);
    ax.Reset();
    kept.Reset();
    EXPECT_EQ(g_alive, 0);
}

} // namespace
