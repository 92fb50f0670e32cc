// liborvane.so driven as an outside COM client drives it: dlopen, the four exports and
// the standard binary layout, no code of the library linked in.
#include "host/tlb/orvane_tlb.h"
#include "platform/com/create.h"
#include "platform/com/registry.h"
#include "platform/kernel/servintf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <vector>

using namespace com;
using namespace Orvane_TLB;

namespace {

// The raw vtable slots a C client uses.
using QueryInterfaceFn = HRESULT (*)(void* self, const GUID* iid, void** ppv);
using ReleaseFn = ULONG (*)(void* self);
using CreateInstanceFn = HRESULT (*)(void* self, void* outer, const GUID* iid, void** ppv);

// An interface pointer points at a field that itself points to an array of function slots, so one
// read through void*** yields that array. No C++ class declaration is involved, which is what lets
// the test check the binary layout.
void** vtable(void* obj) { return *static_cast<void***>(obj); }
// Slot 2 is Release. The object is passed by hand as the first argument, because a raw slot has no
// implicit this.
ULONG release(void* obj) { return reinterpret_cast<ReleaseFn>(vtable(obj)[2])(obj); }

// Holds one dlopen reference for its own lifetime. When loading fails, the handle and all four
// function pointers stay null, so a test asserts the handle before it calls through any of them.
struct Library {
    void* handle = nullptr;
    HRESULT (*getClassObject)(const GUID*, const GUID*, void**) = nullptr;
    HRESULT (*canUnloadNow)() = nullptr;
    HRESULT (*registerServer)() = nullptr;
    HRESULT (*unregisterServer)() = nullptr;

    Library()
    {
        // RTLD_NOW makes an unresolved symbol fail here rather than at some later call. RTLD_LOCAL
        // keeps the library's symbols out of the global scope.
        handle = ::dlopen(ORVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        // dlsym returns null for a name that is not exported, so a lost entry point shows up as a
        // null member and not as a failed constructor.
        getClassObject = reinterpret_cast<decltype(getClassObject)>(::dlsym(handle, "DllGetClassObject"));
        canUnloadNow = reinterpret_cast<decltype(canUnloadNow)>(::dlsym(handle, "DllCanUnloadNow"));
        registerServer = reinterpret_cast<decltype(registerServer)>(::dlsym(handle, "DllRegisterServer"));
        unregisterServer = reinterpret_cast<decltype(unregisterServer)>(::dlsym(handle, "DllUnregisterServer"));
    }
    ~Library()
    {
        if (handle)
            ::dlclose(handle);
    }
};

TEST(OrvaneDll, ExportsTheFourEntryPointsOnly)
{
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << ::dlerror();
    EXPECT_NE(lib.getClassObject, nullptr);
    EXPECT_NE(lib.canUnloadNow, nullptr);
    EXPECT_NE(lib.registerServer, nullptr);
    EXPECT_NE(lib.unregisterServer, nullptr);
    // Nothing of the library's code is reachable by name.
    EXPECT_EQ(::dlsym(lib.handle, "_ZN6orvane9ComServerEv"), nullptr);
    // The two mangled names are orvane::ComServer() and Orvane_TLB::TypeLibrary(). dlsym on a
    // handle looks in that library and its dependencies, so a function of the same name in the
    // test program does not count.
    EXPECT_EQ(::dlsym(lib.handle, "_ZN10Orvane_TLB12TypeLibraryEv"), nullptr);
}

// Walks the type library's coclass table and takes each served class through its whole life:
// factory, refused aggregation, creation, interface queries, release. A class without a factory
// has to fail with one exact code.
TEST(OrvaneDll, EveryCoClassIsServedOrUnavailable)
{
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << ::dlerror();
    EXPECT_EQ(lib.getClassObject(&CLASS_SysParams, &IClassFactory::kIID, nullptr), E_POINTER);
    EXPECT_EQ(lib.canUnloadNow(), S_OK);

    // Template pages ask the server for their field menus while they are made.
    Servintf::ScopedTransport server{[](const QString&) { return QStringLiteral("<DOCUMENT/>"); }};
    size_t count = 0;
    const TCoClassEntry* coclasses = CoClassTable(&count);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(coclasses[i].name);
        // A non-null starting value proves that a failing call clears the out pointer itself. With
        // null here, the check below would pass even if nothing was written.
        void* factory = reinterpret_cast<void*>(1);
        const HRESULT hr = lib.getClassObject(&coclasses[i].clsid, &IClassFactory::kIID, &factory);
        if (coclasses[i].kind == TCoClassKind::Template || coclasses[i].clsid == CLASS_FSRList) {
            EXPECT_EQ(hr, CLASS_E_CLASSNOTAVAILABLE) << "never served";
        }
        if (hr == CLASS_E_CLASSNOTAVAILABLE) {
            EXPECT_EQ(factory, nullptr);
            continue;
        }
        ASSERT_EQ(hr, S_OK);
        // IClassFactory: QueryInterface 0, AddRef 1, Release 2, CreateInstance 3, LockServer 4.
        auto create = reinterpret_cast<CreateInstanceFn>(vtable(factory)[3]);
        // A non-null outer asks for aggregation, which the factory must refuse before it makes
        // anything. The factory serves merely as a handy live IUnknown.
        void* outer = factory; // any IUnknown
        void* obj = reinterpret_cast<void*>(1);
        EXPECT_EQ(create(factory, outer, &IUnknown::kIID, &obj), CLASS_E_NOAGGREGATION);
        EXPECT_EQ(obj, nullptr);
        ASSERT_EQ(create(factory, nullptr, &IUnknown::kIID, &obj), S_OK);
        EXPECT_EQ(lib.canUnloadNow(), S_FALSE) << "a live object holds the library";
        // Pages answer their two page interfaces; every object is late-bindable.
        auto qi = reinterpret_cast<QueryInterfaceFn>(vtable(obj)[0]);
        std::vector<GUID> wanted{IDispatch::kIID};
        // Replaces the list rather than extending it, so IDispatch is named again.
        if (coclasses[i].kind == TCoClassKind::Page)
            wanted = {IDispatch::kIID, IID_IStdOrvaneForm, IID_IOrvane};
        for (const GUID& iid : wanted) {
            void* intf = nullptr;
            EXPECT_EQ(qi(obj, &iid, &intf), S_OK) << GUIDToString(iid).toStdString();
            // EXPECT_EQ does not end the test, so after a failed query the loop still arrives here
            // with a null pointer.
            if (intf)
                release(intf);
        }
        release(obj);
        release(factory);
        // Checked after each class, so a leaked reference is reported under the name of the class
        // that leaked it and not at the end of the table.
        EXPECT_EQ(lib.canUnloadNow(), S_OK);
    }
}

TEST(OrvaneDll, RegisterThenUnregisterRestoresTheRegistry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry"));
    // The library opens the registry file named by this variable, so the test can read the same
    // file back through path.
    qputenv("ORVANE_REGISTRY", path.toLocal8Bit());
    // Someone else's class, which must survive.
    UpdateRegistryFile(path, [](TRegistry& r) {
        r.WriteString(
            QStringLiteral("Other.Class\\CLSID"), {}, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    });
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // Taken after the foreign class is written and before the library registers, as the state that
    // unregistering has to bring back.
    const QByteArray original = before.readAll();

    {
        // The scope closes this handle before the file is read. Unregistering later goes through a
        // second dlopen, as it would from a separate client.
        Library lib;
        ASSERT_NE(lib.handle, nullptr) << ::dlerror();
        ASSERT_EQ(lib.registerServer(), S_OK);
    }
    TRegistry reg(path);
    reg.Load();
    const QString libKey = QStringLiteral("TypeLib\\{8056B002-B9DD-4193-8809-E3D48099CC04}\\1.0");
    EXPECT_EQ(reg.ReadString(libKey), QStringLiteral("Orvane Library"));
    // The key is the library id, then version 1.0, then locale 0, then the platform. SameFilePath
    // compares files, so another spelling of the same path still matches.
    EXPECT_TRUE(SameFilePath(
        reg.ReadString(libKey + QStringLiteral("\\0\\") + TypeLibPlatformKey()), QStringLiteral(ORVANE_LIBRARY)))
        << "the registered file is the library itself";
    EXPECT_EQ(
        reg.ReadString(QStringLiteral("Interface\\{931BBB00-4484-4EE2-993E-D3C3973F4DEB}")), QStringLiteral("IOrvane"));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Other.Class")));

    {
        Library lib;
        ASSERT_NE(lib.handle, nullptr) << ::dlerror();
        ASSERT_EQ(lib.unregisterServer(), S_OK);
    }
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Compares bytes, not keys: an empty parent key left behind, or a changed order of entries,
    // fails as well.
    EXPECT_EQ(after.readAll(), original);

    // An unusable registry (a directory stands at its path) is a failed result.
    qputenv("ORVANE_REGISTRY", dir.path().toLocal8Bit());
    {
        Library lib;
        ASSERT_NE(lib.handle, nullptr);
        // Failure codes of an HRESULT have the top bit set, which makes them negative. The test
        // asks for some failure, not for a particular one.
        EXPECT_LT(lib.registerServer(), 0);
    }
    // The environment belongs to the whole process, so the variable would otherwise point later
    // tests at a directory that is about to be deleted.
    qunsetenv("ORVANE_REGISTRY");
}

// A window creates every page through the registry: classes whose entries name one
// library by different paths (a link, the file itself) share the one copy loaded, and a
// copy unloaded as unused is loaded again on the next request.
TEST(OrvaneDll, ClassesNamingOneLibraryByTwoPathsShareOneLoadedCopy)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry"));
    TRegistry::SetDefaultPath(registry);
    // The expected entry in LoadedServerFiles is the path with its links resolved, so the build
    // path is resolved the same way before comparing.
    const QString real = QFileInfo(QStringLiteral(ORVANE_LIBRARY)).canonicalFilePath();
    const QString link = dir.filePath(QStringLiteral("liborvane-link.so"));
    ASSERT_TRUE(QFile::link(real, link));
    size_t count = 0;
    const TCoClassEntry* coclasses = CoClassTable(&count);
    // Coclasses at even positions are registered through the link and those at odd positions
    // through the file, so index 0 names the link and index 1 the real path.
    UpdateRegistryFile(registry, [&](TRegistry& r) {
        for (size_t i = 0; i < count; ++i)
            r.WriteString(
                QStringLiteral("CLSID\\") + GUIDToString(coclasses[i].clsid) + QStringLiteral("\\InprocServer32"), {},
                i % 2 == 0 ? link : real);
    });
    Servintf::ScopedTransport server{[](const QString&) { return QStringLiteral("<DOCUMENT/>"); }};
    // Asks for each coclass once and counts successes by the parity used for registering.
    // Unavailable classes are just not counted, so each path needs at least one served class. Each
    // factory is released at the end of its loop step, which leaves nothing holding the library
    // afterwards.
    const auto request = [&] {
        int served[2] = {0, 0};
        for (size_t i = 0; i < count; ++i) {
            ComPtr<IClassFactory> factory;
            if (SUCCEEDED(CoGetClassObject(coclasses[i].clsid, iid_of<IClassFactory>(), factory.PutVoid())))
                ++served[i % 2];
        }
        EXPECT_GT(served[0], 0) << "through the link";
        EXPECT_GT(served[1], 0) << "through the file";
        EXPECT_EQ(LoadedServerFiles(), QStringList{real});
    };
    request();
    // The second round runs with the library already loaded and must still list a single file.
    request();
    CoFreeUnusedLibraries();
    EXPECT_TRUE(LoadedServerFiles().isEmpty());
    request();
    // Unloads the copy that the third round brought back, before the temporary directory with its
    // registry and link disappears.
    CoFreeUnusedLibraries();
    TRegistry::SetDefaultPath({});
}

} // namespace
