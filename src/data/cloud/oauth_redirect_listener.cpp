#include "data/cloud/oauth_redirect_listener.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "domain/failures/backup_storage_exception.h"

namespace lumarest {

namespace {

constexpr const char* kSuccessPage =
    "<html><body><p><strong>Lumarest:</strong> autenticación completa. Vuelve a la aplicación — ya puedes cerrar "
    "esta ventana.</p></body></html>";
constexpr const char* kFailurePage =
    "<html><body><p><strong>Lumarest:</strong> la autenticación falló. Vuelve a la aplicación e intenta de nuevo — "
    "ya puedes cerrar esta ventana.</p></body></html>";

// A browser may open a spare connection and send nothing on it; closing waits
// for such a connection's read to time out, so keep that short.
constexpr std::chrono::seconds kIdleConnectionLimit{1};

}  // namespace

struct OAuthRedirectListener::State {
    std::string expectedState;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    bool closed = false;

    std::mutex mutex;  // guards what follows
    std::condition_variable settled;
    bool done = false;  // a redirect of ours arrived: the wait is over, later ones change nothing
    std::optional<std::string> code;

    void handle(const httplib::Request& request, httplib::Response& response) {
        const bool hasError = request.has_param("error");
        const bool hasCode = request.has_param("code");
        const bool ours = request.has_param("state") && request.get_param_value("state") == expectedState;
        // A code or an error that is not ours is treated as a failed sign-in for that page.
        const bool failed = hasError || (hasCode && !ours);
        response.status = 200;
        response.set_content(failed ? kFailurePage : kSuccessPage, "text/html; charset=utf-8");
        if (!ours || !(hasCode || hasError)) return;
        {
            std::lock_guard lock(mutex);
            if (done) return;
            done = true;
            if (hasCode) code = request.get_param_value("code");
        }
        settled.notify_all();
    }
};

OAuthRedirectListener::OAuthRedirectListener(std::string expectedState) : state_(std::make_unique<State>()) {
    state_->expectedState = std::move(expectedState);
    auto& server = state_->server;
    // One request at a time, each on a connection of its own.
    server.new_task_queue = [] { return new httplib::ThreadPool(1); };
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(kIdleConnectionLimit);
    server.set_pre_routing_handler([state = state_.get()](const httplib::Request& request, httplib::Response& response) {
        state->handle(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    state_->port = server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) {
        throw BackupStorageException::unknown("No se pudo abrir un puerto local para recibir la autorización.");
    }
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() before the loop is running would be lost: wait until it runs.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

OAuthRedirectListener::~OAuthRedirectListener() { close(); }

int OAuthRedirectListener::port() const { return state_->port; }

std::string OAuthRedirectListener::redirectUri() const { return "http://localhost:" + std::to_string(state_->port); }

std::string OAuthRedirectListener::waitForCode(std::chrono::milliseconds atMost) {
    std::unique_lock lock(state_->mutex);
    if (!state_->settled.wait_for(lock, atMost, [this] { return state_->done; }) || !state_->code) {
        throw BackupStorageException::authenticationRequired();
    }
    return *state_->code;
}

void OAuthRedirectListener::close() {
    if (state_->closed) return;
    state_->closed = true;
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

}  // namespace lumarest
