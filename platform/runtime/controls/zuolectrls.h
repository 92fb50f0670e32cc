#pragma once
// The OLE control container: hosts a control object created by class (a settings
// page), makes the control's widget a child that fills the container, shows and hides
// it with the container, and answers the control's request for its site window.
#include "platform/com/comptr.h"
#include "platform/vcl/axctrls.h"
#include "platform/vcl/controls.h"

namespace Zuolectrls {

class TMOleControl : public vcl::TWinControl {
public:
    explicit TMOleControl(vcl::TComponent* AOwner);
    ~TMOleControl() override;

    // Creates the control object of the class (a ProgID or a CLSID text) through the
    // COM layer and embeds it. Raises the COM layer's errors (an unregistered name is
    // com::EOleSysError); the container stays empty then.
    void CreateControl(const QString& name);
    void CreateControl(const com::CLSID& clsid);
    // Embeds a control object made elsewhere; it must answer IAxControl.
    void SetControl(com::ComPtr<com::IUnknown> control);
    // Releases the control object (the page goes when nobody else holds it).
    void DestroyControl();

    com::IUnknown* OleObject() const { return object_.Get(); }
    template <class I> com::ComPtr<I> Query() const
    {
        com::ComPtr<I> r;
        if (object_)
            object_->QueryInterface(I::kIID, r.PutVoid());
        return r;
    }
    QWidget* ControlWidget() const { return controlWidget_; }

    // The window the hosted control sends its messages to: by default the form the
    // container sits on (or the container itself outside a form).
    vcl::HWND SiteWindow() const;
    void SetSiteWindow(vcl::HWND window) { siteWindow_ = window; }

private:
    class TSite;
    com::ComPtr<com::IUnknown> object_;
    com::ComPtr<vcl::IAxControl> control_;
    com::ComPtr<TSite> site_;
    QPointer<QWidget> controlWidget_;
    QPointer<QWidget> siteWindow_;
};

} // namespace Zuolectrls
