#pragma once
// What the window benchmarks share: the demo store with a value for every page, its
// catalogue with every page that is not built yet replaced by a built one (so the window
// holds as many real pages as it will), and the window opened over it.
#include "app/kernel/embedded.h"
#include "host/window/Orvane_Form.h"
#include "platform/client/hostintf.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orvbench {

// Frees what closed windows left for later and gives the heap's free pages back, so the
// next resident size counts only what is alive.
void Settle();

// The settings window opened as the host opens it (Init, then Show), closed when it goes.
struct TOpenWindow {
    com::ComPtr<IClientObject> obj;
    Tfrm_Orvane* window = nullptr;

    TOpenWindow()
    {
        auto* o = new TOrvane;
        obj = com::ComPtr<IClientObject>(o->Intf());
        Hostintf::Init(obj.Get(), QString());
        Hostintf::Show(obj.Get());
        window = o->Window();
    }
    ~TOpenWindow()
    {
        window->Close();
        obj.Reset();
    }
};

// The demo store at `storePath` (made when missing) with a value for every name of every
// page (one open and Apply of the window), served by the embedded server and with this
// library's classes registered while it lives. With `standIns`, the catalogue's pages
// that are not built yet are replaced by built ones first; such a window names many
// parameters twice, and says so when it opens.
struct TWindowStore {
    std::unique_ptr<Hostkernel::TEmbeddedHost> host;
    QStringList standIns; // the built pages that stand in for the rest
    int replaced = 0; // catalogue lines given a stand-in

    explicit TWindowStore(const QString& storePath, bool withStandIns = true);
    ~TWindowStore();
};

} // namespace orvbench
