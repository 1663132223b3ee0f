/*
 * Exercises the text handling in two targets. LockitLoad reads the input as CSV on its own, then
 * loads the same text through L10n and localizes the first cell of its rows in each supported
 * language. PluralsProcess splits the input into a text and its arguments and formats them.
 * Formatted results are dropped, so that part only looks for crashes.
 */
#include "fuzz/Targets.h"

#include "engine/core/Prefs.h"
#include "game/ui/localization/CsvReader.h"
#include "game/ui/localization/L10n.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

int LockitLoad(const uint8_t* data, size_t size) {
    QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto rows = game::CsvReader().ReadAll(text);
    for (const auto& row : rows)
        for (const auto& cell : row) Check(cell.size() <= size, "a cell is never longer than the table");

    auto settings = std::make_shared<game::LocalizationSettings>();
    for (int i = 0; i <= static_cast<int>(game::SystemLanguage::Unknown); ++i)
        settings->Items.push_back({static_cast<game::SystemLanguage>(i), {}, i % 7 == 3});
    // Cleared here and again at the end, so a preference left by one input cannot steer the next.
    engine::Prefs::DeleteAll();
    game::L10n l10n(settings, game::SystemLanguage::English);
    l10n.Load(text);
    l10n.PrepareLocalization();
    Check(l10n.IsReady(), "the texts are ready after loading whatever the table holds");
    const game::FormatArg args[] = {game::FormatArg(21), game::FormatArg("x")};
    for (auto language : l10n.GetSupportedLanguages()) {
        l10n.SwitchLanguageTo(language);
        // Row 0 is skipped and the loop stops before 64, so a huge table costs at most 63 lookups
        // per language.
        for (size_t r = 1; r < rows.size() && r < 64; ++r)
            if (!rows[r].empty()) l10n.Localize(rows[r][0], args);
    }
    engine::Prefs::DeleteAll();
    return 0;
}

int PluralsProcess(const uint8_t* data, size_t size) {
    QuietLog();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a NUL the whole input is the text and there are no arguments.
    size_t cut = input.find('\0');
    std::string_view localized = input.substr(0, cut);
    std::vector<game::FormatArg> args;
    if (cut != std::string_view::npos) {
        std::string_view rest = input.substr(cut + 1);
        while (!rest.empty() && args.size() < 12) {
            size_t line = rest.find('\n');
            // A blank line makes an empty argument but a final newline adds none: "a\n\nb\n" gives
            // "a", "" and "b".
            args.emplace_back(rest.substr(0, line));
            rest = line == std::string_view::npos ? std::string_view() : rest.substr(line + 1);
        }
    }
    game::L10n::ProcessArgsAndPlurals(localized, args);
    return 0;
}

}  // namespace fuzz
