/*
 * Converts between the engine's JSON and BSON bytes through libbson. Writing goes from FromJson
 * into AppendMembers and AppendValue, which call each other down the tree and append into one
 * growing document. Reading goes from ToJson, which checks the length and structure first, into
 * ReadDocument, which calls itself for nested documents and arrays. Both directions agree on the
 * one-member "$date" object for date-times, and both report failure by throwing
 * std::runtime_error. RoundTrips runs the two directions against each other to test a single
 * value.
 */
#include "game/foundation/save/Bson.h"

#include "engine/core/JsonText.h"

#include <bson/bson.h>

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace game::bson {

using engine::Json;

namespace {

constexpr const char* kDateKey = "$date";

// Declared ahead because AppendMembers and AppendValue call each other.
void AppendValue(bson_t* doc, const std::string& key, const Json& value);

// BSON stores a member name as a NUL-terminated string, so a name with a NUL inside could not be
// read back whole.
void CheckKey(const std::string& key) {
    if (key.find('\0') != std::string::npos) throw std::runtime_error("a member name holds a NUL character");
}

void AppendMembers(bson_t* doc, const Json& object) {
    for (auto it = object.begin(); it != object.end(); ++it) AppendValue(doc, it.key(), it.value());
}

void AppendValue(bson_t* doc, const std::string& key, const Json& value) {
    CheckKey(key);
    const char* k = key.c_str();
    const int kl = static_cast<int>(key.size());
    bool ok = true;
    switch (value.type()) {
        case Json::value_t::null: ok = bson_append_null(doc, k, kl); break;
        case Json::value_t::boolean: ok = bson_append_bool(doc, k, kl, value.get<bool>()); break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // BSON's integers are signed, so an unsigned value above 9223372036854775807 is
            // refused here, before the conversion to long long could turn it negative.
            if (value.is_number_unsigned() && value.get<unsigned long long>() >
                                                  static_cast<unsigned long long>(std::numeric_limits<int64_t>::max()))
                throw std::runtime_error("integer too large for the save: " + key);
            long long v = value.get<long long>();
            // The width follows the value, not the JSON type: 2147483647 is written as int32,
            // 2147483648 as int64.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                ok = bson_append_int32(doc, k, kl, static_cast<int32_t>(v));
            else
                ok = bson_append_int64(doc, k, kl, v);
            break;
        }
        case Json::value_t::number_float: ok = bson_append_double(doc, k, kl, value.get<double>()); break;
        case Json::value_t::string: {
            const auto& s = value.get_ref<const std::string&>();
            ok = bson_append_utf8(doc, k, kl, s.data(), static_cast<int>(s.size()));
            break;
        }
        case Json::value_t::object: {
            // Tested before the general case, since a date is an ordinary object in JSON and would
            // otherwise be written as a nested document.
            if (IsDate(value)) {
                ok = bson_append_date_time(doc, k, kl, value[kDateKey].get<long long>());
                break;
            }
            // The child writes into the parent's own buffer, so nothing may be appended to doc
            // between begin and end.
            bson_t child;
            ok = bson_append_document_begin(doc, k, kl, &child);
            if (ok) {
                AppendMembers(&child, value);
                ok = bson_append_document_end(doc, &child);
            }
            break;
        }
        case Json::value_t::array: {
            bson_t child;
            ok = bson_append_array_begin(doc, k, kl, &child);
            if (ok) {
                size_t i = 0;
                // A BSON array is a document whose names are the decimal positions: "0", "1", "2"
                // and so on.
                for (auto& e : value) AppendValue(&child, std::to_string(i++), e);
                ok = bson_append_array_end(doc, &child);
            }
            break;
        }
        case Json::value_t::binary:
        case Json::value_t::discarded: throw std::runtime_error("a value the save cannot hold: " + key);
    }
    // The append calls return false instead of throwing, so this one check serves all the cases
    // above. In nested values it names the innermost key that failed.
    if (!ok) throw std::runtime_error("the document grew too large at " + key);
}

// Well-formed UTF-8 in the strict sense: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        // "least" is the smallest code point that needs this many bytes; anything lower is an
        // overlong form. C0 80 decodes to 0, below 0x80, and is refused.
        char32_t cp = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, least = 0x10000;
        } else {
            // A continuation byte with no lead byte before it (80 to BF), or a byte from F8 up,
            // cannot start a character.
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must exist: E2 82 at the end
        // of the text gives 2 >= 2 and is refused.
        if (i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (n & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// Refused here is anything the writer could not write back the same: the game would otherwise load
// a save once and then fail every later one.
std::string Text(std::string_view text, const char* what, const char* key = nullptr) {
    const std::string where = key ? std::string(" at ") + key : std::string();
    if (text.find('\0') != std::string_view::npos)
        throw std::runtime_error(std::string(what) + " holds a NUL character" + where);
    if (!IsUtf8(text)) throw std::runtime_error(std::string(what) + " is not valid UTF-8" + where);
    return std::string(text);
}

Json ReadDocument(bson_iter_t& iter, bool asArray, int depth) {
    // The root is depth 0, so 100 levels below it are accepted. The limit keeps nested input from
    // exhausting the stack through recursion.
    if (depth > 100) throw std::runtime_error("BSON nesting too deep");
    Json out = asArray ? Json::array() : Json::object();
    std::optional<engine::JsonMembers> members;
    // Arrays need no name lookup, so the member helper exists for objects alone; it works on "out"
    // directly.
    if (!asArray) members.emplace(out);
    while (bson_iter_next(&iter)) {
        const char* key = bson_iter_key(&iter);
        // Called for its checks; the returned copy is dropped. The key arrives as a C string, so
        // here it is the UTF-8 check that can fail.
        Text(key, "a member name");
        Json value;
        switch (bson_iter_type(&iter)) {
            case BSON_TYPE_DOUBLE: value = bson_iter_double(&iter); break;
            case BSON_TYPE_UTF8: {
                uint32_t len = 0;
                const char* s = bson_iter_utf8(&iter, &len);
                value = Text(std::string_view(s, len), "a text", key);
                break;
            }
            case BSON_TYPE_DOCUMENT:
            case BSON_TYPE_ARRAY: {
                bson_iter_t child;
                if (!bson_iter_recurse(&iter, &child)) throw std::runtime_error("malformed nested BSON document");
                value = ReadDocument(child, bson_iter_type(&iter) == BSON_TYPE_ARRAY, depth + 1);
                break;
            }
            case BSON_TYPE_BOOL: value = bson_iter_bool(&iter); break;
            case BSON_TYPE_DATE_TIME: value = Date(bson_iter_date_time(&iter)); break;
            case BSON_TYPE_NULL:
            // Undefined becomes null, so a later write stores it as a BSON null.
            case BSON_TYPE_UNDEFINED: value = nullptr; break;
            case BSON_TYPE_INT32: value = bson_iter_int32(&iter); break;
            case BSON_TYPE_INT64: value = static_cast<long long>(bson_iter_int64(&iter)); break;
            default:
                throw std::runtime_error("unsupported BSON type " + std::to_string(bson_iter_type(&iter)) +
                                         " at " + bson_iter_key(&iter));
        }
        if (asArray) {
            // The element's stored name is ignored; the order in the document decides the
            // position.
            out.push_back(std::move(value));
        } else {
            // JSON holds each name once; a document may repeat one. The later value wins, except for the
            // save's header, whose repetition makes the file ambiguous.
            bool existed = false;
            Json& slot = members->Slot(key, &existed);
            // Depth 0 limits this to the save's own header; a repeated "header" inside a nested
            // object follows the later-wins rule.
            if (existed && depth == 0 && std::strcmp(key, "header") == 0)
                throw std::runtime_error("Duplicate header in save file");
            slot = std::move(value);
        }
    }
    // The loop also stops at a malformed element; what came before it must not pass for the whole.
    if (iter.err_off != 0) throw std::runtime_error("malformed BSON element at byte " + std::to_string(iter.err_off));
    return out;
}

}  // namespace

Json Date(long long millisecondsSinceEpoch) {
    Json j = Json::object();
    j[kDateKey] = millisecondsSinceEpoch;
    return j;
}

bool RoundTrips(const Json& value) {
    try {
        Json holder = Json::object();
        // FromJson accepts only an object as root, so the wrapper lets a bare number, text or
        // array be tested too.
        holder["v"] = value;
        std::string bytes = FromJson(holder);
        // Bytes are compared rather than JSON values. A text holding a NUL is written but refused
        // by ToJson, which throws, and the answer is false.
        return FromJson(ToJson(bytes)) == bytes;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsDate(const Json& value) {
    // Exactly one member is required: {"$date": 5, "x": 1} and {"$date": 1.5} both stay plain
    // objects.
    if (!value.is_object() || value.size() != 1) return false;
    auto it = value.find(kDateKey);
    return it != value.end() && it->is_number_integer();
}

std::string FromJson(const Json& object) {
    if (!object.is_object()) throw std::runtime_error("the save's root is not an object");
    // bson_t is over-aligned, which keeps it out of smart pointers.
    struct Doc {
        bson_t* p = bson_new();
        ~Doc() { bson_destroy(p); }
    } doc;
    // The root's members are appended directly, so the root itself is never taken for a date.
    AppendMembers(doc.p, object);
    return std::string(reinterpret_cast<const char*>(bson_get_data(doc.p)), doc.p->len);
}

Json ToJson(std::string_view data) {
    // The smallest BSON document is five bytes: a four-byte length and a closing zero.
    if (data.size() < 5) throw std::runtime_error("too short for a BSON document");
    int32_t declared = 0;
    std::memcpy(&declared, data.data(), 4);  // little-endian on every target we build for
    // The sign is checked before the cast to size_t. Bytes past the declared length are allowed
    // and ignored: with 20 bytes and a declared 12, the first 12 are read.
    if (declared < 5 || static_cast<size_t>(declared) > data.size())
        throw std::runtime_error("BSON document length does not match the data");
    bson_t doc;
    // Nothing is copied: doc points into "data", which must stay alive until ReadDocument returns.
    // The declared length is passed because libbson requires it to equal the one stored in the
    // bytes.
    if (!bson_init_static(&doc, reinterpret_cast<const uint8_t*>(data.data()), static_cast<size_t>(declared)))
        throw std::runtime_error("not a BSON document");
    size_t offset = 0;
    if (!bson_validate(&doc, BSON_VALIDATE_UTF8, &offset))
        throw std::runtime_error("malformed BSON document at byte " + std::to_string(offset));
    bson_iter_t iter;
    if (!bson_iter_init(&iter, &doc)) throw std::runtime_error("not a BSON document");
    return ReadDocument(iter, false, 0);
}

}  // namespace game::bson
