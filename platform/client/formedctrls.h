#pragma once
// Controls generated from a server form description, and the values they exchange.
//
// Form description (the reply of <REPFORM action="get_rep_form" ID="n"/>):
//
//   <REPFORM ID="3" NAME="budget.rep.period" CAPTION="Период отчета">
//     <FIELD name="DATE_FROM" caption="Дата начала" default="01.01.2026"><DATE/></FIELD>
//     <FIELD name="DETAIL" caption="Подробно"><BOOLEAN/></FIELD>
//     <FIELD name="KIND" caption="Вид" default="2">
//       <LIST><ITEM value="1" caption="Краткий"/><ITEM value="2" caption="Полный"/></LIST>
//     </FIELD>
//   </REPFORM>
//
// A field's first child element names its type: STRING (maxlength), INTEGER (min,
// max), NUMBER (decimals), DATE, BOOLEAN, LIST (ITEM value caption), REFERENCE
// (ref_name, key, text, multiselect). A type the factory does not know gets a plain
// text editor that keeps the text.
//
// Values: a "PARAMS" element with one attribute per field, named by the field's
// "name", in the kernel's text form: dates "dd.MM.yyyy", flags "1"/"0", a list's item
// value, a reference's key (comma text of keys for several), numbers with a point
// before the decimals. An absent attribute gives the field's default.
#include "platform/client/stdframe.h"
#include "platform/xml/dom.h"

#include <functional>
#include <memory>
#include <vector>

namespace vcl {
class TPanel;
class TScrollBox;
class TWinControl;
} // namespace vcl

// One generated editor: the field it edits, its control and its value as text.
class TFieldEditor {
public:
    TFieldEditor(const xml::Element& field, vcl::TPanel* row);
    virtual ~TFieldEditor();
    TFieldEditor(const TFieldEditor&) = delete;
    TFieldEditor& operator=(const TFieldEditor&) = delete;

    // The field's "name", "caption", "default" and type element name.
    const QString& FieldName() const { return FFieldName; }
    const QString& Caption() const { return FCaption; }
    const QString& DefaultText() const { return FDefault; }
    const QString& TypeName() const { return FTypeName; }

    // The value in the kernel's text form. A stored text the control could not show
    // (a list value it does not offer, a date that is not one) is given back as it was
    // until the user changes the control, so loading and saving loses nothing.
    QString Value() const;
    // Shows a stored text (from code: the control's change message follows).
    void SetValue(const QString& text);
    // Takes the field's default value.
    void SetDefault() { SetValue(FDefault); }
    virtual void SetReadOnly(bool readOnly) = 0;
    // The editing control (the row panel holds it and its label).
    virtual vcl::TWinControl* Control() const = 0;
    vcl::TPanel* Row() const { return FRow; }

protected:
    // Shows the text; false when the control cannot show it.
    virtual bool Show(const QString& text) = 0;
    virtual QString Read() const = 0;
    // The control changed its value (the user, or code other than SetValue).
    void UserChanged();

private:
    QString FFieldName;
    QString FCaption;
    QString FDefault;
    QString FTypeName;
    vcl::TPanel* FRow;
    bool FSetting = false;
    bool FKeepStored = false;
    QString FStored;
};

// Makes the editors of a form, one labelled editor per field, top to bottom.
class IFieldEditorFactory {
public:
    virtual ~IFieldEditorFactory() = default;
    // A new editor for the field description below the ones made before. Raises
    // Nerror::ENError when the field has no type element.
    virtual std::unique_ptr<TFieldEditor> CreateEditor(const xml::Element& field) = 0;
};

// The framework's editor factory, made on the parent control the rows go into.
class TEditorFactoryEx : public IFieldEditorFactory {
public:
    explicit TEditorFactoryEx(vcl::TWinControl* parent, IClientObject* obj = nullptr);
    std::unique_ptr<TFieldEditor> CreateEditor(const xml::Element& field) override;

    // The message of a field description without a type element.
    static QString NoTypeMessage(const xml::Element& field);

private:
    vcl::TWinControl* FParent;
    IClientObject* FObj;
};

class TStdFormedCtrlsFrame : public TStdFrame {
public:
    explicit TStdFormedCtrlsFrame(vcl::TComponent* AOwner);
    ~TStdFormedCtrlsFrame() override;

    // The client object (reference edits show their texts through it) and the window
    // the frame sits in.
    void Init(IClientObject* obj, vcl::TWinControl* window);
    vcl::TWinControl* Window() const { return FWindow; }

    // Builds the controls of a form description (a "REPFORM" element), replacing the
    // ones there were. A field that cannot be built fails the whole form: the frame is
    // then empty and the error raised.
    void XMLToForm(const xml::Element& form);
    // Removes every generated control and forgets the values pasted.
    void Clear();
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }
    // Every editor takes its default value.
    void SetDefaults();

    // The editors of the form, in field order.
    const std::vector<std::unique_ptr<TFieldEditor>>& FieldEditors() const { return FEditors; }
    TFieldEditor* FindEditor(const QString& fieldName) const;

    // Sets the controls from a "PARAMS" element (absent attributes: the defaults) and
    // keeps what the fields do not own.
    void PasteXMLToForm(const xml::Element& params);
    // Writes one attribute per field into the element, then what the last pasted
    // element held that no field owns (attributes, except "ACTIVE", which belongs to
    // the window, and child elements), so a form that lost a field keeps its value.
    void FormToXML(xml::Element& params) const;

    // The wheel over the window scrolls the controls.
    void sbxControlsMouseWheel(
        vcl::TObject* Sender, vcl::TShiftState Shift, int WheelDelta, int X, int Y, bool& Handled);

    // Asked for the factory when a form is built; without an answer the frame uses a
    // TEditorFactoryEx on Ctrls. The frame owns what it gets.
    std::function<IFieldEditorFactory*(TStdFormedCtrlsFrame* Sender)> OnGetEditorFactory;
    // Called with each field element before its control is made; its answer is the
    // editor (the frame owns it). A null answer leaves the field to the frame's own
    // creation (CreateFieldEditor).
    std::function<TFieldEditor*(TStdFormedCtrlsFrame* Sender, const xml::Element& field)> OnCreateFieldEditor;
    // The frame's own creation of a field's editor with the current factory.
    std::unique_ptr<TFieldEditor> CreateFieldEditor(const xml::Element& field);

    // The form shown: its "ID", "NAME" and "CAPTION".
    const QString& FormID() const { return FFormID; }
    const QString& FormName() const { return FFormName; }
    const QString& FormCaption() const { return FFormCaption; }

    vcl::TScrollBox* sbxControls = nullptr;
    vcl::TPanel* Ctrls = nullptr;

private:
    IClientObject* FClientObj = nullptr;
    vcl::TWinControl* FWindow = nullptr;
    std::unique_ptr<IFieldEditorFactory> FFactory;
    std::vector<std::unique_ptr<TFieldEditor>> FEditors;
    bool FReadOnly = false;
    QString FFormID;
    QString FFormName;
    QString FFormCaption;
    xml::Document FPasted; // a copy of the last pasted element
};
