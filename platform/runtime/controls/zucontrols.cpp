/*
 * Keeps the checked, bold and selection settings of three small controls in step with the Qt
 * widgets that show them.
 */
#include "platform/runtime/controls/zucontrols.h"

#include <QSignalBlocker>

namespace Zucontrols {

void TZuFieldLabel::SetRequired(bool v)
{
    required_ = v;
    QFont f = Widget()->font();
    f.setBold(v);
    Widget()->setFont(f);
}

TZuGroupBox::TZuGroupBox(vcl::TComponent* AOwner) : vcl::TGroupBox(AOwner)
{
    QObject::connect(
        Widget(), &QGroupBox::clicked, Widget(), [this](bool on) { vcl::SafeCall([this, on] { SetChecked(on); }); });
}

bool TZuGroupBox::Checkable() const { return Widget()->isCheckable(); }

void TZuGroupBox::SetCheckable(bool v)
{
    QSignalBlocker block(Widget());
    // Qt checks a group box as it becomes checkable, so the stored state is put back, with signals
    // blocked.
    Widget()->setCheckable(v);
    Widget()->setChecked(checked_);
}

void TZuGroupBox::SetChecked(bool v)
{
    // On a user's click Qt has already toggled the widget, so the test is against checked_.
    if (v == checked_)
        return;
    checked_ = v;
    {
        QSignalBlocker block(Widget());
        Widget()->setChecked(v);
    }
    Click();
}

void TZuGroupBox::Click()
{
    Changed();
    vcl::TGroupBox::Click();
}

} // namespace Zucontrols

namespace Zutreeview {

TZuTreeView::TZuTreeView(vcl::TComponent* AOwner) : vcl::TTreeView(AOwner)
{
    SetRightClickSelect(true);
    SetShowLines(false);
}

} // namespace Zutreeview
