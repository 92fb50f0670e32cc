#pragma once
// The rule document of the payer naming rule of payment orders (object name "PAYERNAMEDOC").
#include "platform/client/stddocument.h"

class TPayerNameRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
