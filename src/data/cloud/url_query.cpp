/*
 * Builds query strings and form bodies, escaping names and values separately so that a "&" or "="
 * inside one cannot split a pair.
 */
#include "data/cloud/url_query.h"

namespace lumarest {

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first: "é" in UTF-8 is C3 A9 and becomes %C3%A9. A space becomes %20,
            // not "+".
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string encodeQuery(const QueryParameters& parameters) {
    std::string out;
    for (const auto& [name, value] : parameters) {
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

std::string withQuery(std::string_view url, const QueryParameters& parameters) {
    // With neither "?" nor "#" the search gives npos, and substr keeps the whole address.
    const auto base = url.substr(0, url.find_first_of("?#"));
    return std::string(base) + '?' + encodeQuery(parameters);
}

}  // namespace lumarest
