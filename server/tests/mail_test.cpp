// The mail test request and the mail passwords: administrators alone read them, the
// history shows them as stars, no reply carries a password.
#include "server/tests/server_test_support.h"

namespace server::testing {
namespace {

// Checks what the mail requests give away, by searching whole reply texts for the stored password,
// the one sent and their attribute names. The tests compare an administrator's session with that
// of the user "buh", who may see that a password row exists but gets an empty value. Tests that
// save first load the row, since its ID and version must go into the request.
class MailSecrets : public SeededStore { };

TEST_F(MailSecrets, TestMailAnswersTheTwoResultsOnly)
{
    struct Case {
        const char* attrs;
        const char* send;
        const char* connect;
    };
    // The two results do not depend on each other. The second row fails both, with a blank
    // ADMIN_ADDRESS and no POP3_LOGIN; the third lacks SMTP_HOST, so sending gives "0" while
    // connecting still gives "1".
    const Case cases[] = {
        {R"(SMTP_HOST="smtp" ADMIN_ADDRESS="a@b" POP3_HOST="pop" POP3_LOGIN="ivan")", "1", "1"},
        {R"(SMTP_HOST="smtp" ADMIN_ADDRESS=" " POP3_HOST="pop")", "0", "0"},
        {R"(ADMIN_ADDRESS="a@b" POP3_HOST="pop" POP3_LOGIN="ivan")", "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        const std::string reply = Send(std::string(R"(<REFERENCE ref_name="MAIL" action="test_mail" )") + c.attrs
            + R"( POP3_PASSWORD="3E3F" SMTP_PASSWORD="7A7B"/>)");
        auto doc = ParseReply(reply);
        auto root = doc.document_element();
        EXPECT_STREQ(root.attribute("SMTP_SEND").value(), c.send);
        EXPECT_STREQ(root.attribute("POP3_CONNECT").value(), c.connect);
        EXPECT_EQ(reply.find("3E3F"), std::string::npos);
        // The attribute names must not come back either, so the request is not echoed.
        EXPECT_EQ(reply.find("PASSWORD"), std::string::npos);
    }
}

TEST_F(MailSecrets, OnlyAdministratorsReadPasswords)
{
    const Session buh = server->Login("buh");
    EXPECT_EQ(LoadOne(*server, admin, "mail.pop3.password").value, "3E188A7D7E96279A07");
    EXPECT_EQ(LoadOne(*server, buh, "mail.pop3.password").value, "");
    EXPECT_EQ(LoadOne(*server, buh, "mail.smtp.password").value, "");
    // The row is still reported as held, so the empty value above means a hidden password and not
    // a missing row.
    EXPECT_TRUE(LoadOne(*server, buh, "mail.smtp.password").held);
    EXPECT_EQ(LoadOne(*server, buh, "mail.pop3.login").value, "orvane");
    for (const char* action : {"read", "list"}) {
        SCOPED_TRACE(action);
        // One text serves both actions: read looks at NAME, list at PREFIX.
        const std::string req = std::string(R"(<REFERENCE ref_name="SYSPARAM" action=")") + action
            + R"(" NAME="mail.pop3.password" PREFIX="mail."/>)";
        EXPECT_EQ(SendAs(*server, buh, req).find("3E188A7D7E96279A07"), std::string::npos);
        // The administrator's reply must contain the password; otherwise the check above could
        // pass on a request that never reaches the row.
        EXPECT_NE(Send(req).find("3E188A7D7E96279A07"), std::string::npos);
    }
}

TEST_F(MailSecrets, HistoryShowsStars)
{
    const Loaded before = LoadOne(*server, admin, "mail.pop3.password");
    ASSERT_TRUE(before.held);
    ASSERT_EQ(ErrorCodeOf(Send(SaveRequest("mail.pop3.password", "7A7A", before.id, before.version))), "");
    // Administrators get stars here too, although they can read the current value.
    for (const Session& who : {admin, server->Login("buh")}) {
        const std::string reply = SendAs(
            *server, who, R"(<REFERENCE ref_name="SYSPARAM" action="read_history" NAME="mail.pop3.password"/>)");
        auto doc = ParseReply(reply);
        auto rows = doc.document_element().children("HISTORY");
        // Without this the loop would pass on an empty history.
        ASSERT_NE(rows.begin(), rows.end());
        for (auto row : rows) {
            EXPECT_STREQ(row.attribute("NEW_VALUE").value(), "********");
            EXPECT_STREQ(row.attribute("OLD_VALUE").value(), "********");
        }
        EXPECT_EQ(reply.find("7A7A"), std::string::npos);
        EXPECT_EQ(reply.find("3E188A7D7E96279A07"), std::string::npos);
    }
}

// A refused save of a password names the parameter, never the value sent or stored.
TEST_F(MailSecrets, RefusalsNeverShowAPassword)
{
    const Loaded stored = LoadOne(*server, admin, "mail.pop3.password");
    ASSERT_TRUE(stored.held);
    struct Case {
        const char* title;
        std::string reply;
        const char* code;
    };
    // Both saves are sent while this table is built, before the loop looks at the first reply. The
    // stale version is made by adding a digit to the text: "1" becomes "19".
    const Case cases[] = {
        {"no right",
            SendAs(
                *server, server->Login("buh"), SaveRequest("mail.pop3.password", "7A7B7C", stored.id, stored.version)),
            "forbidden"},
        {"a stale version", Send(SaveRequest("mail.pop3.password", "7A7B7C", stored.id, stored.version + "9")),
            "conflict"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ErrorCodeOf(c.reply), c.code) << c.reply;
        EXPECT_NE(c.reply.find("mail.pop3.password"), std::string::npos) << c.reply;
        EXPECT_EQ(c.reply.find("7A7B7C"), std::string::npos) << c.reply;
        EXPECT_EQ(c.reply.find("3E188A7D7E96279A07"), std::string::npos) << c.reply;
    }
    // Neither refused save has changed the row; it is read as administrator because others get an
    // empty value.
    EXPECT_EQ(LoadOne(*server, admin, "mail.pop3.password").value, "3E188A7D7E96279A07");
}

} // namespace
} // namespace server::testing
