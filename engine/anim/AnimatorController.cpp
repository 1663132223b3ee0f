/*
 * Builds animator controllers from JSON assets and keeps them, with the clips they load by path,
 * in one shared cache. A load looks in the cache, then reads the document and hands it to a parser
 * that fills a single controller in place: parameters first, then layer by layer the states, the
 * entry state and the transitions. That order matters, because names are turned into indices by
 * searching what has been read so far. The first problem found becomes the controller's error
 * text, and parsing goes on where it can, so callers get a controller to inspect rather than null.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace engine {
namespace {

// The two maps differ on failure: a broken or missing controller is stored with its error, while a
// clip that failed to load is not stored.
struct AnimationCache {
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
};
// The static local is built on first use, so a load that runs during static initialization still
// finds a constructed cache.
AnimationCache& Cache() {
    static AnimationCache cache;
    return cache;
}

// The document of an animation asset, with one line of why not when it cannot be read.
std::optional<Json> ReadDocument(const std::string& path, const char* kind, std::string& error) {
    // The existence check takes the bare path and the read below adds ".json", so messages name
    // the asset the way content refers to it.
    if (!Resources::Exists(path)) {
        error = fmt::format("{} '{}': not found", kind, path);
        return std::nullopt;
    }
    auto text = Resources::LoadText(path + ".json");
    if (!text) {
        error = fmt::format("{} '{}': cannot be read", kind, path);
        return std::nullopt;
    }
    // Json::parse throws on malformed text. Catching it here turns a syntax error into an ordinary
    // error line.
    try {
        return Json::parse(*text);
    } catch (const std::exception& e) {
        error = fmt::format("{} '{}': not valid JSON: {}", kind, path, e.what());
        return std::nullopt;
    }
}

// Returns null when the clip cannot be had. A failed clip stays out of the cache, so the next
// state that names it tries the file again.
std::shared_ptr<const AnimationClip> LoadClip(const std::string& path, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    if (auto doc = ReadDocument(path, "Animation clip", error)) clip = ParseAnimationClip(*doc, path, error);
    if (clip) cache.clips[path] = clip;
    return clip;
}

// False for a missing key, a value that is not a string and an empty name alike; out is then
// untouched, so callers keep their default.
bool ReadName(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

// A value that is not a string comes back as its JSON text, so it reads as an unknown name.
std::string ReadWord(const Json& j, const char* key, std::string fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// An absent key counts as success and leaves out at its default, so callers that must know whether
// the key was there test for it themselves. The finite check is made after conversion to float, so
// a number too large for a float is refused as well.
bool ReadNumber(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<float>())) return false;
    out = it->get<float>();
    return true;
}

// Works directly on the controller it refers to, which must outlive it. Steps append to that
// controller, and later steps look names up in it.
struct Parser {
    AnimatorController& c;

    // Keeps the first problem only: one line per asset.
    void Fail(const std::string& message) {
        if (c.error.empty()) c.error = fmt::format("Animator controller '{}': {}", c.path, message);
    }
    // For lines that already name their asset, as the clip loaders' do; Fail would put the
    // controller's name in front.
    void FailWith(const std::string& line) {
        if (c.error.empty()) c.error = line;
    }

    void Parameters(const Json& doc) {
        auto list = doc.find("parameters");
        if (list == doc.end()) return;
        if (!list->is_array()) return Fail("\"parameters\" must be a list");
        for (auto& p : *list) {
            AnimatorParameter param;
            if (!p.is_object() || !ReadName(p, "name", param.name)) return Fail("a parameter needs a \"name\"");
            // Lookups return the first match, so a second parameter of the same name could not be
            // reached.
            if (c.FindParameter(param.name) >= 0) return Fail("the parameter '" + param.name + "' is listed twice");
            const std::string type = ReadWord(p, "type", "Float");
            if (type == "Float") param.type = AnimatorParameterType::Float;
            else if (type == "Int") param.type = AnimatorParameterType::Int;
            else if (type == "Bool") param.type = AnimatorParameterType::Bool;
            else if (type == "Trigger") param.type = AnimatorParameterType::Trigger;
            else return Fail("the parameter '" + param.name + "' has an unknown type '" + type + "'");
            if (auto d = p.find("default"); d != p.end()) {
                // One float holds the default of each type: true is stored as 1, false as 0, and
                // an int as its float value.
                if (d->is_boolean()) param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                else if (d->is_number()) param.defaultValue = d->get<float>();
                else return Fail("the parameter '" + param.name + "' has a default that is not a value");
            }
            c.parameters.push_back(std::move(param));
        }
    }

    // A string is a resource path and goes through the cache; anything else is parsed as an inline
    // clip that belongs to this use alone. An inline clip in state "Run" of controller "hero" is
    // labelled "hero#Run". On null the reason is already recorded, so callers just stop.
    std::shared_ptr<const AnimationClip> Clip(const Json& j, const std::string& state) {
        if (j.is_string()) {
            std::string error;
            auto clip = LoadClip(j.get<std::string>(), error);
            if (!clip) FailWith(error);
            return clip;
        }
        std::string error;
        auto clip = ParseAnimationClip(j, c.path + "#" + state, error);
        if (!clip) FailWith(error);
        return clip;
    }

    // Fills the state in place. A failure part way leaves the children read so far, and the caller
    // still keeps the state.
    void BlendTree(const Json& j, AnimatorState& state) {
        std::string where = "state '" + state.name + "'";
        std::string parameter;
        if (!j.is_object() || !ReadName(j, "parameter", parameter)) return Fail(where + ": a blend tree needs a \"parameter\"");
        state.blendParameter = c.FindParameter(parameter);
        if (state.blendParameter < 0) return Fail(where + " names an unknown parameter '" + parameter + "'");
        if (c.parameters[static_cast<size_t>(state.blendParameter)].type != AnimatorParameterType::Float)
            return Fail(where + ": the blend parameter '" + parameter + "' is not a float");
        auto children = j.find("children");
        if (children == j.end() || !children->is_array() || children->empty())
            return Fail(where + ": a blend tree needs a list of \"children\"");
        for (auto& child : *children) {
            BlendChild b;
            // The contains checks must come first: operator[] on a const Json requires the key to
            // exist.
            if (!child.is_object() || !child.contains("clip") || !child.contains("threshold") ||
                !child["threshold"].is_number())
                return Fail(where + ": a blend child needs a \"clip\" and a \"threshold\"");
            b.threshold = child["threshold"].get<float>();
            b.clip = Clip(child["clip"], state.name);
            if (!b.clip) return;
            state.blend.push_back(std::move(b));
        }
        // Children may be listed in any order: thresholds 1, 0, 0.5 are stored as 0, 0.5, 1. The
        // stable sort keeps document order among equal thresholds.
        std::stable_sort(state.blend.begin(), state.blend.end(),
                         [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    }

    // A state without a usable name is dropped, while one with a bad speed or clip is kept, so
    // that its name still resolves for the entry and the transitions.
    void State(const Json& j, AnimatorLayer& layer) {
        AnimatorState state;
        if (!j.is_object() || !ReadName(j, "name", state.name))
            return Fail("layer '" + layer.name + "': a state needs a \"name\"");
        for (auto& s : layer.states)
            if (s.name == state.name) return Fail("layer '" + layer.name + "': the state '" + state.name + "' is listed twice");
        if (!ReadNumber(j, "speed", state.speed)) Fail("state '" + state.name + "': \"speed\" must be a number");
        // "clip" wins when both keys are present. With neither, the state has no motion, which is
        // valid.
        if (auto clip = j.find("clip"); clip != j.end()) state.clip = Clip(*clip, state.name);
        else if (auto tree = j.find("blendTree"); tree != j.end()) BlendTree(*tree, state);
        layer.states.push_back(std::move(state));
    }

    // Fail returns void, so "return Fail(...), false" records the problem and then yields false
    // through the comma operator.
    bool Condition(const Json& j, AnimatorCondition& cond, const std::string& where) {
        std::string name;
        if (!j.is_object() || !ReadName(j, "parameter", name)) return Fail(where + ": a condition needs a \"parameter\""), false;
        cond.parameter = c.FindParameter(name);
        if (cond.parameter < 0) return Fail(where + " names an unknown parameter '" + name + "'"), false;
        const auto type = c.parameters[static_cast<size_t>(cond.parameter)].type;
        // A bool or trigger condition may leave out its mode and means If. An int has to spell
        // one, since If is refused by the fit check below.
        const std::string mode = ReadWord(j, "mode", type == AnimatorParameterType::Float ? "" : "If");
        static const std::map<std::string, ConditionMode> modes{
            {"If", ConditionMode::If},         {"IfNot", ConditionMode::IfNot}, {"Equals", ConditionMode::Equals},
            {"NotEqual", ConditionMode::NotEqual}, {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less}};
        auto m = modes.find(mode);
        if (m == modes.end()) return Fail(where + ": unknown condition mode '" + mode + "' on '" + name + "'"), false;
        cond.mode = m->second;
        bool fits = false;
        // A trigger accepts If alone, while a bool can also be tested for being off.
        switch (type) {
            case AnimatorParameterType::Trigger: fits = cond.mode == ConditionMode::If; break;
            case AnimatorParameterType::Bool: fits = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot; break;
            case AnimatorParameterType::Int: fits = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot; break;
            case AnimatorParameterType::Float: fits = cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less; break;
        }
        if (!fits) return Fail(where + ": the condition '" + mode + "' does not fit the parameter '" + name + "'"), false;
        // Without a "threshold" the comparison value stays 0, so a bare Greater is stored as
        // greater than 0.
        if (!ReadNumber(j, "threshold", cond.threshold)) return Fail(where + ": \"threshold\" must be a number"), false;
        return true;
    }

    // Appended only after each check has passed, so a faulty transition is dropped whole. The
    // layer's states must have been read already, which lets a transition lead to a state listed
    // after its source.
    void Transition(const Json& j, AnimatorLayer& layer) {
        std::string from, to;
        if (!j.is_object() || !ReadName(j, "from", from) || !ReadName(j, "to", to))
            return Fail("layer '" + layer.name + "': a transition needs \"from\" and \"to\"");
        const std::string where = "transition '" + from + "' -> '" + to + "'";
        // The layer's index is its distance from the start of c.layers, so the reference must be
        // to an element of that vector. "Any" is reserved as a source: a state with that name can
        // be a target but not a start.
        int source = from == "Any" ? -1 : c.FindState(static_cast<int>(&layer - c.layers.data()), from);
        if (from != "Any" && source < 0) return Fail(where + " starts at an unknown state '" + from + "'");
        AnimatorTransition t;
        t.to = c.FindState(static_cast<int>(&layer - c.layers.data()), to);
        if (t.to < 0) return Fail(where + " leads to an unknown state '" + to + "'");
        if (auto conds = j.find("conditions"); conds != j.end()) {
            if (!conds->is_array()) return Fail(where + ": \"conditions\" must be a list");
            for (auto& cj : *conds) {
                AnimatorCondition cond;
                if (!Condition(cj, cond, where)) return;
                t.conditions.push_back(cond);
            }
        }
        // Presence is tested separately because ReadNumber also succeeds on a missing key. An exit
        // time of 0 is therefore different from none.
        if (j.contains("exitTime")) {
            t.hasExitTime = true;
            if (!ReadNumber(j, "exitTime", t.exitTime) || t.exitTime < 0)
                return Fail(where + ": \"exitTime\" must be a number of zero or more");
        }
        if (!ReadNumber(j, "duration", t.duration) || t.duration < 0)
            return Fail(where + ": \"duration\" must be a number of zero or more");
        // Without either it would fire every frame.
        if (t.conditions.empty() && !t.hasExitTime) return Fail(where + " needs a condition or an exit time");
        // Unknown sources have returned above, so a negative index can only mean "Any" here.
        if (source < 0) layer.anyState.push_back(std::move(t));
        else layer.states[static_cast<size_t>(source)].transitions.push_back(std::move(t));
    }

    void Layers(const Json& doc) {
        auto list = doc.find("layers");
        if (list == doc.end() || !list->is_array() || list->empty()) return Fail("needs a list of \"layers\"");
        c.layers.reserve(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& lj = (*list)[i];
            // The layer is added before its checks, so position i in the document stays index i in
            // c.layers even when a layer is broken.
            c.layers.emplace_back();
            AnimatorLayer& layer = c.layers.back();
            // Defaults for when "weight" is absent: three layers without one get 1, 0 and 0.
            layer.weight = i == 0 ? 1.0f : 0.0f;
            if (!lj.is_object() || !ReadName(lj, "name", layer.name)) {
                Fail(fmt::format("layer {} needs a \"name\"", i));
                continue;
            }
            const std::string blending = ReadWord(lj, "blending", "Override");
            if (blending == "Additive") layer.blending = LayerBlending::Additive;
            else if (blending != "Override") Fail("layer '" + layer.name + "': unknown blending '" + blending + "'");
            if (!ReadNumber(lj, "weight", layer.weight)) Fail("layer '" + layer.name + "': \"weight\" must be a number");
            auto states = lj.find("states");
            if (states == lj.end() || !states->is_array() || states->empty()) {
                Fail("layer '" + layer.name + "' needs a list of \"states\"");
                // The layer stays without states, so its entry index of 0 refers to nothing.
                continue;
            }
            // The whole list is read before the entry and the transitions, as both look states up
            // by name.
            for (auto& s : *states) State(s, layer);
            std::string entry;
            if (ReadName(lj, "entry", entry)) {
                layer.entry = c.FindState(static_cast<int>(i), entry);
                if (layer.entry < 0) {
                    // Replaces the -1 of the failed lookup, so that it is not later used as an
                    // index.
                    layer.entry = 0;
                    Fail("layer '" + layer.name + "' enters an unknown state '" + entry + "'");
                }
            }
            if (auto ts = lj.find("transitions"); ts != lj.end()) {
                if (!ts->is_array()) Fail("layer '" + layer.name + "': \"transitions\" must be a list");
                else
                    for (auto& t : *ts) Transition(t, layer);
            }
        }
    }
};

}  // namespace

// Exact match by linear search. The parser relies on -1 both to spot unknown names and to let a
// new one through.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Layer names are not checked for duplicates; the first match wins.
int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// A layer index out of range gives -1, the same answer as an unknown state.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Clips come in order of first appearance and are told apart by address, so two inline clips with
// equal content both appear. The pointers are borrowed from the states and are valid only while
// something keeps the clips alive.
std::vector<const AnimationClip*> AnimatorController::Clips() const {
    std::vector<const AnimationClip*> out;
    auto add = [&out](const std::shared_ptr<const AnimationClip>& clip) {
        if (clip && std::find(out.begin(), out.end(), clip.get()) == out.end()) out.push_back(clip.get());
    };
    for (auto& layer : layers)
        for (auto& state : layer.states) {
            add(state.clip);
            for (auto& child : state.blend) add(child.clip);
        }
    return out;
}

// Neither logs nor caches the controller. The result is not null even for a bad document, so check
// its error before playing it.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const Json& json, const std::string& path) {
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    Parser p{*c};
    if (!json.is_object()) {
        p.Fail("expected an object");
        return c;
    }
    p.Parameters(json);
    p.Layers(json);
    return c;
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.controllers.find(path); it != cache.controllers.end()) return it->second;
    std::string error;
    std::shared_ptr<const AnimatorController> controller;
    if (auto doc = ReadDocument(path, "Animator controller", error)) {
        controller = ParseAnimatorController(*doc, path);
    } else {
        // A document that could not be read still gives a controller, with no layers or
        // parameters, so callers have an object that carries the reason.
        auto missing = std::make_shared<AnimatorController>();
        missing->path = path;
        missing->error = error;
        controller = missing;
    }
    // Reached only when the cache had no entry. Storing the broken controller below is what keeps
    // later loads from logging again.
    if (!controller->error.empty()) Log::Error("{}", controller->error);
    cache.controllers[path] = controller;
    return controller;
}

// Drops just the cache's own references: controllers and clips still held elsewhere live on
// unchanged, and the next load builds new objects. Both maps are cleared together, since a
// reloaded controller would otherwise pick up the old clips.
void ClearAnimationCache() {
    Cache().controllers.clear();
    Cache().clips.clear();
}

}  // namespace engine
