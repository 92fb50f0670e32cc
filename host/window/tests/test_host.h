#pragma once
// The settings window opened the host's way (the SysParams client object by ProgID,
// Init, Show), for the end-to-end tests over the embedded store.
#include "host/window/Orvane_Form.h"
#include "pages/base/StdOrvane_Form.h"
#include "tests/support/dialog_recorder.h"
#include "tests/support/test_support.h"

#include "platform/client/hostintf.h"
#include "platform/client/sys_dm.h"
#include "platform/com/create.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/nxmlutils.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace orvtest {

struct Host {
    com::ComPtr<IClientObject> obj;
    Tfrm_Orvane* window = nullptr;
    void Open()
    {
        // A new opening reads the server's values afresh.
        Sys_dm::SysDM().Reset();
        com::ComPtr<com::IUnknown> unknown = com::CreateComObject(Zucomobj::ResolveComObj("Orvane.SysParams"));
        obj = unknown.As<IClientObject>();
        ASSERT_TRUE(obj);
        Hostintf::Init(obj.Get(), QString());
        Hostintf::Show(obj.Get());
        window = static_cast<TOrvane*>(TCustomClientObject::FromIntf(obj.Get()))->Window();
    }
    void Close()
    {
        window->Close();
        obj.Reset();
        window = nullptr;
        orvtest::FlushPostedEvents();
    }
    // The first page of that class in the window; null when none.
    template <class T> T* PageOf(const QString& className) const
    {
        for (const auto& p : window->Pages())
            if (p->form && p->form->PageClassName() == className)
                return static_cast<T*>(p->form);
        return nullptr;
    }
    // Opens the window, activates it and shows the first page of that class as the
    // user does (its node selected); null when the window or the page is missing.
    template <class T> T* OpenOn(const QString& className)
    {
        Open();
        if (!window)
            return nullptr;
        window->Handle()->activateWindow();
        T* page = PageOf<T>(className);
        if (page)
            Select(page);
        return page;
    }
    // Apply as the user does after an edit (the window was modified and no longer is),
    // then close the window; a new Host then reads what the store kept.
    void ApplyAndClose()
    {
        EXPECT_TRUE(window->IsModified()) << "an edit enables Apply";
        window->act_Apply->Execute();
        EXPECT_FALSE(window->IsModified()) << orvtest::dialogs().Texts().join(QLatin1Char('|')).toStdString();
        Close();
    }
    // Selects the page's node in the tree, as the user does to show it.
    void Select(const TStdOrvaneForm* page) const
    {
        for (vcl::TTreeNode* n = window->TreeView->Items().GetFirstNode(); n; n = n->GetNext())
            if (window->PageOf(n) && window->PageOf(n)->form == page)
                window->TreeView->SetSelected(n);
    }
};

// Replaces the stored page catalogue "sysparam.classlist" with what `edit` makes of it,
// through the server as an administrator would.
inline void EditStoredCatalogue(const std::function<QString(const QString&)>& edit)
{
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(
        QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" NAME=\"sysparam.classlist\"/>")));
    const xml::Element row = reply.documentElement();
    const QString catalogue = Nxmlutils::GetXMLValue(row, QStringLiteral("PARAM_VALUE"), Nxmlutils::stCDATA, true);
    Servintf::ExecXML(
        QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"save\"><SYSPARAM SYSUSER_ID=\"-99999\" "
                       "NAME=\"sysparam.classlist\" ID=\"%1\" VERSION=\"%2\"><PARAM_VALUE><![CDATA[%3]]>"
                       "</PARAM_VALUE></SYSPARAM></REFERENCE>")
            .arg(row.getAttribute(QStringLiteral("ID")), row.getAttribute(QStringLiteral("VERSION")), edit(catalogue)));
}

// Whether some row of the store holds every one of these field texts.
inline bool HasRow(const Ndatastore::TNDataStore& store, std::initializer_list<std::pair<const char*, QString>> fields)
{
    for (int row = 0; row < store.GetRecordCount(); ++row) {
        bool all = true;
        for (const auto& [name, text] : fields)
            all = all && store.GetFieldText(row, QString::fromUtf8(name)) == text;
        if (all)
            return true;
    }
    return false;
}

} // namespace orvtest
