/*
 * Parses URLs with libcurl and decides whether a request may go out over the given scheme. Both
 * public functions go through ParsedUrl, so the host that is checked or shown is the one libcurl
 * reads. requireAllowedTransport returns when the transport is allowed and otherwise throws, using
 * originOf so that the message leaves out the path, query and user information.
 */
#include "platform/http_url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>

namespace lumarest {

namespace {

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The parts of a URL libcurl itself would use, or nothing when it cannot parse it.
class ParsedUrl {
public:
    static std::optional<ParsedUrl> of(const std::string& url) {
        std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
        if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
        return ParsedUrl(std::move(parsed));
    }
    std::string part(CURLUPart which) const {
        char* text = nullptr;
        // A part missing from the URL gives an empty string, as does a failed lookup. curl
        // allocates the text, so it is copied and then freed with curl_free.
        if (curl_url_get(url_.get(), which, &text, 0) != CURLUE_OK || !text) return {};
        std::string value(text);
        curl_free(text);
        return value;
    }

private:
    explicit ParsedUrl(std::unique_ptr<CURLU, CurlUrlDeleter> url) : url_(std::move(url)) {}
    std::unique_ptr<CURLU, CurlUrlDeleter> url_;
};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// localhost, an IPv4 address of 127.0.0.0/8 or the IPv6 ::1 (written "[::1]" in a URL).
bool isLoopbackHost(std::string host) {
    host = lowerCase(std::move(host));
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    // "[::1]" has size 5, so substr(1, 3) gives "::1", the form inet_pton accepts.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

}  // namespace

std::string originOf(const std::string& url) {
    const auto parsed = ParsedUrl::of(url);
    if (!parsed) return "(URL no válida)";
    std::string origin = parsed->part(CURLUPART_SCHEME) + "://" + parsed->part(CURLUPART_HOST);
    // The port is present only when the URL spells it out, so an implied default port adds
    // nothing.
    if (std::string port = parsed->part(CURLUPART_PORT); !port.empty()) origin += ":" + port;
    return origin;
}

void requireAllowedTransport(const std::string& url, PlainHttp plainHttp) {
    const auto parsed = ParsedUrl::of(url);
    // An unparsable URL gives an empty scheme and throws at the http test, so parsed holds a value
    // wherever it is dereferenced below.
    const std::string scheme = parsed ? lowerCase(parsed->part(CURLUPART_SCHEME)) : std::string();
    if (scheme == "https") return;
    if (scheme != "http") throw HttpError(HttpError::Kind::invalidRequest, "URL no válida o esquema no admitido");
    if (plainHttp == PlainHttp::anyHost || isLoopbackHost(parsed->part(CURLUPART_HOST))) return;
    throw HttpError(HttpError::Kind::insecureTransport,
                    "Por seguridad, las claves y credenciales solo se envían por https:// (o por http:// a este "
                    "mismo equipo); no se envió nada a " +
                        originOf(url) + ".");
}

}  // namespace lumarest
