// Report parameter forms ("REPFORM"), the report parameter catalogue of the demo store
// and the user reference's names.
#include "server/tests/server_test_support.h"

#include <set>
#include <sstream>

namespace server::testing {
namespace {

// Sends XML requests to a server on the seeded demo store and checks the replies about report
// forms, catalogue parameters and users. The tests save nothing, so what they expect comes from
// the seed: form IDs 1 to 7, certain names and the sizes of two class lists. Replies are walked
// with pugixml, while refusals are compared by error code alone, the empty code standing for
// success.
class RepForms : public SeededStore { };

TEST_F(RepForms, ListNamesEveryFormWithoutItsDescription)
{
    auto doc = ParseReply(Send("<REFERENCE ref_name=\"REPFORM\" action=\"list\"/>"));
    std::set<std::string> names;
    for (auto row : doc.document_element().children("REPFORM")) {
        EXPECT_FALSE(std::string(row.attribute("ID").value()).empty());
        EXPECT_FALSE(row.attribute("FORM")) << "the description travels only with get_rep_form";
        EXPECT_FALSE(row.first_child()) << row.attribute("NAME").value();
        names.insert(row.attribute("NAME").value());
    }
    EXPECT_TRUE(names.count("budgexec.rep.period"));
    EXPECT_TRUE(names.count("Smeta.Rep.Signers"));
    EXPECT_FALSE(names.count("payorder.rep.print")) << "a catalogue parameter without a form";
    for (const auto& n : names) {
        // With position 0, rfind can match only at the start: it returns 0 for "report.r" but npos
        // for "budgexec.rep.period".
        EXPECT_NE(n.rfind("report.", 0), 0u) << n;
        EXPECT_NE(n.rfind("report_property.", 0), 0u) << n;
    }
}

TEST_F(RepForms, GetRepFormAnswersTheDescriptionWithEveryFieldType)
{
    // Collected over all the forms, so no single form has to use every type, and a type beyond
    // those named below would not fail the test.
    std::set<std::string> types;
    for (int id = 1; id <= 7; ++id) {
        const std::string reply = Send("<REPFORM action=\"get_rep_form\" ID=\"" + std::to_string(id) + "\"/>");
        ASSERT_EQ(ErrorCodeOf(reply), "") << reply;
        auto doc = ParseReply(reply);
        auto form = doc.document_element();
        EXPECT_STREQ(form.name(), "REPFORM");
        EXPECT_EQ(form.attribute("ID").as_int(), id);
        EXPECT_FALSE(std::string(form.attribute("NAME").value()).empty());
        for (auto field : form.children("FIELD")) {
            ASSERT_TRUE(field.first_child()) << field.attribute("name").value();
            ASSERT_EQ(field.first_child().type(), pugi::node_element) << "the type comes first";
            types.insert(field.first_child().name());
        }
    }
    for (const char* t : {"STRING", "INTEGER", "NUMBER", "DATE", "BOOLEAN", "LIST", "REFERENCE"})
        EXPECT_TRUE(types.count(t)) << t;
}

TEST_F(RepForms, RefusalsOfGetRepForm)
{
    EXPECT_EQ(ErrorCodeOf(Send("<REPFORM action=\"get_rep_form\" ID=\"999\"/>")), "not_found");
    EXPECT_EQ(ErrorCodeOf(Send("<REPFORM action=\"get_rep_form\"/>")), "missing_attribute");
    EXPECT_EQ(ErrorCodeOf(Send("<REPFORM action=\"get_rep_form\" ID=\"x\"/>")), "bad_value");
    // ID 1 is answered in the test above, so what is refused here is the action.
    EXPECT_EQ(ErrorCodeOf(Send("<REPFORM action=\"drop\" ID=\"1\"/>")), "unknown_request");
}

TEST_F(RepForms, CatalogueOfTheDemoStore)
{
    // Returns a copy, because the text belongs to doc, which is destroyed on return. A missing
    // PARAM_VALUE reads as an empty string and so gives zero lines below.
    auto read = [&](const std::string& name) {
        auto doc = ParseReply(Send("<REFERENCE ref_name=\"REPPARAM\" action=\"read\" NAME=\"" + name + "\"/>"));
        return std::string(doc.document_element().child("PARAM_VALUE").text().get());
    };
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // getline strips only the line feed. Without this a blank line ending in CR LF would
            // still hold one character and be counted.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                out.push_back(line);
        }
        return out;
    };
    EXPECT_EQ(lines(read("reportparam.classlist")).size(), 6u);
    EXPECT_EQ(lines(read("reportparamobj.classlist")).size(), 2u);
}

TEST_F(RepForms, UsersCarryTheirRealNameAndUserName)
{
    auto doc = ParseReply(Send("<REFERENCE ref_name=\"SYSUSER\" action=\"list\"/>"));
    bool found = false;
    for (auto row : doc.document_element().children("SYSUSER")) {
        EXPECT_STREQ(row.attribute("REALNAME").value(), row.attribute("CAPTION").value());
        EXPECT_STREQ(row.attribute("USERNAME").value(), row.attribute("LOGIN").value());
        // Without this flag a reply with no rows would pass, as the loop would check nothing.
        found = found || std::string(row.attribute("LOGIN").value()) == "buh";
    }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace server::testing
