/*
 * Implements container, tab, button and edit controls on top of Qt widgets. Signals connected here
 * enter the controls' own methods through SafeCall, and those raise the events. Page and tab
 * controls tell a user's choice from a change made by code with syncing_: it is set around their
 * own calls into Qt, and the currentChanged handlers return while it is set. A user's choice goes
 * through AllowTabChange, which may refuse it, before the control records the new tab. A page
 * control keeps pages_ in the same order as Qt's tabs, so one index serves both.
 */
#include "platform/vcl/extctrls.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/forms.h"

#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <algorithm>
#include <climits>

namespace vcl {

namespace {

// Items left to right, wrapping to the next line when the width runs out.
class FlowLayout : public QLayout {
public:
    FlowLayout() { setContentsMargins(2, 2, 2, 2); }
    // True gives each item a line of its own; false fills a line before starting the next.
    // TFlowPanel::SetFlowStyle sets it.
    bool topBottom = false;
    // Puts the items in the order of these widgets; items of other widgets follow.
    void Reorder(const std::vector<QWidget*>& widgets)
    {
        // The list must name a widget only once: a repeated one would enter its item twice, and
        // the destructor would then delete that item twice.
        std::vector<QLayoutItem*> sorted;
        for (QWidget* w : widgets)
            for (QLayoutItem* item : items_)
                if (item->widget() == w)
                    sorted.push_back(item);
        // Items the list does not name keep their relative order at the end, so none is lost from
        // the layout, which owns them.
        for (QLayoutItem* item : items_)
            if (std::find(sorted.begin(), sorted.end(), item) == sorted.end())
                sorted.push_back(item);
        items_ = std::move(sorted);
        invalidate();
    }
    ~FlowLayout() override
    {
        // The layout owns its items but not their widgets. They must go here, while this class's
        // takeAt can still be called; the base destructor no longer reaches it.
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < count() ? items_[size_t(i)] : nullptr; }
    QLayoutItem* takeAt(int i) override
    {
        if (i < 0 || i >= count())
            return nullptr;
        QLayoutItem* item = items_[size_t(i)];
        items_.erase(items_.begin() + i);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of the same arrangement that setGeometry applies, so the height promised for a
    // width is the height then used.
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    // Asks only for the largest single item plus margins; the height needed once lines wrap comes
    // from heightForWidth instead.
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override
    {
        QSize size;
        for (QLayoutItem* item : items_)
            size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        Arrange(rect, true);
    }

private:
    // Places the items from the top left and returns the height used, margins included; items move
    // only when apply is true. With margins of 2, width 100 and three 45x20 items, the first two
    // start at x 2 and 51. The third would end at 145, past 98, so it wraps to y 2 + 20 + 4 = 26,
    // and the result is 26 + 20 + 2 = 48.
    int Arrange(const QRect& rect, bool apply) const
    {
        const QMargins m = contentsMargins();
        const QRect r = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
        int x = r.x();
        int y = r.y();
        int lineHeight = 0;
        const int gap = 4;
        for (QLayoutItem* item : items_) {
            // isHidden is true only for a widget hidden explicitly, so items still count while the
            // window around them is not shown yet.
            if (item->widget() && item->widget()->isHidden())
                continue;
            QSize hint = item->sizeHint();
            if (topBottom && r.width() > 0) {
                // One control a line: as wide as it wants up to the line, as high as
                // that width needs (a wrapping caption).
                const int w = std::min(hint.width(), r.width());
                const QWidget* wd = item->widget();
                const int h = item->hasHeightForWidth() ? item->heightForWidth(w)
                    : wd && wd->sizeHint().isValid()    ? wd->sizeHint().height()
                                                        : hint.height();
                // A height of at least 1 keeps lineHeight above zero, which the wrap test below
                // needs to move the next item to a new line.
                hint = QSize(w, std::max(h, 1));
            }
            // right() is the last pixel inside, hence the + 1. An item too wide for any line stays
            // on the empty line it starts instead of wrapping again.
            if ((topBottom || x + hint.width() > r.right() + 1) && lineHeight > 0) {
                x = r.x();
                y += lineHeight + gap;
                lineHeight = 0;
            }
            if (apply)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + gap;
            lineHeight = std::max(lineHeight, hint.height());
        }
        return y + lineHeight - rect.y() + m.bottom();
    }
    std::vector<QLayoutItem*> items_;
};

// A user's choice of another tab, for page controls and tab controls alike: the old
// tab shows while OnChanging decides, then the new one. True when it changed.
bool AllowTabChange(TObject* sender, const TAllowEvent& onChanging, bool& syncing, const std::function<void(int)>& show,
    int oldIndex, int newIndex)
{
    {
        // Qt has already switched by the time currentChanged arrives, so the old tab is put back
        // first. The block ends the guard before OnChanging runs, so the handler is not called
        // with the flag held.
        TFlagGuard g(syncing);
        show(oldIndex);
    }
    bool allow = true;
    if (onChanging)
        onChanging(sender, allow);
    // The old tab is showing already, so a refusal has nothing to undo. The caller records the new
    // tab only on true.
    if (!allow)
        return false;
    TFlagGuard g(syncing);
    show(newIndex);
    return true;
}

// The Qt button behind TSpeedButton. Down() is the master state and the Qt check mark follows it.
// Without a focus policy, a click leaves the keyboard where it was.
class SpeedWidget : public QToolButton {
public:
    SpeedWidget(TSpeedButton* b, QWidget* parent) : QToolButton(parent), button_(b) { setFocusPolicy(Qt::NoFocus); }

protected:
    void nextCheckState() override
    {
        // Qt calls this before it emits clicked, so a click handler sees the new Down state. A
        // button of group 0 keeps its state. A pressed group button stays down when clicked unless
        // AllowAllUp lets the whole group be up.
        SafeCall([this] {
            if (button_->GroupIndex() == 0)
                return;
            if (button_->Down() && !button_->AllowAllUp())
                return;
            button_->SetDown(!button_->Down());
        });
        // Runs after each of the returns above, so the check mark matches Down even when the click
        // changed nothing.
        setChecked(button_->Down());
    }

private:
    TSpeedButton* button_;
};

} // namespace

// ---------------------------------------------------------------- TPanel

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, new QFrame(detail::CreationParent()))
{
    SetBevelOuter(TBevelCut::bvRaised);
}

// The label is made at the first non-empty caption and put ahead of the other items of the child
// layout. An empty caption only hides it, and a later one uses it again.
void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (caption.isEmpty()) {
        if (captionLabel_)
            captionLabel_->hide();
        return;
    }
    if (!captionLabel_) {
        captionLabel_ = new QLabel(Widget());
        // Plain text keeps a caption such as "<b>" from being read as markup.
        captionLabel_->setTextFormat(Qt::PlainText);
        captionLabel_->setAlignment(Qt::AlignCenter);
        ChildLayout()->insertWidget(0, captionLabel_);
    }
    captionLabel_->setText(caption);
    captionLabel_->show();
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    int style = QFrame::NoFrame;
    switch (cut) {
    // bvSpace reserves no room of its own: it gives no frame, just as bvNone does.
    case TBevelCut::bvNone:
    case TBevelCut::bvSpace:
        break;
    case TBevelCut::bvLowered:
        style = QFrame::Panel | QFrame::Sunken;
        break;
    case TBevelCut::bvRaised:
        style = QFrame::Panel | QFrame::Raised;
        break;
    }
    // The frame it has already is not set again: Qt measures the frame anew and asks
    // the layout around for room (most panels are made without one).
    if (Widget()->frameStyle() != style)
        Widget()->setFrameStyle(style);
}

// ---------------------------------------------------------------- TBevel

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner, new QFrame(detail::CreationParent()))
{
    SetShape(TBevelShape::bsBox);
}

// Top and bottom lines give the same horizontal line, left and right the same vertical one; only
// shape_ remembers which was asked for.
void TBevel::SetShape(TBevelShape shape)
{
    shape_ = shape;
    auto* f = WidgetAs<QFrame>();
    switch (shape) {
    case TBevelShape::bsTopLine:
    case TBevelShape::bsBottomLine:
        f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case TBevelShape::bsLeftLine:
    case TBevelShape::bsRightLine:
        f->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    case TBevelShape::bsSpacer:
        f->setFrameStyle(QFrame::NoFrame);
        break;
    default:
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    }
}

// ---------------------------------------------------------------- TSplitter

TSplitter::TSplitter(TComponent* AOwner, Qt::Orientation orientation) : TWinControl(AOwner, new QSplitter(orientation))
{
    // A pane cannot be dragged shut to nothing. Qt emits splitterMoved for a moved handle but not
    // for setSizes, so SetPosition raises no OnMoved.
    Widget()->setChildrenCollapsible(false);
    QObject::connect(Widget(), &QSplitter::splitterMoved, Widget(), [this](int, int) {
        SafeCall([this] {
            if (OnMoved)
                OnMoved(this);
        });
    });
}

// The size of the first pane along the splitter's direction, or 0 while there is no pane.
int TSplitter::Position() const
{
    const QList<int> sizes = Widget()->sizes();
    return sizes.isEmpty() ? 0 : sizes.first();
}

// Gives the first pane the size and the second what remains: with panes of 100 and 300, a size of
// 150 gives 150 and 250. With fewer than two panes nothing happens, and the size is not remembered
// for later.
void TSplitter::SetPosition(int size)
{
    QList<int> sizes = Widget()->sizes();
    if (sizes.size() < 2)
        return;
    int total = 0;
    for (int s : sizes)
        total += s;
    // Before the first layout the pane sizes can all be 0; the splitter's own extent then serves
    // as the total.
    if (total <= 0)
        total = Widget()->orientation() == Qt::Horizontal ? Widget()->width() : Widget()->height();
    sizes[0] = std::max(0, size);
    sizes[1] = std::max(0, total - sizes[0]);
    Widget()->setSizes(sizes);
}

// ---------------------------------------------------------------- TScrollBox

int TControlScrollBar::Position() const
{
    QScrollBar* bar = orientation_ == Qt::Vertical ? area_->verticalScrollBar() : area_->horizontalScrollBar();
    return bar->value();
}

void TControlScrollBar::SetPosition(int value)
{
    QScrollBar* bar = orientation_ == Qt::Vertical ? area_->verticalScrollBar() : area_->horizontalScrollBar();
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

// The full length scrolled over, not the largest position: content of 500 in a view of 200 has a
// maximum of 300 and a page step of 200, which gives 500.
int TControlScrollBar::Range() const
{
    QScrollBar* bar = orientation_ == Qt::Vertical ? area_->verticalScrollBar() : area_->horizontalScrollBar();
    return bar->maximum() + bar->pageStep();
}

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner, new QScrollArea(detail::CreationParent())), inner_(new QWidget),
      vert_(Widget(), Qt::Vertical), horz_(Widget(), Qt::Horizontal)
{
    // The inner widget grows with the view. setWidget below hands it over to the scroll area,
    // which then owns it.
    Widget()->setWidgetResizable(true);
    Widget()->setFrameShape(QFrame::NoFrame);
    Widget()->setWidget(inner_);
    // Mouse events over a scroll area reach its viewport rather than the area itself, so the
    // viewport needs the hook too.
    HookWidget(Widget()->viewport());
    // A scroll box is never a stop of the keyboard, only its controls are.
    Widget()->setFocusPolicy(Qt::NoFocus);
}

void TScrollBox::ScrollInView(TControl* control)
{
    if (control && control->Handle())
        Widget()->ensureWidgetVisible(control->Handle());
}

bool TScrollBox::DoMouseWheel(TShiftState shift, int delta, int x, int y)
{
    // A handler that does not handle the wheel leaves Qt's scrolling.
    return TWinControl::DoMouseWheel(shift, delta, x, y);
}

// ---------------------------------------------------------------- TFlowPanel

TFlowPanel::TFlowPanel(TComponent* AOwner) : TPanel(AOwner)
{
    SetBevelOuter(TBevelCut::bvNone);
    // SetFlowStyle and Relayout cast the widget's layout to FlowLayout without a check, so the
    // panel must keep this layout for its whole life.
    detail::NewLayout<FlowLayout>(Widget());
}

void TFlowPanel::InsertControl(TControl* control)
{
    TPanel::InsertControl(control);
    // order_ also holds controls that have no widget, so an index here can differ from the item's
    // index in the layout.
    order_.push_back(control);
    if (control->Handle())
        Widget()->layout()->addWidget(control->Handle());
}

void TFlowPanel::RemoveControl(TControl* control)
{
    // Relayout calls into the controls in order_, so one that leaves must not stay listed.
    order_.erase(std::remove(order_.begin(), order_.end(), control), order_.end());
    TPanel::RemoveControl(control);
}

void TFlowPanel::SetFlowStyle(TFlowStyle style)
{
    style_ = style;
    // Every style other than fsTopBottomLeftRight is laid out left to right with wrapping.
    static_cast<FlowLayout*>(Widget()->layout())->topBottom = style == TFlowStyle::fsTopBottomLeftRight;
    Widget()->layout()->invalidate();
}

int TFlowPanel::GetControlIndex(TControl* control) const
{
    const auto it = std::find(order_.begin(), order_.end(), control);
    return it == order_.end() ? -1 : int(it - order_.begin());
}

// The index is the position the control ends at, counted after it was taken out. In A, B, C,
// moving A to 2 first leaves B, C, then gives B, C, A. A control not in the panel is ignored.
void TFlowPanel::SetControlIndex(TControl* control, int index)
{
    const int from = GetControlIndex(control);
    if (from < 0)
        return;
    order_.erase(order_.begin() + from);
    // The range is taken after the erase, so the size itself is allowed and means the end.
    index = std::clamp(index, 0, int(order_.size()));
    order_.insert(order_.begin() + index, control);
    Relayout();
}

void TFlowPanel::Relayout()
{
    std::vector<QWidget*> widgets;
    for (TControl* c : order_)
        if (c->Handle())
            widgets.push_back(c->Handle());
    static_cast<FlowLayout*>(Widget()->layout())->Reorder(widgets);
}

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner, new QWidget(detail::CreationParent())) { }

bool TTabSheet::PreviewEvent(QWidget* widget, QEvent* event)
{
    // Its widget came on screen (told by the control's own event hook: an object and a
    // filter installed on each sheet's widget cost more than a window's open needs).
    if (event->type() == QEvent::Show && widget == Handle())
        ShowingChanged();
    return TWinControl::PreviewEvent(widget, event);
}

// Leaves the page control before going away, so that pages_ and active_ keep no pointer to a
// destroyed sheet.
TTabSheet::~TTabSheet()
{
    BeginDestroy();
    if (pageControl_)
        pageControl_->RemovePage(this);
}

// Moves the sheet between page controls. RemovePage clears pageControl_ and InsertPage sets it
// again, so a null argument leaves the sheet without one.
void TTabSheet::SetPageControl(TPageControl* pc)
{
    if (pc == pageControl_)
        return;
    if (pageControl_)
        pageControl_->RemovePage(this);
    SetParent(pc);
    if (pc)
        pc->InsertPage(this);
}

void TTabSheet::SetCaption(const QString& caption)
{
    // Kept even without a page control, because InsertPage reads it when it makes the tab.
    caption_ = caption;
    if (pageControl_) {
        const int i = PageIndex();
        if (i >= 0)
            pageControl_->Widget()->setTabText(i, caption);
    }
}

void TTabSheet::SetTabVisible(bool value)
{
    tabVisible_ = value;
    if (pageControl_)
        pageControl_->SyncTabs();
}

// The position among all sheets, hidden tabs included, which is also Qt's tab index. It is -1
// without a page control.
int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    const auto& p = pageControl_->pages_;
    auto it = std::find(p.begin(), p.end(), this);
    return it == p.end() ? -1 : int(it - p.begin());
}

// Covers the case where the whole page control comes on screen with this sheet already active.
// During a switch syncing_ is set and the Show event is passed over, otherwise OnShow would run
// twice.
void TTabSheet::ShowingChanged()
{
    // A switch of the page control runs OnShow itself, once it has taken the sheet.
    if (pageControl_ && !pageControl_->syncing_ && pageControl_->active_ == this)
        DoShow();
}

void TTabSheet::DoShow()
{
    if (OnShow)
        SafeCall([this] { OnShow(this); });
}

void TTabSheet::SetPageIndex(int index)
{
    if (pageControl_)
        pageControl_->MovePage(this, index);
}

bool TTabSheet::ShowsControls() const { return !pageControl_ || pageControl_->ActivePage() == this; }

// The position among visible tabs only: with sheets A, B and C and B's tab hidden, C has PageIndex
// 2 but TabIndex 1. A sheet whose own tab is hidden gives -1.
int TTabSheet::TabIndex() const
{
    if (!pageControl_ || !tabVisible_)
        return -1;
    int n = 0;
    for (TTabSheet* s : pageControl_->pages_) {
        if (s == this)
            return n;
        if (s->tabVisible_)
            ++n;
    }
    return -1;
}

// ---------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner, new QTabWidget(detail::CreationParent()))
{
    SetTabStop(true);
    // QTabWidget keeps its pages in an inner stacked widget. AddSheet creates sheets directly in
    // it, and ChildWindowParent names it as their parent.
    stack_ = Widget()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The keyboard sits on the tab strip: its Tab goes through the class library's
    // dialog keys like any control's, not through Qt's own focus chain.
    HookWidget(Widget()->tabBar());
    // Qt emits this for changes made by code as well as by the user; syncing_ filters out the
    // former.
    QObject::connect(Widget(), &QTabWidget::currentChanged, Widget(), [this](int index) {
        if (syncing_)
            return;
        SafeCall([this, index] { UserSelects(index); });
    });
}

// The sheets' destructors call back into RemovePage, which needs pages_, so they must be destroyed
// here, before this class's members are gone.
TPageControl::~TPageControl()
{
    BeginDestroy();
    DestroyControls();
}

void TPageControl::InsertPage(TTabSheet* page)
{
    // Qt makes the first tab added current and emits currentChanged; the flag keeps that from
    // counting as the user's choice.
    syncing_ = true;
    pages_.push_back(page);
    page->pageControl_ = this;
    Widget()->addTab(page->Handle(), page->Caption());
    if (!active_)
        active_ = page;
    syncing_ = false;
    SyncTabs();
}

// Detaches the sheet without destroying it: Qt's removeTab leaves the page widget alive. The index
// is read before the erase, while pages_ and the tabs still agree.
void TPageControl::RemovePage(TTabSheet* page)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end())
        return;
    syncing_ = true;
    const int index = int(it - pages_.begin());
    if (Widget() && page->Handle())
        Widget()->removeTab(index);
    pages_.erase(it);
    page->pageControl_ = nullptr;
    syncing_ = false;
    // The pointer must not outlive the sheet's place here. It stays null until another sheet is
    // inserted or chosen.
    if (active_ == page)
        active_ = nullptr;
    if (!Destroying())
        SyncTabs();
}

// The index is the final position, clamped to the existing pages. Moving A to 2 in A, B, C gives
// B, C, A, and moveTab(0, 2) does the same to Qt's tabs, so both orders still agree.
void TPageControl::MovePage(TTabSheet* page, int index)
{
    const int from = page->PageIndex();
    if (from < 0)
        return;
    index = std::clamp(index, 0, PageCount() - 1);
    if (index == from)
        return;
    syncing_ = true;
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + index, page);
    Widget()->tabBar()->moveTab(from, index);
    syncing_ = false;
    SyncTabs();
}

// Carries each sheet's tab visibility and the active sheet over to Qt. It must run after every
// change to pages_ or to a sheet's visibility; if the active sheet changes on the way, the new one
// gets its OnShow.
void TPageControl::SyncTabs()
{
    if (!Widget())
        return;
    TTabSheet* const old = active_;
    // Hiding the current tab makes Qt choose another and emit currentChanged, which must not reach
    // UserSelects.
    syncing_ = true;
    for (size_t i = 0; i < pages_.size(); ++i)
        Widget()->setTabVisible(int(i), pages_[i]->tabVisible_);
    // A hidden active sheet gives way to the tab Qt shows instead.
    if (active_ && !active_->tabVisible_) {
        const int current = Widget()->currentIndex();
        // Qt's own choice is taken only if that sheet's tab is visible; otherwise the next visible
        // one is searched for, and with none left active_ becomes null.
        if (current >= 0 && current < PageCount() && pages_[size_t(current)]->tabVisible_)
            active_ = pages_[size_t(current)];
        else
            active_ = FindNextPage(active_, true, true);
    }
    if (active_)
        Widget()->setCurrentIndex(active_->PageIndex());
    syncing_ = false;
    // The Show event that came while syncing_ was set was passed over, so OnShow is run here. With
    // no previous active sheet it is not.
    if (active_ && active_ != old && old && active_->Handle()->isVisible())
        active_->DoShow();
}

// A choice made by code: it raises OnShow for a newly shown sheet, but neither OnChanging nor
// OnChange. A sheet of another page control is ignored, and null means no active sheet.
void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->pageControl_ != this)
        return;
    TTabSheet* const old = active_;
    active_ = page;
    syncing_ = true;
    {
        // Qt shows the sheet it makes current and lays its controls out at once, even in
        // a page control that is not on screen, for the size the sheet has then; shown
        // with its page, the sheet is laid out again for its real size. Held back, its
        // layout waits for that.
        QPointer<QLayout> held = page && !Widget()->isVisible() ? page->Handle()->layout() : nullptr;
        // held stays set only if the layout was enabled before, so one that was already disabled
        // is not switched on afterwards.
        if (held && held->isEnabled())
            held->setEnabled(false);
        else
            held = nullptr;
        Widget()->setCurrentIndex(page ? page->PageIndex() : -1);
        if (held)
            held->setEnabled(true);
    }
    syncing_ = false;
    if (page && page != old && page->Handle()->isVisible())
        page->DoShow();
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

// An index out of range leaves no active sheet instead of being clamped.
void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

QWidget* TPageControl::ChildWindowParent(const TControl* child) const
{
    return stack_ && dynamic_cast<const TTabSheet*>(child) ? stack_ : ClientWidget();
}

// The sheet belongs to the page control's owner, or to the page control itself if it has none. The
// caption is set before SetPageControl, so the tab is created with it.
TTabSheet* TPageControl::AddSheet(const QString& name, const QString& caption)
{
    TTabSheet* sheet;
    {
        // Made where its tab keeps it: a window made without a parent costs Qt a
        // top-level window's data, and went into the tab widget, then into its stack.
        TCreateIn in(stack_);
        sheet = new TTabSheet(Owner() ? Owner() : this);
    }
    if (!name.isEmpty())
        sheet->SetName(name);
    sheet->SetCaption(caption);
    sheet->SetPageControl(this);
    return sheet;
}

// Entered from Qt's signal and from SelectNextPage. On a click from A to B, Qt already shows B;
// AllowTabChange goes back to A, asks OnChanging, then shows B. Only then does active_ become B,
// followed by B's OnShow and the control's OnChange.
void TPageControl::UserSelects(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    TTabSheet* target = pages_[size_t(index)];
    if (target == active_)
        return;
    // Without an active sheet the old index is -1, and there is no tab to go back to.
    auto show = [this](int i) {
        if (i >= 0)
            Widget()->setCurrentIndex(i);
    };
    if (!AllowTabChange(this, OnChanging, syncing_, show, active_ ? active_->PageIndex() : -1, index))
        return;
    active_ = target;
    if (target->Handle()->isVisible())
        target->DoShow();
    if (OnChange)
        OnChange(this);
}

// Searches from the sheet after current, wrapping at the ends, and looks at current itself last,
// so it can return current when nothing else fits. Of 3 pages, forward from 2 gives (2 + 1) % 3 =
// 0 and backward from 0 gives (0 + 3 - 1) % 3 = 2.
TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const
{
    const int count = PageCount();
    if (count == 0)
        return nullptr;
    int start = current ? current->PageIndex() : -1;
    // With no current sheet the start is chosen so that the first step lands on page 0 going
    // forward, or on the last page going back.
    if (start < 0)
        start = goForward ? count - 1 : 0;
    int i = start;
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* s = pages_[size_t(i)];
        if (!checkTabVisible || s->TabVisible())
            return s;
    } while (i != start);
    return nullptr;
}

// Behaves like a click on the tab, so OnChanging can refuse it. If the search comes back to the
// active sheet, UserSelects does nothing.
void TPageControl::SelectNextPage(bool goForward)
{
    if (TTabSheet* next = FindNextPage(active_, goForward, true))
        UserSelects(next->PageIndex());
}

// ---------------------------------------------------------------- TTabControl

TTabControl::TTabControl(TComponent* AOwner) : TWinControl(AOwner, new QWidget), bar_(new QTabBar), client_(new QWidget)
{
    // Here a tab is only a string in tabs_: all tabs share the one client_ area below the bar, so
    // changing what it shows is left to OnChange.
    SetTabStop(true);
    auto* box = detail::NewLayout<QVBoxLayout>(Handle());
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar_);
    box->addWidget(client_, 1);
    client_->setAutoFillBackground(false);
    HookWidget(bar_);
    tabs_.OnChange = [this] { TabsChanged(); };
    QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int index) {
        if (syncing_)
            return;
        SafeCall([this, index] { UserSelects(index); });
    });
}

// Rebuilds the whole bar after a change to the string list, without raising OnChanging or
// OnChange.
void TTabControl::TabsChanged()
{
    syncing_ = true;
    while (bar_->count() > 0)
        bar_->removeTab(0);
    for (int i = 0; i < tabs_.Count(); ++i)
        bar_->addTab(tabs_[i]);
    // Keeps the index within the list: index 2 becomes 1 when two tabs are left and -1 when none
    // is. The first tab added to an empty list is selected at once.
    if (tabIndex_ >= tabs_.Count())
        tabIndex_ = tabs_.Count() - 1;
    if (tabIndex_ < 0 && tabs_.Count() > 0)
        tabIndex_ = 0;
    bar_->setCurrentIndex(tabIndex_);
    syncing_ = false;
}

// A choice made by code, so no event is raised. An index outside the list is taken as -1, no tab.
void TTabControl::SetTabIndex(int index)
{
    if (index < -1 || index >= tabs_.Count())
        index = -1;
    tabIndex_ = index;
    syncing_ = true;
    bar_->setCurrentIndex(index);
    syncing_ = false;
}

void TTabControl::UserSelects(int index)
{
    if (index == tabIndex_)
        return;
    if (!AllowTabChange(
            this, OnChanging, syncing_, [this](int i) { bar_->setCurrentIndex(i); }, tabIndex_, index))
        return;
    tabIndex_ = index;
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner, new SpeedWidget(this, detail::CreationParent()))
{
    Widget()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(Widget(), &QToolButton::clicked, Widget(), [this] { SafeCall([this] { Click(); }); });
}

QString TSpeedButton::Caption() const { return Widget()->text(); }
void TSpeedButton::SetCaption(const QString& caption) { Widget()->setText(caption); }

// down_ is set before the siblings are released. Each of them gets SetDown(false), which skips the
// sibling loop, so the calls go no deeper.
void TSpeedButton::SetDown(bool value)
{
    if (down_ == value)
        return;
    down_ = value;
    // Qt ignores setChecked on a button that is not checkable, so this comes first. A button of
    // group 0 is checkable only while it is down.
    Widget()->setCheckable(groupIndex_ != 0 || value);
    {
        QSignalBlocker block(Widget());
        Widget()->setChecked(value);
    }
    // Buttons of one group in one parent: only one is down.
    if (value && groupIndex_ != 0 && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
                b && b != this && b->groupIndex_ == groupIndex_)
                b->SetDown(false);
}

void TSpeedButton::SetFlat(bool v) { Widget()->setAutoRaise(v); }
void TSpeedButton::SetGlyph(const QIcon& icon) { Widget()->setIcon(icon); }

void TSpeedButton::ActionChanged()
{
    if (!Action())
        return;
    SetHint(Action()->Hint());
    SetEnabled(Action()->Enabled());
    SetVisible(Action()->Visible());
    // A button that already has a caption or a picture keeps its look; only a bare one takes the
    // action's caption.
    if (Caption().isEmpty() && Widget()->icon().isNull())
        SetCaption(Action()->Caption());
}

// ---------------------------------------------------------------- TMaskEdit

TMaskEdit::TMaskEdit(TComponent* AOwner) : TEdit(AOwner) { }

// Translates a mask of the form "mask;save;blank" into Qt's syntax. "!99/99/00;1;_" is cut at the
// first ';' that is not escaped and becomes "00/00/99;_", with keepLiterals true. keepLiterals may
// be null.
QString TMaskEdit::ToQtMask(const QString& editMask, bool* keepLiterals)
{
    const QStringList parts = editMask.split(QLatin1Char(';'));
    // A ';' escaped by '\' belongs to the mask; rebuild the mask part first.
    QString mask = editMask;
    // Used when the fields after the mask are left out: literals are kept and the blank is an
    // underscore.
    QString save = QStringLiteral("1");
    QString blank = QStringLiteral("_");
    int sep = -1;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (mask[i] == QLatin1Char(';')) {
            sep = i;
            break;
        }
    }
    if (sep >= 0) {
        const QStringList rest = mask.mid(sep + 1).split(QLatin1Char(';'));
        mask = mask.left(sep);
        if (!rest.isEmpty())
            save = rest[0];
        if (rest.size() > 1 && !rest[1].isEmpty())
            blank = rest[1].left(1);
    }
    // Only a save field of exactly "0" drops the literals; an empty field or another value keeps
    // them.
    if (keepLiterals)
        *keepLiterals = save != QLatin1String("0");
    // Characters with a meaning in Qt's masks. One that is a literal in the source mask needs a
    // backslash: a plain D becomes "\D", while '/' passes unchanged.
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}");
    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        // Dropped, because in a Qt mask '!' would switch case conversion off.
        case '!':
            break;
        case '>':
            if (i + 1 < mask.size() && mask[i + 1] == QLatin1Char('<')) {
                out += QLatin1Char('!');
                ++i;
            } else
                out += QLatin1Char('>');
            break;
        case '<':
            out += QLatin1Char('<');
            break;
        case 'L':
            out += QLatin1Char('A');
            break;
        case 'l':
            out += QLatin1Char('a');
            break;
        case 'A':
            out += QLatin1Char('N');
            break;
        case 'a':
            out += QLatin1Char('n');
            break;
        case 'C':
            out += QLatin1Char('X');
            break;
        case 'c':
            out += QLatin1Char('x');
            break;
        // The two digits trade places: here '0' is a required digit and '9' an optional one, and
        // in Qt's masks it is the other way round.
        case '0':
            out += QLatin1Char('9');
            break;
        case '9':
            out += QLatin1Char('0');
            break;
        case '#':
            out += QLatin1Char('#');
            break;
        case '_':
            out += QLatin1Char(' ');
            break;
        // The next character is a literal whatever it is: "\A" stays "\A" because Qt knows A too,
        // and "\-" becomes "-". A backslash at the very end adds nothing.
        case '\\':
            if (i + 1 < mask.size()) {
                const QChar lit = mask[++i];
                if (qtMeta.contains(lit))
                    out += QLatin1Char('\\');
                out += lit;
            }
            break;
        default:
            if (qtMeta.contains(c))
                out += QLatin1Char('\\');
            out += c;
            break;
        }
    }
    (void)parts;
    // An empty result switches the mask off; with the blank appended it would no longer be empty.
    if (out.isEmpty())
        return QString();
    return out + QLatin1Char(';') + blank;
}

void TMaskEdit::SetEditMask(const QString& mask)
{
    editMask_ = mask;
    Widget()->setInputMask(ToQtMask(mask, &keepLiterals_));
}

QString TMaskEdit::EditText() const { return Widget()->displayText(); }

void TMaskEdit::SetEditText(const QString& text) { TEdit::SetCaption(text); }

// The value callers read. The literals are taken out only when there is a mask and its save field
// was "0".
QString TMaskEdit::Caption() const
{
    if (editMask_.isEmpty() || keepLiterals_)
        return Widget()->text();
    return TextWithoutLiterals(Widget());
}

// Walks Qt's mask and the text side by side and keeps the characters at input positions: mask
// "99.99" with text "12.34" gives "1234".
QString TMaskEdit::TextWithoutLiterals(const QLineEdit* line)
{
    const QString shown = line->text();
    const QString qtMask = line->inputMask().section(QLatin1Char(';'), 0, 0);
    QString out;
    int pos = 0;
    for (int i = 0; i < qtMask.size() && pos < shown.size(); ++i) {
        const QChar m = qtMask[i];
        // Case switches have no character in the text, so pos stays where it is.
        if (m == QLatin1Char('>') || m == QLatin1Char('<') || m == QLatin1Char('!'))
            continue;
        // An escaped literal is two characters in the mask but one in the text.
        if (m == QLatin1Char('\\')) {
            ++i;
            ++pos;
            continue;
        }
        if (QStringLiteral("AaNnXx90Dd#HhBb").contains(m))
            out += shown[pos];
        ++pos;
    }
    return out.trimmed();
}

// ---------------------------------------------------------------- TSpinEdit

TSpinEdit::TSpinEdit(TComponent* AOwner) : TWinControl(AOwner, new QSpinBox(detail::CreationParent()))
{
    SetTabStop(true);
    Widget()->setFocusPolicy(Qt::StrongFocus); // a wheel does not focus it (see TComboBox)
    SetShowArrows(false); // arrows only where a page asks for them
    ApplyRange();
    // The keyboard focus sits in the spin box's inner line edit, so its events have to be hooked
    // as well.
    if (auto* edit = Widget()->findChild<QLineEdit*>())
        HookWidget(edit);
    QObject::connect(Widget(), &QSpinBox::valueChanged, Widget(), [this](int) { SafeCall([this] { Change(); }); });
}

// Qt moves a value outside the new range to the nearest limit; the blocker keeps that from raising
// OnChange.
void TSpinEdit::ApplyRange()
{
    QSignalBlocker block(Widget());
    // Both limits at 0 mean no limits. A maximum below the minimum is raised to it: after
    // SetMinValue(5) with the maximum still 0 the range is 5 to 5, until SetMaxValue(10) makes it
    // 5 to 10.
    if (min_ == 0 && max_ == 0)
        Widget()->setRange(INT_MIN, INT_MAX);
    else
        Widget()->setRange(min_, std::max(min_, max_));
}

int TSpinEdit::Value() const { return Widget()->value(); }

void TSpinEdit::SetValue(int value)
{
    if (value == Widget()->value())
        return;
    Widget()->setValue(value);
}

void TSpinEdit::SetMinValue(int v)
{
    min_ = v;
    ApplyRange();
}

void TSpinEdit::SetMaxValue(int v)
{
    max_ = v;
    ApplyRange();
}

int TSpinEdit::Increment() const { return Widget()->singleStep(); }
void TSpinEdit::SetIncrement(int v) { Widget()->setSingleStep(v); }

void TSpinEdit::SetShowArrows(bool v)
{
    Widget()->setButtonSymbols(v ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

void TSpinEdit::SetReadOnly(bool v) { Widget()->setReadOnly(v); }

// Switches a control between editing and read-only display. Edits and spin edits become read-only
// but stay enabled; other controls are disabled. Going back makes the control a tab stop with the
// window colour, whatever it had before. Clearing happens only on the way to read-only.
void SetReadOnlyLook(TWinControl* control, bool readOnly, TLookClear clear)
{
    if (readOnly && clear == TLookClear::Clear)
        control->SetCaption(QString());
    if (auto* edit = dynamic_cast<TCustomEdit*>(control))
        edit->SetReadOnly(readOnly);
    else if (auto* spin = dynamic_cast<TSpinEdit*>(control))
        spin->SetReadOnly(readOnly);
    else
        control->SetEnabled(!readOnly);
    control->SetTabStop(!readOnly);
    control->SetColor(readOnly ? clBtnFace : clWindow);
}

QString TSpinEdit::Caption() const { return Widget()->text(); }

// Text that is not a number counts as 0, and Qt then brings the value into the range.
void TSpinEdit::SetCaption(const QString& text) { SetValue(StrToIntDef(text.trimmed(), 0)); }

void TSpinEdit::Change()
{
    Changed();
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TDateEdit

namespace {
// Stands for "no date", as QDateEdit always holds one. It has to be the minimum date too, since Qt
// shows the special value text only at the minimum.
const QDate kEmptyDate(1752, 9, 14);
}

TDateEdit::TDateEdit(TComponent* AOwner) : TWinControl(AOwner, new QDateEdit(detail::CreationParent()))
{
    SetTabStop(true);
    Widget()->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Widget()->setCalendarPopup(true);
    Widget()->setMinimumDate(kEmptyDate);
    Widget()->setSpecialValueText(QStringLiteral(" "));
    {
        QSignalBlocker block(Widget());
        Widget()->setDate(kEmptyDate);
    }
    if (auto* edit = Widget()->findChild<QLineEdit*>())
        HookWidget(edit);
    QObject::connect(Widget(), &QDateEdit::dateChanged, Widget(), [this](const QDate& d) {
        // Updated before Change runs, so an OnChange handler already gets the right answer from
        // Date().
        empty_ = d == kEmptyDate;
        SafeCall([this] { Change(); });
    });
}

QDate TDateEdit::Date() const { return empty_ ? QDate() : Widget()->date(); }

// An invalid date, or one not after kEmptyDate, empties the control. Setting the date already
// shown raises no OnChange.
void TDateEdit::SetDate(const QDate& date)
{
    if (!date.isValid() || date <= kEmptyDate) {
        Clear();
        return;
    }
    if (!empty_ && date == Widget()->date())
        return;
    Widget()->setDate(date);
}

// empty_ is not set here: the change to kEmptyDate emits dateChanged, whose handler sets it and
// raises OnChange.
void TDateEdit::Clear()
{
    if (empty_)
        return;
    Widget()->setDate(kEmptyDate);
}

QString TDateEdit::Caption() const
{
    return empty_ ? QString() : Widget()->date().toString(QStringLiteral("dd.MM.yyyy"));
}

// Text that gives no valid date, such as "31.02.2024" or an empty string, empties the control.
void TDateEdit::SetCaption(const QString& text)
{
    SetDate(QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy")));
}

void TDateEdit::Change()
{
    Changed();
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TImageList

int TImageList::Add(const QIcon& icon)
{
    icons_.push_back(icon);
    return Count() - 1;
}

// An index out of range, such as -1, gives a null icon.
QIcon TImageList::Icon(int index) const { return index >= 0 && index < Count() ? icons_[size_t(index)] : QIcon(); }

} // namespace vcl
