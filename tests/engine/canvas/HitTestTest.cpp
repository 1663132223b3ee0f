/*
 * Checks which graphic a screen position hits and how presses turn into clicks. Canvas sorting
 * order decides first, then the hierarchy: later siblings lie over earlier ones and children over
 * their parents. Canvas groups can let hits through or block clicks for everything below them.
 * Changes made between two raycasts count at once, without a world step.
 */
#include "CanvasFixture.h"

namespace canvastest {

using HitTestTest = CanvasFixture;

TEST_F(HitTestTest, TheLastSiblingIsOnTopAndSiblingOrderCanChange) {
    auto* back = Square("Back", rootTransform(), 400);
    auto* front = Square("Front", rootTransform(), 200);
    EXPECT_EQ(system().Raycast({540, 960}), front);
    // The front square covers x from 440 to 640 and the back one from 340 to 740, so 690 lies on
    // the back one alone.
    EXPECT_EQ(system().Raycast({540 + 150, 960}), back);  // only the big one reaches there
    EXPECT_EQ(system().Raycast({10, 10}), nullptr);

    front->transform().SetAsFirstSibling();
    EXPECT_EQ(system().Raycast({540, 960}), back);
}

TEST_F(HitTestTest, ChildrenAreOverTheirParentsAndInactiveOrNonTargetsAreSkipped) {
    auto* panel = Square("Panel", rootTransform(), 400);
    auto* icon = Square("Icon", &panel->transform(), 100);
    auto* later = Square("Later", rootTransform(), 50, {300, 0});
    EXPECT_EQ(system().Raycast({540, 960}), icon);

    // Turning off the icon's own flag lets the hit fall to its parent.
    icon->raycastTarget = false;
    EXPECT_EQ(system().Raycast({540, 960}), panel);
    // An inactive parent takes its children out of hit testing with it.
    panel->gameObject().SetActive(false);
    EXPECT_EQ(system().Raycast({540, 960}), nullptr);
    EXPECT_EQ(system().Raycast({840, 960}), later);
}

TEST_F(HitTestTest, AGroupThatDoesNotBlockRaycastsLetsHitsThrough) {
    auto* below = Square("Below", rootTransform(), 400);
    auto* overlay = Square("Overlay", rootTransform(), 400);
    auto* overlayChild = Square("OverlayChild", &overlay->transform(), 100);
    auto* group = overlay->gameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(system().Raycast({540, 960}), overlayChild);

    // The group sits on the overlay but covers its child too, so the hit passes both and reaches
    // the square below.
    group->blocksRaycasts = false;
    EXPECT_EQ(system().Raycast({540, 960}), below);

    // A faded-out group that still blocks keeps absorbing hits: alpha is only drawing.
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_EQ(system().Raycast({540, 960}), overlayChild);
    // The child's own colour is unchanged; the parent group's alpha is multiplied in.
    EXPECT_FLOAT_EQ(overlayChild->drawColor().a, 0);
}

TEST_F(HitTestTest, HigherSortingOrderCanvasesAreHitFirst) {
    auto* onBase = Square("OnBase", rootTransform(), 400);
    auto* top = GameObject::Create("TopCanvas");
    top->AddComponent<RectTransform>();
    auto* topCanvas = top->AddComponent<Canvas>();
    topCanvas->sortingOrder = 10;
    auto* onTop = Square("OnTop", &top->transform(), 100);
    EXPECT_EQ(system().Raycast({540, 960}), onTop);
    // Below the base canvas's default order, so the base is hit first although the other canvas
    // was created later.
    topCanvas->sortingOrder = -1;
    EXPECT_EQ(system().Raycast({540, 960}), onBase);
}

TEST_F(HitTestTest, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    auto* image = Square("Button", rootTransform(), 200);
    auto* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    auto c = button->onClick.Subscribe([&] { ++clicks; });

    // The result says whether the canvas took the pointer, which is separate from whether a click
    // happened.
    EXPECT_TRUE(system().Tap({540, 960}));
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged off and released elsewhere: no click, but the canvas keeps the pointer.
    EXPECT_TRUE(system().PointerDown(3, {540, 960}));
    EXPECT_TRUE(system().OwnsPointer(3));
    EXPECT_TRUE(system().PointerMove(3, {10, 10}));
    EXPECT_TRUE(system().PointerUp(3, {10, 10}));
    EXPECT_FALSE(system().OwnsPointer(3));
    EXPECT_EQ(clicks, 1);

    // A press beside every control is gameplay's.
    EXPECT_FALSE(system().PointerDown(4, {10, 10}));
    EXPECT_FALSE(system().PointerUp(4, {10, 10}));

    // A group that is not interactable still takes the hit, but nothing is clicked.
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    // The hit is still absorbed, so a press on a disabled button does not reach gameplay behind
    // it.
    group->interactable = false;
    EXPECT_TRUE(system().Tap({540, 960}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, AButtonDestroyedByItsOwnClickIsNotTouchedAgain) {
    auto* image = Square("Button", rootTransform(), 200);
    auto* button = image->gameObject().AddComponent<Button>();
    // The button is destroyed inside its own callback, while the release is still being handled.
    // The handler must not use the button after the callback returns, and the tap still counts as
    // taken by the canvas.
    auto c = button->onClick.Subscribe([&] { DestroyImmediate(&image->gameObject()); });
    EXPECT_TRUE(system().Tap({540, 960}));
    EXPECT_EQ(system().Raycast({540, 960}), nullptr);
}

}  // namespace canvastest
