#include "fuzz/Targets.h"

#include "engine/core/JsonText.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <string_view>

namespace fuzz {

namespace {

using engine::Json;

// Keeps a scene root switched off: the game's components would wake without their services, which
// is not what the loader is tested for.
void SwitchOff(Json& node) {
    if (!node.is_object()) return;
    node["active"] = false;
    if (!node.contains("template")) return;
    Json& overrides = node["overrides"];
    if (!overrides.is_array()) overrides = Json::array();
    overrides.push_back(Json{{"path", ""}, {"active", false}});
}

}  // namespace

int TemplateLoad(const uint8_t* data, size_t size) {
    UseShippedResources();
    QuietLog();
    auto doc = engine::ParseJsonText<Json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    engine::World world;

    // As a template, under a switched-off parent.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    engine::InstantiateOptions options;
    options.parent = &holder->transform();
    engine::InstantiateJson(*doc, "Templates/Fuzz", options);

    // As a scene.
    if (doc->is_object())
        if (auto objects = doc->find("objects"); objects != doc->end() && objects->is_array())
            for (auto& node : *objects) SwitchOff(node);
    engine::LoadSceneJson(*doc, "Fuzz", true, nullptr);
    return 0;
}

}  // namespace fuzz
