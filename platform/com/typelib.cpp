/*
 * Looks up entries in the description of a type library and writes that description into a
 * registry or removes it. The lookups scan in order and return a pointer to the library's own
 * element, or null, so a result is good only while that list is unchanged. Registering and
 * unregistering build the same keys from the library identifier, version and platform, and removal
 * first checks that the entries still belong to this file and library.
 */
#include "platform/com/typelib.h"

#include "platform/com/comtypes.h"
#include "platform/com/registry.h"
#include "platform/rtl/sysutils.h"

#include <QFileInfo>

namespace com {

namespace {
// The standard proxy of dispatch-based interfaces.
constexpr GUID kPSDispatch = MakeGUID("00020424-0000-0000-c000-000000000046");
} // namespace

QString TypeLibPlatformKey() { return sizeof(void*) == 8 ? QStringLiteral("linux64") : QStringLiteral("linux32"); }

// Canonical paths resolve links but are empty for a missing file. The absolute paths then decide,
// so a server already deleted from disk can still be matched.
bool SameFilePath(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

const TCoClassInterface* TCoClassInfo::DefaultInterface() const
{
    // A class may flag both an incoming and a source interface as default, so the flag alone does
    // not decide.
    for (const auto& i : interfaces)
        if (i.isDefault && !i.isSource)
            return &i;
    return nullptr;
}

const TCoClassInterface* TCoClassInfo::DefaultSource() const
{
    for (const auto& i : interfaces)
        if (i.isDefault && i.isSource)
            return &i;
    return nullptr;
}

QString TTypeLibrary::VersionText() const { return QStringLiteral("%1.%2").arg(majorVersion).arg(minorVersion); }

const TCoClassInfo* TTypeLibrary::FindCoClass(const QString& n) const
{
    for (const auto& c : coclasses)
        if (vcl::SameText(c.name, n))
            return &c;
    return nullptr;
}

const TCoClassInfo* TTypeLibrary::FindCoClass(REFCLSID clsid) const
{
    for (const auto& c : coclasses)
        if (c.clsid == clsid)
            return &c;
    return nullptr;
}

const TInterfaceInfo* TTypeLibrary::FindInterface(REFIID iid) const
{
    for (const auto& i : interfaces)
        if (i.iid == iid)
            return &i;
    return nullptr;
}

const TInterfaceInfo* TTypeLibrary::FindInterface(const QString& n) const
{
    for (const auto& i : interfaces)
        if (vcl::SameText(i.name, n))
            return &i;
    return nullptr;
}

// Changes the given registry object; storing it is left to the caller.
void TTypeLibrary::UpdateRegistry(TRegistry& reg, bool doRegister, const QString& serverPath) const
{
    const QString lib = GUIDToString(libid);
    const QString version = VersionText();
    const QString versionKey = QStringLiteral("TypeLib\\%1\\%2").arg(lib, version);
    // For version 1.0 on a 64-bit build this ends in "\1.0\0\linux64".
    const QString fileKey = versionKey + QStringLiteral("\\0\\") + TypeLibPlatformKey();
    if (doRegister) {
        reg.WriteString(versionKey, {}, helpString);
        reg.WriteString(fileKey, {}, serverPath);
        reg.WriteString(versionKey + QStringLiteral("\\FLAGS"), {}, QStringLiteral("0"));
        reg.WriteString(versionKey + QStringLiteral("\\HELPDIR"), {}, QFileInfo(serverPath).absolutePath());
        for (const auto& intf : interfaces) {
            const QString key = QStringLiteral("Interface\\") + GUIDToString(intf.iid);
            reg.WriteString(key, {}, intf.name);
            reg.WriteString(key + QStringLiteral("\\ProxyStubClsid32"), {}, GUIDToString(kPSDispatch));
            reg.WriteString(key + QStringLiteral("\\TypeLib"), {}, lib);
            reg.WriteString(key + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), version);
        }
        return;
    }
    // A version registered from another file is left alone, its interfaces included.
    if (!reg.KeyExists(versionKey) || !SameFilePath(reg.ReadString(fileKey), serverPath))
        return;
    reg.DeleteKey(versionKey);
    for (const auto& intf : interfaces) {
        const QString key = QStringLiteral("Interface\\") + GUIDToString(intf.iid);
        // Another library may have claimed the interface since, so its key goes only if it still
        // names this one.
        if (reg.ReadString(key + QStringLiteral("\\TypeLib")).compare(lib, Qt::CaseInsensitive) == 0)
            reg.DeleteKey(key);
    }
}

} // namespace com
