#pragma once
// The report parameters window opened the host's way (client object, Init, Show) over
// a fresh demo store in a private directory, signed in as one of the seed users, with
// every request it sends recorded.
#include "reports/sysparam/SysParam_Form.h"

#include "app/kernel/embedded.h"
#include "platform/client/clientobject.h"
#include "platform/client/formparams.h"
#include "platform/client/hostintf.h"
#include "platform/client/refdata.h"
#include "platform/client/report_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/kernel/servintf.h"
#include "tests/support/dialog_recorder.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace sysparamtest {

inline QString Q(const char* s) { return QString::fromUtf8(s); }

// A client object that records the notifications it receives as a sink.
class TSink : public TClientObject {
public:
    std::vector<uint32_t> events;

protected:
    void DoNotifyEvent(IClientObject*, uint32_t eventNo, const com::OleVariant&, bool&) override
    {
        events.push_back(eventNo);
    }
};

// A user list that answers a fixed choice, as the host's multi-select list would.
class TFakeUserList : public TClientObjectT<IListClientObject> {
public:
    QString chosen;
    com::HRESULT LocateValue(com::BSTR, com::VARIANT, com::VARIANT_BOOL* found) override
    {
        if (found)
            *found = com::VARIANT_TRUE;
        return com::S_OK;
    }
    com::HRESULT GetSelectedValues(com::BSTR, com::VARIANT* values) override
    {
        *values = (chosen.isEmpty() ? com::OleVariant::Null() : com::OleVariant(chosen)).Detach();
        return com::S_OK;
    }
};

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        storePath = dir.filePath(QStringLiteral("demo.sqlite"));
        orvtest::dialogs().Clear();
        Formparams::Save(QStringLiteral("SysParamForm"), {});
        Report_dm::ReportDM().Reset();
    }
    void TearDown() override
    {
        CloseWindow();
        rec.reset();
        host.reset();
        Sys_dm::SysDM().Reset();
        orvtest::FlushPostedEvents();
    }

    // Signs in (a new embedded host on the same store) and opens the window.
    void Open(const QString& login, const QString& treeViewPath = QString())
    {
        CloseWindow();
        rec.reset();
        host.reset();
        Sys_dm::SysDM().Reset();
        Refdata::Invalidate();
        host = std::make_unique<Hostkernel::TEmbeddedHost>(storePath, login);
        inner = Servintf::GetTransport();
        rec = std::make_unique<Servintf::ScopedTransport>([this](const QString& r) {
            requests << r;
            return inner->Exchange(r);
        });
        Formparams::Save(QStringLiteral("SysParamForm"),
            treeViewPath.isEmpty() ? QStringList() : QStringList{QStringLiteral("TreeViewPath=") + treeViewPath});
        module = new TSysParamModule;
        obj = com::ComPtr<IClientObject>(module->Intf());
        Hostintf::Init(obj.Get(), QString());
        Hostintf::Show(obj.Get());
        w = module->Window();
        ASSERT_NE(w, nullptr);
    }
    void CloseWindow()
    {
        if (module && obj && module->Window()) {
            // A test that left changes behind lets them go.
            orvtest::dialogs().Answer(vcl::IDYES);
            module->Window()->Close();
        }
        obj.Reset();
        module = nullptr;
        w = nullptr;
        orvtest::FlushPostedEvents();
        orvtest::dialogs().Clear();
    }
    // Selects the node of the path (it must exist); true when the selection moved.
    bool Select(const char* path)
    {
        vcl::TTreeNode* node = w->FindNode(Q(path));
        EXPECT_NE(node, nullptr) << path;
        return node && w->TreeView->SetSelected(node) && w->TreeView->Selected() == node;
    }
    TFieldEditor* Editor(const char* field) const { return w->fr_Controls->FindEditor(Q(field)); }
    QString Value(const char* field) const
    {
        TFieldEditor* e = Editor(field);
        return e ? e->Value() : Q("<нет поля>");
    }
    // Puts a text into a field's control as typing would.
    void Type(const char* field, const QString& text)
    {
        TFieldEditor* e = Editor(field);
        ASSERT_NE(e, nullptr) << field;
        e->Control()->SetCaption(text);
    }
    // The requests sent since the mark whose text contains the part.
    QStringList Sent(const QString& part, int from = 0) const
    {
        QStringList found;
        for (int i = from; i < requests.size(); ++i)
            if (requests[i].contains(part))
                found << requests[i];
        return found;
    }
    // The user tab as the user chooses it.
    void UserTab() { w->tabSettingsType->UserSelects(1); }
    // The server's record of a parameter and owner: the element, null when none.
    xml::Element Record(const QString& name, const QString& user)
    {
        recordDoc = Servintf::ParseResult(Servintf::ExecXML(
            QStringLiteral("<REFERENCE ref_name=\"REPPARAM\" action=\"read\" NAME=\"%1\" SYSUSER_ID=\"%2\"/>")
                .arg(name, user)));
        xml::Element e = recordDoc.documentElement();
        return e.hasAttribute(QStringLiteral("ID")) ? e : xml::Element();
    }
    // The PARAMS element of a stored record's value.
    xml::Element ParamsOf(const xml::Element& record)
    {
        valueDoc = xml::Document();
        valueDoc.loadXML(record.firstChildElement(QStringLiteral("PARAM_VALUE")).text());
        return valueDoc.documentElement();
    }

    QTemporaryDir dir;
    QString storePath;
    std::unique_ptr<Hostkernel::TEmbeddedHost> host;
    std::shared_ptr<Servintf::ITransport> inner;
    std::unique_ptr<Servintf::ScopedTransport> rec;
    QStringList requests;
    TSysParamModule* module = nullptr;
    com::ComPtr<IClientObject> obj;
    TSysParamForm* w = nullptr;
    xml::Document recordDoc;
    xml::Document valueDoc;
};

// The attributes of a request's root (or of its first child with childName).
inline xml::Element Root(xml::Document& doc, const QString& text)
{
    doc.loadXML(text);
    return doc.documentElement();
}

} // namespace sysparamtest
