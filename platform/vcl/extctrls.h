#pragma once
// Containers and the less common editors: panels, bevels, splitters, scroll boxes,
// flow panels, page controls with tab sheets, tab controls, speed buttons, mask edits,
// spin edits, date edits, image lists.
//
// Page controls: ActivePage set from code runs no event; a user's choice of a tab
// runs OnChanging (the old page still active; AllowChange := false keeps it), then
// OnChange. Tab controls behave the same way with TabIndex.
#include "platform/rtl/classes.h"
#include "platform/vcl/stdctrls.h"

#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QIcon>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace vcl {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    QString Caption() const override { return caption_; }
    void SetCaption(const QString& caption) override;
    void SetBevelOuter(TBevelCut cut);
    QFrame* Widget() const { return WidgetAs<QFrame>(); }

private:
    QString caption_;
    QLabel* captionLabel_ = nullptr;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    void SetShape(TBevelShape shape);

private:
    TBevelShape shape_ = TBevelShape::bsBox;
};

// Two panes side by side (or one above the other); Position is the first pane's size.
class TSplitter : public TWinControl {
public:
    TSplitter(TComponent* AOwner, Qt::Orientation orientation = Qt::Horizontal);
    int Position() const;
    void SetPosition(int size);
    TNotifyEvent OnMoved;
    QSplitter* Widget() const { return WidgetAs<QSplitter>(); }
    // Child controls become the panes in the order they are parented.
};

class TControlScrollBar {
public:
    explicit TControlScrollBar(QScrollArea* area, Qt::Orientation o) : area_(area), orientation_(o) { }
    int Position() const;
    void SetPosition(int value);
    int Range() const;

private:
    QScrollArea* area_;
    Qt::Orientation orientation_;
};

class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    QWidget* ClientWidget() const override { return inner_; }
    TControlScrollBar& VertScrollBar() { return vert_; }
    TControlScrollBar& HorzScrollBar() { return horz_; }
    // Scrolls so the control is visible.
    void ScrollInView(TControl* control);
    QScrollArea* Widget() const { return WidgetAs<QScrollArea>(); }

protected:
    bool DoMouseWheel(TShiftState shift, int delta, int x, int y) override;

private:
    QWidget* inner_;
    TControlScrollBar vert_;
    TControlScrollBar horz_;
};

enum class TFlowStyle {
    fsLeftRightTopBottom, // left to right, wrapping to the next line
    fsTopBottomLeftRight, // one control a line, top to bottom
};

// Children flow in their index order: left to right wrapping to the next line, or top
// to bottom. A child's index is its place in that order.
class TFlowPanel : public TPanel {
public:
    explicit TFlowPanel(TComponent* AOwner);
    QWidget* ClientWidget() const override { return Handle(); }

    TFlowStyle FlowStyle() const { return style_; }
    void SetFlowStyle(TFlowStyle style);
    // The child's position in the flow; -1 when the control is not a child.
    int GetControlIndex(TControl* control) const;
    // Moves the child to that position (clamped to the children); the others keep
    // their order. A control that is not a child is left alone.
    void SetControlIndex(TControl* control, int index);
    // The children in flow order.
    std::vector<TControl*> FlowOrder() const { return order_; }

protected:
    void InsertControl(TControl* control) override;
    void RemoveControl(TControl* control) override;

private:
    void Relayout();
    TFlowStyle style_ = TFlowStyle::fsLeftRightTopBottom;
    std::vector<TControl*> order_;
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pc);
    QString Caption() const override { return caption_; }
    void SetCaption(const QString& caption) override;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    int PageIndex() const;
    // Moves the sheet to that position among its page control's sheets (clamped to
    // the first and last); the active sheet stays active.
    void SetPageIndex(int index);
    // Position among the visible tabs, -1 when hidden.
    int TabIndex() const;
    // Only the active sheet of a page control has its controls on screen: the others'
    // controls take no focus and are no stops of the tab order.
    bool ShowsControls() const override;

    // The sheet comes on screen: it becomes the active sheet of a page control that is
    // showing, or the form around the active sheet is shown. Code and user alike.
    TNotifyEvent OnShow;

    // Runs OnShow (an exception goes to the error box).
    void DoShow();
    // The sheet's widget came on screen.
    void ShowingChanged();

protected:
    bool PreviewEvent(QWidget* widget, QEvent* event) override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    QString caption_;
    bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Pages(int i) const { return pages_.at(size_t(i)); }
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // A new sheet owned by the page control's owner.
    TTabSheet* AddSheet(const QString& name, const QString& caption);
    // The sheet after (or before) the current one among visible tabs.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward);

    TAllowEvent OnChanging;
    TNotifyEvent OnChange;
    QTabWidget* Widget() const { return WidgetAs<QTabWidget>(); }

    // A user's choice of a tab: OnChanging, then the change and OnChange.
    void UserSelects(int tabIndex);

    // A sheet's window goes into the tab widget's stack of pages, where its tab keeps it.
    QWidget* ChildWindowParent(const TControl* child) const override;

private:
    friend class TTabSheet;
    QWidget* stack_ = nullptr; // the tab widget's stack of pages
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void SyncTabs();
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    bool syncing_ = false;
};

class TTabControl : public TWinControl {
public:
    explicit TTabControl(TComponent* AOwner);
    TStrings& Tabs() { return tabs_; }
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int index);
    QWidget* ClientWidget() const override { return client_; }
    TAllowEvent OnChanging;
    TNotifyEvent OnChange;
    QTabBar* TabBar() const { return bar_; }
    void UserSelects(int index);

private:
    void TabsChanged();
    TStringList tabs_;
    QTabBar* bar_;
    QWidget* client_;
    int tabIndex_ = -1;
    bool syncing_ = false;
};

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    bool Down() const { return down_; }
    void SetDown(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v) { groupIndex_ = v; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    void SetFlat(bool v);
    void SetGlyph(const QIcon& icon);
    void ActionChanged() override;
    QToolButton* Widget() const { return WidgetAs<QToolButton>(); }

private:
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
};

// An edit with the class library's edit mask ("!99/99/0000;1;_": the mask, whether
// literals are kept in Text, the blank character).
class TMaskEdit : public TEdit {
public:
    explicit TMaskEdit(TComponent* AOwner);
    QString EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask);
    // The text as shown, blanks and literals included.
    QString EditText() const;
    void SetEditText(const QString& text);
    // Text: with literals when the mask keeps them, without blanks.
    QString Caption() const override;
    // The Qt input mask for a class-library edit mask.
    static QString ToQtMask(const QString& editMask, bool* keepLiterals = nullptr);
    // A masked line edit's text with only what was typed into the mask's positions
    // (the Text of a mask that does not keep its literals); other editors use it too.
    static QString TextWithoutLiterals(const QLineEdit* line);

private:
    QString editMask_;
    bool keepLiterals_ = true;
};

class TSpinEdit : public TWinControl {
public:
    explicit TSpinEdit(TComponent* AOwner);
    int Value() const;
    void SetValue(int value);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    // Both 0: no limits, as the class library has it.
    void SetMinValue(int v);
    void SetMaxValue(int v);
    int Increment() const;
    void SetIncrement(int v);
    void SetShowArrows(bool v);
    void SetReadOnly(bool v);
    QString Caption() const override;
    void SetCaption(const QString& text) override;
    TNotifyEvent OnChange;
    void Change();
    QSpinBox* Widget() const { return WidgetAs<QSpinBox>(); }

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    void ApplyRange();
    int min_ = 0;
    int max_ = 0;
};

class TDateEdit : public TWinControl {
public:
    explicit TDateEdit(TComponent* AOwner);
    QDate Date() const;
    void SetDate(const QDate& date);
    // An empty date edit shows nothing and reads a null date.
    bool Empty() const { return empty_; }
    void Clear();
    QString Caption() const override;
    void SetCaption(const QString& text) override;
    TNotifyEvent OnChange;
    void Change();
    QDateEdit* Widget() const { return WidgetAs<QDateEdit>(); }

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    bool empty_ = true;
};

// Whether taking the read-only look also empties the field.
enum class TLookClear { Keep, Clear };

// The look of a field the user may not change: read-only, out of the tab order and
// greyed (the button face colour); false gives the usual editable look back. Edits,
// memos and spin edits; any other control is disabled instead. With Clear the field is
// emptied as it becomes read-only (a reference edit loses its value); the editable
// look does not give the text back.
void SetReadOnlyLook(TWinControl* control, bool readOnly = true, TLookClear clear = TLookClear::Keep);

// Images by index, for trees and buttons.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner) : TComponent(AOwner) { }
    int Count() const { return int(icons_.size()); }
    int Add(const QIcon& icon);
    QIcon Icon(int index) const;
    void Clear() { icons_.clear(); }

private:
    std::vector<QIcon> icons_;
};

} // namespace vcl
