// The parameter list read straight from the reply's text and the same list read as a
// document give the same rows, whatever the attributes' texts and the values hold: the
// input's pieces (split at "|") become the rows' texts as they stand, unescaped.
#include "platform/client/sys_dm.h"
#include "platform/kernel/servintf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The cache's rows after a refresh over the reply; false when it was refused.
bool Rows(const std::string& reply, std::vector<QVector<QVariant>>& rows)
{
    Servintf::ScopedTransport transport(
        std::make_shared<Servintf::Utf8FunctionTransport>([&](const QString&) { return reply; }));
    Sys_dm::TSysDM dm;
    try {
        dm.RefreshSysParams();
    } catch (const vcl::Exception&) {
        return false;
    }
    for (int row = 0; row < dm.SysParam().GetRecordCount(); ++row)
        rows.push_back(dm.SysParam().GetRowValues(row));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> pieces;
    for (size_t from = 0;;) {
        const size_t bar = input.find('|', from);
        pieces.push_back(input.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos)
            break;
        from = bar + 1;
    }
    std::string reply = R"(<REFERENCE ref_name="SYSPARAM" action="list">)";
    for (size_t i = 0; i + 6 <= pieces.size(); i += 6) {
        reply += "<SYSPARAM NAME=\"" + std::string(pieces[i]) + "\" ID=\"" + std::string(pieces[i + 1])
            + "\" VERSION=\"" + std::string(pieces[i + 2]) + "\" SYSUSER_ID=\"" + std::string(pieces[i + 3]) + '"';
        if (!pieces[i + 4].empty())
            reply += " CAPTION=\"" + std::string(pieces[i + 4]) + '"';
        reply += "><PARAM_VALUE><![CDATA[" + std::string(pieces[i + 5]) + "]]></PARAM_VALUE></SYSPARAM>";
    }
    reply += "</REFERENCE>";

    // White space after the document leaves it as it is and makes it no list the server
    // writes: the second reading is the document's.
    std::vector<QVector<QVariant>> direct, document;
    const bool read = Rows(reply, direct);
    if (read != Rows(reply + "\n", document) || direct.size() != document.size())
        std::abort();
    for (size_t r = 0; r < direct.size(); ++r)
        for (qsizetype f = 0; f < direct[r].size(); ++f)
            if (direct[r][f].metaType() != document[r][f].metaType() || direct[r][f] != document[r][f])
                std::abort();
    return 0;
}
