// A save is all or nothing: a stale version, a refused right or a failure half-way
// leaves the store exactly as it was, also for another host on the same file.
#include "server/store.h"
#include "server/tests/server_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace server::testing {
namespace {

// A save of two records: the first changes "payorder.use_sign", the second the given
// parameter with the given ID and VERSION.
std::string TwoRecordSave(const Loaded& first, const std::string& firstValue, const std::string& secondName,
    const Loaded& second, const std::string& secondValue)
{
    return "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">"
           "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"payorder.use_sign\" ID=\""
        + first.id + "\" VERSION=\"" + first.version + "\"><PARAM_VALUE><![CDATA[" + firstValue
        + "]]></PARAM_VALUE></SYSPARAM>"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\""
        + secondName + "\" ID=\"" + second.id + "\" VERSION=\"" + second.version + "\"><PARAM_VALUE><![CDATA["
        + secondValue
        + "]]></PARAM_VALUE></SYSPARAM>"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"brand.new.key\"><PARAM_VALUE>new</PARAM_VALUE></SYSPARAM>"
          "</REFERENCE>";
}

int HistoryRows(Server& s, const Session& session, const std::string& names)
{
    auto doc = ParseReply(
        s.Handle("<REFERENCE action=\"read_history\" ref_name=\"SYSPARAM\" VALUES=\"" + names + "\"/>", session));
    return int(std::distance(doc.document_element().children().begin(), doc.document_element().children().end()));
}

class Saving : public SeededStore { };

TEST_F(Saving, SecondHostWithStaleVersionIsRefusedAndNothingOfItIsWritten)
{
    auto other = OpenSecond();
    const Session otherAdmin = other->Login("demo");
    // Both hosts load the same rows.
    const Loaded signA = LoadOne(*server, admin, "payorder.use_sign");
    const Loaded typeA = LoadOne(*server, admin, "payorder.ctrl_type");
    const Loaded signB = LoadOne(*other, otherAdmin, "payorder.use_sign");
    const Loaded typeB = LoadOne(*other, otherAdmin, "payorder.ctrl_type");
    const int historyBefore = HistoryRows(*server, admin, "payorder.use_sign,payorder.ctrl_type,brand.new.key");

    // The first host saves a change of "payorder.ctrl_type" only.
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("payorder.ctrl_type", "0", typeA.id, typeA.version))), "");

    // The second host saves both, with the versions it loaded: refused, naming the parameter.
    const std::string reply = other->Handle(TwoRecordSave(signB, "0", "payorder.ctrl_type", typeB, "1"), otherAdmin);
    std::string message, code;
    ASSERT_TRUE(IsErrorReply(reply, &message, &code)) << reply;
    EXPECT_EQ(code, "conflict");
    EXPECT_NE(message.find("\"payorder.ctrl_type\""), std::string::npos) << message;

    // The first host's value stays; the second's first record and its new name were rolled back.
    EXPECT_EQ(LoadOne(*other, otherAdmin, "payorder.ctrl_type").value, "0");
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").value, signA.value);
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").version, signA.version);
    EXPECT_FALSE(LoadOne(*server, admin, "brand.new.key").held);
    EXPECT_EQ(HistoryRows(*server, admin, "payorder.use_sign,payorder.ctrl_type,brand.new.key"), historyBefore + 1);

    // After reloading, the second host saves.
    const Loaded typeB2 = LoadOne(*other, otherAdmin, "payorder.ctrl_type");
    EXPECT_EQ(ErrorCodeOf(other->Handle(TwoRecordSave(signB, "0", "payorder.ctrl_type", typeB2, "1"), otherAdmin)), "");
    EXPECT_EQ(LoadOne(*server, admin, "payorder.ctrl_type").value, "1");
    EXPECT_TRUE(LoadOne(*server, admin, "brand.new.key").held);
}

TEST_F(Saving, RowDeletedOrForeignIdIsRefused)
{
    const Loaded sign = LoadOne(*server, admin, "payorder.use_sign");
    const Loaded type = LoadOne(*server, admin, "payorder.ctrl_type");
    // An ID that belongs to another parameter.
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("payorder.use_sign", "0", type.id, type.version))), "bad_value");
    // An ID that no row has.
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("payorder.use_sign", "0", "999999", "1"))), "not_found");
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").value, sign.value);
}

TEST_F(Saving, FailureHalfWayRollsBackEveryRecord)
{
    const Loaded sign = LoadOne(*server, admin, "payorder.use_sign");
    const Loaded type = LoadOne(*server, admin, "payorder.ctrl_type");
    server->SetWriteHook([](const std::string& name) {
        if (name == "payorder.ctrl_type")
            throw std::runtime_error("disk full");
    });
    const std::string reply = Send(TwoRecordSave(sign, "0", "payorder.ctrl_type", type, "0"));
    EXPECT_EQ(ErrorCodeOf(reply), "store") << reply;
    server->SetWriteHook(nullptr);
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").value, sign.value);
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").version, sign.version);
    EXPECT_FALSE(LoadOne(*server, admin, "brand.new.key").held);
}

TEST_F(Saving, KillDuringSaveLeavesTheStoreAsBefore)
{
    const Loaded sign = LoadOne(*server, admin, "payorder.use_sign");
    const Loaded type = LoadOne(*server, admin, "payorder.ctrl_type");
    const int historyBefore = HistoryRows(*server, admin, "payorder.use_sign,payorder.ctrl_type");
    const std::string request = TwoRecordSave(sign, "0", "payorder.ctrl_type", type, "0");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A host that dies with its save transaction open: first record written, no commit.
        Server dying(storePath);
        const Session session = dying.Login("demo");
        dying.SetWriteHook([](const std::string& name) {
            if (name == "payorder.ctrl_type")
                ::_exit(17);
        });
        dying.Handle(request, session);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 17) << "the save finished before the kill point";

    // The store is as before and not left locked: a new host reads and saves at once.
    Server after(storePath);
    const Session session = after.Login("demo");
    EXPECT_EQ(LoadOne(after, session, "payorder.use_sign").version, sign.version);
    EXPECT_EQ(LoadOne(after, session, "payorder.use_sign").value, sign.value);
    EXPECT_EQ(LoadOne(after, session, "payorder.ctrl_type").value, type.value);
    EXPECT_FALSE(LoadOne(after, session, "brand.new.key").held);
    EXPECT_EQ(HistoryRows(after, session, "payorder.use_sign,payorder.ctrl_type"), historyBefore);
    EXPECT_EQ(ErrorCodeOf(after.Handle(request, session)), "");
}

TEST_F(Saving, ValuesComeBackExactly)
{
    const std::string multiline = "первая строка\r\nвторая строка\nтретья";
    const std::string withEnd = "<a>]]></a> и ]]]]> и ]]>]]>";
    std::string large(2u << 20, 'x');
    for (std::size_t i = 0; i < large.size(); i += 97)
        large[i] = '\n';
    const std::string xml = R"(<rules><rule RULE="%A% &amp; &quot;B&quot;"/></rules>)";
    for (const std::string& value : {multiline, withEnd, large, xml, std::string()}) {
        SCOPED_TRACE(value.substr(0, 40));
        ASSERT_EQ(
            ErrorCodeOf(Send(SaveRequest("roundtrip.value", value, LoadOne(*server, admin, "roundtrip.value").id))),
            "");
        EXPECT_EQ(LoadOne(*server, admin, "roundtrip.value").value, value);
        auto read = ParseReply(Send(R"(<REFERENCE ref_name="SYSPARAM" action="read" NAME="roundtrip.value"/>)"));
        std::string readValue;
        for (auto part : read.document_element().child("PARAM_VALUE").children())
            readValue += part.value();
        EXPECT_EQ(readValue, value);
    }
    // The history keeps old and new values, line breaks included.
    auto history
        = ParseReply(Send(R"(<REFERENCE action="read_history" ref_name="SYSPARAM" VALUES="roundtrip.value"/>)"));
    auto newest = history.document_element().first_child();
    EXPECT_STREQ(newest.attribute("OLD_VALUE").value(), xml.c_str());
    auto oldest = history.document_element().last_child();
    EXPECT_EQ(std::string(oldest.attribute("NEW_VALUE").value()), multiline);
}

TEST_F(Saving, RemarkOfTheSaveGoesIntoHistory)
{
    const Loaded acc = LoadOne(*server, admin, "ufk.orgacc_id");
    EXPECT_EQ(
        ErrorCodeOf(Send(
            R"(<REFERENCE ref_name="SYSPARAM" action="save" REMARK="Переход на новый счет"><SYSPARAM NAME="ufk.orgacc_id" ID=")"
            + acc.id + R"("><PARAM_VALUE>101</PARAM_VALUE></SYSPARAM></REFERENCE>)")),
        "");
    auto history = ParseReply(Send(R"(<REFERENCE action="read_history" ref_name="SYSPARAM" VALUES="ufk.orgacc_id"/>)"));
    auto row = history.document_element().first_child();
    EXPECT_STREQ(row.attribute("REMARK").value(), "Переход на новый счет");
    EXPECT_STREQ(row.attribute("OLD_VALUE").value(), "102");
    EXPECT_STREQ(row.attribute("USER_NAME").value(), "Демонстрационный администратор");
}

TEST_F(Saving, RightsDecideWhoMaySaveWhat)
{
    const Session buh = server->Login("buh"); // edits his own report parameters
    const Session econ = server->Login("econ"); // and also those of other users
    const Session guest = server->Login("GUEST"); // login compared without case; reads only
    const Loaded signBefore = LoadOne(*server, admin, "payorder.use_sign");
    const std::string sysSave = SaveRequest("payorder.use_sign", "0", signBefore.id);
    auto repSave = [](const std::string& user) {
        return "<REFERENCE ref_name=\"REPPARAM\" action=\"save\"><REPPARAM NAME=\"report.r\" SYSUSER_ID=\"" + user
            + "\"><PARAM_VALUE>v</PARAM_VALUE></REPPARAM></REFERENCE>";
    };
    struct Row {
        const Session* who;
        std::string request;
        std::string code;
    } rows[] = {
        {&buh, sysSave, "forbidden"},
        {&guest, sysSave, "forbidden"},
        {&admin, sysSave, ""},
        {&buh, repSave("2"), ""},
        {&buh, repSave("-99999"), "forbidden"}, // common values are the administrator's
        {&buh, repSave("3"), "forbidden"},
        {&econ, repSave("3"), ""},
        {&econ, repSave("4"), ""},
        {&econ, repSave("-99999"), "forbidden"},
        {&guest, repSave("4"), "forbidden"}, // per-user level 1: read only
        {&admin, repSave("-99999"), ""},
        // Reading is open to every registered user.
        {&guest, LoadRequest({"payorder.use_sign"}), ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.who->login + ": " + r.request.substr(0, 120));
        EXPECT_EQ(ErrorCodeOf(server->Handle(r.request, *r.who)), r.code);
    }
    // A refused save writes nothing.
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").value, "0");
    Loaded sign = LoadOne(*server, admin, "payorder.use_sign");
    EXPECT_EQ(
        ErrorCodeOf(server->Handle(SaveRequest("payorder.use_sign", "1", sign.id, sign.version), buh)), "forbidden");
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").version, sign.version);
}

TEST_F(Saving, UnknownOrDisabledUsersAreRefused)
{
    EXPECT_THROW(server->Login("nobody"), Error);
    EXPECT_THROW(server->Login("old"), Error); // disabled in the seed
    const Session ghost{424242, "ghost"};
    EXPECT_EQ(ErrorCodeOf(server->Handle(R"(<REFERENCE ref_name="SYSPARAM" action="dummy"/>)", ghost)), "unknown_user");
}

// A user disabled by another host on the file is refused at his next request, however
// many he made before; enabled again, he is served again.
TEST_F(Saving, AUserDisabledMeanwhileIsRefusedAtHisNextRequest)
{
    const Session buh = server->Login("buh");
    const std::string dummy = R"(<REFERENCE ref_name="SYSPARAM" action="dummy"/>)";
    EXPECT_EQ(ErrorCodeOf(server->Handle(dummy, buh)), "");
    EXPECT_EQ(ErrorCodeOf(server->Handle(dummy, buh)), "");
    EXPECT_EQ(ErrorCodeOf(server->Handle(dummy, admin)), "");
    const auto setDisabled = [&](bool disabled) {
        Store other(storePath);
        auto user = other.FindUser(buh.userId);
        ASSERT_TRUE(user);
        user->disabled = disabled;
        other.PutUser(*user, other.Rights(user->id));
    };
    setDisabled(true);
    EXPECT_EQ(ErrorCodeOf(server->Handle(dummy, buh)), "unknown_user");
    EXPECT_EQ(ErrorCodeOf(server->Handle(dummy, admin)), "");
    EXPECT_EQ(ErrorCodeOf(server->Handle(dummy, buh)), "unknown_user");
    setDisabled(false);
    EXPECT_EQ(ErrorCodeOf(server->Handle(dummy, buh)), "");
}

// Two hosts open the window while the store does not hold a name; both set a value and
// apply. Whichever way each sends its new row (a window's save, a row editor's insert or
// update without ID), the first value stays and the second host is told, naming it.
TEST_F(Saving, FirstSavesOfOneNameFromTwoHostsKeepTheFirst)
{
    auto other = OpenSecond();
    const Session otherAdmin = other->Login("demo");
    const auto request = [](const std::string& action, const std::string& name, const std::string& value) {
        if (action == "save")
            return SaveRequest(name, value);
        return "<REFERENCE NAME=\"" + name + "\" SYSUSER_ID=\"-99999\" action=\"" + action
            + "\" ref_name=\"SYSPARAM\"><PARAM_VALUE><![CDATA[" + value + "]]></PARAM_VALUE></REFERENCE>";
    };
    const char* actions[] = {"save", "insert", "update"};
    int n = 0;
    for (const char* first : actions) {
        for (const char* second : actions) {
            const std::string name = "payorder.max_bank_filial_name." + std::to_string(n++);
            SCOPED_TRACE(std::string(first) + " then " + second);
            ASSERT_FALSE(LoadOne(*other, otherAdmin, name).held);
            ASSERT_EQ(ErrorCodeOf(Send(request(first, name, "111"))), "");
            const std::string reply = other->Handle(request(second, name, "222"), otherAdmin);
            std::string message, code;
            ASSERT_TRUE(IsErrorReply(reply, &message, &code)) << reply;
            EXPECT_EQ(code, "conflict");
            EXPECT_NE(message.find("\"" + name + "\""), std::string::npos) << message;
            const Loaded stored = LoadOne(*server, admin, name);
            EXPECT_EQ(stored.value, "111");
            EXPECT_EQ(stored.version, "1");
            EXPECT_EQ(HistoryRows(*server, admin, name), 1);
            // The very value stored loses nothing: no conflict but for an insert, which
            // always makes a row.
            const std::string same = other->Handle(request(second, name, "111"), otherAdmin);
            EXPECT_EQ(ErrorCodeOf(same), std::string(second) == "insert" ? "conflict" : "") << same;
            EXPECT_EQ(LoadOne(*server, admin, name).version, "1");
        }
    }
}

TEST_F(Saving, ANewRowRefusedInASaveRollsBackTheOthers)
{
    auto other = OpenSecond();
    const Session otherAdmin = other->Login("demo");
    const Loaded sign = LoadOne(*other, otherAdmin, "payorder.use_sign");
    ASSERT_EQ(ErrorCodeOf(Send(SaveRequest("first.save.race", "A"))), "");
    // The second host's save changes a loaded row and sends the name it did not see.
    const std::string save = "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">"
                             "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"payorder.use_sign\" ID=\""
        + sign.id + "\" VERSION=\"" + sign.version
        + "\"><PARAM_VALUE>0</PARAM_VALUE></SYSPARAM>"
          "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"first.save.race\"><PARAM_VALUE>B</PARAM_VALUE></SYSPARAM>"
          "</REFERENCE>";
    EXPECT_EQ(ErrorCodeOf(other->Handle(save, otherAdmin)), "conflict");
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").version, sign.version);
    EXPECT_EQ(LoadOne(*server, admin, "first.save.race").value, "A");
}

TEST_F(Saving, NewRowsOfOneRequestAndDeliberateOverwrites)
{
    // The same new name twice in one save says two things about one row.
    const std::string twice = "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">"
                              "<SYSPARAM NAME=\"twice.key\"><PARAM_VALUE>1</PARAM_VALUE></SYSPARAM>"
                              "<SYSPARAM NAME=\"twice.key\"><PARAM_VALUE>2</PARAM_VALUE></SYSPARAM></REFERENCE>";
    EXPECT_EQ(ErrorCodeOf(Send(twice)), "bad_value");
    EXPECT_FALSE(LoadOne(*server, admin, "twice.key").held);
    // Per user: one name is one row per owner, so two owners are two new rows.
    const auto repSave = [](const std::string& user, const std::string& value, bool overwrite) {
        return std::string("<REFERENCE ref_name=\"REPPARAM\" action=\"save\"") + (overwrite ? " OVERWRITE=\"1\"" : "")
            + "><REPPARAM NAME=\"report.apply\" SYSUSER_ID=\"" + user + "\"><PARAM_VALUE>" + value
            + "</PARAM_VALUE></REPPARAM></REFERENCE>";
    };
    EXPECT_EQ(ErrorCodeOf(Send(repSave("2", "a", false))), "");
    EXPECT_EQ(ErrorCodeOf(Send(repSave("3", "a", false))), "");
    EXPECT_EQ(ErrorCodeOf(Send(repSave("2", "b", false))), "conflict");
    // Applying one value to several users replaces their own values, history kept.
    EXPECT_EQ(ErrorCodeOf(Send(repSave("2", "b", true))), "");
    EXPECT_EQ(ErrorCodeOf(Send(repSave("4", "b", true))), "");
    auto history = ParseReply(
        Send(R"(<REFERENCE ref_name="REPPARAM" action="read_history" VALUES="report.apply" SYSUSER_ID="2"/>)"));
    auto newest = history.document_element().first_child();
    EXPECT_STREQ(newest.attribute("OLD_VALUE").value(), "a");
    EXPECT_STREQ(newest.attribute("NEW_VALUE").value(), "b");
    // The overwrite is no way round the rights.
    EXPECT_EQ(ErrorCodeOf(server->Handle(repSave("3", "c", true), server->Login("buh"))), "forbidden");
}

} // namespace
} // namespace server::testing

namespace server::testing {
namespace {

// The report parameters window: insert a user's own value, read it by ID, update it with
// its ID and VERSION, apply the value to other users, read its history.
TEST_F(Saving, ReportParameterWindowRoundTrip)
{
    const std::string insert
        = R"(<REFERENCE SYSUSER_ID="2" NAME="report.budget.form" CAPTION="Форма отчета" action="insert" ref_name="REPPARAM"><PARAM_VALUE><![CDATA[<PARAMS ACTIVE="1" A="1"/>]]></PARAM_VALUE></REFERENCE>)";
    auto inserted = ParseReply(Send(insert));
    auto rec = inserted.document_element();
    ASSERT_STREQ(rec.name(), "REPPARAM");
    const std::string id = rec.attribute("ID").value();
    EXPECT_STREQ(rec.attribute("SYSUSER_ID").value(), "2");

    auto read = ParseReply(Send("<REFERENCE ref_name=\"REPPARAM\" action=\"read\" ID=\"" + id + "\" />"));
    EXPECT_STREQ(read.document_element().child("PARAM_VALUE").text().get(), R"(<PARAMS ACTIVE="1" A="1"/>)");
    EXPECT_STREQ(read.document_element().attribute("CAPTION").value(), "Форма отчета");

    const std::string update = "<REFERENCE ID=\"" + id
        + "\" VERSION=\"1\" SYSUSER_ID=\"2\" NAME=\"report.budget.form\" "
          "CAPTION=\"Форма отчета\" action=\"update\" ref_name=\"REPPARAM\"><PARAM_VALUE><![CDATA[<PARAMS "
          "ACTIVE=\"0\"/>]]></PARAM_VALUE></REFERENCE>";
    auto updated = ParseReply(Send(update));
    EXPECT_STREQ(updated.document_element().attribute("VERSION").value(), "2");
    EXPECT_EQ(ErrorCodeOf(Send(update)), "conflict"); // the same VERSION again is stale

    for (const char* user : {"3", "4"}) {
        const std::string apply
            = std::string("<REFERENCE ref_name=\"REPPARAM\" action=\"save\"><REPPARAM NAME=\"report.budget.form\" "
                          "CAPTION=\"Форма отчета\" SYSUSER_ID=\"")
            + user + "\"><PARAM_VALUE><![CDATA[<PARAMS ACTIVE=\"1\"/>]]></PARAM_VALUE></REPPARAM></REFERENCE>";
        EXPECT_EQ(ErrorCodeOf(Send(apply)), "");
    }
    auto listed = ParseReply(Send(R"(<REFERENCE ref_name="REPPARAM" action="list" PREFIX="report.budget."/>)"));
    std::vector<std::string> owners;
    for (auto row : listed.document_element().children())
        owners.emplace_back(row.attribute("SYSUSER_ID").value());
    EXPECT_EQ(owners, (std::vector<std::string>{"2", "3", "4"}));

    auto history = ParseReply(Send(
        R"(<REFERENCE ref_name="REPPARAM" SYSUSER_ID="2" NAME="report.budget.form" CAPTION="Форма отчета" action="read_history" VALUES="report.budget.form"><PARAM_VALUE/></REFERENCE>)"));
    std::vector<std::string> actions;
    for (auto row : history.document_element().children())
        actions.emplace_back(row.attribute("ACTION").value());
    EXPECT_EQ(actions, (std::vector<std::string>{"update", "insert"}));
}

} // namespace
} // namespace server::testing
