#include "platform/client/sysparam_list.h"

#include "platform/xml/entities.h"

#include <array>
#include <cstring>

namespace Sys_dm {

namespace {

// Bytes an attribute's text holds as they are: not the closing quote, not "&" (an
// entity), not "<" nor a control character (which the document reads otherwise or
// refuses).
constexpr std::array<bool, 256> PlainAttributeBytes()
{
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 256; ++c)
        plain[size_t(c)] = c != '"' && c != '&' && c != '<';
    return plain;
}
constexpr std::array<bool, 256> kPlain = PlainAttributeBytes();

class TListScanner {
public:
    TListScanner(std::string_view text, std::deque<std::string>& decoded)
        : at_(text.data()), end_(text.data() + text.size()), decoded_(decoded)
    { }

    bool AtEnd() const { return at_ == end_; }

    // The literal text next, passed over.
    bool Take(std::string_view literal)
    {
        if (size_t(end_ - at_) < literal.size() || std::memcmp(at_, literal.data(), literal.size()) != 0)
            return false;
        at_ += literal.size();
        return true;
    }

    // An attribute's text after its opening quote, and the quote that closes it.
    bool AttributeText(std::string_view& text)
    {
        const char* const from = at_;
        const char* p = at_;
        bool entities = false;
        for (;;) {
            while (p != end_ && kPlain[static_cast<unsigned char>(*p)])
                ++p;
            if (p == end_)
                return false;
            if (*p == '&') {
                entities = true;
                ++p;
                continue;
            }
            if (*p != '"')
                return false;
            break;
        }
        at_ = p + 1;
        text = std::string_view(from, size_t(p - from));
        return !entities || Unescape(text);
    }

    // The value: one or more CDATA sections, joined.
    bool CDataValue(std::string_view& value)
    {
        if (!Section(value))
            return false;
        std::string_view more;
        if (!Section(more))
            return true;
        std::string& joined = decoded_.emplace_back(value);
        do
            joined.append(more);
        while (Section(more));
        value = joined;
        return true;
    }

private:
    bool Section(std::string_view& content)
    {
        static constexpr std::string_view open = "<![CDATA[";
        if (!Take(open))
            return false;
        const std::string_view rest(at_, size_t(end_ - at_));
        const size_t close = rest.find("]]>");
        // A zero byte ends the text for the document's parser.
        if (close == std::string_view::npos || std::memchr(at_, 0, close)) {
            at_ -= open.size();
            return false;
        }
        content = rest.substr(0, close);
        at_ += close + 3;
        return true;
    }

    // The entities the server writes; any other reference is left to the document.
    bool Unescape(std::string_view& text)
    {
        std::string& out = decoded_.emplace_back();
        out.reserve(text.size());
        for (size_t i = 0; i < text.size();) {
            if (text[i] != '&') {
                out += text[i++];
                continue;
            }
            const xml::TNamedEntity* entity = xml::NamedEntityAt(text.substr(i));
            if (!entity)
                return false;
            out += entity->character;
            i += entity->text.size();
        }
        text = out;
        return true;
    }

    const char* at_;
    const char* const end_;
    std::deque<std::string>& decoded_;
};

} // namespace

bool ReadParamListText(std::string_view reply, std::vector<TParamRowText>& rows, std::deque<std::string>& decoded)
{
    rows.clear();
    // Bytes that are no UTF-8 are read by the document as the text they stand for:
    // each bad sequence one replacement character. Outside the attributes' texts and
    // the values, the list is plain ASCII, so such a sequence lies inside one of them,
    // and a text read with the same replacements reads the same.
    TListScanner s(reply, decoded);
    if (!s.Take(R"(<REFERENCE ref_name="SYSPARAM" action="list")"))
        return false;
    if (s.Take("/>"))
        return s.AtEnd();
    if (!s.Take(">"))
        return false;
    while (!s.Take("</REFERENCE>")) {
        TParamRowText row;
        if (!s.Take(R"(<SYSPARAM NAME=")") || !s.AttributeText(row.name) || !s.Take(R"( ID=")")
            || !s.AttributeText(row.id) || !s.Take(R"( VERSION=")") || !s.AttributeText(row.version)
            || !s.Take(R"( SYSUSER_ID=")") || !s.AttributeText(row.sysuserId))
            return false;
        if (s.Take(R"( CAPTION=")") && !s.AttributeText(row.caption))
            return false;
        if (!s.Take("><PARAM_VALUE>") || !s.CDataValue(row.value) || !s.Take("</PARAM_VALUE></SYSPARAM>"))
            return false;
        rows.push_back(row);
    }
    return s.AtEnd();
}

} // namespace Sys_dm
