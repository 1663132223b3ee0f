/*
 * Checks the stack of products a unit carries, where the count, the visible slots, the chosen
 * model, the carrying animation layer and the events have to change together. SetUp builds the
 * holder by hand with its slots, models and animator, and subscribes to three events that append
 * to one list, so their order relative to each other can be compared. The tests then add and
 * remove pieces, walk the unit out of a zone or write odd values into the holder.
 */
#include "UnitFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "game/unit/stack/IProductStack.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <string>
#include <vector>

namespace unittest {
namespace {

using game::ProductTypeEnum;

// Counts the pieces handed back to it, so a test can tell returned pieces from ones that just
// vanish.
struct Pad : engine::Component, game::IProductStack {
    int returned = 0;
    void AddProductToStack() override { ++returned; }
};
// Has no behaviour of its own; the zone test only needs a component with this interface on the
// trigger's object.
struct Zone : engine::Component, game::IActivityZone {};

// A holder with three slots, each with one model per product kind.
class CarriedStackTest : public UnitFixture {
protected:
    void SetUp() override {
        MakeUnit();
        holder = unit->AddComponent<game::UnitStackHolder>();
        // Six layers at rest: the carrying layer is the sixth.
        engine::Json layers = engine::Json::array();
        for (int l = 0; l < 6; ++l)
            layers.push_back({{"name", "L" + std::to_string(l)}, {"states", {{{"name", "Rest"}}}}});
        animator = unit->AddComponent<engine::Animator>();
        animator->SetController(engine::ParseAnimatorController({{"layers", layers}}, "carry"));
        holder->animator = animator;
        for (int s = 0; s < 3; ++s) {
            auto* slotObject = engine::GameObject::Create("slot" + std::to_string(s), &unit->transform());
            auto* slot = slotObject->AddComponent<game::StackProduct>();
            slot->unitStackHolder = holder;
            // A kind shows the model numbered one below its enum value, so Lemonade, 1, shows
            // model 0, and None would lead to -1.
            for (int k = 0; k < 9; ++k)
                slot->product.emplace_back(engine::GameObject::Create("model" + std::to_string(k), &slotObject->transform()));
            // Slots start hidden to match an empty holder.
            slotObject->SetActive(false);
            holder->StackObject.emplace_back(slot);
        }
        c += holder->OnAddProduct.Subscribe([this] { events.push_back("add"); });
        c += holder->OnDecreaseProduct.Subscribe([this] { events.push_back("decrease"); });
        c += holder->OnZeroProduct.Subscribe([this] { events.push_back("zero"); });
        pad = engine::GameObject::Create("pad")->AddComponent<Pad>();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto& s : holder->StackObject) out.push_back(s->gameObject().activeSelf());
        return out;
    }
    // Gives the first model whose own flag is on, or -1 if there is none. It tells which model the
    // slot has picked and not whether the slot itself is switched on, which is what Shown reports.
    int ShownModel(int slot) const {
        auto& models = holder->StackObject[static_cast<size_t>(slot)]->product;
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }

    game::UnitStackHolder* holder = nullptr;
    engine::Animator* animator = nullptr;
    Pad* pad = nullptr;
    std::vector<std::string> events;
    // The subscribed lambdas write to events; as this is declared after it, the connections are
    // destroyed before the list.
    engine::Connections c;
};

TEST_F(CarriedStackTest, AddsUpToTheSlotsWhileFullFollowsMaxCount) {
    EXPECT_TRUE(holder->Empty());
    holder->MaxCount = 2;
    holder->Add(ProductTypeEnum::Lemonade, pad);
    holder->Add(ProductTypeEnum::Lemonade, pad);
    EXPECT_TRUE(holder->Full()) << "Full reads MaxCount although a third slot exists";
    holder->Add(ProductTypeEnum::Lemonade, pad);
    EXPECT_EQ(holder->Count, 3) << "Add itself tests only the slots";
    // With all three slots taken, a fourth piece is dropped: the count stays at 3 and no fourth
    // add is reported.
    holder->Add(ProductTypeEnum::Lemonade, pad);
    EXPECT_EQ(holder->Count, 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(events, (std::vector<std::string>{"add", "add", "add"}));
    EXPECT_EQ(holder->ProductType, ProductTypeEnum::Lemonade);
    EXPECT_EQ(animator->GetLayerWeight(game::UnitStackHolder::kCarryingLayer), 1);
    EXPECT_EQ(ShownModel(0), 0) << "Lemonade (1) shows model 0";
}

TEST_F(CarriedStackTest, TheLastDecreaseReportsTheDecreaseThenTheReset) {
    holder->Add(ProductTypeEnum::Fish, nullptr);
    holder->Add(ProductTypeEnum::Fish, nullptr);
    EXPECT_EQ(ShownModel(1), 6);
    events.clear();
    holder->Decrease();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    holder->Decrease();
    // The holder is already empty, so this extra call must change nothing and report nothing.
    holder->Decrease();
    EXPECT_EQ(events, (std::vector<std::string>{"decrease", "decrease", "zero"}));
    EXPECT_EQ(holder->ProductType, ProductTypeEnum::None);
    EXPECT_EQ(animator->GetLayerWeight(game::UnitStackHolder::kCarryingLayer), 0);
    EXPECT_TRUE(holder->Empty());
}

TEST_F(CarriedStackTest, LeavingAnActivityZoneGivesThePiecesBackToTheirPad) {
    Ground();
    auto* zone = engine::GameObject::Create("zone");
    zone->transform().SetPosition({0, 1, 0});
    auto* trigger = zone->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(2);
    trigger->SetIsTrigger(true);
    zone->AddComponent<Zone>();
    // A unit can only leave a zone it was found in, so physics gets two frames to notice the
    // overlap before the walk begins.
    Frames(2);

    holder->Add(ProductTypeEnum::Lemonade, pad);
    holder->Add(ProductTypeEnum::Lemonade, pad);
    // Drops the two adds, so the list holds only what leaving the zone reports.
    events.clear();
    unit->GetComponent<game::UnitMovement>()->SetMovementDirection({1, 0, 0});
    Frames(100);
    // The zone reaches only to x = 2, so past 4 the unit is well clear of it, and a failure
    // further down cannot come from a walk that was too short.
    ASSERT_GT(unit->transform().position().x, 4) << "walked out of the zone";
    EXPECT_EQ(pad->returned, 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(events, std::vector<std::string>{"zero"}) << "one reset, no single decreases";
    EXPECT_TRUE(holder->Empty());
}

TEST_F(CarriedStackTest, PiecesWithoutAPadOrWithADestroyedPadJustVanish) {
    holder->Add(ProductTypeEnum::CompletePizza, nullptr);
    holder->DecreaseAll();
    // This pad was never given to the holder, so a piece added with null must not find its way to
    // it.
    EXPECT_EQ(pad->returned, 0);

    holder->Add(ProductTypeEnum::Lemonade, pad);
    // Destroyed at once and not at the end of a frame, so the pad is already gone when the holder
    // gives up its piece.
    engine::DestroyImmediate(&pad->gameObject());
    holder->DecreaseAll();  // must not reach the destroyed pad
    EXPECT_TRUE(holder->Empty());
    EXPECT_EQ(holder->lastProductStack(), nullptr);
}

TEST_F(CarriedStackTest, OutOfRangeKindsAndCountsShowNothingAndTouchNoSlotOutside) {
    // A slot switched on while the kind is None shows no model instead of indexing -1.
    holder->StackObject[0]->gameObject().SetActive(true);
    EXPECT_EQ(ShownModel(0), -1);
    holder->StackObject[0]->gameObject().SetActive(false);
    // By the rule of one below the enum value, 42 would ask for model 41 of nine, so no model may
    // be shown.
    holder->Add(static_cast<ProductTypeEnum>(42), nullptr);
    EXPECT_EQ(ShownModel(0), -1);

    holder->Count = 7;  // written from outside, beyond the slots
    // A count of 7 points past the three slots; the count drops by one to 6 without a slot being
    // touched.
    holder->Decrease();
    EXPECT_EQ(holder->Count, 6);
    holder->DecreaseAll();
    EXPECT_EQ(holder->Count, 0);
    holder->Count = -2;
    // A negative count is taken as empty, so adding gives 1 and not -1, and the piece lands in
    // slot 0.
    holder->Add(ProductTypeEnum::Sausage, nullptr);
    EXPECT_EQ(holder->Count, 1);
    EXPECT_EQ(ShownModel(0), 5);
}

}  // namespace
}  // namespace unittest
