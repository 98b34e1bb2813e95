#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumarest {

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// `text` with every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) written as %XX.
std::string percentEncode(std::string_view text);

// "name=value&…" in the given order, names and values percent-encoded; also
// the body of an application/x-www-form-urlencoded form.
std::string encodeQuery(const QueryParameters& parameters);

// `url` with its query (and fragment) replaced by `parameters`.
std::string withQuery(std::string_view url, const QueryParameters& parameters);

}  // namespace lumarest
