#pragma once

#include <exception>
#include <string>
#include <variant>

namespace lumarest {

namespace ai_failure {
struct NoInternet { bool operator==(const NoInternet&) const = default; };
// providerLabel: "Anthropic", "OpenAI" or "Gemini".
struct InvalidApiKey { std::string providerLabel; bool operator==(const InvalidApiKey&) const = default; };
struct OllamaNotDetected { std::string url; bool operator==(const OllamaNotDetected&) const = default; };
struct LanUnreachable { std::string url; bool operator==(const LanUnreachable&) const = default; };
struct Timeout { bool operator==(const Timeout&) const = default; };
// url: the scheme, host and port of a plain http:// endpoint on another machine, refused before sending the key.
struct InsecureEndpoint { std::string url; bool operator==(const InsecureEndpoint&) const = default; };
// raw: a technical description, kept for logs and tests, never shown.
struct Unknown { std::string raw; bool operator==(const Unknown&) const = default; };
}  // namespace ai_failure

// The failure of a model provider: a closed set of cases, each with a fixed
// Spanish message for the user. what() is that message, so it is safe to show;
// the raw detail of `unknown` is only reachable through raw().
class AiException : public std::exception {
public:
    using Case = std::variant<ai_failure::NoInternet, ai_failure::InvalidApiKey, ai_failure::OllamaNotDetected,
                              ai_failure::LanUnreachable, ai_failure::Timeout, ai_failure::InsecureEndpoint,
                              ai_failure::Unknown>;

    static AiException noInternet() { return AiException(ai_failure::NoInternet{}); }
    static AiException invalidApiKey(std::string providerLabel) {
        return AiException(ai_failure::InvalidApiKey{std::move(providerLabel)});
    }
    static AiException ollamaNotDetected(std::string url) { return AiException(ai_failure::OllamaNotDetected{std::move(url)}); }
    static AiException lanUnreachable(std::string url) { return AiException(ai_failure::LanUnreachable{std::move(url)}); }
    static AiException timeout() { return AiException(ai_failure::Timeout{}); }
    static AiException insecureEndpoint(std::string url) { return AiException(ai_failure::InsecureEndpoint{std::move(url)}); }
    static AiException unknown(std::string raw) { return AiException(ai_failure::Unknown{std::move(raw)}); }

    // The Spanish text shown to the user.
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    // The technical description of an `unknown` failure; empty for the other cases.
    std::string raw() const;

    const Case& value() const { return case_; }
    bool operator==(const AiException& o) const { return case_ == o.case_; }

private:
    explicit AiException(Case c);
    Case case_;
    std::string message_;
};

}  // namespace lumarest
