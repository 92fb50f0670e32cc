#pragma once
// ActiveX form support: a form that is served as a control object. The control object
// owns its form, answers QueryInterface for its own interfaces and then asks the form
// (a page answers its page interfaces there); a container reaches the form's widget and
// hands over its site through IAxControl, an in-process interface of ours.
#include "platform/com/comobj.h"
#include "platform/vcl/forms.h"

namespace vcl {

// The container's side: the window to which the control sends its messages.
struct IAxSite : com::IUnknown {
    static constexpr com::GUID kIID = com::MakeGUID("6c0d5a3e-9b7f-4e21-8d43-2f1e7a9b5c10");
    using Base = com::IUnknown;
    virtual com::HRESULT GetWindow(HWND* window) = 0;

protected:
    ~IAxSite() = default;
};

// The control's side, for containers in the same process.
struct IAxControl : com::IUnknown {
    static constexpr com::GUID kIID = com::MakeGUID("b5e2c7d1-3f8a-4b96-a0c4-7d19e6f2a835");
    using Base = com::IUnknown;
    // The form's widget; the container makes it a child of its own window.
    virtual com::HRESULT GetWidget(QWidget** widget) = 0;
    // The container's site (null detaches it).
    virtual com::HRESULT SetSite(IAxSite* site) = 0;

protected:
    ~IAxControl() = default;
};

enum class TActiveFormBorderStyle { afbNone, afbSingle, afbSunken, afbRaised };

class TActiveFormControl;

// A form served as an ActiveX control: no window frame of its own; it lives inside
// the container's window and is a focus root of its own.
enum class TPrintScale { poNone, poProportional, poPrintToFit };

class TActiveForm : public TCustomForm {
public:
    explicit TActiveForm(TComponent* AOwner = nullptr);
    ~TActiveForm() override;

    TActiveFormBorderStyle AxBorderStyle() const { return axBorder_; }
    void SetAxBorderStyle(TActiveFormBorderStyle style);
    // Properties the form shows its container and keeps as set (printing, drag and
    // drop and snapping to the screen edge mean nothing inside a settings window).
    TPrintScale PrintScale() const { return printScale_; }
    void SetPrintScale(TPrintScale v) { printScale_ = v; }
    bool DropTarget() const { return dropTarget_; }
    void SetDropTarget(bool v) { dropTarget_ = v; }
    bool ScreenSnap() const { return screenSnap_; }
    void SetScreenSnap(bool v) { screenSnap_ = v; }
    int SnapBuffer() const { return snapBuffer_; }
    void SetSnapBuffer(int v) { snapBuffer_ = v; }

    // Runs once, after the creation handler, when the control object exists: a page
    // base binds its events here.
    virtual void Initialize() { }
    // Further interfaces of the control object: a page answers its page interfaces.
    // Same contract as QueryInterface (AddRef'd pointer or E_NOINTERFACE).
    virtual com::HRESULT QueryFormInterface(com::REFIID iid, void** ppv) { return com::E_NOINTERFACE; }

    // The control object that owns the form (null for a form made without one). Its
    // identity is what interfaces implemented by the form delegate their counts to.
    TActiveFormControl* Control() const { return control_; }
    com::IUnknown* ControlUnknown() const;

    // The window of the container's site. Raises when there is no site or it fails.
    HWND SiteWindow() const;
    bool HasSite() const;

    // Puts the form into a container widget, filling it.
    void EmbedInto(QWidget* container);

private:
    friend class TActiveFormControl;
    TActiveFormControl* control_ = nullptr;
    TActiveFormBorderStyle axBorder_ = TActiveFormBorderStyle::afbNone;
    TPrintScale printScale_ = TPrintScale::poProportional;
    bool dropTarget_ = false;
    bool screenSnap_ = false;
    int snapBuffer_ = 10;
};

// While it lives, the next active form made creates its window inside the container's
// widget at once, for a container that creates its control by class and embeds it
// next: a form made as a window of its own and moved into the container afterwards
// costs Qt a top-level window's data and a second pass over the font, palette and
// style of every widget the form has made by then. Only the first form made takes it.
class TActiveFormSite {
public:
    explicit TActiveFormSite(QWidget* container);
    ~TActiveFormSite();
    TActiveFormSite(const TActiveFormSite&) = delete;
    TActiveFormSite& operator=(const TActiveFormSite&) = delete;

private:
    QWidget* saved_;
};

// The control object of one form. Created with the form (whose ownership it takes),
// it deletes the form when its last reference goes.
class TActiveFormControl : public com::TComObject<IAxControl> {
public:
    // Runs the form's creation (AfterConstruction) and Initialize, and gives the first
    // reference.
    static com::ComPtr<com::IUnknown> Create(TActiveForm* form);

    TActiveForm* Form() const { return form_; }

    com::HRESULT GetWidget(QWidget** widget) override;
    com::HRESULT SetSite(IAxSite* site) override;
    IAxSite* Site() const { return site_.Get(); }

protected:
    com::HRESULT QueryInterfaceExtra(com::REFIID iid, void** ppv) override;

private:
    friend class TActiveForm;
    explicit TActiveFormControl(TActiveForm* form);
    ~TActiveFormControl() override;
    TActiveForm* form_;
    com::ComPtr<IAxSite> site_;
};

// An interface implemented by a form (or any member object) whose counts and
// QueryInterface go to the control object, so the form and its control are one COM
// object:  struct TOrvaneImpl : vcl::TDelegatingInterface<IOrvane> { ... };
template <class I> class TDelegatingInterface : public I {
public:
    explicit TDelegatingInterface(const TActiveForm* form) : form_(form) { }
    com::HRESULT QueryInterface(com::REFIID iid, void** ppv) override
    {
        com::IUnknown* outer = form_->ControlUnknown();
        return outer ? outer->QueryInterface(iid, ppv) : com::E_UNEXPECTED;
    }
    com::ULONG AddRef() override
    {
        com::IUnknown* outer = form_->ControlUnknown();
        return outer ? outer->AddRef() : 1;
    }
    com::ULONG Release() override
    {
        com::IUnknown* outer = form_->ControlUnknown();
        return outer ? outer->Release() : 1;
    }

protected:
    const TActiveForm* form_;
};

using TActiveFormMaker = std::function<TActiveForm*()>;

// The class factory of an ActiveX form class: the generic factory with a creator that
// makes the form and its control object.
class TActiveFormFactory : public com::TComObjectFactory {
public:
    TActiveFormFactory(com::TComServer& server, com::TComClassInfo info, TActiveFormMaker make);
    template <class F> static TActiveFormFactory* Register(com::TComServer& server, com::TComClassInfo info)
    {
        auto f = std::make_unique<TActiveFormFactory>(server, std::move(info), [] { return new F(); });
        return static_cast<TActiveFormFactory*>(server.AddFactory(std::move(f)));
    }
};

} // namespace vcl
