/*
 * Asks the parameter cache at each call, and treats anything but the exact text "1" as off.
 */
#include "platform/domain/zeb2sys_dm.h"

#include "platform/client/sys_dm.h"

namespace Zeb2sys_dm {

bool TZeb2SysDM::LimDocModuleEnabled()
{
    return Sys_dm::SysDM().GetSysParamValue(QStringLiteral("limdoc.controls.enabled"), false, QString())
        == QLatin1String("1");
}

} // namespace Zeb2sys_dm
