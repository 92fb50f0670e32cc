#pragma once
// A type library as data: what a library declares (interfaces with their members in
// vtable order, enumerations, coclasses) and how it is registered.
#include "platform/com/comtypes.h"

#include <QString>
#include <vector>

namespace com {

class TRegistry;

struct TParamInfo {
    enum Dir { In, Out, InOut, Retval };
    QString name;
    QString type; // as declared: "BSTR", "VARIANT_BOOL", "IClientObject*", ...
    Dir dir = In;
};

struct TMemberInfo {
    enum Kind { Method, PropGet, PropPut, PropPutRef };
    QString name;
    DISPID dispid = 0;
    Kind kind = Method;
    QString type; // the result, or the property's type
    std::vector<TParamInfo> params;
    bool hidden = false;
};

struct TInterfaceInfo {
    enum Kind { Dual, DispInterface, Custom };
    QString name;
    IID iid{};
    Kind kind = Dual;
    QString parent; // "IDispatch"
    QString helpString;
    std::vector<TMemberInfo> members; // vtable order (dispinterfaces: declaration order)
};

struct TEnumInfo {
    QString name;
    QString alias; // the typedef name the enumeration is known by, or empty
    std::vector<std::pair<QString, int32_t>> values;
};

struct TCoClassInterface {
    QString name;
    IID iid{};
    bool isDefault = false;
    bool isSource = false;
};

struct TCoClassInfo {
    QString name;
    CLSID clsid{};
    QString helpString;
    std::vector<TCoClassInterface> interfaces;
    const TCoClassInterface* DefaultInterface() const;
    const TCoClassInterface* DefaultSource() const;
};

struct TTypeLibImport {
    QString name; // the imported library's file name
    GUID libid{};
};

struct TTypeLibrary {
    QString name;
    QString helpString;
    GUID libid{};
    uint16_t majorVersion = 1;
    uint16_t minorVersion = 0;
    std::vector<TTypeLibImport> imports;
    std::vector<TInterfaceInfo> interfaces;
    std::vector<TEnumInfo> enums;
    std::vector<TCoClassInfo> coclasses;

    QString VersionText() const; // "1.0"
    const TCoClassInfo* FindCoClass(const QString& name) const; // letter case ignored
    const TCoClassInfo* FindCoClass(REFCLSID clsid) const;
    const TInterfaceInfo* FindInterface(REFIID iid) const;
    const TInterfaceInfo* FindInterface(const QString& name) const;

    // TypeLib\{LIBID}\<version> with the server file, and Interface\{IID} of every
    // interface declared here. Unregistering removes them only while they still name
    // this server file, so another build's registration is left alone.
    void UpdateRegistry(TRegistry& reg, bool doRegister, const QString& serverPath) const;
};

// The platform's key under TypeLib\{LIBID}\<version>\0 that holds the file.
QString TypeLibPlatformKey();

// Same file, after resolving links (plain comparison when either does not exist).
bool SameFilePath(const QString& a, const QString& b);

} // namespace com
