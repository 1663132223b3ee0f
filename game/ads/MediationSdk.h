#pragma once

#include <functional>
#include <string>

namespace game {

// What the game needs of the advert-mediation library. The library exists only on phones; a phone build
// binds it behind this interface, and nothing here knows its types. Its callbacks may come on any
// thread, before or after the call that caused them returns.

enum class MediationAdKind { Interstitial, Rewarded, Banner };

enum class MediationCallback {
    SdkInitialized,
    Loaded,
    LoadFailed,
    DisplayFailed,
    Displayed,
    Clicked,
    Hidden,
    RewardReceived,
    RevenuePaid,
    Collapsed,
    Expanded,
};

// The impression data the library hands with a callback.
struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;
};

struct MediationError {
    int Code = 0;
    std::string Message;
};

struct MediationEvent {
    MediationCallback Callback = MediationCallback::SdkInitialized;
    MediationAdKind Kind = MediationAdKind::Interstitial;
    MediationAdInfo Info;
    MediationError Error;
};

class IMediationSdk {
public:
    using Listener = std::function<void(const MediationEvent&)>;
    virtual ~IMediationSdk() = default;

    // Where every callback goes; an empty listener stops them. The library may still be calling the
    // previous listener on another thread while this returns.
    virtual void SetListener(Listener listener) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    // The country code of the library's configuration, "" before it is known.
    virtual std::string CountryCode() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    // A banner at the bottom centre of the screen, with a background of the given colour.
    virtual void CreateBottomBanner(const std::string& adUnitId) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace game
