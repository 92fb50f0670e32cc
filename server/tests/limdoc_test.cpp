// The operating day and the reserving-carry check of the cash forecast page.
#include "server/tests/server_test_support.h"

#include <fstream>
#include <regex>

namespace server::testing {
namespace {

// Asks a seeded server for its operating day and for whether reserving carries are dated before a
// given day, comparing root names, attributes and error codes of the replies. The fixture tests go
// through Send to the demo store as it was seeded. The last test builds its own servers in a
// temporary directory, because the day comes from the seed files and these must be changed before
// Seed reads them.
class OperatingDay : public SeededStore { };

// The date goes into the attribute without escaping, so callers pass text free of quotes and
// markup.
std::string CarryRequest(const std::string& date)
{
    return R"(<LIMDOC action="check_reserved_budget_carry" CARRY_DATE=")" + date + R"("/>)";
}

TEST_F(OperatingDay, DemoStoreAnswersItsOperatingDay)
{
    auto doc = ParseReply(Send(R"(<PUBLIC action="getcurdate"/>)"));
    EXPECT_STREQ(doc.document_element().name(), "PUBLIC");
    EXPECT_STREQ(doc.document_element().attribute("CURDATE").value(), "28.12.2026");
    EXPECT_EQ(ErrorCodeOf(Send(R"(<PUBLIC action="now"/>)")), "unknown_request");
}

// The comparison is strict: with the carry on 01.02.2026, asking for 02.02.2026 gives "1" and
// asking for 01.02.2026 itself gives "0". Blanks around a date are dropped, an empty date counts
// as a missing attribute, and a day the calendar lacks, such as 31.02.2026, is a bad value.
TEST_F(OperatingDay, ReservingCarriesDatedBeforeTheDate)
{
    // The demo store holds one reserving carry dated 01.02.2026.
    const struct {
        std::string date;
        const char* result; // null: the error code below
        const char* error;
    } cases[] = {
        {"02.02.2026", "1", ""},
        {"01.02.2026", "0", ""},
        {"31.01.2026", "0", ""},
        {"28.12.2026", "1", ""},
        {" 02.02.2026 ", "1", ""},
        {"29.02.2024", "0", ""},
        {"31.02.2026", nullptr, "bad_value"},
        {"abc", nullptr, "bad_value"},
        {"", nullptr, "missing_attribute"},
        {"2026-02-02", nullptr, "bad_value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const std::string reply = Send(CarryRequest(c.date));
        // A refusal has no result attribute, so its code is compared and the row ends here.
        if (!c.result) {
            EXPECT_EQ(ErrorCodeOf(reply), c.error);
            continue;
        }
        auto doc = ParseReply(reply);
        EXPECT_STREQ(doc.document_element().name(), "LIMDOC");
        EXPECT_STREQ(doc.document_element().attribute("result").value(), c.result);
    }
    EXPECT_EQ(ErrorCodeOf(Send(R"(<LIMDOC action="check_reserved_budget_carry"/>)")), "missing_attribute");
    EXPECT_EQ(ErrorCodeOf(Send(R"(<LIMDOC action="carry"/>)")), "unknown_request");
}

TEST_F(OperatingDay, MixedCaseReferenceNamesReachTheSeededOnes)
{
    auto doc = ParseReply(Send(R"(<REFERENCE ref_name="ZebPURPOSEFULGRANT" action="list"/>)"));
    EXPECT_TRUE(doc.document_element().first_child());
}

TEST(OperatingDayStore, TheSeedSetsTheDayAndAStoreWithoutOneAnswersToday)
{
    TempDir dir;
    const auto seed = dir.Path() / "seed";
    // The seed is copied so that the edits below do not reach the default one.
    std::filesystem::copy(DefaultSeedDir(), seed, std::filesystem::copy_options::recursive);
    {
        std::ofstream f(seed / "references" / "operday.tsv", std::ios::trunc);
        f << "ID\tCURDATE\n1\t15.03.2026\n";
    }
    {
        Server s(dir.File("a.db"));
        s.Seed(seed.string());
        const Session session = s.Login("demo");
        auto doc = ParseReply(s.Handle(R"(<PUBLIC action="getcurdate"/>)", session));
        EXPECT_STREQ(doc.document_element().attribute("CURDATE").value(), "15.03.2026");
    }
    // The second server gets a new database file, so the day kept in a.db cannot answer for it.
    // Today's date changes, hence the match on its form alone.
    std::filesystem::remove(seed / "references" / "operday.tsv");
    Server s(dir.File("b.db"));
    s.Seed(seed.string());
    const Session session = s.Login("demo");
    auto doc = ParseReply(s.Handle(R"(<PUBLIC action="getcurdate"/>)", session));
    EXPECT_TRUE(std::regex_match(
        std::string(doc.document_element().attribute("CURDATE").value()), std::regex(R"(\d\d\.\d\d\.\d{4})")));
}

} // namespace
} // namespace server::testing
