/*
 * Runs the debug panel in a real world and container, with templates written as JSON into a
 * resources folder that belongs to the process. A panel test first fills the settings and the
 * templates, then opens the panel through the factory and reads its tabs, its page headers and the
 * stored tab index. Preferences and the resources root are process-wide, so the fixture sets them
 * up and puts them back around each of its tests. The header text and the wallet controls are
 * checked without a panel.
 */
#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/wallets/WalletDebug.h"
#include "game/foundation/debug/ChooseLevelDebug.h"
#include "game/foundation/debug/DebugOptions.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/ui/debug/DebugPanel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace game;
namespace fs = std::filesystem;

namespace {

// The shipped panel and its parts over content templates a test writes, in a resources folder of its own.
class DebugPanelTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // first remove_all clears what an earlier process with the same id left there.
    DebugPanelTest() : dir_(fs::temp_directory_path() / ("storeyline-debugpanel-" + std::to_string(::getpid()))) {
        engine::Prefs::DeleteAll();
        fs::remove_all(dir_);
        const fs::path shipped = STOREYLINE_RESOURCES_DIR;
        fs::create_directories(dir_ / "Templates" / "Debug");
        // Made empty instead of copied from the shipped resources, so the templates in it are just
        // the ones a test writes.
        fs::create_directories(dir_ / "DebugPanel");
        fs::copy(shipped / "Templates" / "Debug", dir_ / "Templates" / "Debug", fs::copy_options::recursive);
        fs::copy_file(shipped / "Debug Panel.json", dir_ / "Debug Panel.json");
        // Kept before SetRoot replaces it, because the destructor has to hand the old root back to
        // whatever runs next in this process.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(dir_);
        BindDebugOptions(container);
        container.Bind<DebugTabSettings>().FromInstance(settings);
        container.Bind<IDebugPanelFactory>().To<DebugPanelFactory>().AsSingle();
        engine::GameObject::Create("DebugPanelRoot")->AddComponent<DebugPanelRoot>();
    }
    ~DebugPanelTest() override {
        // The root goes back before the folder is removed, so it does not point at a deleted
        // folder.
        engine::Resources::SetRoot(previousRoot_);
        engine::Prefs::DeleteAll();
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Writes one template file. The stream is a temporary, so the file is flushed and closed when
    // the statement ends and Open can read it at once. Name and tab go into the JSON unescaped and
    // must hold no quotes or backslashes.
    void Content(const std::string& name, const std::string& tab, int priority, bool show = true) {
        std::ofstream(dir_ / "DebugPanel" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 50]}},
               {"type": "DebugComponent", "fields": {"TabId": ")"
            << tab << R"(", "Priority": )" << priority << R"(, "NeedToShow": )" << (show ? "true" : "false") << "}}]}";
    }
    // Templates and settings->ids have to be in place before this call. The frame after creation
    // lets the new objects run once before a test looks at them.
    DebugPanel* Open() {
        DebugPanel* panel = container.Resolve<IDebugPanelFactory>().CreateDebugPanel();
        world.Step(0.02f);
        return panel;
    }
    // Keeps the order of the tab's components, so comparing with a list checks the sorting as well
    // as the membership.
    static std::vector<std::string> Names(const DebugTab& tab) {
        std::vector<std::string> out;
        for (const auto& c : tab.Components) out.push_back(c.Name);
        return out;
    }
    // The page's headers, top to bottom.
    static std::vector<std::string> Headers(DebugPanel& panel) {
        std::vector<std::string> out;
        auto& content = panel.page->content->transform();
        for (int i = 0; i < content.childCount(); ++i) {
            auto& child = content.GetChild(i)->gameObject();
            // Children without a header component are passed over, and so are headers switched off
            // themselves; a parent's state is not looked at.
            if (auto* header = child.GetComponent<DebugComponentHeader>(); header && child.activeSelf())
                out.push_back(header->text->text());
        }
        return out;
    }

    // Declared before the container, which takes its address: the world is built first and
    // destroyed after it.
    engine::World world;
    engine::di::Container container{&world};
    // Shared with the container, so ids a test sets after the constructor has bound it still reach
    // the panel.
    std::shared_ptr<DebugTabSettings> settings = std::make_shared<DebugTabSettings>();

private:
    fs::path dir_;
    fs::path previousRoot_;
};

TEST_F(DebugPanelTest, TemplatesGoToTheirTabsByPriorityAndStrangersToTheLast) {
    // The order of the ids is the order of the tabs: Wallet is index 0, and Level, being last,
    // also collects the strangers.
    settings->ids = {"Wallet", "Level"};
    Content("BDebugComponent", "Wallet", 2);
    Content("ADebugComponent", "Wallet", 1);
    // Priority 0 would put it ahead of A if it were shown, but on a listed tab NeedToShow decides.
    Content("HiddenDebugComponent", "Wallet", 0, false);
    Content("LostDebugComponent", "Other", 5, false);  // on no listed tab: shown on the last, whatever NeedToShow
    Content("StrayDebugComponent", "", 3);
    Content("LevelDebugComponent", "Level", 0);
    DebugPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->tabs().size(), 2u);
    EXPECT_EQ(Names(*panel->tabs()[0]), (std::vector<std::string>{"ADebugComponent", "BDebugComponent"}));
    // Priorities 0, 3 and 5 rise down the tab. By name Lost would come before Stray, so this list
    // tells sorting by priority from sorting by name.
    EXPECT_EQ(Names(*panel->tabs()[1]),
              (std::vector<std::string>{"LevelDebugComponent", "StrayDebugComponent", "LostDebugComponent"}));
    EXPECT_EQ(panel->currentTab(), 0);
    EXPECT_EQ(Headers(*panel), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(panel->tabs()[0]->IsActive());

    // No frame runs between the click and the checks: the page, the active tab and the stored
    // index must all change within the click.
    panel->tabs()[1]->TabButton->Click();
    EXPECT_EQ(Headers(*panel), (std::vector<std::string>{"Level", "Stray", "Lost"}));
    EXPECT_FALSE(panel->tabs()[0]->IsActive());
    EXPECT_EQ(engine::Prefs::GetString("local:DebugPanelLastTabIndex"), "1");

    // The next panel opens on the tab of the last one; its close button removes it.
    engine::Destroy(&panel->gameObject());
    world.Step(0.02f);
    DebugPanel* again = Open();
    EXPECT_EQ(again->currentTab(), 1);
    // A Ref compares equal to null once its object is destroyed, which a raw pointer cannot show.
    engine::Ref<DebugPanel> ref(again);
    // The button is reached by its place among the header's children, so a change in their order
    // breaks this line.
    again->tabsHeader->transform().GetChild(2)->gameObject().GetComponent<engine::Button>()->Click();
    world.Step(0.02f);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(DebugPanelTest, AStoredTabThatIsGoneOrNoTabsAtAllOpenWithoutFault) {
    Content("ADebugComponent", "Wallet", 0);
    // With two tabs the valid indices are 0 and 1: 7 is far out, 2 is the first one past the end
    // and -3 is negative, and each falls back to 0. Without tabs the result is -1, even though 0
    // is stored.
    struct Case {
        std::vector<std::string> ids;
        const char* stored;
        int tab;
    } const cases[] = {{{"Wallet", "Level"}, "7", 0}, {{"Wallet", "Level"}, "2", 0}, {{"Wallet"}, "-3", 0}, {{}, "0", -1}};
    for (const auto& c : cases) {
        settings->ids = c.ids;
        engine::Prefs::SetString("local:DebugPanelLastTabIndex", c.stored);
        DebugPanel* panel = Open();
        ASSERT_NE(panel, nullptr) << c.stored;
        EXPECT_EQ(panel->currentTab(), c.tab) << c.stored;
        EXPECT_EQ(panel->tabs().size(), c.ids.size());
        // Removed before the next round, so two panels never stand open together.
        engine::Destroy(&panel->gameObject());
        world.Step(0.02f);
    }
}

TEST(DebugComponentHeader, ShowsTheNameWithoutTheWordDebugComponent) {
    EXPECT_EQ(DebugComponentHeader::HeaderOf("WalletDebugComponent"), "Wallet");
    // The word is taken out wherever it occurs, not just at the end, so both copies vanish and AB
    // is left.
    EXPECT_EQ(DebugComponentHeader::HeaderOf("DebugComponentADebugComponentB"), "AB");
    EXPECT_EQ(DebugComponentHeader::HeaderOf("Plain"), "Plain");
}

// A money wallet the test reads.
struct Money : IInGameCurrencyWallet<MoneyCurrency> {
    const MoneyCurrency* Currency() const override { return nullptr; }
    int Balance() const override { return balance; }
    void Put(int amount) override {
        if (amount > 0) balance += amount;
    }
    // All or nothing: taking 1000 from 560 leaves 560 and does not go down to 0. Neither Put nor
    // Take fires the changed event, so the test reads the balance itself.
    void Take(int amount) override {
        if (amount > 0 && amount <= balance) balance -= amount;
    }
    engine::Event<>& BalanceChanged() override { return changed; }
    void Set(int value) override { balance = value; }
    int balance = 500;
    engine::Event<> changed;
};

TEST(WalletDebugControls, TypedAmountsPutAndTakeAndBadTextKeepsThePreviousAmount) {
    // An amount stored by an earlier test would otherwise appear in place of the default.
    engine::Prefs::DeleteAll();
    engine::World world;
    Money wallet;
    auto* go = engine::GameObject::Create("Money");
    auto* field = go->AddComponent<engine::InputField>();
    auto* plus = engine::GameObject::Create("Plus")->AddComponent<engine::Button>();
    auto* minus = engine::GameObject::Create("Minus")->AddComponent<engine::Button>();
    auto* debug = go->AddComponent<MoneyDebug>();
    debug->Wallet = &wallet;
    debug->field = field;
    debug->plusButton = plus;
    debug->minusButton = minus;
    // The wallet, the field and both buttons are assigned before this first frame, after which the
    // field must show the amount.
    world.Step(0.02f);
    EXPECT_EQ(field->text(), "100");  // the default amount
    plus->Click();
    EXPECT_EQ(wallet.balance, 600);

    // The cases run in order and build on each other. After -20 gives 0, abc keeps that 0; after
    // 40 with spaces is accepted, the fraction, the empty text and a number too big for a 32-bit
    // int all keep 40.
    struct Case {
        const char* typed;
        int amount;
    } const cases[] = {{"250", 250}, {"-20", 0}, {"abc", 0}, {" 40 ", 40}, {"12.5", 40}, {"", 40}, {"99999999999", 40}};
    for (const auto& c : cases) {
        // Puts the raw text in the field first, so the check below proves that EndEdit writes the
        // accepted amount back over it.
        field->SetText(c.typed);
        debug->EndEdit(c.typed);
        EXPECT_EQ(debug->Amount(), c.amount) << c.typed;
        EXPECT_EQ(field->text(), std::to_string(c.amount)) << c.typed;
    }
    EXPECT_EQ(engine::Prefs::GetString("local:DebugCurrencyMoneyCurrency"), "40");
    minus->Click();
    EXPECT_EQ(wallet.balance, 560);
    field->SetText("1000");
    debug->EndEdit("1000");
    minus->Click();  // more than the balance: the wallet's own rule keeps it
    EXPECT_EQ(wallet.balance, 560);
    engine::Prefs::DeleteAll();
}

}  // namespace

namespace {

struct Levels : ILevelProvider {
    int CurrentLevelNumber() const override { return 3; }
    std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int level) override { movedTo = level; }
    void PrepareLevel() override {}
    // Starts at 0, which differs from the 2 expected later, so a move that never arrives is
    // noticed.
    int movedTo = 0;
};

// A level chosen on the panel closes that panel; the root stays for the next one.
TEST_F(DebugPanelTest, ALevelMoveClosesThePanelAndKeepsItsRoot) {
    settings->ids = {"Level"};
    // The bus, its signals and the level provider are set up before Open, so they are there when
    // the panel and its content are built.
    auto& bus = engine::di::InstallSignalBus(container);
    DeclareLevelSignals(bus);
    auto levels = std::make_shared<Levels>();
    container.Bind<ILevelProvider>().FromInstance(levels);
    // Content writes no button, and this template needs one: moveButton refers to it by its id 2.
    // The path comes from the resources root because dir_ is private to the fixture.
    std::ofstream(fs::path(engine::Resources::Root()) / "DebugPanel" / "ChooseLevelDebugComponent.json")
        << R"({"name": "ChooseLevelDebugComponent", "components": [{"type": "RectTransform"},
              {"type": "DebugComponent", "fields": {"TabId": "Level"}},
              {"type": "Button", "id": 2}, {"type": "ChooseLevelDebug", "fields": {"moveButton": {"ref": 2}}}]})";
    DebugPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    engine::Ref<DebugPanel> ref(panel);
    auto* choice = panel->page->content->gameObject().GetComponentInChildren<ChooseLevelDebug>();
    ASSERT_NE(choice, nullptr);
    choice->moveButton->Click();
    world.Step(0.02f);
    EXPECT_EQ(levels->movedTo, 2);
    EXPECT_EQ(ref, nullptr);
    // A second panel can only be made here if closing the first one left the factory and the root
    // usable.
    EXPECT_NE(container.Resolve<IDebugPanelFactory>().CreateDebugPanel(), nullptr);
}

}  // namespace
