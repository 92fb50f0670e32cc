#include "platform/com/create.h"

#include "platform/com/registry.h"
#include "platform/rtl/sysutils.h"

#include <QFileInfo>
#include <QMutex>
#include <QRecursiveMutex>

#include <dlfcn.h>
#include <map>
#include <vector>

namespace com {

namespace {

struct ClassEntry {
    uint32_t cookie;
    CLSID clsid;
    QString progId;
    IUnknown* object;
};

struct LoadedServer {
    QString path; // canonical
    void* handle;
    DllGetClassObjectFunc getClassObject;
    DllCanUnloadNowFunc canUnloadNow;
};

struct State {
    QRecursiveMutex mutex; // a server's load-time code may register classes itself
    std::vector<ClassEntry> classes; // registration order
    uint32_t nextCookie = 1;
    std::vector<LoadedServer> servers;
    // The paths servers were asked for by, as the registry gave them: a window creates
    // each of its pages from the same library, and that path need not be resolved again
    // (links followed, every directory looked up) for each one, while it stays loaded.
    std::map<QString, QString> requested; // path -> its canonical path
};

State& state()
{
    static State* s = new State; // lives to the end of the process: servers stay loaded
    return *s;
}

QString clsidKey(REFCLSID clsid) { return QStringLiteral("CLSID\\") + GUIDToString(clsid); }

// Fails with the code, and with a message in the error information.
HRESULT fail(HRESULT code, const QString& message)
{
    SetErrorInfo(message);
    return code;
}

// Table lookup, newest first; an AddRef'd object or null.
IUnknown* findClassObject(REFCLSID clsid)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    for (auto it = s.classes.rbegin(); it != s.classes.rend(); ++it)
        if (it->clsid == clsid) {
            it->object->AddRef();
            return it->object;
        }
    return nullptr;
}

HRESULT loadServer(const QString& path, LoadedServer* out)
{
    State& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (const auto it = s.requested.find(path); it != s.requested.end())
            for (const LoadedServer& srv : s.servers)
                if (srv.path == it->second) {
                    *out = srv;
                    return S_OK;
                }
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString key = canonical.isEmpty() ? path : canonical;
    QMutexLocker lock(&s.mutex);
    for (const LoadedServer& srv : s.servers)
        if (srv.path == key) {
            s.requested.insert_or_assign(path, key);
            *out = srv;
            return S_OK;
        }
    if (canonical.isEmpty())
        return fail(CO_E_DLLNOTFOUND, QStringLiteral("Не найдена библиотека сервера «%1»").arg(path));
    void* h = ::dlopen(QFile::encodeName(key).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return fail(CO_E_DLLNOTFOUND,
            QStringLiteral("Не удалось загрузить библиотеку сервера «%1»: %2")
                .arg(key, QString::fromLocal8Bit(::dlerror())));
    auto get = reinterpret_cast<DllGetClassObjectFunc>(::dlsym(h, "DllGetClassObject"));
    auto unload = reinterpret_cast<DllCanUnloadNowFunc>(::dlsym(h, "DllCanUnloadNow"));
    if (!get) {
        ::dlclose(h);
        return fail(CO_E_ERRORINDLL,
            QStringLiteral("Библиотека «%1» не является сервером COM: нет DllGetClassObject").arg(key));
    }
    LoadedServer srv{key, h, get, unload};
    s.servers.push_back(srv);
    s.requested.insert_or_assign(path, key);
    *out = srv;
    return S_OK;
}

} // namespace

uint32_t CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, const QString& progId)
{
    if (!classObject)
        return 0;
    State& s = state();
    QMutexLocker lock(&s.mutex);
    classObject->AddRef();
    const uint32_t cookie = s.nextCookie++;
    s.classes.push_back(ClassEntry{cookie, clsid, progId, classObject});
    return cookie;
}

HRESULT CoRevokeClassObject(uint32_t cookie)
{
    IUnknown* object = nullptr;
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        for (auto it = s.classes.begin(); it != s.classes.end(); ++it)
            if (it->cookie == cookie) {
                object = it->object;
                s.classes.erase(it);
                break;
            }
    }
    if (!object)
        return E_INVALIDARG;
    object->Release();
    return S_OK;
}

QString InprocServerPath(REFCLSID clsid)
{
    return ReadRegistry()->ReadString(clsidKey(clsid) + QStringLiteral("\\InprocServer32"));
}

HRESULT CoGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    ClearErrorInfo();
    if (IUnknown* local = findClassObject(clsid)) {
        const HRESULT hr = local->QueryInterface(riid, ppv);
        local->Release();
        return hr;
    }
    QString path;
    try {
        path = InprocServerPath(clsid);
    } catch (const vcl::Exception& e) {
        return fail(REGDB_E_READREGDB, e.Message());
    }
    if (path.isEmpty())
        return REGDB_E_CLASSNOTREG;
    LoadedServer srv{};
    const HRESULT hr = loadServer(path, &srv);
    if (FAILED(hr))
        return hr;
    return srv.getClassObject(clsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    ComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(clsid, iid_of<IClassFactory>(), factory.PutVoid());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(outer, riid, ppv);
}

HRESULT CLSIDFromProgID(const QString& progId, CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = GUID_NULL;
    const QString name = progId.trimmed();
    if (name.isEmpty())
        return CO_E_CLASSSTRING;
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        for (auto it = s.classes.rbegin(); it != s.classes.rend(); ++it)
            if (!it->progId.isEmpty() && vcl::SameText(it->progId, name)) {
                *clsid = it->clsid;
                return S_OK;
            }
    }
    // A registry key name cannot hold a backslash: such a text is no ProgID.
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        return CO_E_CLASSSTRING;
    QString text;
    try {
        text = ReadRegistry()->ReadString(name + QStringLiteral("\\CLSID"));
    } catch (const vcl::Exception& e) {
        return fail(REGDB_E_READREGDB, e.Message());
    }
    if (text.isEmpty() || !TryStringToGUID(text, *clsid))
        return CO_E_CLASSSTRING;
    return S_OK;
}

HRESULT CLSIDFromString(const QString& text, CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    if (TryStringToGUID(text, *clsid))
        return S_OK;
    return CLSIDFromProgID(text, clsid);
}

QString ProgIDFromCLSID(REFCLSID clsid)
{
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        for (auto it = s.classes.rbegin(); it != s.classes.rend(); ++it)
            if (it->clsid == clsid && !it->progId.isEmpty())
                return it->progId;
    }
    return ReadRegistry()->ReadString(clsidKey(clsid) + QStringLiteral("\\ProgID"));
}

bool IsClassRegistered(REFCLSID clsid)
{
    if (IUnknown* local = findClassObject(clsid)) {
        local->Release();
        return true;
    }
    return !InprocServerPath(clsid).isEmpty();
}

ComPtr<IUnknown> CreateComObject(REFCLSID clsid)
{
    ComPtr<IUnknown> r;
    OleCheck(CoCreateInstance(clsid, nullptr, iid_of<IUnknown>(), r.PutVoid()));
    return r;
}

ComPtr<IDispatch> CreateOleObject(const QString& name)
{
    const GUID clsid = Zucomobj::ResolveComObj(name);
    ComPtr<IDispatch> r;
    OleCheck(CoCreateInstance(clsid, nullptr, iid_of<IDispatch>(), r.PutVoid()));
    return r;
}

QStringList LoadedServerFiles()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    QStringList r;
    for (const LoadedServer& srv : s.servers)
        r.append(srv.path);
    return r;
}

void CoFreeUnusedLibraries()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    for (auto it = s.servers.begin(); it != s.servers.end();) {
        if (it->canUnloadNow && it->canUnloadNow() == S_OK) {
            ::dlclose(it->handle);
            it = s.servers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace com

namespace Zucomobj {

com::GUID ResolveComObj(const QString& name)
{
    using namespace com;
    GUID clsid;
    if (TryStringToGUID(name, clsid)) {
        // A class identifier names a class only when something serves it; otherwise the
        // caller could not tell a stale catalogue entry from a broken server.
        if (!IsClassRegistered(clsid))
            throw EOleSysError(QStringLiteral("%1: «%2»").arg(SysErrorMessage(REGDB_E_CLASSNOTREG), name.trimmed()),
                REGDB_E_CLASSNOTREG);
        return clsid;
    }
    const HRESULT hr = CLSIDFromProgID(name, &clsid);
    if (hr == CO_E_CLASSSTRING) {
        ClearErrorInfo();
        throw EOleSysError(QStringLiteral("%1: «%2»").arg(SysErrorMessage(hr), name.trimmed()), hr);
    }
    // Any other failure (an unreadable registry) is not "not registered".
    if (FAILED(hr)) {
        QString message;
        if (!GetErrorInfo(&message))
            message = SysErrorMessage(hr);
        throw vcl::Exception(message);
    }
    // A ProgID left behind by a server that was unregistered names no class.
    if (!IsClassRegistered(clsid))
        throw EOleSysError(
            QStringLiteral("%1: «%2»").arg(SysErrorMessage(REGDB_E_CLASSNOTREG), name.trimmed()), REGDB_E_CLASSNOTREG);
    return clsid;
}

} // namespace Zucomobj
