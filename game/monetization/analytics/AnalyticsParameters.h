#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// One parameter value of an analytics event.
using AnalyticsValue = std::variant<int, float, bool, std::string>;

// Event parameters: keys in the order they were first added (the services show them in that order),
// values of any of the kinds above. Adding a key that is there overwrites its value in place.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    AnalyticsParameters& Set(std::string key, AnalyticsValue value) {
        for (auto& e : entries_)
            if (e.first == key) return e.second = std::move(value), *this;
        entries_.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    const AnalyticsValue* Find(std::string_view key) const {
        for (const auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const AnalyticsParameters&) const = default;

private:
    std::vector<Entry> entries_;
};

// A value as text: integers and floats in their shortest form, flags "true"/"false".
std::string AnalyticsValueText(const AnalyticsValue& value);

// The package's fluent builder; the game's routers fill AnalyticsParameters directly.
class Parameters {
public:
    Parameters& Add(std::string key, AnalyticsValue value) {
        dictionary_.Set(std::move(key), std::move(value));
        return *this;
    }
    const AnalyticsParameters& Dictionary() const { return dictionary_; }

private:
    AnalyticsParameters dictionary_;
};

}  // namespace game
