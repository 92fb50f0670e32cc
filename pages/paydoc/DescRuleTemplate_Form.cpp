/*
 * Turns a table of template rows and other key rows into a working settings page. The table is
 * converted once into key rows, a template list and a plain layout, and the results are cached in
 * it. The form's constructor builds the controls from these, and ActiveFormCreate later walks the
 * template list to attach the menus, finding each edit by its component name.
 */
#include "pages/paydoc/DescRuleTemplate_Form.h"

#include "pages/base/StdPayRecRuleDoc_Form.h"
#include "pages/base/descriptionmenu.h"

using namespace StdOrvane_Form;

namespace DescRuleTemplate_Form {

// The menu settings have no place in a key row, which is why the templates are also kept in a list
// of their own. A hidden template still yields a key row, only with visible false.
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

struct TTable::TMade {
    TKeyRows rows;
    std::vector<TTemplateRow> templates;
    TLayoutList plainLayout;
};

// Entries do not change after construction, so the result never needs rebuilding, and the
// references handed out stay valid while the table lives.
const TTable::TMade& TTable::Made() const
{
    if (made_)
        return *made_;
    std::vector<TKeyRow> rows;
    std::vector<TTemplateRow> templates;
    TLayoutList layout;
    rows.reserve(entries_.size());
    for (const TEntry& e : entries_) {
        if (const auto* t = std::get_if<TTemplateRow>(&e.entry)) {
            rows.push_back(KeyRowOf(*t));
            templates.push_back(*t);
        } else
            rows.push_back(std::get<TKeyRow>(e.entry));
        // Read from the row just added, so both kinds of entry are placed in the same way.
        layout.push_back(TPlace(rows.back().control));
    }
    layout.push_back(Stretch());
    made_ = std::make_shared<const TMade>(TMade{TKeyRows(std::move(rows)), std::move(templates), std::move(layout)});
    return *made_;
}

const TKeyRows& KeyRows(const TTable& table) { return table.Made().rows; }

const std::vector<TTemplateRow>& Templates(const TTable& table) { return table.Made().templates; }

const TLayoutList& PlainLayout(const TTable& table) { return table.Made().plainLayout; }

} // namespace DescRuleTemplate_Form

// The table is held by reference and read again when the menus are made, so a temporary table must
// not be passed.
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

// Searches only the templates, hidden ones included; the key of another row, such as a check box,
// raises as an unknown key does.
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
    // Hidden templates get a menu too. A row with extraName takes the second branch:
    // gendesclinerule.148 adds SPECIFIC_MACROS with the value DESCRIPTIONLINE to its request.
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
