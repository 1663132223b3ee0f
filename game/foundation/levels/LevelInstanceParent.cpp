/*
 * Creates level areas from templates and keeps at most one as the host's current area. CreateLevel
 * first clears the old area, then asks the factory for a new one under the host's transform. An
 * active sandbox survives both steps and blocks the replacement.
 */
#include "game/foundation/levels/LevelInstanceParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace game {

static const engine::ComponentRegistration<LevelInstanceParent> STOREYLINE_UNIQUE_NAME(registration)("LevelInstanceParent");

LevelAreaBase* LevelAreaFactory::Create(const engine::TemplateRef& levelArea, engine::Transform* parent) {
    if (levelArea.empty()) {
        engine::Log::Error("Level area cannot be created: the level config names no LevelArea template");
        return nullptr;
    }
    engine::GameObject* root = container_.InstantiatePrefab(levelArea.path, parent);
    if (!root) return nullptr;  // the engine has logged what is wrong with the template
    auto* area = root->GetComponent<LevelAreaBase>();
    if (!area) {
        engine::Log::Error("Level area template \"{}\" has no LevelArea on its root", levelArea.path);
        // The object is already in the scene under parent, so it must be removed; area is null
        // here and that is what the caller receives.
        engine::Destroy(root);
    }
    return area;
}

void LevelInstanceParent::Awake() {
    // An area placed in the scene by hand stays only as an active sandbox.
    for (auto* area : gameObject().GetComponentsInChildren<LevelAreaBase>(true)) {
        // The host's own object is skipped, since destroying it would take the host along.
        if (&area->gameObject() == &gameObject()) continue;
        // The first active sandbox found is kept; a second one is destroyed like an ordinary area.
        if (!level_ && area->IsActiveSandBox())
            level_ = engine::Ref(area);
        else
            engine::Destroy(&area->gameObject());
    }
}

bool LevelInstanceParent::HoldsActiveSandBox() const {
    auto* area = level_.Get();
    return area && area->IsActiveSandBox();
}

void LevelInstanceParent::CreateLevel(const LevelConfig& config) {
    CleanUp();
    // CleanUp empties level_ except for an active sandbox, so one still held here means the config
    // is ignored.
    if (HoldsActiveSandBox()) return;
    if (!LevelAreaFactory) {
        engine::Log::Error("LevelInstanceParent has no level area factory: level \"{}\" is not created", config.Name);
        return;
    }
    // A failed creation leaves the host with no area, as the previous one is already gone.
    level_ = engine::Ref(LevelAreaFactory->Create(config.LevelArea, &transform()));
    if (level_) engine::Log::Info("Level area \"{}\" of \"{}\" created", config.LevelArea.path, config.Name);
}

void LevelInstanceParent::CleanUp() {
    auto* area = level_.Get();
    if (!area || area->IsActiveSandBox()) return;
    auto& areaObject = area->gameObject();
    // Completion callbacks of the area's tweens still run before the area goes.
    if (auto* tweens = areaObject.world().FindService<engine::TweenManager>()) {
        tweens->Kill(areaObject, true);
        // Tweens are looked up by target, so those on the transform need a kill of their own.
        tweens->Kill(areaObject.transform(), true);
    }
    engine::Destroy(&areaObject);
    // Cleared so that Level() gives null between levels.
    level_ = nullptr;
}

}  // namespace game
