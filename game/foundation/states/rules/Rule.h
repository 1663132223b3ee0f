#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace game::rules {

class IRule {
public:
    virtual ~IRule() = default;
    virtual bool IsValid() const = 0;
};

// A condition of a rule-driven state machine, authored as a component so that designers compose them.
class Rule : public engine::Component, public IRule {
public:
    // Lets the rule find what it reads; the machine runs it once before the first frame.
    virtual void FindReferences() {}
};

class TrueRule : public Rule {
public:
    bool IsValid() const override { return true; }
};

// Valid while every rule is; an empty list is.
class AndRule : public Rule {
public:
    std::vector<engine::Ref<Rule>> rules;
    bool IsValid() const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("rules", &AndRule::rules);
    }
};

// Valid while at least one rule is; an empty list never is.
class OrRule : public Rule {
public:
    std::vector<engine::Ref<Rule>> rules;
    bool IsValid() const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("rules", &OrRule::rules);
    }
};

// Valid while its rule is not (and while it has none).
class NoRule : public Rule {
public:
    engine::Ref<Rule> rule;
    bool IsValid() const override { return !(rule && rule->IsValid()); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("rule", &NoRule::rule);
    }
};

// Valid once its object has been on for delay seconds of game time. Switching the object on or off
// starts the count again, so on a state's object it measures the time spent in that state.
class DelayRule : public Rule {
public:
    float delay = 0;
    float timer = 0;

    bool IsValid() const override { return delay <= timer; }
    void OnEnable() override { timer = 0; }
    void OnDisable() override { timer = 0; }
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("delay", &DelayRule::delay);
    }
};

}  // namespace game::rules
