#pragma once
// Standard controls with the class library's event rules. Each rule lives in one
// setter, and a user's action goes through the same setter as code:
// - TCheckBox.Checked: a change runs the change message, then OnClick (code or user).
// - TRadioButton.Checked := true unchecks the sibling radio buttons, runs the change
//   message and OnClick; := false runs nothing and may leave no button checked.
// - TRadioGroup.ItemIndex: below -1 gives -1, beyond the last item the last item; a
//   change to an item runs the change message and OnClick; -1 runs nothing.
// - TComboBox: ItemIndex, Text and Items set from code run no OnChange; a user's
//   choice runs OnClick, the change message and OnSelect (OnChange when there is no
//   OnSelect); typing runs the change message and OnChange; an index outside the
//   items selects nothing and reads -1.
// - TEdit/TMemo: a text that differs, from code or user, runs the change message and
//   OnChange.
// - TCheckListBox.Checked[i] from code runs nothing; a user's tick runs OnClickCheck
//   and the change message.
#include "platform/rtl/classes.h"
#include "platform/vcl/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

class QGridLayout;

namespace vcl {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    QString Caption() const override { return caption_; }
    void SetCaption(const QString& caption) override;
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);
    bool WordWrap() const;
    void SetWordWrap(bool value);
    void SetAlignment(TAlignment a);
    QLabel* Widget() const { return WidgetAs<QLabel>(); }

private:
    QString caption_;
    TWinControl* focusControl_ = nullptr;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult v) { modalResult_ = v; }
    // Sets the form's modal result (when the button has one), then OnClick.
    void Click() override;
    QPushButton* Widget() const { return WidgetAs<QPushButton>(); }

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    bool Checked() const { return checked_; }
    virtual void SetChecked(bool value);
    // The class library's Toggle: what a user's click does.
    void Toggle() { SetChecked(!checked_); }
    // A caption longer than the width it gets wraps (on unless turned off).
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    QCheckBox* Widget() const { return WidgetAs<QCheckBox>(); }

    // The change message, then OnClick.
    void Click() override;

private:
    bool checked_ = false;
    bool wordWrap_ = true;
};

// A check box over a field: checked when the field's text is one of ValueChecked's
// ';'-separated texts (without letter case), unchecked for ValueUnchecked's; a user's
// click writes ValueChecked's or ValueUnchecked's first text into the field.
class TDBCheckBox : public TCheckBox {
public:
    explicit TDBCheckBox(TComponent* AOwner);
    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& v) { valueChecked_ = v; }
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& v) { valueUnchecked_ = v; }
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& v) { dataField_ = v; }
    // The field's value as the check box shows and writes it.
    QString Value() const;
    // Shows a field value (no write-back).
    void SetFieldValue(const QString& value);
    // Where the box writes on a change (the data set binds it).
    std::function<void(const QString& value)> OnWriteField;
    void SetChecked(bool value) override;

private:
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    QString dataField_;
    bool loading_ = false;
};

class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    QRadioButton* Widget() const { return WidgetAs<QRadioButton>(); }
    void Click() override;

protected:
    // Set while a radio group arranges its own buttons.
    bool silent_ = false;

private:
    bool checked_ = false;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    QGroupBox* Widget() const { return WidgetAs<QGroupBox>(); }
};

class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* AOwner);
    ~TRadioGroup() override;
    TStringList& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    int Columns() const { return columns_; }
    void SetColumns(int value);
    int ButtonCount() const { return int(buttons_.size()); }
    TRadioButton* Buttons(int i) const { return buttons_.at(size_t(i)); }

    // The change message, then OnClick.
    void Click() override;
    void ButtonClicked(TRadioButton* button);

private:
    void UpdateButtons();
    void ArrangeButtons();
    TStringList items_;
    std::vector<TRadioButton*> buttons_;
    QGridLayout* grid_ = nullptr;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
public:
    using TWinControl::TWinControl;
    TNotifyEvent OnChange;
    // The change message, then OnChange.
    virtual void Change();
    bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool v) { readOnly_ = v; }
    int MaxLength() const { return maxLength_; }
    virtual void SetMaxLength(int v) { maxLength_ = v; }
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    bool readOnly_ = false;
    int maxLength_ = 0;
    bool modified_ = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner);
    QString Caption() const override;
    // A text that differs runs the change message and OnChange.
    void SetCaption(const QString& text) override;
    void SetReadOnly(bool v) override;
    void SetMaxLength(int v) override;
    void SetPasswordChar(QChar c);
    void SetCharCase(TEditCharCase c);
    void SelectAll();
    int SelStart() const;
    void SetSelStart(int v);
    QLineEdit* Widget() const { return WidgetAs<QLineEdit>(); }

private:
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    bool casing_ = false; // the typed text is cased (a case was set once)
};

class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* AOwner);
    TStrings& Lines() { return lines_; }
    QString Caption() const override;
    void SetCaption(const QString& text) override;
    void SetReadOnly(bool v) override;
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool v) { wantReturns_ = v; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v) { wantTabs_ = v; }
    bool WantsKey(Word key, TShiftState shift) const override;
    QPlainTextEdit* Widget() const { return WidgetAs<QPlainTextEdit>(); }

private:
    void TextChangedInWidget();
    TStringList lines_;
    bool wordWrap_ = false;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool syncing_ = false;
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);
    TStrings& Items() { return items_; }
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    QString Caption() const override;
    void SetCaption(const QString& text) override;
    int DropDownCount() const;
    void SetDropDownCount(int v);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool v);
    void SetMaxLength(int v);
    bool DroppedDown() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    // The change message, then OnChange.
    virtual void Change();
    // A user's choice from the list: OnClick, the change message, then OnSelect, or
    // OnChange when there is no OnSelect.
    virtual void Select();
    // The Qt combo box, whole: a drop-down combo's edit line is made here if it was not
    // yet (see RealizeEdit).
    QComboBox* Widget() const;

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    friend class TComboBoxAccess;
    QComboBox* Combo() const { return WidgetAs<QComboBox>(); }
    void ItemsChanged();
    void ShowIndex();
    void ConnectEdit();
    // Most combo boxes are made drop-down lists right after they are created, and a Qt
    // combo box that gets an edit line and loses it again has built its popup and queued
    // the line's deletion for nothing. So a drop-down combo gets its edit line only when
    // it is first shown or its widget is asked for; until then its text is kept here.
    void RealizeEdit() const;
    void SetEditText(const QString& text);
    QPointer<QLineEdit> connectedEdit_;
    TStringList items_;
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    int itemIndex_ = -1;
    bool syncing_ = false;
    mutable bool editPending_ = true;
    QString pendingText_;
    int maxLength_ = 0;
};

class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    TStrings& Items() { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int value);
    int Count() const { return items_.Count(); }
    QListWidget* Widget() const { return WidgetAs<QListWidget>(); }
    // The height of a line, as designed at a text height of 16 (0: the style's own).
    // It grows with the text as the form does, so a line always holds its text.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    virtual void ItemsChanged();
    // Brings the widget's lines to the items; answers the first line made anew (the
    // lines before it were kept as they were).
    int SyncItems();
    TStringList items_;
    bool syncing_ = false;
    int itemHeight_ = 0;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* AOwner);
};

class TCheckListBox : public TCustomListBox {
public:
    explicit TCheckListBox(TComponent* AOwner);
    bool Checked(int i) const;
    void SetChecked(int i, bool value);
    bool ItemEnabled(int i) const;
    void SetItemEnabled(int i, bool value);
    // A user's tick: OnClickCheck, then the change message.
    TNotifyEvent OnClickCheck;
    virtual void ClickCheck();

protected:
    void ItemsChanged() override;

private:
    void ApplyItem(int i);
    struct State {
        bool checked = false;
        bool enabled = true;
    };
    // Raises EListError for an index outside the items.
    State& StateAt(int i);
    std::vector<State> states_;
    QStringList shown_;
};

} // namespace vcl
