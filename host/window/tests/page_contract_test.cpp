// The page contract, run over every page class the library serves: a page built by any
// later issue is checked here without a line of its own.
#include "host/server/registration.h"
#include "pages/base/StdOrvane_Form.h"
#include "pages/base/orvaneintf.h"
#include "pages/base/testing/pagekit.h"

#include "platform/client/clientobject.h"
#include "platform/client/sys_dm.h"
#include "platform/com/bstr.h"
#include "platform/com/create.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/classes.h"

#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace com;

struct ServedPage {
    QString className;
    QString unitName; // of its registration row
    CLSID clsid;
};

std::vector<ServedPage> ServedPages()
{
    std::vector<ServedPage> pages;
    for (TComObjectFactory* f : orvane::ComServer().ServedFactories()) {
        if (f->Info().Kind != TComClassKind::Control)
            continue;
        ServedPage p{f->ClassName(), {}, f->ClassID()};
        for (const orvane::TRegistrationRow& row : orvane::RegistrationTable())
            if (row.maker && f->ClassName() == QLatin1String(row.className))
                p.unitName = QString::fromLatin1(row.unitName);
        pages.push_back(p);
    }
    return pages;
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

        Pagetesting::CheckPageIdentity(CreateComObjectAs<IOrvane>(p.clsid).Get(), p.unitName, p.className);
        Pagetesting::CheckPageContract(
            [&p] { return CreateComObjectAs<IOrvane>(p.clsid); }, p.className != QLatin1String("Tfrm_Err"));
    }
}

// Shown at its opening size, each scroll box of each page (on whatever tab) scrolls down
// to its last control and no further: no blank stretch below the controls.
TEST_F(PageContract, EveryScrollBoxEndsAtItsLastControl)
{
    int checked = 0;
    for (const auto& p : ServedPages()) {
        SCOPED_TRACE(p.className.toStdString());
        com::ComPtr<IClientObject> obj((new TClientObject)->Intf());
        com::ComPtr<IOrvane> page = CreateComObjectAs<IOrvane>(p.clsid);
        if (p.className != QLatin1String("Tfrm_Err"))
            Orvaneintf::Init(page.Get(), obj.Get());
        com::ComPtr<IStdOrvanePage> own = page.As<IStdOrvanePage>();
        if (!own || !own->PageForm())
            continue;
        QWidget* form = own->PageForm()->Handle();
        const vcl::TSizeConstraints c = own->PageForm()->Constraints();
        form->resize(std::max(c.MinWidth, 400), std::max(c.MinHeight, 300));
        form->show();
        for (QScrollArea* area : form->findChildren<QScrollArea*>()) {
            QWidget* content = area->widget();
            if (!area->widgetResizable() || !content || !content->layout())
                continue;
            // The tab it is on, brought to the front.
            for (QWidget* w = area; w && w != form; w = w->parentWidget())
                if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
                    stack->setCurrentWidget(w);
            QApplication::processEvents();
            if (!area->isVisible())
                continue;
            int bottom = 0;
            for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    bottom = std::max(bottom, child->geometry().bottom() + 1);
            SCOPED_TRACE(area->objectName().toStdString());
            EXPECT_LE(content->height(), std::max(area->viewport()->height(), bottom + 12));
            ++checked;
        }
        form->hide();
    }
    EXPECT_GT(checked, 3);
}

} // namespace
