// The protocol table: each request the server answers, the reply it must give, and the
// error reply of each kind of refusal.
#include "server/store.h"
#include "server/tests/server_test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace server::testing {
namespace {

// Runs requests against a seeded server and checks the replies at two levels: a table compares
// error codes and parsed content, while later tests compare the exact text with what pugixml
// prints for the same tree. The table's rows share one store and run in order, so a save is seen
// by the rows after it. Tests about versions first load a row, then pass its ID and version on to
// the save, as a client would. Other tests write through a second server or directly through
// Store, to show that replies follow the database and not something remembered.
std::vector<std::string> AttrNames(pugi::xml_node node)
{
    std::vector<std::string> names;
    for (auto a : node.attributes())
        names.emplace_back(a.name());
    return names;
}

// Takes the children in document order, so comparisons check the order too. A row without an ID
// gives an empty string instead of being skipped, which keeps the size equal to the number of
// rows.
std::vector<std::string> Ids(pugi::xml_node root)
{
    std::vector<std::string> ids;
    for (auto row : root.children())
        ids.emplace_back(row.attribute("ID").value());
    return ids;
}

struct Case {
    const char* title;
    std::string request;
    std::string errorCode; // "" for a successful reply
    // Gets the root of the parsed reply, which is valid during the call alone because the loop
    // owns the document. Rows that expect a refusal leave it null.
    std::function<void(pugi::xml_node root)> check;
};

class ProtocolTable : public SeededStore { };

// The order of the rows matters. The REPPARAM insert creates the common "rep.form.a" before the
// save for user 2 adds a second row of that name, and the history row expects nothing but inserts,
// so no row above it may change payorder.use_sign or sysparam.classlist.
TEST_F(ProtocolTable, EveryRequestGivesItsReply)
{
    // Read before the table is built, because the update request is put together from it. The same
    // update without this ID is a conflict.
    const std::string fioId = LoadOne(*server, admin, "report.sign.fio_format").id;
    const std::vector<Case> cases = {
        {"dummy answers success, the exact request of the client object",
            R"(<REFERENCE ref_name="SYSPARAM" action="dummy"/>)", "",
            [](pugi::xml_node root) { EXPECT_STREQ(root.name(), "REFERENCE"); }},
        {"read of the page catalogue: the record as root, value in PARAM_VALUE CDATA",
            R"(<REFERENCE ref_name="SYSPARAM" action="read" NAME="sysparam.classlist"/>)", "",
            [](pugi::xml_node root) {
                EXPECT_STREQ(root.name(), "SYSPARAM");
                // Names and their order are both fixed here. A read carries CAPTION, which the
                // rows of a load leave out.
                EXPECT_EQ(
                    AttrNames(root), (std::vector<std::string>{"NAME", "ID", "VERSION", "SYSUSER_ID", "CAPTION"}));
                EXPECT_STREQ(root.attribute("SYSUSER_ID").value(), "-99999");
                // The node type is checked because text() would accept plain text as well as a
                // CDATA section.
                auto cdata = root.child("PARAM_VALUE").first_child();
                EXPECT_EQ(cdata.type(), pugi::node_cdata);
                EXPECT_NE(std::string_view(cdata.value()).find("=Orvane.OutPayOrder"), std::string_view::npos);
            }},
        {"read of a name the store does not hold: no ID, no VERSION, empty value",
            R"(<REFERENCE ref_name="SYSPARAM" action="read" NAME="no.such.key"/>)", "",
            [](pugi::xml_node root) {
                // A pugixml attribute is false when it is absent and true when it is present but
                // empty, so these two lines tell a missing ID from a blank one.
                EXPECT_FALSE(root.attribute("ID"));
                EXPECT_FALSE(root.attribute("VERSION"));
                EXPECT_STREQ(root.child("PARAM_VALUE").text().get(), "");
            }},
        {"read by an ID that does not exist", R"(<REFERENCE ref_name="REPPARAM" action="read" ID="987654" />)",
            "not_found", nullptr},
        {"load answers held names in request order, leaves out the others",
            LoadRequest({"payorder.use_sign", "no.such.key", "payorder.ctrl_type", "payorder.use_sign"}), "",
            [](pugi::xml_node root) {
                std::vector<std::string> names;
                for (auto rec : root.children()) {
                    names.emplace_back(rec.attribute("NAME").value());
                    EXPECT_STREQ(rec.name(), "SYSPARAM");
                    EXPECT_EQ(AttrNames(rec), (std::vector<std::string>{"NAME", "ID", "VERSION", "SYSUSER_ID"}));
                    EXPECT_EQ(rec.child("PARAM_VALUE").first_child().type(), pugi::node_cdata);
                }
                // Four names are asked for and two rows come back: the unknown one is dropped, and
                // the repeated payorder.use_sign is answered once, at its first place.
                EXPECT_EQ(names, (std::vector<std::string>{"payorder.use_sign", "payorder.ctrl_type"}));
            }},
        {"load without names answers an empty list", R"(<REFERENCE ref_name="SYSPARAM" action="load"/>)", "",
            [](pugi::xml_node root) { EXPECT_FALSE(root.first_child()); }},
        {"load entry without NAME", R"(<REFERENCE ref_name="SYSPARAM" action="load"><SYSPARAM/></REFERENCE>)",
            "missing_attribute", nullptr},
        {"save inserts a name without ID and answers NAME, ID, VERSION", SaveRequest("test.new", "42"), "",
            [](pugi::xml_node root) {
                auto rec = root.child("SYSPARAM");
                EXPECT_STREQ(rec.attribute("NAME").value(), "test.new");
                // as_llong gives 0 for a missing or unreadable attribute, so a positive number
                // proves that an ID was assigned.
                EXPECT_GT(rec.attribute("ID").as_llong(), 0);
                EXPECT_STREQ(rec.attribute("VERSION").value(), "1");
            }},
        {"update of a stored name without ID is a conflict: the sender never read that row",
            R"(<REFERENCE NAME="report.sign.fio_format" CAPTION="Подпись" action="update" ref_name="SYSPARAM"><PARAM_VALUE><![CDATA[<DATA>%Фамилия%</DATA>]]></PARAM_VALUE></REFERENCE>)",
            "conflict", nullptr},
        {"update of one record answers the stored record with its value",
            R"(<REFERENCE NAME="report.sign.fio_format" ID=")" + fioId
                + R"(" CAPTION="Подпись" action="update" ref_name="SYSPARAM"><PARAM_VALUE><![CDATA[<DATA>%Фамилия%</DATA>]]></PARAM_VALUE></REFERENCE>)",
            "",
            [](pugi::xml_node root) {
                EXPECT_STREQ(root.name(), "SYSPARAM");
                // The seeded row had version 1, and the conflict in the row above did not raise
                // it, so one accepted update gives 2.
                EXPECT_STREQ(root.attribute("VERSION").value(), "2");
                EXPECT_STREQ(root.attribute("CAPTION").value(), "Подпись");
                EXPECT_STREQ(root.child("PARAM_VALUE").text().get(), "<DATA>%Фамилия%</DATA>");
            }},
        {"REPPARAM insert without SYSUSER_ID is the common value",
            R"(<REFERENCE NAME="rep.form.a" CAPTION="Форма" action="insert" ref_name="REPPARAM"><PARAM_VALUE><![CDATA[<PARAMS X="1"/>]]></PARAM_VALUE></REFERENCE>)",
            "",
            [](pugi::xml_node root) {
                // The record is named after the ref_name of the request, and the missing owner is
                // filled in as -99999.
                EXPECT_STREQ(root.name(), "REPPARAM");
                EXPECT_STREQ(root.attribute("SYSUSER_ID").value(), "-99999");
                EXPECT_STREQ(root.attribute("VERSION").value(), "1");
            }},
        {"REPPARAM save for a user, children tagged REPPARAM",
            R"(<REFERENCE ref_name="REPPARAM" action="save"><REPPARAM NAME="rep.form.a" CAPTION="Форма" SYSUSER_ID="2"><PARAM_VALUE><![CDATA[<PARAMS ACTIVE="1"/>]]></PARAM_VALUE></REPPARAM></REFERENCE>)",
            "", [](pugi::xml_node root) { EXPECT_STREQ(root.child("REPPARAM").attribute("SYSUSER_ID").value(), "2"); }},
        {"REPPARAM save for a user who does not exist",
            R"(<REFERENCE ref_name="REPPARAM" action="save"><REPPARAM NAME="rep.form.a" SYSUSER_ID="777"><PARAM_VALUE/></REPPARAM></REFERENCE>)",
            "not_found", nullptr},
        {"read_history of the page's names (comma text with a quoted item)",
            R"(<REFERENCE action="read_history" ref_name="SYSPARAM" VALUES="payorder.use_sign,&quot;sysparam.classlist&quot;"/>)",
            "",
            [](pugi::xml_node root) {
                std::vector<std::string> names;
                for (auto row : root.children("HISTORY")) {
                    names.emplace_back(row.attribute("NAME").value());
                    // Seeding writes history too: a parameter nobody has changed since has its one
                    // insert row.
                    EXPECT_STREQ(row.attribute("ACTION").value(), "insert");
                    EXPECT_FALSE(std::string(row.attribute("CHANGE_DATE").value()).empty());
                }
                // The XML parser turns &quot; into quotes, and splitting the comma text then
                // removes them, so the second name arrives bare.
                EXPECT_EQ(names, (std::vector<std::string>{"payorder.use_sign", "sysparam.classlist"}));
            }},
        {"get_description exactly as the field-name menu builds it",
            R"(<DOCUMENT action="get_description" class="24" SPAWN_PAYORDER="gendescrule.43" FOR_PAYORDERS="0" />)", "",
            [](pugi::xml_node root) {
                auto description = root.child("DESCRIPTION");
                // A failed ASSERT leaves this lambda and not the test, so the remaining rows of
                // the table still run.
                ASSERT_TRUE(description);
                EXPECT_STREQ(description.first_child().attribute("NAME").value(), "DOC_NUMBER");
                EXPECT_GT(std::distance(description.children().begin(), description.children().end()), 5);
            }},
        {"get_description of a class the store does not describe: no DESCRIPTION",
            R"(<DOCUMENT action="get_description" class="99999" SPAWN_PAYORDER="0" FOR_PAYORDERS="0" />)", "",
            [](pugi::xml_node root) { EXPECT_FALSE(root.child("DESCRIPTION")); }},
        {"get_description without class", R"(<DOCUMENT action="get_description" />)", "missing_attribute", nullptr},
        {"get_description with a class that is not a number", R"(<DOCUMENT action="get_description" class="x1" />)",
            "bad_value", nullptr},
        {"DOCUMENT with another action", R"(<DOCUMENT action="print" class="11" />)", "unknown_request", nullptr},
        {"document classes limited by ID_LIST, with their captions",
            R"(<REFERENCE ref_name="DOCUMENTCLASS" action="list" ID_LIST="19,25,39,40,47,50,54,74,76,154,215,9999"/>)",
            "",
            [](pugi::xml_node root) {
                // Twelve IDs are asked for and eleven come back: 9999 has no row and is left out
                // without an error.
                EXPECT_EQ(Ids(root),
                    (std::vector<std::string>{"19", "25", "39", "40", "47", "50", "54", "74", "76", "154", "215"}));
                EXPECT_FALSE(std::string(root.first_child().attribute("CAPTION").value()).empty());
            }},
        {"accounts of one organisation with account types 2 and 4",
            R"(<REFERENCE ref_name="ORGACCOUNT" action="list" ACC_Types="2,4" ORG_ID="1"/>)", "",
            [](pugi::xml_node root) {
                // Both filters must hold for an account: its organisation and its type.
                EXPECT_EQ(Ids(root), (std::vector<std::string>{"102", "107"}));
                EXPECT_STREQ(root.first_child().attribute("ACCOUNT_NUMBER").value(), "40102810845370000004");
            }},
        {"account types limited by ACC_Types filter the type reference by its ID",
            R"(<REFERENCE ref_name="ORGACCTYPE" action="list" ACC_Types="2;9"/>)", "",
            [](pugi::xml_node root) {
                // A semicolon separates the IDs here as the comma does in the other rows.
                EXPECT_EQ(Ids(root), (std::vector<std::string>{"2", "9"}));
            }},
        {"organisations except the listed ones; an empty ORG_ID filters nothing",
            R"(<REFERENCE ref_name="ORG" action="list" LIST_EXCEPT="1,3,5" ORG_ID=""/>)", "",
            [](pugi::xml_node root) {
                // The empty ORG_ID must be skipped as a filter; compared as a value it could match
                // no organisation.
                EXPECT_EQ(Ids(root), (std::vector<std::string>{"2", "4", "6"}));
            }},
        {"operation kinds of one document class",
            R"(<REFERENCE ref_name="CLASSOPER" action="list" DOCUMENTCLASS_ID="7" MULTISELECT="1"/>)", "",
            [](pugi::xml_node root) {
                EXPECT_EQ(Ids(root), (std::vector<std::string>{"3", "4", "5"}));
            }},
        {"treasury organisations by their role bit", R"(<REFERENCE ref_name="ORG" action="list" ROLEMASK="32"/>)", "",
            [](pugi::xml_node root) { EXPECT_EQ(Ids(root), (std::vector<std::string>{"2"})); }},
        {"accounts of financial bodies only (role bit 16), with account types",
            R"(<REFERENCE ref_name="ORGACCOUNT" action="list" FOONLY="1" ACC_Types="2,5,7,8,9"/>)", "",
            [](pugi::xml_node root) {
                // FOONLY="1" works together with ACC_Types, so an account has to pass both the
                // role of its organisation and its own type.
                EXPECT_EQ(Ids(root), (std::vector<std::string>{"101", "107"}));
            }},
        {"accounts of organisations sharing a role bit; FOONLY other than 1 filters nothing",
            R"(<REFERENCE ref_name="ORGACCOUNT" action="list" ORGROLEMASK="48" FOONLY="0"/>)", "",
            [](pugi::xml_node root) {
                // 48 is 32 + 16, and an organisation needs to share just one of these bits. No
                // type filter is sent this time.
                EXPECT_EQ(Ids(root), (std::vector<std::string>{"101", "102", "107", "109"}));
            }},
        {"an empty LIST_EXCEPT excludes nothing", R"(<REFERENCE ref_name="BUDGET" action="list" LIST_EXCEPT=""/>)", "",
            [](pugi::xml_node root) { EXPECT_EQ(Ids(root).size(), 4u); }},
        {"every reference of the reference edits is there", R"(<REFERENCE ref_name="MSGSITE" action="list"/>)", "",
            [](pugi::xml_node root) { EXPECT_FALSE(Ids(root).empty()); }},
        {"one reference row by ID", R"(<REFERENCE ref_name="CONTYPE" action="read" ID="3"/>)", "",
            [](pugi::xml_node root) {
                // Reading one row gives the record itself as root, without the REFERENCE element
                // that wraps a list.
                EXPECT_STREQ(root.name(), "CONTYPE");
                EXPECT_STREQ(root.attribute("CAPTION").value(), "Договор подряда");
            }},
        {"users as a reference, the demo user an administrator",
            R"(<REFERENCE ref_name="SYSUSER" action="list" ID_LIST="1"/>)", "",
            [](pugi::xml_node root) { EXPECT_STREQ(root.first_child().attribute("IS_ADMIN").value(), "1"); }},
        {"a reference the server does not have", R"(<REFERENCE ref_name="NOSUCHREF" action="list"/>)", "not_found",
            nullptr},
        {"object catalogue entry, name compared without case",
            R"(<OBJECT action="get" NAME="payorderConvertCharDoc"/>)", "",
            [](pugi::xml_node root) {
                // The reply carries the catalogue's spelling of the name, not the one in the
                // request.
                EXPECT_STREQ(root.attribute("NAME").value(), "PAYORDERCONVERTCHARDOC");
                EXPECT_STREQ(root.attribute("PROGID").value(), "Orvane.ConvertCharDoc");
                // PARAMS must be present, even if empty.
                EXPECT_TRUE(root.attribute("PARAMS"));
            }},
        {"object catalogue list", R"(<OBJECT action="list"/>)", "",
            [](pugi::xml_node root) { EXPECT_GT(std::distance(root.children().begin(), root.children().end()), 10); }},
        {"an object name the catalogue does not know", R"(<OBJECT action="get" NAME="NOSUCHDOC"/>)", "not_found",
            nullptr},
        {"the session's user and rights", R"(<SESSION action="current_user"/>)", "",
            [](pugi::xml_node root) {
                EXPECT_STREQ(root.attribute("LOGIN").value(), "demo");
                EXPECT_STREQ(root.attribute("IS_ADMIN").value(), "1");
            }},
        {"an administrator holds every right", R"(<SESSION action="has_right" NAME="ANY.RIGHT"/>)", "",
            [](pugi::xml_node root) { EXPECT_STREQ(root.attribute("GRANTED").value(), "1"); }},
        {"unknown root", R"(<PAYORDER action="read"/>)", "unknown_request", nullptr},
        {"unknown action", R"(<REFERENCE ref_name="SYSPARAM" action="drop"/>)", "unknown_request", nullptr},
        {"missing ref_name", R"(<REFERENCE action="read" NAME="x"/>)", "missing_attribute", nullptr},
        {"missing action", R"(<REFERENCE ref_name="SYSPARAM"/>)", "missing_attribute", nullptr},
        {"read without NAME or ID", R"(<REFERENCE ref_name="SYSPARAM" action="read"/>)", "missing_attribute", nullptr},
        {"save of a record without PARAM_VALUE",
            R"(<REFERENCE ref_name="SYSPARAM" action="save"><SYSPARAM NAME="a.b"/></REFERENCE>)", "missing_attribute",
            nullptr},
        {"save of a record with a foreign element",
            R"(<REFERENCE ref_name="SYSPARAM" action="save"><ROW NAME="a.b"><PARAM_VALUE/></ROW></REFERENCE>)",
            "bad_value", nullptr},
        {"save with a VERSION that is not a number",
            R"(<REFERENCE ref_name="SYSPARAM" action="save"><SYSPARAM NAME="a.b" ID="1" VERSION="v2"><PARAM_VALUE/></SYSPARAM></REFERENCE>)",
            "bad_value", nullptr},
        {"insert of a name that exists",
            R"(<REFERENCE NAME="payorder.use_sign" action="insert" ref_name="REPPARAM"><PARAM_VALUE/></REFERENCE>)",
            "conflict", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string reply = Send(c.request);
        EXPECT_EQ(ErrorCodeOf(reply), c.errorCode) << reply.substr(0, 600);
        // The guard looks at the expected code and not at the reply, so a request refused by
        // surprise still runs its check. That cannot crash, as pugixml gives empty nodes and
        // values for whatever is missing.
        if (c.check && c.errorCode.empty()) {
            // The document must be kept in a variable while the check runs, since the nodes are
            // handles into its memory.
            auto doc = ParseReply(reply);
            c.check(doc.document_element());
        }
    }
}

TEST_F(ProtocolTable, ErrorReplyHasOneForm)
{
    const std::string reply = Send(R"(<REFERENCE ref_name="SYSPARAM" action="drop"/>)");
    auto doc = ParseReply(reply);
    auto root = doc.document_element();
    EXPECT_STREQ(root.name(), "ERROR");
    // Exactly these two attributes in this order; the element has no content.
    EXPECT_EQ(AttrNames(root), (std::vector<std::string>{"code", "message"}));
    // The message quotes the action that was refused, so a client can see which part of the
    // request was not understood.
    EXPECT_NE(std::string(root.attribute("message").value()).find("\"drop\""), std::string::npos);
    EXPECT_FALSE(root.first_child());
}

TEST_F(ProtocolTable, SaveAnswersNewVersionsAndTheNextSaveUsesThem)
{
    Loaded first = LoadOne(*server, admin, "payorder.ctrl_type");
    ASSERT_TRUE(first.held);
    auto doc = ParseReply(Send(SaveRequest("payorder.ctrl_type", "0", first.id, first.version)));
    const std::string v2 = doc.document_element().child("SYSPARAM").attribute("VERSION").value();
    // An accepted change raises the version by exactly one.
    EXPECT_EQ(std::stoll(v2), std::stoll(first.version) + 1);
    // Saving again with the version from the reply (no reload) is accepted.
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("payorder.ctrl_type", "1", first.id, v2))), "");
    // An unchanged value keeps its version and writes no history row.
    Loaded now = LoadOne(*server, admin, "payorder.ctrl_type");
    // The value sent is the one already stored, so this save succeeds and changes nothing.
    auto again = ParseReply(Send(SaveRequest("payorder.ctrl_type", "1", now.id, now.version)));
    EXPECT_EQ(std::string(again.document_element().child("SYSPARAM").attribute("VERSION").value()), now.version);
    auto history
        = ParseReply(Send(R"(<REFERENCE action="read_history" ref_name="SYSPARAM" VALUES="payorder.ctrl_type"/>)"));
    std::vector<std::string> newValues;
    for (auto row : history.document_element().children("HISTORY"))
        newValues.emplace_back(row.attribute("NEW_VALUE").value());
    // Four values were written in all, counting the seed, but the last save repeated "1" and left
    // no row, so three remain.
    EXPECT_EQ(newValues, (std::vector<std::string>{"1", "0", "1"})); // newest first, the seed last
}

TEST_F(ProtocolTable, VersionLeftOutOrUnknownIsSavedWithoutCheck)
{
    Loaded row = LoadOne(*server, admin, "payorder.max_payer_len");
    // The window leaves VERSION out when it read 2147483647; the server takes that as "no check".
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("payorder.max_payer_len", "200", row.id, "2147483647"))), "");
    // The save before has already moved the row's version on. This one still passes because it
    // names the ID and sends no version to compare.
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("payorder.max_payer_len", "201", row.id))), "");
    EXPECT_EQ(LoadOne(*server, admin, "payorder.max_payer_len").value, "201");
}

// Both saves go without an ID. If names were compared without case, the second would meet a stored
// row and be refused as a conflict.
TEST_F(ProtocolTable, NamesDifferingInCaseAreTwoRows)
{
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("Case.Key", "upper"))), "");
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("case.key", "lower"))), "");
    EXPECT_EQ(LoadOne(*server, admin, "Case.Key").value, "upper");
    EXPECT_EQ(LoadOne(*server, admin, "case.key").value, "lower");
}

// A load reads all its names at once and a save all its rows by id; the reply still
// follows the request: its order, each name once, the names held only, names with
// quotes, backslashes, control characters and Cyrillic intact, and a row named twice in
// one save written twice in turn.
TEST_F(ProtocolTable, ManyNamesLoadAndSaveInTheRequestsOrder)
{
    // Each name has a character that is special in some notation: a quote, a backslash, a tab,
    // letters outside ASCII, and a text that looks like a JSON array.
    const std::vector<std::string> odd = {"q\"uote", "back\\slash", "tab\tname", "кириллица.ключ", "[\"json\"]"};
    // The value repeats the name, so a reply that pairs a name with another row's value is noticed
    // below.
    for (const auto& name : odd)
        ASSERT_EQ(ErrorCodeOf(Send(SaveRequest(name, "v:" + name))), "") << name;
    // Escapes just what these names need. A raw tab in an attribute would be read as a blank,
    // hence &#9;; the other characters stand as they are.
    auto esc = [](const std::string& n) {
        std::string out;
        for (char c : n)
            out += c == '"' ? std::string("&quot;") : c == '\t' ? std::string("&#9;") : std::string(1, c);
        return out;
    };
    std::string request = R"(<REFERENCE ref_name="SYSPARAM" action="load">)";
    // Seven names are asked for, one of them twice and one unknown, in an order that differs from
    // that of the saves. Five rows must come back.
    const std::vector<std::string> asked = {odd[3], "no.such.name", odd[0], odd[3], odd[1], odd[4], odd[2]};
    for (const auto& n : asked)
        request += "<SYSPARAM NAME=\"" + esc(n) + "\"/>";
    auto doc = ParseReply(Send(request + "</REFERENCE>"));
    // The four lists are filled together, so one index means the same row in all of them.
    std::vector<std::string> names, values, ids, versions;
    for (auto row : doc.document_element().children("SYSPARAM")) {
        names.emplace_back(row.attribute("NAME").value());
        values.emplace_back(row.child("PARAM_VALUE").text().get());
        ids.emplace_back(row.attribute("ID").value());
        versions.emplace_back(row.attribute("VERSION").value());
    }
    // odd[3] is asked for first and again fourth, and keeps its first place.
    EXPECT_EQ(names, (std::vector<std::string>{odd[3], odd[0], odd[1], odd[4], odd[2]}));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(values[i], "v:" + names[i]);

    // The same row twice in one save: the second write sees the first one's version.
    std::string save = R"(<REFERENCE ref_name="SYSPARAM" action="save">)";
    // Neither entry sends a VERSION, so the second is not refused after the first has changed the
    // row.
    for (const char* v : {"first", "second"})
        save += "<SYSPARAM SYSUSER_ID=\"-99999\" NAME=\"" + esc(names[0]) + "\" ID=\"" + ids[0]
            + "\"><PARAM_VALUE><![CDATA[" + v + "]]></PARAM_VALUE></SYSPARAM>";
    auto saved = ParseReply(Send(save + "</REFERENCE>"));
    std::vector<long long> savedVersions;
    for (auto row : saved.document_element().children("SYSPARAM"))
        savedVersions.push_back(row.attribute("VERSION").as_llong());
    // Each write counts by itself: from version 1 the reply must show 2 and then 3.
    EXPECT_EQ(savedVersions, (std::vector<long long>{std::stoll(versions[0]) + 1, std::stoll(versions[0]) + 2}));
    EXPECT_EQ(LoadOne(*server, admin, names[0]).value, "second");
}

// The parameter replies are written as text, not through a document: each must read
// exactly as its document would print, escapes, split CDATA sections and all, with and
// without rows.
TEST_F(ProtocolTable, ParameterRepliesAreTheTextTheirDocumentsPrint)
{
    // Raw format adds no indentation or line breaks, and the declaration is left out, so the
    // result can be compared with a reply byte for byte.
    const auto print = [](const pugi::xml_document& doc) {
        std::ostringstream text;
        doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        return text.str();
    };
    // Lets pugixml do the escaping: <X NAME="v"/> has 13 characters, and taking 9 from position 2
    // leaves NAME="v" with the blank before it. Callers therefore add no blank of their own.
    const auto attr = [&](const std::string& name, const std::string& value) {
        pugi::xml_document d;
        d.append_child("X").append_attribute(name.c_str()).set_value(value.c_str());
        const std::string printed = print(d);
        return printed.substr(2, printed.size() - 4); // without "<X" and "/>"
    };
    // A row of the reply again, through a document: its attributes and its value in one section.
    const auto copyRow = [](pugi::xml_node to, pugi::xml_node row) {
        auto node = to.append_child(row.name());
        for (auto a : row.attributes())
            node.append_attribute(a.name()).set_value(a.value());
        if (auto value = row.child("PARAM_VALUE")) {
            std::string text;
            // A value that contains "]]>" arrives as several sections, and text().get() would
            // return the first one alone. The parts are joined and set as one section, which the
            // printer splits again in its own way.
            for (auto part : value.children())
                text += part.value();
            node.append_child("PARAM_VALUE").append_child(pugi::node_cdata).set_value(text.c_str());
        }
    };
    // The rows cover markup and quotes in a name, "]]>" in the middle and at the end of a value,
    // control characters, an empty value, Cyrillic and a line break.
    const std::vector<std::pair<std::string, std::string>> rows = {{"plain.name", "v"}, {"a&b<c>d\"e'f", "a]]>b]]>"},
        {std::string("ctl\x01\t\r\n.name"), ""}, {"ключ", "x\r\ny <&>"}};
    std::string save = R"(<REFERENCE ref_name="SYSPARAM" action="save">)";
    std::string load = R"(<REFERENCE ref_name="SYSPARAM" action="load">)";
    for (const auto& [name, value] : rows) {
        std::string cdata = value;
        // Ends the section between "]]" and ">" and opens a new one, so "a]]>b" becomes
        // "a]]]]><![CDATA[>b". The replacement is 15 characters long and contains "]]>" itself;
        // stepping over all of it keeps the search from finding that again and never ending.
        for (std::size_t at = 0; (at = cdata.find("]]>", at)) != std::string::npos; at += 15)
            cdata.replace(at, 3, "]]]]><![CDATA[>");
        save += "<SYSPARAM CAPTION=\"Подпись &quot;1&quot;\"" + attr("NAME", name) + "><PARAM_VALUE><![CDATA[" + cdata
            + "]]></PARAM_VALUE></SYSPARAM>";
        load += "<SYSPARAM" + attr("NAME", name) + "/>";
    }
    // The save runs first and creates the rows that the load then asks for.
    for (const std::string& request : {save + "</REFERENCE>", load + "</REFERENCE>"}) {
        const std::string reply = Send(request);
        ASSERT_EQ(ErrorCodeOf(reply), "") << reply;
        const auto parsed = ParseReply(reply);
        // The expected tree is built from the reply's own content, so the comparison is about
        // form: escapes, section splits and empty elements. It would hold for a reply that lost
        // rows.
        pugi::xml_document expected;
        auto root = expected.append_child("REFERENCE");
        for (auto a : parsed.document_element().attributes())
            root.append_attribute(a.name()).set_value(a.value());
        std::vector<std::string> names;
        for (auto row : parsed.document_element().children("SYSPARAM")) {
            names.emplace_back(row.attribute("NAME").value());
            copyRow(root, row);
        }
        // This count closes that gap: each row sent must be answered.
        EXPECT_EQ(names.size(), rows.size());
        EXPECT_EQ(reply, print(expected));
    }
    // The list, whole (with the demo store's rows) and of the common rows only: every row
    // as its document prints it, by name and owner, a user's row among them.
    ASSERT_EQ(
        ErrorCodeOf(Send(R"(<REFERENCE ref_name="SYSPARAM" action="save"><SYSPARAM SYSUSER_ID="2")"
            + attr("NAME", rows[1].first) + "><PARAM_VALUE><![CDATA[mine]]></PARAM_VALUE></SYSPARAM></REFERENCE>")),
        "");
    for (const char* request : {R"(<REFERENCE ref_name="SYSPARAM" action="list"/>)",
             R"(<REFERENCE ref_name="SYSPARAM" action="list" SYSUSER_ID="-99999"/>)"}) {
        const std::string reply = Send(request);
        const auto parsed = ParseReply(reply);
        pugi::xml_document expected;
        auto root = expected.append_child("REFERENCE");
        for (auto a : parsed.document_element().attributes())
            root.append_attribute(a.name()).set_value(a.value());
        // Pairs sort by name first and by owner number within a name, so the common row, -99999,
        // comes before that of user 2.
        std::vector<std::pair<std::string, long long>> order;
        std::set<std::string> names;
        for (auto row : parsed.document_element().children("SYSPARAM")) {
            order.emplace_back(row.attribute("NAME").value(), row.attribute("SYSUSER_ID").as_llong());
            // A set, because a name with a common and a user's row appears twice in the whole
            // list.
            names.insert(row.attribute("NAME").value());
            copyRow(root, row);
        }
        EXPECT_EQ(reply, print(expected)) << request;
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << request;
        for (const auto& [name, value] : rows)
            EXPECT_EQ(names.count(name), 1u) << name;
        // The first request names no owner and must list the row of user 2 once. The second asks
        // for the common rows, where it must not appear.
        const bool users = std::string_view(request).find("SYSUSER_ID") == std::string_view::npos;
        EXPECT_EQ(std::count(order.begin(), order.end(), std::pair(rows[1].first, 2LL)), users ? 1 : 0) << request;
    }
    // One row read, held or not.
    for (const std::string& name : {rows[1].first, std::string("no.such.name")}) {
        const std::string reply = Send(R"(<REFERENCE ref_name="SYSPARAM" action="read")" + attr("NAME", name) + "/>");
        pugi::xml_document expected;
        // The copy goes straight into the document, so the record is the root. The parsed reply is
        // a temporary that lives until copyRow returns, long enough to read from.
        copyRow(expected, ParseReply(reply).document_element());
        EXPECT_EQ(reply, print(expected));
    }
    // With no rows the root closes as an empty element, the form pugixml prints for a node without
    // children.
    EXPECT_EQ(
        Send(R"(<REFERENCE ref_name="SYSPARAM" action="save"/>)"), R"(<REFERENCE ref_name="SYSPARAM" action="save"/>)");
    EXPECT_EQ(
        Send(R"(<REFERENCE ref_name="SYSPARAM" action="load"/>)"), R"(<REFERENCE ref_name="SYSPARAM" action="load"/>)");
}

TEST_F(ProtocolTable, ListOfParametersServesTheHostCache)
{
    // The value is plain text without a CDATA section, which a save accepts too.
    Send(
        R"(<REFERENCE ref_name="REPPARAM" action="save"><REPPARAM NAME="report.x" SYSUSER_ID="2"><PARAM_VALUE>u</PARAM_VALUE></REPPARAM></REFERENCE>)");
    auto doc = ParseReply(Send(R"(<REFERENCE ref_name="SYSPARAM" action="list" PREFIX="report."/>)"));
    std::vector<std::string> rows;
    for (auto rec : doc.document_element().children("SYSPARAM"))
        rows.push_back(std::string(rec.attribute("NAME").value()) + "/" + rec.attribute("SYSUSER_ID").value());
    // Every "report." row of the demo store and the one saved here, ordered by name and user.
    ASSERT_FALSE(rows.empty());
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    for (const std::string& r : rows)
        EXPECT_EQ(r.rfind("report.", 0), 0u) << r;
    EXPECT_NE(std::find(rows.begin(), rows.end(), "report.sign.fio_format/-99999"), rows.end());
    // The saved row sorts after the seeded "report." names, which lets the read below find it as
    // the last child.
    EXPECT_EQ(rows.back(), "report.x/2");
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    // The ID from the cache reads the row through REPPARAM.
    auto rec = doc.document_element().last_child();
    // The row belongs to a user and was listed through SYSPARAM. Its ID by itself is enough to
    // read it under REPPARAM, so the two names reach the same rows.
    auto read = ParseReply(Send(
        "<REFERENCE ref_name=\"REPPARAM\" action=\"read\" ID=\"" + std::string(rec.attribute("ID").value()) + "\" />"));
    EXPECT_STREQ(read.document_element().child("PARAM_VALUE").text().get(), "u");
}

} // namespace
} // namespace server::testing

namespace server::testing {
namespace {

// The change journal of a window's records asks by row id: every id in its order,
// newest first each; ids no row has, "-1" and what is no number give nothing.
TEST_F(ProtocolTable, HistoryByIdListFollowsTheIdsGiven)
{
    const Loaded ctrl = LoadOne(*server, admin, "payorder.ctrl_type");
    const Loaded sign = LoadOne(*server, admin, "payorder.use_sign");
    ASSERT_TRUE(ctrl.held && sign.held);
    // This save gives payorder.ctrl_type a second history row, so that the order within one ID can
    // be seen.
    EXPECT_EQ(ErrorCodeOf(Send(SaveRequest("payorder.ctrl_type", "0", ctrl.id, ctrl.version))), "");
    // Turns each history row into "NAME=NEW_VALUE", so one comparison covers which rows came,
    // their values and their order.
    auto names = [&](const std::string& idList) {
        auto doc
            = ParseReply(Send("<REFERENCE action=\"read_history\" ref_name=\"SYSPARAM\" ID_LIST=\"" + idList + "\"/>"));
        std::vector<std::string> rows;
        for (auto row : doc.document_element().children("HISTORY"))
            rows.push_back(std::string(row.attribute("NAME").value()) + "=" + row.attribute("NEW_VALUE").value());
        return rows;
    };
    const std::string ctrlId = ctrl.id, signId = sign.id;
    // The order of the IDs wins over time: payorder.use_sign comes first although
    // payorder.ctrl_type was changed later. Within an ID the newest value, "0", comes before the
    // seeded one.
    EXPECT_EQ(names(signId + ";" + ctrlId),
        (std::vector<std::string>{
            "payorder.use_sign=" + sign.value, "payorder.ctrl_type=0", "payorder.ctrl_type=" + ctrl.value}));
    // The repeated ID would make four rows if it were answered twice.
    EXPECT_EQ(names(ctrlId + ";-1;999999;abc;" + ctrlId).size(), 2u) << "unknown ids give nothing, an id once";
    // An ID_LIST that is present but empty gives an empty reply, whereas read_history with no list
    // at all is refused for a missing attribute.
    EXPECT_TRUE(names("").empty());
    EXPECT_TRUE(names("-1").empty());
}

// A field-name reply is the store's as it stands: a class changed by this server or by
// another one on the same file is answered anew, however often it was asked before.
TEST_F(ProtocolTable, FieldNamesFollowTheStoreWhoeverChangesIt)
{
    const std::string request = R"(<DOCUMENT action="get_description" class="24" SPAWN_PAYORDER="0" />)";
    // Takes the server as a parameter so that the same question can be put to both, and reads the
    // caption of the first field as the sign of which seed is in force.
    const auto firstCaption = [&](Server& s) {
        const auto doc = ParseReply(SendAs(s, admin, request));
        return std::string(doc.document_element().child("DESCRIPTION").first_child().attribute("CAPTION").value());
    };
    const auto seedClass = [&](Server& s, const std::string& caption) {
        // The first four characters of the caption keep the directories apart: "B-other" gives
        // seed-B-ot and "C-own" gives seed-C-ow.
        const std::string seed = dir.File("seed-" + caption.substr(0, 4));
        std::filesystem::create_directories(seed);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when Seed reads it.
        std::ofstream(seed + "/documentclasses.xml")
            << R"(<CLASSES><CLASS ID="24" NAME="INCOMEREFUNDSTMT" CAPTION="x"><FIELD NAME="DOC_NUMBER" CAPTION=")"
            << caption << R"("/></CLASS></CLASSES>)";
        s.Seed(seed);
    };
    EXPECT_EQ(firstCaption(*server), "Номер документа");
    // Asking again without a change must give the same text, byte for byte.
    EXPECT_EQ(SendAs(*server, admin, request), SendAs(*server, admin, request));

    auto other = OpenSecond();
    seedClass(*other, "B-other");
    // The change came through the other server, after this one had already answered the request. A
    // reply kept from before would still show the old caption.
    EXPECT_EQ(firstCaption(*server), "B-other");
    seedClass(*server, "C-own");
    EXPECT_EQ(firstCaption(*server), "C-own");
    // The same in the other direction: the second server sees what the first one has seeded.
    EXPECT_EQ(firstCaption(*other), "C-own");
    // A save of a parameter in between leaves the reply as it is.
    ASSERT_EQ(ErrorCodeOf(Send(SaveRequest("field.names.between", "1"))), "");
    EXPECT_EQ(firstCaption(*server), "C-own");
}

TEST_F(ProtocolTable, ReferenceListsAreTheTextTheirDocumentsPrint)
{
    // Rows in their stored order (not their ids'), each row's fields in theirs, every
    // text escaped as the tree printer escapes it.
    const std::vector<ReferenceRow> rows = {
        {9, {{"ID", "9"}, {"ZED", "a&b<c>d\"e'f"}, {"ALPHA", "ctl\x01\t\r\n ]]> ключ"}}},
        {-3, {{"ID", "-3"}, {"ORG_ID", " 1 "}, {"", "no name"}, {"ACCTYPE", ""}}},
        {5, {{"ID", "5"}, {"CAPTION", "Пятый"}}},
    };
    {
        // Writes past the server, straight into its database. The block ends the transaction and
        // closes this store before the first request is sent.
        Store store(storePath);
        sql::Transaction tx(store.Db());
        store.ReplaceReference("TRICKY", rows);
        // A value without its row is not listed; a reference whose rows hold no values
        // lists empty.
        store.Db().Exec("INSERT INTO reference_value VALUES('TRICKY', 42, 0, 'ID', '42')");
        // This row exists but has no values, the reverse of ID 42 above, which has a value and no
        // row.
        store.Db().Exec("INSERT INTO reference_row VALUES('NOVALUES', 1, 0)");
        tx.Commit();
    }
    const auto print = [](const pugi::xml_document& doc) {
        std::ostringstream text;
        doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        return text.str();
    };
    // The outer loop walks the wanted IDs, so their order decides the order of the output; an
    // empty list leaves the bare root. Fields are added as stored, and pugixml supplies the
    // escapes and its own way of printing an attribute without a name.
    const auto expected = [&](const std::string& refName, const std::vector<std::int64_t>& ids) {
        pugi::xml_document doc;
        auto root = doc.append_child("REFERENCE");
        root.append_attribute("ref_name").set_value(refName.c_str());
        root.append_attribute("action").set_value("list");
        for (const std::int64_t id : ids)
            for (const auto& row : rows)
                if (row.id == id) {
                    auto node = root.append_child(refName.c_str()); // rows are named as asked
                    for (const auto& [field, value] : row.fields)
                        node.append_attribute(field.c_str()).set_value(value.c_str());
                }
        return print(doc);
    };
    // A filter has to begin with a blank, as it is placed directly behind the action attribute.
    const auto list = [&](const std::string& refName, const std::string& filter = {}) {
        return Send(R"(<REFERENCE ref_name=")" + refName + R"(" action="list")" + filter + "/>");
    };
    EXPECT_EQ(list("TRICKY"), expected("TRICKY", {9, -3, 5}));
    // The reference is found without regard to case, and both ref_name and the row elements keep
    // the spelling of the request.
    EXPECT_EQ(list("Tricky"), expected("Tricky", {9, -3, 5}));
    EXPECT_EQ(list("TRICKY", R"( LIST_EXCEPT="9")"), expected("TRICKY", {-3, 5}));
    // The stored value " 1 " matches "1", so blanks around it do not count. Rows 9 and 5 have no
    // ORG_ID and pass: a filter drops a row whose field differs, not one that lacks the field.
    EXPECT_EQ(list("TRICKY", R"( ORG_ID="1")"), expected("TRICKY", {9, -3, 5}));
    // Row -3 is dropped because its ORG_ID is 1; the two rows without that field stay.
    EXPECT_EQ(list("TRICKY", R"( ORG_ID="2")"), expected("TRICKY", {9, 5}));
    // Asking for 42 by ID does not bring it up, since a value without a row is no record.
    EXPECT_EQ(list("TRICKY", R"( ID_LIST="42")"), expected("TRICKY", {}));
    EXPECT_EQ(list("NOVALUES"), R"(<REFERENCE ref_name="NOVALUES" action="list"/>)");
    EXPECT_EQ(ErrorCodeOf(list("NOSUCH")), "not_found");
    // The list of this reference is empty but succeeds, while reading its one row fails, because a
    // row without values counts as not found.
    EXPECT_EQ(ErrorCodeOf(Send(R"(<REFERENCE ref_name="NOVALUES" action="read" ID="1"/>)")), "not_found");
    // The record of one row, read, is the row the list holds.
    pugi::xml_document one;
    auto node = one.append_child("TRICKY");
    for (const auto& [field, value] : rows[1].fields)
        node.append_attribute(field.c_str()).set_value(value.c_str());
    // A negative ID is an ordinary one here, and the record is printed with the same fields, in
    // the same order, as in the list.
    EXPECT_EQ(Send(R"(<REFERENCE ref_name="TRICKY" action="read" ID="-3"/>)"), print(one));
}

} // namespace
} // namespace server::testing
