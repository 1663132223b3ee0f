#pragma once

#include "game/foundation/values/StoredValue.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// A developer switch or action a module offers to the debug panel. Values live in the preferences,
// under the option's name.
class IDebugOption {
public:
    virtual ~IDebugOption() = default;
    // Reads the stored value and reports it to the option's callback.
    virtual void Init() = 0;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

protected:
    std::string name_;
};

// A slider between Min and Max.
class FloatOption : public IDebugOption {
public:
    FloatOption() = default;
    FloatOption(std::string name, float min, float max, float defaultValue, std::function<void(float)> onValueChanged)
        : Min(min), Max(max), Default(defaultValue), OnValueChanged(std::move(onValueChanged)) {
        SetName(std::move(name));
    }

    void Init() override;
    float Value() const { return stored_ ? stored_->Value() : Default; }
    // Clamped to the range (a value that is no number becomes the default), stored, then reported.
    void SetValue(float value);

    float Min = 0;
    float Max = 1;
    float Default = 0;
    std::function<void(float)> OnValueChanged;

private:
    float Clamped(float value) const;
    std::unique_ptr<StoredValue<float>> stored_;
};

// An on/off switch.
class ToggleOption : public IDebugOption {
public:
    ToggleOption() = default;
    ToggleOption(std::string name, bool defaultValue, std::function<void(bool)> onValueChanged)
        : Default(defaultValue), OnValueChanged(std::move(onValueChanged)) {
        SetName(std::move(name));
    }

    void Init() override;
    bool Value() const { return stored_ ? stored_->Value() : Default; }
    void SetValue(bool value);

    bool Default = false;
    std::function<void(bool)> OnValueChanged;

private:
    std::unique_ptr<StoredValue<bool>> stored_;
};

// A group of named buttons; it keeps no value.
class InvokableOption : public IDebugOption {
public:
    struct NamedInvocation {
        std::string Name;
        std::function<void()> OnInvoked;
    };

    InvokableOption() = default;
    InvokableOption(std::string name, std::vector<NamedInvocation> invocations)
        : InvocationsList(std::move(invocations)) {
        SetName(std::move(name));
    }

    void Init() override {}

    std::vector<NamedInvocation> InvocationsList;
};

// The options of one kind, in the order they were offered. Each is initialised as it is added.
template <class T>
class DebugOptions {
public:
    void AddOption(std::shared_ptr<T> option) {
        if (!option) return;
        option->Init();
        Options.push_back(std::move(option));
    }
    std::vector<std::shared_ptr<T>> Options;
};

class FloatOptions : public DebugOptions<FloatOption> {};
class ToggleOptions : public DebugOptions<ToggleOption> {};
class InvokableOptions : public DebugOptions<InvokableOption> {};

// Where every module hands its debug options.
class DebugOptionsRouter {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&DebugOptionsRouter::floatOptions_)
            .Inject(&DebugOptionsRouter::toggleOptions_)
            .Inject(&DebugOptionsRouter::invokableOptions_);
    }

    DebugOptionsRouter() = default;
    DebugOptionsRouter(FloatOptions& f, ToggleOptions& t, InvokableOptions& i)
        : floatOptions_(&f), toggleOptions_(&t), invokableOptions_(&i) {}

    void AddOption(std::shared_ptr<FloatOption> option) {
        if (floatOptions_) floatOptions_->AddOption(std::move(option));
    }
    void AddOption(std::shared_ptr<ToggleOption> option) {
        if (toggleOptions_) toggleOptions_->AddOption(std::move(option));
    }
    void AddOption(std::shared_ptr<InvokableOption> option) {
        if (invokableOptions_) invokableOptions_->AddOption(std::move(option));
    }

private:
    FloatOptions* floatOptions_ = nullptr;
    ToggleOptions* toggleOptions_ = nullptr;
    InvokableOptions* invokableOptions_ = nullptr;
};

}  // namespace game

namespace engine::di {
class Container;
}

namespace game {

// Binds the three lists and the router as single instances, unless they are bound already.
void BindDebugOptions(engine::di::Container& container);

}  // namespace game
