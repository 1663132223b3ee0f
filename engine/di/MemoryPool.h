#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/Factory.h"
#include "engine/di/Lifecycle.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine::di {

struct MemoryPoolSettings {
    int InitialSize = 0;
    int MaxSize = INT_MAX;
};

// A pool of reusable T objects spawned with parameters P. It grows by one object when a spawn finds
// none free. For components: a new object is switched off, a spawn switches it on, a despawn switches
// it off and puts it back under the parent it was created under. Resize and Clear touch free objects
// only. Bound as a single, it fills itself to InitialSize when the container initialises it.
template <class T, class... P>
class MemoryPool : public IInitializable {
    static constexpr bool kComponent = std::is_base_of_v<Component, T>;
    using Holder = std::conditional_t<kComponent, Ref<T>, std::unique_ptr<T>>;

public:
    using Create = std::function<Created<T>()>;

    explicit MemoryPool(Create create, MemoryPoolSettings settings = {})
        : create_(std::move(create)), settings_(settings) {}
    MemoryPool(IFactory<T>& factory, MemoryPoolSettings settings = {})
        : MemoryPool([&factory] { return factory.Create(); }, settings) {}
    ~MemoryPool() override = default;

    void Initialize() override { Resize(settings_.InitialSize); }

    T* Spawn(P... params) {
        T* item = nullptr;
        while (!free_.empty() && !item) {
            item = Raw(free_.back());
            if (!item) Forget(free_.back());
            free_.pop_back();
        }
        if (!item) item = Make();
        if (!item) return nullptr;
        active_.push_back(item);
        if constexpr (kComponent) item->gameObject().SetActive(true);
        OnSpawned(*item, params...);
        return item;
    }

    void Despawn(T* item) {
        auto it = std::find(active_.begin(), active_.end(), item);
        if (it == active_.end()) {
            Log::Error("Tried to return an item to the pool of {} that is not out of it", TypeName<T>());
            return;
        }
        active_.erase(it);
        if (!Raw(item)) {
            // Destroyed while it was out: nothing to take back.
            Forget(item);
            return;
        }
        OnDespawned(*item);
        if constexpr (kComponent) {
            item->gameObject().SetActive(false);
            auto p = parents_.find(item);
            GameObject* parent = p == parents_.end() ? nullptr : p->second.Get();
            item->transform().SetParent(parent ? &parent->transform() : nullptr, false);
        }
        free_.push_back(item);
    }

    // Creates or destroys free objects until exactly count are free.
    void Resize(int count) {
        DropDeadFree();
        count = std::clamp(count, 0, settings_.MaxSize);
        while (static_cast<int>(free_.size()) > count) {
            T* item = free_.back();
            free_.pop_back();
            Destroy(item);
        }
        while (static_cast<int>(free_.size()) < count) {
            T* item = Make();
            if (!item) break;
            free_.push_back(item);
        }
    }
    void ExpandBy(int count) { Resize(NumInactive() + count); }
    // Destroys every free object.
    void Clear() { Resize(0); }

    int NumActive() const { return static_cast<int>(active_.size()); }
    // Free objects destroyed behind the pool's back (a scene unload) do not count.
    int NumInactive() const {
        return static_cast<int>(std::count_if(free_.begin(), free_.end(), [this](T* i) { return Raw(i) != nullptr; }));
    }
    int NumTotal() const { return NumActive() + NumInactive(); }
    const MemoryPoolSettings& settings() const { return settings_; }

protected:
    virtual void OnCreated(T&) {}
    virtual void OnSpawned(T&, P...) {}
    virtual void OnDespawned(T&) {}
    virtual void OnDestroyed(T&) {}

private:
    T* Make() {
        Created<T> made = create_();
        T* item = nullptr;
        if constexpr (kComponent) {
            item = made;
            if (!item) return nullptr;
            Transform* parent = item->transform().parent();
            parents_[item] = Ref<GameObject>(parent ? &parent->gameObject() : nullptr);
            item->gameObject().SetActive(false);
            holders_.emplace_back(item);
        } else {
            item = made.get();
            if (!item) return nullptr;
            holders_.push_back(std::move(made));
        }
        OnCreated(*item);
        return item;
    }
    void DropDeadFree() {
        std::erase_if(free_, [this](T* item) {
            if (Raw(item)) return false;
            Forget(item);
            return true;
        });
    }
    void Destroy(T* item) {
        OnDestroyed(*item);
        if constexpr (kComponent) engine::Destroy(&item->gameObject());
        Forget(item);
    }
    void Forget(T* item) {
        if constexpr (kComponent) parents_.erase(item);
        std::erase_if(holders_, [item](const Holder& h) { return Raw(h) == item || !Raw(h); });
    }
    static T* Raw(const Holder& h) {
        if constexpr (kComponent) return h.Get();
        else return h.get();
    }
    T* Raw(T* item) const {
        if constexpr (kComponent) {
            for (auto& h : holders_)
                if (h.Get() == item) return item;
            return nullptr;
        } else {
            return item;
        }
    }

    Create create_;
    MemoryPoolSettings settings_;
    std::vector<Holder> holders_;
    std::vector<T*> free_;
    std::vector<T*> active_;
    std::map<T*, Ref<GameObject>> parents_;  // the parent each object was created under
};

}  // namespace engine::di
