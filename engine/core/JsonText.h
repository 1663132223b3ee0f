#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// Deeper than any file the game writes or ships, shallow enough that every recursive walk over a
// parsed value (copies, dumps, codecs) stays far from the end of the stack.
inline constexpr int kJsonMaxDepth = 256;

// The offset of the first '[' or '{' that opens a level deeper than maxDepth, or npos. Brackets inside
// strings do not count.
size_t JsonTooDeepAt(std::string_view text, int maxDepth);

// A parser's message with the input it quotes cut to a short excerpt, so one bad token of a
// megabyte does not become a megabyte of log.
std::string ShortJsonError(std::string_view message);

// At most max bytes of text for an error line, marked with "..." when cut.
std::string Excerpt(std::string_view text, size_t max = 40);

// Adds the members of one ordered object in time linear in their number (the ordered object's own
// lookup is a linear search, so filling it by name costs the square of its size). A name given twice
// gets the later value at the place of the first, as the parser does.
class JsonMembers {
public:
    using Json = nlohmann::ordered_json;
    explicit JsonMembers(Json& object);
    // The value stored under key, made null when new; existed tells which.
    Json& Slot(std::string key, bool* existed = nullptr);
    // For a key that cannot be there yet (the keys of a map being written).
    static void AppendNew(Json& object, std::string key, Json value);

private:
    Json* object_;
    std::unordered_map<std::string, size_t> index_;  // built once the object outgrows a linear search
};

// Ordered JSON text as the parser reads it, in time linear in the members of any one object.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error);

// Parses text from outside the program (resources, saves, preferences). Null and a one-line reason in
// error when the text is not JSON or nests deeper than maxDepth.
template <class J>
std::optional<J> ParseJsonText(std::string_view text, std::string* error = nullptr, int maxDepth = kJsonMaxDepth) {
    if (size_t at = JsonTooDeepAt(text, maxDepth); at != std::string_view::npos) {
        if (error)
            *error = "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " + std::to_string(at) + ")";
        return std::nullopt;
    }
    if constexpr (std::is_same_v<J, nlohmann::ordered_json>) {
        return ParseOrderedJson(text, error);
    }
    try {
        return J::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = ShortJsonError(e.what());
        return std::nullopt;
    }
}

}  // namespace engine
