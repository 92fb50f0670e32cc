#pragma once
// The layout builder's own boxes: Qt boxes that remember whether a control that fills
// the space (a memo, a tree, a control added with a stretch) was put in, without a
// dynamic property (made and looked up by name at every control the builder adds).
#include <QBoxLayout>

namespace vcl::detail {

struct TFillsSpace {
    bool filled = false;
};

// The box a windowed control's children go into (TWinControl::ChildLayout).
class TBuilderVBox : public QVBoxLayout, public TFillsSpace {
public:
    using QVBoxLayout::QVBoxLayout;
};

// A row or column the builder nests (TLayout::Row, TLayout::Column).
class TBuilderBox : public QBoxLayout, public TFillsSpace {
public:
    using QBoxLayout::QBoxLayout;
};

} // namespace vcl::detail
