#include "game/residents/bots/BotsFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/unit/movement/Unit.h"

namespace game {

BotsFactory::BotsFactory(engine::di::Container& container)
    : BotsFactory(container.Resolve<BotsSettings>(), container) {}

Bot* BotsFactory::Create(BotType type, const engine::Vector3& position, engine::Transform* parent) {
    const engine::TemplateRef* prefab = settings_.BotOfType(type);
    if (!prefab) {
        engine::Log::Error("Settings/Game/BotsSettings: no template for bot type {}; no bot is made",
                           engine::EnumToString(type));
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = parent;
    options.injector = &container_;
    options.setPose = true;
    options.position = position;
    engine::GameObject* go = engine::Instantiate(*prefab, options);
    if (!go) return nullptr;
    Bot* bot = go->GetComponent<Bot>();
    if (!bot) {
        engine::Log::Error("Template \"{}\" has no Bot on its root; no bot is made", prefab->path);
        engine::DestroyImmediate(go);
    }
    return bot;
}

}  // namespace game
