#pragma once

#include "engine/di/Lifecycle.h"
#include "game/foundation/values/StoredValue.h"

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
        count_->SetValue(count_->Value() + 1);
    }
    int Count() const override { return count_ ? count_->Value() : 0; }

private:
    std::unique_ptr<StoredValue<int>> count_;
};

}  // namespace game
