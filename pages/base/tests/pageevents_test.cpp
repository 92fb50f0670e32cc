// The page's events to a host's sink (connected through the control object's
// connection point container), and the mouse on the page's own surface.
#include "pages/base/StdOrvane_Form.h"

#include "platform/com/connpt.h"
#include "platform/vcl/stdctrls.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// The sink's face: a dispatch interface under the page events' IID.
struct IFormEventsSink : com::IDispatch {
    static constexpr com::GUID kIID = IID_IStdOrvaneFormEvents;
    using Base = com::IDispatch;

protected:
    ~IFormEventsSink() = default;
};

// Records every event; OnKeyPress replaces the keys found in `replace`. A failing sink
// answers every call with a failure and leaves the key as it came.
// An object with a dispatch interface I that knows no names and no members.
template <class I> class TDispatchStub : public com::TComObject<I> {
public:
    com::HRESULT GetTypeInfoCount(com::UINT*) override { return com::E_NOTIMPL; }
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo**) override { return com::E_NOTIMPL; }
    com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR*, com::UINT, com::LCID, com::DISPID*) override
    {
        return com::E_NOTIMPL;
    }
    com::HRESULT Invoke(com::DISPID, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT*,
        com::EXCEPINFO*, com::UINT*) override
    {
        return com::DISP_E_MEMBERNOTFOUND;
    }
};

// Not a sink of the page's events.
using TNotASink = TDispatchStub<com::IDispatch>;

class TSink : public TDispatchStub<IFormEventsSink> {
public:
    explicit TSink(bool failing = false) : failing_(failing) { }
    com::HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS* params, com::VARIANT*,
        com::EXCEPINFO*, com::UINT*) override
    {
        seen.push_back(id);
        if (failing_)
            return com::DISP_E_EXCEPTION;
        if (id == DISPID_OnKeyPress) {
            EXPECT_EQ(params->cArgs, 1u);
            EXPECT_EQ(params->rgvarg[0].vt, com::VT_I2 | com::VT_BYREF);
            auto* key = static_cast<int16_t*>(params->rgvarg[0].byref);
            if (auto it = replace.find(*key); it != replace.end())
                *key = it->second;
        } else {
            EXPECT_EQ(params->cArgs, 0u);
        }
        return com::S_OK;
    }
    std::vector<com::DISPID> seen;
    std::map<int16_t, int16_t> replace;

private:
    bool failing_;
};

// A page with a box and an edit at fixed places and its own form handlers, set before
// the events are bound.
class TMousePage : public TStdOrvaneForm {
public:
    explicit TMousePage(TComponent* owner) : TStdOrvaneForm(owner)
    {
        cbx = new TCheckBox(this);
        cbx->SetParent(this);
        cbx->SetCaption(QStringLiteral("Флаг"));
        cbx->SetBounds(8, 8, 120, 20);
        edt = new TEdit(this);
        edt->SetParent(this);
        edt->SetBounds(8, 40, 120, 22);
        OnClick = [this](TObject*) { ++clicks; };
        OnDblClick = [this](TObject*) { ++dblClicks; };
        OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) { downs.push_back(b); };
    }
    TCheckBox* cbx;
    TEdit* edt;
    int clicks = 0;
    int dblClicks = 0;
    std::vector<TMouseButton> downs;
};

struct Page {
    com::ComPtr<com::IUnknown> unknown = StdOrvane_Form::CreatePage<TMousePage>();
    TMousePage* form = static_cast<TMousePage*>(unknown.As<IStdOrvanePage>()->PageForm());

    com::ComPtr<com::IConnectionPoint> Point()
    {
        com::ComPtr<com::IConnectionPointContainer> cpc = unknown.As<com::IConnectionPointContainer>();
        EXPECT_TRUE(cpc);
        com::ComPtr<com::IConnectionPoint> cp;
        if (cpc) {
            EXPECT_EQ(cpc->FindConnectionPoint(IID_IStdOrvaneFormEvents, cp.Put()), com::S_OK);
        }
        return cp;
    }
    void Show()
    {
        QWidget* w = form->Handle();
        w->resize(400, 300);
        w->show();
        QApplication::processEvents();
    }
};

TEST(PageEvents, AdvisedSinkHearsTheFormAndReplacesKeys)
{
    Page page;
    page.Show();
    com::ComPtr<com::IConnectionPoint> cp = page.Point();
    ASSERT_TRUE(cp);
    auto* sink = new TSink;
    com::ComPtr<com::IUnknown> hold(sink->Identity());
    sink->replace = {{int16_t('a'), int16_t('b')}, {int16_t('x'), 0}};

    com::DWORD cookie = 0;
    ASSERT_EQ(cp->Advise(sink->Identity(), &cookie), com::S_OK);

    page.form->Click();
    page.form->DblClick();
    EXPECT_EQ(sink->seen, (std::vector<com::DISPID>{DISPID_OnClick, DISPID_OnDblClick}));
    // The page's own handlers still run, first.
    EXPECT_EQ(page.form->clicks, 1);
    EXPECT_EQ(page.form->dblClicks, 1);

    // Typed into a control: the form previews the key, the sink replaces or swallows it.
    sink->seen.clear();
    QTest::keyClicks(page.form->edt->Handle(), QStringLiteral("axc"));
    EXPECT_EQ(page.form->edt->Text(), QStringLiteral("bc"));
    EXPECT_EQ(sink->seen, (std::vector<com::DISPID>(3, DISPID_OnKeyPress)));

    sink->seen.clear();
    page.form->Handle()->repaint();
    EXPECT_NE(std::find(sink->seen.begin(), sink->seen.end(), DISPID_OnPaint), sink->seen.end());

    // One sink at a time; a second one is refused and changes nothing.
    auto* second = new TSink;
    com::ComPtr<com::IUnknown> holdSecond(second->Identity());
    com::DWORD c2 = 0;
    EXPECT_EQ(cp->Advise(second->Identity(), &c2), com::CONNECT_E_ADVISELIMIT);

    // Unadvised: nothing more reaches it, and the page lets it go.
    ASSERT_EQ(cp->Unadvise(cookie), com::S_OK);
    EXPECT_EQ(sink->RefCount(), 1u);
    sink->seen.clear();
    page.form->Click();
    QTest::keyClicks(page.form->edt->Handle(), QStringLiteral("a"));
    EXPECT_TRUE(sink->seen.empty());
    EXPECT_TRUE(second->seen.empty());
    EXPECT_EQ(page.form->edt->Text(), QStringLiteral("bca"));
    EXPECT_EQ(page.form->clicks, 2);

    // An object without the event interface cannot connect.
    com::ComPtr<com::IUnknown> other((new TNotASink)->Identity());
    EXPECT_EQ(cp->Advise(other.Get(), &c2), com::CONNECT_E_CANNOTCONNECT);
}

TEST(PageEvents, DestroyReachesTheSinkStillConnected)
{
    auto* sink = new TSink;
    com::ComPtr<com::IUnknown> hold(sink->Identity());
    {
        Page page;
        com::DWORD cookie = 0;
        ASSERT_EQ(page.Point()->Advise(sink->Identity(), &cookie), com::S_OK);
        EXPECT_EQ(sink->RefCount(), 3u); // ours, the connection's and the page's FEvents
    }
    EXPECT_EQ(sink->seen, (std::vector<com::DISPID>{DISPID_OnDestroy}));
    EXPECT_EQ(sink->RefCount(), 1u);
}

TEST(PageEvents, AFailingSinkDoesNoHarm)
{
    auto* sink = new TSink(/*failing=*/true);
    com::ComPtr<com::IUnknown> hold(sink->Identity());
    {
        Page page;
        page.Show();
        com::DWORD cookie = 0;
        ASSERT_EQ(page.Point()->Advise(sink->Identity(), &cookie), com::S_OK);
        page.form->Click();
        QTest::keyClicks(page.form->edt->Handle(), QStringLiteral("ok"));
        EXPECT_EQ(page.form->edt->Text(), QStringLiteral("ok"));
        EXPECT_EQ(page.form->clicks, 1);
        QTest::mouseClick(page.form->cbx->Handle(), Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_TRUE(page.form->cbx->Checked());
    }
    EXPECT_GE(sink->seen.size(), 4u);
    EXPECT_EQ(sink->seen.back(), DISPID_OnDestroy);
}

TEST(PageSurface, LeftPressAndDoubleClickOnTheSurfaceAreSwallowed)
{
    Page page;
    page.Show();
    auto* sink = new TSink;
    com::ComPtr<com::IUnknown> hold(sink->Identity());
    com::DWORD cookie = 0;
    ASSERT_EQ(page.Point()->Advise(sink->Identity(), &cookie), com::S_OK);
    QWidget* surface = page.form->Handle();
    const QPoint empty(300, 200);
    ASSERT_EQ(surface->childAt(empty), nullptr);

    QTest::mousePress(surface, Qt::LeftButton, {}, empty);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, empty);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, empty);
    EXPECT_TRUE(page.form->downs.empty());
    EXPECT_EQ(page.form->dblClicks, 0);
    EXPECT_EQ(std::count(sink->seen.begin(), sink->seen.end(), DISPID_OnDblClick), 0);

    // Other buttons pass.
    QTest::mousePress(surface, Qt::RightButton, {}, empty);
    EXPECT_EQ(page.form->downs, (std::vector<TMouseButton>{TMouseButton::mbRight}));

    // A control of the page gets its clicks as before.
    QWidget* box = page.form->cbx->Handle();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_TRUE(page.form->cbx->Checked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_FALSE(page.form->cbx->Checked());
}

} // namespace
