#pragma once
// The online exchange with the planning edition: the client object the host opens by
// coclass (OnlineSetupModule) and its window "Настройка онлайн - обмена Zeb Планирование".
#include "pages/exchange/OnlineSetupWindow.h"

class TOnlineSetupForm : public TOnlineSetupCustomForm {
public:
    explicit TOnlineSetupForm(vcl::TComponent* AOwner = nullptr);

    // Display texts: the class's caption, the KDE codes formatted, the mask over the
    // budget's KCSR code.
    void GENCLASSGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText);
    void KDE_CODES_NO_EXPORTGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText);
    void MASKGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText);
};

class TOnlineSetupModule : public TOnlineSetupModuleT<TOnlineSetupForm> { };
