#pragma once
// Reference edits: an edit with a button that chooses records of a server reference
// (ORGACCOUNT, DOCUMENTCLASS, ...) in the framework's reference window.
//
// The value is a variant: null when empty, the key of a single choice, the comma text
// of the keys of several ("MULTISELECT=1"). The edit shows the chosen records' shown
// field. Typed text is looked up by the shown field when the edit is limited to the
// reference's values (LimitToList, the default); otherwise it is kept as typed text and
// the value stays null.
//
// Events: a choice in the window is first reported to the form's client object as
// event 0 of the edit's selection object (see ReportChoice), then the value changes
// (the change message and OnChange), then RefToEdit (handled flag: the handler did the
// job) and OnClick. OnChange runs whenever the value changes (from the user or from
// code); OnEnter, OnExit.
#include "platform/client/client_utils.h"
#include "platform/client/hostintf.h"
#include "platform/client/refdata.h"
#include "platform/client/refparams.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/vcl/controls.h"

#include <QVariant>
#include <QWidget>
#include <memory>

class QLineEdit;
class QToolButton;
class TRefChooserForm;

using TRefToEditEvent = std::function<void(vcl::TObject* Sender, bool& Handled)>;

namespace Refedit_detail {
// The reference edit's own widget: the line edit with the button right of it, one pixel
// apart and without margins, sized and placed as a horizontal box layout would (the
// edit takes the spare width), without a layout object.
class TEditBox : public QWidget {
public:
    using QWidget::QWidget;
    static constexpr int kSpacing = 1;
    QLineEdit* line = nullptr;
    QToolButton* button = nullptr;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void Place();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};
} // namespace Refedit_detail

class TReferenceEdit : public vcl::TWinControl, public TFlushable {
public:
    explicit TReferenceEdit(vcl::TComponent* AOwner);
    ~TReferenceEdit() override;

    // The reference, its key field and the field shown in the edit.
    const QString& RefName() const { return FRefName; }
    void SetRefName(const QString& name);
    const QString& KeyField() const { return FKeyField; }
    void SetKeyField(const QString& field) { FKeyField = field; }
    const QString& TextField() const { return FTextField; }
    void SetTextField(const QString& field) { FTextField = field; }
    // Sets all three (an empty key or text field keeps the current one).
    void SetReference(const QString& refName, const QString& keyField, const QString& textField);

    // The parameter text (comma items, see TRefParams).
    const TRefParams& RefParams() const { return FParams; }
    void SetRefParams(const QString& params);
    bool MultiSelect() const { return FParams.MultiSelect(); }

    bool LimitToList() const { return FLimitToList; }
    void SetLimitToList(bool value) { FLimitToList = value; }
    bool ReadOnly() const { return FReadOnly; }
    virtual void SetReadOnly(bool value);
    const QString& EditMask() const { return FEditMask; }
    void SetEditMask(const QString& mask);
    // The longest text the edit takes, typed or set from code (0: no limit); a longer
    // text is cut.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length);

    // The value; setting it shows the records' text and runs OnChange when it changes.
    QVariant Value() const { return FValue; }
    virtual void SetValue(const QVariant& value);
    // Empties the value and the text.
    void Clear() { SetValue(QVariant()); }
    // The keys of the value.
    QStringList Keys() const;
    QString Caption() const override;
    // Text from code: looked up or kept as typed text, as if the user had typed it.
    void SetCaption(const QString& text) override;

    // Opens the reference window on the edit's records; answers whether the user chose.
    bool Choose();
    // The rows the window offers (the reference under the parameter filters, without
    // the LIST_EXCEPT ids).
    TRefRows Rows() const;
    // Applies a choice of rows as the window does it: the selection is reported to the
    // form's client object (ReportChoice), the value changes, then RefToEdit runs.
    void ApplyChoice(const TRefRows& rows);
    // The name the edit's selection object answers to: the name of the form that owns
    // the edit followed by the edit's own ("OnlineSetupFormedtBudget").
    QString SelectionName() const;

    // The user typed: commit the text (what leaving the edit does). A text that is not
    // a value of a limited edit shows an error and puts the previous text back.
    void Flush() override;
    // OK and Apply: a typed text that names no record of a limited edit refuses them
    // (ValidateText without the box) instead of putting the previous value back. The
    // keyboard goes back to the edit (when it is on screen), so the user corrects the
    // text at once instead of looking for it.
    void Commit() override;
    // Commits the typed text as Flush does. A text that is not a value of a limited
    // edit is shown in an error box when showError is set (the previous text comes
    // back); without it the edit keeps the typed text and raises Nerror::ENError with
    // the same message, so the caller decides what the user sees.
    void ValidateText(bool showError);

    TRefToEditEvent RefToEdit;
    vcl::TNotifyEvent OnChange;

    // The client object of the form (InitAllReferences); the edit shows its value's
    // text from then on.
    void SetClientObject(IClientObject* obj);
    IClientObject* ClientObject() const { return FObj; }

    QLineEdit* LineEdit() const { return FLine; }
    QToolButton* Button() const { return FButton; }

protected:
    // Tells the client object (SetClientObject) of a choice in the reference window:
    // event 0 from a selection object named SelectionName, the chosen keys as comma
    // text in the parameter. Nothing without a client object.
    void ReportChoice(const QString& keys);
    // The value changed (user or code): runs the change message and OnChange.
    virtual void Change();
    // A typed text the edit does not take as a value (LimitToList off).
    virtual void TypedText(const QString& text);
    void DoExit() override;
    QString TextOf(const QVariant& value) const;
    void ShowText(const QString& text);
    QVariant FValue;
    QString FTyped; // typed text kept as it is (no value)

private:
    QString FRefName;
    QString FKeyField = QStringLiteral("ID");
    QString FTextField = QStringLiteral("CAPTION");
    TRefParams FParams;
    bool FLimitToList = true;
    bool FReadOnly = false;
    QString FEditMask;
    int FMaxLength = 0;
    QString FShown;
    bool FUserEdited = false;
    QLineEdit* FLine = nullptr;
    QToolButton* FButton = nullptr;
    IClientObject* FObj = nullptr;
};

// Bound to a data set field: the key goes into DataField; with an alternate field, the
// shown text (a choice) or the typed text (no value) goes into AltField.
class TDBReferenceEdit : public TReferenceEdit {
public:
    explicit TDBReferenceEdit(vcl::TComponent* AOwner);
    ~TDBReferenceEdit() override;

    void SetDataSet(Ndataset::TNDataSet* dataSet);
    Ndataset::TNDataSet* DataSet() const { return FDataSet; }
    const QString& DataField() const { return FDataField; }
    void SetDataField(const QString& field);
    const QString& AltField() const { return FAltField; }
    void SetAltField(const QString& field);

    void SetValue(const QVariant& value) override;
    // Reads the field values of the current record into the edit.
    void DataChanged();
    void Flush() override;

protected:
    void TypedText(const QString& text) override;

private:
    void WriteFields(const QVariant& key, const QString& alt);
    Ndataset::TNDataSet* FDataSet = nullptr;
    std::shared_ptr<TDBReferenceEdit*> FAlive;
    QString FDataField;
    QString FAltField;
    bool FWriting = false;
};

// The extended data-aware reference edit of the framework: the same contract.
class TExDBReferenceEdit : public TDBReferenceEdit {
public:
    using TDBReferenceEdit::TDBReferenceEdit;
};

namespace Stddoc_form {
// TStdDocForm.InitAllReferences: gives every reference edit of the form (owned at
// any depth) the client object; the edits then show their values' texts.
struct TStdDocForm {
    static void InitAllReferences(vcl::TComponent* form, IClientObject* obj);
};
} // namespace Stddoc_form
