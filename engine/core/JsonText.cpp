/*
 * Builds ordered JSON values from parser events and makes pieces of input fit for log lines.
 * OrderedBuilder keeps a stack of open containers and fills objects through JsonMembers, which
 * switches from a linear search to a hash index as an object grows. ParseJsonText runs
 * JsonTooDeepAt before the parser, since the builder sets no depth limit of its own. Error
 * messages pass through ShortJsonError, which uses Excerpt to cut and escape what they quote.
 */
#include "engine/core/JsonText.h"

#include <memory>
#include <utility>

namespace engine {

namespace {
using OrderedVector = std::vector<std::pair<const std::string, nlohmann::ordered_json>>;
// The ordered object type derives from a vector of pairs; working on that vector bypasses the
// object's own search on insert. get_ref throws unless the value is an object, so callers make it
// one first.
OrderedVector& MembersOf(nlohmann::ordered_json& object) {
    return static_cast<OrderedVector&>(object.get_ref<nlohmann::ordered_json::object_t&>());
}
constexpr size_t kLinearSearchUpTo = 16;
}  // namespace

JsonMembers::JsonMembers(Json& object) : object_(&object) {
    // Any other value, an array included, is replaced and its content lost. Only a pointer is
    // kept, so the object must outlive this helper.
    if (!object_->is_object()) *object_ = Json::object();
}

// The reference holds until the next member is added, which may move the vector's storage.
nlohmann::ordered_json& JsonMembers::Slot(std::string key, bool* existed) {
    auto& members = MembersOf(*object_);
    // With 15 members a call still searches linearly; with 16 it first indexes them all. From then
    // on members must be added through this helper, or the index misses them.
    if (index_.empty() && members.size() >= kLinearSearchUpTo)
        for (size_t i = 0; i < members.size(); ++i) index_.emplace(members[i].first, i);
    if (index_.empty()) {
        for (auto& m : members)
            if (m.first == key) {
                if (existed) *existed = true;
                return m.second;
            }
    } else if (auto it = index_.find(key); it != index_.end()) {
        if (existed) *existed = true;
        return members[it->second].second;
    }
    if (existed) *existed = false;
    // The size before the append is the new member's position. The key is copied here because the
    // next step moves it away.
    if (!index_.empty()) index_.emplace(key, members.size());
    members.emplace_back(std::move(key), nullptr);
    return members.back().second;
}

// Does no search: a key that is already there would be stored twice.
void JsonMembers::AppendNew(Json& object, std::string key, Json value) {
    if (!object.is_object()) object = Json::object();
    MembersOf(object).emplace_back(std::move(key), std::move(value));
}

namespace {

// Builds the ordered value with one JsonMembers per open object.
class OrderedBuilder {
public:
    using Json = nlohmann::ordered_json;
    Json root;
    std::string error;

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(Json::number_integer_t v) { return Put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
    bool number_float(Json::number_float_t v, const std::string&) { return Put(v); }
    bool string(std::string& v) { return Put(std::move(v)); }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        Json& slot = Next();
        slot = Json::object();
        open_.push_back({&slot, std::make_unique<JsonMembers>(slot), nullptr});
        return true;
    }
    bool key(std::string& k) {
        // A repeated key returns its first slot, so {"a":1,"b":2,"a":3} ends as a=3, b=2 in that
        // order.
        open_.back().pending = &open_.back().members->Slot(std::move(k));
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Json& slot = Next();
        slot = Json::array();
        open_.push_back({&slot, nullptr, nullptr});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = ShortJsonError(e.what());
        // Returning false makes sax_parse stop and return false as well.
        return false;
    }

private:
    struct Open {
        Json* value;
        std::unique_ptr<JsonMembers> members;  // objects only
        Json* pending;                         // the slot of the last key read
    };
    // Where the next value goes. A container's slot stays put while it is open: its parent only grows
    // once it is closed.
    Json& Next() {
        if (open_.empty()) return root;
        Open& top = open_.back();
        // In an object the key event has already made the slot; taking it clears pending, so each
        // slot is used for one value.
        if (top.members) return *std::exchange(top.pending, nullptr);
        // In an array the slot is a new null at the end, which the caller overwrites.
        top.value->push_back(nullptr);
        return top.value->back();
    }
    template <class V>
    bool Put(V&& v) {
        Next() = Json(std::forward<V>(v));
        return true;
    }
    std::vector<Open> open_;
};

}  // namespace

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error) {
    OrderedBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::ordered_json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        // An exception thrown inside a callback ends up in the same field as an error the parser
        // reports.
        builder.error = ShortJsonError(e.what());
    }
    if (!ok) {
        if (error) *error = builder.error.empty() ? std::string("not JSON text") : builder.error;
        return std::nullopt;
    }
    // Without the move, returning a member would copy the whole tree.
    return std::move(builder.root);
}

// Scans in a flat loop, so deep input cannot exhaust the stack here. For "[[1]]" and maxDepth 1
// the second bracket makes depth 2 and the result is 1. Whether brackets match is left to the
// parser.
size_t JsonTooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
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

namespace {
// The length of the well-formed UTF-8 character at the front of text, or 0.
size_t Utf8CharAt(std::string_view text) {
    // text must not be empty.
    auto c = static_cast<unsigned char>(text[0]);
    // Counts the continuation bytes the lead byte asks for; 9 marks a byte that cannot start a
    // character, such as 0x80.
    size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
    // A character cut off by the end of the text gives 0: E2 82 needs two more bytes after E2 but
    // has one.
    if (extra == 9 || extra >= text.size() + (extra == 0 ? 1 : 0)) return 0;
    // The mask keeps the lead byte's payload bits. E2 82 AC goes from 2 to 0x82 to 0x20AC.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        auto n = static_cast<unsigned char>(text[k]);
        if ((n & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (n & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // Refuses longer encodings than needed (C0 80 for 0), surrogates and values past the Unicode
    // range.
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}
}  // namespace

// Bytes from a file go into log lines only as text: control bytes and anything that is not UTF-8 are
// written as \xNN, and a cut never splits a character.
std::string Excerpt(std::string_view text, size_t max) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // Measured on the output and before each step, so the last character or escape goes in
        // whole: with max 4, "abc" and a two-byte character give 5 bytes. Text that ends there
        // gets no dots.
        if (out.size() >= max) return out + "...";
        auto c = static_cast<unsigned char>(text[i]);
        size_t n = Utf8CharAt(text.substr(i));
        // Newlines are escaped too, which keeps the result on one line.
        if (n == 0 || c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            // Moves on by one byte only, so a valid character right after a bad byte is still
            // recognised.
            i += 1;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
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
        // The token may contain quotes itself, so its end is sought by the words that follow it,
        // or else by the last quote.
        size_t end = out.find("'; expected ", start);
        if (end == std::string::npos) end = out.rfind('\'');
        // When the opening quote is the only one, rfind lands before start and the token is taken
        // to run to the end.
        if (end == std::string::npos || end < start) end = out.size();
        if (end - start > kExcerpt)
            out = out.substr(0, start) + Excerpt(out.substr(start, end - start), kExcerpt) + out.substr(end);
        break;
    }
    // Bounds the whole message and escapes control bytes in short tokens as well; escapes made
    // above are plain ASCII and pass unchanged.
    return Excerpt(out, kLine);
}

}  // namespace engine
