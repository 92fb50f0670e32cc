#pragma once
// TStdOrvaneForm: the base of every settings page. The settings window creates a page
// as a control by COM name and drives it through IOrvane; the base turns the calls into
// the virtual methods a page overrides (InternalInit, GetPropNames, GetProps, SetProps,
// DoValidate), tells the client object about every edit (event 9), hands the keyboard
// back to the window at the first and last control, closes the window on Esc and shows
// the change history of the page's parameters on Ctrl+F6. The control object is a
// connection point container: a host's sink of IStdOrvaneFormEvents hears the form's
// activate, click, create, double-click, destroy, deactivate, key-press and paint.
//
// A page whose parameters are "this control, this read rule, this default" declares
// them in Keys() (keytable.h, keybind.h) and needs no GetPropNames, GetProps or
// SetProps of its own; a page with lists, grids or requests overrides them and calls
// the base (which runs the table) where it wants the table's keys.
#include "pages/base/keytable.h"
#include "pages/base/orvaneintf.h"

#include "platform/com/comobj.h"
#include "platform/com/connpt.h"
#include "platform/com/variant.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/axctrls.h"

#include <functional>
#include <memory>
#include <vector>

class TStdOrvaneForm;

// In-process only: how the window that hosts a page reaches the page's form.
struct IStdOrvanePage : com::IUnknown {
    static constexpr com::GUID kIID = com::MakeGUID("6a0c7a52-3d4e-4b8f-9a61-2f5c8e0d7b13");
    using Base = com::IUnknown;
    virtual TStdOrvaneForm* PageForm() = 0;

protected:
    ~IStdOrvanePage() = default;
};

class TStdOrvaneForm : public vcl::TActiveForm {
public:
    explicit TStdOrvaneForm(vcl::TComponent* AOwner = nullptr);
    ~TStdOrvaneForm() override;

    // ----- the page protocol (IOrvane); exceptions leave as they are, the control
    // object turns them into failed results -----
    QString GetPropNamesStr();
    QString GetPropsStr();
    void SetPropsStr(const QString& props);
    // Keeps the client object (without a reference), initialises the reference edits
    // with it, then InternalInit.
    void Init(IClientObject* aObj);
    void SetFirst();
    void SetLast();
    // The form's size constraints (the window reads the minimum width and height; the
    // page interface hands them over packed, width in the low 16 bits).
    vcl::TSizeConstraints GetControlConstraints() const { return Constraints(); }
    // Commits pending edits, then DoValidate.
    bool Validate(QString& msg);
    bool HideProp() const { return FHideProp; }
    void SetHideProp(bool value) { FHideProp = value; }
    bool IsCancel() { return Get_IsCancel(); }

    // The client object given to Init, counted; null before Init.
    com::ComPtr<IClientObject> GetClientObject() const;

    // Sends a page message to the window of the container's site (the page area of the
    // settings window); raises when the page has no site.
    void SendToSite(vcl::UINT msg);

    // The unit and class the window's duplicate-name report names ("Unit - Class"):
    // those of the page's registration row, which the page's factory gives every page
    // it makes (MakePageFactory). A page made without a factory has neither.
    const QString& PageUnitName() const { return FUnitName; }
    const QString& PageClassName() const { return FClassName; }
    void SetPageIdentity(const QString& unitName, const QString& className);

    // Event 9 to the client object (after the class library's handling).
    void CMChanged(vcl::TControl* changed) override;
    // Tab and Shift+Tab that would wrap around the page leave it (WM_PAGE_NEXT,
    // WM_PAGE_PREV); everything else is the class library's.
    bool CMDialogKey(vcl::Word key, vcl::TShiftState shift) override;

    // Pages that listen to the client object's notifications (a list frame's rule
    // document, a reference window) answer true: the control object then answers the
    // framework's INotifyHandler with NotifyEvent.
    virtual bool HandlesNotifications() const { return false; }
    virtual void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) { }

    // The page's key table.
    StdOrvane_Form::TKeyTable& Keys() { return FKeys; }

    // What the last load could not show (a stored list with rows left out, a value that
    // does not read): the window says it once, after every page has loaded. Each load
    // starts with none.
    void ReportAfterLoad(const QString& text);
    QStringList TakeAfterLoadReports();

    vcl::TActionList* ActionList = nullptr;
    vcl::TAction* actHistoryModify = nullptr;
    vcl::TActionList* act_List = nullptr;
    vcl::TAction* act_Close = nullptr;

protected:
    virtual bool Get_IsCancel() { return true; }
    virtual void InternalInit(IClientObject* aObj) { }
    // Default: the key table's names, values and load.
    virtual void GetPropNames(vcl::TStrings& names);
    virtual void GetProps(Zuutils::TStringValueList& values);
    virtual void SetProps(Zuutils::TStringValueList& values);
    virtual bool DoValidate(QString& msg);

    // The creation handler: a page that needs creation code overrides it and calls
    // this one first.
    virtual void ActiveFormCreate(vcl::TObject* Sender);
    virtual void ActiveFormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    virtual void EscActionExecute(vcl::TObject* Sender);
    virtual void actHistoryModifyExecute(vcl::TObject* Sender);

    void Loaded() override;
    // After the creation handler: the creation event only tells the sink.
    void Initialize() override;
    // A sink was connected (or disconnected: null): keeps it, queried for the event
    // interface, in FEvents. The first sink binds the form's events to the sink (a
    // handler the page set before is kept and runs first).
    virtual void EventSinkChanged(com::IUnknown* sink);
    // A left-button press or double-click on the form's own surface (not on a
    // control) goes no further.
    bool PreviewEvent(QWidget* widget, QEvent* event) override;
    // The page interfaces of the control object: IStdOrvaneForm (also its IDispatch),
    // IOrvane, IStdOrvanePage and IConnectionPointContainer.
    com::HRESULT QueryFormInterface(com::REFIID iid, void** ppv) override;

private:
    void InitReferences(IClientObject* aObj);
    void FlushEdits();
    // Calls an event of the sink; what the sink answers (a failure too) is ignored.
    void FireEvent(com::DISPID id, const std::vector<com::OleVariant>& args = {});
    // Chains the sink's call to the form's activation, click, double-click,
    // deactivation, paint and key-press handlers.
    void BindSinkEvents();
    struct TInterfaces;
    static std::unique_ptr<TInterfaces> MakeInterfaces(TStdOrvaneForm* form);
    bool FHideProp = false;
    IClientObject* FObj = nullptr;
    StdOrvane_Form::TKeyTable FKeys;
    QStringList FAfterLoad;
    QString FUnitName;
    QString FClassName;
    std::unique_ptr<TInterfaces> FInterfaces;
    // The connected event sink (IStdOrvaneFormEvents), null while none is connected.
    com::ComPtr<com::IDispatch> FEvents;
    bool FSinkEventsBound = false;
};

namespace StdOrvane_Form {

// The change-history request of a page's names:
// <REFERENCE action="read_history" ref_name="SYSPARAM" VALUES="<comma text>"/>
QString HistoryRequestText(const QStringList& names);

// A page of class T inside its control object, the control's IUnknown (one reference).
// T's constructor builds the controls; the creation handler and the rescaling run here.
template <class T> com::ComPtr<com::IUnknown> CreatePage() { return vcl::TActiveFormControl::Create(new T(nullptr)); }

// The maker of a page's factory for its registration row:
// {TRowKind::Page, "Tfrm_Err", "Err", &StdOrvane_Form::MakePageFactory<Tfrm_Err>, "Err_Form"}.
// Every page it makes names itself by the row's unit and class.
template <class T>
std::unique_ptr<com::TComObjectFactory> MakePageFactory(com::TComServer& server, com::TComClassInfo info)
{
    auto make = [unit = info.UnitName, cls = info.ClassName] {
        T* page = new T(nullptr);
        page->SetPageIdentity(unit, cls);
        return page;
    };
    return std::make_unique<vcl::TActiveFormFactory>(server, std::move(info), std::move(make));
}

} // namespace StdOrvane_Form
