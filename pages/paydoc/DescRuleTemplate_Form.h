#pragma once
// The pages of description templates: texts from which the server forms the basis or
// purpose of a document it generates from another one, with the source document's
// field names between "%" signs. A page is its table of entries: template rows (the
// key, the edit and its label, whether it is hidden, and the document class whose
// field names its pop-up menu offers) and, among them, the page's other key rows.
// Every template is a Text key holding the edit's text unchanged; an absent key shows
// an empty edit. The menus are built when the page is created, one "get_description"
// request per template in the table's order; a failing request fails the creation.
#include "pages/base/page.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace DescRuleTemplate_Form {

struct TTemplateRow {
    QString key;
    QString edit;
    QString label;
    bool hidden = false;
    // The menu: the document class of the field names and the request's texts.
    int menuClass = 0;
    QString spawnPayOrder = QStringLiteral("0");
    QString forPayOrders = QStringLiteral("0");
    // An extra attribute of the menu's request, after "class" (none when empty).
    QString extraName = {};
    QString extraValue = {};
};

// A template row or another key row of the page, in the page's names order.
struct TEntry {
    TEntry(TTemplateRow t) : entry(std::move(t)) { }
    TEntry(StdOrvane_Form::TKeyRow r) : entry(std::move(r)) { }
    std::variant<TTemplateRow, StdOrvane_Form::TKeyRow> entry;
};

// A page's table: its entries, and what the pages made from it read of them (the key
// rows, the templates, the plain layout), made on first use and kept with the table, as
// a page class declares its table once for every page made.
class TTable {
public:
    TTable(std::initializer_list<TEntry> entries) : entries_(entries) { }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }

private:
    friend const StdOrvane_Form::TKeyRows& KeyRows(const TTable& table);
    friend const std::vector<TTemplateRow>& Templates(const TTable& table);
    friend const StdOrvane_Form::TLayoutList& PlainLayout(const TTable& table);
    struct TMade;
    const TMade& Made() const;
    std::vector<TEntry> entries_;
    mutable std::shared_ptr<const TMade> made_;
};

// The key row of a template: a plain edit with its label above, a Text key.
StdOrvane_Form::TKeyRow KeyRowOf(const TTemplateRow& t);
// The page's key rows, in the table's order.
const StdOrvane_Form::TKeyRows& KeyRows(const TTable& table);
// The templates of the table, in its order (the order of the menus).
const std::vector<TTemplateRow>& Templates(const TTable& table);
// The layout of a plain template page: the table's controls top to bottom.
const StdOrvane_Form::TLayoutList& PlainLayout(const TTable& table);

} // namespace DescRuleTemplate_Form

class TDescRuleTemplateForm : public TStdOrvaneForm {
public:
    // Where the controls go: made on the page before the layout (a frame), or the page
    // itself when there is no such maker.
    using TContainerMaker = std::function<vcl::TWinControl*(TDescRuleTemplateForm& page)>;
    // The page's controls are laid out by the layout list; the table must live as long
    // as the page.
    TDescRuleTemplateForm(vcl::TComponent* AOwner, const DescRuleTemplate_Form::TTable& table,
        const StdOrvane_Form::TLayoutList& layout, const TContainerMaker& container = {});

    // The edit of a template key; raises for a key that is no template of the page.
    vcl::TEdit* TemplateEdit(const QString& key) const;

protected:
    // The base's creation handler, then the menus in the table's order.
    void ActiveFormCreate(vcl::TObject* Sender) override;

private:
    const DescRuleTemplate_Form::TTable& FTable;
};

// The pages that only give the settings tree its headings: no names, empty props.
class TDescRuleHeadingForm : public TStdOrvaneForm {
public:
    TDescRuleHeadingForm(vcl::TComponent* AOwner, const QString& caption);

protected:
    void GetPropNames(vcl::TStrings&) override { }
    void GetProps(Zuutils::TStringValueList&) override { }
    void SetProps(Zuutils::TStringValueList&) override { }
};

#define ORV_DESC_RULE_HEADING(Name, Caption)                                                                           \
    class Name : public TDescRuleHeadingForm {                                                                         \
    public:                                                                                                            \
        explicit Name(vcl::TComponent* AOwner = nullptr) : TDescRuleHeadingForm(AOwner, QStringLiteral(Caption)) { }   \
    }

ORV_DESC_RULE_HEADING(TfrmDescRuleCredit, "Основания документов/Порожденные/Ссуды и кредиты");
ORV_DESC_RULE_HEADING(TfrmDescRuleIncome, "Основания документов/Порожденные/Доходы");
ORV_DESC_RULE_HEADING(TfrmDescRuleTFO, "Основания документов/Порожденные/ТФО");
ORV_DESC_RULE_HEADING(TfrmDescRuleSources, "Основания документов/Порожденные/Источники");
ORV_DESC_RULE_HEADING(TfrmDescRulePayables, "Основания документов/Порожденные/Спецсредства");
ORV_DESC_RULE_HEADING(TfrmDescRuleAssets, "Основания документов/Порожденные/Внутренние");

#undef ORV_DESC_RULE_HEADING
