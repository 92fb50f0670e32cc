#pragma once
// The page-test kit: what a page meets in the settings window, in miniature, and the
// runner that turns a page's test into its table of cases.
//
//   TScriptedServer   the application server: cached system parameters by name, replies
//                     by request, every request it saw
//   TPageHost<T>      a page of class T created as the window creates it (a control
//                     object by class), initialised with the window's client object
//                     (which records event 9 and hands every notification to the
//                     pages that answer INotifyHandler) over a host kernel that opens
//                     row editors by object name
//   ControlState      a control's state in the notation of the tables: "[x]" / "[ ]"
//                     (", disabled" added for a disabled box), a combo's or radio
//                     group's item text ("" when none), an edit's text, a reference
//                     edit's value
//   RunCase           stored text -> control states -> saved text, one case
//   RunCases<T>       a table of such cases (TCase), each on a fresh page of class T
//   AnswerForm        the next modal row editor: edit it, then OK or close
//   TFormDocument<F>  a row editor served under an object name to the host kernel
//
//     const Pagetesting::TCase cases[] = {
//         {"nothing stored", {}, {"cbxJournal=[x]"}, {"example.journal=1"}},
//     };
//     Pagetesting::RunCases<TMyPage>(cases);
#include "pages/base/orvanecall.h"
#include "pages/base/page.h"

#include "platform/client/clientobject.h"
#include "platform/client/hostintf.h"
#include "platform/client/stddocument.h"
#include "platform/client/testing/testkernel.h"
#include "platform/com/bstr.h"
#include "platform/com/comerror.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace Pagetesting {

using com::ComPtr;

using Clienttesting::TTestKernel;

// The settings window's client object.
class TWindowObject : public TClientObject {
public:
    int modified = 0;
    QStringList senders;
    std::vector<com::IUnknown*> pages; // the page controls, not counted

protected:
    void DoNotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override
    {
        senders << Hostintf::GetName(sender);
        if (eventNo == evModified)
            ++modified;
        for (com::IUnknown* p : pages)
            if (ComPtr<INotifyHandler> h = ComPtr<com::IUnknown>(p).As<INotifyHandler>())
                handled = Hostintf::NotifyEvent(h.Get(), sender, eventNo, params, handled);
    }
};

// A page of class T inside its control object, initialised with the window's client
// object over a kernel.
template <class T> struct TPageHost {
    ComPtr<TTestKernel> kernel{new TTestKernel};
    TWindowObject* window = new TWindowObject;
    ComPtr<IClientObject> windowObj{window->Intf()};
    ComPtr<com::IUnknown> unknown = StdOrvane_Form::CreatePage<T>();
    ComPtr<IOrvane> orvane = unknown.As<IOrvane>();
    T* page = static_cast<T*>(unknown.As<IStdOrvanePage>()->PageForm());

    explicit TPageHost(bool init = true)
    {
        orvtest::dialogs().Clear();
        window->SetName(QStringLiteral("SysParams"));
        window->SetApplication(kernel.Get());
        window->pages.push_back(unknown.Get());
        if (init)
            Orvaneintf::Init(orvane.Get(), windowObj.Get());
    }
    ~TPageHost()
    {
        window->pages.clear();
        orvane.Reset();
        unknown.Reset();
        windowObj.Reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        orvtest::dialogs().Clear();
    }

    // The control of that name and class on the page; raises naming it when absent.
    template <class C> C* Find(const QString& name) const { return vcl::RequireComponent<C>(page, name); }

    QString Names() { return Orvaneintf::GetPropNamesStr(orvane.Get()); }
    QString Props() { return Orvaneintf::GetPropsStr(orvane.Get()); }
    void SetProps(const QString& text) { Orvaneintf::SetPropsStr(orvane.Get(), text); }
    // SetPropsStr's failure message, empty when it succeeded.
    QString SetPropsError(const QString& text)
    {
        try {
            SetProps(text);
            return QString();
        } catch (const com::EOleException& e) {
            return e.Message();
        }
    }
};

// A rule document whose window is a new F, initialised under the document's name.
template <class F> class TFormDocument : public TStdDocument {
public:
    explicit TFormDocument(QString name) : name_(std::move(name)) { }

protected:
    void InternalInit() override
    {
        TStdDocument::InternalInit();
        auto* form = new F;
        SetForm(form);
        form->Init(name_, Intf(), Params());
    }

private:
    QString name_;
};

// The next modal window is a document window F: the user does `edit` in it, then
// presses OK or closes it.
template <class F> void AnswerForm(std::function<void(F&)> edit, bool ok = true)
{
    orvtest::dialogs().AnswerWith([=](vcl::TDialogRequest& r) {
        auto* form = dynamic_cast<F*>(r.Form);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(vcl::mrCancel);
        form->Show();
        if (edit)
            edit(*form);
        if (ok)
            form->OKAction->Execute();
        else
            form->CloseAction()->Execute();
        return form->ModalResult();
    });
}

// The next message box takes its default button.
inline void AnswerBox()
{
    orvtest::dialogs().AnswerWith([](vcl::TDialogRequest& r) { return r.DefaultAnswer(); });
}

// An element with these attributes, in order.
inline xml::Element Element(
    xml::Document& doc, const QString& tag, std::initializer_list<std::pair<const char*, const char*>> attrs)
{
    xml::Element e = doc.createElement(tag);
    for (const auto& [n, v] : attrs)
        e.setAttribute(QString::fromUtf8(n), QString::fromUtf8(v));
    return e;
}

// ----- the server -----

// A scripted application server for the lifetime of the object: "SYSPARAM" reads are
// answered from `params` (the framework's cache of system parameters reads them),
// other requests by the first entry of `replies` whose key the request contains, else
// with an empty reference. Restart forgets the client caches, so the next read asks
// this server again; `onRestart` adds caches of other layers.
struct TScriptedServer {
    std::map<QString, QString> params;
    std::vector<std::pair<QString, QString>> replies;
    QStringList requests;
    std::vector<std::function<void()>> onRestart;

    TScriptedServer();
    void Restart() const;
    QString Reply(const QString& request);

private:
    Servintf::ScopedTransport transport_;
};

// ----- the notation and the runner -----

// The state of the control `name` of `owner` in the tables' notation; raises naming the
// control when it does not exist or has no state the notation writes.
QString ControlState(const vcl::TComponent* owner, const QString& name);

// "name=value" split at the first "=".
QString LineName(const QString& line);
QString LineValue(const QString& line);

// Loads `stored` ("name=value" lines) into the page, checks each "control=state" of
// `states`, saves and checks each "name=value" of `saved`; the saved names must be the
// page's names (every one, in the page's save order). Failures are reported through
// GoogleTest with the control or name.
void RunCase(TStdOrvaneForm& page, const QStringList& stored, const QStringList& states, const QStringList& saved);

// One case of a page's table: the stored lines, the control states after their load,
// the saved lines (as RunCase takes them).
struct TCase {
    const char* title;
    QStringList stored, states, saved;
};

// Each case on a fresh page of class T, made and initialised as the window makes it;
// `check`, when given, then looks at the page the case left.
template <class T> void RunCases(std::span<const TCase> cases, const std::function<void(TPageHost<T>&)>& check = {})
{
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.title);
        TPageHost<T> host;
        RunCase(*host.page, c.stored, c.states, c.saved);
        if (check)
            check(host);
    }
}

// ----- the page contract -----

// The contract every page keeps, on fresh pages that `create` makes (each initialised
// with a client object of its own unless `init` is false): the names stay the same
// across loads; saving right after loading an empty Props text gives every name with
// its default, the same text on every fresh page; load, save, load, save gives the same
// text twice; garbage values (not numbers, broken XML, one-line forms, a megabyte)
// load, save and validate without failing. Failures go to GoogleTest.
void CheckPageContract(const std::function<com::ComPtr<IOrvane>()>& create, bool init = true);

// The page names itself by its registration row (the window's duplicate report shows
// "unit - class"): it reports `unitName` and `className`, neither empty, and it is an
// object of the class `className` (a row that serves another page class fails here).
void CheckPageIdentity(IOrvane* page, const QString& unitName, const QString& className);

} // namespace Pagetesting
