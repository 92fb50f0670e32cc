/*
 * Turns raw text into trimmed views, integers, string lists and id sets, keeping no state between
 * calls. IsBlank decides throughout what counts as surrounding or separating space. The parsers
 * return values of their own, while Trim returns a view into the caller's buffer, which must
 * outlive it.
 */
#include "server/text.h"

#include <charconv>

namespace server {

namespace {
// The cast keeps bytes above 127, such as those of UTF-8 letters, from turning negative and
// counting as blank where char is signed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
} // namespace

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> ParseInt64(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first foreign character, so the end check is what refuses
    // "12x".
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<std::string> SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    while (i < n) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Text right after a closing quote joins the same item: "a b"c gives a bc.
            while (i < n && text[i] != ',' && !IsBlank(text[i]))
                item += text[i++];
        } else {
            while (i < n && text[i] != ',' && !IsBlank(text[i]))
                item += text[i++];
        }
        items.push_back(std::move(item));
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i < n && text[i] == ',') {
            ++i;
            while (i < n && IsBlank(text[i]))
                ++i;
            // A comma at the very end still announces an item: a, gives "a" and an empty string.
            if (i == n)
                items.emplace_back();
        }
    }
    return items;
}

// The set drops duplicates and sorts as text, so "9,10;9" gives 10, then 9.
std::set<std::string> SplitIds(std::string_view text)
{
    std::set<std::string> ids;
    std::string item;
    for (char c : text) {
        if (c == ',' || c == ';' || IsBlank(c)) {
            if (!item.empty())
                ids.insert(item);
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty())
        ids.insert(item);
    return ids;
}

} // namespace server
