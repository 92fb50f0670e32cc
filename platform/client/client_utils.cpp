#include "platform/client/client_utils.h"

#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/stdctrls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace Client_utils {

namespace {
class TDataSetLink : public vcl::TComponent, public TFlushable {
public:
    TDataSetLink(vcl::TComponent* owner, Ndataset::TNDataSet* ds) : vcl::TComponent(owner), ds_(ds) { }
    void Flush() override
    {
        if (ds_
            && (ds_->State() == Ndataset::TDataSetState::dsEdit || ds_->State() == Ndataset::TDataSetState::dsInsert))
            ds_->Post();
    }
    Ndataset::TNDataSet* ds_;
};

void FlushAll(vcl::TComponent* owner)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        vcl::TComponent* c = owner->Components(i);
        if (auto* f = dynamic_cast<TFlushable*>(c); f && !dynamic_cast<TDataSetLink*>(c))
            f->Commit();
        FlushAll(c);
    }
}

void FlushLinks(vcl::TComponent* owner)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        vcl::TComponent* c = owner->Components(i);
        if (auto* link = dynamic_cast<TDataSetLink*>(c))
            link->Flush();
        FlushLinks(c);
    }
}

const QString kItemPrefix = QStringLiteral("ADDEDITEM_");

vcl::TPopupMenu* MenuOf(vcl::TCustomEdit* edit, bool create)
{
    vcl::TPopupMenu* menu = edit->PopupMenu();
    if (!menu && create) {
        menu = new vcl::TPopupMenu(edit->Owner() ? edit->Owner() : edit);
        edit->SetPopupMenu(menu);
    }
    return menu;
}

// The items (or the submenu) that AddToMenu put in.
std::vector<vcl::TMenuItem*> AddedItems(vcl::TPopupMenu* menu)
{
    std::vector<vcl::TMenuItem*> items;
    if (!menu)
        return items;
    std::function<void(vcl::TMenuItem*)> walk = [&](vcl::TMenuItem* parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            vcl::TMenuItem* item = parent->Items(i);
            if (item->Name().startsWith(kItemPrefix))
                items.push_back(item);
            else if (item->Name() == QLatin1String("ADDEDMENU"))
                walk(item);
        }
    };
    walk(menu->Items());
    return items;
}

void InsertIntoEdit(vcl::TCustomEdit* edit, const QString& insert)
{
    if (auto* e = dynamic_cast<vcl::TEdit*>(edit)) {
        QLineEdit* w = e->Widget();
        const int start = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
        const int length = w->hasSelectedText() ? int(w->selectedText().size()) : 0;
        int caret = 0;
        e->SetText(InsertAtSelection(e->Text(), start, length, insert, &caret));
        w->setCursorPosition(caret);
    } else if (auto* m = dynamic_cast<vcl::TMemo*>(edit)) {
        QPlainTextEdit* w = m->Widget();
        QTextCursor cursor = w->textCursor();
        const int start = cursor.selectionStart();
        const int length = cursor.selectionEnd() - cursor.selectionStart();
        int caret = 0;
        m->SetText(InsertAtSelection(m->Text(), start, length, insert, &caret));
        cursor = w->textCursor();
        cursor.setPosition(caret);
        w->setTextCursor(cursor);
    } else {
        edit->SetText(edit->Text() + insert);
    }
}
} // namespace

vcl::TAction* NewAction(vcl::TComponent* owner, vcl::TActionList* list, const QString& name, const QString& caption,
    std::function<void(vcl::TObject* Sender)> run)
{
    auto* a = new vcl::TAction(owner);
    a->SetName(name);
    a->SetActionList(list);
    a->SetCaption(caption);
    a->SetHint(caption);
    a->OnExecute = [run = std::move(run)](vcl::TObject* sender) { vcl::SafeCall([&] { run(sender); }); };
    return a;
}

void ComponentFlush(vcl::TComponent* owner)
{
    if (!owner)
        return;
    // Controls first: a reference edit writes its typed text into its data set, which
    // is then posted with the others.
    FlushAll(owner);
    FlushLinks(owner);
}

void LinkDataSet(vcl::TComponent* owner, Ndataset::TNDataSet* dataSet) { new TDataSetLink(owner, dataSet); }

void FillListFromElement(const xml::Element& element, const QString& fieldName, vcl::TStrings& list)
{
    // One walk of each child's attributes, the name in UTF-8 once: a reply lists many.
    const QByteArray name8 = fieldName.toUtf8();
    const QUtf8StringView name(name8);
    std::vector<xml::AttributeView> attributes;
    for (const xml::Element& child : element.childElements()) {
        child.attributeViews(attributes);
        const auto it = std::find_if(
            attributes.begin(), attributes.end(), [&](const xml::AttributeView& a) { return a.name == name; });
        if (it != attributes.end())
            list.Add(QString::fromUtf8(it->value));
        else if (const xml::Element sub = child.firstChildElement(fieldName); !sub.isNull())
            list.Add(sub.text());
    }
}

QString InsertAtSelection(const QString& text, int selStart, int selLength, const QString& insert, int* caret)
{
    const int start = std::clamp(selStart, 0, int(text.size()));
    const int length = std::clamp(selLength, 0, int(text.size()) - start);
    if (caret)
        *caret = start + int(insert.size());
    return text.left(start) + insert + text.mid(start + length);
}

void AddToMenu(
    vcl::TCustomEdit* edit, const vcl::TStrings& names, const QString& delimiter, bool enclose, const QString& caption)
{
    if (!edit)
        return;
    vcl::TPopupMenu* menu = MenuOf(edit, true);
    QStringList list;
    list.reserve(names.Count());
    for (int i = 0; i < names.Count(); ++i)
        list << names[i];
    // The items are made when the menu is first looked at or shown: a page offers field
    // names in many edits, and most of those menus are never opened.
    menu->SetItemsMaker([edit, menu, list = std::move(list), delimiter, enclose, caption] {
        // Replace what an earlier call added.
        for (vcl::TMenuItem* item : AddedItems(menu))
            delete item;
        vcl::TMenuItem* root = menu->Items();
        for (int i = root->Count() - 1; i >= 0; --i)
            if (root->Items(i)->Name() == QLatin1String("ADDEDMENU"))
                root->Delete(i);
        vcl::TMenuItem* parent = root;
        // The menu owns what it is given: the item names repeat in every edit's menu, and
        // a form often has several edits with menus.
        if (!caption.isEmpty()) {
            parent = new vcl::TMenuItem(menu);
            parent->SetName(QStringLiteral("ADDEDMENU"));
            parent->SetCaption(caption);
            root->Add(parent);
        }
        for (int i = 0; i < list.size(); ++i) {
            auto* item = new vcl::TMenuItem(menu);
            item->SetName(kItemPrefix + QString::number(i));
            item->SetCaption(list[i]);
            const QString insert = enclose ? delimiter + list[i] + delimiter : list[i];
            item->OnClick = [edit, insert](vcl::TObject*) { InsertIntoEdit(edit, insert); };
            parent->Add(item);
        }
    });
}

void AddToMenu(vcl::TCustomEdit* edit, const vcl::TStrings& names, const QString& delimiter, bool enclose, bool)
{
    AddToMenu(edit, names, delimiter, enclose, QString());
}

QStringList AddedMenuItems(vcl::TCustomEdit* edit)
{
    QStringList out;
    for (vcl::TMenuItem* item : AddedItems(edit ? edit->PopupMenu() : nullptr))
        out << item->Caption();
    return out;
}

void ChooseAddedMenuItem(vcl::TCustomEdit* edit, int index)
{
    const auto items = AddedItems(edit ? edit->PopupMenu() : nullptr);
    if (index >= 0 && index < int(items.size()))
        items[size_t(index)]->Click();
}

void SetEditingState(Ndbgrid::TNDBGrid* grid, bool editing)
{
    if (!grid)
        return;
    if (!editing)
        grid->PostPending();
    grid->SetEditing(editing);
}

void RequireField(Ndataset::TNField& field, bool required) { field.Required = required; }

void RequireField(Ndataset::TNDataSet* dataSet, const QString& fieldName, bool required)
{
    if (dataSet)
        RequireField(dataSet->FieldByName(fieldName), required);
}

QString EncodeXorMask(const QString& text, uint8_t mask)
{
    QByteArray bytes = text.toUtf8();
    for (char& c : bytes)
        c = char(uint8_t(c) ^ mask);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString DecodeXorMask(const QString& text, uint8_t mask)
{
    if (text.size() % 2 != 0)
        return text;
    for (const QChar c : text)
        if (!c.isDigit() && !(c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return text;
    QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    for (char& c : bytes)
        c = char(uint8_t(c) ^ mask);
    return QString::fromUtf8(bytes);
}

} // namespace Client_utils
