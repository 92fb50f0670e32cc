#pragma once
// Components: an owner that frees what it owns, a name unique among the owner's
// components (findable with FindComponent), a tag.
#include "platform/vcl/types.h"

#include <QString>
#include <vector>

namespace vcl {

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    QString Name() const { return name_; }
    // Raises vcl::Exception when another component of the same owner has the name
    // (names compare without letter case) or the name is not an identifier.
    virtual void SetName(const QString& name);
    intptr_t Tag() const { return tag_; }
    void SetTag(intptr_t tag) { tag_ = tag; }

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int i) const { return components_.at(size_t(i)); }
    // The owned component of that name (without letter case), or null.
    TComponent* FindComponent(const QString& name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // True while the destructor runs (owned components are being freed).
    bool Destroying() const { return destroying_; }

    // Called on the owner's components that asked for it (WantNotifications) when a
    // component joins the owner or leaves it (freed, or moved to another owner).
    virtual void Notification(TComponent* component, bool inserted) { }

    // Runs once the component and its owned components exist and are set up.
    virtual void Loaded() { }

protected:
    // Called first in the destructors of descendants that must act while still whole.
    void BeginDestroy() { destroying_ = true; }
    // A component that overrides Notification asks for it here (in its constructor):
    // a page owns hundreds of components, and telling each of them of every other one
    // made building a page take time growing with the square of its size.
    void WantNotifications();

private:
    TComponent* owner_ = nullptr;
    QString name_;
    intptr_t tag_ = 0;
    std::vector<TComponent*> components_;
    bool destroying_ = false;
    bool wantsNotifications_ = false;
    int notified_ = 0; // owned components that want notifications
};

// Typed lookup: FindComponentAs<TCheckBox>(form, "cbUse").
template <class T> T* FindComponentAs(const TComponent* owner, const QString& name)
{
    return owner ? dynamic_cast<T*>(owner->FindComponent(name)) : nullptr;
}

// The owned component of that name and class; raises vcl::Exception naming the
// component when there is none or it is of another class, so a misspelt name fails
// where the page is made, not at a user's first load.
[[noreturn]] void RaiseComponentMissing(const TComponent* owner, const QString& name, bool otherClass);

template <class T> T* RequireComponent(const TComponent* owner, const QString& name)
{
    TComponent* c = owner ? owner->FindComponent(name) : nullptr;
    if (!c)
        RaiseComponentMissing(owner, name, false);
    T* typed = dynamic_cast<T*>(c);
    if (!typed)
        RaiseComponentMissing(owner, name, true);
    return typed;
}

} // namespace vcl
