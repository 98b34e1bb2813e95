/*
 * Takes URLs, request targets and form bodies apart into ordered name/value pairs, so that tests
 * can check what was really sent, and probes loopback ports and storage errors. Form bodies go
 * through the query parser too, and the lookups work on its result, where a repeated name keeps
 * one entry per occurrence.
 */
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "domain/failures/backup_storage_exception.h"

namespace lumarest::testing {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// The decoded query parameters of a URL or request target, in their order.
inline Parameters queryOf(const std::string& urlOrTarget) {
    const auto start = urlOrTarget.find('?');
    return start == std::string::npos ? Parameters{} : [&] {
        Parameters out;
        const auto query = urlOrTarget.substr(start + 1);
        // `<=` also visits an empty last piece: "a=1&" gives ("a", "1") and ("", ""). With "a=1&b"
        // the pieces start at 0 and 4, then `at` is 6, past the size of 5.
        for (std::size_t at = 0; at <= query.size();) {
            const auto end = std::min(query.find('&', at), query.size());
            const auto pair = query.substr(at, end - at);
            const auto equals = pair.find('=');
            out.emplace_back(httplib::detail::decode_url(pair.substr(0, equals), true),
                             equals == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(equals + 1), true));
            at = end + 1;
        }
        return out;
    }();
}

// A form body (application/x-www-form-urlencoded), decoded, in order.
inline Parameters formOf(const std::string& body) { return queryOf("?" + body); }

inline std::vector<std::string> namesOf(const Parameters& parameters) {
    std::vector<std::string> names;
    for (const auto& parameter : parameters) names.push_back(parameter.first);
    return names;
}

inline std::string valueOf(const Parameters& parameters, const std::string& name) {
    for (const auto& [key, value] : parameters)
        if (key == name) return value;
    // An absent name and one with an empty value look the same here.
    return {};
}

// The port of "http://host:port…".
inline int portOf(const std::string& url) {
    const auto colon = url.find(':', url.find("//") + 2);
    return std::stoi(url.substr(colon + 1));
}

// Whether something accepts TCP connections on 127.0.0.1:`port`.
inline bool acceptsConnections(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Runs `action` and checks that it throws exactly `expected` (case and data).
inline void expectStorageFailure(const std::function<void()>& action, const BackupStorageException& expected) {
    try {
        action();
        ADD_FAILURE() << "no failure; expected " << expected.describe();
    } catch (const BackupStorageException& e) {
        // Another exception type is not caught here and fails the test by itself.
        EXPECT_EQ(e, expected) << "got " << e.describe() << ", expected " << expected.describe();
    }
}

}  // namespace lumarest::testing
