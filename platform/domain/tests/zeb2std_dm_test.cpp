// The standard data module's organisation-existence flag starts from the cached
// system parameter, whatever page is loaded first.
#include "platform/domain/zeb2std_dm.h"

#include "platform/client/sys_dm.h"
#include "platform/kernel/servintf.h"

#include <gtest/gtest.h>

namespace {

// A server that holds "documents.check_exist_org" with the given value (none when null).
QString ListReply(const char* value)
{
    QString rows;
    if (value)
        rows = QStringLiteral("<SYSPARAM ID=\"7\" VERSION=\"1\" NAME=\"documents.check_exist_org\" "
                              "SYSUSER_ID=\"-99999\"><PARAM_VALUE>%1</PARAM_VALUE></SYSPARAM>")
                   .arg(QString::fromUtf8(value));
    return QStringLiteral("<REFERENCE>%1</REFERENCE>").arg(rows);
}

} // namespace

TEST(Zeb2StdDM, FlagStartsFromTheCachedParameter)
{
    const struct {
        const char* stored;
        bool flag;
    } cases[]
        = {{"1", true}, {"0", false}, {nullptr, false}, {"", false}, {" 1", false}, {"true", false}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        Servintf::ScopedTransport transport([&](const QString&) { return ListReply(c.stored); });
        Sys_dm::SysDM().Reset();
        Zeb2std_dm::ResetZEB2StdDM();
        EXPECT_EQ(Zeb2std_dm::ZEB2StdDM().CheckExistOrg(), c.flag);
    }
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
}

TEST(Zeb2StdDM, FlagIsWritableAndReadOnceFromTheCache)
{
    int requests = 0;
    Servintf::ScopedTransport transport([&](const QString&) {
        ++requests;
        return ListReply("1");
    });
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
    auto& dm = Zeb2std_dm::ZEB2StdDM();
    EXPECT_TRUE(dm.CheckExistOrg());
    // The document-processing page clears the option: the module keeps what it is told.
    dm.SetCheckExistOrg(false);
    EXPECT_FALSE(Zeb2std_dm::ZEB2StdDM().CheckExistOrg());
    EXPECT_EQ(requests, 1);
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
}
