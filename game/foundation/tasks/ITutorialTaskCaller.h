#pragma once

namespace game {

// Something the tutorial opens for the length of one step, so it acts for the tutorial only then.
class ITutorialTaskCaller {
public:
    virtual ~ITutorialTaskCaller() = default;
    virtual bool Opened() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace game
