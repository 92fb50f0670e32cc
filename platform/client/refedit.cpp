#include "platform/client/refedit.h"

#include "platform/client/clientobject.h"
#include "platform/client/refchooser.h"
#include "platform/kernel/nerror.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {
// The reference edits alive, by their component: a form finds its own among its
// hundreds of components without asking each one for its class.
QSet<const vcl::TComponent*>& LiveEdits()
{
    static auto* edits = new QSet<const vcl::TComponent*>; // kept to the end of the process
    return *edits;
}

QString KeyText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString().trimmed();
}
} // namespace

namespace Refedit_detail {

namespace {
// A child's share as a layout item sees it: its hint within its own least and most.
QSize ItemHint(const QWidget* w)
{
    return w->sizeHint().expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

// Less room than the items' least: the larger give up pixels first, down to where all
// fit, the remainder spread from the first item on (as the layout engine shares it).
std::vector<int> Squeeze(const std::vector<int>& least, int space)
{
    std::vector<int> sorted = least;
    std::sort(sorted.begin(), sorted.end());
    const int count = int(sorted.size());
    int sum = 0, idx = 0, used = 0, current = 0;
    while (idx < count && used < space) {
        current = sorted[size_t(idx)];
        used = sum + current * (count - idx);
        sum += current;
        ++idx;
    }
    --idx;
    const int items = count - idx;
    const int deficit = used - space;
    const int maxval = current - deficit / items;
    const int remainder = deficit % items;
    std::vector<int> out;
    int rest = 0;
    for (int l : least) {
        int most = maxval;
        rest += remainder;
        if (rest >= items) {
            --most;
            rest -= items;
        }
        out.push_back(std::max(0, std::min(l, most)));
    }
    return out;
}

int LeastWidth(const QWidget* line) { return std::max(line->minimumSizeHint().width(), line->minimumWidth()); }
} // namespace

// The edit takes the width the button leaves: both at their hinted heights, centred.
void TEditBox::Place()
{
    if (!line || !button)
        return;
    const QSize area = size();
    const QSize b = ItemHint(button);
    const int space = area.width() - kSpacing;
    int buttonWidth = b.width();
    int lineWidth = space - buttonWidth;
    if (lineWidth < LeastWidth(line)) {
        const std::vector<int> widths = Squeeze({LeastWidth(line), b.width()}, space);
        lineWidth = widths[0];
        buttonWidth = widths[1];
    }
    const int lineHeight = std::min(area.height(), ItemHint(line).height());
    const int buttonHeight = std::min(area.height(), b.height());
    line->setGeometry(0, (area.height() - lineHeight) / 2, lineWidth, lineHeight);
    button->setGeometry(lineWidth + kSpacing, (area.height() - buttonHeight) / 2, buttonWidth, buttonHeight);
}

QSize TEditBox::sizeHint() const
{
    if (!line || !button)
        return QWidget::sizeHint();
    const QSize l = ItemHint(line), b = ItemHint(button);
    return {l.width() + kSpacing + b.width(), std::max(l.height(), b.height())};
}

QSize TEditBox::minimumSizeHint() const
{
    if (!line || !button)
        return QWidget::minimumSizeHint();
    // The edit gives up width down to its own least; neither gives up height, nor the
    // button width.
    const QSize l(LeastWidth(line), ItemHint(line).height());
    const QSize b = ItemHint(button);
    return {l.width() + kSpacing + b.width(), std::max(l.height(), b.height())};
}

bool TEditBox::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::LayoutRequest: // a child's hint changed while shown
        updateGeometry();
        Place();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        updateGeometry();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TEditBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Place();
}

} // namespace Refedit_detail

TReferenceEdit::TReferenceEdit(vcl::TComponent* AOwner)
    : vcl::TWinControl(AOwner, new Refedit_detail::TEditBox(vcl::detail::CreationParent()))
{
    // The edit and its button are placed by the box itself: a window holds a hundred
    // and more of these, and a layout object for each is work every open pays.
    LiveEdits().insert(this);
    auto* box = static_cast<Refedit_detail::TEditBox*>(Handle());
    FLine = new QLineEdit(box);
    FButton = new QToolButton(box);
    FButton->setText(QStringLiteral("…"));
    FButton->setFocusPolicy(Qt::NoFocus);
    box->line = FLine;
    box->button = FButton;
    // As a box layout whose edit expands: the box grows in width with its edit.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Handle()->setFocusProxy(FLine);
    HookWidget(FLine);
    SetTabStop(true);
    QObject::connect(FLine, &QLineEdit::textEdited, FLine, [this](const QString&) { FUserEdited = true; });
    QObject::connect(FLine, &QLineEdit::returnPressed, FLine, [this] { vcl::SafeCall([&] { Flush(); }); });
    QObject::connect(FButton, &QToolButton::clicked, FButton, [this] { vcl::SafeCall([&] { Choose(); }); });
}

TReferenceEdit::~TReferenceEdit() { LiveEdits().remove(this); }

void TReferenceEdit::SetRefName(const QString& name)
{
    if (name == FRefName)
        return;
    FRefName = name;
    // Another reference: the value belonged to the old one.
    if (FValue.isValid())
        SetValue(QVariant());
}

void TReferenceEdit::SetReference(const QString& refName, const QString& keyField, const QString& textField)
{
    if (!keyField.isEmpty())
        FKeyField = keyField;
    if (!textField.isEmpty())
        FTextField = textField;
    SetRefName(refName);
}

void TReferenceEdit::SetRefParams(const QString& params) { FParams.SetText(params); }

void TReferenceEdit::SetReadOnly(bool value)
{
    FReadOnly = value;
    FLine->setReadOnly(value);
    FButton->setEnabled(!value);
}

void TReferenceEdit::SetEditMask(const QString& mask)
{
    FEditMask = mask;
    FLine->setInputMask(mask.isEmpty() ? QString() : vcl::TMaskEdit::ToQtMask(mask));
}

void TReferenceEdit::SetMaxLength(int length)
{
    FMaxLength = length < 0 ? 0 : length;
    // QLineEdit's own default limit is 32767; setting a limit lays the text out anew.
    const int limit = FMaxLength > 0 ? FMaxLength : 32767;
    if (FLine->maxLength() != limit)
        FLine->setMaxLength(limit);
}

void TReferenceEdit::SetClientObject(IClientObject* obj)
{
    FObj = obj;
    if (FValue.isValid())
        ShowText(TextOf(FValue));
}

QStringList TReferenceEdit::Keys() const
{
    QStringList keys;
    for (const QString& k : KeyText(FValue).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!k.trimmed().isEmpty())
            keys << k.trimmed();
    return keys;
}

QString TReferenceEdit::Caption() const { return FLine->text(); }

void TReferenceEdit::ShowText(const QString& text)
{
    FShown = text;
    // The same text is not set again: the line would lay its text out anew.
    if (text != FLine->text())
        FLine->setText(text);
    else {
        if (FLine->hasSelectedText())
            FLine->deselect();
        FLine->setModified(false);
    }
    // A long caption shows from its start.
    if (FLine->cursorPosition() != 0)
        FLine->setCursorPosition(0);
    FUserEdited = false;
}

TRefRows TReferenceEdit::Rows() const
{
    TRefRows rows;
    if (FRefName.isEmpty())
        return rows;
    const QStringList except = FParams.ListExcept();
    for (TRefRow& row : Refdata::List(FRefName, FParams))
        if (!except.contains(row.Has(FKeyField) ? row.Field(FKeyField) : QString::number(row.ID)))
            rows.push_back(std::move(row));
    return rows;
}

QString TReferenceEdit::TextOf(const QVariant& value) const
{
    const QStringList keys = KeyText(value).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (keys.isEmpty())
        return {};
    QStringList texts;
    try {
        const TRefRows rows = FRefName.isEmpty() ? TRefRows() : Refdata::List(FRefName);
        for (const QString& k : keys) {
            QString text = k.trimmed();
            for (const TRefRow& row : rows)
                if ((row.Has(FKeyField) ? row.Field(FKeyField) : QString::number(row.ID)) == k.trimmed()) {
                    text = row.Field(FTextField);
                    break;
                }
            texts << text;
        }
    } catch (const std::exception&) {
        // Without the server the keys themselves are shown.
        return keys.join(QLatin1Char(','));
    }
    return texts.join(QLatin1Char(','));
}

void TReferenceEdit::SetValue(const QVariant& value)
{
    QString key = KeyText(value);
    if (FParams.MultiSelect() || key.contains(QLatin1Char(','))) {
        QStringList parts;
        for (const QString& k : key.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!k.trimmed().isEmpty())
                parts << k.trimmed();
        key = parts.join(QLatin1Char(','));
    }
    const QVariant normal = key.isEmpty() ? QVariant() : QVariant(key);
    const bool changed = KeyText(normal) != KeyText(FValue) || (!normal.isValid() && !FTyped.isEmpty());
    FValue = normal;
    FTyped.clear();
    ShowText(TextOf(normal));
    if (changed)
        Change();
}

void TReferenceEdit::SetCaption(const QString& text)
{
    FLine->setText(FMaxLength > 0 ? text.left(FMaxLength) : text);
    FUserEdited = true;
    Flush();
}

void TReferenceEdit::Change()
{
    Changed();
    if (OnChange)
        OnChange(this);
}

void TReferenceEdit::TypedText(const QString& text)
{
    const bool changed = FValue.isValid() || text != FTyped;
    FValue = QVariant();
    FTyped = text;
    ShowText(text);
    if (changed)
        Change();
}

void TReferenceEdit::Flush() { ValidateText(true); }

void TReferenceEdit::Commit()
{
    try {
        ValidateText(false);
    } catch (...) {
        if (FLine->isVisible() && CanFocus())
            SetFocus();
        throw;
    }
}

void TReferenceEdit::ValidateText(bool showError)
{
    if (!FUserEdited)
        return;
    const QString text = FLine->text().trimmed();
    if (text.isEmpty()) {
        FUserEdited = false;
        SetValue(QVariant());
        return;
    }
    if (text == FShown) {
        FUserEdited = false;
        return;
    }
    if (!FLimitToList) {
        FUserEdited = false;
        TypedText(text);
        return;
    }
    // A limited edit takes typed text only as the shown text (or key) of its records.
    const TRefRows rows = Rows();
    QStringList keys;
    const QStringList parts
        = FParams.MultiSelect() ? text.split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList{text};
    for (const QString& part : parts) {
        const QString p = part.trimmed();
        QString found;
        for (const TRefRow& row : rows) {
            const QString key = row.Has(FKeyField) ? row.Field(FKeyField) : QString::number(row.ID);
            if (vcl::SameText(row.Field(FTextField), p) || key == p) {
                found = key;
                break;
            }
        }
        if (found.isEmpty()) {
            const QString message = QStringLiteral("Значение \"%1\" не найдено в справочнике").arg(p);
            if (!showError)
                throw Nerror::ENError(message);
            FUserEdited = false;
            ShowText(FShown);
            vcl::ErrorBox(message);
            return;
        }
        keys << found;
    }
    FUserEdited = false;
    SetValue(keys.join(QLatin1Char(',')));
}

void TReferenceEdit::DoExit()
{
    vcl::SafeCall([&] { Flush(); });
    vcl::TWinControl::DoExit();
}

bool TReferenceEdit::Choose()
{
    if (FReadOnly || FRefName.isEmpty())
        return false;
    Flush();
    // An edit that is not shown (a page's own chooser behind a list action) gives the
    // focus back to where it was.
    QPointer<QWidget> target(FLine->isVisible() ? FLine : QApplication::focusWidget());
    bool chosen = false;
    {
        TRefChooserForm chooser(nullptr, FRefName, FKeyField, FTextField, FParams, Keys());
        if (chooser.ShowModal() == vcl::mrOk) {
            chosen = true;
            ApplyChoice(chooser.Chosen());
        }
    }
    // The window has no owner: the focus comes back to the edit's own window, as after
    // any dialog, so the keys of that window work again at once.
    if (QWidget* window = Handle()->window(); window && window->isVisible() && target) {
        window->activateWindow();
        target->setFocus(Qt::OtherFocusReason);
        // Once the chooser is gone from the screen too (the window manager hands the
        // focus on only then).
        QTimer::singleShot(0, target, [target] {
            if (target && target->window()->isVisible()) {
                target->window()->activateWindow();
                target->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    return chosen;
}

QString TReferenceEdit::SelectionName() const
{
    QString formName;
    for (vcl::TComponent* c = Owner(); c; c = c->Owner())
        if (dynamic_cast<vcl::TCustomForm*>(c)) {
            formName = c->Name();
            break;
        }
    return formName + Name();
}

void TReferenceEdit::ReportChoice(const QString& keys)
{
    if (!FObj)
        return;
    // The reference window's selection object: a client object of its own, named after
    // the form and the edit, whose event 0 tells the form a choice was made.
    com::ComPtr<IClientObject> selection((new TClientObject())->Intf());
    Hostintf::SetName(selection.Get(), SelectionName());
    Hostintf::NotifyEvent(
        FObj, selection.Get(), evChildConfirmed, keys.isEmpty() ? com::OleVariant() : com::OleVariant(keys));
}

void TReferenceEdit::ApplyChoice(const TRefRows& rows)
{
    QStringList keys;
    for (const TRefRow& row : rows) {
        keys << (row.Has(FKeyField) ? row.Field(FKeyField) : QString::number(row.ID));
        if (!FParams.MultiSelect())
            break;
    }
    const QString chosen = keys.join(QLatin1Char(','));
    // The selection is reported first; the change of the value follows it.
    ReportChoice(chosen);
    SetValue(chosen);
    bool handled = false;
    if (RefToEdit)
        RefToEdit(this, handled);
    Click();
}

// ---------------------------------------------------------------------------

TDBReferenceEdit::TDBReferenceEdit(vcl::TComponent* AOwner) : TReferenceEdit(AOwner) { }

TDBReferenceEdit::~TDBReferenceEdit()
{
    // The data set may already be gone (it is a member of the form, freed before the
    // form's components); its link then simply finds no edit.
    if (FAlive)
        *FAlive = nullptr;
}

void TDBReferenceEdit::SetDataSet(Ndataset::TNDataSet* dataSet)
{
    if (FAlive)
        *FAlive = nullptr;
    FAlive.reset();
    FDataSet = dataSet;
    if (dataSet) {
        FAlive = std::make_shared<TDBReferenceEdit*>(this);
        std::shared_ptr<TDBReferenceEdit*> alive = FAlive;
        dataSet->AddLink([alive](const Ndataset::TNDataEvent&) {
            if (TDBReferenceEdit* edit = *alive; edit && !edit->FWriting)
                edit->DataChanged();
        });
    }
    DataChanged();
}

void TDBReferenceEdit::SetDataField(const QString& field)
{
    FDataField = field;
    DataChanged();
}

void TDBReferenceEdit::SetAltField(const QString& field)
{
    FAltField = field;
    DataChanged();
}

void TDBReferenceEdit::DataChanged()
{
    if (!FDataSet || !FDataSet->Active() || FDataField.isEmpty()) {
        FValue = QVariant();
        FTyped.clear();
        ShowText(QString());
        return;
    }
    const Ndataset::TNField* key = FDataSet->FindField(FDataField);
    const Ndataset::TNField* alt = FAltField.isEmpty() ? nullptr : FDataSet->FindField(FAltField);
    const QString altText = alt ? alt->AsString() : QString();
    if (key && !key->IsNull() && !key->AsString().isEmpty()) {
        FValue = key->AsString();
        FTyped.clear();
        ShowText(!altText.isEmpty() ? altText : TextOf(FValue));
    } else {
        FValue = QVariant();
        FTyped = altText;
        ShowText(altText);
    }
}

void TDBReferenceEdit::WriteFields(const QVariant& key, const QString& altText)
{
    if (!FDataSet || !FDataSet->Active() || FDataField.isEmpty())
        return;
    FWriting = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FWriting};
    if (FDataSet->State() == Ndataset::TDataSetState::dsBrowse)
        FDataSet->Edit();
    FDataSet->FieldByName(FDataField).SetValue(key);
    if (!FAltField.isEmpty())
        FDataSet->FieldByName(FAltField).SetAsString(altText);
}

void TDBReferenceEdit::SetValue(const QVariant& value)
{
    TReferenceEdit::SetValue(value);
    if (!FWriting)
        WriteFields(FValue, FValue.isValid() ? Caption() : QString());
}

void TDBReferenceEdit::TypedText(const QString& text)
{
    TReferenceEdit::TypedText(text);
    WriteFields(QVariant(), text);
}

void TDBReferenceEdit::Flush() { TReferenceEdit::Flush(); }

// ---------------------------------------------------------------------------

namespace Stddoc_form {

namespace {
void InitAll(vcl::TComponent* owner, IClientObject* obj)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        vcl::TComponent* c = owner->Components(i);
        if (LiveEdits().contains(c))
            static_cast<TReferenceEdit*>(c)->SetClientObject(obj);
        InitAll(c, obj);
    }
}
} // namespace

void TStdDocForm::InitAllReferences(vcl::TComponent* form, IClientObject* obj)
{
    if (form)
        InitAll(form, obj);
}

} // namespace Stddoc_form
