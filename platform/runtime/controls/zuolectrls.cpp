#include "platform/runtime/controls/zuolectrls.h"

#include "platform/com/create.h"
#include "platform/vcl/forms.h"

#include <QLayout>
#include <QVBoxLayout>

namespace Zuolectrls {

// The site handed to the control: it answers with the container's site window while
// the container lives.
class TMOleControl::TSite : public com::TComObject<vcl::IAxSite> {
public:
    explicit TSite(TMOleControl* owner) : owner_(owner) { }
    void Detach() { owner_ = nullptr; }
    com::HRESULT GetWindow(vcl::HWND* window) override
    {
        if (!window)
            return com::E_POINTER;
        *window = owner_ ? owner_->SiteWindow() : nullptr;
        return *window ? com::S_OK : com::E_FAIL;
    }

private:
    TMOleControl* owner_;
};

TMOleControl::TMOleControl(vcl::TComponent* AOwner)
    : vcl::TWinControl(AOwner, new QWidget(vcl::detail::CreationParent()))
{
    auto* box = vcl::detail::NewLayout<QVBoxLayout>(Handle());
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
}

TMOleControl::~TMOleControl()
{
    BeginDestroy();
    DestroyControl();
}

vcl::HWND TMOleControl::SiteWindow() const
{
    if (siteWindow_)
        return siteWindow_;
    if (vcl::TCustomForm* form = vcl::GetParentForm(this))
        return form->Handle();
    return Handle();
}

void TMOleControl::CreateControl(const QString& name)
{
    DestroyControl();
    CreateControl(Zucomobj::ResolveComObj(name));
}

void TMOleControl::CreateControl(const com::CLSID& clsid)
{
    DestroyControl();
    com::ComPtr<com::IUnknown> object;
    {
        vcl::TActiveFormSite in(Handle());
        object = com::CreateComObject(clsid);
    }
    SetControl(std::move(object));
}

void TMOleControl::SetControl(com::ComPtr<com::IUnknown> object)
{
    DestroyControl();
    if (!object)
        return;
    com::ComPtr<vcl::IAxControl> control;
    com::OleCheck(object->QueryInterface(vcl::IAxControl::kIID, control.PutVoid()));
    QWidget* widget = nullptr;
    com::OleCheck(control->GetWidget(&widget));
    auto* site = new TSite(this);
    site_ = com::ComPtr<TSite>(site);
    com::OleCheck(control->SetSite(site));
    object_ = std::move(object);
    control_ = std::move(control);
    controlWidget_ = widget;
    // A form made in this container (TActiveFormSite) is a child of it already.
    if (widget->parentWidget() != Handle())
        widget->setParent(Handle());
    widget->setWindowFlags(Qt::Widget);
    Handle()->layout()->addWidget(widget);
    // Qt lays a widget out as it is shown, even inside a hidden container; a control
    // whose container is not on screen yet (the window's pages but the current one) is
    // laid out when it really appears, once, with its final size.
    QLayout* own = Handle()->isVisible() ? nullptr : widget->layout();
    const bool enabled = own && own->isEnabled();
    if (enabled)
        own->setEnabled(false);
    if (vcl::TControl* form = vcl::TControl::FromWidget(widget, true))
        form->SetVisible(true);
    else
        widget->show();
    if (enabled)
        own->setEnabled(true);
}

void TMOleControl::DestroyControl()
{
    if (control_)
        control_->SetSite(nullptr);
    if (site_)
        site_->Detach();
    site_.Reset();
    QPointer<QWidget> widget = controlWidget_;
    if (widget && Handle() && Handle()->layout())
        Handle()->layout()->removeWidget(widget);
    controlWidget_ = nullptr;
    control_.Reset();
    object_.Reset();
    // A control that someone else still holds keeps its widget, out of this window.
    if (widget) {
        widget->hide();
        widget->setParent(nullptr);
    }
}

} // namespace Zuolectrls
