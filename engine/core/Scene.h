#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A loaded scene: its name and its root objects in order.
class Scene {
public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const {
        if (holes_) Compact();
        return roots_;
    }
    bool isLoaded() const { return loaded_; }
    World& world() const { return world_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    // A removed root leaves a hole, closed on the next read, so destroying many roots stays linear.
    void Compact() const;
    void Add(GameObject& root);
    void Remove(GameObject& root);

    World& world_;
    std::string name_;
    mutable std::vector<GameObject*> roots_;
    mutable size_t holes_ = 0;
    bool loaded_ = true;
};

}  // namespace engine
