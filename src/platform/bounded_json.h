#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lumarest {

// How much JSON read from outside (a network answer, a request on stdin, a
// model's arguments, a configuration file) may hold.
struct JsonBounds {
    std::size_t maxBytes = 4 * 1024 * 1024;
    // Arrays and objects inside one another.
    int maxDepth = 64;
};

// JSON past its bounds. what() is a Spanish sentence naming the bound.
class JsonBoundsExceeded : public std::runtime_error {
public:
    enum class Kind { tooLarge, tooDeep };
    JsonBoundsExceeded(Kind kind, const JsonBounds& bounds);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// nlohmann::json parses without recursing but copies, compares and writes
// values recursively, so a document nested a million levels deep would
// overflow the stack wherever it goes next. These readers check the size
// before parsing and the depth while parsing, so nothing deeper is ever built.

// `text` parsed; a discarded value when it is not JSON. Throws
// JsonBoundsExceeded when it is longer than maxBytes or nests deeper than maxDepth.
template <class Json>
Json readBoundedJson(std::string_view text, const JsonBounds& bounds = {});

// As readBoundedJson, except that nesting past maxDepth does not refuse the
// whole text: each array or object whose content nests too deep is replaced,
// unread, by a marker (a binary value, which JSON text can never produce, so
// every reader expecting text, numbers, lists or objects refuses it). For
// answers where one part may be refused alone, e.g. a model's tool arguments.
template <class Json>
Json readJsonMarkingTooDeep(std::string_view text, const JsonBounds& bounds = {});

// Whether `value` is, or holds, the marker of readJsonMarkingTooDeep.
template <class Json>
bool holdsTooDeepMarker(const Json& value);

}  // namespace lumarest
