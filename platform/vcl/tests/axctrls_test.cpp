// ActiveX forms: the control object owns its form, one identity for the control's and
// the form's interfaces, the form's creation order, the site window.
#include "platform/com/comerror.h"
#include "platform/com/create.h"
#include "platform/vcl/axctrls.h"
#include "platform/vcl/layout.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Kind is left alone here; the first test checks that it reads Control once the factory is
// registered.
com::TComClassInfo ClassInfo(const char* name, const com::CLSID& clsid)
{
    com::TComClassInfo info;
    info.ClassName = QString::fromLatin1(name);
    info.CoClassName = info.ClassName;
    info.ClassID = clsid;
    return info;
}

struct ITestPage : com::IUnknown {
    static constexpr com::GUID kIID = com::MakeGUID("0f5e8a41-7c2d-4b9e-9a61-3d8c2e4f7b90");
    using Base = com::IUnknown;
    virtual com::HRESULT Answer(int32_t* value) = 0;

protected:
    // Protected and non-virtual, so nobody can delete the object through an interface pointer; its
    // lifetime runs through AddRef and Release only.
    ~ITestPage() = default;
};

// Points at the running test's local vector. The hooks below use it without a null check, so it
// must be set before a TestPage is made and stay valid until the last one is destroyed.
std::vector<std::string>* g_log = nullptr;

class TestPage : public TActiveForm {
public:
    TestPage() : impl_(this)
    {
        SetBounds(0, 0, 488, 400);
        // Assigned in the constructor body, so it can fire only after this point; the first test
        // expects it ahead of Loaded and Initialize.
        OnCreate = [](TObject*) { g_log->push_back("OnCreate"); };
        TLayout(this).Add<TEdit>("edt");
    }
    ~TestPage() override { g_log->push_back("destroyed"); }
    void Loaded() override { g_log->push_back("Loaded"); }
    void Initialize() override { g_log->push_back("Initialize"); }
    com::HRESULT QueryFormInterface(com::REFIID iid, void** ppv) override
    {
        if (iid == ITestPage::kIID) {
            // The caller receives a reference of its own, which its ComPtr later releases; without
            // this AddRef that release would be one too many.
            impl_.AddRef();
            *ppv = static_cast<ITestPage*>(&impl_);
            return com::S_OK;
        }
        return TActiveForm::QueryFormInterface(iid, ppv);
    }

private:
    // Adds only Answer. The IUnknown methods come from the delegating base, which is why a query
    // through this interface ends at the control's identity.
    struct Impl : TDelegatingInterface<ITestPage> {
        using TDelegatingInterface::TDelegatingInterface;
        com::HRESULT Answer(int32_t* value) override
        {
            *value = 42;
            return com::S_OK;
        }
    } impl_;
};

const com::CLSID kTestClass = com::MakeGUID("5b0c7e2a-91d4-4f63-8e27-c4a1b9d03f16");

struct Site : com::TComObject<IAxSite> {
    HWND window = nullptr;
    com::HRESULT GetWindow(HWND* w) override
    {
        *w = window;
        return window ? com::S_OK : com::E_FAIL;
    }
};

TEST(ActiveForm, ControlOwnsTheFormAndSharesOneIdentity)
{
    std::vector<std::string> log;
    g_log = &log;
    com::TComServer server("OrvaneTest");
    TActiveFormFactory::Register<TestPage>(server, ClassInfo("TestPage", kTestClass));
    ASSERT_EQ(server.FindFactory(kTestClass)->Info().Kind, com::TComClassKind::Control);
    {
        // Every reference lives inside this block, so its closing brace drops the last one and the
        // checks after it see the form gone.
        com::ComPtr<com::IUnknown> unk = server.FindFactory(kTestClass)->CreateComObject();
        EXPECT_EQ(log, (std::vector<std::string>{"OnCreate", "Loaded", "Initialize"}));
        // The control and the form it owns count as one object.
        EXPECT_EQ(server.ObjectCount(), 1);

        com::ComPtr<ITestPage> page;
        ASSERT_EQ(unk->QueryInterface(ITestPage::kIID, page.PutVoid()), com::S_OK);
        int32_t v = 0;
        page->Answer(&v);
        EXPECT_EQ(v, 42);
        // The form's interface leads back to the control's identity.
        com::ComPtr<com::IUnknown> back;
        ASSERT_EQ(page->QueryInterface(com::IUnknown::kIID, back.PutVoid()), com::S_OK);
        EXPECT_EQ(back.Get(), unk.Get());
        com::ComPtr<IAxControl> ax;
        ASSERT_EQ(page->QueryInterface(IAxControl::kIID, ax.PutVoid()), com::S_OK);
        com::ComPtr<com::IDispatch> none;
        EXPECT_EQ(unk->QueryInterface(com::IDispatch::kIID, none.PutVoid()), com::E_NOINTERFACE);

        QWidget* widget = nullptr;
        ASSERT_EQ(ax->GetWidget(&widget), com::S_OK);
        // A borrowed pointer without a reference, good only while the interface pointers above
        // hold the control.
        auto* form = dynamic_cast<TestPage*>(TControl::FromWidget(widget, true));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ControlUnknown(), unk.Get());

        // The site window: none yet, then the container's.
        EXPECT_THROW(form->SiteWindow(), com::EOleSysError);
        // Declared after the interface pointers, so it is destroyed before them, and Qt deletes
        // the embedded child widget with it while the control is still referenced.
        QWidget host;
        // The raw pointer is kept to change the window field later; siteRef does the owning.
        auto* site = new Site;
        com::ComPtr<IAxSite> siteRef(site);
        ax->SetSite(site);
        EXPECT_THROW(form->SiteWindow(), com::EOleError); // the site answers no window
        site->window = &host;
        // The earlier failure is not remembered: the same form and site succeed as soon as the
        // site has a window.
        EXPECT_EQ(form->SiteWindow(), &host);
        form->EmbedInto(&host);
        EXPECT_EQ(widget->parentWidget(), &host);
        // Drops the creation entries so that the check after the block sees destruction alone.
        log.clear();
    }
    EXPECT_EQ(log, std::vector<std::string>{"destroyed"}); // the last reference frees the form
    EXPECT_EQ(server.ObjectCount(), 0);
    g_log = nullptr;
}

} // namespace

namespace {

// A form made while a site is named is the container's child from the start, with its
// controls inside it; only the first form made takes the site, and none after the scope.
TEST(ActiveForm, FirstFormMadeInANamedSiteIsMadeInsideIt)
{
    std::vector<std::string> log;
    g_log = &log;
    QWidget container;
    // Declared outside the site's scope to outlive it, and after the container, so the forms go
    // first even when an assertion ends the test early.
    std::unique_ptr<TestPage> inside, second, outside;
    {
        TActiveFormSite site(&container);
        inside = std::make_unique<TestPage>();
        second = std::make_unique<TestPage>();
    }
    outside = std::make_unique<TestPage>();
    EXPECT_EQ(inside->Handle()->parentWidget(), &container);
    EXPECT_FALSE(inside->Handle()->isWindow());
    EXPECT_FALSE(inside->Handle()->isVisible());
    auto* edt = FindComponentAs<TEdit>(inside.get(), QStringLiteral("edt"));
    ASSERT_NE(edt, nullptr);
    // window() climbs to the topmost parent, so this proves the whole chain from the edit through
    // the form to the container.
    EXPECT_EQ(edt->Handle()->window(), &container);
    EXPECT_EQ(inside->Width(), 488);
    for (TestPage* other : {second.get(), outside.get()}) {
        EXPECT_EQ(other->Handle()->parentWidget(), nullptr);
        EXPECT_TRUE(other->Handle()->isWindow());
    }
    // Destroying the form must also take its widget out of the container, which is still alive
    // here.
    inside.reset();
    EXPECT_TRUE(container.children().isEmpty());
    second.reset();
    outside.reset();
    // Cleared only after all three forms are gone, because their destructors still write to the
    // log.
    g_log = nullptr;
}

} // namespace
