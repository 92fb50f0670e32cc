/*
 * Builds a filter frame from a table of codes, with an editor and an exception box per code, then
 * a purposeful grant row, four party fields and a hidden budget line chooser. The constructor
 * creates the controls; Init() then attaches the client object and the owner's handlers, and
 * values pass through CodeValue() and SetCodeValue() by code name. The grant is the special case:
 * its editor shows a code while FGrantID holds the id, and GrantChanged() keeps the two in step.
 * Choosing a budget line fills the matching code rows through the same setter.
 */
#include "platform/domain/linefilter_frame.h"

#include "platform/domain/client_dm.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

namespace Linefilter_frame {

QString PurposefulGrantCode() { return QStringLiteral("PURPOSEFULGRANT"); }

TCustomFilterFrame::TCustomFilterFrame(vcl::TComponent* AOwner) : TStdFrame(AOwner) { }

// Builds a comma list of distinct codes in row order, using the ID where a row has no CODE field:
// rows "0102", "0103", "0102" give "0102,0103". With no usable code the editor gets a null value,
// not an empty string.
void TCustomFilterFrame::CODERefToEdit(TReferenceEdit* edit, const TRefRows& rows)
{
    if (!edit)
        return;
    QStringList codes;
    for (const TRefRow& row : rows) {
        const QString code
            = row.Has(QStringLiteral("CODE")) ? row.Field(QStringLiteral("CODE")) : QString::number(row.ID);
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    edit->SetValue(codes.isEmpty() ? QVariant() : QVariant(codes.join(QLatin1Char(','))));
}

TCodeListFilterFrame::TCodeListFilterFrame(vcl::TComponent* AOwner, const std::vector<TFilterCode>& codes)
    : TCustomFilterFrame(AOwner)
{
    vcl::TLayout lay(this);
    lay.Margins(0, 0, 0, 0);
    vcl::TLayout grid = lay.Grid();
    // Captures by reference, which is fine because the lambda runs only inside this constructor.
    // Control names derive from the code ("cmb_KCSR", "chk_KCSR"), so a code must not occur twice
    // in the table.
    auto addRow = [&](const TFilterCode& code) {
        TCodeRow row{code};
        grid.Label(code.Caption + QLatin1Char(':'), QStringLiteral("lbl_") + code.Code);
        row.Edit = grid.Add<TReferenceEdit>(QStringLiteral("cmb_") + code.Code, {}, 1);
        row.Edit->SetReference(code.RefName, code.KeyField, QStringLiteral("CODE"));
        row.Edit->SetRefParams(QStringLiteral("MULTISELECT=1"));
        row.Edit->SetLimitToList(false);
        row.Except = grid.Add<vcl::TCheckBox>(QStringLiteral("chk_") + code.Code, QStringLiteral("кроме"));
        grid.NextRow();
        FRows.push_back(row);
    };
    for (const TFilterCode& code : codes)
        addRow(code);
    // The grant row must be added last: the next two statements reach it through FRows.back().
    addRow({PurposefulGrantCode(), QStringLiteral("Целевое назначение"), Client_dm::PurposefulGrantRef()});
    FRows.back().Edit->SetRefParams(QString()); // one grant
    FRows.back().Edit->OnChange = [this](vcl::TObject*) { GrantChanged(); };

    // Label and editor are both collected in FPartyControls, so SetPartyFieldsVisible() can hide a
    // whole row without leaving its caption behind.
    auto party = [&](const QString& name, const QString& caption, const QString& ref) {
        FPartyControls.push_back(grid.Label(caption, QStringLiteral("lbl_") + name));
        auto* edit = grid.Add<TReferenceEdit>(QStringLiteral("cmb_") + name, {}, 1);
        edit->SetReference(ref, QStringLiteral("ID"), QStringLiteral("CAPTION"));
        FPartyControls.push_back(edit);
        grid.NextRow();
        return edit;
    };
    FPayer = party(QStringLiteral("PAYER"), QStringLiteral("Плательщик:"), QStringLiteral("ORG"));
    FRecipient = party(QStringLiteral("RECIPIENT"), QStringLiteral("Получатель:"), QStringLiteral("ORG"));
    FTerritory = party(QStringLiteral("TERRITORY"), QStringLiteral("Территория:"), QStringLiteral("TERRITORY"));
    FCounterAgent = party(QStringLiteral("COUNTERAGENT"), QStringLiteral("Контрагент:"), QStringLiteral("ORG"));

    // The budget line chooser: not shown, it only runs the reference window.
    FBudgetLine = new TReferenceEdit(this);
    FBudgetLine->SetName(QStringLiteral("edt_BudgetLine"));
    FBudgetLine->SetReference(QStringLiteral("BUDGETLINE"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    FBudgetLine->SetVisible(false);
    FActions = new vcl::TActionList(this);
    FBudgetLineAction = new vcl::TAction(this);
    FBudgetLineAction->SetName(QStringLiteral("act_BudgetLine"));
    FBudgetLineAction->SetCaption(QStringLiteral("Справочник бюджетных строк"));
    FBudgetLineAction->SetShortCut(vcl::TextToShortCut(QStringLiteral("F7")));
    FBudgetLineAction->SetActionList(FActions);
    FBudgetLineAction->OnExecute = [this](vcl::TObject*) { ChooseBudgetLine(); };
    // The enabled state is derived again from FReadOnly at each update; ChooseBudgetLine() tests
    // the flag as well, so a direct call cannot change a read-only frame.
    FBudgetLineAction->OnUpdate = [this](vcl::TObject*) { FBudgetLineAction->SetEnabled(!FReadOnly); };
}

void TCodeListFilterFrame::Init(
    IClientObject* obj, vcl::TNotifyEvent onChange, vcl::TNotifyEvent onExceptChange, bool keepTyped)
{
    SetObj(obj);
    FOnChange = std::move(onChange);
    FOnExceptChange = std::move(onExceptChange);
    for (TCodeRow& row : FRows) {
        // The grant editor is never limited to the list, since a grant text the reference does not
        // hold is kept as it stands.
        row.Edit->SetLimitToList(!keepTyped && row.Code.Code != PurposefulGrantCode());
        row.Edit->SetClientObject(obj);
        // The grant row keeps the handler set in the constructor. Replacing it would leave
        // FGrantID stale after an edit; GrantChanged() calls FOnChange itself.
        if (row.Code.Code != PurposefulGrantCode())
            row.Edit->OnChange = [this](vcl::TObject* sender) {
                if (FOnChange)
                    FOnChange(sender);
            };
        // The handler reads the member when the click happens, so a later Init() with another
        // callback, or with none, takes effect.
        row.Except->OnClick = [this](vcl::TObject* sender) {
            if (FOnExceptChange)
                FOnExceptChange(sender);
        };
    }
    for (TReferenceEdit* e : {FPayer, FRecipient, FTerritory, FCounterAgent, FBudgetLine})
        e->SetClientObject(obj);
}

// The result points into FRows and stays valid only while no row is added; rows are added in the
// constructor alone.
const TCodeListFilterFrame::TCodeRow* TCodeListFilterFrame::Find(const QString& code) const
{
    for (const TCodeRow& row : FRows)
        if (row.Code.Code == code)
            return &row;
    return nullptr;
}

QStringList TCodeListFilterFrame::Codes() const
{
    QStringList codes;
    for (const TCodeRow& row : FRows)
        codes << row.Code.Code;
    return codes;
}

TReferenceEdit* TCodeListFilterFrame::CodeEdit(const QString& code) const
{
    const TCodeRow* row = Find(code);
    return row ? row->Edit : nullptr;
}

vcl::TCheckBox* TCodeListFilterFrame::ExceptBox(const QString& code) const
{
    const TCodeRow* row = Find(code);
    return row ? row->Except : nullptr;
}

QString TCodeListFilterFrame::CodeValue(const QString& code) const
{
    // Callers get the stored id, not the code on display.
    if (code == PurposefulGrantCode())
        return FGrantID;
    const TCodeRow* row = Find(code);
    if (!row)
        return {};
    row->Edit->Flush();
    const QVariant v = row->Edit->Value();
    // Without a value, the trimmed text on display is returned, so an entry that gave no value is
    // not lost.
    return v.isNull() ? row->Edit->Caption().trimmed() : v.toString();
}

void TCodeListFilterFrame::SetCodeValue(const QString& code, const QString& text)
{
    const TCodeRow* row = Find(code);
    if (!row)
        return;
    if (code == PurposefulGrantCode()) {
        // The grant is stored by id and shown by code; an id the reference does not hold
        // is shown as it stands and kept.
        FSettingGrant = true;
        // With grant 17 coded "A5", the text "17" stores "17" and shows "A5". If 17 is unknown, or
        // the text is not a number, the text itself is both stored and shown.
        FGrantID = text.trimmed();
        const bool isId = vcl::StrToInt64Def(FGrantID, 0) != 0;
        const QString shown = isId ? Client_dm::TClientDM::GetPurposefulgrantCode(FGrantID.toLongLong()) : QString();
        row->Edit->SetValue(FGrantID.isEmpty() ? QVariant() : QVariant(shown.isEmpty() ? FGrantID : shown));
        FSettingGrant = false;
        return;
    }
    // Blank text becomes a null value, so the row counts as unset.
    row->Edit->SetValue(text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()));
}

void TCodeListFilterFrame::GrantChanged()
{
    // SetCodeValue() writes to this same editor. A change event raised by that write would
    // otherwise recompute the id from the shown code and report the change to the owner.
    if (FSettingGrant)
        return;
    TReferenceEdit* edit = CodeEdit(PurposefulGrantCode());
    const QVariant v = edit->Value();
    if (v.isNull()) {
        FGrantID.clear();
    } else {
        // The reverse of SetCodeValue(): "A5" is stored as "17", and a code with no row, for which
        // the lookup gives 0, is stored as typed.
        const int64_t id = Client_dm::TClientDM::GetPurposefulgrantID(v.toString());
        FGrantID = id ? QString::number(id) : v.toString();
    }
    if (FOnChange)
        FOnChange(edit);
}

bool TCodeListFilterFrame::Except(const QString& code) const
{
    const TCodeRow* row = Find(code);
    // An unknown code reads as not excepted.
    return row && row->Except->Checked();
}

void TCodeListFilterFrame::SetExcept(const QString& code, bool value)
{
    if (const TCodeRow* row = Find(code))
        row->Except->SetChecked(value);
}

void TCodeListFilterFrame::SetReadOnly(bool value)
{
    FReadOnly = value;
    RefreshFrame();
}

void TCodeListFilterFrame::RefreshFrame()
{
    for (const TCodeRow& row : FRows) {
        row.Edit->SetReadOnly(FReadOnly);
        row.Except->SetEnabled(!FReadOnly);
    }
    // FBudgetLine is left out because it is never shown; disabling its action below is what blocks
    // it.
    for (TReferenceEdit* e : {FPayer, FRecipient, FTerritory, FCounterAgent})
        e->SetReadOnly(FReadOnly);
    FBudgetLineAction->SetEnabled(!FReadOnly);
}

void TCodeListFilterFrame::SetPartyFieldsVisible(bool visible)
{
    for (vcl::TControl* c : FPartyControls)
        c->SetVisible(visible);
}

void TCodeListFilterFrame::ApplyBudgetLine(const TRefRow& line)
{
    // Only rows keyed by CODE whose code is also a field of the line are overwritten, so financing
    // sources and the grant keep their values. A field that is present but empty clears its row.
    for (const TCodeRow& row : FRows)
        if (row.Code.KeyField == QLatin1String("CODE") && line.Has(row.Code.Code)
            && row.Code.Code != PurposefulGrantCode())
            SetCodeValue(row.Code.Code, line.Field(row.Code.Code));
}

void TCodeListFilterFrame::ChooseBudgetLine()
{
    if (FReadOnly || !FBudgetLine->Choose())
        return;
    const QVariant v = FBudgetLine->Value();
    if (v.isNull())
        return;
    // The chooser yields just an ID, so the full row is fetched for its code fields; if it is not
    // found, the filter stays unchanged.
    if (const auto line = Refdata::Find(QStringLiteral("BUDGETLINE"), v.toLongLong()))
        ApplyBudgetLine(*line);
    // The pick has served its purpose once applied, so the hidden editor does not hold a line
    // between runs.
    FBudgetLine->Clear();
}

} // namespace Linefilter_frame
