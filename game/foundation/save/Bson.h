#pragma once

#include "engine/core/Reflection.h"

#include <string>
#include <string_view>

namespace game {

// The save's BSON codec over the engine's JSON. A UTC date-time has no JSON type of its own; it is
// held in the JSON as {"$date": <milliseconds since the epoch>} and written as a BSON date-time.
// Integers that fit 32 bits are written as int32, others as int64; floats as double.
namespace bson {

// Throws std::runtime_error for a non-object root or a key the format cannot hold.
std::string FromJson(const engine::Json& object);
// Reads one document from the front of the data; throws std::runtime_error when it is not a
// well-formed document or holds a type the save never writes.
engine::Json ToJson(std::string_view data);

// Whether the value, written into a save and read back, is the same value: what a save carries for a
// newer build must never make the whole save unwritable.
bool RoundTrips(const engine::Json& value);

engine::Json Date(long long millisecondsSinceEpoch);
bool IsDate(const engine::Json& value);

}  // namespace bson
}  // namespace game
