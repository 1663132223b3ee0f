#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BuildingLevel;
class CollectablesPalette;

// A temporary builder bot as its spawners set it to work.
class IBuilderBot {
public:
    virtual ~IBuilderBot() = default;
    virtual engine::GameObject& Object() = 0;
    // Its section and pick-up searchers look only at this floor.
    virtual void WorkOn(BuildingLevel& floor) = 0;
    // Where its money bag delivers; none keeps the money in the bag.
    virtual void DeliverMoneyTo(CollectablesPalette* palette) = 0;
};

// Makes the worker bots. The temporary builder bot is placed at, and parented to, its floor's bot place.
class IBotsFactory {
public:
    virtual ~IBotsFactory() = default;
    virtual IBuilderBot* CreateBuilderBot(engine::Transform& place) = 0;
};

}  // namespace game
