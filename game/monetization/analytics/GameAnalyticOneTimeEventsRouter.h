#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/monetization/analytics/AnalyticEventsRouter.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

class AnalyticsMap;
class GameAnalyticOneTimeEventsSaver;
class ILevelProvider;
class ISessionCounterService;
class LevelAnalyticsMap;
class LevelInstanceParent;
template <class T>
class IProvider;

// The first time something happens on a level: each event name goes out once per level number for
// the whole install. Names come from the level area's two maps or from the fixed milestone list,
// matched against the reported object's name.
class GameAnalyticOneTimeEventsRouter : public GameTagsEventsRouter {
public:
    GameAnalyticOneTimeEventsRouter() = default;
    explicit GameAnalyticOneTimeEventsRouter(engine::di::Container& container);

    engine::di::SignalBus* SignalBus = nullptr;
    GameAnalyticOneTimeEventsSaver* OneTimeEventsSaver = nullptr;
    ILevelProvider* LevelProvider = nullptr;
    IProvider<LevelInstanceParent>* LevelParent = nullptr;
    ISessionCounterService* SessionCounter = nullptr;

    // The 35 milestone names, in their list order.
    static const std::vector<std::string>& defaultSpecificOneTimeEvents();

    // The event the current level's map names for the object (its pair's key, or its own name when
    // that is a key of the map), sent with "session" added unless it was met on this level number.
    void SendEventFromMap(const engine::GameObject* object, AnalyticsParameters parameters = {});
    // A milestone of the list, by name, unless met on this level number.
    void SendSpecificOneTimeEvent(const std::string& name);
    // Takes the maps of the level area now built.
    void OnLevelReadyToStart();

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void SendFromObservers(const std::string& key);
    int CurrentLevelNumber() const;
    bool Recorded(const std::string& name);
    void SendWithSession(const std::string& name, AnalyticsParameters parameters);
    void MapAndName(const engine::GameObject* object);

    engine::Ref<LevelAnalyticsMap> levelAnalyticsMap_;
    engine::Ref<AnalyticsMap> analyticsMap_;
    engine::Connection analyticsMapConnection_;
    engine::Connections subscriptions_;
};

}  // namespace game
