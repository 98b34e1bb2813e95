#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lumarest::testing {

// One request as the fake received it. `target` keeps the query string.
struct ReceivedRequest {
    std::string method;
    std::string target;
    std::string path;
    httplib::Headers headers;
    std::string body;

    std::string header(const std::string& name) const {
        auto it = headers.find(name);  // httplib compares names case-insensitively
        return it == headers.end() ? std::string() : it->second;
    }
};

// A real HTTP server on 127.0.0.1 and a port the system picks, standing in for
// a remote service. Register routes on server(), then start(). Every request is
// recorded before it is routed. Handlers that must hold back (a stalled service,
// or one that waits for the client to show it has read a piece) call
// waitForRelease(); the destructor releases them, so no test waits for a stall.
class FakeHttpServer {
public:
    FakeHttpServer() {
        server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.target, request.path, request.headers, request.body});
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~FakeHttpServer() {
        release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    httplib::Server& server() { return server_; }

    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("fake server: cannot bind 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::vector<ReceivedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // Blocks a handler until release() or until `atMost` passes; true when released.
    bool waitForRelease(std::chrono::milliseconds atMost = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return released_.wait_for(lock, atMost, [this] { return isReleased_; });
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    std::vector<ReceivedRequest> requests_;
};

// Answers with `chunks` as one chunked body, each chunk written (and sent) on its
// own. `beforeChunk(i)` runs before chunk i is written; returning false there
// closes the connection mid-body, as a server that goes away.
inline void respondInChunks(httplib::Response& response, const std::string& contentType,
                            std::vector<std::string> chunks,
                            std::function<bool(std::size_t)> beforeChunk = [](std::size_t) { return true; }) {
    response.set_chunked_content_provider(
        contentType, [chunks = std::move(chunks), beforeChunk = std::move(beforeChunk)](std::size_t,
                                                                                        httplib::DataSink& sink) {
            for (std::size_t i = 0; i < chunks.size(); ++i) {
                if (!beforeChunk(i)) return false;
                if (!sink.write(chunks[i].data(), chunks[i].size())) return false;
            }
            if (!beforeChunk(chunks.size())) return false;
            sink.done();
            return true;
        });
}

// A loopback port with nobody listening: bound by the system, then closed.
inline int unusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot find a free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace lumarest::testing
