/*
 * Converts keyboard shortcuts to text and back, and keeps menu items and controls in step with the
 * actions they are linked to. An action's setters notify its clients through ActionChanged and its
 * menu items through stored callbacks. Action lists register in one shared set, which a timer
 * walks to run OnUpdate for lists owned by a showing form. Shortcuts, and clicks on items without
 * a handler of their own, end in TAction::Execute. Links are raw pointers held on both sides, so
 * the destructors must undo them. Menu items form their own tree, and the Qt menus are built from
 * it on demand.
 */
#include "platform/vcl/actions.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <set>
#include <utility>

namespace vcl {

// ---------------------------------------------------------------- shortcuts

TShortCut ShortCut(Word key, TShiftState shift)
{
    // The key has to fit the low twelve bits, the part ShortCutToText reads back; a higher bit
    // would mix with the modifier flags. The result 0 means no shortcut.
    if (key & 0xF000)
        return 0;
    TShortCut sc = key;
    if (shift.Contains(ssShift))
        sc |= scShift;
    if (shift.Contains(ssCtrl))
        sc |= scCtrl;
    if (shift.Contains(ssAlt))
        sc |= scAlt;
    return sc;
}

namespace {
struct KeyName {
    Word key;
    const char* name;
};
// Searched in both directions, by KeyToText and KeyOfText. The first match wins, so names must
// differ by more than letter case.
const KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
};

QString KeyToText(Word key)
{
    for (const KeyName& k : kKeyNames)
        if (k.key == key)
            return QLatin1String(k.name);
    if (key >= VK_F1 && key <= VK_F1 + 23)
        return QStringLiteral("F%1").arg(key - VK_F1 + 1);
    // The codes of these keys are the characters themselves, letters as capitals.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return QString(QChar(key));
    return QString();
}
// The key whose name (KeyToText) is the text, letter case ignored, or 0; read without
// naming every key in turn.
Word KeyOfText(const QString& text)
{
    for (const KeyName& k : kKeyNames)
        if (text.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.key;
    if (text.size() == 1) {
        // Folding gives small letters, so the result is moved back to the capital's code: "s" is
        // 18 after "a", and 18 after "A" is "S".
        const char16_t c = text[0].toCaseFolded().unicode();
        if (c >= u'0' && c <= u'9')
            return Word(c);
        if (c >= u'a' && c <= u'z')
            return Word(c - u'a' + 'A');
        return 0;
    }
    // F1 to F24, written without a leading zero.
    if (text.size() < 2 || text.size() > 3 || text[0].toCaseFolded() != QLatin1Char('f') || text[1] == QLatin1Char('0'))
        return 0;
    // At most two digits get here, so n stays below 100. "F12" gives 1, then 12, and so VK_F1 +
    // 11; "F25" is refused by the range test.
    int n = 0;
    for (int i = 1; i < text.size(); ++i) {
        const char16_t d = text[i].unicode();
        if (d < u'0' || d > u'9')
            return 0;
        n = n * 10 + (d - u'0');
    }
    return n >= 1 && n <= 24 ? Word(VK_F1 + n - 1) : 0;
}
} // namespace

QString ShortCutToText(TShortCut sc)
{
    const QString name = KeyToText(Word(sc & 0x0FFF));
    // Modifiers alone, or a key without a name, give an empty text and not a dangling "Ctrl+".
    if (name.isEmpty())
        return QString();
    QString s;
    if (sc & scShift)
        s += QStringLiteral("Shift+");
    if (sc & scCtrl)
        s += QStringLiteral("Ctrl+");
    if (sc & scAlt)
        s += QStringLiteral("Alt+");
    return s + name;
}

TShortCut TextToShortCut(const QString& text)
{
    QString rest = text.trimmed();
    TShortCut mods = 0;
    // Modifiers are taken in whatever order they come, though ShortCutToText writes Shift, Ctrl,
    // Alt: "ctrl+shift+f5" leaves "f5" and comes back as "Shift+Ctrl+F5". A repeated modifier
    // changes nothing.
    for (;;) {
        if (rest.startsWith(QStringLiteral("Shift+"), Qt::CaseInsensitive)) {
            mods |= scShift;
            rest = rest.mid(6);
        } else if (rest.startsWith(QStringLiteral("Ctrl+"), Qt::CaseInsensitive)) {
            mods |= scCtrl;
            rest = rest.mid(5);
        } else if (rest.startsWith(QStringLiteral("Alt+"), Qt::CaseInsensitive)) {
            mods |= scAlt;
            rest = rest.mid(4);
        } else
            break;
    }
    const Word key = KeyOfText(rest);
    // Modifiers without a known key count as no shortcut: "Ctrl+" leaves an empty rest, for which
    // the key is 0.
    return key ? TShortCut(key | mods) : 0;
}

namespace {
QKeySequence ToKeySequence(TShortCut sc)
{
    const QString text = ShortCutToText(sc);
    // An empty sequence takes the key off a menu item, which is what SetShortCut(0) comes to.
    if (text.isEmpty())
        return QKeySequence();
    QString t = text;
    t.replace(QStringLiteral("Esc"), QStringLiteral("Escape"))
        .replace(QStringLiteral("Ins"), QStringLiteral("Insert"))
        .replace(QStringLiteral("Del"), QStringLiteral("Delete"))
        .replace(QStringLiteral("BkSp"), QStringLiteral("Backspace"));
    return QKeySequence::fromString(t, QKeySequence::PortableText);
}
} // namespace

// ---------------------------------------------------------------- TAction

namespace {
// Declared ahead because the TAction constructor needs it. Only TActionList's constructor inserts
// into the set, and the casts to TActionList rely on that.
std::set<TComponent*>& Lists();
} // namespace

TAction::TAction(TComponent* AOwner) : TComponent(AOwner)
{
    // An owner that is an action list is one of the lists alive: found among them, not
    // by asking the owner (a page form, mostly) for its class.
    if (AOwner && Lists().count(AOwner))
        SetActionList(static_cast<TActionList*>(AOwner));
}

TAction::~TAction()
{
    BeginDestroy();
    // Walks a copy, since SetAction(nullptr) erases the item's entry from listeners_. The cast
    // holds because TMenuItem::SetAction registers itself as the key; another kind of listener
    // would break it.
    for (auto& l : std::vector<std::pair<const void*, std::function<void()>>>(listeners_))
        static_cast<TMenuItem*>(const_cast<void*>(l.first))->SetAction(nullptr);
    for (TControl* c : std::vector<TControl*>(clients_))
        c->SetAction(nullptr);
    SetActionList(nullptr);
}

void TAction::SetActionList(TActionList* list)
{
    if (list_ == list)
        return;
    // An action is in one list at most, so it leaves the old one before it joins the new one. The
    // list does not own it through this link.
    if (list_)
        list_->actions_.erase(std::remove(list_->actions_.begin(), list_->actions_.end(), this), list_->actions_.end());
    list_ = list;
    if (list_)
        list_->actions_.push_back(this);
}

void TAction::NotifyClients()
{
    // Both vectors are walked in place, so nothing called from here may link or unlink a client or
    // listener of this action.
    for (TControl* c : clients_)
        c->ActionChanged();
    for (auto& l : listeners_)
        l.second();
}

void TAction::SetCaption(const QString& v)
{
    caption_ = v;
    NotifyClients();
}

void TAction::SetHint(const QString& v)
{
    hint_ = v;
    NotifyClients();
}

void TAction::SetEnabled(bool v)
{
    // OnUpdate handlers run again and again from the timer and may set the same value each time;
    // returning here spares the clients a refresh when nothing changed.
    if (enabled_ == v)
        return;
    enabled_ = v;
    NotifyClients();
}

void TAction::SetVisible(bool v)
{
    if (visible_ == v)
        return;
    visible_ = v;
    NotifyClients();
}

void TAction::SetChecked(bool v)
{
    if (checked_ == v)
        return;
    checked_ = v;
    NotifyClients();
}

bool TAction::Update()
{
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

bool TAction::Execute()
{
    // Refreshes the state first, as the last timer run may be out of date: an action that OnUpdate
    // enables just now still executes, and one it disables does not.
    Update();
    if (!enabled_ || !visible_ || !OnExecute)
        return false;
    OnExecute(this);
    return true;
}

void TAction::AddClient(TControl* control)
{
    // Added once only, so that a control is told once per change.
    if (std::find(clients_.begin(), clients_.end(), control) == clients_.end())
        clients_.push_back(control);
}

void TAction::RemoveClient(TControl* control)
{
    clients_.erase(std::remove(clients_.begin(), clients_.end(), control), clients_.end());
}

// ---------------------------------------------------------------- TActionList

namespace {
// While the application is idle, the actions of shown forms run their OnUpdate, so
// controls linked to them follow (the class library does this on idle).
// The action lists alive (by their component: an action finds its owner among them).
std::set<TComponent*>& Lists()
{
    static std::set<TComponent*> lists;
    return lists;
}

void UpdateShownLists()
{
    // A handler may create or destroy lists while this runs, so the walk uses a copy and skips
    // those no longer in the set. Lists whose owner is not a form are not updated from here.
    for (TComponent* c : std::vector<TComponent*>(Lists().begin(), Lists().end())) {
        if (!Lists().count(c))
            continue;
        auto* list = static_cast<TActionList*>(c);
        auto* form = dynamic_cast<TCustomForm*>(list->Owner());
        if (form && form->Showing())
            SafeCall([list] { list->UpdateActions(); });
    }
}

void StartIdleUpdates()
{
    // The application owns the timer, and the QPointer turns null when it is deleted. Without an
    // application nothing starts, and the next list constructed tries again.
    static QPointer<QTimer> timer;
    if (timer || !QCoreApplication::instance())
        return;
    timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(200);
    QObject::connect(timer, &QTimer::timeout, timer, [] { UpdateShownLists(); });
    timer->start();
}
} // namespace

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner)
{
    Lists().insert(this);
    StartIdleUpdates();
}

TActionList::~TActionList()
{
    // Leaves the set before anything else is undone, so the timer can no longer find it. The
    // actions are only unlinked, from a copy because SetActionList erases from actions_.
    BeginDestroy();
    Lists().erase(this);
    for (TAction* a : std::vector<TAction*>(actions_))
        a->SetActionList(nullptr);
}

bool TActionList::IsShortCut(TShortCut shortcut)
{
    // Actions without a shortcut hold 0, so a 0 would match the first of them.
    if (shortcut == 0)
        return false;
    for (TAction* a : std::vector<TAction*>(actions_))
        if (a->ShortCut() == shortcut
            || std::find(a->SecondaryShortCuts().begin(), a->SecondaryShortCuts().end(), shortcut)
                != a->SecondaryShortCuts().end()) {
            // A disabled match does not end the search: a later action with the same shortcut may
            // still take it. The first enabled one does end it, with whatever Execute answers.
            // Execute calls Update again, so OnUpdate can run twice for one key.
            a->Update();
            if (a->Enabled())
                return a->Execute();
        }
    return false;
}

void TActionList::UpdateActions()
{
    for (TAction* a : std::vector<TAction*>(actions_))
        a->Update();
}

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), qaction_(new QAction)
{
    // Deleting qaction_ in the destructor ends this connection, so the captured pointer does not
    // outlive the item.
    QObject::connect(qaction_, &QAction::triggered, [this] { SafeCall([this] { Click(); }); });
}

TMenuItem::~TMenuItem()
{
    BeginDestroy();
    // Deleting a child makes it call Remove on this item, which shrinks items_ and ends the loop.
    // The children go first, while this item and its list are still whole.
    while (!items_.empty())
        delete items_.back();
    if (parent_)
        parent_->Remove(this);
    SetAction(nullptr);
    delete submenu_;
    delete qaction_;
}

void TMenuItem::SetCaption(const QString& v)
{
    caption_ = v;
    qaction_->setSeparator(v == QLatin1String("-"));
    qaction_->setText(v);
}

void TMenuItem::SetEnabled(bool v)
{
    enabled_ = v;
    qaction_->setEnabled(v);
}

void TMenuItem::SetVisible(bool v)
{
    visible_ = v;
    qaction_->setVisible(v);
}

void TMenuItem::SetChecked(bool v)
{
    checked_ = v;
    // Once checked, an item stays checkable, so that it can be unchecked later; one never checked
    // remains a plain item.
    qaction_->setCheckable(v || qaction_->isCheckable());
    qaction_->setChecked(v);
}

void TMenuItem::SetShortCut(TShortCut v)
{
    shortcut_ = v;
    qaction_->setShortcut(ToKeySequence(v));
    // Limits the key to the menu holding the action: it is shown beside the item but does not fire
    // across the window, where TActionList::IsShortCut matches keys.
    qaction_->setShortcutContext(Qt::WidgetShortcut);
}

void TMenuItem::SetAction(TAction* action)
{
    // The old callback goes first, so linking the same action again leaves a single entry. It
    // captures this item, which is why the destructor also comes through here. Passing null
    // unlinks and leaves caption and state as they were.
    if (action_) {
        auto& ls = action_->listeners_;
        ls.erase(std::remove_if(ls.begin(), ls.end(), [this](const auto& l) { return l.first == this; }), ls.end());
    }
    action_ = action;
    if (action) {
        SetCaption(action->Caption());
        SetEnabled(action->Enabled());
        SetVisible(action->Visible());
        SetShortCut(action->ShortCut());
        action->listeners_.emplace_back(this, [this, action] {
            SetCaption(action->Caption());
            SetEnabled(action->Enabled());
            SetVisible(action->Visible());
        });
    }
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // An item has one parent at a time; to move it, Remove it first. Null is refused with the same
    // message.
    if (!item || item->parent_)
        throw Exception(QStringLiteral("Menu inserted twice"));
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    // The Qt menu follows item by item once it exists; until then it is made when it is
    // first asked for (to be shown), with its submenus. Pages fill menus of hundreds of
    // fields that are seldom opened.
    if (submenu_) {
        // The item is already in items_, so its follower is at index + 1: inserted at 1 among
        // three, it goes before the old second item. At the end there is no follower, and a null
        // makes Qt append.
        QAction* before = size_t(index) + 1 < items_.size() ? items_[size_t(index) + 1]->qaction_ : nullptr;
        submenu_->insertAction(before, item->qaction_);
        if (!item->items_.empty())
            item->qaction_->setMenu(item->QtMenu());
    } else if (parent_ && parent_->submenu_) {
        qaction_->setMenu(QtMenu()); // the first item of a shown menu's item
    }
}

void TMenuItem::Remove(TMenuItem* item)
{
    const int i = IndexOf(item);
    if (i < 0)
        return;
    items_.erase(items_.begin() + i);
    // Detached, not deleted: a caller other than the item's destructor now has to take care of it.
    item->parent_ = nullptr;
    if (submenu_ && !Destroying())
        submenu_->removeAction(item->qaction_);
}

void TMenuItem::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    // The destructor takes the item out of items_ through Remove, so it must not be erased here as
    // well.
    delete items_[size_t(index)];
}

void TMenuItem::Clear()
{
    while (!items_.empty())
        delete items_.back();
}

TMenuItem* TMenuItem::AddItem(const QString& caption, TNotifyEvent onClick)
{
    // Shares this item's owner, but also belongs to the tree: Clear, Delete or the parent's
    // destructor deletes it, after which the returned pointer is invalid.
    auto* item = new TMenuItem(Owner());
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    Add(item);
    return item;
}

void TMenuItem::Click()
{
    // A handler of the item's own replaces the linked action's Execute; the two do not both run.
    if (OnClick)
        OnClick(this);
    else if (action_)
        action_->Execute();
}

QMenu* TMenuItem::QtMenu()
{
    // Built once, with all nested submenus; from then on Insert and Remove keep it in step with
    // items_.
    if (!submenu_) {
        submenu_ = new QMenu;
        for (TMenuItem* item : items_) {
            submenu_->addAction(item->qaction_);
            if (!item->items_.empty())
                item->qaction_->setMenu(item->QtMenu());
        }
    }
    return submenu_;
}

// ---------------------------------------------------------------- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) { }

TPopupMenu::~TPopupMenu()
{
    // Dropped first, so that a call to Items() during destruction does not start filling a menu
    // that is going away.
    maker_ = nullptr;
    BeginDestroy();
}

TMenuItem* TPopupMenu::Items() const
{
    // Taken out before it runs: the maker itself asks for the items.
    if (maker_)
        std::exchange(maker_, nullptr)();
    return items_;
}

QMenu* TPopupMenu::QtMenu() const { return Items()->QtMenu(); }

void TPopupMenu::Popup(int x, int y)
{
    // Runs a waiting maker before OnPopup, so the handler finds the items in place and can still
    // adjust them before the menu shows.
    Items();
    if (OnPopup)
        OnPopup(this);
    QtMenu()->popup(QPoint(x, y));
}

} // namespace vcl
