/*
 * Implements the standard controls (labels, buttons, check and radio buttons, edits, memos, combo
 * and list boxes) on top of Qt widgets. State such as checked_, itemIndex_ and items_ lives in the
 * control and is pushed to the widget, mostly with its signals blocked. User actions come back
 * through Qt signals or overridden widget methods, run inside SafeCall, and end in Click, Change
 * or the control's own setter. Where both sides can start a change, flags such as syncing_,
 * updating_ and loading_ keep it from echoing back. Item lists report through OnChange, which
 * refills the widget, so code should change items_ and not the widget's lines.
 */
#include "platform/vcl/stdctrls.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <algorithm>

namespace vcl {

// The combo box's Qt widget reaches its control's private edit line through this.
class TComboBoxAccess {
public:
    static void Realize(const TComboBox& c) { c.RealizeEdit(); }
};

namespace {

// A user's click on these buttons goes through the control's own setter.
// A check box whose long caption wraps onto further lines when the layout gives it
// less than one line's width (a clipped caption would hide what the box means).
class CheckWidget : public QCheckBox {
public:
    CheckWidget(TCheckBox* c, QWidget* parent) : QCheckBox(parent), control_(c)
    {
        // May be narrower than its caption (which then wraps) and grows in height:
        // its height comes from heightForWidth at the width it is given, so its
        // minimum is one line (not its hint, as a Minimum policy would make it).
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    bool wrap = true;

    // As narrow as a dozen characters, and one line high: the layout asks
    // heightForWidth for the height at the width it gives. The wrapped height at the
    // narrowest width, taken as the minimum, made a scroll box over such boxes scroll
    // far beyond its last control.
    QSize minimumSizeHint() const override
    {
        if (!wrap)
            return QCheckBox::minimumSizeHint();
        return QSize(NarrowestWidth(), QCheckBox::sizeHint().height());
    }
    // One line's width, and the height at the narrowest width: a box aligned to the top
    // of its container gets no more height than its hint, and then takes what
    // heightForWidth asks within it.
    QSize sizeHint() const override
    {
        const QSize hint = QCheckBox::sizeHint();
        if (!wrap)
            return hint;
        return QSize(hint.width(), heightForWidth(NarrowestWidth()));
    }
    bool hasHeightForWidth() const override { return wrap; }
    // Measures the wrapped caption in the width left beside the indicator; the very tall rectangle
    // keeps the height from limiting it. With a width of 100, an indicator part of 20 and a text
    // that wraps to 48 pixels in the remaining 80, the result is 52. It is never less than the
    // one-line height.
    int heightForWidth(int width) const override
    {
        if (!wrap)
            return QCheckBox::heightForWidth(width);
        const int textWidth = std::max(1, width - IndicatorWidth());
        const QRect r = fontMetrics().boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, text());
        return std::max(QCheckBox::sizeHint().height(), r.height() + 4);
    }

protected:
    // The base method is not called, so Qt does not flip the mark itself; it follows when the
    // control's SetChecked sets it.
    void nextCheckState() override
    {
        SafeCall([this] { control_->Toggle(); });
    }
    // When wrapping, a click anywhere in the widget counts, the further lines of the caption
    // included.
    bool hitButton(const QPoint& pos) const override { return wrap ? rect().contains(pos) : QCheckBox::hitButton(pos); }
    void paintEvent(QPaintEvent* e) override
    {
        const int oneLine = fontMetrics().horizontalAdvance(text()) + IndicatorWidth();
        // While the caption fits on one line, Qt paints the box as usual; the code below is for
        // the wrapped case only.
        if (!wrap || width() >= oneLine) {
            QCheckBox::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        // The style draws the indicator alone, as the caption is drawn separately below and would
        // otherwise appear twice.
        opt.text.clear();
        p.drawControl(QStyle::CE_CheckBox, opt);
        QRect textRect = rect();
        textRect.setLeft(IndicatorWidth());
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    }

private:
    // With an average character width of 7 and an indicator part of 20 this gives 104 pixels.
    int NarrowestWidth() const { return IndicatorWidth() + fontMetrics().averageCharWidth() * 12; }
    // Both the measuring in heightForWidth and the painting use this offset, so they must go on
    // sharing it or the text would not fit the height asked for.
    int IndicatorWidth() const
    {
        QStyleOptionButton opt;
        opt.initFrom(this);
        return style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this)
            + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this) + 2;
    }
    TCheckBox* control_;
};

class RadioWidget : public QRadioButton {
public:
    RadioWidget(TRadioButton* c, QWidget* parent) : QRadioButton(parent), control_(c)
    {
        // Qt refuses to uncheck the checked button of an auto-exclusive set, but
        // TRadioButton::SetChecked unchecks the siblings itself and needs that to work.
        setAutoExclusive(false);
        setMinimumWidth(16);
    }

protected:
    void nextCheckState() override
    {
        SafeCall([this] {
            // A click on a button that is checked already does nothing in the control, so it
            // raises no Click. The widget is then set to whatever state the control ended up in.
            control_->SetChecked(true);
            setChecked(control_->Checked());
        });
    }

private:
    TRadioButton* control_;
};

class ComboWidget : public QComboBox {
public:
    ComboWidget(TComboBox* c, QWidget* parent) : QComboBox(parent), control_(c) { }
    void showPopup() override
    {
        // The handler runs before the list opens, so it can still fill or change the items that
        // the popup shows.
        SafeCall([this] {
            if (control_->OnDropDown)
                control_->OnDropDown(control_);
        });
        QComboBox::showPopup();
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        // A drop-down combo gets its edit line before the user can reach it.
        TComboBoxAccess::Realize(*control_);
        QComboBox::showEvent(e);
    }

private:
    TComboBox* control_;
};

// Radio buttons of a radio group: their click is the group's.
class TGroupButton : public TRadioButton {
public:
    // The group owns the button. Being silent, it sends no change notice of its own in SetChecked;
    // the notice comes from TRadioGroup::Click, which ButtonClicked reaches.
    TGroupButton(TRadioGroup* group) : TRadioButton(group), group_(group) { silent_ = true; }
    void Click() override { group_->ButtonClicked(this); }

private:
    TRadioGroup* group_;
};

// Values in the ';'-separated list, without letter case.
bool ValueMatch(const QString& list, const QString& value)
{
    // For the list "1;Y" the value "y" matches. An empty list splits into one empty item, so it
    // matches an empty value.
    const QStringList items = list.split(QLatin1Char(';'));
    for (const QString& item : items)
        if (SameText(item, value))
            return true;
    return false;
}

// A list may accept several values when read, but one must be chosen for writing: "1;Y" gives "1".
QString FirstValue(const QString& list) { return list.section(QLatin1Char(';'), 0, 0); }

} // namespace

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner, new QLabel(detail::CreationParent()))
{
    // Plain text keeps a caption with angle brackets from being taken for markup.
    Widget()->setTextFormat(Qt::PlainText);
    // An explicit minimum lets a layout make the label narrower than its text.
    Widget()->setMinimumWidth(8);
}

// Without a focus control an ampersand has nothing to point at, so the mnemonic marks are taken
// out by hand. Doubled ones are parked as a control character first: "A&&B &C" becomes "A&B C".
// The caption as given stays in caption_, because SetFocusControl has to work it out again.
void TLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    QString shown = caption;
    if (!focusControl_)
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QChar(1), QLatin1Char('&'));
    Widget()->setText(shown);
}

void TLabel::SetFocusControl(TWinControl* control)
{
    // The field is set before SetCaption runs, as that method decides by it whether ampersands are
    // stripped or left to Qt. A null control removes the buddy and strips them again.
    focusControl_ = control;
    Widget()->setBuddy(control ? control->Handle() : nullptr);
    SetCaption(caption_);
}

bool TLabel::WordWrap() const { return Widget()->wordWrap(); }
void TLabel::SetWordWrap(bool value) { Widget()->setWordWrap(value); }

void TLabel::SetAlignment(TAlignment a)
{
    Qt::Alignment al = Qt::AlignVCenter;
    al |= a == TAlignment::taRightJustify ? Qt::AlignRight
        : a == TAlignment::taCenter       ? Qt::AlignHCenter
                                          : Qt::AlignLeft;
    Widget()->setAlignment(al);
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new QPushButton(detail::CreationParent()))
{
    SetTabStop(true);
    Widget()->setAutoDefault(false); // Enter is the form's dialog key
    // The widget is the context of the connection, so the connection ends with the widget.
    QObject::connect(Widget(), &QPushButton::clicked, Widget(), [this] { SafeCall([this] { Click(); }); });
}

QString TButton::Caption() const { return Widget()->text(); }
void TButton::SetCaption(const QString& caption) { Widget()->setText(caption); }

void TButton::SetDefault(bool v)
{
    default_ = v;
    Widget()->setDefault(v);
}

void TButton::Click()
{
    // The modal result is stored before the inherited Click, so code that runs from there finds it
    // set and can still change it.
    if (modalResult_ != mrNone)
        if (TCustomForm* form = GetParentForm(this))
            form->SetModalResult(modalResult_);
    TWinControl::Click();
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner, new CheckWidget(this, detail::CreationParent()))
{
    SetTabStop(true);
}

QString TCheckBox::Caption() const { return Widget()->text(); }
void TCheckBox::SetCaption(const QString& caption) { Widget()->setText(caption); }

// The flag drives the size hints and the painting, while the size policy tells the layout whether
// to ask for a height by width. Both must agree, and updateGeometry makes the layout ask again.
// The cast holds because the constructor always makes a CheckWidget.
void TCheckBox::SetWordWrap(bool value)
{
    wordWrap_ = value;
    static_cast<CheckWidget*>(Widget())->wrap = value;
    QSizePolicy p = Widget()->sizePolicy();
    p.setHeightForWidth(value);
    Widget()->setSizePolicy(p);
    Widget()->updateGeometry();
}

// Setting the state from code raises Click just as a user's click does, but only when the state
// really changes. The field is updated before the widget and before Click, so handlers read the
// new value.
void TCheckBox::SetChecked(bool value)
{
    if (checked_ == value)
        return;
    checked_ = value;
    {
        QSignalBlocker block(Widget());
        Widget()->setChecked(value);
    }
    Click();
}

void TCheckBox::Click()
{
    Changed();
    TWinControl::Click();
}

// ---------------------------------------------------------------- TDBCheckBox

TDBCheckBox::TDBCheckBox(TComponent* AOwner) : TCheckBox(AOwner) { }

QString TDBCheckBox::Value() const { return FirstValue(Checked() ? valueChecked_ : valueUnchecked_); }

// A value that is not in the checked list unchecks the box, even if the unchecked list does not
// name it either. While loading_ is set, the value just read is not written back to the field,
// though Click still runs on a change.
void TDBCheckBox::SetFieldValue(const QString& value)
{
    TFlagGuard reset(loading_);
    SetChecked(ValueMatch(valueChecked_, value));
}

void TDBCheckBox::SetChecked(bool value)
{
    // Compared beforehand, because the base call updates the state. That call also runs Click, so
    // OnWriteField comes after the click handlers and writes the state they left.
    const bool changed = value != Checked();
    TCheckBox::SetChecked(value);
    if (changed && !loading_ && OnWriteField)
        OnWriteField(Value());
}

// ---------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner)
    : TWinControl(AOwner, new RadioWidget(this, detail::CreationParent())) { }

QString TRadioButton::Caption() const { return Widget()->text(); }
void TRadioButton::SetCaption(const QString& caption) { Widget()->setText(caption); }

// Checking a button unchecks the other radio buttons directly under the same parent, then reports
// the change and the click. Unchecking is quiet and returns early, which also ends the recursion
// after one level. Buttons that should be independent sets therefore need different parents.
void TRadioButton::SetChecked(bool value)
{
    if (checked_ == value)
        return;
    checked_ = value;
    // The tab stop moves with the check mark, so an unchecked button is not one.
    SetTabStop(value);
    {
        QSignalBlocker block(Widget());
        Widget()->setChecked(value);
    }
    if (!value)
        return;
    if (TWinControl* p = Parent())
        for (int i = 0; i < p->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(p->Controls(i)); r && r != this)
                r->SetChecked(false);
    if (!silent_)
        Changed();
    Click();
}

void TRadioButton::Click() { TWinControl::Click(); }

// ---------------------------------------------------------------- TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new QGroupBox(detail::CreationParent())) { }

QString TGroupBox::Caption() const { return Widget()->title(); }
void TGroupBox::SetCaption(const QString& caption) { Widget()->setTitle(caption); }

// ---------------------------------------------------------------- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* AOwner) : TGroupBox(AOwner)
{
    SetTabStop(true);
    grid_ = detail::NewLayout<QGridLayout>(Widget());
    // Any change to the items rebuilds the buttons to match.
    items_.OnChange = [this] { UpdateButtons(); };
}

// The order matters: marking the destruction and dropping the callback keep UpdateButtons from
// running on a group that is being taken apart. The buttons then go with the other child controls,
// and only the bare pointers to them are cleared here.
TRadioGroup::~TRadioGroup()
{
    BeginDestroy();
    items_.OnChange = nullptr;
    DestroyControls();
    buttons_.clear();
}

// Reuses the buttons that exist and makes or deletes only the difference at the end: going from 3
// items to 5 adds two buttons and sets all the captions anew. The updating_ flag holds back the
// clicks that SetChecked raises meanwhile, so no handler sees a half-built group.
void TRadioGroup::UpdateButtons()
{
    if (Destroying())
        return;
    TFlagGuard reset(updating_);
    while (int(buttons_.size()) > items_.Count()) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (int(buttons_.size()) < items_.Count()) {
        // Made in the group at once: a button made without a parent first keeps a
        // top-level window's data for nothing.
        TCreateIn in(this);
        auto* b = new TGroupButton(this);
        b->SetParent(this);
        buttons_.push_back(b);
    }
    // When the list shrinks below the chosen item, the choice moves to the last one: index 4 with
    // 3 items left becomes 2. An empty list gives -1.
    if (itemIndex_ >= items_.Count())
        itemIndex_ = items_.Count() - 1;
    for (int i = 0; i < items_.Count(); ++i) {
        buttons_[size_t(i)]->SetCaption(items_[i]);
        buttons_[size_t(i)]->SetChecked(i == itemIndex_);
    }
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons()
{
    // This deletes the layout items only; the button widgets stay and are added again below.
    while (grid_->count() > 0)
        delete grid_->takeAt(0);
    const int count = int(buttons_.size());
    const int cols = std::max(1, columns_);
    // Rounds up and fills column by column: 7 buttons in 3 columns make (7 + 2) / 3 = 3 per
    // column, so button 4 goes to row 1 of column 1.
    const int perCol = std::max(1, (count + cols - 1) / cols);
    for (int i = 0; i < count; ++i)
        grid_->addWidget(buttons_[size_t(i)]->Handle(), i % perCol, i / perCol);
}

void TRadioGroup::SetColumns(int value)
{
    columns_ = std::clamp(value, 1, 16);
    ArrangeButtons();
}

// Values out of range are brought to the nearest valid one, -1 meaning no choice. Choosing a
// button goes through its SetChecked, whose Click leads to ButtonClicked and so to the group's
// Click. Changing to -1 only unchecks the old button and raises no click.
void TRadioGroup::SetItemIndex(int value)
{
    if (value < -1)
        value = -1;
    if (value >= int(buttons_.size()))
        value = int(buttons_.size()) - 1;
    if (value == itemIndex_)
        return;
    if (itemIndex_ >= 0)
        buttons_[size_t(itemIndex_)]->SetChecked(false);
    // Set before the new button is checked, so handlers that run from its click already see the
    // new index.
    itemIndex_ = value;
    if (itemIndex_ >= 0)
        buttons_[size_t(itemIndex_)]->SetChecked(true);
}

// Reached from a user's click and from SetItemIndex alike. Clicks raised while UpdateButtons is at
// work are ignored.
void TRadioGroup::ButtonClicked(TRadioButton* button)
{
    if (updating_)
        return;
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end())
        return;
    itemIndex_ = int(it - buttons_.begin());
    Click();
}

void TRadioGroup::Click()
{
    Changed();
    TGroupBox::Click();
}

// ---------------------------------------------------------------- TCustomEdit

void TCustomEdit::Change()
{
    // Marked before the notices go out, so a handler can read the flag or reset it.
    modified_ = true;
    Changed();
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner, new QLineEdit(detail::CreationParent()))
{
    SetTabStop(true);
    // This signal comes for typing and for text set from code, so both run Change.
    QObject::connect(
        Widget(), &QLineEdit::textChanged, Widget(), [this](const QString&) { SafeCall([this] { Change(); }); });
    // This one comes for typing only, so text set from code keeps its letter case. Setting the
    // text moves the cursor to the end, hence the saved position; otherwise typing in the middle
    // of a word would jump.
    QObject::connect(Widget(), &QLineEdit::textEdited, Widget(), [this](const QString& t) {
        if (charCase_ == TEditCharCase::ecNormal)
            return;
        const QString cased = charCase_ == TEditCharCase::ecUpperCase ? t.toUpper() : t.toLower();
        if (cased != t) {
            const int pos = Widget()->cursorPosition();
            Widget()->setText(cased);
            Widget()->setCursorPosition(pos);
        }
    });
}

QString TEdit::Caption() const { return Widget()->text(); }

void TEdit::SetCaption(const QString& text)
{
    if (text == Widget()->text())
        return;
    // Setting the text runs Change, which marks the edit as modified. Text set from code must not
    // count as the user's, so the earlier mark is put back; OnChange still runs.
    const bool wasModified = modified_;
    Widget()->setText(text);
    modified_ = wasModified;
}

void TEdit::SetReadOnly(bool v)
{
    TCustomEdit::SetReadOnly(v);
    Widget()->setReadOnly(v);
}

void TEdit::SetMaxLength(int v)
{
    // Zero or a negative value means no limit of its own, for which 32767, Qt's default, stands.
    TCustomEdit::SetMaxLength(v);
    // Setting a limit lays the text out anew, even the same limit.
    const int limit = v > 0 ? v : 32767;
    if (Widget()->maxLength() != limit)
        Widget()->setMaxLength(limit);
}

// The character itself is not shown. Any character other than null just turns on Qt's masking.
void TEdit::SetPasswordChar(QChar c) { Widget()->setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password); }

void TEdit::SetCharCase(TEditCharCase c) { charCase_ = c; }

void TEdit::SelectAll() { Widget()->selectAll(); }
int TEdit::SelStart() const { return Widget()->cursorPosition(); }
void TEdit::SetSelStart(int v) { Widget()->setCursorPosition(v); }

// ---------------------------------------------------------------- TMemo

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner, new QPlainTextEdit(detail::CreationParent()))
{
    SetTabStop(true);
    Widget()->setLineWrapMode(QPlainTextEdit::NoWrap);
    Widget()->setTabChangesFocus(true);
    // Carries changes of the lines into the widget. The flag stops TextChangedInWidget from
    // writing the same text back into lines_, but that method still runs Change, so OnChange also
    // reports lines set from code.
    lines_.OnChange = [this] {
        if (syncing_)
            return;
        TFlagGuard reset(syncing_);
        QStringList l = lines_.ToStringList();
        Widget()->setPlainText(l.join(QLatin1Char('\n')));
    };
    QObject::connect(
        Widget(), &QPlainTextEdit::textChanged, Widget(), [this] { SafeCall([this] { TextChangedInWidget(); }); });
}

void TMemo::TextChangedInWidget()
{
    // Text over the limit loses its end, wherever the typing was. With a limit of 10, a paste that
    // makes 14 characters is cut to 10, and a cursor at 14 goes to 10. The position is saved
    // because setPlainText moves the cursor to the start. Text coming from lines_ is not cut.
    if (maxLength_ > 0 && !syncing_) {
        const QString t = Widget()->toPlainText();
        if (t.size() > maxLength_) {
            QTextCursor cur = Widget()->textCursor();
            const int pos = std::min(cur.position(), maxLength_);
            Widget()->setPlainText(t.left(maxLength_));
            cur = Widget()->textCursor();
            cur.setPosition(pos);
            Widget()->setTextCursor(cur);
            return; // the shortened text runs this again
        }
    }
    if (!syncing_) {
        // SetText fires the callback of lines_, which returns at once while the flag is set.
        // Without it the widget's text would be replaced under the user's cursor.
        TFlagGuard reset(syncing_);
        lines_.SetText(Widget()->toPlainText());
    }
    Change();
}

QString TMemo::Caption() const
{
    // The class library's memo text: lines joined by CR LF.
    return Widget()->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TMemo::SetCaption(const QString& text)
{
    QString t = text;
    // The pairs are replaced before the single CRs; the other way round, each CR LF would turn
    // into two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Setting equal text would lose the cursor position and the undo history and raise a change
    // for nothing.
    if (t == Widget()->toPlainText())
        return;
    Widget()->setPlainText(t);
}

void TMemo::SetReadOnly(bool v)
{
    TCustomEdit::SetReadOnly(v);
    Widget()->setReadOnly(v);
}

void TMemo::SetWordWrap(bool v)
{
    wordWrap_ = v;
    Widget()->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// Enter counts only while the memo accepts returns and can be edited, Tab only while it accepts
// tabs and Ctrl is not held. Any other key gives false.
bool TMemo::WantsKey(Word key, TShiftState shift) const
{
    if (key == VK_RETURN)
        return wantReturns_ && !readOnly_;
    if (key == VK_TAB)
        return wantTabs_ && !shift.Contains(ssCtrl);
    return false;
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner, new ComboWidget(this, detail::CreationParent()))
{
    SetTabStop(true);
    // A wheel over the list must not focus it (Qt's default for combo boxes), or
    // scrolling a page past it would change its value.
    Combo()->setFocusPolicy(Qt::StrongFocus);
    // Qt must not add typed text as an item of its own, since the widget's list is a copy of
    // items_.
    Combo()->setInsertPolicy(QComboBox::NoInsert);
    items_.OnChange = [this] { ItemsChanged(); };
    // Qt sends this for a user's choice only, not for an index set from code, so setting ItemIndex
    // does not run Select.
    QObject::connect(Combo(), &QComboBox::activated, Combo(), [this](int index) {
        SafeCall([this, index] {
            itemIndex_ = index;
            Select();
        });
    });
    QObject::connect(Combo(), &QComboBox::textActivated, Combo(), [](const QString&) {});
}

// Asking for the widget makes a pending edit line. Code in this class uses Combo() instead where
// the line should stay unmade.
QComboBox* TComboBox::Widget() const
{
    RealizeEdit();
    return Combo();
}

void TComboBox::RealizeEdit() const
{
    if (!editPending_)
        return;
    // Cleared first, so that a nested call through Widget() returns at once.
    editPending_ = false;
    auto* self = const_cast<TComboBox*>(this);
    {
        QSignalBlocker block(Combo());
        Combo()->setEditable(true);
        Combo()->setInsertPolicy(QComboBox::NoInsert);
        // The index goes before the text, because choosing an item overwrites the edit line. The
        // kept text is needed only when no item is chosen.
        Combo()->setCurrentIndex(itemIndex_);
        if (itemIndex_ < 0)
            Combo()->setEditText(pendingText_);
        if (maxLength_ > 0)
            Combo()->lineEdit()->setMaxLength(maxLength_);
    }
    self->pendingText_.clear();
    self->ConnectEdit();
}

void TComboBox::SetEditText(const QString& text)
{
    if (editPending_) {
        pendingText_ = text;
        return;
    }
    QSignalBlocker block(Combo());
    Combo()->setEditText(text);
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    // Read before the edit line is made or dropped. ShowIndex empties the line when no item is
    // chosen, and the text is put back from here at the end.
    const QString text = Caption();
    if (style == TComboBoxStyle::csDropDownList) {
        editPending_ = false;
        pendingText_.clear();
        if (Combo()->isEditable()) {
            QSignalBlocker block(Combo());
            Combo()->setEditable(false);
        }
    } else if (!editPending_ && !Combo()->isEditable() && !Combo()->isVisible()) {
        // Its edit line is made when it is shown or its window is asked for
        // (RealizeEdit), as for a box made with this style: the line and its completer
        // cost more than the rest of the box, on a page that may not be shown.
        editPending_ = true;
        pendingText_.clear();
    } else if (!editPending_ && !Combo()->isEditable()) {
        QSignalBlocker block(Combo());
        Combo()->setEditable(true);
        Combo()->setInsertPolicy(QComboBox::NoInsert);
        if (maxLength_ > 0)
            Combo()->lineEdit()->setMaxLength(maxLength_);
        ConnectEdit();
    }
    ShowIndex();
    // A new edit line shows the chosen item (Qt leaves it empty when the index stays).
    if (style == TComboBoxStyle::csDropDown)
        SetEditText(itemIndex_ < 0 ? text : items_[itemIndex_]);
}

void TComboBox::ConnectEdit()
{
    QLineEdit* edit = Combo()->lineEdit();
    // A list without an edit line has nothing to connect, and a line connected already must not
    // report each key twice.
    if (!edit || edit == connectedEdit_)
        return;
    connectedEdit_ = edit;
    HookWidget(edit);
    // Typing looks for the first item equal to the text, letter case included: with the items
    // "Red" and "Blue", "Blu" gives -1 and "Blue" gives 1. The index is ready before Change runs
    // the handlers.
    QObject::connect(edit, &QLineEdit::textEdited, Combo(), [this](const QString& t) {
        SafeCall([this, t] {
            itemIndex_ = -1;
            for (int i = 0; i < items_.Count(); ++i)
                if (items_[i] == t) {
                    itemIndex_ = i;
                    break;
                }
            Change();
        });
    });
}

// Keeps the chosen position, not the chosen text, and drops the choice when the position is past
// the end. Free text in a drop-down combo is saved first and put back last, since refilling the
// list and ShowIndex both overwrite it.
void TComboBox::ItemsChanged()
{
    TFlagGuard reset(syncing_);
    const QString text = Caption();
    {
        QSignalBlocker block(Combo());
        // An empty list is not cleared: clearing resets the model, and the box and its
        // views start over for nothing.
        if (Combo()->count() > 0)
            Combo()->clear();
        Combo()->addItems(items_.ToStringList());
    }
    if (itemIndex_ >= items_.Count())
        itemIndex_ = -1;
    ShowIndex();
    if (style_ == TComboBoxStyle::csDropDown && itemIndex_ < 0)
        SetEditText(text);
}

void TComboBox::ShowIndex()
{
    QSignalBlocker block(Combo());
    // A list without an edit line that shows the item already is left as it is.
    if (Combo()->isEditable() || Combo()->currentIndex() != itemIndex_)
        Combo()->setCurrentIndex(itemIndex_);
    if (itemIndex_ < 0) {
        if (editPending_)
            pendingText_.clear();
        else if (Combo()->isEditable())
            Combo()->setEditText(QString());
    }
}

// A value out of range means no choice here; it is not moved to the nearest item. No event is
// raised.
void TComboBox::SetItemIndex(int value)
{
    if (value < 0 || value >= items_.Count())
        value = -1;
    itemIndex_ = value;
    ShowIndex();
}

// The text comes from the pending state, the edit line or the chosen item, whichever holds it at
// the moment. Reading it does not make a pending edit line.
QString TComboBox::Caption() const
{
    if (editPending_)
        return itemIndex_ >= 0 && itemIndex_ < items_.Count() ? items_[itemIndex_] : pendingText_;
    if (Combo()->isEditable())
        return Combo()->currentText();
    return itemIndex_ >= 0 && itemIndex_ < items_.Count() ? items_[itemIndex_] : QString();
}

// A drop-down combo wants an exact match and keeps any other text in its edit line; a plain list
// ignores letter case and shows nothing when no item matches. With the item "Red", setting "red"
// chooses it in a list, but gives index -1 and the text "red" in a drop-down. The first of several
// equal items wins.
void TComboBox::SetCaption(const QString& text)
{
    int found = -1;
    for (int i = 0; i < items_.Count(); ++i)
        if (style_ == TComboBoxStyle::csDropDown ? items_[i] == text : SameText(items_[i], text)) {
            found = i;
            break;
        }
    itemIndex_ = found;
    ShowIndex();
    if (style_ == TComboBoxStyle::csDropDown)
        SetEditText(text);
}

int TComboBox::DropDownCount() const { return Combo()->maxVisibleItems(); }
void TComboBox::SetDropDownCount(int v) { Combo()->setMaxVisibleItems(std::max(1, v)); }

// Sorting moves the items while the index keeps its number, so the chosen text is looked up again:
// "b" at 0 in the list b, a is found at 1 in a, b.
void TComboBox::SetSorted(bool v)
{
    const QString text = Caption();
    items_.SetSorted(v);
    if (itemIndex_ >= 0)
        SetCaption(text);
}

void TComboBox::SetMaxLength(int v)
{
    // With the edit line still pending, the limit waits in the field until RealizeEdit applies it.
    maxLength_ = v > 0 ? v : 32767;
    if (Combo()->lineEdit())
        Combo()->lineEdit()->setMaxLength(maxLength_);
}

bool TComboBox::DroppedDown() const { return Combo()->view() && Combo()->view()->isVisible(); }

void TComboBox::Select()
{
    // The class library's order: OnClick, then OnSelect, or OnChange when there is no
    // OnSelect. The change message goes out either way.
    Click();
    if (OnSelect) {
        Changed();
        OnSelect(this);
    } else {
        Change();
    }
}

void TComboBox::Change()
{
    Changed();
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- list boxes

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner, new QListWidget(detail::CreationParent()))
{
    SetTabStop(true);
    items_.OnChange = [this] { ItemsChanged(); };
    QObject::connect(
        Widget(), &QListWidget::itemClicked, Widget(), [this](QListWidgetItem*) { SafeCall([this] { Click(); }); });
}

namespace {
// Lines of the height the list box asks for, at the text height of its font.
class TItemHeightDelegate : public QStyledItemDelegate {
public:
    // Holds a pointer to the list box's own height, so a later change takes effect without a new
    // delegate.
    TItemHeightDelegate(QObject* parent, const int* height) : QStyledItemDelegate(parent), height_(height) { }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The height is meant for a text height of 16 and scales with the font: 20 becomes 30 at a
        // text height of 24. Zero leaves Qt's own height.
        if (*height_ > 0)
            size.setHeight(MulDiv(*height_, option.fontMetrics.height(), 16));
        return size;
    }

private:
    const int* height_;
};
} // namespace

void TCustomListBox::SetItemHeight(int value)
{
    itemHeight_ = std::max(0, value);
    QListWidget* w = Widget();
    if (!dynamic_cast<TItemHeightDelegate*>(w->itemDelegate()))
        w->setItemDelegate(new TItemHeightDelegate(w, &itemHeight_));
    // The view keeps the sizes it has measured, so it must lay out its lines again.
    w->doItemsLayout();
}

void TCustomListBox::ItemsChanged() { SyncItems(); }

// Returns the index of the first line made anew, which tells TCheckListBox where check marks have
// to be applied. With 3 lines shown and a fourth item added, it adds one line and returns 3. Any
// other difference rebuilds the whole list and returns 0.
int TCustomListBox::SyncItems()
{
    TFlagGuard guard(syncing_);
    QSignalBlocker block(Widget());
    QListWidget* w = Widget();
    // Items added at the end (a list filled one item at a time) add their lines only.
    const int shown = w->count();
    if (shown <= items_.Count()) {
        int same = 0;
        while (same < shown && w->item(same)->text() == items_[same])
            ++same;
        if (same == shown) {
            QStringList added;
            for (int i = shown; i < items_.Count(); ++i)
                added << items_[i];
            w->addItems(added);
            return shown;
        }
    }
    // Clearing the widget loses the current row, so it is read first and restored by number, or
    // dropped if it is now past the end.
    const int index = ItemIndex();
    w->clear();
    w->addItems(items_.ToStringList());
    w->setCurrentRow(index < items_.Count() ? index : -1);
    return 0;
}

int TCustomListBox::ItemIndex() const { return Widget()->currentRow(); }

// Signals are blocked, so a row set from code raises no event. A value out of range clears both
// the current row and the selection.
void TCustomListBox::SetItemIndex(int value)
{
    QSignalBlocker block(Widget());
    if (value < 0 || value >= items_.Count()) {
        Widget()->setCurrentRow(-1);
        Widget()->clearSelection();
    } else
        Widget()->setCurrentRow(value);
}

TListBox::TListBox(TComponent* AOwner) : TCustomListBox(AOwner) { }

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner)
{
    // Qt sends this for any change to an item, not just its mark. Changes made by this class are
    // skipped by the flag, and those that leave the mark as it was by the comparison with states_,
    // so only a user's tick reaches ClickCheck.
    QObject::connect(Widget(), &QListWidget::itemChanged, Widget(), [this](QListWidgetItem* item) {
        if (syncing_)
            return;
        const int i = Widget()->row(item);
        if (i < 0 || i >= int(states_.size()))
            return;
        const bool checked = item->checkState() == Qt::Checked;
        if (checked == states_[size_t(i)].checked)
            return;
        states_[size_t(i)].checked = checked;
        SafeCall([this] { ClickCheck(); });
    });
}

void TCheckListBox::ItemsChanged()
{
    // Check marks belong to items: the common head and tail of the old and new lists
    // keep theirs (an added, inserted or deleted item moves nothing).
    const QStringList now = items_.ToStringList();
    const int oldCount = int(shown_.size());
    const int newCount = int(now.size());
    // Going from A B C to A X B C gives a head of 1 and a tail of 2, so only X starts with a fresh
    // state. The tail stops where the head ended, so equal items are not counted twice.
    int head = 0;
    while (head < oldCount && head < newCount && shown_[head] == now[head])
        ++head;
    int tail = 0;
    while (tail < oldCount - head && tail < newCount - head && shown_[oldCount - 1 - tail] == now[newCount - 1 - tail])
        ++tail;
    std::vector<State> states(static_cast<size_t>(newCount));
    for (int i = 0; i < head; ++i)
        states[size_t(i)] = states_[size_t(i)];
    for (int i = 0; i < tail; ++i)
        states[size_t(newCount - 1 - i)] = states_[size_t(oldCount - 1 - i)];
    states_ = std::move(states);
    // shown_ and states_ must stay the same length, one entry per item, as the next comparison
    // indexes both.
    shown_ = now;
    const int made = SyncItems();
    // Needed again, as the guard inside SyncItems has ended and setting flags or marks would look
    // like a user's tick. Lines before made still carry their marks.
    TFlagGuard guard(syncing_);
    for (int i = made; i < newCount; ++i)
        ApplyItem(i);
}

// Writes the stored state of one item to its line; callers set syncing_ around it. A disabled item
// keeps its mark, but the user cannot change it.
void TCheckListBox::ApplyItem(int i)
{
    QListWidgetItem* item = Widget()->item(i);
    if (!item)
        return;
    const State& s = states_[size_t(i)];
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (s.enabled)
        flags |= Qt::ItemIsEnabled;
    item->setFlags(flags);
    item->setCheckState(s.checked ? Qt::Checked : Qt::Unchecked);
}

// The one place where an index is checked. The setters come through here first, so a bad index
// throws before anything has changed.
TCheckListBox::State& TCheckListBox::StateAt(int i)
{
    if (i < 0 || i >= int(states_.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return states_[size_t(i)];
}

bool TCheckListBox::Checked(int i) const { return const_cast<TCheckListBox*>(this)->StateAt(i).checked; }

void TCheckListBox::SetChecked(int i, bool value)
{
    // The stored state changes first and the line is drawn from it. Under the flag this does not
    // run OnClickCheck, which is left to the user's ticks.
    StateAt(i).checked = value;
    TFlagGuard g(syncing_);
    ApplyItem(i);
}

bool TCheckListBox::ItemEnabled(int i) const { return const_cast<TCheckListBox*>(this)->StateAt(i).enabled; }

void TCheckListBox::SetItemEnabled(int i, bool value)
{
    StateAt(i).enabled = value;
    TFlagGuard g(syncing_);
    ApplyItem(i);
}

void TCheckListBox::ClickCheck()
{
    // The state is stored already when this runs, so the handler can read Checked for the new
    // value; the change notice follows after it.
    if (OnClickCheck)
        OnClickCheck(this);
    Changed();
}

} // namespace vcl
