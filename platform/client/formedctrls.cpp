/*
 * Builds a column of labelled editors from an XML form description and moves their values to and
 * from XML attributes. XMLToForm gets one editor per FIELD, from the OnCreateFieldEditor hook or
 * else from a factory that goes by the field's type element. PasteXMLToForm then loads stored
 * values, and FormToXML writes the current ones back together with pasted content that no field
 * covers. The editor classes translate between text and control through Show and Read, while
 * TFieldEditor decides whether the control or a stored text it could not show is the value.
 * XMLToForm comes first, since it discards the earlier editors and pasted data.
 */
#include "platform/client/formedctrls.h"

#include "platform/client/refedit.h"
#include "platform/kernel/nerror.h"
#include "platform/rtl/sysutils.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/layout.h"

#include <QDate>

using namespace vcl;

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
constexpr int kLabelWidth = 220;

QString Attr(const xml::Element& e, const char* name) { return e.getAttribute(QString::fromLatin1(name)); }

xml::Element TypeElement(const xml::Element& field)
{
    // The type has to be the very first child node. When a text or comment node stands there, the
    // result is a null element, which CreateEditor refuses.
    const xml::Node first = field.firstChild();
    return first && first.isElement() ? first.toElement() : xml::Element();
}

// ---- the editors of each type ----------------------------------------------------

class TTextEditor : public TFieldEditor {
public:
    TTextEditor(const xml::Element& field, TPanel* row, TEdit* edit, int maxLength)
        : TFieldEditor(field, row), FEdit(edit), FMaxLength(maxLength)
    {
        // A maxLength of 0 means no limit, both here and in Show.
        if (maxLength > 0)
            FEdit->SetMaxLength(maxLength);
        FEdit->OnChange = [this](TObject*) { UserChanged(); };
    }
    void SetReadOnly(bool readOnly) override { FEdit->SetReadOnly(readOnly); }
    TWinControl* Control() const override { return FEdit; }

protected:
    bool Show(const QString& text) override
    {
        // With maxLength 5 the stored text "ABCDEFGH" makes Show return false, so Value() keeps
        // giving all eight characters until the user changes the edit.
        FEdit->SetCaption(text);
        // A longer stored text than the edit takes is kept whole.
        return FMaxLength <= 0 || text.size() <= FMaxLength;
    }
    QString Read() const override { return FEdit->Caption(); }

private:
    TEdit* FEdit;
    int FMaxLength;
};

class TNumberEditor : public TFieldEditor {
public:
    TNumberEditor(const xml::Element& field, TPanel* row, Zunumedit::TZuNumEdit* edit, bool decimal)
        : TFieldEditor(field, row), FEdit(edit)
    {
        const xml::Element type = TypeElement(field);
        // Empty and zero are different values: an empty edit reads as an empty text, while a zero
        // is shown and read as a number.
        FEdit->SetCanEmpty(true);
        FEdit->SetShowZero(true);
        FEdit->SetAllowNegative(true);
        if (decimal) {
            FEdit->SetDataType(Zunumedit::TZuNumDataType::ndtFloat);
            // A missing or unreadable "decimals" gives 2, and the clamp turns 15 into 10. In
            // integer mode FDigits is -1, which is what Show and Read test to tell the two modes
            // apart.
            FDigits = int(vcl::StrToIntDef(Attr(type, "decimals"), 2));
            FDigits = std::clamp(FDigits, 0, 10);
            FEdit->SetDigits(FDigits);
        } else {
            FEdit->SetDataType(Zunumedit::TZuNumDataType::ndtInt64);
            FDigits = -1;
        }
        bool ok = false;
        // A missing or unreadable limit leaves ok false and sets no bound. A min of 0 also forbids
        // the minus sign, a min of -5 keeps it, and without min negative numbers stay allowed.
        const double min = Attr(type, "min").toDouble(&ok);
        if (ok) {
            FEdit->SetMinValue(min);
            FEdit->SetAllowNegative(min < 0);
        }
        const double max = Attr(type, "max").toDouble(&ok);
        if (ok)
            FEdit->SetMaxValue(max);
        FEdit->OnChange = [this](TObject*) { UserChanged(); };
    }
    void SetReadOnly(bool readOnly) override { FEdit->SetReadOnly(readOnly); }
    TWinControl* Control() const override { return FEdit; }

protected:
    bool Show(const QString& text) override
    {
        // An empty text counts as shown, so no stored text is held back and Value() reads the
        // empty edit.
        if (text.trimmed().isEmpty()) {
            FEdit->SetText(QString());
            return true;
        }
        // The text is tried against the edit's own number format before it is set. If "abc"
        // arrives, the edit stays blank and false is returned, so the stored "abc" is not lost on
        // saving.
        const bool ok = FDigits < 0 ? FEdit->NumFormat().ParseInteger(text).has_value()
                                    : FEdit->NumFormat().ParseFloat(text).has_value();
        if (!ok) {
            FEdit->SetText(QString());
            return false;
        }
        FEdit->SetAsString(text);
        return true;
    }
    QString Read() const override
    {
        if (FEdit->IsEmpty())
            return QString();
        if (FDigits < 0)
            return QString::number(qlonglong(FEdit->GetAsInteger()));
        // Writes a fixed number of decimals with a point, whatever the locale: 3.5 with two digits
        // becomes "3.50".
        return QString::number(FEdit->GetAsFloat(), 'f', FDigits);
    }

private:
    Zunumedit::TZuNumEdit* FEdit;
    int FDigits = -1;
};

class TDateEditor : public TFieldEditor {
public:
    TDateEditor(const xml::Element& field, TPanel* row, TDateEdit* edit) : TFieldEditor(field, row), FEdit(edit)
    {
        FEdit->OnChange = [this](TObject*) { UserChanged(); };
    }
    // Read-only is done by disabling the control here, and likewise for the check box and the
    // combo.
    void SetReadOnly(bool readOnly) override { FEdit->SetEnabled(!readOnly); }
    TWinControl* Control() const override { return FEdit; }

protected:
    bool Show(const QString& text) override
    {
        if (text.trimmed().isEmpty()) {
            FEdit->Clear();
            return true;
        }
        // The text has to match the format exactly: "05.03.2024" is shown, while "2024-03-05"
        // clears the edit and returns false, which keeps the stored text as the value.
        const QDate date = QDate::fromString(text.trimmed(), kDateFormat);
        if (!date.isValid()) {
            FEdit->Clear();
            return false;
        }
        FEdit->SetDate(date);
        return true;
    }
    QString Read() const override { return FEdit->Caption(); }

private:
    TDateEdit* FEdit;
};

class TBooleanEditor : public TFieldEditor {
public:
    TBooleanEditor(const xml::Element& field, TPanel* row, TCheckBox* box) : TFieldEditor(field, row), FBox(box)
    {
        FBox->OnClick = [this](TObject*) { UserChanged(); };
    }
    void SetReadOnly(bool readOnly) override { FBox->SetEnabled(!readOnly); }
    TWinControl* Control() const override { return FBox; }

protected:
    bool Show(const QString& text) override
    {
        const QString t = text.trimmed();
        // Anything but "1" leaves the box unchecked. An empty text counts as shown, so Value()
        // turns it into "0"; a text such as "Y" returns false and is kept until the user clicks.
        FBox->SetChecked(t == QLatin1String("1"));
        return t.isEmpty() || t == QLatin1String("1") || t == QLatin1String("0");
    }
    QString Read() const override { return FBox->Checked() ? QStringLiteral("1") : QStringLiteral("0"); }

private:
    TCheckBox* FBox;
};

class TListEditor : public TFieldEditor {
public:
    TListEditor(const xml::Element& field, TPanel* row, TComboBox* combo) : TFieldEditor(field, row), FCombo(combo)
    {
        FCombo->SetStyle(TComboBoxStyle::csDropDownList);
        for (const xml::Element& item : TypeElement(field).childElements(QStringLiteral("ITEM"))) {
            const QString value = Attr(item, "value");
            const QString caption = Attr(item, "caption");
            // FValues and the combo items grow together, so one index serves both. An item without
            // a caption shows its value.
            FValues << value;
            FCombo->Items().Add(caption.isEmpty() ? value : caption);
        }
        FCombo->OnChange = [this](TObject*) { UserChanged(); };
    }
    void SetReadOnly(bool readOnly) override { FCombo->SetEnabled(!readOnly); }
    TWinControl* Control() const override { return FCombo; }
    const QStringList& Values() const { return FValues; }

protected:
    bool Show(const QString& text) override
    {
        // An empty text selects nothing. A value missing from the list also gives index -1, but
        // there Show returns false, so the stored value survives saving.
        const int index = text.isEmpty() ? -1 : int(FValues.indexOf(text));
        if (index != FCombo->ItemIndex()) {
            FCombo->SetItemIndex(index);
            // From code the combo runs no event; the form still hears of the change.
            FCombo->Changed();
        }
        return text.isEmpty() || index >= 0;
    }
    QString Read() const override
    {
        // The index is -1 when nothing is selected, which reads as an empty text.
        const int index = FCombo->ItemIndex();
        return index >= 0 && index < FValues.size() ? FValues[index] : QString();
    }

private:
    TComboBox* FCombo;
    QStringList FValues;
};

class TReferenceEditor : public TFieldEditor {
public:
    TReferenceEditor(const xml::Element& field, TPanel* row, TReferenceEdit* edit, IClientObject* obj)
        : TFieldEditor(field, row), FEdit(edit)
    {
        const xml::Element type = TypeElement(field);
        FEdit->SetReference(Attr(type, "ref_name"), Attr(type, "key"), Attr(type, "text"));
        if (Attr(type, "multiselect") == QLatin1String("1"))
            FEdit->SetRefParams(QStringLiteral("MULTISELECT=1"));
        if (obj)
            FEdit->SetClientObject(obj);
        FEdit->OnChange = [this](TObject*) { UserChanged(); };
    }
    void SetReadOnly(bool readOnly) override { FEdit->SetReadOnly(readOnly); }
    TWinControl* Control() const override { return FEdit; }

protected:
    bool Show(const QString& text) override
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            FEdit->Clear();
        else
            FEdit->SetValue(t);
        return true;
    }
    // Several chosen keys become one value: 12 and 15 give "12,15".
    QString Read() const override { return FEdit->Keys().join(QLatin1Char(',')); }

private:
    TReferenceEdit* FEdit;
};

} // namespace

// ---- TFieldEditor ---------------------------------------------------------------------

TFieldEditor::TFieldEditor(const xml::Element& field, TPanel* row)
    : FFieldName(Attr(field, "name")), FCaption(Attr(field, "caption")), FDefault(Attr(field, "default")),
      FTypeName(TypeElement(field).tagName()), FRow(row)
{ }

// The label and the control are owned by the row panel, so deleting it removes the whole row. The
// frame's destructor calls Clear, so this runs while the Ctrls panel still exists.
TFieldEditor::~TFieldEditor() { delete FRow; }

// FKeepStored means the control could not show the stored text; that text is then the value, so
// saving an untouched form does not change it.
QString TFieldEditor::Value() const { return FKeepStored ? FStored : Read(); }

void TFieldEditor::SetValue(const QString& text)
{
    // Controls may fire their change event while Show fills them. FSetting makes UserChanged
    // ignore that, so if Show throws, the earlier FKeepStored and FStored remain in force.
    FSetting = true;
    bool shown = false;
    try {
        shown = Show(text);
    } catch (...) {
        // The flag has to fall before the exception goes on, or later edits by the user would be
        // ignored and an old stored text would remain the value.
        FSetting = false;
        throw;
    }
    FSetting = false;
    // FKeepStored is decided only after Show has returned, from its result; FStored holds a text
    // only while it is needed.
    FKeepStored = !shown;
    FStored = shown ? QString() : text;
}

void TFieldEditor::UserChanged()
{
    // The first change made by the user gives up the stored text, and from then on Value() reads
    // the control.
    if (!FSetting)
        FKeepStored = false;
}

// ---- TEditorFactoryEx ----------------------------------------------------------------

TEditorFactoryEx::TEditorFactoryEx(vcl::TWinControl* parent, IClientObject* obj) : FParent(parent), FObj(obj) { }

QString TEditorFactoryEx::NoTypeMessage(const xml::Element& field)
{
    return QStringLiteral("У поля \"%1\" отсутствует вложенный элемент, описывающий тип поля").arg(Attr(field, "name"));
}

std::unique_ptr<TFieldEditor> TEditorFactoryEx::CreateEditor(const xml::Element& field)
{
    const xml::Element type = TypeElement(field);
    if (type.isNull())
        throw Nerror::ENError(NoTypeMessage(field));
    // Upper-casing makes the type tag case-insensitive, so "Integer" and "INTEGER" give the same
    // editor.
    const QString kind = type.tagName().toUpper();
    const QString caption = Attr(field, "caption").isEmpty() ? Attr(field, "name") : Attr(field, "caption");

    // One row per field: its caption on the left, the editor filling the rest. The row
    // belongs to the parent, so it goes with it; the editor frees it first otherwise.
    auto* row = new TPanel(FParent);
    row->SetBevelOuter(TBevelCut::bvNone);
    TLayout(FParent).Place(row);
    TLayout rowLay(row, row);
    rowLay.Margins(0, 0, 0, 0);
    TLayout line = rowLay.Row();
    // A check box carries its own caption, so its label is left empty but still takes up the label
    // column.
    TLabel* label = line.Label(kind == QLatin1String("BOOLEAN") ? QString() : caption + QLatin1Char(':'));
    label->SetWordWrap(true);
    // Equal minimum and maximum widths fix the label, so the editors of all rows start at the same
    // horizontal position and long captions wrap.
    TSizeConstraints c = label->Constraints();
    c.MinWidth = kLabelWidth;
    c.MaxWidth = kLabelWidth;
    label->SetConstraints(c);

    // Places the new control beside the label and returns it with its own type, as the editor
    // constructors need. Each control is created with the row as its owner.
    auto make = [&](auto* control) {
        line.Place(control, 1);
        if (auto* wc = dynamic_cast<TWinControl*>(control); wc && kind != QLatin1String("BOOLEAN"))
            label->SetFocusControl(wc);
        return control;
    };
    if (kind == QLatin1String("INTEGER") || kind == QLatin1String("NUMBER"))
        return std::make_unique<TNumberEditor>(
            field, row, make(new Zunumedit::TZuNumEdit(row)), kind == QLatin1String("NUMBER"));
    if (kind == QLatin1String("DATE"))
        return std::make_unique<TDateEditor>(field, row, make(new TDateEdit(row)));
    if (kind == QLatin1String("BOOLEAN")) {
        auto* box = make(new TCheckBox(row));
        box->SetCaption(caption);
        return std::make_unique<TBooleanEditor>(field, row, box);
    }
    if (kind == QLatin1String("LIST"))
        return std::make_unique<TListEditor>(field, row, make(new TComboBox(row)));
    if (kind == QLatin1String("REFERENCE"))
        return std::make_unique<TReferenceEditor>(field, row, make(new TReferenceEdit(row)), FObj);
    // STRING and every tag not matched above end here. Only STRING reads "maxlength"; an unknown
    // type becomes a text edit without a limit.
    const int maxLength = kind == QLatin1String("STRING") ? int(vcl::StrToIntDef(Attr(type, "maxlength"), 0)) : 0;
    return std::make_unique<TTextEditor>(field, row, make(new TEdit(row)), std::max(0, maxLength));
}

// ---- TStdFormedCtrlsFrame ------------------------------------------------------------

TStdFormedCtrlsFrame::TStdFormedCtrlsFrame(vcl::TComponent* AOwner) : TStdFrame(AOwner)
{
    TLayout lay(this);
    lay.Margins(0, 0, 0, 0);
    sbxControls = lay.Add<TScrollBox>(QStringLiteral("sbxControls"), QString(), 1);
    TLayout inner(sbxControls, this);
    inner.Margins(0, 0, 0, 0);
    Ctrls = inner.Add<TPanel>(QStringLiteral("Ctrls"));
    Ctrls->SetBevelOuter(TBevelCut::bvNone);
    // The stretch takes the spare height, so a few rows stay together at the top.
    inner.Stretch();
}

TStdFormedCtrlsFrame::~TStdFormedCtrlsFrame() { Clear(); }

void TStdFormedCtrlsFrame::Init(IClientObject* obj, vcl::TWinControl* window)
{
    // Init belongs before XMLToForm: the default factory receives FClientObj when it is first made
    // and keeps it until Clear.
    FClientObj = obj;
    FWindow = window;
    SetObj(obj);
}

void TStdFormedCtrlsFrame::Clear()
{
    // The editors go before the factory that made them. FReadOnly is not reset, so a rebuilt form
    // keeps the read-only state.
    FEditors.clear();
    FFactory.reset();
    FPasted = xml::Document();
    FFormID.clear();
    FFormName.clear();
    FFormCaption.clear();
}

std::unique_ptr<TFieldEditor> TStdFormedCtrlsFrame::CreateFieldEditor(const xml::Element& field)
{
    // The default factory is made for the first field that needs it, unless OnGetEditorFactory has
    // already supplied one.
    if (!FFactory)
        FFactory = std::make_unique<TEditorFactoryEx>(Ctrls, FClientObj);
    return FFactory->CreateEditor(field);
}

void TStdFormedCtrlsFrame::XMLToForm(const xml::Element& form)
{
    // Clearing comes before the null check, so a null form leaves the frame empty.
    Clear();
    if (form.isNull())
        return;
    FFormID = form.getAttribute(QStringLiteral("ID"));
    FFormName = form.getAttribute(QStringLiteral("NAME"));
    FFormCaption = form.getAttribute(QStringLiteral("CAPTION"));
    // The frame takes ownership of the returned factory. If the hook returns null,
    // CreateFieldEditor falls back to the default one.
    if (OnGetEditorFactory)
        FFactory.reset(OnGetEditorFactory(this));
    try {
        for (const xml::Element& field : form.childElements(QStringLiteral("FIELD"))) {
            std::unique_ptr<TFieldEditor> editor;
            // The hook may return a new editor, which the frame then owns, or null to leave the
            // field to the factory.
            if (OnCreateFieldEditor)
                editor.reset(OnCreateFieldEditor(this, field));
            if (!editor)
                editor = CreateFieldEditor(field);
            editor->SetReadOnly(FReadOnly);
            editor->SetDefault();
            FEditors.push_back(std::move(editor));
        }
    } catch (...) {
        // All fields or none: if the third field fails, the two editors already built are removed
        // too, and the caller gets the error.
        Clear();
        throw;
    }
}

void TStdFormedCtrlsFrame::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    for (const auto& e : FEditors)
        e->SetReadOnly(readOnly);
}

void TStdFormedCtrlsFrame::SetDefaults()
{
    for (const auto& e : FEditors)
        e->SetDefault();
}

TFieldEditor* TStdFormedCtrlsFrame::FindEditor(const QString& fieldName) const
{
    // The comparison respects case, and with duplicate field names the first editor is found.
    for (const auto& e : FEditors)
        if (e->FieldName() == fieldName)
            return e.get();
    return nullptr;
}

void TStdFormedCtrlsFrame::PasteXMLToForm(const xml::Element& params)
{
    // A deep copy is kept in a document of the frame's own, so FormToXML does not depend on the
    // caller's element still existing.
    FPasted = xml::Document();
    if (!params.isNull())
        FPasted.appendChild(FPasted.importNode(params, true));
    for (const auto& e : FEditors) {
        // A missing attribute and an empty one differ: without NOTE the field NOTE gets its
        // default, while NOTE="" sets it empty.
        if (!params.isNull() && params.hasAttribute(e->FieldName()))
            e->SetValue(params.getAttribute(e->FieldName()));
        else
            e->SetDefault();
    }
}

void TStdFormedCtrlsFrame::FormToXML(xml::Element& params) const
{
    // A field name that is not a valid XML name cannot be an attribute, so its value is left out.
    for (const auto& e : FEditors)
        if (xml::IsValidName(e->FieldName()))
            params.setAttribute(e->FieldName(), e->Value());
    const xml::Element pasted = FPasted.documentElement();
    if (pasted.isNull())
        return;
    // Runs after the fields are written, so attributes already in params win. With a field A and
    // pasted A="1" X="9", A comes from the editor and X is copied; ACTIVE is not carried over.
    for (const auto& attr : pasted.attributes()) {
        if (attr.name == QLatin1String("ACTIVE") || FindEditor(attr.name) || params.hasAttribute(attr.name))
            continue;
        params.setAttribute(attr.name, attr.value);
    }
    xml::Document target = params.ownerDocument();
    // A node belongs to its document, so each child is imported as a copy and the pasted original
    // stays for the next call. Children are appended each time, so params should be a fresh
    // element.
    for (xml::Node child = pasted.firstChild(); child; child = child.nextSibling())
        params.appendChild(target.importNode(child, true));
}

void TStdFormedCtrlsFrame::sbxControlsMouseWheel(
    vcl::TObject*, vcl::TShiftState, int WheelDelta, int, int, bool& Handled)
{
    // One notch (120) scrolls three lines of text.
    constexpr int kLine = 20;
    // Turning the wheel up gives a positive delta: 120 * 3 * 20 / 120 moves the position back by
    // 60, and from 30 the max stops it at 0. Downward the position grows by 60 per notch.
    TControlScrollBar& bar = sbxControls->VertScrollBar();
    bar.SetPosition(std::max(0, bar.Position() - WheelDelta * 3 * kLine / 120));
    Handled = true;
}
