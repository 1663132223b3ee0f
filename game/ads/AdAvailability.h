#pragma once

namespace game {

// A switch per advert kind, copied from the config at start; only debug options flip it.
class IAdAvailability {
public:
    virtual ~IAdAvailability() = default;
    virtual bool IsAvailable() const = 0;
    virtual void Toggle(bool value) = 0;
    virtual void ApplyDefault(bool value) = 0;
};
class IInterstitialAvailability : public IAdAvailability {};
class IRewardedAvailability : public IAdAvailability {};

template <class Kind>
class AdAvailabilitySwitch : public Kind {
public:
    explicit AdAvailabilitySwitch(bool initial) : available_(initial) {}
    bool IsAvailable() const override { return available_; }
    void Toggle(bool value) override { available_ = value; }
    void ApplyDefault(bool value) override { available_ = value; }

private:
    bool available_;
};
using InterstitialAvailability = AdAvailabilitySwitch<IInterstitialAvailability>;
using RewardedAvailability = AdAvailabilitySwitch<IRewardedAvailability>;

}  // namespace game
