#pragma once

#include <string>

#include "platform/http_client.h"

namespace lumarest {

// scheme://host[:port] of `url`: enough to say where a failure happened,
// without the path, query or user information, where a secret may sit.
std::string originOf(const std::string& url);

// Throws HttpError insecureTransport unless `url` is https://, or http:// to
// this machine (127.0.0.0/8, ::1, localhost), or http:// anywhere with
// PlainHttp::anyHost; invalidRequest for a URL that is not http:// or https://.
void requireAllowedTransport(const std::string& url, PlainHttp plainHttp = PlainHttp::loopbackOnly);

}  // namespace lumarest
