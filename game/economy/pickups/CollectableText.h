#pragma once

#include "engine/core/Ref.h"
#include "engine/di/Factory.h"
#include "engine/di/MemoryPool.h"
#include "game/economy/pickups/CollectableAnimationsSettings.h"

namespace engine {
class Text;
namespace di {
class Container;
}
}  // namespace engine

namespace game {

class Collectable;

// The floating "+N" over a collected pick-up.
class CollectableText : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Text", &CollectableText::Text);
    }
    void Awake() override;

    engine::Ref<engine::Text> Text;
};

// Makes the texts from CollectableSettings' template through the container. The texts live as long as
// their pool, across scene loads.
class CollectableTextFactory : public engine::di::IFactory<CollectableText> {
public:
    CollectableTextFactory(engine::di::Container& container, const CollectableSettings& settings)
        : container_(container), settings_(settings) {}
    explicit CollectableTextFactory(engine::di::Container& container);
    // Null, with one error line for the run, when the settings name no template.
    CollectableText* Create() override;

private:
    engine::di::Container& container_;
    const CollectableSettings& settings_;
    bool reported_ = false;
};

// Twenty texts made up front: collecting never creates one.
class CollectableTextMemoryPool : public engine::di::MemoryPool<CollectableText, Collectable*> {
public:
    static constexpr int kInitialSize = 20;
    CollectableTextMemoryPool(CollectableTextFactory& factory, const CollectableSettings& settings);
    explicit CollectableTextMemoryPool(engine::di::Container& container);

protected:
    // Over the pick-up, showing its count as it reads now.
    void OnSpawned(CollectableText& text, Collectable* collectable) override;

private:
    const CollectableSettings& settings_;
};

}  // namespace game
