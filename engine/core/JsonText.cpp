#include "engine/core/JsonText.h"

namespace engine {

size_t JsonTooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string Excerpt(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    return std::string(text.substr(0, max)) + "...";
}

std::string ShortJsonError(std::string_view message) {
    constexpr size_t kExcerpt = 40;
    constexpr size_t kLine = 240;
    std::string out(message);
    // nlohmann quotes the token it stopped at: "...; last read: '<token>'" or "... '<number>'".
    for (std::string_view marker : {std::string_view("last read: '"), std::string_view("parsing '")}) {
        size_t at = out.find(marker);
        if (at == std::string::npos) continue;
        size_t start = at + marker.size();
        size_t end = out.find("'; expected ", start);
        if (end == std::string::npos) end = out.rfind('\'');
        if (end == std::string::npos || end < start) end = out.size();
        if (end - start > kExcerpt)
            out = out.substr(0, start) + Excerpt(out.substr(start, end - start), kExcerpt) + out.substr(end);
        break;
    }
    return Excerpt(out, kLine);
}

}  // namespace engine
