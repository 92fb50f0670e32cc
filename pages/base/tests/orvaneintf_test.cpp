#include "pages/base/orvaneintf.h"
#include <gtest/gtest.h>
namespace {
// The window and outside hosts call the page through these layouts: IDispatch first,
// then the page methods in the order the type library declares them.
TEST(PageProtocol, InterfaceIdentities)
{
    EXPECT_EQ(com::GUIDToString(IOrvane::kIID), "{931BBB00-4484-4EE2-993E-D3C3973F4DEB}");
    EXPECT_EQ(com::GUIDToString(IStdOrvaneForm::kIID), "{4EF0F7E5-09AF-4F45-8100-732E958EB3B4}");
    EXPECT_EQ(WM_PAGE_NEXT, 0x8001u);
    EXPECT_EQ(WM_PAGE_CLOSE, 0x8004u);
    EXPECT_EQ(WM_PAGE_PREV, 0x8005u);
}
} // namespace
