#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/TypeName.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace game {

// A pool of scene components of one kind. It grows one object at a time when a spawn finds none free;
// a new object is switched off, a spawn switches it on, a despawn switches it off and puts it back
// under the parent it was created under. Resize and Clear touch free objects only.
//
// Every object is held by a weak reference: objects destroyed behind the pool's back (their scene was
// unloaded, a level took a spawned one down with it) are dropped from the counts instead of being
// touched again.
template <class T>
class CustomMonoMemoryPool {
public:
    using Create = std::function<T*()>;

    explicit CustomMonoMemoryPool(Create create) : create_(std::move(create)) {}

    T* Spawn() {
        Prune();
        T* item = nullptr;
        if (!free_.empty()) {
            item = free_.back().object.Get();
            active_.push_back(std::move(free_.back()));
            free_.pop_back();
        } else {
            Slot made = Make();
            if (!(item = made.object.Get())) return nullptr;
            active_.push_back(std::move(made));
        }
        item->gameObject().SetActive(true);
        return item;
    }

    // False (and one error line) when the object is not out of this pool.
    bool Despawn(T* item) {
        Prune();
        auto it =
            std::find_if(active_.begin(), active_.end(), [item](const Slot& s) { return s.object.Get() == item; });
        if (!item || it == active_.end()) {
            engine::Log::Error("Tried to return a {} to a pool it is not out of", engine::di::TypeName<T>());
            return false;
        }
        Slot slot = std::move(*it);
        active_.erase(it);
        item->gameObject().SetActive(false);
        engine::GameObject* parent = slot.parent.Get();
        // A creation parent that is gone leaves the object where it is rather than loose in some scene.
        if (parent || !slot.hadParent) item->transform().SetParent(parent ? &parent->transform() : nullptr, false);
        free_.push_back(std::move(slot));
        return true;
    }

    // Creates or destroys free objects until exactly count are free.
    void Resize(int count) {
        Prune();
        count = std::max(count, 0);
        while (static_cast<int>(free_.size()) > count) {
            engine::Destroy(&free_.back().object->gameObject());
            free_.pop_back();
        }
        while (static_cast<int>(free_.size()) < count) {
            Slot made = Make();
            if (!made.object) break;  // the factory has already said why
            free_.push_back(std::move(made));
        }
    }
    void Clear() { Resize(0); }

    int NumActive() {
        Prune();
        return static_cast<int>(active_.size());
    }
    int NumInactive() {
        Prune();
        return static_cast<int>(free_.size());
    }

private:
    struct Slot {
        engine::Ref<T> object;
        engine::Ref<engine::GameObject> parent;
        bool hadParent = false;
    };

    Slot Make() {
        T* item = create_ ? create_() : nullptr;
        if (!item) return {};
        engine::Transform* p = item->transform().parent();
        item->gameObject().SetActive(false);
        return Slot{engine::Ref<T>(item), engine::Ref<engine::GameObject>(p ? &p->gameObject() : nullptr),
                    p != nullptr};
    }

    void Prune() {
        auto dead = [](const Slot& s) { return !s.object || s.object->gameObject().destroyed(); };
        std::erase_if(free_, dead);
        std::erase_if(active_, dead);
    }

    Create create_;
    std::vector<Slot> free_;
    std::vector<Slot> active_;
};

}  // namespace game
