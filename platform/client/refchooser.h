#pragma once
// The framework's reference window: the records of a reference from the server,
// filtered by the reference edit's parameter items, with a search box; one record or
// several ("MULTISELECT=1"); records of "DISABLED_LIST" are shown but cannot be chosen.
// OK needs a chosen record unless an empty multiple choice is allowed
// ("MULTISELECTNULLABLE=1"). When the shown field is the key itself (a list of class
// ids), the name column shows the record's CAPTION beside it.
#include "platform/client/refdata.h"
#include "platform/client/refparams.h"
#include "platform/vcl/forms.h"

class QTableWidget;

namespace vcl {
class TEdit;
class TButton;
} // namespace vcl

class TRefChooserForm : public vcl::TForm {
public:
    TRefChooserForm(vcl::TComponent* AOwner, const QString& refName, const QString& keyField, const QString& textField,
        const TRefParams& params, const QStringList& chosenKeys);
    ~TRefChooserForm() override;

    bool MultiSelect() const { return FMulti; }
    // The rows offered (before the search).
    const TRefRows& Rows() const { return FRows; }
    // Narrows the shown rows to those whose shown text or key contains the text
    // (letter case ignored).
    void SetSearchText(const QString& text);
    vcl::TEdit* SearchEdit() const { return FSearch; }
    // Rows as shown, top to bottom.
    int ShownCount() const;
    QString ShownKey(int shownRow) const;
    QString ShownText(int shownRow) const;
    bool ShownEnabled(int shownRow) const;

    // Chooses (or unchooses) the row of a key; a single choice replaces the previous
    // one; a disabled row is not chosen. Answers whether it is chosen now.
    bool ChooseKey(const QString& key, bool chosen = true);
    // The chosen rows in reference order.
    TRefRows Chosen() const;

    // Whether OK may end the window now: a row is chosen, or the window takes an empty
    // multiple choice ("MULTISELECTNULLABLE=1").
    bool CanConfirm() const;
    // OK: ends the window with the choice; does nothing while CanConfirm is false.
    void Confirm();

protected:
    // A choice was confirmed in a window shown without a modal loop.
    virtual void Confirmed() { }
    // A window shown without a modal loop was closed by OK or Cancel (or Esc).
    virtual void ClosedWithoutModalLoop() { }

private:
    void Fill();
    void SyncMarks();
    void SyncOK();
    QString KeyOf(const TRefRow& row) const;
    QString FKeyField;
    QString FTextField;
    bool FMulti = false;
    bool FNullable = false;
    TRefRows FRows;
    QStringList FDisabled;
    QStringList FChosen;
    QString FSearchText;
    vcl::TEdit* FSearch = nullptr;
    QTableWidget* FTable = nullptr;
    vcl::TButton* FOK = nullptr;
    vcl::TButton* FCancel = nullptr;
    bool FFilling = false;
};
