#pragma once
// Filter frames over budget classification codes. A frame offers, per code, a
// reference edit for the codes to filter by (several codes, or codes typed by hand)
// and a box "кроме" that turns the filter into "every code but these"; a purposeful
// grant edit; payer, recipient, territory and counter-agent edits that a page may hide;
// and the action "Справочник бюджетных строк" (F7), which fills the code edits from a
// budget line.
//
// Values travel as texts: a code edit's value is its comma list of codes ("" none), the
// financing source's the comma list of its ids, the grant's the grant's id.
#include "platform/client/refedit.h"
#include "platform/client/stdframe.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vcl {
class TAction;
class TActionList;
class TCheckBox;
class TLabel;
} // namespace vcl

namespace Linefilter_frame {

class TCustomFilterFrame : public TStdFrame {
public:
    explicit TCustomFilterFrame(vcl::TComponent* AOwner);

    // Puts the chosen rows' codes (field CODE, else the id) into the edit, as its value.
    static void CODERefToEdit(TReferenceEdit* edit, const TRefRows& rows);
};

// A code the frame filters by: its name ("KFSR"), the reference of its values and the
// key field of the reference.
struct TFilterCode {
    QString Code;
    QString Caption;
    QString RefName;
    QString KeyField = QStringLiteral("CODE");
};

// A filter frame built from a code list; the three frames of the budget pages differ
// only in their codes.
class TCodeListFilterFrame : public TCustomFilterFrame {
public:
    // The grant edit is "cmb_PURPOSEFULGRANT" in every frame.
    TCodeListFilterFrame(vcl::TComponent* AOwner, const std::vector<TFilterCode>& codes);

    // The client object, a handler of value changes and one of the "кроме" boxes (either
    // may be empty), and whether typed codes that the reference does not hold are kept.
    void Init(IClientObject* obj, vcl::TNotifyEvent onChange, vcl::TNotifyEvent onExceptChange, bool keepTyped);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // Shows the values' texts again and applies the read-only state to every control.
    void RefreshFrame();
    // Hides (or shows) the payer, recipient, territory and counter-agent rows.
    void SetPartyFieldsVisible(bool visible);

    QStringList Codes() const; // the codes in frame order, "PURPOSEFULGRANT" last
    // A code's value as text; empty when nothing is chosen or typed.
    QString CodeValue(const QString& code) const;
    void SetCodeValue(const QString& code, const QString& text);
    bool Except(const QString& code) const;
    void SetExcept(const QString& code, bool value);

    TReferenceEdit* CodeEdit(const QString& code) const;
    vcl::TCheckBox* ExceptBox(const QString& code) const;
    TReferenceEdit* PayerEdit() const { return FPayer; }
    TReferenceEdit* RecipientEdit() const { return FRecipient; }
    TReferenceEdit* TerritoryEdit() const { return FTerritory; }
    TReferenceEdit* CounterAgentEdit() const { return FCounterAgent; }
    vcl::TAction* BudgetLineAction() const { return FBudgetLineAction; }

    // Fills the code edits from a budget line (the codes the frame has).
    void ApplyBudgetLine(const TRefRow& line);

private:
    struct TCodeRow {
        TFilterCode Code;
        TReferenceEdit* Edit = nullptr;
        vcl::TCheckBox* Except = nullptr;
    };
    const TCodeRow* Find(const QString& code) const;
    void GrantChanged();
    void ChooseBudgetLine();
    std::vector<TCodeRow> FRows;
    std::vector<vcl::TControl*> FPartyControls;
    TReferenceEdit* FPayer = nullptr;
    TReferenceEdit* FRecipient = nullptr;
    TReferenceEdit* FTerritory = nullptr;
    TReferenceEdit* FCounterAgent = nullptr;
    TReferenceEdit* FBudgetLine = nullptr;
    vcl::TActionList* FActions = nullptr;
    vcl::TAction* FBudgetLineAction = nullptr;
    vcl::TNotifyEvent FOnChange, FOnExceptChange;
    QString FGrantID; // the grant's id as stored (kept when the id is unknown)
    bool FSettingGrant = false;
    bool FReadOnly = false;
};

// The code name of the purposeful grant in every frame.
QString PurposefulGrantCode();

} // namespace Linefilter_frame
