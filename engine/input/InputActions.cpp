/*
 * Loads action maps from JSON and turns pointer events and clock ticks into started, performed and
 * canceled callbacks. FromJson builds a tree in which the asset owns maps, maps own actions and
 * actions own their bindings, with raw pointers leading back up. An action listens to nothing
 * until Enable connects it to the input system; from then on OnPointer handles positions and
 * presses, while OnTick handles what depends on elapsed time. Both report through Raise, which
 * sets the phase that the next event is judged by. A handler may disable its action during a
 * callback, so enabled_ is checked again between started and performed.
 */
#include "engine/input/InputActions.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The casts matter because std::tolower is undefined for negative char values, which non-ASCII
// bytes can be.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// "<Layout>/control" split in two; an empty layout when the path has no angle brackets.
std::pair<std::string_view, std::string_view> SplitPath(std::string_view path) {
    // Both results are views into path, so the caller's string must outlive them.
    // "<Mouse>/leftButton" has its '>' at index 6 and gives "Mouse" and "leftButton"; without a
    // closing '>' the whole text is taken as the control.
    std::string_view layout, control = path;
    if (!path.empty() && path.front() == '<') {
        auto close = path.find('>');
        if (close != std::string_view::npos) {
            layout = path.substr(1, close - 1);
            control = path.substr(close + 1);
        }
    }
    if (!control.empty() && control.front() == '/') control.remove_prefix(1);
    return {layout, control};
}

// Durations in seconds, used when ButtonInteraction finds nothing or its interaction has no
// "duration" parameter.
constexpr float kDefaultTapTime = 0.2f;
constexpr float kDefaultHoldTime = 0.4f;

}  // namespace

// Reads a comma-separated list, one item per pass, with i at the start of the next item. For
// "Tap(duration=0.3),Hold" the first pass stores Tap with its parameter and moves i from 0 to 18,
// past the comma; the second takes Hold up to the end of the text.
std::vector<InputInteraction> InputInteraction::ParseList(std::string_view text) {
    std::vector<InputInteraction> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('(', i), comma = text.find(',', i);
        InputInteraction item;
        // A parenthesis belongs to this item only if it comes before the next comma: in
        // "Press,Hold(duration=1)" the first item is plain Press.
        if (open != std::string_view::npos && (comma == std::string_view::npos || open < comma)) {
            item.name = std::string(Trim(text.substr(i, open - i)));
            size_t close = text.find(')', open);
            // An unclosed argument list runs to the end of the text; i then lands past the end and
            // the loop stops.
            if (close == std::string_view::npos) close = text.size();
            std::string_view args = text.substr(open + 1, close - open - 1);
            size_t a = 0;
            while (a <= args.size()) {
                size_t next = args.find(',', a);
                auto part = Trim(args.substr(a, next == std::string_view::npos ? std::string_view::npos : next - a));
                auto eq = part.find('=');
                if (eq != std::string_view::npos) {
                    // std::stof throws on text that is not a number or is out of range. The right
                    // side of the assignment is evaluated first, so a failed parameter leaves no
                    // entry in the map, and the rest of the list is still read.
                    try {
                        item.parameters[std::string(Trim(part.substr(0, eq)))] =
                            std::stof(std::string(Trim(part.substr(eq + 1))));
                    } catch (const std::exception&) {
                        Log::Warning("Input interaction '{}' has an unreadable parameter '{}'", item.name, part);
                    }
                }
                if (next == std::string_view::npos) break;
                a = next + 1;
            }
            i = close + 1;
            if (i < text.size() && text[i] == ',') ++i;
        } else {
            size_t end = comma == std::string_view::npos ? text.size() : comma;
            item.name = std::string(Trim(text.substr(i, end - i)));
            i = end + 1;
        }
        // Empty items, as from a doubled or leading comma, are dropped here.
        if (!item.name.empty()) out.push_back(std::move(item));
    }
    return out;
}

// "Pointer" covers every device kind. A path with another layout, or with none, matches no device,
// so its binding stays in the list but never reacts.
bool InputBinding::Matches(PointerDeviceKind device) const {
    auto layout = SplitPath(path).first;
    if (EqualsNoCase(layout, "Pointer")) return true;
    if (EqualsNoCase(layout, "Touchscreen")) return device == PointerDeviceKind::Touchscreen;
    if (EqualsNoCase(layout, "Mouse")) return device == PointerDeviceKind::Mouse;
    return false;
}

bool InputBinding::ReadsPosition() const { return EqualsNoCase(SplitPath(path).second, "position"); }

bool InputBinding::ReadsButton() const {
    auto control = SplitPath(path).second;
    return EqualsNoCase(control, "press") || EqualsNoCase(control, "leftButton") ||
           EqualsNoCase(control, "primaryTouch/press");
}

// Walks the semicolon-separated list and compares whole trimmed entries, so "Touch" is not found
// in "Touchscreen;Keyboard&mouse". Unlike layouts and controls, groups are compared with case. A
// binding without groups belongs to none.
bool InputBinding::InGroup(std::string_view group) const {
    std::string_view rest = groups;
    while (!rest.empty()) {
        auto semi = rest.find(';');
        if (Trim(rest.substr(0, semi)) == group) return true;
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return false;
}

InputAction::InputAction(std::string name, InputActionType type) : name_(std::move(name)), type_(type) {}

InputAction::~InputAction() = default;

// Without a map, an asset or a mask every binding is active. The mask is read at each use, so a
// change applies from the next event without enabling the action again.
bool InputAction::BindingActive(const InputBinding& binding) const {
    auto* asset = map_ ? map_->asset() : nullptr;
    if (!asset || !asset->bindingMask()) return true;
    return binding.InGroup(*asset->bindingMask());
}

// The first of the three interactions handled here wins, and other names in the action's list are
// passed over. Null lets Press fall back to the binding's own list.
const InputInteraction* InputAction::ButtonInteraction() const {
    for (auto& i : interactions_)
        if (i.name == "Tap" || i.name == "Hold" || i.name == "Press") return &i;
    return nullptr;
}

// Does nothing when already enabled, which prevents a second pair of connections, or when the
// input system is gone. value_ keeps what it held before.
void InputAction::Enable() {
    InputSystem* system = System();
    if (enabled_ || !system) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    pressed_ = false;
    // The check is left to the first tick, so handlers are not called from inside Enable.
    pendingInitialCheck_ = initialStateCheck_;
    pointerConnection_ = system->OnPointer(0, [this](const PointerEvent& e) { OnPointer(e); });
    tickConnection_ = system->OnTick([this](float now) { OnTick(now); });
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Taken before any state is reset. A position action stays in Performed after its first event,
    // so it counts as in progress here even when the pointer is still.
    bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    InputSystem* system = System();
    float now = system ? system->Now() : 0;
    // Cleared before Raise, so that Raise does not move the phase back to Waiting and a handler
    // calling Disable again returns at once.
    enabled_ = false;
    pointerConnection_.Disconnect();
    tickConnection_.Disconnect();
    pressed_ = false;
    pendingInitialCheck_ = false;
    if (inProgress) {
        // Value actions report their last position with the cancel; the other types report zero.
        if (type_ != InputActionType::Value) value_ = {0, 0};
        Raise(canceled, InputActionPhase::Canceled, now);
    }
    phase_ = InputActionPhase::Disabled;
}

// The phase changes before the handlers run, so they see the new one on the action too. The
// context copies value, times and interaction name, so those fields must be set before the call.
void InputAction::Raise(Event<const InputCallbackContext&>& event, InputActionPhase phase, float time) {
    phase_ = phase;
    InputCallbackContext ctx;
    ctx.action = this;
    ctx.phase = phase;
    ctx.value = value_;
    ctx.time = time;
    ctx.startTime = startTime_;
    ctx.interaction = activeInteraction_;
    event.Invoke(ctx);
    // A canceled or completed interaction waits for the next actuation.
    if (enabled_ && phase == InputActionPhase::Canceled) phase_ = InputActionPhase::Waiting;
}

void InputAction::OnPointer(const PointerEvent& event) {
    // Each event is used at most once as a position and once as a button. With both
    // "<Pointer>/press" and "<Mouse>/leftButton" bound, a mouse press matches twice but only the
    // first binding in the list acts.
    bool positionDone = false, buttonDone = false;
    for (auto& binding : bindings_) {
        if (!enabled_) return;  // a handler switched us off
        if (!BindingActive(binding) || !binding.Matches(event.device)) continue;
        if (binding.ReadsPosition() && !positionDone) {
            positionDone = true;
            // A button action keeps its pressed state in value_, so a position must not overwrite
            // it.
            if (type_ == InputActionType::Button) continue;
            // Value actions report changes only, while PassThrough reports every event, even at
            // the same position.
            if (value_ == event.position && type_ != InputActionType::PassThrough) continue;
            value_ = event.position;
            // A real position has arrived, so the check on the next tick is no longer needed.
            pendingInitialCheck_ = false;
            // Only the first position raises started. The phase then stays Performed, so later
            // ones raise performed alone until the action is disabled.
            if (phase_ == InputActionPhase::Waiting) Raise(started, InputActionPhase::Started, event.time);
            if (enabled_) Raise(performed, InputActionPhase::Performed, event.time);
        } else if (binding.ReadsButton() && !buttonDone) {
            buttonDone = true;
            if (event.type == PointerEvent::Type::Down) {
                Press(event.time, event.position, binding.interactions);
            } else if (event.type == PointerEvent::Type::Move) {
                CheckTapArea(event.time, event.position);
            } else if (event.type == PointerEvent::Type::Up) {
                Release(event.time, event.position, false);
            } else if (event.type == PointerEvent::Type::Cancel) {
                Release(event.time, event.position, true);
            }
        }
    }
}

void InputAction::Press(float time, Vector2 position, const std::string& bindingInteractions) {
    // A second Down before the release, such as another finger, does not restart the interaction
    // or move its start point.
    if (pressed_) return;
    pressed_ = true;
    value_ = {1, 0};
    startTime_ = time;
    pressPosition_ = position;
    const InputInteraction* interaction = ButtonInteraction();
    // Declared at this level because interaction may point into it until the end of the method.
    // Later calls rely on activeInteraction_, which holds a copy of the name.
    std::vector<InputInteraction> fromBinding;
    if (!interaction && !bindingInteractions.empty()) {
        fromBinding = InputInteraction::ParseList(bindingInteractions);
        if (!fromBinding.empty()) interaction = &fromBinding.front();
    }
    activeInteraction_ = interaction ? interaction->name : "";
    Raise(started, InputActionPhase::Started, time);
    if (!enabled_) return;
    // Without an interaction, or with Press, the action performs at once. Tap waits for Release
    // and Hold for OnTick.
    if (!interaction || interaction->name == "Press") Raise(performed, InputActionPhase::Performed, time);
}

bool InputAction::LeftTapArea(Vector2 position) const {
    InputSystem* system = System();
    // An unmoved pointer never leaves the area, even with a limit of 0, where the comparison below
    // would be true.
    if (!system || position == pressPosition_) return false;
    float limit = system->tapMaxDistance();
    Vector2 d = position - pressPosition_;
    // Compares squares to avoid a square root. With a limit of 10, an offset of (6, 8) gives 100
    // >= 100 and has left the area.
    return glm::dot(d, d) >= limit * limit;
}

// Raise puts the phase back to Waiting while pressed_ stays true, so further moves cannot cancel
// the same tap again and the coming Release only clears the press.
void InputAction::CheckTapArea(float time, Vector2 position) {
    if (pressed_ && activeInteraction_ == "Tap" && phase_ == InputActionPhase::Started && LeftTapArea(position))
        Raise(canceled, InputActionPhase::Canceled, time);
}

void InputAction::Release(float time, Vector2 position, bool cancelled) {
    if (!pressed_) return;
    // Runs while pressed_ is still set, so that a pointer first seen far away at its release is
    // judged as a drag and not as a tap.
    CheckTapArea(time, position);
    pressed_ = false;
    value_ = {0, 0};
    if (phase_ == InputActionPhase::Waiting) return;  // a tap that already timed out or became a drag
    if (activeInteraction_ == "Tap" && !cancelled && phase_ == InputActionPhase::Started) {
        float duration = kDefaultTapTime;
        if (auto* i = ButtonInteraction()) duration = i->Parameter("duration", kDefaultTapTime);
        // Needed although OnTick also times taps, since the release may arrive before the next
        // tick. With the default 0.2, a press at 1.0 released at 1.15 performs, while one released
        // at 1.25 falls through to canceled.
        if (time - startTime_ <= duration) {
            Raise(performed, InputActionPhase::Performed, time);
            // A completed tap ends here without a canceled callback and is ready for the next
            // press.
            if (enabled_) phase_ = InputActionPhase::Waiting;
            return;
        }
    }
    // Also the normal end of a Press, a finished Hold or a plain button: performed came earlier,
    // and canceled reports the release.
    Raise(canceled, InputActionPhase::Canceled, time);
}

void InputAction::OnTick(float now) {
    InputSystem* system = System();
    // Runs once after Enable and reports where the pointer already is, so a handler need not wait
    // for the first movement. It takes a bound position control that matches the current pointer's
    // device.
    if (pendingInitialCheck_ && system) {
        pendingInitialCheck_ = false;
        if (type_ != InputActionType::Button && (system->hasMouse() || system->hasTouchscreen())) {
            bool bound = std::any_of(bindings_.begin(), bindings_.end(), [&](const InputBinding& b) {
                return b.ReadsPosition() && BindingActive(b) && b.Matches(system->pointer().device);
            });
            if (bound) {
                value_ = system->pointer().position;
                if (phase_ == InputActionPhase::Waiting) Raise(started, InputActionPhase::Started, now);
                if (enabled_) Raise(performed, InputActionPhase::Performed, now);
            }
        }
    }
    // Only a press still undecided is timed. Once a Tap is canceled or a Hold performed, the phase
    // is no longer Started, so neither repeats during the same press.
    if (!pressed_ || phase_ != InputActionPhase::Started) return;
    if (activeInteraction_ == "Tap") {
        float duration = kDefaultTapTime;
        if (auto* i = ButtonInteraction()) duration = i->Parameter("duration", kDefaultTapTime);
        // Strictly greater, to agree with Release, which still accepts a tap of exactly this
        // duration.
        if (now - startTime_ > duration) Raise(canceled, InputActionPhase::Canceled, now);
    } else if (activeInteraction_ == "Hold") {
        float duration = kDefaultHoldTime;
        if (auto* i = ButtonInteraction()) duration = i->Parameter("duration", kDefaultHoldTime);
        // With the default 0.4, a press at 2.0 performs on the first tick at or after about 2.4,
        // so the tick rate sets the precision.
        if (now - startTime_ >= duration) Raise(performed, InputActionPhase::Performed, now);
    }
}

// Names ignore case, ids must match exactly, and the first match in document order wins. The check
// for an empty id keeps an empty search text from matching actions that have none. The map keeps
// ownership of the result.
InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (auto& a : actions_)
        if (EqualsNoCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId)) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}
void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}
// True as soon as one action is enabled, so it does not mean that the whole map is.
bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](auto& a) { return a->enabled(); });
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (auto& m : maps_)
        if (EqualsNoCase(m->name(), nameOrId) || (!m->id().empty() && m->id() == nameOrId)) return m.get();
    return nullptr;
}

// The first slash separates map from action, and a miss in the named map does not lead to a search
// of the others. Without a slash, the first map holding the name wins.
InputAction* InputActionAsset::FindAction(std::string_view path) const {
    auto slash = path.find('/');
    if (slash != std::string_view::npos) {
        auto* map = FindActionMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (auto& m : maps_)
        if (auto* a = m->FindAction(path)) return a;
    return nullptr;
}

const InputControlScheme* InputActionAsset::FindControlScheme(std::string_view name) const {
    for (auto& s : schemes_)
        if (EqualsNoCase(s.name, name)) return &s;
    return nullptr;
}

std::vector<InputAction*> InputActionAsset::AllActions() const {
    std::vector<InputAction*> out;
    for (auto& m : maps_)
        for (auto& a : m->actions()) out.push_back(a.get());
    return out;
}

// Ordered by map, then by action, not as the bindings stood in the document. The pointers lead
// into the actions' own vectors and last no longer than the asset.
std::vector<const InputBinding*> InputActionAsset::AllBindings() const {
    std::vector<const InputBinding*> out;
    for (auto* a : AllActions())
        for (auto& b : a->bindings()) out.push_back(&b);
    return out;
}

// Id and path are compared exactly, case included. Several bindings can share a path, in which
// case the first in AllBindings order is returned.
const InputBinding* InputActionAsset::FindBinding(std::string_view idOrPath) const {
    for (auto* b : AllBindings())
        if ((!b->id.empty() && b->id == idOrPath) || b->path == idOrPath) return b;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}
void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}
bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](auto& m) { return m->enabled(); });
}

// A bad document or a missing "maps" list fails the whole load, while wrong entries further down
// are skipped. The returned actions are all disabled until Enable is called.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, InputSystem& system,
                                                             std::string_view source) {
    using nlohmann::json;
    std::string error;
    auto parsed = ParseJsonText<json>(text, &error);
    if (parsed && !parsed->is_object()) error = "not a JSON object";
    if (!error.empty()) {
        Log::Error("{}: not a readable action map document ({})", source, error);
        return nullptr;
    }
    const json& doc = *parsed;
    // A missing key and a value of the wrong type both read as empty, so such fields do not make
    // the load throw.
    auto str = [](const json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto flag = [](const json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_boolean() && it->get<bool>();
    };
    auto asset = std::unique_ptr<InputActionAsset>(new InputActionAsset());
    asset->system_ = &system;
    asset->name_ = str(doc, "name");
    auto maps = doc.find("maps");
    if (maps == doc.end() || !maps->is_array()) {
        Log::Error("{}: the document has no \"maps\" list", source);
        return nullptr;
    }
    for (auto& m : *maps) {
        if (!m.is_object()) continue;
        auto map = std::make_unique<InputActionMap>(str(m, "name"));
        map->id_ = str(m, "id");
        // The back pointers stay valid because assets and maps live on the heap, so moving their
        // unique_ptr does not move them.
        map->asset_ = asset.get();
        if (auto actions = m.find("actions"); actions != m.end() && actions->is_array()) {
            for (auto& a : *actions) {
                if (!a.is_object()) continue;
                auto typeName = str(a, "type");
                // A missing or unknown type becomes Button.
                auto type = typeName == "Value"         ? InputActionType::Value
                            : typeName == "PassThrough" ? InputActionType::PassThrough
                                                        : InputActionType::Button;
                auto action = std::make_unique<InputAction>(str(a, "name"), type);
                action->id_ = str(a, "id");
                action->expectedControlType_ = str(a, "expectedControlType");
                action->initialStateCheck_ = flag(a, "initialStateCheck");
                action->interactions_ = InputInteraction::ParseList(str(a, "interactions"));
                action->map_ = map.get();
                // Bind also keeps the system's life token, through which System() returns null
                // once the system is gone.
                action->Bind(system);
                map->actions_.push_back(std::move(action));
            }
        }
        // Must follow the actions, since each binding looks up its action in this map. Their order
        // is kept, and OnPointer gives precedence to the earlier one.
        if (auto bindings = m.find("bindings"); bindings != m.end() && bindings->is_array()) {
            for (auto& b : *bindings) {
                if (!b.is_object()) continue;
                // Filled by position, so the values must follow the field order of InputBinding;
                // two swapped strings would still compile.
                InputBinding binding{str(b, "id"),     str(b, "name"),   str(b, "path"),
                                     str(b, "interactions"), str(b, "processors"), str(b, "groups"),
                                     str(b, "action"), flag(b, "isComposite"), flag(b, "isPartOfComposite")};
                auto* action = map->FindAction(binding.action);
                if (!action) {
                    Log::Warning("{}: binding '{}' names an unknown action '{}'", source, binding.path, binding.action);
                    continue;
                }
                action->bindings_.push_back(std::move(binding));
            }
        }
        asset->maps_.push_back(std::move(map));
    }
    // Unlike "maps", this list is optional, and an asset without it is still returned.
    if (auto schemes = doc.find("controlSchemes"); schemes != doc.end() && schemes->is_array()) {
        for (auto& s : *schemes) {
            if (!s.is_object()) continue;
            InputControlScheme scheme{str(s, "name"), str(s, "bindingGroup"), {}};
            if (auto devices = s.find("devices"); devices != s.end() && devices->is_array())
                for (auto& d : *devices)
                    if (d.is_object()) scheme.devices.push_back({str(d, "devicePath"), flag(d, "isOptional")});
            asset->schemes_.push_back(std::move(scheme));
        }
    }
    return asset;
}

}  // namespace engine
