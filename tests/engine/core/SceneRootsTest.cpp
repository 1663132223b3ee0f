/*
 * Checks that a scene's root list keeps creation order after 200 of its 300 roots are destroyed,
 * and that reparenting and sibling moves still find the right slots afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(SceneRoots, RemovedRootsLeaveTheOthersInOrder) {
    World world;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 300; ++i) roots.push_back(GameObject::Create("r" + std::to_string(i)));
    std::vector<GameObject*> kept;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) kept.push_back(roots[static_cast<size_t>(i)]);
        else DestroyImmediate(roots[static_cast<size_t>(i)]);
    }
    Scene& scene = world.activeScene();
    EXPECT_EQ(scene.roots(), kept);
    // Reparenting and sibling moves still see the right slots after the holes closed.
    kept[1]->transform().SetParent(&kept[0]->transform());
    kept[2]->transform().SetAsFirstSibling();
    DestroyImmediate(kept[3]);
    // kept[1] is now a child of kept[0] and kept[3] is destroyed, so neither is a root. kept[2]
    // went to the front, which leaves kept[0] at index 1.
    std::vector<GameObject*> expected{kept[2], kept[0]};
    expected.insert(expected.end(), kept.begin() + 4, kept.end());
    EXPECT_EQ(scene.roots(), expected);
    EXPECT_EQ(kept[0]->transform().GetSiblingIndex(), 1);
}

}  // namespace
