#pragma once

// Runs `read`, letting through only the failures a reader is documented to
// raise for a malformed answer; anything else (or a sanitizer report) is a finding.
#include <nlohmann/json.hpp>

#include "data/llm/provider_http.h"
#include "domain/ai/ai_exception.h"
#include "platform/bounded_json.h"
#include "platform/stream_format_error.h"

// A tool call the orchestrator can run or refuse: its arguments an object
// that never holds a value nested past the JSON bounds, and empty when refused.
inline bool isReadableToolCall(const lumarest::ToolInvocation& call) {
    if (!call.arguments.is_object() || lumarest::holdsTooDeepMarker(call.arguments)) return false;
    return !call.argumentsRefusal || call.arguments.empty();
}

template <class F>
void readRejectingOnlyMalformedAnswers(F read) {
    try {
        read();
    } catch (const nlohmann::json::exception&) {
    } catch (const lumarest::ProviderAnswerError&) {
    } catch (const lumarest::AiException&) {
    } catch (const lumarest::StreamFormatError&) {
    }
}
