/*
 * Tests two pieces of the game screen that appear only at times: the button offering a builder for
 * watching an advert, and the panel of a running cash boost. A stub provider hands out
 * availability and a pending advert answer, so the test decides when each arrives and counts the
 * signals that follow. The panel works with a real booster whose timers are ticked by hand,
 * separately from the world's frames.
 */
#include "tests/game/ui/WindowsFixture.h"

#include "engine/canvas/Selectable.h"
#include "game/screens/gamewindows/CashBoosterPanel.h"
#include "game/screens/gamewindows/OfferWindows.h"
#include "game/economy/boosters/CashBooster.h"
#include "game/foundation/timers/TimerDispatcher.h"

using namespace windowstest;

namespace {

// An offer whose availability and advert answers the test gives.
struct Offer : IAutoBuilderProvider {
    engine::Future<bool> WatchAdToSpawnBuilder() override {
        // Counts adverts started, not watched. The future returned is still pending, and the
        // button gets its result when the test sets answer.
        ++adverts;
        return answer;
    }
    engine::Event<bool>& AvailabilityChanged() override { return availability; }
    bool MultiStoreyBuildingCheck() override { return true; }
    bool OneStoreyBuildingsCheck() override { return true; }
    engine::Event<bool> availability;
    engine::Future<bool> answer;
    int adverts = 0;
};

class OfferButtons : public WindowsFixture {
protected:
    OfferButtons() {
        // The signal is declared before anything subscribes to it or fires it.
        bus->DeclareSignal<AutoBuilderButtonClicked>();
        clicked_ = bus->Subscribe<AutoBuilderButtonClicked>([this] { ++clicked; });
        container.Bind<IAutoBuilderProvider>().FromInstance(static_cast<IAutoBuilderProvider&>(offer));
        // The persistent routine host, as the game has it: the advert's answer outlives a hidden button.
        auto* host = GameObject::Create("CoroutineProvider")->AddComponent<CoroutineProvider>();
        container.Bind<ICoroutineProvider>().FromInstance(static_cast<ICoroutineProvider&>(*host));
    }
    AutoBuilderButton* MakeButton() {
        auto* go = GameObject::Create("AutoBuilderButton");
        go->AddComponent<RectTransform>();
        auto* b = go->AddComponent<Button>();
        auto* offerButton = go->AddComponent<AutoBuilderButton>();
        offerButton->button = Ref<Button>(b);
        // The button reference is assigned before injection, so the component is complete when it
        // gets its provider.
        container.Inject(*offerButton);
        return offerButton;
    }
    // Looks at the object's own flag, the one showing and hiding changes.
    bool Shown(AutoBuilderButton* b) { return b->gameObject().activeSelf(); }

    Offer offer;
    int clicked = 0;

private:
    // Declared last, so it is destroyed before the counter its callback writes to.
    Connection clicked_;
};

TEST_F(OfferButtons, ShowOnlyWhileTheOfferIsAvailableAndFireOnlyForAPaidAdvert) {
    offer.availability.Invoke(true);  // before the button exists: it does not know
    auto* button = MakeButton();
    world.Step(0.05f);
    EXPECT_FALSE(Shown(button)) << "hidden until the provider tells";
    offer.availability.Invoke(true);
    EXPECT_TRUE(Shown(button));
    offer.availability.Invoke(false);
    EXPECT_FALSE(Shown(button)) << "and listening while hidden";
    offer.availability.Invoke(true);

    button->button->Click();
    button->button->Click();  // the advert is already running
    EXPECT_EQ(offer.adverts, 1);
    // The button is now inactive with the answer still pending, so waiting for it cannot depend on
    // the button's object being active.
    offer.availability.Invoke(false);  // the reward usually ends the offer before the answer arrives
    Wait(0.2f);
    EXPECT_EQ(clicked, 0) << "no answer yet";
    offer.answer.Set(true);
    Wait(0.2f);
    EXPECT_EQ(clicked, 1);

    // The earlier future already holds its answer; a new one is needed for the second advert to be
    // pending again.
    offer.answer = engine::Future<bool>();
    offer.availability.Invoke(true);
    button->button->Click();
    offer.answer.Set(false);
    Wait(0.2f);
    EXPECT_EQ(offer.adverts, 2);
    EXPECT_EQ(clicked, 1) << "a skipped advert grants nothing";
}

// The cash booster panel follows the booster: hidden until a boost starts, the multiplier's picture
// (the first one for a multiplier no icon lists) and the time left.
TEST_F(OfferButtons, TheCashBoosterPanelShowsARunningBoostWithItsPictureAndTime) {
    TimerDispatcher timers;
    CashBooster booster(timers);
    container.Bind<CashBooster>().FromInstance(booster);
    auto advance = [&](float seconds) {
        // Ticks in steps of 0.1 s; the slack keeps float rounding from adding one more.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) timers.Tick(0.1f, 0.1f);
    };
    auto* go = GameObject::Create("CashBoosterPanel");
    go->AddComponent<RectTransform>();
    auto* panelObject = GameObject::Create("Panel", &go->transform());
    auto* image = panelObject->AddComponent<Image>();
    auto* text = panelObject->AddComponent<Text>();
    auto* panel = go->AddComponent<CashBoosterPanel>();
    panel->panel = Ref<GameObject>(panelObject);
    panel->image = Ref<Image>(image);
    panel->text = Ref<Text>(text);
    // Pictures are looked up by multiplier, and the order matters as well, because the first entry
    // serves multipliers not listed.
    panel->icons = {{2, "x2"}, {3, "x3"}};
    container.Inject(*panel);
    world.Step(0.05f);
    EXPECT_FALSE(panelObject->activeSelf());

    // Shown within the call, without a frame. Fractions of a second are dropped: 65.5 reads 01:05,
    // and 64.5 one second later reads 01:04.
    booster.Activate(3, 65.5f);
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(image->sprite, "x3");
    EXPECT_EQ(text->text(), "01:05");
    advance(1.0f);
    EXPECT_EQ(text->text(), "01:04");
    // A new boost replaces the running one instead of extending it: about 64 s were left, yet the
    // panel is gone 10.5 s later.
    booster.Activate(5, 10);
    EXPECT_EQ(image->sprite, "x2") << "no icon for x5: the first";
    advance(10.5f);
    EXPECT_FALSE(panelObject->activeSelf());
}

}  // namespace
