#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/animations/PeacesAnimation.h"
#include "game/ui/confetti/ConfettiMaker.h"
#include "game/ui/confetti/IMakeConfetti.h"

#include <gtest/gtest.h>

namespace {

struct Celebrating : engine::Component, game::IMakeConfetti {
    engine::Event<> confetti;
    engine::Event<>& MakeConfetti() override { return confetti; }
};

// The test's confetti is the ground-pieces burst, counted by its component.
int Confetti(engine::World& world) {
    return static_cast<int>(world.FindObjectsOfType<game::PeacesAnimation>().size());
}

// A maker throws confetti for each celebration of what it watches, from the frame after it was
// switched on, and stops listening when switched off.
TEST(ConfettiMakerTest, CelebrationsThrowConfettiOnlyWhileTheMakerIsOnAndSettled) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::World world;
    auto* floor = engine::GameObject::Create("floor")->AddComponent<Celebrating>();
    auto* go = engine::GameObject::Create("maker");
    go->SetActive(false);
    go->transform().SetPosition({0, 3, 0});
    auto* maker = go->AddComponent<game::ConfettiMaker>();
    maker->watched.emplace_back(floor);
    maker->confetti.path = "Templates/Construction/GroundPeaces";

    go->SetActive(true);
    floor->MakeConfetti().Invoke();
    EXPECT_EQ(Confetti(world), 0) << "not in the frame it was switched on";
    world.Step(0.02f);
    floor->MakeConfetti().Invoke();
    floor->MakeConfetti().Invoke();
    EXPECT_EQ(Confetti(world), 2);
    go->SetActive(false);
    floor->MakeConfetti().Invoke();
    EXPECT_EQ(Confetti(world), 2);
}

}  // namespace
