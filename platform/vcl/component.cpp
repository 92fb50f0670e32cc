/*
 * Components form an ownership tree: constructing one with an owner puts it in that owner's list,
 * and destroying an owner destroys what is still listed. The list, the owner pointer and the count
 * of components wanting notifications must stay in step whenever a component joins, leaves or asks
 * for notices. Name lookup walks the same list, and both joining and renaming use it to keep names
 * unique.
 */
#include "platform/vcl/component.h"

#include "platform/rtl/sysutils.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    destroying_ = true;
    // Free the owned components, last first, the way the class library does it.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        // Unlinked before the delete, so the child's destructor does not call back into
        // RemoveComponent. The list is read afresh each round, since that destructor may free
        // siblings.
        components_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
    if (owner_)
        owner_->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->owner_ == this)
        return;
    // Checked before the old owner lets go, so a throw leaves both owners unchanged.
    if (!component->name_.isEmpty() && FindComponent(component->name_))
        throw Exception(QStringLiteral("A component named %1 already exists").arg(component->name_));
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    if (components_.empty())
        components_.reserve(3); // the allocator's smallest block holds three pointers
    components_.push_back(component);
    component->owner_ = this;
    if (notified_ > 0)
        for (TComponent* c : components_)
            if (c != component && c->wantsNotifications_)
                c->Notification(component, true);
    // Counted only after the loop above: the first listener to join finds a count of 0 and the
    // walk is skipped.
    if (component->wantsNotifications_)
        ++notified_;
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end())
        return;
    components_.erase(it);
    component->owner_ = nullptr;
    if (component->wantsNotifications_)
        --notified_;
    // The component has already left the list, so it is not told of its own removal.
    if (!destroying_ && notified_ > 0)
        for (TComponent* c : components_)
            if (c->wantsNotifications_)
                c->Notification(component, false);
}

void TComponent::WantNotifications()
{
    if (wantsNotifications_)
        return;
    wantsNotifications_ = true;
    // Without an owner nothing is counted yet; InsertComponent does it on joining.
    if (owner_)
        ++owner_->notified_;
}

void RaiseComponentMissing(const TComponent* owner, const QString& name, bool otherClass)
{
    const QString where
        = owner && !owner->Name().isEmpty() ? QStringLiteral(" в \"%1\"").arg(owner->Name()) : QString();
    if (otherClass)
        throw Exception(QStringLiteral("Компонент \"%1\"%2 другого класса").arg(name, where));
    // Both arguments go in one call, so a "%2" inside the name is not replaced.
    throw Exception(QStringLiteral("Компонент \"%1\"%2 не найден").arg(name, where));
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : components_)
        if (c->name_.size() == name.size() && SameText(c->name_, name))
            return c;
    return nullptr;
}

namespace {
bool IsIdent(const QString& s)
{
    if (s.isEmpty())
        return false;
    // Latin letters, '_' and (after the first) digits: plain ranges, as the letters and
    // digits below 128 are exactly these.
    for (int i = 0; i < s.size(); ++i) {
        const char16_t ch = s[i].unicode();
        // "Edit1" passes, "1Edit" does not.
        const bool ok = ch == u'_' || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')
            || (i > 0 && ch >= u'0' && ch <= u'9');
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

void TComponent::SetName(const QString& name)
{
    if (name == name_)
        return;
    if (!name.isEmpty() && !IsIdent(name))
        throw Exception(QStringLiteral("''%1'' is not a valid component name").arg(name));
    if (owner_ && !name.isEmpty()) {
        TComponent* other = owner_->FindComponent(name);
        // Changing only the letter case, "edit1" to "Edit1", finds this very component and is
        // allowed.
        if (other && other != this)
            throw Exception(QStringLiteral("A component named %1 already exists").arg(name));
    }
    name_ = name;
}

} // namespace vcl
