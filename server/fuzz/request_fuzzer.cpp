// Fuzzes the server's request entry point: any text must give a reply (an answer or
// the error reply), never a crash, a hang or a leak. The store is a private in-memory
// one seeded from the repository's seed files, so saves and reads hit real rows.
//
// Short runs start without a corpus, so the first input byte may also pick a request
// shape into which the rest of the input goes (a name, a value, a filter, an ID);
// that reaches the deep paths of every action within a few thousand runs.
#include "server/server.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

std::string Shape(std::uint8_t pick, const std::string& s)
{
    switch (pick % 12) {
    case 0:
        return "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\"><SYSPARAM NAME=\"fuzz.key\"><PARAM_VALUE><![CDATA[" + s
            + "]]></PARAM_VALUE></SYSPARAM></REFERENCE>";
    case 1:
        return "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\"><SYSPARAM NAME=\"payorder.use_sign\" ID=\"3\" "
               "VERSION=\""
            + s + "\"><PARAM_VALUE>1</PARAM_VALUE></SYSPARAM></REFERENCE>";
    case 2:
        return "<REFERENCE ref_name=\"SYSPARAM\" action=\"load\"><SYSPARAM NAME=\"" + s
            + "\"/><SYSPARAM NAME=\"sysparam.classlist\"/></REFERENCE>";
    case 3:
        return "<REFERENCE ref_name=\"REPPARAM\" action=\"update\" NAME=\"report.f\" SYSUSER_ID=\"" + s
            + "\"><PARAM_VALUE>" + s + "</PARAM_VALUE></REFERENCE>";
    case 4:
        return "<REFERENCE action=\"read_history\" ref_name=\"SYSPARAM\" VALUES=\"" + s + "\"/>";
    case 5:
        return "<DOCUMENT action=\"get_description\" class=\"" + s + "\" SPAWN_PAYORDER=\"0\" FOR_PAYORDERS=\"0\" />";
    case 6:
        return "<REFERENCE ref_name=\"ORGACCOUNT\" action=\"list\" ACC_Types=\"" + s + "\" ORG_ID=\"" + s
            + "\" LIST_EXCEPT=\"" + s + "\"/>";
    case 7:
        return "<REFERENCE ref_name=\"" + s + "\" action=\"list\" ID_LIST=\"1,2\"/>";
    case 8:
        return "<OBJECT action=\"get\" NAME=\"" + s + "\"/>";
    case 9:
        return "<REFERENCE ref_name=\"REPPARAM\" action=\"read\" ID=\"" + s + "\" />";
    case 10:
        return "<REFERENCE ref_name=\"SYSPARAM\" action=\"save\">" + s + "</REFERENCE>";
    default:
        return s;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::unique_ptr<server::Server> store = server::OpenDemoStore(":memory:");
    static const server::Session session = store->Login("demo");
    const std::string raw(reinterpret_cast<const char*>(data), size);
    for (const std::string& request : {raw, size ? Shape(data[0], raw.substr(1)) : raw}) {
        const std::string reply = store->Handle(request, session);
        if (reply.empty() || reply[0] != '<')
            __builtin_trap();
    }
    return 0;
}
