#pragma once
// The domain package's system data module: module switches read from the framework's
// cached system parameters.
namespace Zeb2sys_dm {

class TZeb2SysDM {
public:
    // Cash forecasts (limit documents) are kept: the cached "limdoc.controls.enabled"
    // is "1".
    static bool LimDocModuleEnabled();
};

} // namespace Zeb2sys_dm
