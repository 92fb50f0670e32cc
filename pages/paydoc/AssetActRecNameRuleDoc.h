#pragma once
// The rule document of the recipient naming rule of asset acts ("ASSETACTRECNAMERULEDOC").
#include "platform/client/stddocument.h"

class TAssetActRecNameRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
