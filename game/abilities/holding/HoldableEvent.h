#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"

#include <functional>

namespace game {

// An event that content wires up (its calls take no part of the object) and that code listens to with
// the object it concerns.
template <class T>
class ObjectEditorEvent {
public:
    engine::EditorEvent editor;

    void Invoke(T& object) {
        editor.Invoke();
        listeners_.Invoke(object);
    }
    [[nodiscard]] engine::Connection AddListener(std::function<void(T&)> listener) {
        return listeners_.Subscribe(std::move(listener));
    }

private:
    engine::Event<T&> listeners_;
};

class Holdable;
class Jointable;
using HoldableEvent = ObjectEditorEvent<Holdable>;
using JointableEvent = ObjectEditorEvent<Jointable>;

}  // namespace game

template <class T>
struct engine::Codec<game::ObjectEditorEvent<T>> {
    static bool Read(const Json& j, game::ObjectEditorEvent<T>& out, LoadContext& ctx) {
        return Codec<EditorEvent>::Read(j, out.editor, ctx);
    }
    static Json Write(const game::ObjectEditorEvent<T>&) { return Json::array(); }
};
