/*
 * Reads the same bytes as three different assets, one after another: the drop table, the drop
 * animations and the collectable animations. Table rows are looked up by source and rolled, the
 * drop animations are played on fresh objects in a small world, and the last asset is only loaded.
 * Each override has its own block, so it ends before the next begins.
 */
#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/drops/DropAnimations.h"
#include "game/economy/drops/DropSettings.h"
#include "game/economy/pickups/CollectableAnimationsSettings.h"

#include <algorithm>

namespace fuzz {

int DropSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    {
        ResourceOverride file("Settings/Game/DropSettings.json", data, size);
        if (auto table = engine::Resources::Load<game::DropSettings>("Settings/Game/DropSettings")) {
            for (const auto& [name, source] : game::kDropSourceNames) {
                const game::Drop* row = table->DropFor(source);
                // A table need not have a row for every source.
                if (!row) continue;
                Check(row->Source == source, "a row is found by its own source");
                const int32_t count = row->Count();
                // The range may be written in either order, so its ends are sorted first: (5, 2)
                // allows 2 to 5.
                Check(count >= std::min(row->count.x, row->count.y) && count <= std::max(row->count.x, row->count.y),
                      "a count roll stays within its range");
                row->Dropped();
                game::SaturatingMultiply(count, row->ObjectsCount());
            }
        }
    }
    {
        ResourceOverride file("Settings/Game/DropAnimationsSettings.json", data, size);
        if (auto jumps =
                engine::Resources::Load<game::DropAnimationsSettings>("Settings/Game/DropAnimationsSettings")) {
            engine::World world;
            game::DropAnimations animations(*jumps);
            auto* source = engine::GameObject::Create("Source");
            const game::Bounds stage{{0, 1, 0}, {2, 2, 2}};
            // Makes a new object for each jump, so no two animations move the same transform. The
            // optional body has gravity off, which keeps falling out of its motion.
            auto item = [](bool body) {
                auto* go = engine::GameObject::Create("Item");
                if (body) go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
                return &go->transform();
            };
            auto& s = source->transform();
            animations.DefaultDropJump(*item(false));
            animations.FloorDropJump(*item(false), stage);
            animations.WallDropJump(*item(true), stage);
            animations.ParkingSpaceDropJump(s, *item(false));
            animations.GarbageBagDropJump(*item(false));
            animations.KeyDropJump(*item(false));
            animations.PostDropJump(s, *item(false));
            animations.GardenBushDropJump(s, *item(false));
            animations.ResidentDropJump(s, *item(false));
            // Three steps of 0.25 seconds carry the jumps through 0.75 seconds, all of them
            // running side by side.
            for (int frame = 0; frame < 3; ++frame) world.Step(0.25f);
        }
    }
    {
        ResourceOverride file("Settings/Game/CollectableAnimationsSettings.json", data, size);
        engine::Resources::Load<game::CollectableAnimationsSettings>("Settings/Game/CollectableAnimationsSettings");
    }
    return 0;
}

}  // namespace fuzz
