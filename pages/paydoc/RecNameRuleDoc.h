#pragma once
// The rule document of the recipient naming rule of payment orders ("RECNAMERULEDOC").
#include "platform/client/stddocument.h"

class TRecNameRuleDoc : public TStdDocument {
protected:
    void InternalInit() override;
};
