/*
 * Extends the pick-up fixture with what a pile needs around it: a signal bus, a player and a way
 * to build piles of a chosen size. Tests make a pile, send the player in or out through its
 * trigger, run frames, and then compare the pile's counts with the save requests and collected
 * signals that the bus handlers recorded.
 */
#pragma once

#include "engine/di/SignalBus.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/unit/player/Player.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"
#include "tests/game/economy/PickupsFixture.h"

#include <vector>

namespace economytest {

// The shipped pick-up pool, a signal bus that counts the pile's save requests and collected signals, and
// a player that can walk in and out of a pile's trigger.
class PilesFixture : public PickupsFixture {
protected:
    // The bus and its signals go in before StartContainer, and the subscriptions follow once the
    // bus can be resolved from the started container.
    PilesFixture() {
        engine::di::InstallSignalBus(container);
        bus().DeclareSignal<game::LevelSaveableUpdated>();
        bus().DeclareSignal<game::CollectedFromCollectablePalette>();
        StartContainer();
        connections += bus().Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        connections += bus().Subscribe<game::CollectedFromCollectablePalette>(
            [this](game::CollectedFromCollectablePalette& s) { signals.push_back(s.Palette); });
        player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
    }

    engine::di::SignalBus& bus() { return container.Resolve<engine::di::SignalBus>(); }

    // A pile of blocks x rows x columns places, started (one frame).
    game::CollectablesPalette* MakePile(int blocks, int rows, int columns, int maxSum, bool start = true,
                                        engine::Vector3 at = {0, 0, 0}) {
        // The trigger is added before the pile, and the sizes and maxSum are set before the first
        // frame. With start false no frame is run, so a test can still change the pile. Each pile
        // gets the same Id, so two piles in one test share it.
        auto* go = engine::GameObject::Create("Pile");
        go->transform().SetPosition(at);
        go->AddComponent<game::PlayerCollisionTrigger>();
        auto* pile = container.InstantiateComponent<game::CollectablesPalette>(*go);
        pile->SetId("Pile_5d1c2b3a-9e8f-4a7b-8c6d-2e1f0a9b8c7d");
        pile->stackSettings = {blocks, 0.15f, rows, 0.35f, columns, 0.6f};
        pile->maxSum = maxSum;
        if (start) Frames(1);
        return pile;
    }

    // Keeps the order of the pile's places and gives -1 for a place whose object is missing, so
    // gaps show up in the comparison.
    static std::vector<int> Counts(const game::CollectablesPalette& pile) {
        std::vector<int> out;
        for (const auto& b : pile.Collectables()) out.push_back(b.Get() ? b->Count() : -1);
        return out;
    }

    // Raises the trigger's event directly, so no physics step is needed and the player's position
    // does not matter. The pile must carry the trigger, as those from MakePile do.
    void Enter(game::CollectablesPalette& pile) { Trigger(pile)->OnEnter.Invoke(*player); }
    void Leave(game::CollectablesPalette& pile) { Trigger(pile)->OnExit.Invoke(*player); }
    static game::PlayerCollisionTrigger* Trigger(game::CollectablesPalette& pile) {
        return pile.gameObject().GetComponent<game::PlayerCollisionTrigger>();
    }

    int saves = 0;
    std::vector<game::CollectablesPalette*> signals;
    game::Player* player = nullptr;
    // Declared last, so it is destroyed before the counters its handlers write to and before the
    // base's container that holds the bus.
    engine::Connections connections;
};

}  // namespace economytest
