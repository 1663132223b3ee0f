// The game's modules as a whole: each binds, declares and wires what its table says, in the module
// order, and the assembled game resolves everything and takes every signal without an error.
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/ads/AdsSignals.h"
#include "game/foundation/modules/ModuleSearcher.h"
#include "GameModulesTables.h"

#include "FreshGameDataTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

using game_modules_test::Chain;
using game_modules_test::ModuleTable;

class GameModulesTest : public FreshGameDataTest {
protected:
    GameModulesTest() : FreshGameDataTest("modules") {}
};

// Stands in for a chain's command: notes that it ran and lets the chain go on.
class ProbeCommand : public game::LockableCommand {
public:
    ProbeCommand(std::shared_ptr<std::vector<std::string>> ran, std::string name)
        : ran_(std::move(ran)), name_(std::move(name)) {}
    void Execute() override { ran_->push_back(name_); }

private:
    std::shared_ptr<std::vector<std::string>> ran_;
    std::string name_;
};

std::string Describe(const Chain& chain) {
    std::string text = chain.signal + ":";
    for (auto& step : chain.steps) text += " " + step;
    return text;
}

// Installs the desktop build's modules one by one, as the application does, and checks after each
// that what its table lists appeared with it: its bindings (not there before), its signals and, in
// order, its chains; then runs each of those chains with probes for its commands.
TEST_F(GameModulesTest, EachModuleBindsDeclaresAndWiresItsTable) {
    engine::World world;
    engine::di::Container c(&world);
    engine::di::InstallSignalBus(c);
    auto& bus = c.Resolve<engine::di::SignalBus>();
    auto modules = game::ModuleSearcher().FindActiveModules();
    c.BindInstance(std::make_shared<game::InitializersHolder>(modules));

    const auto tables = game_modules_test::Tables();
    std::set<std::string> checked;
    std::vector<std::shared_ptr<const game::CommandChainDefinition>> tableChains;
    for (auto& m : modules) {
        auto table = std::find_if(tables.begin(), tables.end(), [&](const ModuleTable& t) { return t.module == m.name; });
        std::map<std::string, bool> boundBefore;
        if (table != tables.end())
            for (auto& b : table->bindings) boundBefore[b.name] = b.bound(c);
        const size_t chainsBefore = game::BoundCommandChains::Of(c).chains.size();

        auto& installer = m.module->ContextInstaller();
        installer.InjectDependencies(c);
        installer.InstallBindings();
        if (table == tables.end()) continue;
        checked.insert(m.name);
        SCOPED_TRACE(m.name);

        for (auto& b : table->bindings) {
            EXPECT_FALSE(boundBefore[b.name]) << b.name << " was bound by an earlier module";
            EXPECT_TRUE(b.bound(c)) << b.name << " is not bound";
        }
        for (auto& s : table->signals) EXPECT_TRUE(s.declared(bus)) << s.name << " is not declared";

        const auto& all = game::BoundCommandChains::Of(c).chains;
        std::vector<std::string> made, expected;
        for (size_t i = chainsBefore; i < all.size(); ++i) {
            Chain chain{all[i]->signalName, {}};
            for (auto& step : all[i]->steps) chain.steps.push_back(step.name);
            made.push_back(Describe(chain));
            tableChains.push_back(all[i]);
        }
        for (auto& chain : table->chains) expected.push_back(Describe(chain));
        EXPECT_EQ(made, expected);
    }
    for (auto& t : tables) EXPECT_TRUE(checked.count(t.module)) << t.module << " was not installed";

    // Each chain as bound, fired by its signal with a probe in place of every command: the probes
    // run in the table's order, one after another, to the end.
    std::map<std::string, std::function<void(engine::di::SignalBus&)>> fire;
    for (auto& t : tables)
        for (auto& signal : t.signals) fire[signal.name] = signal.fire;
    for (auto& signal : game_modules_test::Signals<game::InterstitialAdWatched, game::RewardedAdWatched>()) {
        bus.DeclareSignal<game::InterstitialAdWatched>();
        bus.DeclareSignal<game::RewardedAdWatched>();
        fire[signal.name] = signal.fire;
    }
    for (auto& chain : tableChains) {
        SCOPED_TRACE(chain->signalName);
        ASSERT_TRUE(fire.count(chain->signalName)) << "no table declares " << chain->signalName;
        auto ran = std::make_shared<std::vector<std::string>>();
        auto probed = std::make_shared<game::CommandChainDefinition>(*chain);
        std::vector<std::string> expected;
        for (auto& step : probed->steps) {
            expected.push_back(step.name);
            step.make = [ran, name = step.name](engine::di::Container&, const engine::di::ExtraArgs&) {
                return std::unique_ptr<game::ICommand>(std::make_unique<ProbeCommand>(ran, name));
            };
        }
        game::SignalCommandWrapper wrapper(c, bus, probed);
        fire[chain->signalName](bus);
        EXPECT_EQ(*ran, expected);
        wrapper.Dispose();
    }
}

// The whole game as it starts: every binding of the tables resolves, and every signal the tables
// declare can be fired (with an empty payload) and run its chains for a while without an error.
TEST_F(GameModulesTest, TheStartedGameResolvesEveryBindingAndTakesEverySignal) {
    engine::World world;
    engine::LogCapture log;
    game::Application app;
    // A player who consented before: the start does not wait at the consent pop-up.
    engine::Prefs::SetString("cons", "1");
    app.Start(world);
    // Up to the game scene, whose canvas roots the windows open under.
    for (int i = 0; i < 120 && !world.GetScene("Game"); ++i) world.Step(1.0f / 60);
    ASSERT_NE(world.GetScene("Game"), nullptr);
    auto& c = app.container();

    const auto tables = game_modules_test::Tables();
    for (auto& t : tables) {
        SCOPED_TRACE(t.module);
        for (auto& b : t.bindings) {
            try {
                EXPECT_TRUE(b.resolve(c)) << b.name;
            } catch (const std::exception& e) {
                ADD_FAILURE() << b.name << ": " << e.what();
            }
        }
    }
    auto& bus = c.Resolve<engine::di::SignalBus>();
    for (auto& t : tables)
        for (auto& s : t.signals) {
            SCOPED_TRACE(s.name);
            log.Clear();
            try {
                s.fire(bus);
                for (int i = 0; i < 400; ++i) world.Step(1.0f / 50);
            } catch (const std::exception& e) {
                ADD_FAILURE() << s.name << " threw " << e.what();
            }
            for (auto& line : log.Lines())
                EXPECT_NE(line.level, engine::LogLevel::Error) << s.name << ": " << line.text;
        }
}

}  // namespace
