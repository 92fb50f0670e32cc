// The four entry points of the in-process server; nothing else of liborvane.so is
// visible outside it.
#include "host/server/registration.h"

using namespace com;

#define ORV_EXPORT extern "C" __attribute__((visibility("default")))

ORV_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return SafeCall([&] { return orvane::ComServer().GetClassObject(clsid, riid, ppv); });
}

ORV_EXPORT HRESULT DllCanUnloadNow()
{
    return SafeCall([] { return orvane::ComServer().CanUnloadNow(); });
}

ORV_EXPORT HRESULT DllRegisterServer()
{
    return SafeCall([] { return orvane::ComServer().RegisterServer(); });
}

ORV_EXPORT HRESULT DllUnregisterServer()
{
    return SafeCall([] { return orvane::ComServer().UnregisterServer(); });
}
