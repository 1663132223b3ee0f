/*
 * Turns a JSON save into encrypted bytes and back, with a second way in for saves stored as plain
 * UTF-16 text. Packing encodes the object as BSON, then encrypts it behind a random IV; unpacking
 * tries that path first and parses the raw bytes as text when it fails. The constructor derives
 * the one key that both directions share, and encryption and decryption make their own cipher
 * context on each call.
 */
#include "game/foundation/save/SavePacker.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/SaveKeyMaterial.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace game {

using engine::Json;

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherCtx NewCtx() {
    // The deleter travels with the pointer, so the context is also freed when a caller throws
    // halfway.
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cannot create a cipher context");
    return ctx;
}

// The lead byte's high bits tell the length, and each later byte carries six bits under 0x80.
// U+20AC takes three bytes: 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C, which is E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(std::string& out, char16_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

}  // namespace

SavePacker::SavePacker() {
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(KeyData.data()), static_cast<int>(KeyData.size()), Sgs.data(),
                          static_cast<int>(Sgs.size()), 1000, EVP_sha1(), static_cast<int>(key_.size()),
                          key_.data()) != 1)
        throw std::runtime_error("save key derivation failed");
}

std::string SavePacker::Pack(const Json& object) const { return Encrypt(bson::FromJson(object)); }

std::string SavePacker::Encrypt(std::string_view plain) const {
    // Padding adds 1 to 16 bytes, so this is the largest size the result can have. For 20 bytes of
    // input the buffer is 52 bytes, the ciphertext takes 32, and the last resize leaves 48 with
    // the IV in front.
    std::string out(IvSize + plain.size() + 16, '\0');
    auto* iv = reinterpret_cast<unsigned char*>(out.data());
    if (RAND_bytes(iv, IvSize) != 1) throw std::runtime_error("no random bytes for the save's IV");
    auto ctx = NewCtx();
    int len = 0, total = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data()) + IvSize;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), dst, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1)
        throw std::runtime_error("save encryption failed");
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), dst + total, &len) != 1) throw std::runtime_error("save encryption failed");
    total += len;
    out.resize(IvSize + static_cast<size_t>(total));
    return out;
}

Json SavePacker::Decrypt(std::string_view bytes) const { return bson::ToJson(DecryptBytes(bytes)); }

std::string SavePacker::DecryptBytes(std::string_view bytes) const {
    // Padding is present even for an empty document, so the shortest input is the IV plus one
    // block, 32 bytes. A length of 40 fails because the 24 bytes after the IV are no multiple of
    // 16.
    if (bytes.size() < static_cast<size_t>(IvSize) + 16 || (bytes.size() - IvSize) % 16 != 0)
        throw std::runtime_error("not a whole number of cipher blocks");
    auto ctx = NewCtx();
    const auto* iv = reinterpret_cast<const unsigned char*>(bytes.data());
    // The extra block is room OpenSSL may ask for while decrypting; the real length is known only
    // once the padding has been removed.
    std::string plain(bytes.size() - IvSize + 16, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(plain.data());
    int len = 0, total = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv) != 1 ||
        EVP_DecryptUpdate(ctx.get(), dst, &len, iv + IvSize, static_cast<int>(bytes.size() - IvSize)) != 1)
        throw std::runtime_error("decryption failed");
    total = len;
    if (EVP_DecryptFinal_ex(ctx.get(), dst + total, &len) != 1) throw std::runtime_error("bad padding");
    total += len;
    plain.resize(static_cast<size_t>(total));
    return plain;
}

Json SavePacker::Unpack(std::string_view bytes) const {
    // Whether the bytes decrypted at all: a save that decrypts but whose document is refused must be
    // reported for what it is, not as text that failed to parse.
    std::optional<std::string> plain;
    try {
        plain = DecryptBytes(bytes);
    } catch (const std::exception&) {
    }
    std::string refused;
    if (plain) {
        try {
            return bson::ToJson(*plain);
        } catch (const std::exception& e) {
            refused = e.what();
        }
    } else {
        engine::Log::Warning("Can not decrypt save. May be, raw data is a text string");
    }
    // The text comes from the bytes as they were given, not from the decrypted ones. A leading
    // UTF-16 byte order mark, FF FE, turns into EF BB BF here and is dropped before parsing.
    std::string text = Utf16LeToUtf8(bytes);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // The BSON reader's own nesting limit, so a text save re-encodes into a file the game can read back.
    constexpr int kMaxDepth = 100;
    std::string error;
    auto json = engine::ParseJsonText<Json>(text, &error, kMaxDepth);
    if (!json) {
        // Padding that checks out by chance is rare; a document the game wrote and then refuses is not.
        if (!refused.empty()) throw std::runtime_error("the save decrypts, but its contents are refused: " + refused);
        throw std::runtime_error("the save is neither encrypted nor JSON text: " + error);
    }
    return std::move(*json);
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    size_t i = 0;
    auto unitAt = [&](size_t at) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                     (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    while (i + 1 < bytes.size()) {
        char16_t u = unitAt(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                // The low unit is consumed only when it completes the pair, so after an unpaired
                // high surrogate the next unit is decoded on its own. D83D DE00 gives 0x10000 +
                // (0x3D << 10) + 0x200 = U+1F600.
                char16_t low = unitAt(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            AppendUtf8(out, 0xFFFD);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        char32_t cp = 0xFFFD;
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Rejects a byte that cannot start a sequence and a sequence cut off by the end of the
        // text, which keeps the loop below from reading past it. A two-byte lead at the last index
        // has i + 1 equal to the size and becomes U+FFFD.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            ++i;
        } else {
            cp = extra == 0 ? c : c & (0x3F >> extra);
            bool ok = true;
            for (int k = 1; k <= extra; ++k) {
                auto n = static_cast<unsigned char>(text[i + k]);
                if ((n & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (n & 0x3F);
            }
            // A broken sequence skips only its first byte, so a valid character right after it is
            // not swallowed: C3 41 gives U+FFFD and then A.
            i += ok ? extra + 1 : 1;
            if (!ok) cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUtf16(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
            AppendUtf16(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            AppendUtf16(out, static_cast<char16_t>(cp));
        }
    }
    return out;
}

}  // namespace game
