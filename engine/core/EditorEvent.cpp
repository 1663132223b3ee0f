#include "engine/core/EditorEvent.h"

#include "engine/core/Log.h"

namespace engine {

void EditorEvent::Invoke() {
    for (auto& call : calls_) {
        if (GameObject* go = call.object.Get()) {
            if (call.operation == "SetActive") {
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
    if (j.is_null()) return true;
    if (!j.is_array()) {
        ctx.Error("expected a list of calls");
        return false;
    }
    out.calls_.clear();
    out.calls_.reserve(j.size());
    for (auto& entry : j) {
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_object() ||
            !entry["target"].contains("ref") || !entry.contains("operation") || !entry["operation"].is_string()) {
            ctx.Error("expected {\"target\": {\"ref\": id}, \"operation\": name}");
            return false;
        }
        int id = entry["target"]["ref"].get<int>();
        out.calls_.push_back({{}, {}, entry["operation"].get<std::string>(), entry.value("argument", Json())});
        size_t index = out.calls_.size() - 1;
        std::string field = ctx.field;
        ctx.deferred.push_back([&out, index, id, field, &ctx] {
            auto& call = out.calls_[index];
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
