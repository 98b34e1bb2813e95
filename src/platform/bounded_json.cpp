/*
 * Parses JSON text under a byte bound and a nesting bound. Both readers share one parse: the size
 * is checked first, then a parser callback watches the depth as containers open. They differ only
 * in what excess depth does: one throws, the other leaves a binary marker in the tree, which a
 * separate search can find later. Malformed text comes back as a discarded value, not as an
 * exception.
 */
#include "platform/bounded_json.h"

#include <string>
#include <vector>

#include "platform/size_text.h"

namespace lumarest {

namespace {

std::string describe(JsonBoundsExceeded::Kind kind, const JsonBounds& bounds) {
    if (kind == JsonBoundsExceeded::Kind::tooDeep) {
        return "El JSON anida más de " + std::to_string(bounds.maxDepth) + " niveles de objetos o listas.";
    }
    return "El JSON ocupa más de " + sizeText(bounds.maxBytes) + ".";
}

// The parser reports each array and object as it opens with the number of
// containers around it; refusing one there means its content is never built.
template <class Json>
Json parseWithinDepth(std::string_view text, const JsonBounds& bounds, bool markTooDeep) {
    using Event = typename Json::parse_event_t;
    if (text.size() > bounds.maxBytes) throw JsonBoundsExceeded(JsonBoundsExceeded::Kind::tooLarge, bounds);
    const int deepest = bounds.maxDepth - 1;  // the depth of the innermost container allowed
    bool droppedInsideDeepest = false;
    auto onEvent = [&](int depth, Event event, Json& parsed) {
        if (event == Event::object_start || event == Event::array_start) {
            if (depth <= deepest) return true;
            // Leaves the parser as an exception even though allow_exceptions is false, since that
            // flag covers only parse errors.
            if (!markTooDeep) throw JsonBoundsExceeded(JsonBoundsExceeded::Kind::tooDeep, bounds);
            if (depth == deepest + 1) droppedInsideDeepest = true;
            return false;
        }
        // A refused container leaves nothing behind, so its parent becomes the marker when it
        // closes. With maxDepth 1, [[1]] opens depth 0, refuses depth 1, then turns the outer list
        // into the binary value. Clearing the flag spares the next sibling.
        if ((event == Event::object_end || event == Event::array_end) && depth == deepest && droppedInsideDeepest) {
            parsed = Json::binary({});
            droppedInsideDeepest = false;
        }
        return true;
    };
    return Json::parse(text, onEvent, /*allow_exceptions=*/false);
}

}  // namespace

JsonBoundsExceeded::JsonBoundsExceeded(Kind kind, const JsonBounds& bounds)
    : std::runtime_error(describe(kind, bounds)), kind_(kind) {}

template <class Json>
Json readBoundedJson(std::string_view text, const JsonBounds& bounds) {
    return parseWithinDepth<Json>(text, bounds, false);
}

template <class Json>
Json readJsonMarkingTooDeep(std::string_view text, const JsonBounds& bounds) {
    return parseWithinDepth<Json>(text, bounds, true);
}

template <class Json>
bool holdsTooDeepMarker(const Json& value) {
    // An explicit stack, so deep values cost heap rather than call depth.
    std::vector<const Json*> pending{&value};
    while (!pending.empty()) {
        const Json* next = pending.back();
        pending.pop_back();
        if (next->is_binary()) return true;
        if (next->is_structured())
            for (const auto& element : *next) pending.push_back(&element);
    }
    return false;
}

// The template bodies live in this source file, so a Json type without an instantiation here fails
// to link.
template nlohmann::json readBoundedJson(std::string_view, const JsonBounds&);
template nlohmann::ordered_json readBoundedJson(std::string_view, const JsonBounds&);
template nlohmann::json readJsonMarkingTooDeep(std::string_view, const JsonBounds&);
template nlohmann::ordered_json readJsonMarkingTooDeep(std::string_view, const JsonBounds&);
template bool holdsTooDeepMarker(const nlohmann::json&);
template bool holdsTooDeepMarker(const nlohmann::ordered_json&);

}  // namespace lumarest
