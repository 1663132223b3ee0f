#pragma once

#include "engine/core/Reflection.h"
#include "game/foundation/save/Saveable.h"

#include <string>
#include <vector>

namespace game {

// One one-time analytics event already sent.
struct GameAnalyticEventRecord {
    std::string Name;
    int LevelNumber = 0;
    int Count = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Name", &GameAnalyticEventRecord::Name);
        r.Field("LevelNumber", &GameAnalyticEventRecord::LevelNumber);
        r.Field("Count", &GameAnalyticEventRecord::Count);
    }
};

// "GameAnalyticEvents".
struct GameAnalyticEventsSave : ISaveComponent {
    std::vector<GameAnalyticEventRecord> EventData;

    template <class R>
    static void Reflect(R& r) {
        r.Field("EventData", &GameAnalyticEventsSave::EventData);
    }
};

// Keeps which one-time analytics events were sent, so they are never sent twice.
class GameAnalyticOneTimeEventsSaver : public SaveableComponent<GameAnalyticEventsSave> {
public:
    template <class R>
    static void Reflect(R& r) {
        SaveableComponent<GameAnalyticEventsSave>::Reflect(r);
    }

    // A copy: the record is encoded on another thread while the router may go on adding events.
    GameAnalyticEventsSave Serialize() override { return save_; }
    void Deserialize(const GameAnalyticEventsSave& record, SaveTime) override { save_ = record; }
    std::string SaveableName() const override { return "GameAnalyticOneTimeEventsSaver"; }

    GameAnalyticEventsSave& Save() { return save_; }

    // Whether the event was met on that level number before. Either way the meeting is recorded (a
    // new entry, or one more on its count) and a save requested.
    bool HaveSavedEvent(int levelNumber, const std::string& eventName);

private:
    GameAnalyticEventsSave save_;
};

}  // namespace game
