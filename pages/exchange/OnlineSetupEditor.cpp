/*
 * Holds the common part of the row editors: the budget edit, the mode combo, and a list of
 * bindings that each pair an attribute with a read and a write function. A subclass builds its
 * controls and adds bindings in its constructor; loading and storing the row then just walk that
 * list. The budget is the one field required here, and its text also completes the names of the
 * system parameters whose ids are handed out for the journal.
 */
#include "pages/exchange/OnlineSetupEditor.h"

#include "platform/client/sys_dm.h"
#include "platform/kernel/nerror.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

namespace {
const QString kBudgetId = QStringLiteral("BUDGET_ID");
}

// The edition is kept as a reference, not copied, so the object passed in must outlive the form.
TOnlineSetupCustomEditorForm::TOnlineSetupCustomEditorForm(
    vcl::TComponent* AOwner, const Onlinesetup::TEdition& edition)
    : TStdObjectForm(AOwner), FEdition(edition)
{
    SetCaption(QStringLiteral("Редактирование настройки онлайн - обмена"));
    SetPosition(vcl::TPosition::poScreenCenter);
}

TOnlineSetupCustomEditorForm::~TOnlineSetupCustomEditorForm() = default;

int TOnlineSetupCustomEditorForm::ReadInt(const QString& text, int def)
{
    return vcl::StrToIntDef(text.trimmed(), def);
}

void TOnlineSetupCustomEditorForm::BuildBudget(vcl::TLayout& lay)
{
    auto row = lay.Grid();
    Label1 = row.Label(QStringLiteral("Бюджет:"), QStringLiteral("Label1"));
    refBudget = row.Add<TReferenceEdit>(QStringLiteral("refBudget"), {}, 1);
    refBudget->SetReference(QStringLiteral("BUDGET"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    Label1->SetFocusControl(refBudget);
}

vcl::TLayout TOnlineSetupCustomEditorForm::BuildClasses(vcl::TLayout& lay)
{
    vcl::TLayout group = lay.Group(QStringLiteral("gbClasses"), QStringLiteral("ONLINE обмен документами:"));
    gbClasses = static_cast<vcl::TGroupBox*>(group.Container());
    edtOnlineMode = group.Add<vcl::TComboBox>(QStringLiteral("edtOnlineMode"));
    edtOnlineMode->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    // The item's position is the stored number: "Выключено" is 0 and "Включено" is 1. Reordering
    // the items or inserting one before them would change the meaning of rows already stored.
    edtOnlineMode->Items().SetCommaText(QStringLiteral("Выключено,Включено"));
    return group;
}

// The read function may be null, and the attribute is then skipped on loading. The write function
// must be set, since FormToXML calls it untested.
void TOnlineSetupCustomEditorForm::Bind(
    const QString& field, std::function<void(const QString&, bool)> read, std::function<QString()> write)
{
    FBindings.push_back(TBinding{field, std::move(read), std::move(write)});
}

void TOnlineSetupCustomEditorForm::BindBudget()
{
    // A row without a budget gives the edit the empty text: no value, which the check
    // refuses.
    Bind(
        kBudgetId, [this](const QString& v, bool) { refBudget->SetValue(v.isEmpty() ? QVariant() : QVariant(v)); },
        [this] { return BudgetText(); });
}

void TOnlineSetupCustomEditorForm::BindMode()
{
    // An index beyond the items selects none and is written as "-1".
    Bind(
        QStringLiteral("ONLINE_MODE"), [this](const QString& v, bool) { edtOnlineMode->SetItemIndex(ReadInt(v, 0)); },
        [this] { return QString::number(edtOnlineMode->ItemIndex()); });
}

// The box pointer is copied into both functions, so the box must exist when this is called;
// BindBudget and BindMode look their controls up only when they run. Any number other than 0 ticks
// the box, so a stored "2" comes back as "1" after saving.
void TOnlineSetupCustomEditorForm::BindFlag(const QString& field, vcl::TCheckBox* box)
{
    Bind(
        field, [box](const QString& v, bool) { box->SetChecked(ReadInt(v, 0) != 0); },
        [box] { return Flag01(box->Checked()); });
}

vcl::TCheckBox* TOnlineSetupCustomEditorForm::AddClassBox(
    vcl::TLayout& group, const QString& name, const QString& caption, const QString& field)
{
    auto* box = group.Add<vcl::TCheckBox>(name, caption);
    FClassBoxes.emplace_back(field, box);
    return box;
}

// Answers null when no box was registered under the attribute; should a name be registered twice,
// the first box is found.
vcl::TCheckBox* TOnlineSetupCustomEditorForm::ClassBox(const QString& field) const
{
    for (const auto& [f, box] : FClassBoxes)
        if (f == field)
            return box;
    return nullptr;
}

QString TOnlineSetupCustomEditorForm::BudgetText() const { return refBudget->Keys().join(QLatin1Char(',')); }

// An absent attribute arrives as the empty text, which clears the budget, sets the mode to item 0
// and unticks a flag's box. The second argument lets a binding tell absent from empty.
void TOnlineSetupCustomEditorForm::XMLToForm(const xml::Element& element)
{
    TStdObjectForm::XMLToForm(element);
    for (const TBinding& b : FBindings)
        if (b.Read)
            b.Read(element.getAttribute(b.Field), element.hasAttribute(b.Field));
}

void TOnlineSetupCustomEditorForm::FormToXML(xml::Element& element)
{
    TStdObjectForm::FormToXML(element);
    for (const TBinding& b : FBindings)
        element.setAttribute(b.Field, b.Write());
}

// The base Save is not called, so this step stores nothing itself; a refused row leaves it by the
// exception from Validate.
void TOnlineSetupCustomEditorForm::Save() { Validate(); }

void TOnlineSetupCustomEditorForm::Validate()
{
    TStdObjectForm::Validate();
    if (BudgetText().isEmpty()) {
        // The focus moves before the exception is raised, so the user is left in the field to
        // fill. The test is needed because a VCL control that is hidden or disabled cannot take
        // the focus.
        if (refBudget->CanFocus())
            refBudget->SetFocus();
        throw Nerror::ENError(QStringLiteral("Заполните поле \"Бюджет\""));
    }
}

// A parameter unknown to the server still takes its place as -1, so the ids stay in step with the
// journal keys: for three keys with the second one unknown, the text could be "15;-1;17".
QString TOnlineSetupCustomEditorForm::GetSysParamIdList()
{
    const QString budget = BudgetText();
    QStringList ids;
    for (const QString& key : FEdition.JournalKeys())
        ids << QString::number(Sys_dm::SysDM().GetSysParamId(Onlinesetup::ParamName(key, budget)));
    return ids.join(QLatin1Char(';'));
}

void TOnlineSetupCustomEditorForm::GetServerDataObjectInfo(TServerDataObjectInfo& info)
{
    info.ObjectName = QStringLiteral("SYSPARAM");
    info.ObjectID = GetSysParamIdList();
}
