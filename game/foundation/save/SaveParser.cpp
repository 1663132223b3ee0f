/*
 * Converts between the JSON object of a save and the SaveModel the game works with. Write puts out
 * the header, then the known records, then the unknown parts that an earlier Read carried along.
 * Read goes through the members once, sorting them into header, known records and carried parts,
 * and flags refused record values in the model instead of failing. A bad header, by contrast,
 * throws.
 */
#include "game/foundation/save/SaveParser.h"

#include "engine/core/Log.h"
#include "engine/core/JsonText.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/save/Serialization.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <stdexcept>
#include <typeindex>

namespace game {

using engine::Json;

namespace {

// ISO 8601 as JSON writers put dates into text: "2024-05-01T10:00:00(.fff)(Z|+hh:mm)".
bool ParseIsoDate(const std::string& text, SaveTime& out) {
    int y, mo, d, h, mi;
    double s;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return false;
    // %lf takes "1e300" and "nan" too; seconds past a leap second are no date.
    if (!(s >= 0 && s < 61)) return false;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = 0;
    // timegm takes the fields as UTC, so text without a zone counts as UTC. Seconds are added
    // separately because tm holds whole ones only, and they are rounded to the nearest
    // millisecond: 12.3456 adds 12346.
    long long ms = static_cast<long long>(timegm(&tm)) * 1000 + static_cast<long long>(s * 1000.0 + 0.5);
    std::string rest = text.substr(static_cast<size_t>(consumed));
    int oh = 0, om = 0;
    char sign = 0;
    if (!rest.empty() && rest != "Z") {
        if (std::sscanf(rest.c_str(), "%c%2d:%2d", &sign, &oh, &om) != 3 || (sign != '+' && sign != '-')) return false;
        // A plus sign means local time is ahead of UTC, so the offset is taken away: 10:00 at
        // +02:00 subtracts 7200000 ms and gives 08:00 UTC.
        long long offset = (oh * 60LL + om) * 60000LL;
        ms += sign == '+' ? -offset : offset;
    }
    out = SaveTime(std::chrono::milliseconds(ms));
    return true;
}

}  // namespace

Json SaveModelConverter::WriteHeader(const SerializationHeader& header) {
    Json out = Json::object();
    // Milliseconds since the epoch, the same unit ReadHeader takes back from "$date" or from a
    // bare integer.
    out["saveDate"] = bson::Date(header.SaveTimestamp.time_since_epoch().count());
    out["serializationVersion"] = header.Version;
    return out;
}

int SaveModelConverter::ReadVersion(const Json& header) {
    if (!header.is_object()) throw std::runtime_error("the save's header is not an object");
    auto it = header.find("serializationVersion");
    if (it == header.end() || it->is_null()) throw std::runtime_error("the save's header has no serializationVersion");
    if (it->is_number_integer()) {
        long long v = it->get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("serializationVersion out of range");
        return static_cast<int>(v);
    }
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The number must fill the whole text: "12" reads as 12, while "12a" stops early and " 12"
        // does not start, so both throw below. A value too large for int is reported through ec
        // and throws too.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return v;
    }
    throw std::runtime_error("serializationVersion is not a number: " + engine::Excerpt(it->dump()));
}

SerializationHeader SaveModelConverter::ReadHeader(const Json& header) {
    SerializationHeader out;
    out.Version = ReadVersion(header);
    // The current time stands in when saveDate is missing or null; a value that is present but
    // unreadable throws instead.
    out.SaveTimestamp = SaveNow();
    auto it = header.find("saveDate");
    if (it != header.end() && !it->is_null()) {
        if (bson::IsDate(*it))
            out.SaveTimestamp = SaveTime(std::chrono::milliseconds((*it)["$date"].get<long long>()));
        else if (it->is_number_integer())
            out.SaveTimestamp = SaveTime(std::chrono::milliseconds(it->get<long long>()));
        else if (!it->is_string() || !ParseIsoDate(it->get<std::string>(), out.SaveTimestamp))
            throw std::runtime_error("saveDate is not a date: " + engine::Excerpt(it->dump()));
    }
    return out;
}

Json SaveModelConverter::Write(const SaveModel& model) {
    Json out = Json::object();
    out["header"] = WriteHeader(model.Header);
    for (auto& record : model.Components) {
        if (!record) continue;
        const ISaveComponent& held = *record;
        // The lookup uses the dynamic type of the held record; one whose type is not registered is
        // left out without an error.
        const auto* type = SaveRecordTypes::FindByType(std::type_index(typeid(held)));
        if (!type) continue;
        Json written = type->write(*record);
        if (model.Carried)
            if (auto members = model.Carried->Members.find(type->saveName); members != model.Carried->Members.end())
                detail::AddCarried(written, members->second);
        out[type->saveName] = std::move(written);
    }
    if (model.Carried) {
        engine::JsonMembers members(out);
        for (auto it = model.Carried->Records.begin(); it != model.Carried->Records.end(); ++it) {
            // A name already written wins, so a carried copy cannot overwrite the header or a
            // record of the running game.
            bool existed = false;
            Json& slot = members.Slot(it.key(), &existed);
            if (!existed) slot = it.value();
        }
    }
    return out;
}

std::shared_ptr<SaveModel> SaveModelConverter::Read(const Json& object) {
    if (!object.is_object()) return nullptr;
    auto model = std::make_shared<SaveModel>();
    auto carried = std::make_shared<CarriedSaveParts>();
    bool headerRead = false;
    // The vector remembers where each type was first seen, and the map holds its latest record.
    // With members A, B, A the model gets A and then B, and A has the values of the last one.
    std::vector<std::type_index> order;
    std::map<std::type_index, std::shared_ptr<ISaveComponent>> kept;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "header") {
            if (headerRead) throw std::runtime_error("Duplicate header in save file");
            model->Header = ReadHeader(it.value());
            headerRead = true;
            continue;
        }
        const auto* type = SaveRecordTypes::FindByName(it.key());
        if (!type) {
            // A newer build's record: carried through to the next save.
            if (bson::RoundTrips(it.value())) {
                carried->Records[it.key()] = it.value();
            } else {
                engine::Log::Warning("The save's member \"{}\" is no record this build knows and cannot be kept",
                                     engine::Excerpt(it.key(), 80));
            }
            continue;
        }
        auto record = type->create();
        engine::LoadContext ctx;
        ctx.path = "save";
        ctx.field = it.key();
        // A member that does not read is reported and keeps its default; the rest of the record and of
        // the save are kept.
        if (!type->read(it.value(), *record, ctx) || ctx.errors > 0) model->HasRefusals = true;
        // Stays null until the first assignment makes it an object, so null further down means
        // there was nothing unknown to carry.
        Json unknown;
        if (it.value().is_object())
            for (auto m = it.value().begin(); m != it.value().end(); ++m)
                if (!type->knowsMember(m.key())) unknown[m.key()] = m.value();
        // Stored under saveName because Write looks the members up by that name.
        if (!unknown.is_null() && bson::RoundTrips(unknown)) carried->Members[type->saveName] = std::move(unknown);
        if (!kept.count(type->type)) order.push_back(type->type);
        kept[type->type] = std::move(record);
    }
    if (!headerRead) {
        // A damaged name reads exactly like this, so it is never silent.
        engine::Log::Warning("The save has no \"header\"; it is read as unversioned, with the current version");
        model->Header.SaveTimestamp = SaveNow();
        model->Header.Version = Serialization::CurrentVersion();
    }
    for (auto& t : order) model->Components.push_back(kept[t]);
    // A save without a header never sets this, because it was given the current version above.
    model->CameFromNewBuild = model->Header.Version > Serialization::CurrentVersion();
    // Carried stays null when there is nothing to carry, which is what Write tests for.
    if (!carried->Records.empty() || !carried->Members.empty()) model->Carried = std::move(carried);
    return model;
}

}  // namespace game
