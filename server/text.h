#pragma once
// Small text helpers of the server: trimming, strict integers, comma text.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace server {

std::string_view Trim(std::string_view text);

// A whole decimal integer (optional sign, surrounding blanks allowed); nullopt for
// anything else, overflow included.
std::optional<std::int64_t> ParseInt64(std::string_view text);

// Items of a comma text as the client's string lists write it: items separated by
// commas (or blanks outside quotes), an item holding a blank, comma or quote enclosed
// in double quotes with inner quotes doubled.
std::vector<std::string> SplitCommaText(std::string_view text);

// Identifiers of a filter list ("19,25;40 54"): separated by commas, semicolons or
// blanks; empty items dropped.
std::set<std::string> SplitIds(std::string_view text);

} // namespace server
