#include "fuzz/Targets.h"

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Prefs.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace fuzz {

namespace {

bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) return false;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (n & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

// The input: the file's text, then NUL-separated key and value pairs to store.
int Prefs(const uint8_t* data, size_t size) {
    QuietLog();
    const std::filesystem::path& dir = ScratchDir("prefs");
    engine::Files::SetPersistentDataPath(dir);
    // Each input starts without the backup an earlier one left.
    engine::Files::Delete(engine::Files::InData("prefs.json.bak"));
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t cut = input.find('\0');
    const std::string fileText(input.substr(0, cut));
    engine::Files::Write(engine::Files::InData("prefs.json"), fileText);
    engine::Prefs::Open();

    bool comparable = true;
    while (cut != std::string_view::npos) {
        input.remove_prefix(cut + 1);
        cut = input.find('\0');
        std::string key(input.substr(0, cut));
        std::string value;
        if (cut != std::string_view::npos) {
            input.remove_prefix(cut + 1);
            cut = input.find('\0');
            value = std::string(input.substr(0, cut));
        }
        engine::Prefs::SetString(key, value);
        comparable = comparable && ValidUtf8(key);
    }
    auto before = engine::Prefs::All();
    engine::Prefs::Flush();
    engine::Prefs::Open();
    // What was valid text reads back as written.
    if (comparable)
        for (auto& [key, value] : before)
            if (ValidUtf8(value)) Check(engine::Prefs::Get(key) == value, "a stored preference reads back");

    // The file damaged by the input's text: unless that text is itself preferences, what was on disk
    // comes back from the backup.
    const auto onDisk = engine::Prefs::All();
    engine::Files::Write(engine::Files::InData("prefs.json"), fileText);
    engine::Prefs::Open();
    std::string error;
    auto parsed = engine::ParseJsonText<nlohmann::json>(fileText, &error);
    if (!parsed || !parsed->is_object())
        Check(engine::Prefs::All() == onDisk, "a damaged preferences file gives back the last good preferences");
    return 0;
}

}  // namespace fuzz
