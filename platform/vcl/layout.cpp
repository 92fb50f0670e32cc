/*
 * Builds a page by creating controls under a container and handing their windows to Qt layouts. A
 * TLayout is a light handle on one box, one grid or neither, plus the container and the owner for
 * new controls. Row, Column and Grid give further handles on the same container, while Group,
 * Panel, ScrollBox, Flow, Split and Sheet start a new one. Controls made by Add pass through Setup
 * and then Place, so the order of calls is the order on the page. A vertical box also remembers
 * whether something in it fills the height, which decides its alignment.
 */
#include "platform/vcl/layout.h"

#include "platform/vcl/builderbox.h"

#include <typeinfo>

namespace vcl {

namespace {
// A form or frame owns what is built in it. Any other container passes the controls on to its own
// owner, and owns them itself when it has none.
TComponent* DefaultOwner(TWinControl* container)
{
    if (dynamic_cast<TCustomForm*>(container) || dynamic_cast<TFrame*>(container))
        return container;
    return container->Owner() ? container->Owner() : container;
}

constexpr int kMargin = 6;
constexpr int kSpacing = 4;

// Controls of a vertical box sit at the top, the class library's way, until a
// control that fills the space (a memo, a tree, a page control, or one added with a
// stretch) arrives. The box is aligned rather than closed with a stretch, so it does
// not make its group box or panel grow.
const char* const kFilled = "vclFilled";

bool Vertical(const QBoxLayout* box)
{
    return box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop);
}

// The box must not be null, as typeid on a null target throws; callers ask Vertical first. The
// flag only goes from false to true: a check box added after a memo does not bring the top
// alignment back.
void CloseWithStretch(QBoxLayout* box, bool fills)
{
    // By its exact class: a cast across to the flag would search the class tree of
    // every plain Qt box.
    detail::TFillsSpace* own = nullptr;
    if (const std::type_info& type = typeid(*box); type == typeid(detail::TBuilderVBox))
        own = static_cast<detail::TBuilderVBox*>(box);
    else if (type == typeid(detail::TBuilderBox))
        own = static_cast<detail::TBuilderBox*>(box);
    bool filled = false;
    if (own) {
        own->filled = own->filled || fills;
        filled = own->filled;
    } else {
        // A box the builder did not make (one a control made itself) keeps the flag as
        // a property.
        if (fills)
            box->setProperty(kFilled, true);
        filled = box->property(kFilled).toBool();
    }
    box->setAlignment(filled ? Qt::Alignment() : Qt::AlignTop);
}
} // namespace

TLayout::TLayout(TWinControl* container, TComponent* owner)
    : container_(container), owner_(owner ? owner : DefaultOwner(container))
{
    // The margins and spacing are set on every construction, so values given to this layout
    // earlier are overwritten.
    box_ = container->ChildLayout();
    box_->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    box_->setSpacing(kSpacing);
}

// For layouts made already: either a box or a grid is given, or neither for a flow panel.
TLayout::TLayout(TWinControl* container, TComponent* owner, QBoxLayout* box, QGridLayout* grid)
    : container_(container), owner_(owner), box_(box), grid_(grid)
{ }

// An empty name or caption leaves the control's own in place. The parent comes last, so the
// control enters its container already named and captioned.
void TLayout::Setup(TControl* c, const QString& name, const QString& caption)
{
    if (!name.isEmpty())
        c->SetName(name);
    if (!caption.isEmpty())
        c->SetCaption(caption);
    c->SetParent(container_);
}

void TLayout::AddWidget(QWidget* w, int stretch)
{
    if (Vertical(box_)) {
        box_->addWidget(w, stretch);
        // The Expanding and MinimumExpanding policies carry ExpandFlag, while Preferred and Fixed
        // do not.
        CloseWithStretch(box_, stretch > 0 || (w->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag));
    } else if (box_)
        box_->addWidget(w, stretch);
    else if (grid_)
        grid_->addWidget(w, row_, column_++);
    // A flow panel places its children itself.
}

// Only the stretch can mark the box as filled here. What is put into the nested layout later is
// not looked at, so a memo in a Row does not by itself make the column around it fill.
void TLayout::AddLayout(QLayout* l, int stretch)
{
    if (Vertical(box_)) {
        box_->addLayout(l, stretch);
        CloseWithStretch(box_, stretch > 0);
    } else if (box_)
        box_->addLayout(l, stretch);
    else if (grid_)
        grid_->addLayout(l, row_, column_++);
    else
        delete l;
}

TControl* TLayout::Place(TControl* control, int stretch)
{
    if (control->Parent() != container_)
        control->SetParent(container_);
    if (control->Handle())
        AddWidget(control->Handle(), stretch);
    return control;
}

TLabel* TLayout::Label(const QString& caption, const QString& name) { return Add<TLabel>(name, caption); }

TLabel* TLayout::PlaceLabeled(TControl* c, const QString& caption, TLabelPos pos, int stretch, bool wrap)
{
    if (c->Parent() != container_)
        c->SetParent(container_);
    auto* label = Make<TLabel>();
    label->SetParent(container_);
    label->SetCaption(caption);
    if (wrap)
        label->SetWordWrap(true);
    // SetFocusControl sets the caption again, now with a focus control, so an ampersand in it
    // becomes a mnemonic instead of being dropped.
    if (c->IsWinControl())
        label->SetFocusControl(static_cast<TWinControl*>(c));
    // A grid ignores pos and stretch. Starting at column 0, the label takes column 0, the control
    // column 1, and the next call begins at column 2.
    if (grid_) {
        grid_->addWidget(label->Handle(), row_, column_++);
        grid_->addWidget(c->Handle(), row_, column_++);
        return label;
    }
    QBoxLayout* inner = pos == TLabelPos::Left ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                               : static_cast<QBoxLayout*>(new QVBoxLayout);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(kSpacing);
    inner->addWidget(label->Handle());
    // The stretch widens the control beside its label; above it, it would make the box
    // grow in height.
    inner->addWidget(c->Handle(), pos == TLabelPos::Left ? stretch : 0);
    if (pos == TLabelPos::Left && stretch == 0)
        inner->addStretch(1);
    AddLayout(inner);
    return label;
}

TLayout& TLayout::ColumnStretch(int column, int stretch)
{
    if (grid_)
        grid_->setColumnStretch(column, stretch);
    return *this;
}

TControl* TLayout::FixedWidth(TControl* control, int width)
{
    if (control->Handle())
        control->Handle()->setFixedWidth(width);
    return control;
}

TLayout TLayout::Row() { return Box(QBoxLayout::LeftToRight); }

TLayout TLayout::Column() { return Box(QBoxLayout::TopToBottom); }

// The nested box has no margins, as the layout around it has its own. The returned handle keeps
// the container, so controls added through it are children of the same window and differ only in
// place.
TLayout TLayout::Box(QBoxLayout::Direction direction)
{
    auto* box = new detail::TBuilderBox(direction);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(kSpacing);
    AddLayout(box);
    return TLayout(container_, owner_, box, nullptr);
}

TLayout TLayout::Grid()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kSpacing * 2);
    grid->setVerticalSpacing(kSpacing);
    AddLayout(grid);
    return TLayout(container_, owner_, nullptr, grid);
}

TLayout& TLayout::NextRow()
{
    if (grid_) {
        ++row_;
        column_ = 0;
    }
    return *this;
}

TLayout TLayout::Group(const QString& name, const QString& caption)
{
    auto* g = Add<TGroupBox>(name, caption);
    return TLayout(g, owner_);
}

TLayout TLayout::Panel(const QString& name, TBevelCut bevel)
{
    auto* p = Add<TPanel>(name);
    p->SetBevelOuter(bevel);
    TLayout inner(p, owner_);
    // Without a bevel the panel has no edge to keep clear of, so its content lines up with the
    // controls around it.
    if (bevel == TBevelCut::bvNone)
        inner.Margins(0, 0, 0, 0);
    return inner;
}

TLayout TLayout::ScrollBox(const QString& name)
{
    // The stretch of 1 marks a vertical box around it as filled, so the scroll box gets the spare
    // height.
    auto* s = Add<TScrollBox>(name, QString(), 1);
    return TLayout(s, owner_);
}

TLayout TLayout::Flow(const QString& name)
{
    auto* f = Add<TFlowPanel>(name);
    return TLayout(f, owner_, nullptr, nullptr);
}

std::pair<TLayout, TLayout> TLayout::Split(const QString& name, Qt::Orientation orientation)
{
    auto* s = new TSplitter(owner_, orientation);
    Setup(s, name, QString());
    AddWidget(s->Handle(), 1);
    auto* first = new TPanel(owner_);
    first->SetBevelOuter(TBevelCut::bvNone);
    first->SetParent(s);
    auto* second = new TPanel(owner_);
    second->SetBevelOuter(TBevelCut::bvNone);
    second->SetParent(s);
    TLayout a(first, owner_);
    TLayout b(second, owner_);
    a.Margins(0, 0, 0, 0);
    b.Margins(0, 0, 0, 0);
    return {a, b};
}

TLayout TLayout::Sheet(TPageControl* pages, const QString& name, const QString& caption)
{
    TTabSheet* sheet = pages->AddSheet(name, caption);
    return TLayout(sheet, sheet->Owner());
}

// In a grid this stretches the current column and steps past it: after columns 0 and 1 are used,
// column 2 takes the stretch and the next control goes to column 3.
void TLayout::Stretch(int factor)
{
    if (Vertical(box_)) {
        CloseWithStretch(box_, true);
        box_->addStretch(factor);
    } else if (box_)
        box_->addStretch(factor);
    else if (grid_)
        grid_->setColumnStretch(column_++, factor);
}

void TLayout::Space(int pixels)
{
    if (Vertical(box_)) {
        box_->addSpacing(pixels);
    } else if (box_)
        box_->addSpacing(pixels);
}

TLayout& TLayout::Margins(int left, int top, int right, int bottom)
{
    if (QLayout* l = QtLayout())
        l->setContentsMargins(left, top, right, bottom);
    return *this;
}

TLayout& TLayout::Spacing(int pixels)
{
    if (QLayout* l = QtLayout())
        l->setSpacing(pixels);
    return *this;
}

// The constraints are read first so that the other limits survive. They belong to the container,
// so a call on a Row or Column handle sizes the whole container.
TLayout& TLayout::MinSize(int width, int height)
{
    TSizeConstraints c = container_->Constraints();
    c.MinWidth = width;
    c.MinHeight = height;
    container_->SetConstraints(c);
    return *this;
}

} // namespace vcl
