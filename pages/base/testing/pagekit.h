#pragma once
// What a rule-list page meets in the settings window, in miniature: the window's client
// object (it records event 9 and hands every notification to the pages that answer
// INotifyHandler, as the window does) and a host kernel that opens rule documents by
// object name.
#include "pages/base/StdOrvane_Form.h"

#include "platform/client/clientobject.h"
#include "platform/client/hostintf.h"
#include "platform/client/stddocument.h"
#include "platform/client/testing/testkernel.h"
#include "platform/com/bstr.h"
#include "platform/com/comerror.h"
#include "platform/kernel/nerror.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <vector>

namespace ruletest {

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
        for (com::IUnknown* p : pages) {
            ComPtr<INotifyHandler> h;
            if (com::FAILED(p->QueryInterface(INotifyHandler::kIID, h.PutVoid())) || !h)
                continue;
            com::VARIANT_BOOL vh = handled ? com::VARIANT_TRUE : com::VARIANT_FALSE;
            com::OleCheck(h->NotifyEvent(sender, eventNo, params.Raw(), &vh));
            handled = vh != com::VARIANT_FALSE;
        }
    }
};

// A page of class T inside its control object, initialised with the window's client
// object over a kernel.
template <class T>
struct TPageHost {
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
            com::OleCheck(orvane->Init(windowObj.Get()));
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

    QString Names() { return Call([&](com::BSTR* b) { return orvane->GetPropNamesStr(b); }); }
    QString Props() { return Call([&](com::BSTR* b) { return orvane->GetPropsStr(b); }); }
    void SetProps(const QString& text)
    {
        com::BSTR b = com::BstrFromQString(text);
        const com::HRESULT hr = orvane->SetPropsStr(b);
        com::SysFreeString(b);
        com::OleCheck(hr);
    }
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

private:
    template <class F>
    static QString Call(F&& f)
    {
        com::BSTR b = nullptr;
        com::OleCheck(f(&b));
        QString s = com::BstrToQString(b);
        com::SysFreeString(b);
        return s;
    }
};

// A rule document whose window is a new F, initialised under the document's name.
template <class F>
class TFormDocument : public TStdDocument {
public:
    explicit TFormDocument(QString name) : name_(std::move(name)) {}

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
template <class F>
void AnswerForm(std::function<void(F&)> edit, bool ok = true)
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
inline xml::Element Element(xml::Document& doc, const QString& tag,
                            std::initializer_list<std::pair<const char*, const char*>> attrs)
{
    xml::Element e = doc.createElement(tag);
    for (const auto& [n, v] : attrs)
        e.setAttribute(QString::fromUtf8(n), QString::fromUtf8(v));
    return e;
}

} // namespace ruletest
