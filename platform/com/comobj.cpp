/*
 * Creates COM objects through class factories, counts them in their server and writes or removes
 * the server's registry entries. A request goes from TComServer::GetClassObject to the newest
 * factory of the class, whose CreateInstance runs the creator inside a TCreationScope. The scope
 * sets a thread-local server pointer, which the TComObjectBase constructor reads to count the new
 * object. CanUnloadNow answers from that count and from the locks. Registration needs the server
 * file name to be set first, and covers the served factories and then the type library.
 */
#include "platform/com/comobj.h"

#include "platform/com/create.h"
#include "platform/com/registry.h"
#include "platform/com/typelib.h"
#include "platform/rtl/sysutils.h"

namespace com {

namespace {
// Set by TCreationScope and read by the TComObjectBase constructor. Being per thread, it keeps a
// creation on one thread from claiming objects made on another.
thread_local TComServer* t_creatingServer = nullptr;
} // namespace

// ---------------------------------------------------------------------------
// TComObjectBase

TComObjectBase::TComObjectBase() : server_(t_creatingServer)
{
    if (server_)
        server_->ObjectCreated();
}

TComObjectBase::~TComObjectBase()
{
    // Goes to the server noted at construction, whatever scope is open now, so the two calls
    // balance. The server must therefore outlive the objects it counts.
    if (server_)
        server_->ObjectDestroyed();
}

// ---------------------------------------------------------------------------
// TComObjectFactory

QString ThreadingModelName(TThreadingModel model)
{
    switch (model) {
    case TThreadingModel::Single:
        // UpdateRegistry takes the empty name as a sign to write no ThreadingModel value.
        return {};
    case TThreadingModel::Apartment:
        return QStringLiteral("Apartment");
    case TThreadingModel::Free:
        return QStringLiteral("Free");
    case TThreadingModel::Both:
        return QStringLiteral("Both");
    case TThreadingModel::Neutral:
        return QStringLiteral("Neutral");
    }
    return {};
}

TComObjectFactory::TComObjectFactory(TComServer& server, TComClassInfo info, TComCreator creator)
    : server_(server), info_(std::move(info)), creator_(std::move(creator))
{ }

TComObjectFactory::~TComObjectFactory() = default;

QString TComObjectFactory::ProgID() const
{
    // A class without a coclass name has no ProgID, and UpdateRegistry then leaves out the ProgID
    // keys.
    return info_.CoClassName.isEmpty() ? QString() : server_.LibraryName() + QLatin1Char('.') + info_.CoClassName;
}

QString TComObjectFactory::Description() const
{
    return info_.Description.isEmpty() ? info_.ClassName : info_.Description;
}

ComPtr<IUnknown> TComObjectFactory::CreateComObject()
{
    // Calling an empty std::function would throw std::bad_function_call, which carries no COM
    // code.
    if (!creator_)
        throw EOleSysError(SysErrorMessage(CLASS_E_CLASSNOTAVAILABLE), CLASS_E_CLASSNOTAVAILABLE);
    // Must be open before the creator runs, because objects read the current server in their
    // constructor. It also closes when the creator throws.
    TComServer::TCreationScope scope(&server_);
    ComPtr<IUnknown> obj = creator_();
    if (!obj)
        throw EOleSysError(SysErrorMessage(E_NOINTERFACE), E_NOINTERFACE);
    return obj;
}

HRESULT TComObjectFactory::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // Both identifiers give the same pointer, so the factory has one identity.
    if (iid == IUnknown::kIID || iid == IClassFactory::kIID) {
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The server owns its factories; references only keep a count for diagnostics.
ULONG TComObjectFactory::AddRef() { return ++refs_; }
ULONG TComObjectFactory::Release() { return --refs_; }

HRESULT TComObjectFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Refused before anything is created.
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // The local pointer keeps the object alive during the query. If the creator returned the sole
    // reference, the count goes from 1 to 2 on success and back to 1 for the caller; if the
    // interface is not supported, the object is deleted on return.
    return SafeCall([&]() -> HRESULT {
        ComPtr<IUnknown> obj = CreateComObject();
        return obj->QueryInterface(riid, ppv);
    });
}

HRESULT TComObjectFactory::LockServer(int32_t lock)
{
    // Any nonzero value takes a lock. Each needs its matching release, or CanUnloadNow goes on
    // returning S_FALSE.
    server_.Lock(lock != 0);
    return S_OK;
}

namespace {
// A number's decimal digits put after the text.
void appendNumber(QString& text, qint64 n)
{
    // Room enough: a qint64 takes at most 19 digits and a sign.
    char16_t digits[24];
    char16_t* end = digits + std::size(digits);
    char16_t* p = end;
    const bool negative = n < 0;
    // Negating as unsigned also works for the smallest qint64, whose magnitude does not fit the
    // signed type.
    quint64 u = negative ? 0 - quint64(n) : quint64(n);
    // Digits come out last first, so the buffer is filled from its end: 207 stores 7, 0, 2 going
    // backwards. Testing after the step lets 0 give one digit.
    do {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (negative)
        *--p = u'-';
    text.append(QStringView(p, end - p));
}

// The texts a registration builds for every class, kept from class to class: the
// registry copies what it keeps, so each is built again in place.
struct TRegistrationTexts {
    QString key, progId, value;
};
// One set per thread, so registrations on different threads do not write into each other's
// strings.
thread_local TRegistrationTexts t_texts;
} // namespace

void TComObjectFactory::UpdateRegistry(
    TRegistry& reg, bool doRegister, const QString& serverPath, const QString& libid, const QString& libVersion)
{
    const QString clsid = GUIDToString(info_.ClassID);
    if (!doRegister) {
        const QString clsidKey = QStringLiteral("CLSID\\") + clsid;
        const QString progId = ProgID();
        // Only what still names this server file: a later registration of the class
        // from another file is not ours to remove.
        const QString registered = reg.ReadString(clsidKey + QStringLiteral("\\InprocServer32"));
        if (!reg.KeyExists(clsidKey) || !SameFilePath(registered, serverPath))
            return;
        reg.DeleteKey(clsidKey);
        // The ProgID may by now name another class; it goes only while it still leads to this
        // CLSID. Letter case in the identifier's text does not matter.
        if (!progId.isEmpty()
            && reg.ReadString(progId + QStringLiteral("\\CLSID")).compare(clsid, Qt::CaseInsensitive) == 0)
            reg.DeleteKey(progId);
        return;
    }
    // Every key of the class is built in one string: its key, then each subkey's name
    // put after it in place of the last one's.
    TRegistrationTexts& texts = t_texts;
    QString& key = texts.key;
    // Truncating instead of clearing keeps the allocated buffer for the next class.
    key.truncate(0);
    key.append(u"CLSID\\").append(clsid);
    const qsizetype base = key.size();
    // Returns the shared string itself, so the result holds only until the next call: after
    // "\\ProgID", asking for "\\TypeLib" replaces that ending and keeps the class key before it.
    const auto sub = [&](QStringView name) -> const QString& {
        key.truncate(base);
        key.append(name);
        return key;
    };
    QString& value = texts.value;
    const auto number = [&](qint64 n) -> const QString& {
        value.truncate(0);
        appendNumber(value, n);
        return value;
    };
    const QString description = Description();
    reg.WriteString(key, {}, description);
    sub(u"\\InprocServer32");
    reg.WriteString(key, {}, serverPath);
    const QString model = ThreadingModelName(info_.ThreadingModel);
    if (!model.isEmpty())
        reg.WriteString(key, QStringLiteral("ThreadingModel"), model);
    if (!info_.CoClassName.isEmpty()) {
        // The ProgID (see ProgID()), then its CLSID key.
        QString& progId = texts.progId;
        progId.truncate(0);
        // Must build the same text as ProgID(), which the removal branch uses to find the key.
        progId.append(server_.LibraryName()).append(u'.').append(info_.CoClassName);
        reg.WriteString(sub(u"\\ProgID"), {}, progId);
        reg.WriteString(progId, {}, description);
        // The same string now becomes the subkey, so the writes that need the bare ProgID have to
        // come before this.
        progId.append(u"\\CLSID");
        reg.WriteString(progId, {}, clsid);
    }
    if (!libid.isEmpty()) {
        reg.WriteString(sub(u"\\TypeLib"), {}, libid);
        reg.WriteString(sub(u"\\Version"), {}, libVersion);
    }
    if (info_.Kind == TComClassKind::Control) {
        reg.CreateKey(sub(u"\\Control"));
        reg.WriteString(sub(u"\\MiscStatus"), {}, QStringLiteral("0"));
        reg.WriteString(sub(u"\\MiscStatus\\1"), {}, number(info_.MiscStatus));
        // The string that number() returned is reused here, after its write is done. A path P and
        // bitmap id 101 give "P,101".
        value.truncate(0);
        value.append(serverPath).append(u',');
        appendNumber(value, info_.ToolboxBitmap);
        reg.WriteString(sub(u"\\ToolboxBitmap32"), {}, value);
    } else {
        reg.CreateKey(sub(u"\\Programmable"));
    }
}

// ---------------------------------------------------------------------------
// TComServer

TComServer::TComServer(QString libraryName, const TTypeLibrary* typeLibrary)
    : name_(std::move(libraryName)), typeLibrary_(typeLibrary)
{ }

// The class object table was given plain factory pointers, so they are withdrawn before the
// members, and with them the factories, are destroyed.
TComServer::~TComServer() { RevokeClassObjects(); }

// Remembers the outer server so that a creator may itself create objects of another server; the
// destructor puts it back. Scopes on a thread must close in reverse order.
TComServer::TCreationScope::TCreationScope(TComServer* server) : previous_(t_creatingServer)
{
    t_creatingServer = server;
}

TComServer::TCreationScope::~TCreationScope() { t_creatingServer = previous_; }

TComServer* TComServer::CreatingServer() { return t_creatingServer; }

TComObjectFactory* TComServer::AddFactory(std::unique_ptr<TComObjectFactory> factory)
{
    factories_.push_back(std::move(factory));
    // The vector holds owning pointers, so this address stays valid when later additions make it
    // grow.
    return factories_.back().get();
}

TComObjectFactory* TComServer::AddFactory(TComClassInfo info, TComCreator creator)
{
    return AddFactory(std::make_unique<TComObjectFactory>(*this, std::move(info), std::move(creator)));
}

TComObjectFactory* TComServer::FindFactory(REFCLSID clsid) const
{
    // Searching from the back is what makes a later factory hide an earlier one.
    for (auto it = factories_.rbegin(); it != factories_.rend(); ++it)
        if ((*it)->ClassID() == clsid)
            return it->get();
    return nullptr;
}

TComObjectFactory* TComServer::FindFactoryByProgID(const QString& progId) const
{
    for (auto it = factories_.rbegin(); it != factories_.rend(); ++it)
        if (vcl::SameText((*it)->ProgID(), progId))
            return it->get();
    return nullptr;
}

std::vector<TComObjectFactory*> TComServer::Factories() const
{
    std::vector<TComObjectFactory*> r;
    for (const auto& f : factories_)
        r.push_back(f.get());
    return r;
}

std::vector<TComObjectFactory*> TComServer::ServedFactories() const
{
    std::vector<TComObjectFactory*> r;
    // A factory is kept only if the lookup by its CLSID leads back to it. With factories added as
    // A1, B, A2, where A1 and A2 share a CLSID, the result is B, A2.
    for (const auto& f : factories_)
        if (FindFactory(f->ClassID()) == f.get())
            r.push_back(f.get());
    return r;
}

HRESULT TComServer::GetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    TComObjectFactory* f = FindFactory(clsid);
    if (!f)
        return CLASS_E_CLASSNOTAVAILABLE;
    return f->QueryInterface(riid, ppv);
}

// S_FALSE is a success code too, so callers must compare with S_OK instead of using SUCCEEDED.
HRESULT TComServer::CanUnloadNow() const { return objects_.load() == 0 && locks_.load() == 0 ? S_OK : S_FALSE; }

void TComServer::UpdateRegistry(TRegistry& reg, bool doRegister) const
{
    // Removal needs the path as well, to recognise its own entries. Through RegisterServer or
    // UnregisterServer this exception becomes E_UNEXPECTED with the message kept.
    if (fileName_.isEmpty())
        throw vcl::Exception(QStringLiteral("Не известен файл сервера «%1»").arg(name_));
    // A null library identifier becomes an empty text, for which the factories write neither
    // TypeLib nor Version.
    const QString libid
        = typeLibrary_ && !(typeLibrary_->libid == GUID_NULL) ? GUIDToString(typeLibrary_->libid) : QString();
    const QString version = typeLibrary_ ? typeLibrary_->VersionText() : QString();
    // The served factory of each class writes it; a hidden one would write the same keys.
    for (TComObjectFactory* f : ServedFactories())
        f->UpdateRegistry(reg, doRegister, fileName_, libid, version);
    if (typeLibrary_)
        typeLibrary_->UpdateRegistry(reg, doRegister, fileName_);
}

HRESULT TComServer::RegisterServer()
{
    // Registration writes what the library needs: a damaged registry is set aside and
    // written afresh rather than stopping every host that registers.
    return SafeCall([&] {
        UpdateRegistryFile(
            TRegistry::DefaultPath(), [&](TRegistry& reg) { UpdateRegistry(reg, true); }, TDamagedRegistry::SetAside);
    });
}

HRESULT TComServer::UnregisterServer()
{
    // No choice for a damaged registry is passed here, so the default of UpdateRegistryFile
    // applies, unlike in RegisterServer.
    return SafeCall(
        [&] { UpdateRegistryFile(TRegistry::DefaultPath(), [&](TRegistry& reg) { UpdateRegistry(reg, false); }); });
}

void TComServer::RegisterClassObjects()
{
    // Makes a repeated call replace the earlier entries instead of adding to them. Factories added
    // later are not in the table until this runs again.
    RevokeClassObjects();
    for (TComObjectFactory* f : ServedFactories())
        cookies_.push_back(CoRegisterClassObject(f->ClassID(), f, f->ProgID()));
}

void TComServer::RevokeClassObjects()
{
    for (uint32_t c : cookies_)
        CoRevokeClassObject(c);
    // Forgetting the cookies makes a second call harmless, such as the destructor's after an
    // explicit revoke.
    cookies_.clear();
}

} // namespace com
