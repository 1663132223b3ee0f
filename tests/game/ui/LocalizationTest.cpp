/*
 * Follows localized text from the CSV table to the screen. The reader turns text into rows, L10n
 * loads them, PrepareLocalization settles the language, and Localize then looks keys up with
 * fallbacks for whatever is absent. Plural constructs are checked through the static
 * ProcessArgsAndPlurals, broken and self-repeating ones included. The end of the file uses the
 * shipped table and settings window, where picking a language must reach texts already on screen.
 * The chosen language lives in the preferences, so the L10n tests clear them on both sides.
 */
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "game/ui/localization/CsvReader.h"
#include "game/ui/localization/L10n.h"
#include "game/ui/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace game;
using Rows = std::vector<std::vector<std::string>>;

TEST(CsvReader, ReadsQuotedCellsCommentsAndTrailingDelimiters) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // Only trailing empty cells are dropped. In the row k2,,b, the middle one stays, because it
    // holds the place of its column. A blank line gives no row, while a line of delimiters gives a
    // row with no cells. A lone carriage return ends a line too: d\re splits into the end of one
    // row and the start of the next.
    const Case cases[] = {
        {"plain cells, all line endings", "a,b\r\nc,d\re\nf", {{"a", "b"}, {"c", "d"}, {"e"}, {"f"}}},
        {"quoted delimiter", "k,\"x, y\",z", {{"k", "x, y", "z"}}},
        {"doubled quotes give one", "k,\"say \"\"hi\"\"\"", {{"k", "say \"hi\""}}},
        {"line break inside quotes joins lines", "k,\"one\r\ntwo\",z\nnext", {{"k", "one\ntwo", "z"}, {"next"}}},
        {"trailing delimiter and empty cells dropped", "k,a,,\nk2,,b,", {{"k", "a"}, {"k2", "", "b"}}},
        {"empty lines give no row", "a\n\n\nb", {{"a"}, {"b"}}},
        {"a line of delimiters is a row without cells", ",,,\na", {{}, {"a"}}},
        {"cells are not trimmed", " a , b ", {{" a ", " b "}}},
        {"an unclosed quote drops the last row", "a\nk,\"open\nstill open", {{"a"}}},
        {"comment rows are rows", "=== Screens\nk,v", {{"=== Screens"}, {"k", "v"}}},
    };
    // Each case gets a new reader, so the unclosed quote of one case cannot affect the next.
    for (const auto& c : cases) EXPECT_EQ(CsvReader().ReadAll(c.text), c.rows) << c.name;
    // Rows come one at a time.
    CsvReader reader;
    // Next fills the row it is given and returns false when no row is left.
    auto rows = reader.Read("a\nb");
    std::vector<std::string> row;
    ASSERT_TRUE(rows.Next(row));
    EXPECT_EQ(row, std::vector<std::string>{"a"});
    ASSERT_TRUE(rows.Next(row));
    EXPECT_FALSE(rows.Next(row));
}

class L10nTest : public ::testing::Test {
protected:
    L10nTest() { engine::Prefs::DeleteAll(); }
    ~L10nTest() override { engine::Prefs::DeleteAll(); }

    // Builds the list of languages on offer; each icon is flag_ followed by the language's name,
    // which the icon checks rely on.
    static std::shared_ptr<LocalizationSettings> Settings(std::vector<SystemLanguage> languages) {
        auto s = std::make_shared<LocalizationSettings>();
        for (auto l : languages) s->Items.push_back({l, "flag_" + std::string(LanguageName(l)), false});
        return s;
    }
    // Column 0 is the key, and English, Russian and German are columns 1 to 3. The empty Russian
    // cell of hello is kept because a German one follows it. The empty German cell of bye is last,
    // so the reader drops it and the row ends one cell short. The remaining rows are a comment, a
    // key alone, bare delimiters and a quoted plural.
    static constexpr const char* kTable =
            "Key,English,Russian,German\n"
            "= comment,x,y,z\n"
            "lonely\n"
            ",,,\n"
            "hello,Hello,,Hallo\n"
            "bye,Bye,Poka,\n"
            "apples,\"[0|apple|apples|many apples]\"\n";
};

TEST_F(L10nTest, TextsComeFromTheLanguageColumnWithTheTablesFallbacks) {
    // The second argument is the device's language; it decides here because the fixture has
    // cleared any stored choice.
    L10n l10n(Settings({SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::German}),
              SystemLanguage::Russian);
    l10n.Load(kTable);
    // Called after Load, since settling the language needs to know which columns the table has.
    l10n.PrepareLocalization();
    EXPECT_TRUE(l10n.IsReady());
    EXPECT_EQ(l10n.Current(), SystemLanguage::Russian);
    EXPECT_EQ(l10n.Localize("hello"), "");      // an empty cell is an empty text
    EXPECT_EQ(l10n.Localize("bye"), "Poka");
    EXPECT_EQ(l10n.Localize("missing"), "missing");
    EXPECT_EQ(l10n.Localize("= comment"), "= comment");  // comment rows are not loaded
    EXPECT_EQ(l10n.Localize("lonely"), "lonely");        // nor rows of a key alone
    EXPECT_EQ(l10n.Localize(""), "");                    // the delimiter-only line loads nothing

    l10n.SwitchLanguageTo(SystemLanguage::German);
    EXPECT_EQ(l10n.Localize("hello"), "Hallo");
    EXPECT_EQ(l10n.Localize("bye"), "Bye");  // its trailing empty cell was dropped: column 1 serves
    EXPECT_EQ(engine::Prefs::Get("local:Lang"), std::optional<std::string>("German"));
    // The inner catch checks the message and throws again, so that the outer macro can still check
    // the exception's type.
    EXPECT_THROW(
            {
                try {
                    l10n.SwitchLanguageTo(SystemLanguage::Thai);
                } catch (const std::invalid_argument& e) {
                    EXPECT_STREQ(e.what(), "Language Thai is not supported");
                    throw;
                }
            },
            std::invalid_argument);
    EXPECT_EQ(l10n.GetLanguageIcon(SystemLanguage::German), "flag_German");
    // Asking for the icon of a language not on offer gives an empty text, whereas switching to it
    // throws.
    EXPECT_EQ(l10n.GetLanguageIcon(SystemLanguage::Thai), "");
}

TEST_F(L10nTest, UnsupportedAndColumnlessLanguagesFallBackToEnglish) {
    {
        // Stored but not offered: English, stored.
        engine::Prefs::SetString("local:Lang", "Thai");
        L10n l10n(Settings({SystemLanguage::English, SystemLanguage::German}));
        l10n.Load(kTable);
        l10n.PrepareLocalization();
        EXPECT_EQ(l10n.Current(), SystemLanguage::English);
        EXPECT_EQ(engine::Prefs::Get("local:Lang"), std::optional<std::string>("English"));
        EXPECT_EQ(l10n.Localize("hello"), "Hello");
    }
    {
        // Offered but without a column: English shown, the device's language kept.
        engine::Prefs::DeleteAll();
        // Made before the table is loaded, so that it catches messages from loading and from
        // preparing alike.
        engine::LogCapture log;
        L10n l10n(Settings({SystemLanguage::English, SystemLanguage::Japanese}), SystemLanguage::Japanese);
        l10n.Load(kTable);
        l10n.PrepareLocalization();
        EXPECT_EQ(l10n.Current(), SystemLanguage::English);
        // The language shown and the language stored part ways here: Current falls back to one the
        // table has, while the stored one stays as the device gave it.
        EXPECT_EQ(l10n.StoredLanguage(), SystemLanguage::Japanese);
        EXPECT_EQ(l10n.Localize("bye"), "Bye");
        EXPECT_TRUE(log.Contains("There is no localization for Japanese language in LocKit, using default English language"));
    }
    {
        // No English column either: one error, and keys are served.
        engine::Prefs::DeleteAll();
        engine::LogCapture log;
        L10n l10n(Settings({SystemLanguage::English}));
        // The table has a German column, but German is not on offer, so it does not serve as a
        // fallback.
        l10n.Load("Key,German\nhello,Hallo\n");
        l10n.PrepareLocalization();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(l10n.Localize("hello"), "hello");
    }
}

TEST_F(L10nTest, PluralFormsFollowTheNumber) {
    struct Case {
        long long n;
        const char* form;
    };
    // The last two digits are looked at before the last one: 21 and 101 take the first form, but
    // 111 and 112 end in 11 and 12 and take the third. Zero and -1 also take the last form.
    const Case three[] = {{1, "apple"},        {21, "apple"},        {101, "apple"},       {2, "apples"},
                          {3, "apples"},       {4, "apples"},        {22, "apples"},       {0, "many apples"},
                          {5, "many apples"},  {11, "many apples"},  {12, "many apples"},  {14, "many apples"},
                          {111, "many apples"}, {112, "many apples"}, {-1, "many apples"}};
    for (const auto& c : three) {
        const FormatArg args[] = {FormatArg(c.n)};
        EXPECT_EQ(L10n::ProcessArgsAndPlurals("[0|apple|apples|many apples]", args), c.form) << c.n;
    }
    const FormatArg seven[] = {FormatArg(7)};
    // With just two forms, every case here other than one takes the second, so 7 gives few.
    EXPECT_EQ(L10n::ProcessArgsAndPlurals("[0|one|few]", seven), "few");
    // Russian-style: 1 / 2-4 / 5-20, with the number formatted in first.
    for (auto [n, text] : {std::pair{1, "1 житель"}, {2, "2 жителя"}, {5, "5 жителей"}, {11, "11 жителей"},
                           {21, "21 житель"}, {112, "112 жителей"}}) {
        const FormatArg args[] = {FormatArg(n)};
        EXPECT_EQ(L10n::ProcessArgsAndPlurals("{0} [0|житель|жителя|жителей]", args), text) << n;
    }
    const FormatArg two[] = {FormatArg(2)};
    // The table writes a line break as a backslash and an n, which becomes a real one. Both
    // constructs read argument 0, so one number settles them both.
    EXPECT_EQ(L10n::ProcessArgsAndPlurals("a\\nb [0|x|y] and [0|x|y]", two), "a\nb y and y");
}

TEST_F(L10nTest, BrokenPluralsLogAndTakeTheLastFormWithoutLoopingForever) {
    const FormatArg word[] = {FormatArg("lots")};
    struct Case {
        const char* text;
        std::span<const FormatArg> args;
        const char* result;
        const char* logged;
    };
    // Argument numbers start at 0, so [1|...] with a single argument is already out of range.
    // Whatever the fault, the last form is used and exactly one error is logged.
    const Case cases[] = {
        {"[1|a|b|c]", word, "c", "Not enough parameters in localized string. Number of parameters is 1, but argNumber is 1"},
        {"[0|a|b|c]", word, "c", "Cannot parse argument 0, which is lots."},
        {"[0|a|b]", {}, "b", "Not enough parameters"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(L10n::ProcessArgsAndPlurals(c.text, c.args), c.result) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.text;
    }
    // A form that brings its own construct back ("$0" is the whole match) stops after the bound.
    engine::LogCapture log;
    const FormatArg one[] = {FormatArg(1)};
    // The number 1 picks the form $0, which puts the same construct back, so every round leaves
    // the text unchanged. Once the bound is reached, the text comes out as it went in.
    EXPECT_EQ(L10n::ProcessArgsAndPlurals("[0|$0|b]", one), "[0|$0|b]");
    EXPECT_EQ(log.CountContaining("keep making new constructs"), 1);
    // One that doubles itself each round stops growing at the bound.
    std::string doubled = L10n::ProcessArgsAndPlurals("[0|$&$&|b]", one);
    EXPECT_LE(doubled.size(), L10n::kMaxTextSize);
    EXPECT_EQ(log.CountContaining("keep growing"), 1);
    // "$$" is a dollar sign, a named group its text.
    EXPECT_EQ(L10n::ProcessArgsAndPlurals("[0|$$1 ${plural2}|b]", one), "$1 b");
}

TEST_F(L10nTest, TheShippedTableHasEveryLanguageOfTheSettingsAndAllKeysInEnglish) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    // Drops resources cached under another root, so the table and settings are read from the
    // shipped folder.
    engine::Resources::ClearCache();
    engine::LogCapture log;
    auto settings = LocalizationSettings::Load();
    L10n l10n(settings, SystemLanguage::Arabic);
    // Takes the place of the Load calls above: the table comes from the resources and not from a
    // literal.
    l10n.Initialize();
    l10n.PrepareLocalization();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(l10n.Current(), SystemLanguage::Arabic);
    EXPECT_EQ(l10n.Localize("levelComplete"), "اكتملت المرحلة!");
    for (auto language : l10n.GetSupportedLanguages()) {
        // A language offered without a column would quietly show English, so the columns are
        // checked directly as well as through the texts.
        EXPECT_NE(std::find(l10n.languages().begin(), l10n.languages().end(), LanguageName(language)),
                  l10n.languages().end())
                << LanguageName(language);
        l10n.SwitchLanguageTo(language);
        EXPECT_EQ(l10n.Current(), language);
        // A missing key comes back as itself and an empty cell as an empty text, so it takes both
        // checks to prove that a text is there.
        EXPECT_NE(l10n.Localize("tapToPlay"), "tapToPlay");
        EXPECT_NE(l10n.Localize("tapToPlay"), "");
        EXPECT_NE(l10n.Localize(LanguageNameKey(language)), LanguageNameKey(language));
    }
}

}  // namespace

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/World.h"
#include "game/ui/localization/LocalizationInstaller.h"
#include "tests/game/ui/sound/SoundsFixture.h"

namespace {

// The shipped settings window with the localization module installed: its language button opens the
// panel, an entry switches the language, every LocalizedText follows and the panel goes.
class LanguageSwitch : public soundstest::SoundsFixture {
protected:
    void SetUp() override {
        // Start runs this hook, so it must be set first; that puts the localization bindings in
        // the container before the scene is built.
        beforeStart = [this] { game::LocalizationInstaller().Install(container); };
        Start();
        l10n = &container.Resolve<game::L10n>();
        // The table has to be loaded before the language is settled, and both are done before a
        // test creates any window.
        l10n->Initialize();
        l10n->PrepareLocalization();
    }
    // Points at the container's own instance, the one the window's components use, so the test
    // sees the same state as they do.
    game::L10n* l10n = nullptr;
};

TEST_F(LanguageSwitch, TheSettingsWindowSwitchesTheLanguageOfEveryText) {
    auto* window = container.InstantiatePrefab("UI/SettingsWindow");
    ASSERT_NE(window, nullptr);
    world.Step(0.02f);
    auto* button = world.FindObjectOfType<game::OpenLocalizationSwitchButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->languageName.Get()->text(), "English");
    // Kept across the switch: the same component must change its text, without the window being
    // built again.
    engine::Text* title = window->transform().Find("Title")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), "Settings");

    button->button.Get()->Click();
    world.Step(0.02f);
    auto* panel = world.FindObjectOfType<game::LocalizationSwitchPanel>();
    ASSERT_NE(panel, nullptr);
    // One entry for each language on offer, no more and no fewer.
    ASSERT_EQ(panel->localizationItems.size(), l10n->GetSupportedLanguages().size());
    game::LocalizationItemView* german = nullptr;
    // Entries carry each language's own name for itself, so German is found by Deutsch and its
    // position in the list does not matter.
    for (auto& item : panel->localizationItems)
        if (item.Get()->nameText.Get()->text() == "Deutsch") german = item.Get();
    ASSERT_NE(german, nullptr);
    german->button.Get()->Click();
    world.Step(0.02f);
    EXPECT_EQ(l10n->Current(), game::SystemLanguage::German);
    // Read through the pointers taken before the switch, which shows that live texts follow the
    // language.
    EXPECT_EQ(title->text(), "Einstellungen");
    EXPECT_EQ(button->languageName.Get()->text(), "Deutsch");
    EXPECT_EQ(world.FindObjectOfType<game::LocalizationSwitchPanel>(), nullptr);
    EXPECT_EQ(engine::Prefs::Get("local:Lang"), std::optional<std::string>("German"));
}

}  // namespace
