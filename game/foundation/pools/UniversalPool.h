#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/Factory.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/TypeName.h"
#include "game/foundation/pools/CustomMonoMemoryPool.h"
#include "game/foundation/pools/CustomPoolable.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// What the level-reset commands need of every pool family, whatever its id and object types.
class IUniversalPool {
public:
    virtual ~IUniversalPool() = default;
    // Destroys every free object of every id; objects that are out stay out.
    virtual void ClearAll() = 0;
    // FillPool with multiplier 1 for each settings entry, in list order.
    virtual void RefillAll() = 0;
};

// A family of pools keyed by id: each id has its own pool of objects made from that id's template, and
// every object taken out is re-initialised from an info record. A family derives from it to name it and,
// in its own Spawn, to hand its objects' end event to DespawnWhen:
//   class EmotionPool : public UniversalPool<EmotionPoolableId, EmotionEmoji, EmotionPoolableReinitializingInfo,
//                                            EmotionPoolSettings> { using UniversalPool::UniversalPool; };
template <class TId, class TPoolable, class TInfo, class TSettings>
class UniversalPool : public engine::di::IInitializable, public IUniversalPool {
    static_assert(std::is_base_of_v<CustomPoolable<TInfo>, TPoolable>,
                  "pooled objects derive from CustomPoolable<TInfo>");

public:
    using IdType = TId;
    using PoolableType = TPoolable;
    using InfoType = TInfo;
    using SettingsType = TSettings;
    using FactoryType = engine::di::IFactory<TPoolable, TId>;
    using Pool = CustomMonoMemoryPool<TPoolable>;

    // Asks the family's factory for an object of one id.
    struct FactoryProxy {
        TId id;
        FactoryType* factory;
        TPoolable* Create() const { return factory->Create(id); }
    };

    UniversalPool(engine::di::Container& container, FactoryType& factory, const TSettings& settings)
        : Container(container), Factory(factory), PoolSettings(settings) {}
    explicit UniversalPool(engine::di::Container& container)
        : UniversalPool(container, container.Resolve<FactoryType>(), container.Resolve<TSettings>()) {}
    ~UniversalPool() override {
        if (holder_) engine::Destroy(holder_.Get());
    }
    UniversalPool(const UniversalPool&) = delete;
    UniversalPool& operator=(const UniversalPool&) = delete;

    // One pool per listed id, in list order; a later entry with the same id replaces the earlier pool.
    // No object is made yet.
    void Initialize() override {
        for (const auto& entry : PoolSettings.settings) {
            auto pool = CreatePool(entry.id);
            if (auto* slot = FindPool(entry.id))
                *slot = std::move(pool);
            else
                pools.emplace_back(entry.id, std::move(pool));
        }
    }

    // An object of the id, switched on and re-initialised; null (with an error line) when the id has no
    // pool or no object could be made.
    virtual TPoolable* Spawn(const TId& id, const TInfo& info) {
        Pool* pool = PoolOf(id, "spawn");
        TPoolable* item = pool ? pool->Spawn() : nullptr;
        if (item) item->Reinitialize(info);
        return item;
    }

    void Despawn(const TId& id, TPoolable* item) {
        DropEndHandler(item);
        if (Pool* pool = PoolOf(id, "despawn")) pool->Despawn(item);
    }

    // Leaves the id's pool with exactly multiplier times its entry's initial size free.
    void FillPool(const TId& id, int multiplier) {
        Pool* pool = PoolOf(id, "fill");
        const auto* entry = PoolSettings.Find(id);
        if (pool && entry) pool->Resize(multiplier * entry->memoryPoolSettings.InitialSize);
    }

    void ClearAll() override {
        for (auto& [id, pool] : pools) pool->Clear();
    }

    void RefillAll() override {
        for (const auto& entry : PoolSettings.settings) FillPool(entry.id, 1);
    }

    // The id's pool, or null when the settings do not list the id.
    Pool* Find(const TId& id) {
        auto* slot = FindPool(id);
        return slot ? slot->get() : nullptr;
    }

protected:
    // Free objects wait under one holder kept across scene loads, since the family lives for the whole run.
    virtual std::unique_ptr<Pool> CreatePool(const TId& id) {
        FactoryProxy proxy{id, &Factory};
        return std::make_unique<Pool>([this, proxy] {
            TPoolable* item = proxy.Create();
            if (item && !item->transform().parent())
                if (engine::GameObject* holder = Holder()) item->transform().SetParent(&holder->transform(), false);
            return item;
        });
    }

    // For a family's Spawn: the first time the object's end event fires after this spawn, `before` runs
    // (putting a body to sleep, switching a collider off) and the object goes back to the id's pool. A
    // repeated end event, or one after the object was returned some other way, does nothing.
    template <class... A>
    void DespawnWhen(const TId& id, TPoolable* item, engine::Event<A...>& endEvent,
                     std::function<void(TPoolable&)> before = {}) {
        if (!item) return;
        DropEndHandler(item);
        engine::Ref<TPoolable> ref(item);
        endHandlers_.emplace_back(ref, endEvent.Subscribe([this, id, ref, before](A...) {
            TPoolable* target = ref.Get();
            if (!target) return;
            DropEndHandler(target);
            if (before) before(*target);
            if (Pool* pool = PoolOf(id, "despawn")) pool->Despawn(target);
        }));
    }

    std::vector<std::pair<TId, std::unique_ptr<Pool>>> pools;
    engine::di::Container& Container;
    FactoryType& Factory;
    const TSettings& PoolSettings;

private:
    std::unique_ptr<Pool>* FindPool(const TId& id) {
        for (auto& [key, pool] : pools)
            if (key == id) return &pool;
        return nullptr;
    }

    Pool* PoolOf(const TId& id, const char* what) {
        Pool* pool = Find(id);
        if (!pool) {
            // Once per id: a missing entry is a content fault that would otherwise repeat every frame.
            bool reported = false;
            for (const auto& r : reported_) reported = reported || r == id;
            if (!reported) {
                reported_.push_back(id);
                engine::Log::Error("{}: cannot {} an id that its settings {} do not list",
                                   engine::di::TypeName<TPoolable>(), what, engine::di::TypeName<TSettings>());
            }
        }
        return pool;
    }

    engine::GameObject* Holder() {
        if (!holder_ && engine::World::HasCurrent()) {
            auto* go = engine::GameObject::Create(engine::di::TypeName<TPoolable>() + " pool");
            engine::World::Current().DontDestroyOnLoad(*go);
            holder_ = engine::Ref<engine::GameObject>(go);
        }
        return holder_.Get();
    }

    void DropEndHandler(TPoolable* item) {
        std::erase_if(endHandlers_, [item](const auto& h) { return !h.first || h.first.Get() == item; });
    }

    engine::Ref<engine::GameObject> holder_;
    std::vector<TId> reported_;
    // Owned here, so no handler outlives the family.
    std::vector<std::pair<engine::Ref<TPoolable>, engine::Connection>> endHandlers_;
};

}  // namespace game
