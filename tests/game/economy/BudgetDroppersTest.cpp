/*
 * Checks that droppers with a fixed budget pay the number of drops they are set to, up to what is
 * on offer. A recording drop system keeps the payments it is asked for, while the fixture collects
 * the sources fired as signals in a second list. Stage and ground droppers pay straight into the
 * first list; dug pieces and the keys dropper show up in the second. The stage and ground tests
 * place a dropper, let a frame pass, build or dig, and then compare the lists with the budget.
 */
#include "tests/game/construction/StageFixture.h"

#include "game/construction/digging/BaseShovelDiggable.h"
#include "game/construction/digging/DigGround.h"
#include "game/construction/digging/GroundDigging.h"
#include "game/construction/sections/FloorSection.h"
#include "game/construction/stages/StageKinds.h"
#include "game/economy/drops/IDropSystem.h"
#include "game/rewards/droppers/GroundDiggingDropper.h"
#include "game/rewards/droppers/KeysDropper.h"
#include "game/rewards/droppers/StageDropper.h"
#include "game/rewards/droppers/StageOneTimeDropper.h"

#include <set>
#include <string>
#include <vector>

namespace economytest {

using game::DropType;
using game::EDropSource;

// What the droppers ask of the drop system, as they asked it.
struct RecordingDropSystem : game::IDropSystem {
    struct Call {
        std::string kind;
        DropType type = DropType::Undefined;
        EDropSource source = EDropSource::Undefined;
        int32_t objects = 0;
        int32_t count = 0;
        const void* what = nullptr;  // the segment, the piece or the stage
    };
    // Sources that fire reach the tests through the signal and the fired list, so nothing is
    // recorded here.
    void OnDropSourceInvoked(game::IDropSource&) override {}
    void OnStageDropSourceInvoked(game::Stage& stage, EDropSource source) override {
        calls.push_back({"roll", DropType::Undefined, source, 1, 0, &stage});
    }
    void StageDrop(DropType type, game::Stage&, game::Segment& segment, EDropSource source, int32_t count,
                   game::ISection&) override {
        calls.push_back({"stage", type, source, 1, count, &segment});
    }
    void DropSequence(game::IDropSource& source, DropType type, int32_t objectsCount, int32_t count) override {
        calls.push_back({"sequence", type, source.Type(), objectsCount, count, &source});
    }
    std::pair<DropType, int32_t> DropFor(EDropSource) override { return {DropType::Undefined, 0}; }
    std::vector<Call> calls;
};

class BudgetDroppersTest : public constructiontest::StageFixture {
protected:
    // The recorder is bound before a test body creates a dropper through the container, so the
    // droppers pay into it.
    BudgetDroppersTest() {
        container.Bind<game::IDropSystem>().FromInstance(drops);
        bus.DeclareSignal<game::DigGround>();
        bus.DeclareSignal<game::DropSourceInvoked>();
        signals += bus.Subscribe<game::DropSourceInvoked>([this](game::DropSourceInvoked& s) { fired.push_back(s.DropSource); });
    }
    game::FloorStage* FloorStage(int sections) {
        return MakeStage<game::FloorStage>(std::vector<std::string>(static_cast<size_t>(sections), "FloorSection"));
    }
    void BuildAll(game::Stage& stage) {
        for (auto* section : stage.Sections) Build(*section);
    }

    RecordingDropSystem drops;
    std::vector<game::IDropSource*> fired;
};

TEST_F(BudgetDroppersTest, AStageDropperPaysItsCountOfSegmentsInPlaceOfTheTable) {
    struct Case {
        int count;
        size_t paid;
    };
    // The budget is capped by what the stage holds: six sections offer six segments here, so a
    // count of 10 pays 6, and a count of 0 pays nothing.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{10, 6}}) {
        SCOPED_TRACE(c.count);
        drops.calls.clear();
        auto* stage = FloorStage(6);
        // On its own object, so it is listening before the stage is shown.
        auto* dropper = container.InstantiateComponent<game::StageDropper>(*engine::GameObject::Create("Dropper"));
        dropper->stage = stage;
        dropper->Count = c.count;
        dropper->Value = 50;
        Frames(1);
        stage->Activate();
        EXPECT_EQ(dropper->DroppableSegments().size(), c.paid);
        // The sections are barred from their own drops even when the count is 0, so the dropper's
        // budget replaces the table and is not added to it.
        for (auto* section : stage->Sections) EXPECT_TRUE(section->DropDisabled());
        BuildAll(*stage);
        ASSERT_EQ(drops.calls.size(), c.paid);
        // A set of addresses drops repeats, so its size equals the number of payments just when no
        // segment paid twice.
        std::set<const void*> segments;
        for (auto& call : drops.calls) {
            EXPECT_EQ(call.kind, "stage");
            EXPECT_EQ(call.type, DropType::Money);
            EXPECT_EQ(call.source, EDropSource::Floor);
            EXPECT_EQ(call.count, 50);
            segments.insert(call.what);
        }
        EXPECT_EQ(segments.size(), c.paid);
    }
}

TEST_F(BudgetDroppersTest, AOneTimeStageDropperRollsOnceOnTheNthBuiltSegment) {
    auto* stage = FloorStage(7);
    auto* dropper = container.InstantiateComponent<game::StageOneTimeDropper>(*engine::GameObject::Create("Dropper"));
    dropper->stage = stage;
    dropper->type = EDropSource::BuildingBooster;
    Frames(1);
    stage->Activate();
    // With seven sections the roll comes on the fifth built segment: four leave the list empty,
    // the fifth adds one call, and the last two add none.
    for (int i = 0; i < 4; ++i) Build(*stage->Sections[static_cast<size_t>(i)]);
    EXPECT_TRUE(drops.calls.empty());
    Build(*stage->Sections[4]);
    ASSERT_EQ(drops.calls.size(), 1u);
    EXPECT_EQ(drops.calls[0].kind, "roll");
    EXPECT_EQ(drops.calls[0].source, EDropSource::BuildingBooster);
    EXPECT_EQ(drops.calls[0].what, stage);
    Build(*stage->Sections[5]);
    Build(*stage->Sections[6]);
    EXPECT_EQ(drops.calls.size(), 1u);
    EXPECT_TRUE(dropper->Dropped());
}

TEST_F(BudgetDroppersTest, AGroundDropperPaysItsCountOfDugPiecesOnePickUpEach) {
    auto* root = engine::GameObject::Create("Pit");
    // The pit stays inactive while its components are added and their fields set, so activation
    // finds the pieces, the trigger parent and the budget ready.
    root->SetActive(false);
    auto* layer = engine::GameObject::Create("Layer", &root->transform());
    std::vector<game::BaseShovelDiggable*> pieces;
    for (int i = 0; i < 5; ++i)
        pieces.push_back(container.InstantiateComponent<game::BaseShovelDiggable>(
            *engine::GameObject::Create("Piece", &layer->transform())));
    auto* area = container.InstantiateComponent<game::GroundDigging>(*root);
    area->digShovelTriggerParent = {engine::Ref<engine::GameObject>(layer)};
    auto* dropper = container.InstantiateComponent<game::GroundDiggingDropper>(*root);
    dropper->Count = 2;
    dropper->Value = 25;
    root->SetActive(true);
    Frames(1);
    // All five pieces are barred from dropping by themselves, including the two that pay, because
    // the payment comes from the dropper.
    for (auto* piece : pieces) EXPECT_TRUE(piece->DropDisabled());
    // Drawing again must not make a piece pay twice.
    dropper->Initialize();
    EXPECT_EQ(dropper->DroppablePieces().size(), 2u);

    engine::Transform& shovel = engine::GameObject::Create("Shovel")->transform();
    for (auto* piece : pieces) piece->Dig(shovel);
    // Every piece still fires its source, which the drop system refuses as disabled.
    EXPECT_EQ(fired.size(), 5u);
    ASSERT_EQ(drops.calls.size(), 2u);
    for (auto& call : drops.calls) {
        EXPECT_EQ(call.kind, "sequence");
        EXPECT_EQ(call.source, EDropSource::DiggingGround);
        // Value is the worth of a single pick-up, so a paying piece asks for one object of 25 and
        // the two pieces pay 50 together.
        EXPECT_EQ(call.objects, 1);
        EXPECT_EQ(call.count, 25);
    }
    EXPECT_NE(drops.calls[0].what, drops.calls[1].what);
}

TEST_F(BudgetDroppersTest, AKeysDropperFiresItselfOnceOrCountTimes) {
    auto* keys = container.InstantiateComponent<game::KeysDropper>(*engine::GameObject::Create("Resident"));
    EXPECT_EQ(keys->Type(), EDropSource::KeysDropper);
    keys->Drop();
    EXPECT_EQ(fired, (std::vector<game::IDropSource*>{keys}));
    // The list keeps growing across the calls: 1 from the plain drop plus 3 makes 4, and a count
    // of 0 adds nothing.
    keys->Drop(3);
    EXPECT_EQ(fired.size(), 4u);
    keys->Drop(0);
    EXPECT_EQ(fired.size(), 4u);
}

}  // namespace economytest
