#include "pages/paydoc/DescRuleTemplate_Form.h"

#include "pages/base/StdPayRecRuleDoc_Form.h"
#include "pages/base/descriptionmenu.h"

using namespace StdOrvane_Form;

namespace DescRuleTemplate_Form {

TKeyRow KeyRowOf(const TTemplateRow& t)
{
    return TKeyRow{.name = t.key,
        .control = t.edit,
        .kind = TControlKind::Edit,
        .caption = t.label,
        .label = vcl::TLabelPos::Above,
        .rule = TKeyRule::Text,
        .visible = !t.hidden};
}

TKeyRows KeyRows(const TTable& table)
{
    std::vector<TKeyRow> rows;
    for (const TEntry& e : table) {
        if (const auto* t = std::get_if<TTemplateRow>(&e.entry))
            rows.push_back(KeyRowOf(*t));
        else
            rows.push_back(std::get<TKeyRow>(e.entry));
    }
    return TKeyRows(std::move(rows));
}

std::vector<TTemplateRow> Templates(const TTable& table)
{
    std::vector<TTemplateRow> out;
    for (const TEntry& e : table)
        if (const auto* t = std::get_if<TTemplateRow>(&e.entry))
            out.push_back(*t);
    return out;
}

TLayoutList PlainLayout(const TTable& table)
{
    TLayoutList layout;
    for (const TKeyRow& r : KeyRows(table))
        layout.push_back(TPlace(r.control));
    layout.push_back(Stretch());
    return layout;
}

} // namespace DescRuleTemplate_Form

TDescRuleTemplateForm::TDescRuleTemplateForm(vcl::TComponent* AOwner, const DescRuleTemplate_Form::TTable& table,
    const TLayoutList& layout, const TContainerMaker& container)
    : TStdOrvaneForm(AOwner), FTable(table)
{
    BuildPage(container ? container(*this) : this, this, DescRuleTemplate_Form::KeyRows(table), layout, Keys());
    // A hidden template goes with its label: the user never meets it, its value is
    // carried as stored.
    for (const auto& t : DescRuleTemplate_Form::Templates(table))
        if (t.hidden)
            if (vcl::TLabel* label = StdPayRecRuleDoc_Form::LabelOf(this, TemplateEdit(t.key)))
                label->SetVisible(false);
}

vcl::TEdit* TDescRuleTemplateForm::TemplateEdit(const QString& key) const
{
    for (const auto& t : DescRuleTemplate_Form::Templates(FTable))
        if (t.key == key)
            return vcl::RequireComponent<vcl::TEdit>(this, t.edit);
    throw vcl::Exception(QStringLiteral("Нет шаблона \"%1\" на странице").arg(key));
}

void TDescRuleTemplateForm::ActiveFormCreate(vcl::TObject* Sender)
{
    TStdOrvaneForm::ActiveFormCreate(Sender);
    for (const auto& t : DescRuleTemplate_Form::Templates(FTable)) {
        vcl::TEdit* edit = vcl::RequireComponent<vcl::TEdit>(this, t.edit);
        if (t.extraName.isEmpty())
            AddDescriptionMenu(edit, t.menuClass, t.spawnPayOrder, t.forPayOrders);
        else
            AddSpecificDescriptionMenu(edit, t.menuClass, t.extraName, t.extraValue, t.spawnPayOrder, t.forPayOrders);
    }
}

TDescRuleHeadingForm::TDescRuleHeadingForm(vcl::TComponent* AOwner, const QString& caption) : TStdOrvaneForm(AOwner)
{
    SetCaption(caption);
}
