#pragma once
// The online exchange with the budget-accounting edition: the client object the host
// opens by coclass (OnlineBuSetupModule) and its window "Настройка онлайн - обмена Zeb
// Бюджетный учет". The mode combo is the administrator's switch here.
#include "pages/exchange/OnlineSetupWindow.h"

class TOnlineBuSetupForm : public TOnlineSetupCustomForm {
public:
    explicit TOnlineBuSetupForm(vcl::TComponent* AOwner = nullptr);
};

class TOnlineBuSetupModule : public TOnlineSetupModuleT<TOnlineBuSetupForm> { };
