// The page contract, run over every page class the library serves: a page built by any
// later issue is checked here without a line of its own.
#include "host/server/registration.h"
#include "pages/base/orvaneintf.h"

#include "platform/client/clientobject.h"
#include "platform/client/sys_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/com/bstr.h"
#include "platform/com/create.h"
#include "platform/rtl/classes.h"

#include <gtest/gtest.h>

namespace {

using namespace com;

QString Call(IOrvane* page, HRESULT (IOrvane::*method)(BSTR*))
{
    BSTR b = nullptr;
    const HRESULT hr = (page->*method)(&b);
    const QString s = BstrToQString(b);
    SysFreeString(b);
    OleCheck(hr);
    return s;
}

void SetProps(IOrvane* page, const QString& text)
{
    BSTR b = BstrFromQString(text);
    const HRESULT hr = page->SetPropsStr(b);
    SysFreeString(b);
    OleCheck(hr);
}

struct ServedPage {
    QString className;
    CLSID clsid;
};

std::vector<ServedPage> ServedPages()
{
    std::vector<ServedPage> pages;
    for (TComObjectFactory* f : orvane::ComServer().ServedFactories())
        if (f->Info().Kind == TComClassKind::Control)
            pages.push_back({f->ClassName(), f->ClassID()});
    return pages;
}

// A page as the window makes it: created by class and initialised with a client object.
struct Fresh {
    ComPtr<IClientObject> obj;
    ComPtr<IOrvane> page;
    explicit Fresh(const ServedPage& p)
    {
        auto* client = new TClientObject;
        obj = ComPtr<IClientObject>(client->Intf());
        page = CreateComObjectAs<IOrvane>(p.clsid);
        if (p.className != QLatin1String("Tfrm_Err"))
            OleCheck(page->Init(obj.Get()));
    }
    QString Names() { return Call(page.Get(), &IOrvane::GetPropNamesStr); }
    QString Props() { return Call(page.Get(), &IOrvane::GetPropsStr); }
};

QString Garbage(const QStringList& names, const QString& value)
{
    vcl::TStringList l;
    for (const auto& n : names)
        l.Add(n + "=" + value);
    return l.Text();
}

class PageContract : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        orvane::RegisterInProcessServer();
        // Pages read the framework's cache of system parameters (and references) as
        // they do inside the window; here the server holds none of them.
        server = std::make_unique<Servintf::ScopedTransport>([](const QString& request) {
            // The operating day and the reserving-carry check of the cash forecast page.
            if (request.startsWith(QLatin1String("<PUBLIC")))
                return QStringLiteral("<PUBLIC CURDATE=\"28.12.2026\"/>");
            if (request.startsWith(QLatin1String("<LIMDOC")))
                return QStringLiteral("<LIMDOC result=\"0\"/>");
            return QStringLiteral("<REFERENCE/>");
        });
        Sys_dm::SysDM().Reset();
    }
    static void TearDownTestSuite()
    {
        Sys_dm::SysDM().Reset();
        server.reset();
        orvane::RevokeInProcessServer();
    }
    static inline std::unique_ptr<Servintf::ScopedTransport> server;
};

TEST_F(PageContract, EveryServedPageKeepsTheContract)
{
    const auto pages = ServedPages();
    ASSERT_FALSE(pages.empty());
    for (const auto& p : pages) {
        SCOPED_TRACE(p.className.toStdString());

        // Saving right after loading an empty Props text gives the page's defaults: every
        // name it reports, and the same text on every fresh page.
        Fresh a(p);
        const QString names = a.Names();
        SetProps(a.page.Get(), QString());
        const QString defaults = a.Props();
        vcl::TStringList nameList, saved;
        nameList.SetText(names);
        saved.SetText(defaults);
        for (int i = 0; i < nameList.Count(); ++i)
            EXPECT_GE(saved.IndexOfName(nameList[i]), 0) << nameList[i].toStdString() << " is not saved";
        EXPECT_EQ(a.Names(), names) << "names depend on loaded values";
        Fresh b(p);
        SetProps(b.page.Get(), QString());
        EXPECT_EQ(b.Props(), defaults);

        // Load, save, load, save gives the same text twice.
        Fresh c(p);
        SetProps(c.page.Get(), defaults);
        const QString once = c.Props();
        Fresh d(p);
        SetProps(d.page.Get(), once);
        EXPECT_EQ(d.Props(), once);
        EXPECT_EQ(d.Names(), names);

        // Garbage never crashes and never stops the window's load.
        const QString huge(1 << 20, QLatin1Char('9'));
        for (const QString& g : {QStringLiteral("abc"), QStringLiteral("<a><b"), QStringLiteral("-1"),
                                 QStringLiteral("99999999999999999999"), QStringLiteral("&#13;&#10;x"),
                                 QStringLiteral("<root><x A=\"1\"/></root>"), huge}) {
            Fresh e(p);
            EXPECT_NO_THROW(SetProps(e.page.Get(), Garbage(nameList.ToStringList(), g))) << g.left(40).toStdString();
            EXPECT_NO_THROW(e.Props()) << g.left(40).toStdString();
            EXPECT_EQ(e.Names(), names) << g.left(40).toStdString();
            BSTR msg = nullptr;
            VARIANT_BOOL ok = VARIANT_FALSE;
            EXPECT_TRUE(SUCCEEDED(e.page->Validate(&msg, &ok))) << g.left(40).toStdString();
            SysFreeString(msg);
        }
    }
}

} // namespace
