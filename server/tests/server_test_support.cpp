/*
 * Carries the tests' traffic with a server: requests are built as XML text, passed to Handle, and
 * the replies parsed back into error codes or loaded values. The fixture first has its private
 * directory, then opens a seeded store in it, then logs in, as each step needs the one before. The
 * ID and VERSION that a load returns can be fed into the next save.
 */
#include "server/tests/server_test_support.h"

#include <atomic>
#include <random>
#include <sstream>
#include <unistd.h>

namespace server::testing {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates test programs running at once, and the counter separates
    // directories within one program.
    path_ = std::filesystem::temp_directory_path()
        / ("orv_server_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor; a
    // directory that cannot be removed is silently left behind.
    std::filesystem::remove_all(path_, ec);
}

pugi::xml_document ParseReply(const std::string& reply)
{
    pugi::xml_document doc;
    // End-of-line conversion is masked out so that a CR LF inside a value reaches the tests
    // unchanged.
    const auto result = doc.load_buffer(reply.data(), reply.size(), pugi::parse_default & ~pugi::parse_eol);
    EXPECT_TRUE(result) << "reply is not XML: " << reply.substr(0, 500);
    return doc;
}

std::string ErrorCodeOf(const std::string& reply)
{
    std::string message, code;
    if (!IsErrorReply(reply, &message, &code))
        return "";
    EXPECT_FALSE(message.empty()) << "error reply without a message: " << reply;
    return code;
}

void SeededStore::SetUp()
{
    storePath = dir.File("store.db");
    server = OpenDemoStore(storePath);
    admin = server->Login("demo");
}

std::string SaveRequest(const std::string& name, const std::string& value, const std::string& id,
    const std::string& version, const std::string& ref)
{
    pugi::xml_document doc;
    auto root = doc.append_child("REFERENCE");
    root.append_attribute("ref_name") = ref.c_str();
    root.append_attribute("action") = "save";
    auto rec = root.append_child(ref.c_str());
    rec.append_attribute("SYSUSER_ID") = "-99999";
    rec.append_attribute("NAME") = name.c_str();
    if (!id.empty())
        rec.append_attribute("ID") = id.c_str();
    if (!version.empty())
        rec.append_attribute("VERSION") = version.c_str();
    rec.append_child("PARAM_VALUE").append_child(pugi::node_cdata).set_value(value.c_str());
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::string LoadRequest(std::initializer_list<std::string> names, const std::string& ref)
{
    std::string request = "<REFERENCE ref_name=\"" + ref + "\" action=\"load\">";
    for (const auto& name : names)
        request += "<" + ref + " NAME=\"" + name + "\"/>";
    return request + "</REFERENCE>";
}

Loaded LoadOne(Server& s, const Session& session, const std::string& name)
{
    const std::string reply = s.Handle(LoadRequest({name}), session);
    EXPECT_EQ(ErrorCodeOf(reply), "") << reply;
    auto doc = ParseReply(reply);
    Loaded loaded;
    for (auto rec : doc.document_element().children("SYSPARAM")) {
        if (name != rec.attribute("NAME").value())
            continue;
        loaded.held = true;
        loaded.id = rec.attribute("ID").value();
        loaded.version = rec.attribute("VERSION").value();
        loaded.value = rec.child("PARAM_VALUE").text().get();
        // text().get() gives only the first piece of text. A CDATA section cannot contain "]]>",
        // so such a value has to be split: "a]]>b" may arrive as "a]]" and ">b", and the later
        // pieces are appended here.
        for (auto part = rec.child("PARAM_VALUE").first_child().next_sibling(); part; part = part.next_sibling())
            loaded.value += part.value();
    }
    return loaded;
}

} // namespace server::testing
