/*
 * Tests two debug helpers: a panel row that stores a level number and jumps to that level, and
 * buttons that end the current level. Both act through the signal bus, and the fixture's
 * subscriptions write each signal to one list, so order and kind can be compared. A fake level
 * provider notes the requested moves instead of loading anything. Panel and Type stand in for the
 * user's side, building the row and entering text.
 */
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/activators/ComponentsFactory.h"
#include "game/foundation/debug/ChooseLevelDebug.h"
#include "game/foundation/debug/LevelDebug.h"
#include "game/foundation/levels/LevelSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using namespace game;

// Reports level 4 at all times and has no level object. MoveTo only notes the number, so a move
// does not change the current level.
struct FakeLevels : ILevelProvider {
    int CurrentLevelNumber() const override { return 4; }
    std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int level) override { movedTo.push_back(level); }
    void PrepareLevel() override {}
    std::vector<int> movedTo;
};

class DebugHelpersTest : public ::testing::Test {
protected:
    // The bus is installed before bus() is first used, and the level signals are declared before
    // anything subscribes to them.
    void SetUp() override {
        engine::Prefs::DeleteAll();
        engine::di::InstallSignalBus(container);
        DeclareLevelSignals(bus());
        container.Bind<ILevelProvider>().FromInstance(levels);
        container.Bind<IComponentsFactory>().To<ComponentsFactory>().AsSingle();
        container.Start();
        c += bus().Subscribe<LevelRestarting>([this] { heard.push_back("restarting"); });
        c += bus().Subscribe<ILevelEnding>([this] { heard.push_back("ending"); });
        c += bus().Subscribe<LevelCompleting>([this] { heard.push_back("completing"); });
        c += bus().Subscribe<LevelFailing>([this] { heard.push_back("failing"); });
    }
    void TearDown() override { engine::Prefs::DeleteAll(); }
    engine::di::SignalBus& bus() { return container.Resolve<engine::di::SignalBus>(); }

    // A debug panel with the level choice, built the way the factory adds components at run time.
    ChooseLevelDebug& Panel() {
        // Held through a Ref so that a test can ask whether the panel has been destroyed, which a
        // plain pointer could not tell.
        panel = engine::Ref(GameObject::Create("DebugPanel"));
        auto* row = GameObject::Create("LevelChoice", &panel.Get()->transform());
        // Kept inactive until the field, label and button are wired, so the component wakes with
        // its references set.
        row->SetActive(false);
        auto& factory = container.Resolve<IComponentsFactory>();
        auto* choice = factory.AddComponent<ChooseLevelDebug>(*row);
        field = GameObject::Create("Field", &row->transform())->AddComponent<engine::InputField>();
        label = GameObject::Create("Label", &row->transform())->AddComponent<engine::Text>();
        move = GameObject::Create("Move", &row->transform())->AddComponent<engine::Button>();
        choice->field = engine::Ref(field);
        choice->currentLevelNumber = engine::Ref(label);
        choice->moveButton = engine::Ref(move);
        row->SetActive(true);
        world.Step(0.02f);
        return *choice;
    }
    // Enters the text as one finished edit. EndEdit comes last, after the new text is in the
    // field.
    void Type(const std::string& text) {
        field->SetText(text);
        field->Focus();
        field->EndEdit();
    }

    engine::World world;
    engine::di::Container container{&world};
    FakeLevels levels;
    engine::Connections c;
    std::vector<std::string> heard;
    engine::Ref<GameObject> panel;
    engine::InputField* field = nullptr;
    engine::Text* label = nullptr;
    engine::Button* move = nullptr;
};

TEST_F(DebugHelpersTest, TheLevelChoiceKeepsAWholeLevelNumberAndMovingRestartsAsThatLevel) {
    ChooseLevelDebug& choice = Panel();
    // With an empty store the field shows 2, although the current level is 4. The label alone
    // follows the provider.
    EXPECT_EQ(field->text(), "2");
    EXPECT_EQ(label->text(), "Lvl: <b>4</b>");

    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"0", 1}, {"-5", 1}, {"1", 1}, {"7", 7}, {" 12 ", 12}};
    // Numbers below 1 are raised to 1 and spaces around a number are ignored. The field is
    // rewritten with the stored number, so " 12 " becomes "12".
    for (const auto& k : cases) {
        Type(k.typed);
        EXPECT_EQ(choice.StoredLevel(), k.stored) << k.typed;
        EXPECT_EQ(field->text(), std::to_string(k.stored));
    }

    engine::LogCapture log;
    // Each refused text leaves the 12 from the last good case in place and logs one error. The
    // last one is too large for an int.
    for (const char* bad : {"seven", "7b", "", "99999999999"}) {
        Type(bad);
        EXPECT_EQ(choice.StoredLevel(), 12) << bad;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);

    Type("7");
    move->Click();
    EXPECT_EQ(levels.movedTo, std::vector<int>{7});
    EXPECT_EQ(heard, std::vector<std::string>{"restarting"}) << "plainly: the ending chain is not run";
    world.Step(0.02f);
    EXPECT_EQ(panel.Get(), nullptr) << "the panel closes";
    // The number outlives the panel, since it is kept in Prefs.
    EXPECT_EQ(engine::Prefs::GetString("local:debug_level"), "7");
}

TEST_F(DebugHelpersTest, EndLevelButtonsGoThroughTheEndingChain) {
    auto* go = GameObject::Create("LevelButtons");
    go->SetActive(false);
    auto* debug = container.InstantiateComponent<LevelDebug>(*go);
    auto* complete = GameObject::Create("Complete", &go->transform())->AddComponent<engine::Button>();
    debug->completeButton = engine::Ref(complete);
    go->SetActive(true);
    world.Step(0.02f);
    // One ending goes through the wired button and the other two call the component directly.
    complete->Click();
    debug->Fail();
    debug->Restart();
    // Every ending is heard twice, first as its own signal and then as ILevelEnding. The order
    // comes from the firing: the fixture subscribes to ILevelEnding before LevelCompleting and
    // LevelFailing.
    EXPECT_EQ(heard, (std::vector<std::string>{"completing", "ending", "failing", "ending", "restarting", "ending"}));
}

}  // namespace
