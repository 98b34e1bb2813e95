/*
 * Runs one HTTP exchange over a libcurl multi handle, blocking the calling thread. transfer()
 * checks the request, builds the header list, configures an easy handle and then loops: libcurl
 * moves bytes and calls back into ResponseReader, which assembles the head and passes head and
 * body to the handlers, while SendProgress tracks the upload. Between turns nextDeadline() turns
 * both states into the time limit that passes first. The connection limit is the exception, left
 * to libcurl. Handler exceptions and refusals are stored during callbacks and raised after the
 * loop, ahead of any libcurl error.
 */
#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>

#include "platform/http_url.h"

namespace lumarest {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Longest single wait, so that a limit never overshoots by more than this.
constexpr std::chrono::milliseconds kMaxPoll{200};

struct CurlEasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlSlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A multi handle holding one easy handle, detached and freed on every exit path.
class MultiTransfer {
public:
    explicit MultiTransfer(CURL* easy) : multi_(curl_multi_init()), easy_(easy) {
        curl_multi_add_handle(multi_, easy_);
    }
    ~MultiTransfer() {
        curl_multi_remove_handle(multi_, easy_);
        curl_multi_cleanup(multi_);
    }
    MultiTransfer(const MultiTransfer&) = delete;
    MultiTransfer& operator=(const MultiTransfer&) = delete;
    CURLM* get() const { return multi_; }

private:
    CURLM* multi_;
    CURL* easy_;
};

bool hasLineBreakOrNul(std::string_view text) {
    // The explicit length 3 keeps the NUL in the search set; built from a plain literal, the view
    // would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

const char* limitName(HttpTimeLimit limit) {
    switch (limit) {
        case HttpTimeLimit::connect: return "conexión";
        case HttpTimeLimit::total: return "intercambio completo";
        case HttpTimeLimit::firstByte: return "inicio de la respuesta";
        case HttpTimeLimit::firstBodyByte: return "primer dato de la respuesta";
        case HttpTimeLimit::betweenChunks: return "pausa en la transferencia";
    }
    return "";
}

HttpError timeoutError(HttpTimeLimit limit, const std::string& origin) {
    return HttpError(HttpError::Kind::timeout,
                     std::string("Se agotó el tiempo de espera (") + limitName(limit) + ") con " + origin, limit);
}

// Groups libcurl's codes into HttpError kinds. A transfer stopped by a handler also ends with an
// error code, but transfer() raises that cause before it gets here. Messages are built from the
// origin, not the full URL.
HttpError errorFor(CURLcode code, const std::string& origin) {
    using Kind = HttpError::Kind;
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return HttpError(Kind::couldNotConnect, "No se pudo conectar con " + origin);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError(Kind::dnsFailure, "No se pudo resolver el nombre de " + origin);
        case CURLE_OPERATION_TIMEDOUT:  // only the connection limit is left to libcurl
            return timeoutError(HttpTimeLimit::connect, origin);
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpError(Kind::connectionClosed,
                             "La conexión con " + origin + " se cerró antes de completar la respuesta");
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED:
            return HttpError(Kind::tls, "Falló la conexión segura (TLS) con " + origin);
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError(Kind::invalidRequest, "URL no válida o esquema no admitido");
        default:
            return HttpError(Kind::other, "Error de red con " + origin + ": " + curl_easy_strerror(code));
    }
}

// What the callbacks share with send(): the head being read, the time of the
// last byte, and why the handlers stopped the transfer, if they did.
class ResponseReader {
public:
    ResponseReader(CURL* easy, const HttpStreamHandlers& handlers) : easy_(easy), handlers_(handlers) {}

    // libcurl passes a fixed item size of 1 and the byte count third. Returning a different count
    // than it gave makes it abort the transfer, which is how false from a handler stops it.
    static size_t headerLine(char* data, size_t, size_t size, void* self) {
        return static_cast<ResponseReader*>(self)->onHeaderLine(std::string_view(data, size)) ? size : 0;
    }
    static size_t bodyData(char* data, size_t, size_t size, void* self) {
        return static_cast<ResponseReader*>(self)->onBodyData(std::string_view(data, size)) ? size : 0;
    }

    bool headDelivered() const { return headDelivered_; }
    bool bodyStarted() const { return bodyStarted_; }
    SteadyClock::time_point lastActivity() const { return lastActivity_; }
    bool stoppedByHandler() const { return stopped_; }
    std::exception_ptr handlerFailure() const { return failure_; }
    const HttpResponseHead& head() const { return head_; }

    // For a response that ended without a blank line after its headers.
    void deliverHeadIfPending() {
        if (!headDelivered_) deliverHead();
    }

private:
    bool onHeaderLine(std::string_view line) {
        lastActivity_ = SteadyClock::now();
        if (headDelivered_) return true;  // trailers
        if (line.starts_with("HTTP/")) {  // a new response: an interim 1xx may come first
            head_.headers.clear();
            return true;
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        // The blank line ends a head. An interim one, such as 103, is passed over without reaching
        // onHead; the next status line then clears its headers.
        if (line.empty()) {
            long status = 0;
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
            return status < 200 || deliverHead();
        }
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return true;
        std::string name(line.substr(0, colon));
        // The lambda takes unsigned char because std::tolower is undefined for negative values
        // other than EOF. "Content-Type: text/html" is stored as content-type and text/html, and a
        // repeated header keeps one entry per line.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        head_.headers.emplace_back(std::move(name), std::string(value));
        return true;
    }

    bool onBodyData(std::string_view data) {
        lastActivity_ = SteadyClock::now();
        bodyStarted_ = true;
        if (!headDelivered_ && !deliverHead()) return false;
        return call([&] { return handlers_.onBody ? handlers_.onBody(data) : true; });
    }

    bool deliverHead() {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        head_.status = static_cast<int>(status);
        // Set before the handler runs, so onHead is not called a second time if it refuses or
        // throws.
        headDelivered_ = true;
        return call([&] { return handlers_.onHead ? handlers_.onHead(head_) : true; });
    }

    // Exceptions must not cross libcurl's C frames: kept here, rethrown by transfer().
    template <class F>
    bool call(F handler) {
        try {
            if (handler()) return true;
            stopped_ = true;
        } catch (...) {
            failure_ = std::current_exception();
        }
        return false;
    }

    CURL* easy_;
    const HttpStreamHandlers& handlers_;
    HttpResponseHead head_;
    bool headDelivered_ = false;
    bool bodyStarted_ = false;
    SteadyClock::time_point lastActivity_ = SteadyClock::now();
    bool stopped_ = false;
    std::exception_ptr failure_;
};

// How far the request body has gone out: when it last moved, and when it was all sent.
class SendProgress {
public:
    SendProgress(CURL* easy, std::size_t bodySize, SteadyClock::time_point start)
        : easy_(easy), bodySize_(bodySize), lastMoved_(start) {
        // With no body there is nothing to wait for, so the response limits count from the start.
        if (bodySize_ == 0) sentAt_ = start;
    }
    // Called once per loop turn, so its times are as coarse as a turn. For a 1000-byte body, going
    // from 0 to 400 uploaded moves lastMoved_, and reaching 1000 also fixes sentAt_, after which
    // later calls return at once.
    void update(SteadyClock::time_point now) {
        if (sentAt_) return;
        curl_off_t uploaded = 0;
        curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        if (uploaded != uploaded_) lastMoved_ = now;
        uploaded_ = uploaded;
        if (static_cast<std::uint64_t>(uploaded_) >= bodySize_) sentAt_ = now;
    }
    const std::optional<SteadyClock::time_point>& sentAt() const { return sentAt_; }
    SteadyClock::time_point lastMoved() const { return lastMoved_; }

private:
    CURL* easy_;
    std::uint64_t bodySize_;
    curl_off_t uploaded_ = 0;
    SteadyClock::time_point lastMoved_;
    std::optional<SteadyClock::time_point> sentAt_;
};

// The earliest moment at which one of `limits` passes, and which one.
std::optional<std::pair<SteadyClock::time_point, HttpTimeLimit>> nextDeadline(const HttpLimits& limits,
                                                                              SteadyClock::time_point start,
                                                                              const SendProgress& sending,
                                                                              const ResponseReader& reader) {
    std::optional<std::pair<SteadyClock::time_point, HttpTimeLimit>> next;
    auto consider = [&](const std::optional<std::chrono::milliseconds>& limit, SteadyClock::time_point from,
                        HttpTimeLimit which) {
        // The comparison is strict, so the limit considered first wins a tie. With total 60 s,
        // firstByte 30 s, no firstBodyByte and a body sent 5 s in, the candidates are 60 s and 35
        // s after start, and firstByte is returned.
        if (limit && (!next || from + *limit < next->first)) next = {{from + *limit, which}};
    };
    consider(limits.total, start, HttpTimeLimit::total);
    // A server may answer before the whole body is sent: the answer's own limits then apply.
    const auto sentAt = sending.sentAt().value_or(reader.lastActivity());
    if (reader.headDelivered()) {
        // Once the request is sent, the wait for the first body byte counts from that moment and
        // not from the head, so an early head does not extend it.
        if (!reader.bodyStarted() && limits.firstBodyByte) {
            consider(limits.firstBodyByte, sentAt, HttpTimeLimit::firstBodyByte);
        } else {
            consider(limits.betweenChunks, reader.lastActivity(), HttpTimeLimit::betweenChunks);
        }
    } else if (!sending.sentAt()) {
        consider(limits.betweenChunks, sending.lastMoved(), HttpTimeLimit::betweenChunks);
    } else {
        // Both run from the same moment, so whichever limit is shorter decides while no head has
        // arrived.
        consider(limits.firstByte, sentAt, HttpTimeLimit::firstByte);
        consider(limits.firstBodyByte, sentAt, HttpTimeLimit::firstBodyByte);
    }
    return next;
}

// libcurl copies the URL and method strings but keeps plain pointers to the body, the header list
// and the reader, so those must stay alive and unmoved until the transfer ends.
void configure(CURL* easy, const HttpRequest& request, const HttpLimits& limits, curl_slist* headers,
               ResponseReader& reader) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == "HEAD") {
        // A HEAD answer has headers but no body; NOBODY keeps libcurl from waiting for one.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" || !request.body.empty()) {
        // POSTFIELDS makes the request a POST, and CUSTOMREQUEST then only swaps the method word:
        // a PUT or a GET with a body passes through here, as does a DELETE without one. The
        // explicit size lets the body hold NUL bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (limits.connect) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect->count()));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ResponseReader::headerLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &reader);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ResponseReader::bodyData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reader);
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    // curl_global_init must run before other libcurl use; call_once also makes clients built at
    // the same time on other threads wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponseHead CurlHttpClient::transfer(const HttpRequest& request, const HttpLimits& limits,
                                          const HttpStreamHandlers& handlers) {
    const std::string origin = originOf(request.url);
    // c_str() would cut the URL at a NUL, and a line break in the method would spill into the
    // header lines.
    if (request.url.find('\0') != std::string::npos || hasLineBreakOrNul(request.method)) {
        throw HttpError(HttpError::Kind::invalidRequest, "URL o método no válido");
    }
    std::unique_ptr<curl_slist, CurlSlistDeleter> headerList;
    auto appendHeader = [&](const std::string& line) {
        // curl_slist_append returns the head of the same list, or null with the old list intact.
        // Ownership is released before reset, since reset would otherwise free the list it is
        // being given.
        curl_slist* extended = curl_slist_append(headerList.get(), line.c_str());
        if (!extended) throw std::bad_alloc();
        headerList.release();
        headerList.reset(extended);
    };
    for (const auto& [name, value] : request.headers) {
        // A line break would let a value add headers of its own.
        if (name.empty() || hasLineBreakOrNul(name) || hasLineBreakOrNul(value)) {
            throw HttpError(HttpError::Kind::invalidRequest, "Cabecera HTTP no válida: " + name);
        }
        appendHeader(name + ": " + value);
    }
    appendHeader("Expect:");  // no 100-continue round trip before a body

    std::unique_ptr<CURL, CurlEasyDeleter> easy(curl_easy_init());
    if (!easy) throw HttpError(HttpError::Kind::other, "No se pudo preparar la conexión con " + origin);
    ResponseReader reader(easy.get(), handlers);
    configure(easy.get(), request, limits, headerList.get(), reader);

    // Declared last of the handles, so it is destroyed first: the easy handle leaves the multi
    // handle before it is freed, and the header list outlives both.
    MultiTransfer transfer(easy.get());
    const auto start = SteadyClock::now();
    SendProgress sending(easy.get(), request.body.size(), start);
    for (;;) {
        int running = 0;
        if (curl_multi_perform(transfer.get(), &running) != CURLM_OK) {
            throw HttpError(HttpError::Kind::other, "Error de red con " + origin);
        }
        // Checked ahead of the deadlines, so a transfer that has just finished is not reported as
        // a timeout.
        if (running == 0) break;
        const auto now = SteadyClock::now();
        sending.update(now);
        const auto deadline = nextDeadline(limits, start, sending, reader);
        if (deadline && now >= deadline->first) throw timeoutError(deadline->second, origin);
        auto wait = kMaxPoll;
        if (deadline) {
            // Rounded up, so 0.4 ms left waits 1 ms instead of spinning on 0. With 50 ms left the
            // wait is 50 ms, with 10 s it is kMaxPoll.
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(deadline->first - now));
        }
        curl_multi_poll(transfer.get(), nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }

    CURLcode result = CURLE_OK;
    int queued = 0;
    // The return value of curl_multi_perform covers the multi handle only; how the transfer itself
    // ended arrives in its DONE message.
    while (CURLMsg* message = curl_multi_info_read(transfer.get(), &queued)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    auto rethrowWhatStoppedHandlers = [&reader] {
        if (reader.handlerFailure()) std::rethrow_exception(reader.handlerFailure());
        if (reader.stoppedByHandler()) {
            throw HttpError(HttpError::Kind::abortedByCaller, "Transferencia detenida por quien la pidió");
        }
    };
    // A handler that stopped the transfer also leaves an error in result, so the real cause is
    // raised first.
    rethrowWhatStoppedHandlers();
    if (result != CURLE_OK) throw errorFor(result, origin);
    reader.deliverHeadIfPending();
    // The line above may have run onHead outside libcurl, and its refusal or exception is stored
    // the same way.
    rethrowWhatStoppedHandlers();
    return reader.head();
}

}  // namespace lumarest
