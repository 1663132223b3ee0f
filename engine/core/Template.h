#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <string>

namespace engine {

class Scene;

// Sets a new component's dependencies before its Awake. The dependency-injection container is one.
class IInjector {
public:
    virtual ~IInjector() = default;
    virtual void Inject(Component& component) = 0;
};

// A reference to an object template by resource path ("Templates/Player").
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

template <>
struct Codec<TemplateRef> {
    static bool Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
        if (j.is_null()) return out.path.clear(), true;
        if (j.is_string()) return out.path = j.get<std::string>(), true;
        if (j.is_object() && j.contains("template") && j["template"].is_string())
            return out.path = j["template"].get<std::string>(), true;
        ctx.Error("expected a template path");
        return false;
    }
    static Json Write(const TemplateRef& t) { return t.path; }
};

struct InstantiateOptions {
    Transform* parent = nullptr;
    IInjector* injector = nullptr;  // null: the world's injector, if any
    bool setPose = false;           // place the root at position / rotation (world values)
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};

// Builds a template's object tree: every component's fields are set, references resolved and
// dependencies injected before any Awake. Null (and one error line naming the path) when the template
// is missing or broken.
GameObject* Instantiate(const TemplateRef& templateRef, const InstantiateOptions& options = {});
GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr, IInjector* injector = nullptr);
// Builds from a document already in memory; path names it in error lines.
GameObject* InstantiateJson(const Json& document, const std::string& path, const InstantiateOptions& options = {});

// Loads "Scenes/<name>" as a new scene; additive keeps the other scenes, otherwise every scene but the
// persistent one is unloaded first. Null on a missing or broken scene file.
Scene* LoadScene(const std::string& name, bool additive = true, IInjector* injector = nullptr);
// The same from a document already in memory.
Scene* LoadSceneJson(const Json& document, const std::string& name, bool additive = true, IInjector* injector = nullptr);

// The injector that templates and scenes use when none is given.
void SetDefaultInjector(IInjector* injector);
IInjector* DefaultInjector();

}  // namespace engine
