/*
 * Lets a form live inside another window as a COM control. The factory's creator makes a form and
 * wraps it in a control object that owns it, and the two hold plain pointers to each other that
 * whichever is destroyed first clears. Containers reach the widget and hand over their site
 * through the control, and the form reads that site back through its control pointer.
 */
#include "platform/vcl/axctrls.h"

#include "platform/com/comerror.h"

#include <QVBoxLayout>
#include <utility>

namespace vcl {

namespace {
// The container the next active form is made in (TActiveFormSite).
thread_local QWidget* g_formSite = nullptr;

QWidget* TakeFormSite() { return std::exchange(g_formSite, nullptr); }
} // namespace

TActiveFormSite::TActiveFormSite(QWidget* container) : saved_(std::exchange(g_formSite, container)) { }

// Nested scopes unwind in order, and a container that no form took does not linger for a later,
// unrelated form.
TActiveFormSite::~TActiveFormSite() { g_formSite = saved_; }

// ---------------------------------------------------------------- TActiveForm

TActiveForm::TActiveForm(TComponent* AOwner) : TCustomForm(AOwner, new QWidget(TakeFormSite()))
{
    Handle()->setWindowFlags(Qt::Widget);
    SetBorderStyle(TFormBorderStyle::bsNone);
}

TActiveForm::~TActiveForm()
{
    // Clearing the control's pointer keeps it from deleting this form a second time when the form
    // goes first.
    BeginDestroy();
    if (control_)
        control_->form_ = nullptr;
}

void TActiveForm::SetAxBorderStyle(TActiveFormBorderStyle style) { axBorder_ = style; }

com::IUnknown* TActiveForm::ControlUnknown() const { return control_ ? control_->Identity() : nullptr; }

bool TActiveForm::HasSite() const { return control_ && control_->Site(); }

HWND TActiveForm::SiteWindow() const
{
    if (!control_ || !control_->Site())
        throw com::EOleSysError(QStringLiteral("Нет окна, в котором размещен элемент управления"), com::E_UNEXPECTED);
    HWND window = nullptr;
    com::OleCheck(control_->Site()->GetWindow(&window));
    // A site may report success and still give no window, so null raises as well.
    if (!window)
        throw com::EOleSysError(QStringLiteral("Нет окна, в котором размещен элемент управления"), com::E_UNEXPECTED);
    return window;
}

void TActiveForm::EmbedInto(QWidget* container)
{
    QWidget* w = Handle();
    if (!w)
        return;
    if (w->parentWidget() != container || !container)
        w->setParent(container);
    w->setWindowFlags(Qt::Widget);
    if (container) {
        auto* box = qobject_cast<QBoxLayout*>(container->layout());
        if (!box) {
            // A widget holds one layout at a time, so one that is not a box must go before the new
            // box can be installed.
            delete container->layout();
            box = detail::NewLayout<QVBoxLayout>(container);
            box->setContentsMargins(0, 0, 0, 0);
        }
        box->addWidget(w);
    }
    // QWidget::setParent hides the widget, so its visibility is set again last.
    w->setVisible(Visible());
}

// ---------------------------------------------------------------- TActiveFormControl

TActiveFormControl::TActiveFormControl(TActiveForm* form) : form_(form) { form_->control_ = this; }

TActiveFormControl::~TActiveFormControl()
{
    site_.Reset();
    // Both links are cut before the delete, so the form's destructor does not reach back into this
    // half-destroyed control.
    if (TActiveForm* f = form_) {
        form_ = nullptr;
        f->control_ = nullptr;
        delete f;
    }
}

com::ComPtr<com::IUnknown> TActiveFormControl::Create(TActiveForm* form)
{
    std::unique_ptr<TActiveForm> owned(form);
    auto* control = new TActiveFormControl(owned.release());
    // This reference is taken before the form's handlers run: a handler that takes and drops a
    // reference cannot bring the count to zero, and if one throws, unwinding frees control and
    // form together.
    com::ComPtr<com::IUnknown> ref(control->Identity());
    form->AfterConstruction();
    form->Initialize();
    return ref;
}

com::HRESULT TActiveFormControl::GetWidget(QWidget** widget)
{
    if (!widget)
        return com::E_POINTER;
    *widget = form_ ? form_->Handle() : nullptr;
    return *widget ? com::S_OK : com::E_UNEXPECTED;
}

com::HRESULT TActiveFormControl::SetSite(IAxSite* site)
{
    site_ = com::ComPtr<IAxSite>(site);
    return com::S_OK;
}

com::HRESULT TActiveFormControl::QueryInterfaceExtra(com::REFIID iid, void** ppv)
{
    if (!form_)
        return com::E_NOINTERFACE;
    // Exceptions must not cross a COM call, so they become a result code here.
    try {
        return form_->QueryFormInterface(iid, ppv);
    } catch (...) {
        return com::HandleSafeCallException();
    }
}

// ---------------------------------------------------------------- TActiveFormFactory

namespace {
com::TComClassInfo AsControl(com::TComClassInfo info)
{
    info.Kind = com::TComClassKind::Control;
    // Single becomes Apartment, while other threading models pass unchanged.
    if (info.ThreadingModel == com::TThreadingModel::Single)
        info.ThreadingModel = com::TThreadingModel::Apartment;
    return info;
}
} // namespace

TActiveFormFactory::TActiveFormFactory(com::TComServer& server, com::TComClassInfo info, TActiveFormMaker make)
    : com::TComObjectFactory(
        server, AsControl(std::move(info)), [make = std::move(make)]() { return TActiveFormControl::Create(make()); })
{ }

} // namespace vcl
