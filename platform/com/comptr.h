#pragma once
// A counted interface pointer: AddRef on copy, Release on destruction.
#include "platform/com/comtypes.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace com {

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) { }
    // Takes a reference of its own.
    explicit ComPtr(T* p) : p_(p)
    {
        if (p_)
            p_->AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) { }
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) { }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(const ComPtr<U>& o) : ComPtr(static_cast<T*>(o.Get()))
    { }
    ComPtr& operator=(ComPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }
    ~ComPtr() { Reset(); }

    // Adopts a reference that the caller owned (an out parameter filled elsewhere).
    static ComPtr Attach(T* p)
    {
        ComPtr r;
        r.p_ = p;
        return r;
    }
    T* Detach() { return std::exchange(p_, nullptr); }
    void Reset()
    {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // Releases the current pointer and gives the address for an out parameter.
    T** Put()
    {
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // Queries another interface; null when the object does not support it.
    template <class U> ComPtr<U> As() const
    {
        ComPtr<U> r;
        if (p_)
            p_->QueryInterface(iid_of<U>(), r.PutVoid());
        return r;
    }
    HRESULT QueryInterface(REFIID iid, void** ppv) const
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        return p_ ? p_->QueryInterface(iid, ppv) : E_POINTER;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// True when the object answers the interface; gives it in out when asked.
template <class U, class T> bool Supports(T* obj, ComPtr<U>* out = nullptr)
{
    if (!obj)
        return false;
    ComPtr<U> r;
    obj->QueryInterface(iid_of<U>(), r.PutVoid());
    const bool ok = bool(r);
    if (out)
        *out = std::move(r);
    return ok;
}

} // namespace com
