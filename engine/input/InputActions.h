#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputAction;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// What an action callback receives.
struct InputCallbackContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vector2 value{0, 0};  // the position for pointer values; (1, 0) pressed / (0, 0) released for buttons
    float time = 0;       // when the change happened (unscaled seconds)
    float startTime = 0;  // when the interaction started
    std::string interaction;
    Vector2 ReadVector2() const { return value; }
    bool ReadButton() const { return value.x > 0.5f; }
};

// "Tap(duration=0.3)" and the like.
struct InputInteraction {
    std::string name;
    std::map<std::string, float> parameters;
    float Parameter(const std::string& key, float fallback) const {
        auto it = parameters.find(key);
        return it == parameters.end() ? fallback : it->second;
    }
    static std::vector<InputInteraction> ParseList(std::string_view text);
};

struct InputBinding {
    std::string id;
    std::string name;
    std::string path;          // "<Pointer>/position", "<Touchscreen>/Press", "<Mouse>/leftButton"
    std::string interactions;  // as written in the map
    std::string processors;
    std::string groups;        // "Touchscreen;Keyboard&mouse"
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    // Whether this binding reads a device of that kind.
    bool Matches(PointerDeviceKind device) const;
    bool ReadsPosition() const;
    bool ReadsButton() const;
    bool InGroup(std::string_view group) const;
};

struct InputDeviceRequirement {
    std::string devicePath;
    bool isOptional = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> devices;
};

class InputActionMap;

// One action of a map: started, performed and canceled callbacks fed by the pointer devices through its
// bindings and interactions.
class InputAction {
public:
    InputAction(std::string name, InputActionType type);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    const std::vector<InputInteraction>& interactions() const { return interactions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    InputActionMap* actionMap() const { return map_; }

    void Enable();
    // Disabling an action in progress reports canceled, so that a press never stays open.
    void Disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }
    bool IsPressed() const { return pressed_; }
    Vector2 ReadVector2() const { return value_; }

    Event<const InputCallbackContext&> started;
    Event<const InputCallbackContext&> performed;
    Event<const InputCallbackContext&> canceled;

private:
    friend class InputActionAsset;
    friend class InputActionMap;
    void Bind(InputSystem& system) {
        system_ = &system;
        systemAlive_ = system.LifeToken();
    }
    InputSystem* System() const { return systemAlive_.expired() ? nullptr : system_; }
    void OnPointer(const PointerEvent& event);
    void OnTick(float now);
    void Press(float time, Vector2 position, const std::string& interaction);
    void Release(float time, Vector2 position, bool cancelled);
    // A tap whose pointer has gone as far as a drag is canceled at once.
    bool LeftTapArea(Vector2 position) const;
    void CheckTapArea(float time, Vector2 position);
    void Raise(Event<const InputCallbackContext&>& event, InputActionPhase phase, float time);
    const InputInteraction* ButtonInteraction() const;
    bool BindingActive(const InputBinding& binding) const;

    std::string name_;
    std::string id_;
    InputActionType type_;
    std::string expectedControlType_;
    bool initialStateCheck_ = false;
    std::vector<InputInteraction> interactions_;
    std::vector<InputBinding> bindings_;
    InputActionMap* map_ = nullptr;
    InputSystem* system_ = nullptr;
    std::weak_ptr<const bool> systemAlive_;

    bool enabled_ = false;
    bool pressed_ = false;  // the bound control is held
    bool pendingInitialCheck_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 value_{0, 0};
    float startTime_ = 0;
    Vector2 pressPosition_{0, 0};
    std::string activeInteraction_;
    Connection pointerConnection_;
    Connection tickConnection_;
};

class InputActionAsset;

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset* asset() const { return asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    InputAction* FindAction(std::string_view nameOrId) const;
    void Enable();
    void Disable();
    bool enabled() const;

private:
    friend class InputActionAsset;
    std::string name_;
    std::string id_;
    InputActionAsset* asset_ = nullptr;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

// A parsed action map document: {"name", "maps": [{"name", "id", "actions": [...], "bindings": [...]}],
// "controlSchemes": [...]}.
class InputActionAsset {
public:
    // Null, with one error line naming the source, when the text is not a valid map document.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, InputSystem& system,
                                                      std::string_view source = "input actions");

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // "Map/Action", or an action name searched in every map.
    InputAction* FindAction(std::string_view path) const;
    const InputControlScheme* FindControlScheme(std::string_view name) const;
    std::vector<InputAction*> AllActions() const;
    std::vector<const InputBinding*> AllBindings() const;
    const InputBinding* FindBinding(std::string_view idOrPath) const;
    InputSystem* system() const { return system_; }

    void Enable();
    void Disable();
    bool enabled() const;

    // Only bindings of this group take part; none means every binding does.
    void SetBindingMask(std::optional<std::string> group) { bindingMask_ = std::move(group); }
    const std::optional<std::string>& bindingMask() const { return bindingMask_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<std::string> bindingMask_;
    InputSystem* system_ = nullptr;
};

}  // namespace engine
