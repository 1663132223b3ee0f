#pragma once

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
    const std::vector<GameObject*>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }
    World& world() const { return world_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    World& world_;
    std::string name_;
    std::vector<GameObject*> roots_;
    bool loaded_ = true;
};

}  // namespace engine
