/*
 * Checks which modules are found, in what order they are installed and how their initialisers are
 * run. A constant table gives the expected result, and the tests filter it by its flags to get the
 * list for each platform. Small fake modules then cover the build and platform filter, and the
 * command that injects and prepares initialisers, without depending on the real modules.
 */
#include "engine/di/Container.h"
#include "game/foundation/app/InitializeModulesCommand.h"
#include "game/foundation/modules/ModuleSearcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::BuildType;
using game::ModuleSearcher;
using game::PlatformType;

// Keeps the order and any repeats, so comparing two name lists checks content, order and
// duplicates at once.
std::vector<std::string> Names(const std::vector<game::FoundModule>& modules) {
    std::vector<std::string> out;
    for (auto& m : modules) out.push_back(m.name);
    return out;
}

// The module table, phone-only modules marked.
struct Row {
    const char* name;
    // Such a row is expected on Android and left out on desktop.
    bool phoneOnly;
    // True when the module's GetModuleInitializer gives a non-null result.
    bool initializer;
};
// Row order is part of the expectation: the tests compare whole lists, so a module that is added,
// removed or moved needs the same change here.
const Row kTable[] = {
    {"FacebookAnalyticsInstaller", true, true},
    {"CashBoosterInstaller", false, false},
    {"GameAdsInstaller", false, false},
    {"AnimationsInstaller", false, false},
    {"FactoriesInstaller", false, false},
    {"GameSoundsInstaller", false, false},
    {"MainInstaller", false, false},
    {"PlayerInstaller", false, false},
    {"PoolsInstaller", false, false},
    {"ProvidersInstaller", false, false},
    {"SettingsInstaller", false, false},
    {"SystemsInstaller", false, false},
    {"TutorialFlowInstaller", false, false},
    {"GameUIInstaller", false, false},
    {"TutorialPointerInstaller", false, false},
    {"HearthwickShopInstaller", false, false},
    {"GameBaseInstaller", false, false},
    {"HearthwickAnalyticsInstaller", false, false},
    {"InputInstaller", false, true},
    {"SavesInstaller", false, false},
    {"DebugPanelInstaller", false, true},
    {"LocalizationInstaller", false, true},
    {"ShopInstaller", false, false},
    {"SoundsInstaller", false, false},
    {"UIInstaller", false, false},
    {"AppLovinMaxAdsInstaller", true, true},
    {"AppFlowInstaller", false, false},
    {"CoreInstaller", false, false},
    {"FakeAdsInstaller", false, false},
    {"AnalyticsInstaller", false, false},
    {"UtilsInstaller", false, false},
    {"AppMetricaAnalyticsInstaller", false, false},
    {"AppsFlyerAnalyticsInstaller", false, true},
    {"TimerInstaller", false, false},
    {"GDPRInstaller", false, false},
    {"DebugAnalyticsInstaller", false, false},
    {"ConfigsInstaller", false, false},
    {"SaversInstaller", false, false},
    {"AdsInstaller", false, true},
};

TEST(ModuleInstallOrderTest, EveryModuleOfTheTableIsRegisteredOnce) {
    auto all = Names(ModuleSearcher().FindAllModules());
    std::vector<std::string> expected;
    for (auto& row : kTable) expected.push_back(row.name);
    EXPECT_EQ(all, expected);
}

TEST(ModuleInstallOrderTest, DesktopInstallsTheTableWithoutThePhoneOnlyModules) {
    // Skipping rows keeps the order of the rest. The first row is phone only, so the expected
    // desktop list starts with the second.
    std::vector<std::string> expected;
    for (auto& row : kTable)
        if (!row.phoneOnly) expected.push_back(row.name);
    EXPECT_EQ(Names(ModuleSearcher(BuildType::Release, PlatformType::Editor).FindActiveModules()), expected);
    EXPECT_EQ(Names(ModuleSearcher().FindActiveModules()), expected);  // what this build reports
}

TEST(ModuleInstallOrderTest, AndroidInstallsTheWholeTableAndPreparesInitialisersInTableOrder) {
    auto active = ModuleSearcher(BuildType::Release, PlatformType::Android).FindActiveModules();
    std::vector<std::string> expected;
    std::vector<std::string> withInitializer;
    for (auto& row : kTable) {
        expected.push_back(row.name);
        if (row.initializer) withInitializer.push_back(row.name);
    }
    EXPECT_EQ(Names(active), expected);

    // The holder keeps one initialiser per module that has one, in install order.
    std::vector<std::string> found;
    // Asks the modules themselves and compares names, so a wrong flag in the table shows up as a
    // named difference.
    for (auto& m : active)
        if (m.module->GetModuleInitializer()) found.push_back(m.name);
    EXPECT_EQ(found, withInitializer);
    // Compares size alone. If the holder kept nulls for modules without an initialiser, the size
    // would be the number of active modules instead.
    EXPECT_EQ(game::InitializersHolder(active).ModuleInitializers().size(), withInitializer.size());
}

// A module that binds nothing and reports the flags it was given, so the filters can be asked
// about chosen combinations.
class Flagged : public game::ModuleInstaller {
public:
    Flagged(BuildType b, PlatformType p) : b_(b), p_(p) {}
    void InstallBindings() override {}
    BuildType SupportedBuildType() const override { return b_; }
    PlatformType SupportedPlatformType() const override { return p_; }

private:
    BuildType b_;
    PlatformType p_;
};

TEST(ModuleInstallOrderTest, FiltersKeepAModuleOnlyWhenItsFlagsHoldTheCurrentBits) {
    struct Case {
        BuildType build;
        PlatformType platform;
        bool onAndroid;
        bool onDesktop;
    };
    // A module must pass both filters. Release with Mobile passes on Android but not on Editor,
    // while Debug fails on both because both searchers are built for Release, even though its
    // platform is Any.
    const Case cases[] = {
        {BuildType::Any, PlatformType::Any, true, true},
        {BuildType::Release, PlatformType::Mobile, true, false},
        {BuildType::Any, PlatformType::IOS, false, false},
        {BuildType::Any, PlatformType::Editor, false, true},
        {BuildType::Debug, PlatformType::Any, false, false},
    };
    ModuleSearcher android(BuildType::Release, PlatformType::Android);
    ModuleSearcher desktop(BuildType::Release, PlatformType::Editor);
    for (auto& c : cases) {
        Flagged m(c.build, c.platform);
        // The number only labels a failure with the flags of its case, the build part multiplied
        // by ten.
        SCOPED_TRACE(static_cast<int>(c.build) * 10 + static_cast<int>(c.platform));
        EXPECT_EQ(android.ActiveInCurrentBuild(m) && android.ActiveInCurrentPlatform(m), c.onAndroid);
        EXPECT_EQ(desktop.ActiveInCurrentBuild(m) && desktop.ActiveInCurrentPlatform(m), c.onDesktop);
    }
}

// Shared list to which each initialiser adds its name, so the final contents show the order of the
// Prepare calls.
struct Prepared {
    std::vector<std::string> order;
};
class RecordingInitializer : public game::ModuleInitializer<RecordingInitializer> {
public:
    explicit RecordingInitializer(std::string name) : name_(std::move(name)) {}
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&RecordingInitializer::prepared_);
    }
    // Uses the pointer without a check, so injection has to come first; it is null until then.
    void Prepare() override { prepared_->order.push_back(name_); }

private:
    std::string name_;
    Prepared* prepared_ = nullptr;  // injected just before Prepare
};
// Passes both filters through its Any flags. An empty name stands for a module without an
// initialiser and yields null; otherwise each call makes a new initialiser.
class WithInitializer : public Flagged {
public:
    explicit WithInitializer(std::string name) : Flagged(BuildType::Any, PlatformType::Any), name_(std::move(name)) {}
    std::shared_ptr<game::IModuleInitializer> GetModuleInitializer() override {
        return name_.empty() ? nullptr : std::make_shared<RecordingInitializer>(name_);
    }

private:
    std::string name_;
};

TEST(ModuleInstallOrderTest, InitialisersAreInjectedAndPreparedInModuleOrderSkippingModulesWithout) {
    std::vector<game::FoundModule> modules;
    // The nameless module sits between named ones, so the test shows that a gap does not stop or
    // reorder those after it.
    for (const char* name : {"first", "", "second", "third"})
        modules.push_back({name, std::make_unique<WithInitializer>(name)});
    engine::di::Container c;
    Prepared prepared;
    c.BindInstance(prepared);
    // The holder is built from the modules and bound before the command is made, so the container
    // can supply it.
    c.BindInstance(std::make_shared<game::InitializersHolder>(modules));
    // The container creates the command, and Execute must then inject each initialiser before
    // preparing it.
    c.Instantiate<game::InitializeModulesCommand>()->Execute();
    EXPECT_EQ(prepared.order, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
