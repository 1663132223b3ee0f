#pragma once

#include "engine/di/Lifecycle.h"
#include "game/foundation/values/StoredValue.h"

#include <limits>
#include <memory>

namespace game {

class ISessionCounterService {
public:
    virtual ~ISessionCounterService() = default;
    // Application starts so far, the current one included.
    virtual int Count() const = 0;
};

// Counts application starts in "local:SessionsCount", once per start when the container initialises.
class SessionCounterService : public ISessionCounterService, public engine::di::IInitializable {
public:
    void Initialize() override {
        count_ = std::make_unique<StoredValue<int>>("SessionsCount", 0);
        // Saturates: a count at the top stays there rather than turning negative.
        int count = count_->Value();
        if (count < std::numeric_limits<int>::max()) count_->SetValue(count + 1);
    }
    int Count() const override { return count_ ? count_->Value() : 0; }

private:
    std::unique_ptr<StoredValue<int>> count_;
};

}  // namespace game
