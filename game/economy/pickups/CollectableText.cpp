/*
 * Makes, pools and fills the floating count texts. The factory instantiates the template named in
 * the settings, the pool asks the factory for its texts, and OnSpawned places a text over a
 * pick-up and writes the count. Create returns null on each failure, after removing an object it
 * cannot use.
 */
#include "game/economy/pickups/CollectableText.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/economy/pickups/Collectable.h"

#include <string>
#include <utility>

namespace game {

static const engine::ComponentRegistration<CollectableText> STOREYLINE_UNIQUE_NAME(registration)("CollectableText");

void CollectableText::Awake() {
    if (!Text) Text = engine::Ref(gameObject().GetComponentInChildren<engine::Text>(true));
}

CollectableTextFactory::CollectableTextFactory(engine::di::Container& container)
    : CollectableTextFactory(container, container.Resolve<CollectableSettings>()) {}

CollectableText* CollectableTextFactory::Create() {
    const std::string& path = settings_.CollectableTextPrefab.path;
    if (path.empty()) {
        // The exchange sets the flag and yields its old value, so repeated calls, such as the
        // pool's twenty at the start, log the error once.
        if (!std::exchange(reported_, true)) engine::Log::Error("CollectableSettings: no CollectableTextPrefab");
        return nullptr;
    }
    engine::GameObject* made = container_.InstantiatePrefab(path);
    if (!made) return nullptr;  // the engine has named the missing template
    auto* text = made->GetComponentInChildren<CollectableText>(true);
    if (!text) {
        engine::Log::Error("CollectableSettings: template \"{}\" has no CollectableText", path);
        // The instance was already made, so it is destroyed here; otherwise it would stay in the
        // world with no owner.
        engine::Destroy(made);
        return nullptr;
    }
    made->world().DontDestroyOnLoad(*made);
    return text;
}

CollectableTextMemoryPool::CollectableTextMemoryPool(CollectableTextFactory& factory,
                                                     const CollectableSettings& settings)
    : MemoryPool(factory, engine::di::MemoryPoolSettings{kInitialSize}), settings_(settings) {}

CollectableTextMemoryPool::CollectableTextMemoryPool(engine::di::Container& container)
    : CollectableTextMemoryPool(container.Resolve<CollectableTextFactory>(), container.Resolve<CollectableSettings>()) {}

void CollectableTextMemoryPool::OnSpawned(CollectableText& text, Collectable* collectable) {
    // Without a pick-up the text keeps the position and wording of its last use.
    if (!collectable) return;
    text.transform().SetPosition(collectable->transform().position() + settings_.SpawnOffset);
    // The count is read once, here: a pick-up that counts 5 shows "+5", and a later change does
    // not reach the text.
    if (auto* t = text.Text.Get()) t->SetText("+" + std::to_string(collectable->Count()));
}

}  // namespace game
