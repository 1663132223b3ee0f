#pragma once

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/di/TypeName.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// The text form of a stored value: bool "True"/"False", integers in decimal, floats in an invariant
// format (at most 7 significant digits, '.' as separator), enumerations by member name, text as is.
template <class T>
struct StoredValueText {
    static std::string Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            if constexpr (engine::NamedEnum<T>) return engine::EnumToString(value);
            else return std::to_string(static_cast<long long>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return fmt::format("{:.7g}", value);
        } else {
            static_assert(std::is_same_v<T, void>, "StoredValue supports bool, numbers, text and enumerations");
        }
    }

    static std::optional<T> Read(std::string_view text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else {
            text = Trim(text);
            if constexpr (std::is_same_v<T, bool>) {
                if (EqualsIgnoringCase(text, "true")) return true;
                if (EqualsIgnoringCase(text, "false")) return false;
                return std::nullopt;
            } else if constexpr (std::is_enum_v<T>) {
                if constexpr (engine::NamedEnum<T>) {
                    T out{};
                    if (engine::EnumFromString(text, out)) return out;
                }
                auto number = ReadNumber<long long>(text);
                if (!number) return std::nullopt;
                return static_cast<T>(*number);
            } else if constexpr (std::is_integral_v<T>) {
                return ReadNumber<T>(text);
            } else if constexpr (std::is_floating_point_v<T>) {
                // Texts written under a culture with a decimal comma read as well.
                std::string copy(text);
                if (copy.find('.') == std::string::npos) std::replace(copy.begin(), copy.end(), ',', '.');
                return ReadNumber<T>(copy);
            }
        }
    }

private:
    template <class N>
    static std::optional<N> ReadNumber(std::string_view text) {
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        N value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
        return value;
    }
    static std::string_view Trim(std::string_view t) {
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
        return t;
    }
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
};

// A small value kept in the preference store under "local:" + key. It restores itself when made
// (writing the default when nothing is stored) and reports the restored value through the change
// callback; every write stores the text and calls back, also when the value is unchanged. A stored text
// that does not convert is logged, replaced by the default and rewritten, so a corrupt entry never
// stops start-up.
template <class T>
class StoredValue {
public:
    using Callback = std::function<void(T)>;

    StoredValue(std::string key, T defaultValue) : StoredValue(std::move(key), Callback{}, std::move(defaultValue)) {}
    StoredValue(std::string key, Callback onValueChanged, T defaultValue)
        : key_(std::move(key)), onValueChanged_(std::move(onValueChanged)), value_(std::move(defaultValue)) {
        Restore();
        if (onValueChanged_) onValueChanged_(value_);
    }

    const T& Value() const { return value_; }
    void SetValue(T value) {
        value_ = std::move(value);
        Write();
        if (onValueChanged_) onValueChanged_(value_);
    }
    StoredValue& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    const std::string& key() const { return key_; }
    std::string FullKey() const { return "local:" + key_; }

private:
    void Restore() {
        auto stored = engine::Prefs::Get(FullKey());
        if (!stored) {
            Write();
            return;
        }
        if (auto converted = StoredValueText<T>::Read(*stored)) {
            value_ = std::move(*converted);
            return;
        }
        engine::Log::Error("Failed to convert type {0} to string", engine::di::FullTypeName(typeid(T)));
        engine::Log::Error("Stored value \"{}\" under \"{}\" is not a {}; using and storing the default \"{}\"",
                           *stored, FullKey(), engine::di::FullTypeName(typeid(T)), StoredValueText<T>::Write(value_));
        Write();
    }
    void Write() { engine::Prefs::SetString(FullKey(), StoredValueText<T>::Write(value_)); }

    std::string key_;
    Callback onValueChanged_;
    T value_;
};

}  // namespace game
