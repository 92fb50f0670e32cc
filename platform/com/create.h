#pragma once
// Class creation by CLSID or name. The process's class object table (classes a program
// serves itself, registered with CoRegisterClassObject) is consulted first, then the
// registry: its in-process server file is loaded once per path and asked through
// DllGetClassObject.
#include "platform/com/comerror.h"
#include "platform/com/comptr.h"

#include <QStringList>

namespace com {

// Puts a class object into the process's table (AddRef'd); progId, when given, resolves
// to the class too. Later registrations of a CLSID hide earlier ones. The result is the
// cookie for CoRevokeClassObject.
uint32_t CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, const QString& progId = {});
HRESULT CoRevokeClassObject(uint32_t cookie);

// The class object: from the table, else from the registered server.
// REGDB_E_CLASSNOTREG for a class known to neither; CO_E_DLLNOTFOUND or
// CO_E_ERRORINDLL (with the reason in the error information) for a server file that
// cannot be loaded or has no DllGetClassObject; otherwise what the server answers.
HRESULT CoGetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, REFIID riid, void** ppv);

// ProgID to CLSID: the table first, then the registry; CO_E_CLASSSTRING for a name
// that is not registered.
HRESULT CLSIDFromProgID(const QString& progId, CLSID* clsid);
// A GUID text (braces optional) is read as it is; any other text is a ProgID.
HRESULT CLSIDFromString(const QString& text, CLSID* clsid);
// The ProgID the table or the registry holds for the class; empty when none.
QString ProgIDFromCLSID(REFCLSID clsid);
// The class is in the table or has an in-process server in the registry.
bool IsClassRegistered(REFCLSID clsid);
// The registry's in-process server file of the class (empty when none).
QString InprocServerPath(REFCLSID clsid);

// Raising forms: EOleSysError for an unregistered class, EOleException when the
// server reports an error with a message.
ComPtr<IUnknown> CreateComObject(REFCLSID clsid);
ComPtr<IDispatch> CreateOleObject(const QString& name);
template <class T> ComPtr<T> CreateComObjectAs(REFCLSID clsid)
{
    ComPtr<T> r;
    OleCheck(CoCreateInstance(clsid, nullptr, iid_of<T>(), r.PutVoid()));
    return r;
}

// Server files loaded so far, in load order.
QStringList LoadedServerFiles();
// Unloads every loaded server file whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

} // namespace com

namespace Zucomobj {

// A COM name (a ProgID, or a CLSID text with or without braces) to its class
// identifier. Raises com::EOleSysError for a name that is not registered, a CLSID text
// included, so a caller can tell "not registered" from any other failure.
com::GUID ResolveComObj(const QString& name);

} // namespace Zucomobj
