#pragma once
// Actions with captions, hints and shortcuts run by the form's key handling; pop-up
// menus whose items can be added, hidden, disabled and removed.
#include "platform/vcl/component.h"

#include <functional>
#include <vector>

class QMenu;
class QAction;

namespace vcl {

class TControl;

// A shortcut: a key code with scShift, scCtrl, scAlt.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(Word key, TShiftState shift);
// "Ctrl+F6", "Esc", "Shift+Ctrl+A"; 0 when the text is not a shortcut.
TShortCut TextToShortCut(const QString& text);
QString ShortCutToText(TShortCut shortcut);

class TActionList;

class TAction : public TComponent {
public:
    explicit TAction(TComponent* AOwner);
    ~TAction() override;

    TActionList* ActionList() const { return list_; }
    void SetActionList(TActionList* list);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& v);
    QString Hint() const { return hint_; }
    void SetHint(const QString& v);
    TShortCut ShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut v) { shortcut_ = v; }
    // Further short cuts that run the action as its ShortCut does (not shown in menus).
    std::vector<TShortCut>& SecondaryShortCuts() { return secondary_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v) { imageIndex_ = v; }

    // Runs OnUpdate; then, when enabled, OnExecute. True when the action ran.
    virtual bool Execute();
    // Runs OnUpdate (which sets Enabled, Checked, Caption); true when there is one.
    bool Update();

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    void AddClient(TControl* control);
    void RemoveClient(TControl* control);

private:
    void NotifyClients();
    TActionList* list_ = nullptr;
    QString caption_;
    QString hint_;
    TShortCut shortcut_ = 0;
    std::vector<TShortCut> secondary_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    int imageIndex_ = -1;
    std::vector<TControl*> clients_;
    std::vector<std::pair<const void*, std::function<void()>>> listeners_;
    friend class TMenuItem;
};

class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* AOwner);
    ~TActionList() override;
    int ActionCount() const { return int(actions_.size()); }
    TAction* Actions(int i) const { return actions_.at(size_t(i)); }
    // Runs the enabled action of that shortcut; true when one ran.
    bool IsShortCut(TShortCut shortcut);
    // Runs every action's OnUpdate (also while the application is idle, for the
    // action lists of shown forms).
    void UpdateActions();

private:
    friend class TAction;
    std::vector<TAction*> actions_;
};

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    TShortCut ShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut v);
    TAction* Action() const { return action_; }
    void SetAction(TAction* action);

    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(size_t(i)); }
    TMenuItem* Parent() const { return parent_; }
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes the item out (it is not freed).
    void Remove(TMenuItem* item);
    // Frees the item at the index.
    void Delete(int index);
    void Clear();
    // Convenience: a new item owned by the menu's owner, added at the end.
    TMenuItem* AddItem(const QString& caption, TNotifyEvent onClick = {});

    virtual void Click();
    TNotifyEvent OnClick;

    QAction* QtAction() const { return qaction_; }
    // The Qt menu of the items, made on first use.
    QMenu* QtMenu();

private:
    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    TShortCut shortcut_ = 0;
    TAction* action_ = nullptr;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    QAction* qaction_ = nullptr;
    QMenu* submenu_ = nullptr;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    // The menu's items (what a maker still owes is made first).
    TMenuItem* Items() const;
    // Code that adds items when they are first asked for (Items, QtMenu, Popup), run
    // once: a menu the user may never open costs nothing until then. A second maker
    // set before the first ran takes its place.
    void SetItemsMaker(std::function<void()> maker) { maker_ = std::move(maker); }
    // Shows the menu at a screen position without waiting for a choice.
    void Popup(int x, int y);
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* c) { popupComponent_ = c; }
    TNotifyEvent OnPopup;
    QMenu* QtMenu() const;

private:
    TMenuItem* items_;
    TComponent* popupComponent_ = nullptr;
    mutable std::function<void()> maker_;
};

} // namespace vcl
