/*
 * Turns a JSON clip document into curves and events, and works out a curve's value at a given
 * time. ParseAnimationClip goes through the document from the top with a Reader, and the first
 * failure sets the caller's error text and ends the parse with null. A curve is baked as soon as
 * its keys are read, so a parsed clip brings its rotation steps along. Evaluate works straight
 * from the keys, for vectors, flags and Euler angles alike; the baked steps serve
 * EvaluateRotation.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

// At most this many degrees on any axis from one baked step to the next: blending two steps so close
// strays from the Euler path by a hundredth of a degree where several axes turn at once, and by far less
// where one does.
constexpr float kBakeStepDegrees = 2;
// Reached at 2048 degrees between two keys; a wider swing gets longer steps instead of more of
// them.
constexpr float kMostBakeSteps = 1024;

}  // namespace

// Two keys may share a time, which makes a jump: between the first and last keys, the later of the
// two holds from that very time on.
Vector3 ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return {0, 0, 0};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than the time. Strictly between the end keys it has a key before it, so
    // next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    if (property == CurveProperty::Active || interpolation == CurveInterpolation::Step) return a.value;
    float span = b.time - a.time;
    // Smooth keys at 1 and 3 seconds, sampled at 1.5: the share 0.25 eases to 0.25 * 0.25 * 2.5,
    // about 0.16.
    const float u = Eased(span > 0 ? (time - a.time) / span : 1);
    return a.value + (b.value - a.value) * u;
}

// Where this returns early turns_ stays empty, and EvaluateRotation then falls back to the Euler
// angles of Evaluate.
void ClipCurve::Bake() {
    turns_.clear();
    stretches_.clear();
    if (property != CurveProperty::Rotation || interpolation == CurveInterpolation::Step || keys.empty()) return;
    auto add = [&](const Vector3& euler) {
        Quaternion q = math::Euler(euler);
        // The same turn either sign: the steps keep one, so that blending two of them takes the short way.
        if (!turns_.empty() && glm::dot(turns_.back(), q) < 0) q = -q;
        turns_.push_back(q);
    };
    // With one key there is no stretch: the single turn answers for any time, before or after it.
    if (keys.size() == 1) return add(keys.front().value);
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        const Vector3 a = keys[k].value, b = keys[k + 1].value;
        const Vector3 d = glm::abs(b - a);
        const float widest = std::max({d.x, d.y, d.z});
        // A swing of 90 degrees takes 45 steps, one of 3 degrees takes 2, and equal keys still
        // take 1. A difference that is not finite has to be caught before the cast to an integer.
        const float steps = std::isfinite(widest) ? std::clamp(std::ceil(widest / kBakeStepDegrees), 1.0f, kMostBakeSteps) : 1;
        const float span = keys[k + 1].time - keys[k].time;
        const auto n = static_cast<uint32_t>(steps);
        // The index is taken before the steps are added. Keys at the same time get a rate of 0,
        // which EvaluateRotation reads as the end of the stretch.
        stretches_.push_back({keys[k].time, span > 0 ? 1 / span : 0, static_cast<uint32_t>(turns_.size()), n});
        // n steps store n + 1 turns, so a key between two stretches is stored twice. The last is b
        // itself, as adding the difference to a could round away from the key.
        for (uint32_t j = 0; j <= n; ++j) add(j == n ? b : a + (b - a) * (static_cast<float>(j) / steps));
    }
}

namespace {

// Refers to the caller's name and error text, so it must not outlive them.
struct Reader {
    const std::string& name;
    std::string& error;
    bool Fail(std::string message) {
        // The first message stays, being closest to the cause. The false it returns lets a reader
        // report and give up in one statement.
        if (error.empty()) error = fmt::format("Animation clip '{}': {}", name, message);
        return false;
    }

    // A flag becomes (1, 0, 0) or (0, 0, 0), and a scale of 2 becomes (2, 2, 2). On failure out
    // may be partly filled, and ReadCurve words the message.
    bool ReadVector(const Json& j, Vector3& out, CurveProperty property) {
        if (property == CurveProperty::Active) {
            if (j.is_boolean()) return out = Vector3(j.get<bool>() ? 1.0f : 0.0f, 0, 0), true;
            return false;
        }
        if (property == CurveProperty::Scale && j.is_number()) return out = Vector3(j.get<float>()), true;
        if (!j.is_array() || j.size() != 3) return false;
        for (int i = 0; i < 3; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return false;
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        return true;
    }

    // A key is {"time": t, "value": v} or [t, v].
    bool ReadKey(const Json& j, ClipKey& key, CurveProperty property) {
        const Json* time = nullptr;
        const Json* value = nullptr;
        if (j.is_array() && j.size() == 2) {
            time = &j[0];
            value = &j[1];
        } else if (j.is_object() && j.contains("time") && j.contains("value")) {
            time = &j["time"];
            value = &j["value"];
        }
        // An item of neither shape leaves both pointers null and fails here too.
        if (!time || !time->is_number() || !value) return false;
        key.time = time->get<float>();
        return std::isfinite(key.time) && key.time >= 0 && ReadVector(*value, key.value, property);
    }

    bool ReadCurve(const Json& j, ClipCurve& curve, size_t index) {
        std::string where = fmt::format("curve {}", index);
        if (!j.is_object()) return Fail(where + " must be an object");
        if (auto p = j.find("path"); p != j.end()) {
            if (!p->is_string()) return Fail(where + ": \"path\" must be a text");
            curve.path = p->get<std::string>();
            where = fmt::format("curve '{}'", curve.path);
        }
        auto prop = j.find("property");
        if (prop == j.end() || !prop->is_string()) return Fail(where + " needs a \"property\"");
        const std::string p = prop->get<std::string>();
        if (p == "position") curve.property = CurveProperty::Position;
        else if (p == "rotation") curve.property = CurveProperty::Rotation;
        else if (p == "scale") curve.property = CurveProperty::Scale;
        else if (p == "active") curve.property = CurveProperty::Active;
        else return Fail(where + ": unknown property '" + p + "'");
        if (auto in = j.find("interpolation"); in != j.end()) {
            // A value that is not text turns into an empty name, and so ends in the unknown
            // interpolation message.
            const std::string i = in->is_string() ? in->get<std::string>() : "";
            if (i == "linear") curve.interpolation = CurveInterpolation::Linear;
            else if (i == "smooth") curve.interpolation = CurveInterpolation::Smooth;
            else if (i == "step") curve.interpolation = CurveInterpolation::Step;
            else return Fail(where + ": unknown interpolation '" + i + "'");
        }
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array() || keys->empty()) return Fail(where + " needs a list of \"keys\"");
        curve.keys.reserve(keys->size());
        for (size_t k = 0; k < keys->size(); ++k) {
            ClipKey key;
            if (!ReadKey((*keys)[k], key, curve.property))
                return Fail(fmt::format("{}: key {} is not [time, {}]", where, k,
                                        curve.property == CurveProperty::Active ? "true or false" : "[x, y, z]"));
            // Equal times pass, for a jump; going back does not, since both ways of sampling rely
            // on the order.
            if (!curve.keys.empty() && key.time < curve.keys.back().time)
                return Fail(fmt::format("{}: key {} comes before the key ahead of it", where, k));
            curve.keys.push_back(key);
        }
        // Comes last because the property and the interpolation decide whether there is anything
        // to bake.
        curve.Bake();
        return true;
    }

    bool ReadEvent(const Json& j, ClipEvent& event, size_t index) {
        if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("function") ||
            !j["function"].is_string())
            return Fail(fmt::format("event {} needs a \"time\" and a \"function\"", index));
        event.time = j["time"].get<float>();
        event.function = j["function"].get<std::string>();
        if (!std::isfinite(event.time) || event.time < 0)
            return Fail(fmt::format("event '{}': the time must not be negative", event.function));
        // Without an argument the event keeps a default Json value.
        if (auto a = j.find("argument"); a != j.end()) event.argument = *a;
        return true;
    }
};

}  // namespace

std::shared_ptr<const AnimationClip> ParseAnimationClip(const Json& json, const std::string& name, std::string& error) {
    Reader r{name, error};
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (!json.is_object()) return r.Fail("expected an object"), nullptr;
    if (auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean()) return r.Fail("\"loop\" must be true or false"), nullptr;
        clip->loop = loop->get<bool>();
    }
    auto curves = json.find("curves");
    if (curves == json.end() || !curves->is_array()) return r.Fail("needs a list of \"curves\""), nullptr;
    clip->curves.resize(curves->size());
    float lastKey = 0;
    for (size_t i = 0; i < curves->size(); ++i) {
        if (!r.ReadCurve((*curves)[i], clip->curves[i], i)) return nullptr;
        // back() is valid here, as ReadCurve refuses an empty list of keys.
        lastKey = std::max(lastKey, clip->curves[i].keys.back().time);
    }
    if (auto events = json.find("events"); events != json.end()) {
        if (!events->is_array()) return r.Fail("\"events\" must be a list"), nullptr;
        clip->events.resize(events->size());
        for (size_t i = 0; i < events->size(); ++i)
            if (!r.ReadEvent((*events)[i], clip->events[i], i)) return nullptr;
        // Stable, so that events at the same time keep the order of the document.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // Without a length the clip ends at its last key; a single pose still lasts a second.
    clip->length = lastKey > 0 ? lastKey : 1;
    if (auto length = json.find("length"); length != json.end()) {
        // Written as not above zero, so that a value that is no number is refused too. A length
        // shorter than the last key is accepted and cuts the clip there.
        if (!length->is_number() || !(length->get<float>() > 0) || !std::isfinite(length->get<float>()))
            return r.Fail("\"length\" must be a number above zero"), nullptr;
        clip->length = length->get<float>();
    }
    return clip;
}

}  // namespace engine
