/*
 * Fires events wired up in content and reads them from JSON. Read stores each call with its
 * operation and argument at once, and a deferred step fills in either its component or its object
 * when the ids can be resolved. Invoke then finds the method by name at each firing, runs the
 * calls in list order and finally calls the listeners added in code. A call that can't be made is
 * skipped, so it doesn't stop the ones after it.
 */
#include "engine/core/EditorEvent.h"

#include "engine/core/Log.h"

namespace engine {

void EditorEvent::Invoke() {
    for (auto& call : calls_) {
        if (GameObject* go = call.object.Get()) {
            if (call.operation == "SetActive") {
                // Only a boolean true activates the object; a missing argument or one of another
                // type counts as false.
                go->SetActive(call.argument.is_boolean() && call.argument.get<bool>());
                continue;
            }
            // An object target means the first of its components that has the method.
            for (auto& c : go->components())
                if (c->typeInfo() && c->typeInfo()->FindMethod(call.operation)) {
                    call.component = Ref<Component>(c.get());
                    break;
                }
            if (!call.component) {
                Log::Error("Editor event: no component of '{}' has a method '{}'", go->name(), call.operation);
                continue;
            }
        }
        Component* c = call.component.Get();
        if (!c) continue;  // the target is gone: nothing to call
        const TypeInfoBase* type = c->typeInfo();
        const MethodInfo* method = type ? type->FindMethod(call.operation) : nullptr;
        // SetEnabled works on a component target without being registered. If the type does
        // register a method of that name, that method is called instead.
        if (call.operation == "SetEnabled" && !method) {
            c->SetEnabled(call.argument.is_boolean() && call.argument.get<bool>());
            continue;
        }
        if (!method) {
            Log::Error("Editor event: {} has no method '{}'", type ? type->name : c->name(), call.operation);
            continue;
        }
        method->call(c, call.argument, nullptr);
    }
    listeners_.Invoke();
}

bool Codec<EditorEvent>::Read(const Json& j, EditorEvent& out, LoadContext& ctx) {
    // Null leaves the existing calls as they are, whereas an empty list removes them. Neither
    // touches the listeners added in code.
    if (j.is_null()) return true;
    if (!j.is_array()) {
        ctx.Error("expected a list of calls");
        return false;
    }
    out.calls_.clear();
    out.calls_.reserve(j.size());
    const std::string outer = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& entry = j[i];
        ctx.field = outer + "[" + std::to_string(i) + "]";
        auto target = entry.is_object() ? entry.find("target") : entry.end();
        auto operation = entry.is_object() ? entry.find("operation") : entry.end();
        if (target == entry.end() || operation == entry.end() || !operation->is_string()) {
            ctx.Error("expected {\"target\": {\"ref\": id}, \"operation\": name}");
            ctx.field = outer;
            return false;
        }
        // Errors about the id then carry a path such as onClick[0].target. The outer path is put
        // back on every way out of the loop body.
        ctx.field += ".target";
        int id = 0;
        if (!ReadReferenceId(*target, id, ctx)) {
            ctx.field = outer;
            return false;
        }
        auto argument = entry.find("argument");
        out.calls_.push_back({{}, {}, operation->get<std::string>(), argument != entry.end() ? *argument : Json()});
        size_t index = out.calls_.size() - 1;
        std::string field = ctx.field;
        ctx.field = outer;
        ctx.deferred.push_back([&out, index, id, field, &ctx] {
            auto& call = out.calls_[index];
            // An id is tried as a component first and as an object second. Which field gets set
            // decides the route in Invoke: an object target is searched for a fitting component at
            // each firing.
            if (Component* c = ctx.resolveComponent ? ctx.resolveComponent(id) : nullptr) call.component = Ref<Component>(c);
            else if (GameObject* go = ctx.resolveObject ? ctx.resolveObject(id) : nullptr) call.object = Ref<GameObject>(go);
            else {
                ctx.field = field;
                ctx.Error("editor event target " + std::to_string(id) + " is unknown");
            }
        });
    }
    return true;
}

}  // namespace engine
