/*
 * Tests how JSON documents become objects, scenes and settings records. Some documents come from
 * the fixture folder through Resources paths, others are written inline and given to
 * InstantiateJson or LoadSceneJson. The fixture types name their members in Reflect, the loader
 * fills them by those names, and the tests read the members back. Bad input is expected to show up
 * as log lines, so a LogCapture has to be open before the load that should report it.
 */
#include "engine/core/EditorEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace fixture {

enum class Mode { Slow = 0, Fast = 1 };
// Maps the texts used in documents to Mode values. EnumEntries takes a Mode only so that the
// enum's type selects this table; the value is ignored. The returned span points into kModes,
// which has static storage and so outlives it.
inline constexpr std::pair<std::string_view, Mode> kModes[] = {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}};
constexpr std::span<const std::pair<std::string_view, Mode>> EnumEntries(Mode) { return kModes; }

// Serves both as a nested field of Probe and as a settings record loaded on its own. Mode defaults
// to Fast, so the Slow expected by the settings test must come from the record.
struct Tuning {
    int count = 0;
    std::string name;
    Mode mode = Mode::Fast;
    template <class R>
    static void Reflect(R& r) {
        r("count", &Tuning::count)("name", &Tuning::name)("mode", &Tuning::mode);
    }
};

struct IService {
    virtual ~IService() = default;
};

// Holds one member for each kind of value under test: numbers, texts, enums, lists, references, a
// nested record and an event. bumps and injectedBeforeAwake are not reflected, so they change only
// through code that ran.
struct Probe : Component {
    float speed = 0;
    std::string label;
    Mode mode = Mode::Slow;
    std::vector<Vector3> offsets;
    Color tint;
    Ref<GameObject> target;
    Ref<Probe> buddy;
    std::vector<Ref<Probe>> crew;
    Tuning tuning;
    EditorEvent onHit;
    IService* service = nullptr;
    int bumps = 0;
    bool injectedBeforeAwake = false;
    void Bump(int n) { bumps += n; }
    // The order is captured here because a look at service after loading could not tell whether it
    // was set before or after Awake.
    void Awake() override { injectedBeforeAwake = service != nullptr; }
    template <class R>
    static void Reflect(R& r) {
        // These strings are the keys of "fields" in a document and also appear in errors, as in
        // FixtureProbe.speed. Renaming one breaks both. Method lets an event name Bump as its
        // "operation".
        r.Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("mode", &Probe::mode)
            .Field("offsets", &Probe::offsets)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("buddy", &Probe::buddy)
            .Field("crew", &Probe::crew)
            .Field("tuning", &Probe::tuning)
            .Field("onHit", &Probe::onHit)
            .Inject(&Probe::service)
            .Method("Bump", &Probe::Bump);
    }
};
// Ties Probe to the name "FixtureProbe", which documents give as "type" or "component". Being a
// namespace-scope object, it registers without a call from the tests.
const ComponentRegistration<Probe> STOREYLINE_UNIQUE_NAME(registration)("FixtureProbe");

// Is both the injector and the service it hands out, so one object on the test's stack covers both
// roles and must outlive the components that point to it.
struct Injector : IInjector, IService {
    int injected = 0;
    void Inject(Component& c) override {
        ++injected;
        // Only slots declared as exactly IService are filled. The cast picks the IService base,
        // which need not share the Injector's address since there are two polymorphic bases.
        for (auto& point : *c.typeInfo()->injects)
            if (point.type == std::type_index(typeid(IService))) point.set(&c, static_cast<IService*>(this));
    }
};

}  // namespace fixture

namespace {
using fixture::Probe;

struct Templates : ::testing::Test {
    // The world member is constructed before SetUp runs, and gtest makes a new fixture object for
    // each test, so no objects carry over. Loads are not passed the world, yet their objects land
    // in it.
    void SetUp() override { Resources::SetRoot(STOREYLINE_FIXTURES_DIR "/templates"); }
    World world;
};

TEST_F(Templates, FieldsReferencesAndNestedOverrides) {
    fixture::Injector injector;
    GameObject* yard = Instantiate("Templates/Yard", nullptr, &injector);
    ASSERT_NE(yard, nullptr);
    auto* p = yard->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "yard");
    EXPECT_EQ(p->mode, fixture::Mode::Fast);
    ASSERT_EQ(p->offsets.size(), 2u);
    EXPECT_EQ(p->offsets[0], Vector3(1, 2, 3));
    EXPECT_EQ(p->offsets[1], Vector3(4, 0, 0));
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(p->tuning.count, 3);

    // The first Find guards the second, so a missing crate gives null and stops at the assertion
    // below instead of being dereferenced.
    GameObject* crate = yard->transform().Find("CrateA") ? &yard->transform().Find("CrateA")->gameObject() : nullptr;
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(p->target.Get(), crate);
    EXPECT_EQ(crate->transform().localPosition(), Vector3(5, 0, 0));
    auto* crateProbe = crate->GetComponent<Probe>();
    EXPECT_EQ(crateProbe->label, "overridden");
    EXPECT_FLOAT_EQ(crateProbe->speed, 1.5f);     // kept from the nested template
    EXPECT_EQ(crateProbe->buddy.Get(), p);         // an override's reference is the outer document's
    EXPECT_FALSE(crate->transform().Find("Lid")->gameObject().activeSelf());
    GameObject& tail = yard->transform().Find("Tail")->gameObject();
    EXPECT_EQ(p->buddy.Get(), tail.GetComponent<Probe>());
    EXPECT_FALSE(tail.activeSelf());

    // Every component was injected before its Awake.
    EXPECT_EQ(injector.injected, 4);
    EXPECT_TRUE(p->injectedBeforeAwake);
    EXPECT_TRUE(crateProbe->injectedBeforeAwake);

    // One Invoke reaches two targets: Bump is called with 5 on Tail's probe, taking bumps from 0
    // to 5, and the crate ends up inactive.
    p->onHit.Invoke();
    EXPECT_EQ(tail.GetComponent<Probe>()->bumps, 5);
    EXPECT_FALSE(crate->activeSelf());
}

TEST_F(Templates, ErrorsNameThePathAndField) {
    // builds says whether an object still comes back. A missing or unparsable resource gives null,
    // while bad fields or too deep nesting are logged and the rest is built, so BrokenFields still
    // has its label "ok".
    struct Case {
        std::string path;
        std::vector<std::string> expected;
        bool builds;
    };
    for (const Case& c : std::vector<Case>{
             {"Templates/Missing", {"Resource 'Templates/Missing': not found"}, false},
             {"Templates/Broken", {"Resource 'Templates/Broken': is not valid JSON"}, false},
             {"Templates/BrokenFields",
              {"Templates/BrokenFields: unknown component type 'NoSuchComponent'",
               "Templates/BrokenFields: field 'FixtureProbe.speed': expected a number",
               "Templates/BrokenFields: field 'FixtureProbe.target': unknown reference 99"},
              true},
             {"Templates/Loop", {"Template 'Templates/Loop': nested too deeply"}, true},
         }) {
        // Opened anew for each case, so that a line logged by an earlier case cannot satisfy this
        // one.
        LogCapture log;
        GameObject* go = Instantiate(c.path);
        EXPECT_EQ(go != nullptr, c.builds) << c.path;
        for (auto& line : c.expected) EXPECT_TRUE(log.Contains(line)) << c.path << " lacks: " << line;
        if (go && c.path == "Templates/BrokenFields") {
            EXPECT_EQ(go->GetComponent<Probe>()->label, "ok");
        }
    }
}

TEST_F(Templates, ScenesLoadAdditivelyAndUnload) {
    Scene* scene = LoadScene("Test");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(&world.activeScene(), scene);
    ASSERT_EQ(scene->roots().size(), 3u);
    auto* a = scene->roots()[0]->GetComponent<Probe>();
    EXPECT_EQ(a->target.Get(), scene->roots()[1]);
    EXPECT_EQ(scene->roots()[2]->name(), "SceneCrate");

    GameObject* kept = GameObject::Create("kept");
    // kept was created while the first scene was active and would go with it when that scene is
    // unloaded; this call is what lets it survive.
    world.DontDestroyOnLoad(*kept);
    Scene* second = LoadScene("Test");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(world.scenes().size(), 2u);
    world.UnloadScene(*scene);
    EXPECT_EQ(world.scenes().size(), 1u);
    EXPECT_FALSE(kept->destroyed());
    // Both loads came from the same document, so the three probes left are those of the second
    // copy.
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 3u);
}

TEST_F(Templates, SettingsRecordsLoadByPathAndByType) {
    auto t = Resources::Load<fixture::Tuning>("Settings/Tuning");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 7);
    EXPECT_EQ(t->mode, fixture::Mode::Slow);
    EXPECT_EQ(Resources::Load<fixture::Tuning>("Settings/Tuning"), t);  // cached
    auto all = Resources::LoadAll<fixture::Tuning>("Settings", "FixtureTuning");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name, "seven");
    LogCapture log;
    // A path with ".." gets null and a message of its own, not the "not found" of a missing
    // resource.
    EXPECT_EQ(Resources::Load<fixture::Tuning>("../etc/passwd"), nullptr);
    EXPECT_TRUE(log.Contains("not a resource path"));
}

// Two overrides of one list of references on a nested instance: the second replaces the list while
// the first one's references still wait to be resolved. Each reference holds the target's life token,
// so one written into freed memory shows as a count that never drops.
TEST_F(Templates, AnIdGivenTwiceIsAnErrorAndTheLaterOneWins) {
    // Object id 5 and component id 6 each occur under First and again under Second, so Pointer's
    // reference to 6 has two candidates and must end at Second's probe.
    const Json doc = Json::parse(R"({"name": "Yard", "children": [
        {"name": "First", "id": 5, "components": [{"type": "FixtureProbe", "id": 6}]},
        {"name": "Second", "id": 5, "components": [{"type": "FixtureProbe", "id": 6}]},
        {"name": "Pointer", "components": [{"type": "FixtureProbe", "fields": {"buddy": {"ref": 6}}}]}]})");
    LogCapture log;
    GameObject* yard = InstantiateJson(doc, "Templates/Twice");
    ASSERT_NE(yard, nullptr);
    EXPECT_TRUE(log.Contains("Templates/Twice: object id 5 is given to both 'First' and 'Second'"));
    EXPECT_TRUE(log.Contains("Templates/Twice: component id 6 is given twice (on 'First' and 'Second')"));
    auto* second = yard->transform().Find("Second")->gameObject().GetComponent<Probe>();
    EXPECT_EQ(yard->transform().Find("Pointer")->gameObject().GetComponent<Probe>()->buddy.Get(), second);
}

// An override's id names a part of a nested instance in the outer document: the lid's probe (or the lid
// itself) is reachable by reference from outside the crate, and the id counts like any other.
TEST_F(Templates, AnOverrideIdNamesAPartInsideAnInstance) {
    // Id 40 names the lid's probe because its override gives a "component"; 41 has none and names
    // the lid object. Clash uses 41 again, which is reported just as for two plain objects.
    const Json doc = Json::parse(R"({"name": "Yard", "children": [
        {"template": "Templates/Crate", "name": "C", "overrides": [
            {"path": "Lid", "component": "FixtureProbe", "id": 40},
            {"path": "Lid", "id": 41}]},
        {"name": "Pointer", "components": [{"type": "FixtureProbe", "fields": {"buddy": {"ref": 40}, "target": {"ref": 41}}}]},
        {"name": "Clash", "id": 41}]})");
    LogCapture log;
    GameObject* yard = InstantiateJson(doc, "Templates/Named");
    ASSERT_NE(yard, nullptr);
    auto* lid = yard->transform().Find("C/Lid");
    ASSERT_NE(lid, nullptr);
    auto* pointer = yard->transform().Find("Pointer")->gameObject().GetComponent<Probe>();
    EXPECT_EQ(pointer->buddy.Get(), lid->gameObject().GetComponent<Probe>());
    EXPECT_TRUE(log.Contains("Templates/Named: object id 41 is given to both 'Lid' and 'Clash'"));
}

TEST_F(Templates, ARepeatedListOverrideResolvesIntoTheListThatStays) {
    // An empty path means the instance's own root, so both overrides hit the same probe. The lists
    // have one and three entries: replacing leaves 3, appending would leave 4.
    const Json crate = Json::parse(R"({"template": "Templates/Crate", "name": "C", "overrides": [
        {"path": "", "component": "FixtureProbe", "fields": {"crew": [{"ref": 6}]}},
        {"path": "", "component": "FixtureProbe", "fields": {"crew": [{"ref": 6}, {"ref": 6}, {"ref": 6}]}}]})");
    // Nothing refers to component 7, so its token count is the baseline against which the three
    // references to 6 are measured.
    const Json member = Json::parse(R"({"name": "M", "components": [{"type": "FixtureProbe", "id": 6},
                                                                     {"type": "FixtureProbe", "id": 7}]})");
    // A failed ASSERT returns from the lambda only, so the caller goes on to its next block.
    auto check = [](GameObject* crateObject, GameObject* memberObject) {
        ASSERT_NE(crateObject, nullptr);
        ASSERT_NE(memberObject, nullptr);
        auto probes = memberObject->GetComponents<Probe>();
        ASSERT_EQ(probes.size(), 2u);
        auto& crew = crateObject->GetComponent<Probe>()->crew;
        ASSERT_EQ(crew.size(), 3u);
        for (auto& r : crew) EXPECT_EQ(r.Get(), probes[0]);
        // The three in the list, beyond what an unreferenced component holds.
        EXPECT_EQ(probes[0]->LifeToken().use_count(), probes[1]->LifeToken().use_count() + 3);
    };
    {
        Json doc = {{"name", "Yard"}, {"children", Json::array({member, crate})}};
        GameObject* yard = InstantiateJson(doc, "Templates/Repeated");
        ASSERT_NE(yard, nullptr);
        check(&yard->transform().Find("C")->gameObject(), &yard->transform().Find("M")->gameObject());
    }
    {
        // Here the pair are scene roots in document order, M at 0 and C at 1, hence the indices
        // passed to check.
        Json doc = {{"name", "Repeated"}, {"objects", Json::array({member, crate})}};
        Scene* scene = LoadSceneJson(doc, "Repeated");
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->roots().size(), 2u);
        check(scene->roots()[1], scene->roots()[0]);
    }
}

// An outer document adds objects inside a nested instance; they reference the outer document's ids
// and the instance's own parts alike, as a worker's states name the level's stations.
TEST_F(Templates, ChildrenAddedToANestedInstanceUseTheOuterIds) {
    // References cross the instance's border both ways: Added, inside the crate, points out to 21
    // on Post, and Pointer, outside, points in to 22 on Added.
    const Json doc = Json::parse(R"({"name": "Yard", "children": [
        {"name": "Post", "id": 20, "components": [{"type": "FixtureProbe", "id": 21}]},
        {"template": "Templates/Crate", "name": "C", "children": [
            {"name": "Added", "components": [{"type": "FixtureProbe", "id": 22, "fields": {"buddy": {"ref": 21}}}],
             "children": [{"name": "Deeper", "active": false}]}]},
        {"name": "Pointer", "components": [{"type": "FixtureProbe", "fields": {"buddy": {"ref": 22}}}]}]})");
    LogCapture log;
    GameObject* yard = InstantiateJson(doc, "Templates/Added");
    ASSERT_NE(yard, nullptr);
    Transform* added = yard->transform().Find("C/Added");
    ASSERT_NE(added, nullptr);
    auto* probe = added->gameObject().GetComponent<Probe>();
    EXPECT_EQ(probe->buddy.Get(), yard->transform().Find("Post")->gameObject().GetComponent<Probe>());
    EXPECT_EQ(yard->transform().Find("Pointer")->gameObject().GetComponent<Probe>()->buddy.Get(), probe);
    EXPECT_FALSE(added->Find("Deeper")->gameObject().activeSelf());
    EXPECT_TRUE(added->gameObject().activeInHierarchy());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Members of the wrong type are reported and the defaults used; nothing throws.
TEST_F(Templates, MembersOfTheWrongTypeAreReportedAndBuilt) {
    // expected leaves out the document's name, because each case runs through both loaders and the
    // prefix differs: "Templates/Odd: " or "Scenes/Odd: ".
    struct Case {
        const char* json;
        const char* expected;
    };
    for (const Case& c : {
             // The large numbers test ranges, not syntax. 4294967297 is 2^32 + 1 and would turn
             // into id 1 if cut to 32 bits. 1e308 fits a double but not a float, while 2e5 fits a
             // float and fails only the limit of 100000.
             Case{R"({"name": 5})", "field 'name': expected a text"},
             Case{R"({"name": "R", "children": [{"name": ["x"]}]})", "field 'name': expected a text"},
             Case{R"({"name": "R", "active": "yes"})", "field 'active': expected a boolean"},
             Case{R"({"children": [{"template": "Templates/Crate", "overrides": [{"path": 3, "active": false}]}]})",
                  "an override's \"path\" must be a text"},
             Case{R"({"children": [{"template": "Templates/Crate", "overrides": [7]}]})",
                  "an override must be a JSON object"},
             // Event targets get the reference check of every other reference.
             Case{R"({"components": [{"type": "FixtureProbe", "fields": {"onHit": [{"target": {"ref": "3"}, "operation": "Bump"}]}}]})",
                  "field 'FixtureProbe.onHit[0].target': expected a reference {\"ref\": id}"},
             Case{R"({"components": [{"type": "FixtureProbe", "fields": {"onHit": [{"target": {"ref": 2.5}, "operation": "Bump"}]}}]})",
                  "field 'FixtureProbe.onHit[0].target': expected a reference"},
             Case{R"({"components": [{"type": "FixtureProbe", "fields": {"onHit": [{"target": {"ref": 99999999999}, "operation": "Bump"}]}}]})",
                  "field 'FixtureProbe.onHit[0].target': reference id 99999999999 out of range"},
             Case{R"({"components": [{"type": "FixtureProbe", "fields": {"buddy": {"ref": 4294967297}}}]})",
                  "field 'FixtureProbe.buddy': reference id 4294967297 out of range"},
             // A nested template that is no object, and positions no level can hold.
             Case{R"({"children": [{"template": "Templates/AList"}]})",
                  "field 'template': template 'Templates/AList' is not a JSON object"},
             Case{R"({"children": [{"template": "Templates/ANumber"}]})",
                  "field 'template': template 'Templates/ANumber' is not a JSON object"},
             Case{R"({"name": "R", "position": [1e308, 0, 0]})", "field 'position': number out of range"},
             Case{R"({"name": "R", "position": [0, 2e5, 0]})", "field 'position': beyond 100000"},
             Case{R"({"name": "R", "scale": 1e300})", "field 'scale': number out of range"},
         }) {
        SCOPED_TRACE(c.json);
        const Json doc = Json::parse(c.json);
        {
            LogCapture log;
            EXPECT_NE(InstantiateJson(doc, "Templates/Odd"), nullptr);
            EXPECT_TRUE(log.Contains(std::string("Templates/Odd: ") + c.expected)) << c.expected;
        }
        LogCapture log;
        // The same document becomes the single entry of "objects", so its faults now sit on a
        // scene root or below it.
        EXPECT_NE(LoadSceneJson(Json{{"objects", Json::array({doc})}}, "Odd"), nullptr);
        EXPECT_TRUE(log.Contains(std::string("Scenes/Odd: ") + c.expected)) << c.expected;
    }
}

TEST(EnumNames, FlagsAndNames) {
    EXPECT_EQ(EnumToString(fixture::Mode::Fast), "Fast");
    // Needs no starting value, as it is first read after EnumFromString has succeeded.
    fixture::Mode m;
    EXPECT_TRUE(EnumFromString("Slow", m));
    EXPECT_EQ(m, fixture::Mode::Slow);
    EXPECT_FALSE(EnumFromString("Medium", m));
}

}  // namespace
