#pragma once
// COM objects, class factories and the server object of a library.
//
// An object class derives from TComObject<I1, I2, ...>: one reference count for all its
// interfaces, QueryInterface over every listed interface and the interfaces they
// extend. A library has one TComServer: its factories (searched newest first), its
// count of live objects and locks (DllCanUnloadNow), its type library.
#include "platform/com/comerror.h"
#include "platform/com/comptr.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace com {

class TComServer;
class TRegistry;
struct TTypeLibrary;

// ---------------------------------------------------------------------------
// Objects

class TComObjectBase {
public:
    TComObjectBase(const TComObjectBase&) = delete;
    TComObjectBase& operator=(const TComObjectBase&) = delete;
    // The server whose object count this object holds (null: none).
    TComServer* Server() const { return server_; }
    ULONG RefCount() const { return refCount_.load(); }

protected:
    // Counts the object in the server that is creating it (see TComServer::TCreationScope),
    // or in no server when it is created outside a factory.
    TComObjectBase();
    virtual ~TComObjectBase();
    ULONG DoAddRef() noexcept { return ++refCount_; }
    ULONG DoRelease() noexcept
    {
        const ULONG n = --refCount_;
        if (n == 0)
            delete this;
        return n;
    }

private:
    std::atomic<ULONG> refCount_{0};
    TComServer* server_;
};

namespace detail {
template <class I> constexpr bool InInterfaceChain(REFIID iid)
{
    if (iid == I::kIID)
        return true;
    if constexpr (!std::is_void_v<typename I::Base>)
        return InInterfaceChain<typename I::Base>(iid);
    else
        return false;
}
template <class First, class...> struct FirstOf {
    using type = First;
};
} // namespace detail

// A new object starts with no reference; the first ComPtr that takes it holds it. A
// constructor must therefore not hand out counted references to the object itself (a
// ComPtr made and dropped there would delete it): do that after construction.
template <class... Interfaces> class TComObject : public TComObjectBase, public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0);
    using Primary = typename detail::FirstOf<Interfaces...>::type;

public:
    HRESULT QueryInterface(REFIID iid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        void* p = nullptr;
        if (iid == IUnknown::kIID) {
            p = Identity();
        } else {
            // The first listed interface whose chain holds iid answers.
            (void)((p == nullptr && detail::InInterfaceChain<Interfaces>(iid)
                       && (p = static_cast<Interfaces*>(this)) != nullptr)
                || ...);
        }
        if (p) {
            DoAddRef();
            *ppv = p;
            return S_OK;
        }
        return QueryInterfaceExtra(iid, ppv);
    }
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }

    // The object's identity: the IUnknown that every QueryInterface for IUnknown gives.
    IUnknown* Identity() { return static_cast<IUnknown*>(static_cast<Primary*>(this)); }

protected:
    // Further interfaces not in the list (an object that delegates to another one).
    // Same contract as QueryInterface: an AddRef'd pointer in *ppv, or E_NOINTERFACE.
    virtual HRESULT QueryInterfaceExtra(REFIID iid, void** ppv) { return E_NOINTERFACE; }
};

// ---------------------------------------------------------------------------
// Class factories

enum class TComClassKind {
    Control, // an ActiveX control (a page)
    AutoObject, // an automation object (client object, document)
};

enum class TThreadingModel { Single, Apartment, Free, Both, Neutral };
QString ThreadingModelName(TThreadingModel model); // "" for Single, "Apartment", ...

enum class TClassInstancing { Internal, SingleInstance, MultiInstance };

// Makes one new object and hands over one reference to it.
using TComCreator = std::function<ComPtr<IUnknown>()>;

struct TComClassInfo {
    QString ClassName; // the implementing class, e.g. "TfrmZeb2System"
    QString CoClassName; // the coclass of the type library, e.g. "System"
    QString UnitName; // the unit that declares the class, e.g. "Zeb2System_Form"; may be empty
    CLSID ClassID = GUID_NULL;
    TComClassKind Kind = TComClassKind::AutoObject;
    TThreadingModel ThreadingModel = TThreadingModel::Single;
    TClassInstancing Instancing = TClassInstancing::MultiInstance;
    uint32_t MiscStatus = 0; // OLEMISC_* of a control
    int ToolboxBitmap = 0; // resource id of a control's toolbox bitmap
    QString Description; // registry text; the class name when empty
};

// The class object of one class. It lives as long as its server and is not deleted by
// Release. Aggregation is refused; every CreateInstance makes a new object.
class TComObjectFactory : public IClassFactory {
public:
    TComObjectFactory(TComServer& server, TComClassInfo info, TComCreator creator);
    virtual ~TComObjectFactory();
    TComObjectFactory(const TComObjectFactory&) = delete;
    TComObjectFactory& operator=(const TComObjectFactory&) = delete;

    const TComClassInfo& Info() const { return info_; }
    const CLSID& ClassID() const { return info_.ClassID; }
    const QString& ClassName() const { return info_.ClassName; }
    // The library name, a point and the coclass name: "Orvane.SysParams".
    QString ProgID() const;
    QString Description() const;
    TComServer& Server() const { return server_; }

    // A new object (raising the creator's exception).
    ComPtr<IUnknown> CreateComObject();

    // Writes (or removes) this class's registry entries for the server file path and
    // the type library (its identifier as text, empty for none, and its version).
    virtual void UpdateRegistry(
        TRegistry& reg, bool doRegister, const QString& serverPath, const QString& libid, const QString& libVersion);

    HRESULT QueryInterface(REFIID iid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT LockServer(int32_t lock) override;

private:
    TComServer& server_;
    TComClassInfo info_;
    TComCreator creator_;
    std::atomic<ULONG> refs_{0};
};

// ---------------------------------------------------------------------------
// The server object

class TComServer {
public:
    // libraryName: the type library name that ProgIDs begin with ("Orvane").
    explicit TComServer(QString libraryName, const TTypeLibrary* typeLibrary = nullptr);
    ~TComServer();
    TComServer(const TComServer&) = delete;
    TComServer& operator=(const TComServer&) = delete;

    const QString& LibraryName() const { return name_; }
    const TTypeLibrary* TypeLibrary() const { return typeLibrary_; }
    void SetTypeLibrary(const TTypeLibrary* lib) { typeLibrary_ = lib; }
    // The file the server was loaded from; registration writes it as the server path.
    const QString& ServerFileName() const { return fileName_; }
    void SetServerFileName(const QString& path) { fileName_ = path; }

    // Adds a factory; the server owns it. Later factories hide earlier ones of the
    // same CLSID.
    TComObjectFactory* AddFactory(std::unique_ptr<TComObjectFactory> factory);
    TComObjectFactory* AddFactory(TComClassInfo info, TComCreator creator);
    // The newest factory for the class, or null.
    TComObjectFactory* FindFactory(REFCLSID clsid) const;
    TComObjectFactory* FindFactoryByProgID(const QString& progId) const;
    // Every factory in registration order (hidden ones included).
    std::vector<TComObjectFactory*> Factories() const;
    // Only the factories that are served: the newest of each CLSID, in registration order.
    std::vector<TComObjectFactory*> ServedFactories() const;

    // DllGetClassObject: CLASS_E_CLASSNOTAVAILABLE for a class without a factory.
    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
    // DllCanUnloadNow: S_OK when no object is alive and no lock is held, else S_FALSE.
    HRESULT CanUnloadNow() const;

    int ObjectCount() const { return objects_.load(); }
    int LockCount() const { return locks_.load(); }
    void ObjectCreated() noexcept { ++objects_; }
    void ObjectDestroyed() noexcept { --objects_; }
    void Lock(bool lock) noexcept { lock ? ++locks_ : --locks_; }

    // DllRegisterServer / DllUnregisterServer against the default registry: every
    // served factory's entries and the type library. The result carries failures; the
    // message is in the error information.
    HRESULT RegisterServer();
    HRESULT UnregisterServer();
    void UpdateRegistry(TRegistry& reg, bool doRegister) const;

    // Puts every served factory into the process's class object table, so this
    // process creates the classes without loading the server file; RevokeClassObjects
    // takes them out again.
    void RegisterClassObjects();
    void RevokeClassObjects();

    // While a scope is alive on this thread, new TComObjectBase objects are counted in
    // the given server. Factories open one around the creator.
    class TCreationScope {
    public:
        explicit TCreationScope(TComServer* server);
        ~TCreationScope();
        TCreationScope(const TCreationScope&) = delete;
        TCreationScope& operator=(const TCreationScope&) = delete;

    private:
        TComServer* previous_;
    };
    static TComServer* CreatingServer();

private:
    QString name_;
    const TTypeLibrary* typeLibrary_;
    QString fileName_;
    std::vector<std::unique_ptr<TComObjectFactory>> factories_;
    std::vector<uint32_t> cookies_;
    std::atomic<int> objects_{0};
    std::atomic<int> locks_{0};
};

} // namespace com
