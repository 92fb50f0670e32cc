#pragma once
// The rule document of the payer naming rule of asset acts ("ASSETACTPAYERNAMERULEDOC").
#include "platform/client/stddocument.h"

class TAssetActPayerNameRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
