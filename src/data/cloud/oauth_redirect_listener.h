#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace lumarest {

// The short-lived HTTP listener that receives the browser's redirect after
// consent. Bound to 127.0.0.1 only, on a port the system picks; it answers
// every request on its own thread, one request at a time. Only a redirect
// that carries `expectedState` can end the wait: anything else (a site icon,
// a forged redirect from another page) gets a page and is otherwise ignored.
class OAuthRedirectListener {
public:
    // Binds and starts listening. Throws BackupStorageException::unknown when
    // no loopback port can be bound.
    explicit OAuthRedirectListener(std::string expectedState);
    // Closes the listener (see close()).
    ~OAuthRedirectListener();
    OAuthRedirectListener(const OAuthRedirectListener&) = delete;
    OAuthRedirectListener& operator=(const OAuthRedirectListener&) = delete;

    int port() const;
    // "http://localhost:<port>", without path or trailing "/".
    std::string redirectUri() const;

    // Blocks until a redirect of ours brings a code (returned) or an error, or
    // until `atMost` passes. Error and time-out throw
    // BackupStorageException::authenticationRequired.
    std::string waitForCode(std::chrono::milliseconds atMost);

    // Stops listening and releases the port; connections still open are dropped. Idempotent.
    void close();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lumarest
