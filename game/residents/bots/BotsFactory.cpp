/*
 * Turns a bot type into a live bot. The settings give the template, its document is read to see
 * that the root carries a Bot, and only then is it instantiated with the container as injector.
 * CanCreate applies the same two tests without building or logging, so it can be asked freely
 * before Create.
 */
#include "game/residents/bots/BotsFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "game/unit/movement/Unit.h"

namespace game {

namespace {

// Read from the document before anything is built: a template that is no bot (the player's, say) is
// never brought to life by a bot grant.
bool RootIsBot(const std::string& path, int depth = 0) {
    // A document that names another template is judged by that one alone; its own components are
    // not looked at. The walk gives up once depth passes 8, so templates that name each other in a
    // circle end in false instead of endless recursion.
    const engine::Json* doc = engine::Resources::LoadJson(path);
    if (!doc || !doc->is_object() || depth > 8) return false;
    if (auto nested = doc->find("template"); nested != doc->end() && nested->is_string())
        return RootIsBot(nested->get<std::string>(), depth + 1);
    auto components = doc->find("components");
    if (components == doc->end() || !components->is_array()) return false;
    for (const auto& c : *components)
        if (c.is_object() && c.value("type", "") == "Bot") return true;
    return false;
}

}  // namespace

bool BotsFactory::CanCreate(BotType type) const {
    const engine::TemplateRef* prefab = settings_.BotOfType(type);
    return prefab && RootIsBot(prefab->path);
}

BotsFactory::BotsFactory(engine::di::Container& container)
    : BotsFactory(container.Resolve<BotsSettings>(), container) {}

Bot* BotsFactory::Create(BotType type, const engine::Vector3& position, engine::Transform* parent) {
    const engine::TemplateRef* prefab = settings_.BotOfType(type);
    if (!prefab) {
        engine::Log::Error("Settings/Game/BotsSettings: no template for bot type {}; no bot is made",
                           engine::EnumToString(type));
        return nullptr;
    }
    // A missing template has been reported by the resources already.
    if (!engine::Resources::LoadJson(prefab->path)) return nullptr;
    // This must come before Instantiate: afterwards the wrong object would already be standing in
    // the level, and the GetComponent below would only return null.
    if (!RootIsBot(prefab->path)) {
        engine::Log::Error("Template \"{}\" has no Bot on its root; no bot is made", prefab->path);
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = parent;
    options.injector = &container_;
    options.setPose = true;
    options.position = position;
    engine::GameObject* go = engine::Instantiate(*prefab, options);
    if (!go) return nullptr;
    return go->GetComponent<Bot>();
}

}  // namespace game
