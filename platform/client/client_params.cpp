#include "platform/client/client_params.h"

namespace Client_params {

TShortCuts& ShortCuts()
{
    static TShortCuts shortCuts;
    return shortCuts;
}

} // namespace Client_params
