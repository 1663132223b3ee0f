/*
 * Small general-purpose helpers are pinned down here: weighted picks, sequence functions, deep
 * copies, references to interfaces, scene geometry and a tappable button. Cases that involve
 * chance either seed the engine's generator first or have a single possible answer, so a failure
 * can be repeated. Tests that need game objects create a World before anything else and build
 * their objects in it. The component types declared midway are registered under names of their
 * own, which the JSON template in a later test uses to create them.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/foundation/tools/EditorButton.h"
#include "game/foundation/tools/EnumerableExtensions.h"
#include "game/foundation/tools/Interface.h"
#include "game/foundation/tools/ObjectExtension.h"
#include "game/foundation/tools/SceneExtensions.h"
#include "game/foundation/tools/WeightMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

// The least a WeightMap needs of an item: a weight. The name tells the tests which item was
// picked.
struct Drop : IWeightable {
    std::string name;
    int weight;
    Drop(std::string n, int w) : name(std::move(n)), weight(w) {}
    int Weight() const override { return weight; }
};

// Weights 1, 0 and 3 add up to 1, 1 and 4. Roll 1 falls to the first item and rolls 2 to 4 to the
// third; the middle one adds nothing to the running sum, so no roll can land on it.
TEST(WeightMapPicks, RollsWalkTheCumulativeWeights) {
    const std::vector<Drop> drops{{"first", 1}, {"never", 0}, {"third", 3}};
    const std::vector<size_t> expected{0, 2, 2, 2};  // rolls 1..4
    for (int roll = 1; roll <= 4; ++roll)
        EXPECT_EQ(WeightMap<Drop>::IndexForRoll(drops, roll), expected[static_cast<size_t>(roll - 1)]) << roll;
    // With a total of zero the roll is 0, and the answer must still be a valid index, here the
    // first.
    const std::vector<Drop> zeros{{"a", 0}, {"b", 0}};
    EXPECT_EQ(WeightMap<Drop>::IndexForRoll(zeros, 0), 0u);

    engine::Random::Seed(7);
    for (int run = 0; run < 300; ++run) {
        // A new map for every run, because GetItem takes what it picks out of the map. {1, 1} is
        // the smallest and largest number of picks.
        WeightMap<Drop> map(drops, {1, 1});
        auto picks = map.GetItem();
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_NE(picks[0].name, "never");
    }
}

TEST(WeightMapPicks, PicksWithoutRepetitionAndAtMostTheListSize) {
    engine::Random::Seed(3);
    std::vector<std::shared_ptr<Drop>> pool{std::make_shared<Drop>("a", 5), std::make_shared<Drop>("b", 1),
                                            std::make_shared<Drop>("c", 2)};
    // Asking for three out of three makes the outcome certain whatever the weights are: if an item
    // could be drawn twice, another would be missing from the set of names.
    WeightMap<std::shared_ptr<Drop>> all(pool, {3, 3});
    auto picks = all.GetItem();
    std::set<std::string> names;
    for (auto& p : picks) names.insert(p->name);
    EXPECT_EQ(names, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(all.weightables.empty());
    EXPECT_EQ(pool.size(), 3u);  // the caller's list is untouched

    // Two picks are asked of a list of one; the count is cut to what is there.
    WeightMap<Drop> one({{"only", 1}}, {2, 2});
    EXPECT_EQ(one.GetItem().size(), 1u);
}

// Keys 1, 4 and 4: "b" and "c" tie, and the earlier one wins.
TEST(SequenceHelpers, MaxByKeepsTheFirstOfEqualKeys) {
    const std::vector<std::pair<std::string, int>> items{{"a", 1}, {"b", 4}, {"c", 4}};
    EXPECT_EQ(EnumerableExtensions::MaxBy(items, [](auto& p) { return p.second; }).first, "b");
    // Every key at the smallest integer still has a maximum: the first element.
    const std::vector<int> lows{INT_MIN, INT_MIN};
    // Both values are equal, so only the address can tell which element was returned. This also
    // requires MaxBy to return a reference into the list and not a copy.
    EXPECT_EQ(&EnumerableExtensions::MaxBy(lows, [](int v) { return v; }), &lows[0]);
    try {
        EnumerableExtensions::MaxBy(std::vector<int>{}, [](int v) { return v; });
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Empty list");
    }
    // An empty input is an error here as well, but of another type than for MaxBy: out_of_range in
    // place of invalid_argument. Code that catches one will not catch the other.
    try {
        EnumerableExtensions::RandomElement(std::vector<float>{});
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "The source sequence is empty.");
    }
}

TEST(SequenceHelpers, RandomShuffleDistinctAndJoin) {
    engine::Random::Seed(11);
    const std::vector<int> input{1, 2, 3, 4, 5, 6};
    // The result is a new list and the input keeps its order. The check asks for the same
    // elements, not for a changed order, since a fair shuffle may return the order it was given.
    auto shuffled = EnumerableExtensions::Shuffle(input);
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), input.begin()));
    EXPECT_EQ(EnumerableExtensions::Shuffle(std::vector<int>{9}), std::vector<int>{9});

    std::set<int> seen;
    // With even draws, the chance that a given one of the six values is missed 200 times is
    // (5/6)^200, about 1.5e-16.
    for (int i = 0; i < 200; ++i) seen.insert(EnumerableExtensions::RandomElement(input));
    EXPECT_EQ(seen.size(), input.size());
    // The overload that draws from the caller's own generator. A list of one element makes the
    // answer independent of the number drawn.
    std::mt19937_64 generator(5);
    EXPECT_EQ(EnumerableExtensions::RandomElement(std::vector<engine::Vector3>{{1, 2, 3}}, generator),
              engine::Vector3(1, 2, 3));
    // A set has no indexing, so the helper must also work by stepping through a container.
    EXPECT_EQ(EnumerableExtensions::RandomElement(std::set<int>{42}), 42);

    struct Entry {
        std::string id;
        int value;
    };
    const std::vector<Entry> entries{{"A", 1}, {"B", 2}, {"A", 3}, {"C", 4}};
    // The first entry for each key stays: A1 is kept, A3 is dropped, and the others keep their
    // order.
    auto distinct = EnumerableExtensions::DistinctBy(entries, [](const Entry& e) { return e.id; });
    EXPECT_EQ(EnumerableExtensions::AsString(distinct, [](const Entry& e) { return e.id + std::to_string(e.value); }),
              "A1, B2, C4");
}

struct Shared {
    std::vector<int> values;
};
struct Record {
    std::shared_ptr<Shared> first, second;
    std::shared_ptr<Record> next;
    std::function<void()> callback;
    std::string label;
    // Runs on a record whose fields already hold the source's values, which is why each pointer
    // can be passed through the context and written back to itself. A pointer field left out here
    // would go on pointing into the source. The label needs no line, as a string is copied by
    // value.
    void CopyReferences(CopyContext& ctx) {
        first = ctx.Copy(first);
        second = ctx.Copy(second);
        next = ctx.Copy(next);
        callback = ctx.Copy(callback);
    }
};

// The source points to one list twice and reaches itself through a second record. The copy must
// have the same shape, so the context has to give the same new object each time it meets the same
// old one; without that, the cycle would never end.
TEST(DeepCopy, KeepsSharingAndCyclesAndDropsCallbacks) {
    auto list = std::make_shared<Shared>(Shared{{1, 2}});
    auto source = std::make_shared<Record>();
    source->first = source->second = list;
    source->label = "root";
    source->callback = [] {};
    auto other = std::make_shared<Record>();
    source->next = other;
    other->next = source;  // a cycle

    auto copy = ObjectExtension::Copy(source);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->first, list);
    EXPECT_EQ(copy->first, copy->second);  // one new list, held twice
    EXPECT_EQ(copy->first->values, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy->label, "root");
    EXPECT_FALSE(copy->callback);
    ASSERT_TRUE(copy->next);
    EXPECT_NE(copy->next, other);
    EXPECT_EQ(copy->next->next, copy);
    // Growing the copied list must leave the source's list at two values.
    copy->first->values.push_back(3);
    EXPECT_EQ(list->values.size(), 2u);
    EXPECT_EQ(ObjectExtension::Copy(std::shared_ptr<Record>()), nullptr);
    // Break the cycles so the test does not leak.
    other->next.reset();
    copy->next->next.reset();
}

struct IScorer {
    virtual ~IScorer() = default;
    virtual int Score() const = 0;
};
struct Plain : engine::Component {};
struct Scorer : engine::Component, IScorer {
    int Score() const override { return 7; }
};
// Two fields of the same type, filled in the template test by two kinds of reference: one to a
// component, one to a game object. The names given in Reflect are the keys under "fields" in the
// JSON.
struct ScoreHolder : engine::Component {
    Interface<IScorer> scorer;
    Interface<IScorer> fromObject;
    template <class R>
    static void Reflect(R& r) {
        r.Field("scorer", &ScoreHolder::scorer);
        r.Field("fromObject", &ScoreHolder::fromObject);
    }
};
const engine::ComponentRegistration<Plain> STOREYLINE_UNIQUE_NAME(plainRegistration)("ToolsTestPlain");
const engine::ComponentRegistration<Scorer> STOREYLINE_UNIQUE_NAME(scorerRegistration)("ToolsTestScorer");
const engine::ComponentRegistration<ScoreHolder> STOREYLINE_UNIQUE_NAME(holderRegistration)("ToolsTestScoreHolder");

TEST(InterfaceReference, SetsOnlyFromObjectsThatImplementIt) {
    engine::World world;
    auto* go = engine::GameObject::Create("Thing");
    auto* plain = go->AddComponent<Plain>();
    // Added after Plain, so a lookup through the object has to pass over a component that does not
    // implement the interface.
    auto* scorer = go->AddComponent<Scorer>();
    Interface<IScorer> ref;
    EXPECT_EQ(ref.Item(), nullptr);
    ref.TrySetFromObject(plain);  // does not implement it: unchanged
    EXPECT_EQ(ref.Item(), nullptr);
    EXPECT_FALSE(ref.CanBeSetFromObject(plain));
    ref.TrySetFromObject(go);  // the object's first implementing component
    ASSERT_NE(ref.Item(), nullptr);
    EXPECT_EQ(ref->Score(), 7);
    // An unsuitable object leaves the earlier reference in place, while null, two lines on, clears
    // it.
    ref.TrySetFromObject(plain);
    EXPECT_EQ(ref.Item(), static_cast<IScorer*>(scorer));
    ref.TrySetFromObject(nullptr);
    EXPECT_EQ(ref.Item(), nullptr);
    ref.SetItem(scorer);
    engine::DestroyImmediate(go);
    EXPECT_EQ(ref.Item(), nullptr);  // gone with its object
}

TEST(InterfaceReference, ReadFromATemplate) {
    engine::World world;
    engine::LogCapture log;
    // Id 12 is the Scorer component itself and id 10 is the child object that carries it, so both
    // fields must end at the same scorer. Both ids come later in the document than the holder that
    // refers to them.
    auto doc = engine::Json::parse(R"({
        "name": "Root", "id": 1,
        "components": [{"type": "ToolsTestScoreHolder", "id": 2,
                        "fields": {"scorer": {"ref": 12}, "fromObject": {"ref": 10}}}],
        "children": [{"name": "Child", "id": 10,
                      "components": [{"type": "ToolsTestPlain", "id": 11}, {"type": "ToolsTestScorer", "id": 12}]}]
    })");
    auto* root = engine::InstantiateJson(doc, "Tests/InterfaceHolder");
    ASSERT_NE(root, nullptr);
    auto* holder = root->GetComponent<ScoreHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->scorer.Item(), nullptr);
    EXPECT_EQ(holder->fromObject.Item(), holder->scorer.Item());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    auto bad = doc;
    // Id 11 is the Plain component, which is no IScorer. The load must log one error that names
    // the template; the count was zero before, so that one comes from here.
    bad["components"][0]["fields"]["scorer"] = {{"ref", 11}};
    engine::InstantiateJson(bad, "Tests/InterfaceHolder");
    EXPECT_TRUE(log.Contains("Tests/InterfaceHolder"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(SceneHelpers, LayerIndexRandomPointsAndIndexOrder) {
    struct Case {
        uint32_t mask;
        int index;
    };
    // A mask gives the position of its set bit, up to bit 31, and an empty mask gives -1.
    for (auto c : {Case{1u << 5, 5}, Case{1, 0}, Case{1u << 31, 31}, Case{0, -1}})
        EXPECT_EQ(LayerMaskExtensions::GetIndex(c.mask), c.index) << c.mask;

    engine::Random::Seed(1);
    // Centre (1, 2, 3) and size (2, 4, 0) span x 0 to 2 and y 0 to 4; with no depth, z must be
    // exactly 3.
    Bounds box{{1, 2, 3}, {2, 4, 0}};
    for (int i = 0; i < 50; ++i) {
        auto p = BoundsExtensions::RandomPointInBounds(box);
        EXPECT_TRUE(p.x >= 0 && p.x <= 2 && p.y >= 0 && p.y <= 4 && p.z == 3) << p.x << " " << p.y << " " << p.z;
        auto v = Vector3Extensions::RandomVector({10, 0, 0}, 0.5f);
        EXPECT_TRUE(v.x >= 9.5f && v.x <= 10.5f && std::abs(v.y) <= 0.5f && std::abs(v.z) <= 0.5f);
    }

    std::vector<std::pair<int, int>> order;
    const int dims[] = {2, 3};
    // The first index runs fastest: (0,0), (1,0), (0,1) and so on, 2 x 3 = 6 calls in all.
    ArrayExtensions::ForEach(dims, [&](std::span<const int> i) { order.push_back({i[0], i[1]}); });
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
    // One dimension of zero means no cells, even though the other is 3.
    const int empty[] = {3, 0};
    int calls = 0;
    ArrayExtensions::ForEach(empty, [&](std::span<const int>) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(SceneHelpers, BoundsOfEveryRendererInactiveOnesIncluded) {
    engine::World world;
    auto* root = engine::GameObject::Create("Root");
    EXPECT_EQ(GameObjectExtensions::GetBounds(*root).size, engine::Vector3(0));
    root->transform().SetPosition({10, 0, 0});
    root->AddComponent<engine::MeshRenderer>();  // a unit cube at (10, 0, 0)
    auto* child = engine::GameObject::Create("Pillar", &root->transform());
    child->transform().SetLocalPosition({0, 0, 4});
    child->transform().SetLocalScale({2, 1, 2});
    child->AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveType::Cylinder;  // 2 wide, 2 tall here
    child->SetActive(false);
    EXPECT_EQ(GameObjectExtensions::GetRenderers(*root).size(), 2u);
    // The cube reaches 0.5 from (10, 0, 0) each way. The cylinder, scaled to radius 1 and centred
    // at z 4, spans x 9 to 11, y -1 to 1 and z 3 to 5. Together they give z -0.5 to 5, which holds
    // only if the inactive child is counted.
    Bounds b = GameObjectExtensions::GetBounds(*root);
    EXPECT_NEAR(b.min().x, 9, 1e-5f);
    EXPECT_NEAR(b.max().x, 11, 1e-5f);
    EXPECT_NEAR(b.min().y, -1, 1e-5f);
    EXPECT_NEAR(b.max().y, 1, 1e-5f);
    EXPECT_NEAR(b.min().z, -0.5f, 1e-5f);
    EXPECT_NEAR(b.max().z, 5, 1e-5f);
}

// Bounds cover every kind of renderer, so an effect or a sign under a switched-off child still counts.
TEST(SceneHelpers, RenderersOfEveryKindUnderInactiveChildrenCount) {
    engine::World world;
    auto* root = engine::GameObject::Create("Root");
    root->AddComponent<engine::Light>();  // draws nothing itself
    auto* effects = engine::GameObject::Create("Effects", &root->transform());
    effects->SetActive(false);
    auto* dust = effects->AddComponent<engine::ParticleSystem>();
    dust->radius = 1;
    auto* sign = engine::GameObject::Create("Sign", &effects->transform());
    sign->transform().SetLocalPosition({0, 5, 0});
    sign->AddComponent<engine::SpriteRenderer>()->size = {4, 2};
    auto* path = engine::GameObject::Create("Path", &root->transform());
    path->AddComponent<engine::LineRenderer>()->positions = {{-3, 0, 0}, {0, 0, 7}};
    path->AddComponent<engine::TrailRenderer>();

    // The order is part of the check: the Effects branch with its nested sign comes before Path,
    // and on Path the line precedes the trail, as they were added. The light is not among the
    // four.
    auto renderers = GameObjectExtensions::GetRenderers(*root);
    ASSERT_EQ(renderers.size(), 4u);
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(renderers[0]), nullptr);
    EXPECT_NE(dynamic_cast<engine::SpriteRenderer*>(renderers[1]), nullptr);
    EXPECT_NE(dynamic_cast<engine::LineRenderer*>(renderers[2]), nullptr);
    EXPECT_NE(dynamic_cast<engine::TrailRenderer*>(renderers[3]), nullptr);

    // Each limit below is set by one renderer. The sprite is 4 by 2 and centred at y 5, so it
    // reaches x 2 and y 6; the line runs from x -3 and out to z 7.
    Bounds b = GameObjectExtensions::GetBounds(*root);
    EXPECT_NEAR(b.min().x, -3, 1e-5f);  // the line
    EXPECT_NEAR(b.max().x, 2, 1e-5f);   // the sprite's half width
    EXPECT_NEAR(b.min().y, -1, 1e-5f);  // the emitter's radius
    EXPECT_NEAR(b.max().y, 6, 1e-5f);   // the sprite's top
    EXPECT_NEAR(b.max().z, 7, 1e-5f);
}

TEST(EditorButtonTap, RaisesOnPress) {
    engine::World world;
    auto* button = engine::GameObject::Create("Button")->AddComponent<EditorButton>();
    int presses = 0;
    auto c = button->OnPress.AddListener([&] { ++presses; });
    button->Tap();
    EXPECT_EQ(presses, 1);
    // The method must also be found by its name through the type information, not just called
    // directly.
    ASSERT_NE(button->typeInfo(), nullptr);
    EXPECT_NE(button->typeInfo()->FindMethod("Tap"), nullptr);
}

}  // namespace
