#include "pages/paydoc/OutPayOrderParams_Form.h"

#include "pages/base/keybind.h"
#include "pages/paydoc/OutPayOrderParams_ConvertChars.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "pages/paydoc/OutPayOrderParams_Rules.h"
#include "pages/paydoc/OutPayOrderParams_Table.h"
#include "platform/client/hostintf.h"
#include "platform/client/listframe.h"
#include "platform/client/refedit.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/dialogs.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/layout.h"

#include <QGridLayout>
#include <map>

using namespace OutPayOrderParams_Form;
using Zunumedit::TZuNumEdit;

Tfrm_PayOrder::Tfrm_PayOrder(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    BuildControls();
}

Tfrm_PayOrder::~Tfrm_PayOrder() = default;

QString Tfrm_PayOrder::GetConvertCharDocName() const { return ConvertCharDocName(); }

namespace {

// A label for a control; long captions wrap instead of being cut.
vcl::TLabel* AddLabel(vcl::TLayout& lay, const QString& caption, vcl::TControl* control)
{
    vcl::TLabel* label = lay.Label(caption);
    label->SetWordWrap(true);
    if (control->IsWinControl())
        label->SetFocusControl(static_cast<vcl::TWinControl*>(control));
    return label;
}

// Makes the control of one key as the key data describes it, parented but not placed.
vcl::TControl* MakeControl(const TPayOrderKey& k, vcl::TWinControl* parent, vcl::TComponent* owner)
{
    vcl::TControl* c = nullptr;
    switch (k.kind) {
    case TKeyControl::CheckBox: {
        auto* box = new vcl::TCheckBox(owner);
        box->SetCaption(k.caption);
        box->SetChecked(k.initialChecked);
        c = box;
        break;
    }
    case TKeyControl::ComboBox: {
        auto* cb = new vcl::TComboBox(owner);
        cb->SetStyle(vcl::TComboBoxStyle::csDropDownList);
        cb->Items().SetStrings(k.items);
        cb->SetItemIndex(k.initialIndex);
        c = cb;
        break;
    }
    case TKeyControl::NumEdit: {
        auto* e = new TZuNumEdit(owner);
        e->SetDataType(Zunumedit::TZuNumDataType::ndtInteger);
        if (k.minValue)
            e->SetMinValue(*k.minValue);
        if (k.maxValue)
            e->SetMaxValue(*k.maxValue);
        e->SetAsString(k.initialText);
        e->Handle()->setFixedWidth(80);
        c = e;
        break;
    }
    case TKeyControl::Edit: {
        auto* e = new vcl::TEdit(owner);
        e->SetText(k.initialText);
        c = e;
        break;
    }
    case TKeyControl::ReferenceEdit: {
        auto* e = new TReferenceEdit(owner);
        e->SetReference(k.reference, k.referenceKey, k.referenceShown);
        e->SetRefParams(k.referenceParams);
        c = e;
        break;
    }
    case TKeyControl::RuleList:
        return nullptr;
    }
    c->SetName(k.control);
    c->SetParent(parent);
    if (!k.hint.isEmpty())
        c->SetHint(k.hint);
    if (!k.visible)
        c->SetVisible(false);
    return c;
}

// Places a key's control with its label, top to bottom: beside the label (the label
// taking the room) or under it.
void PlaceKey(vcl::TLayout& lay, const TPayOrderKey& k, vcl::TComponent* owner)
{
    vcl::TControl* c = MakeControl(k, lay.Container(), owner);
    if (!c)
        return;
    if (k.kind == TKeyControl::CheckBox || k.caption.isEmpty()) {
        lay.Place(c);
    } else if (k.captionAbove) {
        AddLabel(lay, k.caption, c);
        lay.Place(c);
    } else {
        vcl::TLayout row = lay.Row();
        AddLabel(row, k.caption, c)->SetWordWrap(false);
        row.Place(c, k.kind == TKeyControl::NumEdit ? 0 : 1);
        if (k.kind == TKeyControl::NumEdit)
            row.Stretch();
    }
}

} // namespace

void Tfrm_PayOrder::BuildControls()
{
    vcl::TLayout form(this);
    form.MinSize(700, 505);
    PC = form.Add<vcl::TPageControl>(QStringLiteral("PC"), {}, 1);

    // Main tab: everything inside a scroll box.
    vcl::TLayout mainSheet = vcl::TLayout::Sheet(PC, QStringLiteral("tsMain"), QStringLiteral("Основные настройки"));
    vcl::TLayout main = mainSheet.ScrollBox(QStringLiteral("ScrollBoxMain"));
    // The limits' tab scrolls too: its two-line captions keep their full height at the
    // page's opening size instead of being cut.
    vcl::TLayout lengthTab = vcl::TLayout::Sheet(PC, QStringLiteral("tsLength"), QStringLiteral("Длина полей"));
    vcl::TLayout lengthBox = lengthTab.ScrollBox(QStringLiteral("ScrollBoxLength"));
    vcl::TLayout lengths = lengthBox.Grid();
    vcl::TLayout scan = vcl::TLayout::Sheet(PC, QStringLiteral("tsScan"), QStringLiteral("Сканирование заявок"));

    if (auto* grid = dynamic_cast<QGridLayout*>(lengths.QtLayout()))
        grid->setColumnStretch(0, 1);
    int lengthRows = 0;
    std::map<QString, vcl::TLayout> groups;
    for (const TPayOrderKey& k : PayOrderKeys()) {
        switch (k.tab) {
        case TPayOrderTab::tsMain: {
            vcl::TLayout* lay = &main;
            if (!k.group.isEmpty()) {
                auto it = groups.find(k.group);
                if (it == groups.end()) {
                    const QString caption = k.group == QLatin1String("grbCashSite")
                                                ? QStringLiteral("Кассовое обслуживание:")
                                                : QStringLiteral("Замена символов");
                    it = groups.emplace(k.group, main.Group(k.group, caption)).first;
                }
                lay = &it->second;
            }
            if (k.kind == TKeyControl::RuleList) {
                fr_ConvertChars_ = new Tfr_List(this);
                fr_ConvertChars_->SetName(k.control);
                lay->Place(fr_ConvertChars_, 1);
                fr_ConvertChars_->Handle()->setMinimumHeight(180); // room for a few rules
            } else {
                PlaceKey(*lay, k, this);
            }
            break;
        }
        case TPayOrderTab::tsLength: {
            // One row per limit: its label, its edit, then its level control.
            vcl::TControl* c = MakeControl(k, lengths.Container(), this);
            if (k.kind == TKeyControl::NumEdit) {
                if (lengthRows++ > 0)
                    lengths.NextRow();
                AddLabel(lengths, k.caption, c);
            } else if (k.kind == TKeyControl::CheckBox) {
                lengths.NextRow();
            }
            lengths.Place(c);
            break;
        }
        case TPayOrderTab::tsScan:
            PlaceKey(scan, k, this);
            break;
        }
    }
    main.Stretch();
    lengthBox.Stretch();
    scan.Stretch();

    tsMain = vcl::FindComponentAs<vcl::TTabSheet>(this, QStringLiteral("tsMain"));
    tsLength = vcl::FindComponentAs<vcl::TTabSheet>(this, QStringLiteral("tsLength"));
    tsScan = vcl::FindComponentAs<vcl::TTabSheet>(this, QStringLiteral("tsScan"));
    ScrollBoxMain = vcl::FindComponentAs<vcl::TScrollBox>(this, QStringLiteral("ScrollBoxMain"));
    grbCashSite = vcl::FindComponentAs<vcl::TGroupBox>(this, QStringLiteral("grbCashSite"));
    gboxConvert = vcl::FindComponentAs<vcl::TGroupBox>(this, QStringLiteral("gboxConvert"));
    edtDesc13 = vcl::FindComponentAs<TZuNumEdit>(this, QStringLiteral("edtDesc13"));
    edtDesc194 = vcl::FindComponentAs<TZuNumEdit>(this, QStringLiteral("edtDesc194"));
    edtDesc13Prev = vcl::FindComponentAs<TZuNumEdit>(this, QStringLiteral("edtDesc13Prev"));
    cbxRecControl = vcl::FindComponentAs<vcl::TCheckBox>(this, QStringLiteral("cbxRecControl"));

    // The replacement list.
    SetupConvertCharsStore(str_ConvertChars_);
    cds_ConvertChars_ = std::make_unique<Ndataset::TNDataSet>(&str_ConvertChars_);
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

    // The key table over the controls.
    TPayOrderBinder b;
    b.box = [this](const QString& c) {
        return StdOrvane_Form::BindChecked(vcl::FindComponentAs<vcl::TCheckBox>(this, c));
    };
    b.index = [this](const QString& c) {
        return StdOrvane_Form::BindItemIndex(vcl::FindComponentAs<vcl::TComboBox>(this, c));
    };
    b.integer = [this](const QString& c) {
        return StdOrvane_Form::BindInteger(vcl::FindComponentAs<TZuNumEdit>(this, c));
    };
    b.text = [this](const QString& c) -> StdOrvane_Form::TTextAccess {
        vcl::TComponent* comp = FindComponent(c);
        if (auto* num = dynamic_cast<TZuNumEdit*>(comp))
            return StdOrvane_Form::BindNumText(num);
        if (auto* ref = dynamic_cast<TReferenceEdit*>(comp))
            return StdOrvane_Form::BindReference(ref);
        return StdOrvane_Form::BindText(dynamic_cast<vcl::TEdit*>(comp));
    };
    b.recLoad = [this](const QString& v) {
        const TRecControlState s = RecControlOnLoad(Zeb2std_dm::ZEB2StdDM().CheckExistOrg(), v);
        cbxRecControl->SetEnabled(s.enabled);
        cbxRecControl->SetChecked(s.checked);
    };
    b.recSave = [this] { return vcl::BoolTo01Str(cbxRecControl->Checked()); };
    b.listLoad = [this](const QString& v) { ReportAfterLoad(LoadConvertChars(str_ConvertChars_, FConvertCharsKeeper, v)); };
    b.listSave = [this] { return SaveConvertChars(str_ConvertChars_, FConvertCharsKeeper); };
    BuildPayOrderKeyTable(Keys(), b);
}

void Tfrm_PayOrder::ActiveFormCreate(vcl::TObject* Sender)
{
    TStdOrvaneForm::ActiveFormCreate(Sender);
    SetAutoScroll(true);
    tsScan->SetTabVisible(false);
    PC->SetActivePage(tsMain);
}

void Tfrm_PayOrder::InternalInit(IClientObject* aObj)
{
    TStdOrvaneForm::InternalInit(aObj);
    fr_ConvertChars_->Init(GetConvertCharDocName(), aObj, QString(), {}, {}, QStringLiteral("ID"), {},
                           QStringLiteral("VERSION"), {}, {}, {}, true);
}

void Tfrm_PayOrder::GetPropNames(vcl::TStrings& names)
{
    const QString enabled = Sys_dm::SysDM().GetSysParamValue(ScanningEnabledName(), false, QString());
    tsScan->SetTabVisible(ScanTabVisible(enabled));
    TStdOrvaneForm::GetPropNames(names);
}

void Tfrm_PayOrder::SetProps(Zuutils::TStringValueList& values) { TStdOrvaneForm::SetProps(values); }

void Tfrm_PayOrder::GetProps(Zuutils::TStringValueList& values) { TStdOrvaneForm::GetProps(values); }

bool Tfrm_PayOrder::DoValidate(QString& msg)
{
    if (PC->ActivePage() == tsLength)
        CheckPurposeLength();
    msg.clear();
    return true;
}

void Tfrm_PayOrder::CheckPurposeLength()
{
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
    AllowChange = true;
}

void Tfrm_PayOrder::edtDesc13Enter(vcl::TObject*)
{
    int tag = int(edtDesc13->Tag());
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
    const TRecControlState s = RecControlOnEvent(Zeb2std_dm::ZEB2StdDM().CheckExistOrg(), cbxRecControl->Checked());
    cbxRecControl->SetEnabled(s.enabled);
    cbxRecControl->SetChecked(s.checked);
}

void Tfrm_PayOrder::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    if (sender && Hostintf::GetName(sender) == GetConvertCharDocName())
        fr_ConvertChars_->NotifyEvent(sender, eventNo, params, handled);
    if (eventNo == 9)
        ApplyRecControlEnabled();
}
