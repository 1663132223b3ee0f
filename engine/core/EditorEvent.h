#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace engine {

// An event wired up in content: a list of {target, operation, argument} calls of registered component
// methods (or "SetActive" on an object), followed by listeners added in code.
class EditorEvent {
public:
    struct Call {
        Ref<GameObject> object;     // the target when it names an object
        Ref<Component> component;   // the target when it names a component
        std::string operation;
        Json argument;
    };

    void Invoke();
    [[nodiscard]] Connection AddListener(std::function<void()> listener) { return listeners_.Subscribe(std::move(listener)); }
    void AddCall(Call call) { calls_.push_back(std::move(call)); }
    const std::vector<Call>& calls() const { return calls_; }
    size_t size() const { return calls_.size() + listeners_.ListenerCount(); }

private:
    friend struct Codec<EditorEvent>;
    std::vector<Call> calls_;
    Event<> listeners_;
};

// [{"target": {"ref": id}, "operation": "Method", "argument": value}, ...]
template <>
struct Codec<EditorEvent> {
    static bool Read(const Json& j, EditorEvent& out, LoadContext& ctx);
    static Json Write(const EditorEvent&) { return Json::array(); }
};

}  // namespace engine
