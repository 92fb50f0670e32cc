// The registry file and GUID texts come from disk: any bytes must give a registry or a
// clear error, never a crash; what loads must save and load back the same, and the quick
// reader of written registries must read exactly what the JSON document reader reads.
#include "platform/com/comtypes.h"
#include "platform/com/registry.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    com::GUID g;
    if (com::TryStringToGUID(QString::fromUtf8(bytes), g)) {
        com::GUID again;
        if (!com::TryStringToGUID(com::GUIDToString(g), again) || !(again == g))
            std::abort();
    }
    com::TRegistry general(QStringLiteral("fuzz"));
    bool generalRead = true;
    com::detail::SetQuickRegistryReader(false);
    try {
        general.LoadFromData(bytes);
    } catch (const com::ERegistryError&) {
        generalRead = false;
    }
    com::detail::SetQuickRegistryReader(true);
    com::TRegistry reg(QStringLiteral("fuzz"));
    try {
        reg.LoadFromData(bytes);
    } catch (const com::ERegistryError&) {
        if (generalRead)
            std::abort();
        return 0;
    }
    if (!generalRead || !general.SameContent(reg))
        std::abort();
    com::TRegistry copy(QStringLiteral("fuzz"));
    copy.LoadFromData(reg.Serialize());
    if (!copy.SameContent(reg))
        std::abort();
    for (const QString& key : reg.SubKeys({}))
        (void)reg.KeyExists(key);
    return 0;
}
