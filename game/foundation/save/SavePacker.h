#pragma once

#include "engine/core/Reflection.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

class ISavePacker {
public:
    virtual ~ISavePacker() = default;
    // The file's bytes for a JSON object. Throws when the object cannot be encoded.
    virtual std::string Pack(const engine::Json& object) const = 0;
    // The JSON object in a file's bytes. Throws when neither the encrypted form nor the text form reads.
    virtual engine::Json Unpack(std::string_view bytes) const = 0;
};

// The save's bytes: a fresh 16-byte IV, then AES-128-CBC (PKCS#7) of one BSON document. The key is
// derived once per packer (PBKDF2-HMAC-SHA1, 1000 iterations), so make one packer and keep it. Safe
// to use from several threads at once.
class SavePacker : public ISavePacker {
public:
    static constexpr int encKeySize = 128;
    static constexpr int IvSize = 16;

    SavePacker();

    std::string Pack(const engine::Json& object) const override;
    engine::Json Unpack(std::string_view bytes) const override;

    // Only the encrypted path: throws instead of falling back to text.
    engine::Json Decrypt(std::string_view bytes) const;
    // The decrypted document's bytes; throws when the bytes do not decrypt.
    std::string DecryptBytes(std::string_view bytes) const;
    // The file's bytes for a BSON document as it is.
    std::string Encrypt(std::string_view plain) const;

private:
    std::array<unsigned char, encKeySize / 8> key_{};
};

// UTF-16 little-endian text to UTF-8 and back. Unpaired surrogates and a dangling odd byte become
// U+FFFD, as a lenient text decoder does.
std::string Utf16LeToUtf8(std::string_view bytes);
std::string Utf8ToUtf16Le(std::string_view text);

}  // namespace game
