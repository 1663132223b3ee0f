#pragma once

#include <optional>

namespace game {

// The privacy flags the advert network is given: whether the player consented, and whether the player
// is age-restricted. Unset until given.
class IAdNetworkPrivacy {
public:
    virtual ~IAdNetworkPrivacy() = default;
    virtual std::optional<bool> HasUserConsent() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual std::optional<bool> IsAgeRestrictedUser() const = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
};

// The desktop has no advert network: the flags are kept for the run, for whoever asks.
class KeptAdNetworkPrivacy : public IAdNetworkPrivacy {
public:
    std::optional<bool> HasUserConsent() const override { return consent_; }
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    std::optional<bool> IsAgeRestrictedUser() const override { return restricted_; }
    void SetIsAgeRestrictedUser(bool restricted) override { restricted_ = restricted; }

private:
    std::optional<bool> consent_;
    std::optional<bool> restricted_;
};

}  // namespace game
