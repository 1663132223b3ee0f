/*
 * Builds live object trees from JSON templates and scenes. A document's root is created switched
 * off, then its components, children and nested templates are added, each nested document with its
 * own Build so that ids stay local to it. One Builder spans the whole nesting and collects the
 * components to inject and the active flags to apply. After a document's deferred references have
 * run, nested roots get their flags, components are injected, and the outermost roots are switched
 * on last. Scenes take the same steps, with one Build shared by all their root objects.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {

// Used when a call passes no injector. It is not owned here, so it must outlive the calls that
// fall back on it.
IInjector* gDefaultInjector = nullptr;
// Counts nested templates only, not the outermost document: 16 levels below it are built and the
// 17th is refused, which also ends a template that contains itself.
constexpr int kMaxNesting = 16;

// Optional members of a node; a value of the wrong type is reported and the default used.
std::string NameOf(const Json& node, LoadContext& ctx) {
    auto it = node.find("name");
    if (it == node.end()) return "GameObject";
    if (it->is_string()) return it->get<std::string>();
    ctx.field = "name";
    ctx.Error("expected a text; the object is named \"GameObject\"");
    ctx.field.clear();
    return "GameObject";
}

// A missing flag means active, so only an explicit false leaves an object off.
bool ActiveOf(const Json& node, LoadContext& ctx) {
    auto it = node.find("active");
    if (it == node.end() || it->is_boolean()) return it == node.end() || it->get<bool>();
    ctx.field = "active";
    ctx.Error("expected a boolean; the object is active");
    ctx.field.clear();
    return true;
}

// One document being built: its local ids and the components made from it, in hierarchy order.
struct Build {
    // The resolvers placed in this context refer back to the maps below, so a Build must stay
    // where it is until its deferred references have run.
    LoadContext ctx;
    std::map<int, GameObject*> objects;
    std::map<int, Component*> components;

    // An id given twice makes every reference to it point at whichever came last, silently: named as
    // an error, and the later one still wins so the rest of the document loads as before.
    void RememberObject(int id, GameObject* go) {
        auto [at, added] = objects.emplace(id, go);
        if (!added) {
            ctx.Error("object id " + std::to_string(id) + " is given to both '" + at->second->name() + "' and '" +
                      go->name() + "'");
            at->second = go;
        }
    }
    void RememberComponent(int id, Component* c) {
        auto [at, added] = components.emplace(id, c);
        if (!added) {
            ctx.Error("component id " + std::to_string(id) + " is given twice (on '" + at->second->gameObject().name() +
                      "' and '" + c->gameObject().name() + "')");
            at->second = c;
        }
    }
};

struct Builder {
    // The pointers are filled in build order and may include components destroyed before
    // injection; Inject checks for that.
    std::vector<Component*> made;  // every component of the whole build, for injection
    int depth = 0;

    // Members that are absent leave the object's current value alone. That lets the same method
    // serve fresh objects, nested instances and overrides, where a node may change only the
    // position.
    void ReadPose(const Json& node, GameObject& go, LoadContext& ctx) {
        struct FieldScope {
            LoadContext& ctx;
            std::string outer;
            FieldScope(LoadContext& c, const char* name) : ctx(c), outer(c.field) { c.field = name; }
            ~FieldScope() { ctx.field = outer; }
        };
        Vector3 v;
        // Restores the caller's field name on every way out, although the code below sets the
        // field twice more for rotation and scale.
        FieldScope position(ctx, "position");
        if (auto it = node.find("position"); it != node.end() && Codec<Vector3>::Read(*it, v, ctx)) {
            // Far beyond any level: physics and navigation would stall on it.
            constexpr float kFarthest = 100000.0f;
            // The limit itself is allowed: 100000 passes and 100000.5 is reported. One axis beyond
            // it rejects the whole position, but rotation and scale are still read.
            if (std::fabs(v.x) > kFarthest || std::fabs(v.y) > kFarthest || std::fabs(v.z) > kFarthest)
                ctx.Error("beyond 100000 on '" + go.name() + "'; the object stays where it was");
            else
                go.transform().SetLocalPosition(v);
        }
        ctx.field = "rotation";
        if (auto it = node.find("rotation"); it != node.end() && Codec<Vector3>::Read(*it, v, ctx))
            go.transform().SetLocalEulerAngles(v);
        ctx.field = "scale";
        if (auto it = node.find("scale"); it != node.end()) {
            float uniform = 1;
            // Scale may be a single number or a vector. The number is tested first so that it does
            // not reach the Vector3 reader, which would be given the wrong shape.
            if (it->is_number()) {
                if (Codec<float>::Read(*it, uniform, ctx)) go.transform().SetLocalScale(Vector3(uniform));
            } else if (Codec<Vector3>::Read(*it, v, ctx)) {
                go.transform().SetLocalScale(v);
            }
        }
    }

    // A bad field is reported and skipped while the others are still applied, so the component can
    // end up partly filled. The result is false if anything failed.
    bool ReadComponentFields(Component& c, const TypeInfoBase& type, const Json& fields, LoadContext& ctx) {
        if (!fields.is_object()) {
            ctx.Error("component fields must be an object");
            return false;
        }
        bool ok = true;
        std::string outer = ctx.field;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // Gives messages the form "Type.field", which names the member even when several
            // components share a field name.
            ctx.field = type.name + "." + it.key();
            const FieldInfo* f = type.FindField(it.key());
            if (!f) {
                ctx.Error("unknown field");
                ok = false;
                continue;
            }
            // The read stands before ok, so short-circuiting cannot skip the remaining fields
            // after a first failure.
            ok = f->read(&c, it.value(), ctx) && ok;
        }
        ctx.field = outer;
        return ok;
    }

    void AddComponents(const Json& node, GameObject& go, Build& b) {
        auto list = node.find("components");
        if (list == node.end()) return;
        if (!list->is_array()) {
            b.ctx.Error("\"components\" must be a list");
            return;
        }
        for (auto& entry : *list) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                b.ctx.Error("a component needs a \"type\"");
                continue;
            }
            std::string typeName = entry["type"].get<std::string>();
            const TypeInfoBase* type = TypeRegistry::Find(typeName);
            // A type can be registered without a factory; it cannot be created from a document and
            // is reported like an unknown one.
            if (!type || !type->factory) {
                b.ctx.field.clear();
                b.ctx.Error("unknown component type '" + typeName + "' on '" + go.name() + "'");
                continue;
            }
            Component* c = go.AddComponent(type->factory());
            // Recorded before the fields are read, so a component with faulty fields is still
            // injected.
            made.push_back(c);
            if (entry.contains("enabled") && entry["enabled"].is_boolean()) c->SetEnabled(entry["enabled"].get<bool>());
            // The id is stored in the current document's Build. Fields may refer to ids that come
            // later, since references are resolved after the whole document has been built.
            if (entry.contains("id") && entry["id"].is_number_integer()) b.RememberComponent(entry["id"].get<int>(), c);
            if (auto f = entry.find("fields"); f != entry.end()) ReadComponentFields(*c, *type, *f, b.ctx);
        }
    }

    // Builds one node (an object or a nested template instance) under parent; null on failure.
    GameObject* BuildNode(const Json& node, Transform* parent, Build& b) {
        if (!node.is_object()) {
            b.ctx.Error("an object must be a JSON object");
            return nullptr;
        }
        GameObject* go = nullptr;
        if (auto t = node.find("template"); t != node.end()) {
            if (!t->is_string()) {
                b.ctx.Error("\"template\" must be a resource path");
                return nullptr;
            }
            // The nested document builds with its own ids and finishes its own deferred references
            // before returning. Only the context for error messages is passed down.
            go = BuildTemplate(t->get<std::string>(), parent, &b.ctx);
            if (!go) return nullptr;
            if (node.contains("name") && node["name"].is_string()) go->SetName(node["name"].get<std::string>());
            // Runs before the outer document's children are added, so override paths search only
            // what the template itself produced.
            ApplyOverrides(node, *go, b);
            // Objects the outer document adds inside the instance (a worker's states, which name the
            // level's own stations); their references are the outer document's.
            if (auto kids = node.find("children"); kids != node.end()) {
                if (!kids->is_array()) b.ctx.Error("\"children\" must be a list");
                else
                    for (auto& child : *kids) BuildNode(child, &go->transform(), b);
            }
        } else {
            go = GameObject::Create(NameOf(node, b.ctx), parent);
            if (!parent) go->SetActive(false);
            AddComponents(node, *go, b);
            if (auto kids = node.find("children"); kids != node.end()) {
                if (!kids->is_array()) b.ctx.Error("\"children\" must be a list");
                else
                    for (auto& child : *kids) BuildNode(child, &go->transform(), b);
            }
        }
        // Comes after the template and its overrides, so a pose on the node itself wins. Without
        // one, the instance keeps the pose it already has.
        ReadPose(node, *go, b.ctx);
        if (node.contains("layer") && node["layer"].is_number_integer()) go->SetLayer(node["layer"].get<int>());
        if (node.contains("tag") && node["tag"].is_string()) go->SetTag(node["tag"].get<std::string>());
        // For a nested template this id names the instance's root in the outer document; the ids
        // inside the template stay unreachable except through overrides.
        if (node.contains("id") && node["id"].is_number_integer()) b.RememberObject(node["id"].get<int>(), go);
        // Activity of the root is settled by the caller once the whole tree exists.
        if (parent && node.contains("active") && node["active"].is_boolean()) go->SetActive(node["active"].get<bool>());
        return go;
    }

    // Overrides change objects inside a nested instance: [{"path": "A/B", "active": false,
    // "position": [...], "component": "Type", "fields": {...}}]. References in them are the outer
    // document's.
    void ApplyOverrides(const Json& node, GameObject& instance, Build& outer) {
        auto list = node.find("overrides");
        if (list == node.end()) return;
        if (!list->is_array()) {
            outer.ctx.Error("\"overrides\" must be a list");
            return;
        }
        // Entries are applied in order, so a later one wins over an earlier one for the same
        // object. A faulty entry is reported and the rest still run.
        for (auto& o : *list) {
            if (!o.is_object()) {
                outer.ctx.Error("an override must be a JSON object");
                continue;
            }
            auto pathIt = o.find("path");
            std::string path = pathIt != o.end() && pathIt->is_string() ? pathIt->get<std::string>() : std::string();
            if (pathIt != o.end() && !pathIt->is_string() && !pathIt->is_null()) {
                outer.ctx.Error("an override's \"path\" must be a text");
                continue;
            }
            // An empty or missing path means the root of the instance.
            Transform* t = path.empty() ? &instance.transform() : instance.transform().Find(path);
            if (!t) {
                outer.ctx.Error("override path '" + path + "' not found in the instance");
                continue;
            }
            GameObject& target = t->gameObject();
            // The pose is applied before the component lookup, so it takes effect even if the
            // named component turns out to be missing.
            ReadPose(o, target, outer.ctx);
            // An id names the overridden object (or, with "component", that component) in the outer
            // document, so its references can reach inside the instance.
            const bool named = o.contains("id") && o["id"].is_number_integer();
            if (named && !o.contains("component")) outer.RememberObject(o["id"].get<int>(), &target);
            if (o.contains("active") && o["active"].is_boolean() && &target != &instance)
                target.SetActive(o["active"].get<bool>());
            // The instance root's flag is only noted here. Setting it now would be undone later,
            // when the root gets the flag from its own document.
            if (&target == &instance && o.contains("active") && o["active"].is_boolean())
                rootActiveOverride[&instance] = o["active"].get<bool>();
            if (!o.contains("component")) continue;
            std::string typeName = o["component"].is_string() ? o["component"].get<std::string>() : "";
            const TypeInfoBase* type = TypeRegistry::Find(typeName);
            Component* c = nullptr;
            // Looks the component up on the target object through its registered type. One entry
            // reaches one component, so changing two on the same object takes two entries.
            if (type && type->getFrom) c = type->getFrom(target);
            if (!c) {
                outer.ctx.Error("override: no component '" + typeName + "' on '" + target.name() + "'");
                continue;
            }
            if (named) outer.RememberComponent(o["id"].get<int>(), c);
            if (o.contains("enabled") && o["enabled"].is_boolean()) c->SetEnabled(o["enabled"].get<bool>());
            if (o.contains("fields")) ReadComponentFields(*c, *type, o["fields"], outer.ctx);
        }
    }

    GameObject* BuildTemplate(const std::string& path, Transform* parent, LoadContext* from = nullptr) {
        // Checked before loading, and every early return comes before the increment below, so
        // depth stays balanced.
        if (depth >= kMaxNesting) {
            Log::Error("Template '{}': nested too deeply (a template that contains itself?)", path);
            return nullptr;
        }
        const Json* doc = Resources::LoadJson(path);
        if (!doc) return nullptr;
        if (!doc->is_object()) {
            // A list or a number would build an empty object that looks like the template.
            if (from) {
                // The outer field name is put back after the message, because the outer document
                // is still being read.
                std::string outer = from->field;
                from->field = "template";
                from->Error("template '" + path + "' is not a JSON object; it is left out");
                from->field = outer;
            } else {
                Log::Error("Template '{}': not a JSON object; it is left out", path);
            }
            return nullptr;
        }
        ++depth;
        // A fresh Build for each nested document: two templates may both use id 1 without
        // clashing. It can live on the stack because BuildDocument runs all deferred references
        // before it returns.
        Build b;
        b.ctx.path = path;
        GameObject* root = BuildDocument(*doc, parent, b);
        --depth;
        return root;
    }

    // The lambdas hold a reference to the Build, not a copy, so they see ids added after this
    // call. An unknown id gives null.
    static void SetResolvers(Build& b) {
        b.ctx.resolveObject = [&b](int id) -> GameObject* {
            auto it = b.objects.find(id);
            return it == b.objects.end() ? nullptr : it->second;
        };
        b.ctx.resolveComponent = [&b](int id) -> Component* {
            auto it = b.components.find(id);
            return it == b.components.end() ? nullptr : it->second;
        };
    }

    GameObject* BuildDocument(const Json& doc, Transform* parent, Build& b) {
        SetResolvers(b);
        // The root is built switched off, so nothing wakes before the whole tree is ready.
        GameObject* root = GameObject::Create(NameOf(doc, b.ctx), parent);
        root->SetActive(false);
        BuildInto(doc, *root, b);
        // The wanted flag is stored, not applied, so the root remains off until Finish or
        // SettleNestedRoots reaches it.
        rootActive[root] = ActiveOf(doc, b.ctx);
        // By now every id of the document is known, so a component may refer to an object that
        // appears further down in the file.
        for (size_t i = 0; i < b.ctx.deferred.size(); ++i) b.ctx.deferred[i]();
        b.ctx.deferred.clear();
        return root;
    }

    // Fills an already created root from its node.
    void BuildInto(const Json& node, GameObject& go, Build& b) {
        // An object's own components come before those of its children, which puts them earlier in
        // the injection order too. Name and active flag are left to the caller.
        AddComponents(node, go, b);
        if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
            for (auto& child : *kids) BuildNode(child, &go.transform(), b);
        ReadPose(node, go, b.ctx);
        if (node.contains("layer") && node["layer"].is_number_integer()) go.SetLayer(node["layer"].get<int>());
        if (node.contains("tag") && node["tag"].is_string()) go.SetTag(node["tag"].get<std::string>());
        if (node.contains("id") && node["id"].is_number_integer()) b.RememberObject(node["id"].get<int>(), &go);
    }

    // Nested roots get their own active flag (or its override) now; the outermost root's is set last.
    void SettleNestedRoots(const std::vector<GameObject*>& outermost) {
        // The map is ordered by address, so the order of this loop is arbitrary. That does no harm
        // while the outermost roots are still off, since nothing under them can wake yet.
        for (auto& [go, active] : rootActive) {
            if (std::find(outermost.begin(), outermost.end(), go) != outermost.end()) continue;
            // An override from the outer document beats the flag in the template's own document.
            auto o = rootActiveOverride.find(go);
            go->SetActive(o != rootActiveOverride.end() ? o->second : active);
        }
    }

    void Inject(IInjector* injector) {
        if (!injector) return;
        // Follows build order and runs while the outermost roots are off, so components have been
        // injected before their tree is switched on.
        for (auto* c : made)
            if (!c->destroyed()) injector->Inject(*c);
    }

    // The active flag each document asks for on its root, held back until the whole build is
    // complete.
    std::map<GameObject*, bool> rootActive;
    std::map<GameObject*, bool> rootActiveOverride;
};

GameObject* Finish(Builder& builder, GameObject* root, IInjector* injector, const InstantiateOptions& options) {
    if (!root) return nullptr;
    // Replaces the position and rotation read from the document. It happens before activation, so
    // components never wake at the document's pose.
    if (options.setPose) root->transform().SetPositionAndRotation(options.position, options.rotation);
    // The order matters: nested flags first, then injection, then the root. Switching the root on
    // earlier would wake components that have not been injected.
    builder.SettleNestedRoots({root});
    builder.Inject(injector ? injector : gDefaultInjector);
    root->SetActive(builder.rootActive.count(root) ? builder.rootActive[root] : true);
    return root;
}

}  // namespace

// The path is only recorded in the context; the document is the one passed in, so generated JSON
// works as well as a file.
GameObject* InstantiateJson(const Json& document, const std::string& path, const InstantiateOptions& options) {
    Builder builder;
    Build b;
    b.ctx.path = path;
    if (!document.is_object()) {
        b.ctx.Error("a template must be a JSON object");
        return nullptr;
    }
    GameObject* root = builder.BuildDocument(document, options.parent, b);
    return Finish(builder, root, options.injector, options);
}

GameObject* Instantiate(const TemplateRef& templateRef, const InstantiateOptions& options) {
    if (templateRef.empty()) {
        Log::Error("Instantiate: no template given");
        return nullptr;
    }
    const Json* doc = Resources::LoadJson(templateRef.path);
    // LoadJson has already reported the reason, so nothing is logged again here.
    if (!doc) return nullptr;
    return InstantiateJson(*doc, templateRef.path, options);
}

GameObject* Instantiate(const std::string& templatePath, Transform* parent, IInjector* injector) {
    InstantiateOptions o;
    o.parent = parent;
    o.injector = injector;
    return Instantiate(TemplateRef{templatePath}, o);
}

Scene* LoadScene(const std::string& name, bool additive, IInjector* injector) {
    const Json* doc = Resources::LoadJson("Scenes/" + name);
    if (!doc) return nullptr;
    return LoadSceneJson(*doc, name, additive, injector);
}

Scene* LoadSceneJson(const Json& document, const std::string& name, bool additive, IInjector* injector) {
    World& world = World::Current();
    std::string path = "Scenes/" + name;
    const Json* doc = &document;
    // Checked before any scene is unloaded, so a malformed document leaves the current scenes as
    // they are.
    if (!doc->is_object()) {
        Log::Error("{}: a scene must be a JSON object", path);
        return nullptr;
    }
    if (!additive)
        for (Scene* s : world.scenes()) world.UnloadScene(*s);
    Scene& previous = world.activeScene();
    bool wasPlaceholder = previous.name() == "Untitled" && previous.roots().empty();
    Scene& scene = world.CreateScene(name);
    // The new scene is made active before its root objects are created without a parent; the final
    // choice of active scene is made at the end.
    world.SetActiveScene(scene);
    // One document: references may cross between the scene's root objects.
    Builder builder;
    Build b;
    b.ctx.path = path;
    Builder::SetResolvers(b);
    std::vector<GameObject*> roots;
    // A scene without "objects" is still created, just empty.
    auto objects = doc->find("objects");
    if (objects != doc->end() && objects->is_array()) {
        for (auto& node : *objects) {
            if (!node.is_object()) {
                b.ctx.Error("a scene object must be a JSON object");
                continue;
            }
            GameObject* root = nullptr;
            if (node.contains("template") && node["template"].is_string()) {
                // A template root gets its flag from the template's document or from an override;
                // a plain root has its own flag recorded below.
                root = builder.BuildNode(node, nullptr, b);
            } else {
                root = GameObject::Create(NameOf(node, b.ctx), nullptr);
                root->SetActive(false);
                builder.BuildInto(node, *root, b);
                builder.rootActive[root] = ActiveOf(node, b.ctx);
            }
            if (root) roots.push_back(root);
        }
    } else if (objects != doc->end()) {
        b.ctx.Error("\"objects\" must be a list");
    }
    // Runs once after all roots exist, so the first object of a scene can refer to the last.
    for (size_t i = 0; i < b.ctx.deferred.size(); ++i) b.ctx.deferred[i]();
    b.ctx.deferred.clear();
    builder.SettleNestedRoots(roots);
    builder.Inject(injector ? injector : gDefaultInjector);
    // Roots wake one by one in document order. When the first wakes, the later ones exist and are
    // injected but are still off.
    for (auto* root : roots) {
        auto o = builder.rootActiveOverride.find(root);
        bool active = o != builder.rootActiveOverride.end() ? o->second
                      : builder.rootActive.count(root)   ? builder.rootActive[root]
                                                         : true;
        root->SetActive(active);
    }
    if (wasPlaceholder) world.UnloadScene(previous);
    else world.SetActiveScene(previous);
    if (wasPlaceholder) world.SetActiveScene(scene);
    return &scene;
}

void SetDefaultInjector(IInjector* injector) { gDefaultInjector = injector; }
IInjector* DefaultInjector() { return gDefaultInjector; }

}  // namespace engine
