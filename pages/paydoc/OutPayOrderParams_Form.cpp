/*
 * Builds the settings page from its row and layout tables, then adds what those cannot express:
 * the replacement list, the recipient control box, the scan tab's visibility and the purpose
 * length warning. Values arrive through SetProps, the base's keys first and the replacement list
 * last, and leave through the save functions registered per key. The length check keeps its state
 * between events in the Tag of edtDesc13. Notifications keep the list and the recipient control
 * box current while the page is open.
 */
#include "pages/paydoc/OutPayOrderParams_Form.h"

#include "pages/paydoc/OutPayOrderParams_ConvertChars.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "pages/paydoc/OutPayOrderParams_Rules.h"
#include "platform/client/listframe.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/dialogs.h"

using namespace OutPayOrderParams_Form;
using vcl::RequireComponent;
using Zunumedit::TZuNumEdit;

Tfrm_PayOrder::Tfrm_PayOrder(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner) { BuildControls(); }

Tfrm_PayOrder::~Tfrm_PayOrder() = default;

// Both InternalInit and NotifyEvent use this name, so an override changes the document the list
// opens and the confirmations it accepts together.
QString Tfrm_PayOrder::GetConvertCharDocName() const { return ConvertCharDocName(); }

void Tfrm_PayOrder::BuildControls()
{
    // The replacement list is the page's own control; the rows make the rest.
    fr_ConvertChars_ = new Tfr_List(this);
    fr_ConvertChars_->SetName(QStringLiteral("fr_ConvertChars_"));
    fr_ConvertChars_->Handle()->setMinimumHeight(180); // room for a few rules

    StdOrvane_Form::TCustomKeys custom;
    // A pair of functions for the key, load then save. Both use cbxRecControl, which is null until
    // the lookup further down, so neither may run before BuildControls has finished.
    custom[RecControlName()] = {[this](const QString& v) {
                                    const TRecControlState s
                                        = RecControlOnLoad(Zeb2std_dm::ZEB2StdDM().CheckExistOrg(), v);
                                    cbxRecControl->SetEnabled(s.enabled);
                                    cbxRecControl->SetChecked(s.checked);
                                },
        [this] { return vcl::BoolTo01Str(cbxRecControl->Checked()); }};
    // The replacement list is saved by its key and loaded by SetProps.
    custom[ConvertCharName()] = {{}, [this] { return SaveConvertChars(str_ConvertChars_, FConvertCharsKeeper); }};
    // Takes the custom functions, so they have to be filled in before this call. The controls
    // looked up by name below exist only after it.
    StdOrvane_Form::BuildPage(this, this, PayOrderRows(), PayOrderLayout(), Keys(), custom);

    PC = RequireComponent<vcl::TPageControl>(this, QStringLiteral("PC"));
    tsMain = RequireComponent<vcl::TTabSheet>(this, QStringLiteral("tsMain"));
    tsLength = RequireComponent<vcl::TTabSheet>(this, QStringLiteral("tsLength"));
    tsScan = RequireComponent<vcl::TTabSheet>(this, QStringLiteral("tsScan"));
    ScrollBoxMain = RequireComponent<vcl::TScrollBox>(this, QStringLiteral("ScrollBoxMain"));
    grbCashSite = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("grbCashSite"));
    gboxConvert = RequireComponent<vcl::TGroupBox>(this, QStringLiteral("gboxConvert"));
    edtDesc13 = RequireComponent<TZuNumEdit>(this, QStringLiteral("edtDesc13"));
    edtDesc194 = RequireComponent<TZuNumEdit>(this, QStringLiteral("edtDesc194"));
    edtDesc13Prev = RequireComponent<TZuNumEdit>(this, QStringLiteral("edtDesc13Prev"));
    cbxRecControl = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxRecControl"));

    // The replacement list.
    SetupConvertCharsStore(str_ConvertChars_);
    // The data set points at the store member. The store is declared before it in the class, so it
    // is destroyed after it and the pointer stays valid to the end.
    cds_ConvertChars_ = std::make_unique<Ndataset::TNDataSet>(&str_ConvertChars_);
    // One table feeds both the data set's fields and the grid's columns, which keeps their titles
    // and widths equal.
    const struct {
        QString field;
        QString title;
        int width;
    } columns[] = {{QStringLiteral("SOURCECHAR"), QStringLiteral("Исходный символ"), 142},
        {QStringLiteral("CONVERTEDCHAR"), QStringLiteral("Заменяется на символ"), 171}};
    for (const auto& c : columns) {
        Ndataset::TNField& f = cds_ConvertChars_->AddField(c.field);
        f.Required = true;
        f.DisplayLabel = c.title;
        f.DisplayWidth = c.width;
    }
    cds_ConvertChars_->SetIndexFieldNames(QStringLiteral("SOURCECHAR"));
    cds_ConvertChars_->Open();
    fr_ConvertChars_->SetDataSet(cds_ConvertChars_.get());
    for (const auto& c : columns)
        fr_ConvertChars_->Grid()->AddColumn(c.field, c.title, c.width);

    PC->OnChanging = [this](vcl::TObject* s, bool& allow) { PCChanging(s, allow); };
    for (TZuNumEdit* e : {edtDesc13, edtDesc194, edtDesc13Prev}) {
        e->OnEnter = [this](vcl::TObject* s) { edtDesc13Enter(s); };
        e->OnExit = [this](vcl::TObject* s) { edtDesc13Exit(s); };
    }
}

void Tfrm_PayOrder::ActiveFormCreate(vcl::TObject* Sender)
{
    TStdOrvaneForm::ActiveFormCreate(Sender);
    SetAutoScroll(true);
    // Hidden from the start; GetPropNames shows the tab if the system parameter allows scanning.
    tsScan->SetTabVisible(false);
    PC->SetActivePage(tsMain);
}

void Tfrm_PayOrder::InternalInit(IClientObject* aObj)
{
    TStdOrvaneForm::InternalInit(aObj);
    fr_ConvertChars_->Init(GetConvertCharDocName(), aObj, QString(), {}, {}, QStringLiteral("ID"), {},
        QStringLiteral("VERSION"), {}, {}, {}, true);
}

void Tfrm_PayOrder::SetProps(Zuutils::TStringValueList& values)
{
    // Also runs the load function of RecControlName, which sets the box from the stored value.
    TStdOrvaneForm::SetProps(values);
    // The replacement list after every other key, as its row is the page's last one,
    // read where the props hold it: a list of thousands of rows is not copied first.
    ReportAfterLoad(LoadConvertChars(str_ConvertChars_, FConvertCharsKeeper, values.ValueView(ConvertCharName())));
}

void Tfrm_PayOrder::GetPropNames(vcl::TStrings& names)
{
    // Asked again with each request for the key names, so the tab follows the parameter's current
    // value and not the one at creation.
    const QString enabled = Sys_dm::SysDM().GetSysParamValue(ScanningEnabledName(), false, QString());
    tsScan->SetTabVisible(ScanTabVisible(enabled));
    TStdOrvaneForm::GetPropNames(names);
}

// The length check only warns: the answer is true in every case, so a long purpose does not stop
// the save. It is needed here just for the open length tab, because leaving that tab has already
// run it in PCChanging.
bool Tfrm_PayOrder::DoValidate(QString& msg)
{
    if (PC->ActivePage() == tsLength)
        CheckPurposeLength();
    msg.clear();
    return true;
}

void Tfrm_PayOrder::CheckPurposeLength()
{
    // Check takes the tag by reference and may change it, hence the copy and the write back. The
    // tag is stored before the message appears, so events raised while the message is open find
    // the new state.
    int tag = int(edtDesc13->Tag());
    const bool warn = TPurposeLengthCheck::Check(tag, PurposeLengthValue(edtDesc13->GetAsString()));
    edtDesc13->SetTag(tag);
    if (warn)
        Utils::ShowMessage(PurposeLimitMessage(), 0);
}

void Tfrm_PayOrder::PCChanging(vcl::TObject*, bool& AllowChange)
{
    if (PC->ActivePage() == tsLength)
        CheckPurposeLength();
    // The tab changes even after a warning.
    AllowChange = true;
}

void Tfrm_PayOrder::edtDesc13Enter(vcl::TObject*)
{
    int tag = int(edtDesc13->Tag());
    // Hands the value at entry to the check, which shares its state with Exit and Check through
    // the tag.
    TPurposeLengthCheck::Enter(tag, PurposeLengthValue(edtDesc13->GetAsString()));
    edtDesc13->SetTag(tag);
}

void Tfrm_PayOrder::edtDesc13Exit(vcl::TObject*)
{
    int tag = int(edtDesc13->Tag());
    const bool warn = TPurposeLengthCheck::Exit(tag, PurposeLengthValue(edtDesc13->GetAsString()));
    edtDesc13->SetTag(tag);
    if (warn)
        Utils::ShowMessage(PurposeLimitMessage(), 0);
}

void Tfrm_PayOrder::ApplyRecControlEnabled()
{
    // Unlike the load function, which starts from the stored value, this starts from the box's
    // present state, so a choice not yet saved is what the rule is applied to.
    const TRecControlState s = RecControlOnEvent(Zeb2std_dm::ZEB2StdDM().CheckExistOrg(), cbxRecControl->Checked());
    cbxRecControl->SetEnabled(s.enabled);
    cbxRecControl->SetChecked(s.checked);
}

void Tfrm_PayOrder::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    // The list hears only its row document's confirmation (the frame takes no other
    // event): every edit on any page (event 9) reaches every page, and asking each
    // sender for its name would be wasted on those.
    if (eventNo == evChildConfirmed && sender && Hostintf::GetName(sender) == GetConvertCharDocName())
        fr_ConvertChars_->NotifyEvent(sender, eventNo, params, handled);
    // Independent of the branch above and not limited to a sender: an edit on another page also
    // makes the box follow the current answer of CheckExistOrg without a reload.
    if (eventNo == evModified)
        ApplyRecControlEnabled();
}
