// Test helpers of the config extensions and the core tables: the shared table loader, the
// installable sources of the extensions with plain fields, a translation provider that tags texts,
// and a capture of logged errors.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/core/CharacterData.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsActivityPoints.h"
#include "data/core/ConfigsExtensionsPlayer.h"
#include "data/core/ConfigsExtensionsTaskTables.h"
#include "framework/FlintLog.h"
#include "framework/ITranslationProvider.h"
#include "support/TableRows.h"

namespace Orvex::CoreTest {

using TableRows = TestSupport::TableRows;

// The text of id N reads "<tag>:N".
class TaggedTranslation final : public Flint::ITranslationProvider {
public:
    explicit TaggedTranslation(std::string tag) : tag(std::move(tag)) {}
    std::string GetTransResultById(std::int32_t id) override {
        return tag + ":" + std::to_string(id);
    }
    // Tags terms in the same way as ids, so a text shows which provider produced it.
    std::string GetTermTranslation(std::string_view term) override {
        return tag + ":" + std::string(term);
    }
    std::string tag;
};

// The signed-in player as plain fields over a character record.
class FakePlayer final : public Config::ConfigsExtensionsPlayer {
public:
    Data::CharacterData character;
    std::vector<HeroTask> heroTasks;
    platform::DateTime registerTime;
    std::map<std::uint32_t, PointTask> pointTasks;
    std::vector<std::uint32_t> godWordLevels;
    // Empty means that there is no tower state yet, which is different from any floor number.
    std::optional<std::uint32_t> towerBestFloor;
    std::vector<Buff> buffs;

    // Returns the live object, whereas the lists below are returned as copies: a list obtained
    // earlier does not follow later changes to the fields.
    const Data::ICharacterData& Character() const override { return character; }
    std::vector<HeroTask> HeroTasks() const override { return heroTasks; }
    platform::DateTime RegisterTime() const override { return registerTime; }
    // No value means the player has no record of the task; a record with progress 0 is a separate
    // case that the tests also use.
    std::optional<PointTask> GetPointTask(std::uint32_t id) const override {
        auto it = pointTasks.find(id);
        if (it == pointTasks.end())
            return std::nullopt;
        return it->second;
    }
    std::vector<std::uint32_t> GodWordLevels() const override { return godWordLevels; }
    std::optional<std::uint32_t> TowerBestFloor() const override { return towerBestFloor; }
    std::vector<Buff> AllBuffs() const override { return buffs; }
};

// Task tables backed by maps that a test fills and changes at will. A missing guide or growth
// entry is an empty optional that the caller can skip, while a missing kind is thrown as an error.
class FakeTaskTables final : public Config::ConfigsExtensionsTaskTables {
public:
    std::map<std::uint32_t, std::uint32_t> nextGuide;  // guide id -> NextGuide
    std::map<std::uint32_t, HeroGrowthTaskEntry> growthEntries;
    std::map<std::uint32_t, HeroTaskKind> kinds;

    // A stored 0, the end of a chain, is returned as a value. Only an id without an entry gives an
    // empty optional, so callers can tell the two apart.
    std::optional<std::uint32_t> GetNextGuide(std::uint32_t id) const override {
        auto it = nextGuide.find(id);
        if (it == nextGuide.end())
            return std::nullopt;
        return it->second;
    }
    std::optional<HeroGrowthTaskEntry> GetHeroGrowthTaskEntry(std::uint32_t id) const override {
        auto it = growthEntries.find(id);
        if (it == growthEntries.end())
            return std::nullopt;
        return it->second;
    }
    HeroTaskKind GetHeroTaskConfig(std::uint32_t kind) const override {
        auto it = kinds.find(kind);
        if (it == kinds.end())
            throw std::runtime_error("没有类型为" + std::to_string(kind) + "的英雄支线任务条件");
        return it->second;
    }
};

// The activity-point table as plain fields. A kind without tasks gives an empty list, but an id
// without a row throws, so each id listed in byType and looked up needs an entry in tasks.
class FakeActivityPoints final : public Config::ConfigsExtensionsActivityPoints {
public:
    // Both limits are days counted from the player's registration time.
    std::int32_t startDay = 0;
    std::int32_t endDay = 7;
    std::map<std::int32_t, std::vector<std::uint32_t>> byType;
    std::map<std::uint32_t, PointTask> tasks;

    std::int32_t StartDayTime() const override { return startDay; }
    std::int32_t EndDayTime() const override { return endDay; }
    std::vector<std::uint32_t> GetPointTaskByType(std::int32_t type) const override {
        auto it = byType.find(type);
        return it == byType.end() ? std::vector<std::uint32_t>{} : it->second;
    }
    PointTask GetPointTask(std::uint32_t id) const override {
        auto it = tasks.find(id);
        if (it == tasks.end())
            throw std::runtime_error("没有id为" + std::to_string(id) + "的积分活动配置");
        return it->second;
    }
};

// The error lines logged while it lives.
class ErrorLog {
public:
    // The sink captures this object, and SetSink hands back the one it replaces, which is kept for
    // the destructor. Until then, lines go to this sink and are not passed on to the previous one.
    ErrorLog() {
        previous_ = Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                // Lower levels are dropped, so the counts in tests cover errors only. The line is
                // a view, so its text is copied into lines.
                if (level == platform::LogType::Error)
                    lines.emplace_back(line);
            });
    }
    // Puts the earlier sink back. Nested logs have to end in reverse order of creation, as scopes
    // ensure.
    ~ErrorLog() { Flint::FlintLog::SetSink(previous_); }
    // A copy would restore the previous sink in its own destructor while the original was still
    // capturing, and the sink would keep pointing at the original.
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    std::vector<std::string> lines;

private:
    Flint::FlintLog::Sink previous_;
};

// The message of the error a call throws, or "" when it throws none.
template <class F>
std::string ErrorOf(F&& call) {
    // Only exceptions derived from std::exception are turned into text; others pass through to the
    // test. The message is copied into the returned string before the exception object goes away.
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace Orvex::CoreTest
