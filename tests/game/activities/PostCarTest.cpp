/*
 * Checks how many papers a post car brings, how it delivers them to a pad over several visits, and
 * how a post box pays for papers. The fixture builds an office whose state machine waits, brings
 * the car in, drops papers and sends it out, with the timers ticked from the world's update. A
 * signal bus in the container carries the payments, which the fixture counts. Tests step the world
 * through the visits and read the pad's count, the landing times and the doors.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/activities/post/PostDeliveryCar.h"
#include "game/activities/vehicles/CarRequester.h"
#include "game/economy/drops/IDropSource.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/residents/activity/PostDropSource.h"
#include "game/residents/activity/ProductStack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace posttest {

using engine::GameObject;
constexpr float kFrame = 0.02f;

TEST(PostDrops, AVisitBringsFromTheRangeWithinTheRoomLeft) {
    // A set keeps only the distinct results, and 300 draws are plenty for 2, 3 and 4 to turn up.
    // The room of 10 is larger than the range, so it limits nothing here.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(game::DropPost::ItemsToDrop(2, 5, 10));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4})) << "the second value is never drawn";
    struct Case {
        int first, second, room, expected;
    };
    // The result is bounded by the free room above and by zero below, and a range without width
    // falls back to its first value. For example 2..5 with room for 1 gives 1, whatever was drawn.
    const Case cases[] = {
        {2, 5, 1, 1},    // only one slot free
        {2, 5, 0, 0},    // a full stack gets nothing
        {3, 3, 10, 3},   // an empty range (an edited asset) brings its first value
        {4, 2, 10, 4},   // a reversed one too
        {-3, -1, 5, 0},  // never fewer than none
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::DropPost::ItemsToDrop(c.first, c.second, c.room), c.expected)
            << c.first << ".." << c.second << " into " << c.room;
}

// The post office: a newspaper pad of six, the post car sliding in and out, and its states.
struct PostOffice : ::testing::Test {
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        timerHook_ = world.OnPhase(engine::Phase::Update, 0, [this] { timers.Tick(kFrame, kFrame); });
        auto& bus = engine::di::InstallSignalBus(container);
        // The signal is declared before the container starts and before the subscription below
        // that counts payments.
        bus.DeclareSignal<game::DropSourceInvoked>();
        container.Start();
        paid_ = bus.Subscribe<game::DropSourceInvoked>([this](game::DropSourceInvoked& s) {
            if (s.DropSource && s.DropSource->Type() == game::EDropSource::Post) ++paid;
        });

        office = GameObject::Create("Office");
        office->SetActive(false);
        auto* padObject = GameObject::Create("Newspapers", &office->transform());
        padObject->transform().SetPosition({-3, 0, 0});
        // The order of the slots is the order in which the pad fills, so after three papers slots
        // 0 to 2 are active and slot 3 is not.
        for (int i = 0; i < 6; ++i) {
            auto* slot = GameObject::Create("Slot" + std::to_string(i), &padObject->transform());
            slot->transform().SetLocalPosition({0, 0.1f * static_cast<float>(i), 0});
            slots.push_back(slot);
        }
        pad = padObject->AddComponent<game::ProductStack>();
        pad->giver = true;
        pad->productType = game::ProductTypeEnum::NewsPaper;
        for (auto* s : slots) pad->stackobject.emplace_back(s);

        auto* from = GameObject::Create("From", &office->transform());
        from->transform().SetPosition({0, 0, -10});
        auto* to = GameObject::Create("To", &office->transform());
        cars = office->AddComponent<game::CarRequester>();
        cars->carPrefab.path = "Templates/Activities/PostCar";
        cars->TEST_from = from;
        cars->TEST_to = to;
        cars->TEST_duration = 1;
        auto* states = GameObject::Create("States", &office->transform());
        auto* machine = states->AddComponent<game::PostDeliveryCarStateMachine>();
        auto* waiting = GameObject::Create("Waiting", &states->transform())->AddComponent<game::WaitingForPostDeliveryCar>();
        waiting->waitTimeRange = {1, 1};
        GameObject::Create("Inbound", &states->transform())->AddComponent<game::PostDeliveryCarInbound>();
        drop = GameObject::Create("DropPost", &states->transform())->AddComponent<game::DropPost>();
        // The upper end is never drawn, so each visit brings exactly 3 papers when there is room.
        // Two visits then fill the six slots and a third finds none.
        drop->itemsToDropRange = {3, 4};
        drop->delayBeforeDrop = 0.5f;
        drop->delayBetweenDrops = 0.3f;
        drop->newsPaperStack = pad;
        GameObject::Create("Outbound", &states->transform())->AddComponent<game::PostDeliveryCarOutbound>();
        machine->initialState = waiting;
        office->SetActive(true);
        // Stores the world time of each landing, from which the test works out the pause between
        // papers.
        added_ = pad->OnAdd.Subscribe([this] { addedAt.push_back(world.time()); });
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot_);
    }
    void Seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += kFrame) world.Step(kFrame);
    }
    // Looked up afresh on each call because the car comes and goes between visits. Returns null
    // when there is no car or it carries no PostDeliveryCar.
    game::DoorsRotation* Doors() const {
        auto* car = cars->CarInstance();
        auto* post = car ? car->GetComponentInChildren<game::PostDeliveryCar>(true) : nullptr;
        return post ? post->DoorsRotation.Get() : nullptr;
    }

    engine::World world;
    // Takes the world's address, so the world has to be declared above it, and is also destroyed
    // after it.
    engine::di::Container container{&world};
    game::TimerDispatcher timers;
    engine::Connection timerHook_, paid_, added_;
    std::filesystem::path previousRoot_;
    GameObject* office = nullptr;
    std::vector<GameObject*> slots;
    game::ProductStack* pad = nullptr;
    game::CarRequester* cars = nullptr;
    game::DropPost* drop = nullptr;
    std::vector<float> addedAt;
    int paid = 0;
};

TEST_F(PostOffice, TheCarThrowsItsPapersOneByOneOntoTheNextSlotsAndLeaves) {
    Seconds(1.05f);  // the wait
    ASSERT_NE(cars->CarInstance(), nullptr);
    Seconds(1.0f);  // the slide in
    ASSERT_NE(Doors(), nullptr);
    EXPECT_TRUE(Doors()->Opened());
    // The first paper needs 0.5 s of delay and another 0.5 s of flight once the car stands, so the
    // pad must still be empty now.
    Seconds(0.4f);
    EXPECT_EQ(pad->CurrentCount(), 0) << "nothing lands before the first flight";
    Seconds(3);
    ASSERT_EQ(pad->CurrentCount(), 3);
    // An ASSERT, because the lines below index three entries.
    ASSERT_EQ(addedAt.size(), 3u);
    // Each paper counts when its flight (half a second) has landed, one pause apart.
    EXPECT_NEAR(addedAt[1] - addedAt[0], 0.8f, 0.06f);
    // The pause of 0.3 s starts only after a landing, so it adds to the 0.5 s flight and gives 0.8
    // s. The tolerance allows three frames.
    EXPECT_NEAR(addedAt[2] - addedAt[1], 0.8f, 0.06f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(slots[i]->activeSelf());
    EXPECT_FALSE(slots[3]->activeSelf());
    Seconds(1.5f);  // the last wait, the doors, the slide out
    EXPECT_EQ(cars->CarInstance(), nullptr);

    // The second visit fills the pad; the third finds no room and leaves with its doors shut.
    Seconds(6);
    EXPECT_EQ(pad->CurrentCount(), 6);
    // Long enough for the third car to wait 1 s and slide in for 1 s, but checked before it has
    // left again.
    Seconds(2.1f);
    ASSERT_NE(cars->CarInstance(), nullptr);
    ASSERT_NE(Doors(), nullptr);
    EXPECT_FALSE(Doors()->Opened());
    EXPECT_EQ(drop->itemsToDrop, 0);
    EXPECT_EQ(pad->CurrentCount(), 6);
}

// The post box pays a drop for every paper brought to it, and keeps none.
TEST_F(PostOffice, ThePostBoxPaysForEveryPaper) {
    auto* boxObject = GameObject::Create("PostBox");
    boxObject->SetActive(false);
    auto* slot = GameObject::Create("Slot", &boxObject->transform());
    auto* box = boxObject->AddComponent<game::ProductStack>();
    box->productType = game::ProductTypeEnum::NewsPaper;
    // The box has a single slot yet receives three papers, which works only because each one is
    // taken out again as it is paid for.
    box->stackobject.emplace_back(slot);
    // Created through the container, where the signal bus is installed, because its payments must
    // reach the bus the fixture listens on.
    auto* post = container.InstantiateComponent<game::PostDropSource>(*boxObject);
    post->productStack = box;
    boxObject->SetActive(true);
    for (int i = 0; i < 3; ++i) box->AddProductToStack();
    // No frame is stepped after the papers are added, so each payment has to happen within the
    // call that adds the paper.
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(box->CurrentCount(), 0);
}

}  // namespace posttest
