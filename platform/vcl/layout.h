#pragma once
// The layout builder: a page says what goes top to bottom, in which group box, tab,
// panel or row, with which captions; Qt layouts place it. No pixel coordinates, except
// minimum sizes.
//
//   TLayout lay(this);                                   // the form, top to bottom
//   cbUse = lay.Add<TCheckBox>("cbUse", "Подписывать");  // owned by the form
//   auto grp = lay.Group("grbSite", "Кассовое обслуживание:");
//   edtSite = grp.Labeled<TEdit>("edtSite", "Сайт:", TLabelPos::Above);
//   auto row = lay.Row();
//   row.Label("Срок (дней):");
//   edtDays = row.Add<TEdit>("edtDays");
//   row.Stretch();
//   auto pc = lay.Add<TPageControl>("PC");
//   TLayout main = TLayout::Sheet(pc, "tsMain", "Основные настройки");
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <utility>

namespace vcl {

enum class TLabelPos { Left, Above };

class TLayout {
public:
    // Children of the container, top to bottom. Controls made here are owned by
    // `owner`, by default the container's form or frame.
    explicit TLayout(TWinControl* container, TComponent* owner = nullptr);

    // A new control: owned, parented, named, captioned and placed.
    template <class T> T* Add(const QString& name = {}, const QString& caption = {}, int stretch = 0)
    {
        T* c = Make<T>();
        Setup(c, name, caption);
        Place(c, stretch);
        return c;
    }
    // A control made elsewhere (a frame, a runtime package control).
    TControl* Place(TControl* control, int stretch = 0);
    TLabel* Label(const QString& caption, const QString& name = {});
    // A label for the control, beside it or above it; the label's FocusControl is it.
    template <class T>
    T* Labeled(const QString& name, const QString& caption, TLabelPos pos = TLabelPos::Left, int stretch = 1)
    {
        T* c = Make<T>();
        Setup(c, name, QString());
        PlaceLabeled(c, caption, pos, stretch);
        return c;
    }

    // A control made elsewhere with its label beside or above it (the label's
    // FocusControl is it); `wrap` lets a long caption break into lines instead of
    // widening the page. Beside its label a control of stretch 0 keeps its width and
    // the rest of the line stays empty. In a grid: the label's cell, then the control's.
    TLabel* PlaceLabeled(
        TControl* control, const QString& caption, TLabelPos pos = TLabelPos::Left, int stretch = 1, bool wrap = false);

    // Nested layouts.
    TLayout Row();
    TLayout Column();
    TLayout Group(const QString& name, const QString& caption);
    TLayout Panel(const QString& name = {}, TBevelCut bevel = TBevelCut::bvNone);
    TLayout ScrollBox(const QString& name);
    TLayout Flow(const QString& name = {});
    // A grid: Add fills the next cell of the current row; NextRow starts a new one.
    TLayout Grid();
    TLayout& NextRow();
    // Two panes with a splitter between them.
    std::pair<TLayout, TLayout> Split(const QString& name, Qt::Orientation orientation = Qt::Horizontal);
    // A tab sheet of the page control, its content top to bottom.
    static TLayout Sheet(TPageControl* pages, const QString& name, const QString& caption);

    void Stretch(int factor = 1);
    void Space(int pixels);
    TLayout& Margins(int left, int top, int right, int bottom);
    TLayout& Spacing(int pixels);
    // The container's minimum size.
    TLayout& MinSize(int width, int height);
    // A grid: how the columns share spare width (the label column of a form grid takes
    // it all with ColumnStretch(0, 1)).
    TLayout& ColumnStretch(int column, int stretch);
    // A control of a fixed width (a short numeric edit), in pixels at the design text height.
    static TControl* FixedWidth(TControl* control, int width);

    TWinControl* Container() const { return container_; }
    TComponent* Owner() const { return owner_; }
    QLayout* QtLayout() const { return box_ ? static_cast<QLayout*>(box_) : static_cast<QLayout*>(grid_); }

private:
    TLayout(TWinControl* container, TComponent* owner, QBoxLayout* box, QGridLayout* grid);
    // A control whose window is made in the container, which Setup gives it next.
    template <class T> T* Make()
    {
        TCreateIn in(container_);
        return new T(owner_);
    }
    TLayout Box(QBoxLayout::Direction direction);
    void Setup(TControl* c, const QString& name, const QString& caption);
    void AddWidget(QWidget* w, int stretch);
    void AddLayout(QLayout* l, int stretch = 0);

    TWinControl* container_;
    TComponent* owner_;
    QBoxLayout* box_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int row_ = 0;
    int column_ = 0;
};

} // namespace vcl
