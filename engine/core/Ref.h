#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Shared by an engine object and every handle to it; flips once when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

// A weak handle to a scene object or component. Once the object is destroyed the handle compares equal
// to null, so code never touches a destroyed object through it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : object_(other.object_), life_(other.life_) {}

    T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* object = nullptr) {
        object_ = object;
        life_ = object ? object->LifeToken() : nullptr;
    }

    // Casts to a related type; null when the object is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <class U>
    friend class Ref;
    T* object_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
