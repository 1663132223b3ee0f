/*
 * Shared setup for the canvas tests: a world, a fixed screen size and one root canvas, with
 * helpers that place elements on it. Coordinates start at the bottom left with y pointing up, so
 * the screen centre is (540, 960). Tests build elements under the root and then query or drive the
 * canvas system directly with screen positions.
 */
#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace canvastest {

using namespace engine;

// A 1080 x 1920 screen with one overlay canvas, one pixel per unit.
class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture() {
        system().SetScreenSize({1080, 1920});
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
    }

    CanvasSystem& system() { return world.Service<CanvasSystem>(); }

    // The size is added to the span between the anchors, and the position is the pivot's offset
    // from them. With anchors and pivot at (0, 1), size (200, 100) and position (10, -20), the
    // rect's lower left corner is at (10, 1800).
    RectTransform* Element(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 size, Vector2 position = {0, 0}) {
        auto* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // A centred square image of the given size at a position from the screen centre.
    Image* Square(const char* name, Transform* parent, float size, Vector2 position = {0, 0}) {
        // A position of (300, 0) puts the centre at (840, 960) on the screen.
        auto* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size}, position);
        return rt->gameObject().AddComponent<Image>();
    }
    Transform* rootTransform() { return &root->transform(); }

    World world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};

// Failures are reported at the lines below, not at the caller, so a test that loops over cases
// needs SCOPED_TRACE to tell them apart.
inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace canvastest
