/*
 * Digs pits made of layered ground pieces and checks when pieces, layers and the whole area go
 * off, complete, pay and get saved. The fixture declares its signals, starts the container and
 * then subscribes its counters; MakeArea assembles a pit on an inactive root, and Start switches
 * it on. A dug piece pays at once but goes off after a delay, an emptied upper layer follows a
 * frame later, and emptying the last layer completes the area. An area can also be restored from a
 * record before or after its start, with nothing dug or paid.
 */
#include "ConstructionFixture.h"

#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/digging/DigGround.h"
#include "game/construction/digging/DiggableGround.h"
#include "game/construction/digging/DiggableTile.h"
#include "game/construction/digging/DiggingSignals.h"
#include "game/construction/digging/GroundDigging.h"
#include "game/construction/digging/GroundDiggingLayer.h"
#include "game/construction/digging/GroundDiggingSaver.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <vector>

namespace constructiontest {

using engine::GameObject;
using game::BaseShovelDiggable;

// A pit of layers of ground cubes, with a bus that counts what digging fires.
class GroundDiggingTest : public ConstructionFixture {
protected:
    GroundDiggingTest() : bus(engine::di::InstallSignalBus(container)) {
        // The signals are declared before the subscriptions below, since the bus has to know a
        // signal before it is used.
        bus.DeclareSignal<game::DigGround>();
        bus.DeclareSignal<game::DropSourceInvoked>();
        bus.DeclareSignal<game::LevelSaveableUpdated>();
        game::DeclareDiggingSignals(bus);
        container.Start();
        engine::SetDefaultInjector(nullptr);
        signals += bus.Subscribe<game::DigGround>([this] { ++digs; });
        signals += bus.Subscribe<game::DropSourceInvoked>([this](game::DropSourceInvoked& s) { drops.push_back(s.DropSource); });
        signals += bus.Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        signals += bus.Subscribe<game::GroundDiggingLayerFinished>(
            [this](game::GroundDiggingLayerFinished& s) { finishedLayers.push_back(s.Layer); });
    }

    // One layer node per entry, holding that many pieces; the area and a saver on the root.
    game::GroundDigging* MakeArea(const std::vector<int>& layerSizes, bool withSaver = false) {
        // Replaces root, and saver when one is asked for, but appends to layers and pieces. After
        // a second call, Start acts on the new pit while index 0 still means the first one.
        root = GameObject::Create("Pit");
        // Staying off until Start lets a test apply a record before the components wake.
        root->SetActive(false);
        std::vector<engine::Ref<GameObject>> nodes;
        for (size_t l = 0; l < layerSizes.size(); ++l) {
            auto* node = GameObject::Create("Layer" + std::to_string(l), &root->transform());
            layers.push_back(container.InstantiateComponent<game::GroundDiggingLayer>(*node));
            nodes.emplace_back(node);
            pieces.emplace_back();
            for (int p = 0; p < layerSizes[l]; ++p) {
                auto* go = GameObject::Create("Piece", &node->transform());
                go->AddComponent<engine::MeshRenderer>();
                pieces.back().push_back(container.InstantiateComponent<game::DiggableGround>(*go));
            }
        }
        auto* area = container.InstantiateComponent<game::GroundDigging>(*root);
        // The order matters: the last node in this list is the layer whose emptying completes the
        // area.
        area->digShovelTriggerParent = nodes;
        // Completion is reported through both DiggingComplete and Complete, each with a counter of
        // its own, so a test can see that both fire once.
        connections += area->DiggingComplete.Subscribe([this] { ++completions; });
        connections += area->Complete.AddListener([this] { ++completeEvents; });
        if (withSaver) {
            saver = container.InstantiateComponent<game::GroundDiggingSaver>(*root);
            saver->SetId("Pit_1b2c3d4e-5f60-4718-9a2b-3c4d5e6f7a8b");
            connections += saver->OnComplete.AddListener([this] { ++onComplete; });
        }
        return area;
    }
    void Start() {
        root->SetActive(true);
        Frames(1);
    }
    void Dig(BaseShovelDiggable& piece) { piece.Dig(digger->transform()); }
    // No time passes between the digs, so the pieces of a layer are all dug before the first of
    // them goes off.
    void DigLayer(size_t layer) {
        for (auto* p : pieces[layer]) Dig(*p);
    }
    // Past the pieces' switch-off delay and the frame after it.
    void Settle() { Seconds(0.45f); }

    engine::di::SignalBus& bus;
    engine::Connections signals;
    engine::Connections connections;
    GameObject* digger = GameObject::Create("Shovel");
    GameObject* root = nullptr;
    std::vector<game::GroundDiggingLayer*> layers;
    // Indexed by layer, then by piece, in the order given to MakeArea.
    std::vector<std::vector<game::DiggableGround*>> pieces;
    game::GroundDiggingSaver* saver = nullptr;
    int digs = 0;
    std::vector<game::IDropSource*> drops;
    int saves = 0;
    int completions = 0;
    int completeEvents = 0;
    int onComplete = 0;
    std::vector<game::GroundDiggingLayer*> finishedLayers;
};

TEST_F(GroundDiggingTest, AnEmptiedUpperLayerGoesOffAFrameLaterAndTheEmptiedLastLayerCompletesTheArea) {
    auto* area = MakeArea({2, 2, 1});
    Start();
    ASSERT_EQ(area->Diggables().size(), 5u);

    DigLayer(0);
    // Long enough for the pieces to go off, but shorter than the 0.45 s of Settle, which also
    // covers the layer's extra frame.
    Seconds(0.35f);
    // The pieces are off; their layer only goes the frame after.
    EXPECT_FALSE(pieces[0][0]->gameObject().activeSelf());
    EXPECT_FALSE(pieces[0][1]->gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(layers[0]->gameObject().activeSelf());
    EXPECT_EQ(completions, 0);

    // The last layer completes the area although the middle one still holds ground.
    DigLayer(2);
    Settle();
    EXPECT_TRUE(layers[1]->gameObject().activeSelf());
    // The last layer stays on although it is empty; instead of going off like the first one, it
    // completes the area.
    EXPECT_TRUE(layers[2]->gameObject().activeSelf());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completeEvents, 1);
    EXPECT_TRUE(area->Completed());

    // Ground dug afterwards does not complete it again.
    DigLayer(1);
    Settle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completeEvents, 1);
    // The order of emptying, not of depth: 0, 2, 1. The middle layer still reports its end after
    // the area has been completed.
    EXPECT_EQ(finishedLayers, (std::vector<game::GroundDiggingLayer*>{layers[0], layers[2], layers[1]}));
}

TEST_F(GroundDiggingTest, APieceDugTwicePaysOnceAndOneSwitchedOffMeanwhileReportsNothing) {
    MakeArea({2});
    Start();
    auto& piece = *pieces[0][0];
    int digging = 0, digged = 0;
    connections += piece.OnDigging.Subscribe([&](BaseShovelDiggable& p) {
        EXPECT_EQ(&p, &piece);
        // It has paid by the time its listeners hear of it.
        EXPECT_EQ(drops.size(), 1u);
        ++digging;
    });
    connections += piece.OnDigged.Subscribe([&] { ++digged; });
    // Both calls come before any time passes, so the piece is still switched on when it is dug
    // again, and the counters must show a single dig all the same.
    Dig(piece);
    Dig(piece);
    Settle();
    EXPECT_EQ(digs, 1);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], &piece);
    EXPECT_EQ(drops[0]->Type(), game::EDropSource::DiggingGround);
    EXPECT_EQ(digging, 1);
    EXPECT_EQ(digged, 1);

    auto& other = *pieces[0][1];
    int otherDigged = 0;
    connections += other.OnDigged.Subscribe([&] { ++otherDigged; });
    Dig(other);
    // Goes off before its delay has run out, so its report is dropped. The first piece of this
    // only layer is already gone, so counting this one would have completed the area.
    other.gameObject().SetActive(false);
    Settle();
    EXPECT_EQ(otherDigged, 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(GroundDiggingTest, SwitchingTheAreaOffAndOnAgainListsEachPieceOnce) {
    auto* area = MakeArea({1, 1});
    Start();
    // If each switching on added the pieces again, the start and two rounds would leave 2 x 3 = 6
    // entries instead of 2.
    for (int i = 0; i < 2; ++i) {
        root->SetActive(false);
        root->SetActive(true);
    }
    EXPECT_EQ(area->Diggables().size(), 2u);
    Dig(*pieces[0][0]);
    Settle();
    EXPECT_FALSE(layers[0]->gameObject().activeSelf());
    EXPECT_EQ(completions, 0);
    Dig(*pieces[1][0]);
    Settle();
    EXPECT_EQ(completions, 1);
}

TEST_F(GroundDiggingTest, DiggingOutTheAreaIsSavedAndRunsOnCompleteOnce) {
    MakeArea({1}, true);
    Start();
    // Read before any digging, so the later true can only come from digging the pit out.
    EXPECT_FALSE(saver->Serialize().Completed);
    Dig(*pieces[0][0]);
    Settle();
    EXPECT_TRUE(saver->Serialize().Completed);
    EXPECT_EQ(onComplete, 1);
    // Leaves open how often the level is told about the change, as long as it is told.
    EXPECT_GE(saves, 1);
}

TEST_F(GroundDiggingTest, AReloadedDugOutAreaIsDugOutAtOnceAndRunsOnCompleteOnlyOnce) {
    auto* area = MakeArea({2, 1}, true);
    game::GroundDiggingState record;
    record.Completed = true;
    // Applied while the root is still off, as when the saved state is there before the level
    // starts.
    saver->Deserialize(record);
    Start();
    EXPECT_TRUE(area->Completed());
    EXPECT_FALSE(layers[0]->gameObject().activeSelf());
    // Restoring switches off even the last layer, whereas digging it out leaves it on.
    EXPECT_FALSE(layers[1]->gameObject().activeSelf());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(onComplete, 1);
    EXPECT_GE(saves, 1);
    EXPECT_TRUE(saver->Serialize().Completed);
    // Nothing dug, nothing paid.
    EXPECT_EQ(digs, 0);
    EXPECT_TRUE(drops.empty());

    // A record applied after the start (the level state came late) restores the same way, once.
    auto* late = MakeArea({1}, true);
    Start();
    saver->Deserialize(record);
    saver->Deserialize(record);
    EXPECT_TRUE(late->Completed());
    // One from the first pit and one from this one, so the second Deserialize added nothing.
    EXPECT_EQ(onComplete, 2);
}

TEST_F(GroundDiggingTest, ADugTileThrowsItsShardsAwayFromTheDiggerAndLeavesNothingBehind) {
    using game::DiggableTile;
    // The height is ignored and the rest is scaled to length one: the flat offset (3, 4) has
    // length 5, which gives 0.6 and 0.8.
    EXPECT_EQ(DiggableTile::ThrowDirection({0, 1, 0}, {3, 0, 4}), engine::Vector3(0.6f, 0, 0.8f));
    // Digger and tile share x and z, so there is no direction to scale, and the result is the zero
    // vector.
    EXPECT_EQ(DiggableTile::ThrowDirection({2, 5, -1}, {2, 0, -1}), engine::Vector3(0));

    auto* pit = GameObject::Create("Pit");
    // The shards appear under the tile's parent, which is how the loop below finds them: the child
    // that is not the tile.
    auto* go = GameObject::Create("Tile", &pit->transform());
    go->transform().SetPosition({1, 0, 0});
    auto* tile = container.InstantiateComponent<DiggableTile>(*go);
    // Thrown 2 along the direction and 0.5 in height. With the digger at x = -1 and the tile at x
    // = 1 the direction is (1, 0, 0), so the shards land at (1 + 2, 0.5, 0).
    tile->jumpOffset = {2, 0.5f};
    tile->peacesAnimation.path = "Templates/Construction/GroundPeaces";
    digger->transform().SetPosition({-1, 1, 0});
    Dig(*tile);
    GameObject* shards = nullptr;
    for (int i = 0; i < pit->transform().childCount(); ++i)
        if (auto& child = pit->transform().GetChild(i)->gameObject(); &child != go) shards = &child;
    ASSERT_NE(shards, nullptr);
    // A Ref turns false once its object is destroyed, so it can still be asked at the end, when
    // the raw pointer no longer may be used.
    engine::Ref<GameObject> ref(shards);
    Seconds(tile->jumpDuration);
    const engine::Vector3 landed = shards->transform().position();
    EXPECT_NEAR(landed.x, 3.0f, 1e-3f);
    EXPECT_NEAR(landed.y, 0.5f, 1e-3f);
    EXPECT_NEAR(landed.z, 0.0f, 1e-3f);
    Seconds(3);
    EXPECT_FALSE(ref);
    // The tile is switched off but not destroyed, so it can still be read here.
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace constructiontest
