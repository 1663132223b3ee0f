#pragma once

#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// One step of upgrading an older save's JSON object.
class IncrementalSaveConverter {
public:
    virtual ~IncrementalSaveConverter() = default;
    virtual int GoalVersion() const = 0;
    virtual void ConvertInternal(engine::Json& object) = 0;
    virtual bool CanConvertFromVersion(int version) const = 0;
    // The class name shown in the conversion log line.
    virtual std::string Name() const = 0;

    // False without a header; throws when the header has no readable version.
    bool CanConvert(const engine::Json& object) const;
    void Convert(engine::Json& object);
};

class ISaveConverter {
public:
    virtual ~ISaveConverter() = default;
    virtual void AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) = 0;
    virtual engine::Json& ConvertToLatest(engine::Json& object) = 0;
};

class SaveConverter : public ISaveConverter {
public:
    void AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) override;
    // In ascending goal version, equal goals in the order added.
    engine::Json& ConvertToLatest(engine::Json& object) override;

private:
    std::vector<std::shared_ptr<IncrementalSaveConverter>> converters_;
};

// Drops a save older than the version given: every top-level member goes, the header included.
class DropOlderSavesConverter : public IncrementalSaveConverter {
public:
    explicit DropOlderSavesConverter(int minVersionNotToDrop) : minVersionNotToDrop_(minVersionNotToDrop) {}
    int GoalVersion() const override { return minVersionNotToDrop_; }
    void ConvertInternal(engine::Json& object) override { object = engine::Json::object(); }
    bool CanConvertFromVersion(int version) const override { return version < minVersionNotToDrop_; }
    std::string Name() const override { return "DropOlderSavesConverter"; }

protected:
    int minVersionNotToDrop_;
};

// Keeps only the header of a save from a newer build. Not installed: newer saves are read as they are.
class SaveFromNewVersionConverter : public IncrementalSaveConverter {
public:
    explicit SaveFromNewVersionConverter(int currentVersion) : currentVersion_(currentVersion) {}
    int GoalVersion() const override { return currentVersion_ + 1; }
    void ConvertInternal(engine::Json& object) override;
    bool CanConvertFromVersion(int version) const override { return version > currentVersion_; }
    std::string Name() const override { return "SaveFromNewVersionConverter"; }

private:
    int currentVersion_;
};

}  // namespace game
