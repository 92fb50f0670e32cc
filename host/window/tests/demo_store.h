#pragma once
// The demo store of an end-to-end test: the embedded server over a fresh store in a
// private directory, the library's classes served in process, and the client caches
// empty at the start and at the end.
#include "host/server/registration.h"

#include "app/kernel/embedded.h"
#include "platform/client/refdata.h"
#include "platform/client/std_dm.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "tests/support/dialog_recorder.h"

#include <QTemporaryDir>

#include <memory>

namespace orvtest {

// Forgets the reference rows and data modules the pages read, so the next opening
// reads them from the server again.
inline void ResetClientCaches()
{
    Zeb2std_dm::ResetZEB2StdDM();
    Refdata::Invalidate();
    Std_dm::StdDM().Reset();
    Expense_dm::ResetExpenseDM();
}

struct TDemoStore {
    QTemporaryDir dir;
    std::unique_ptr<Hostkernel::TEmbeddedHost> host;

    TDemoStore()
    {
        orvane::RegisterInProcessServer();
        host = std::make_unique<Hostkernel::TEmbeddedHost>(dir.filePath("demo.sqlite"));
        orvtest::dialogs().Clear();
        ResetClientCaches();
    }
    ~TDemoStore()
    {
        host.reset();
        orvane::RevokeInProcessServer();
        Sys_dm::SysDM().Reset();
        ResetClientCaches();
    }
};

} // namespace orvtest
