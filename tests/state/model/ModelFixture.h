// A fresh engine world and player model per test, with the config rules the model reads stood in.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "data/core/CharacterDataTables.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/io/Paths.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"

namespace Orvex::Data::ModelTest {

// Gems 102001..102003 of item type 12, blessing suits of type 20; supporter quality 4 for ids
// from 10; hero ranks of 10 levels; artifacts gain extra buffs from level 5.
class StandInTables final : public CharacterDataTables {
public:
    // Any type other than 12 and 20 has no items and gives an empty list, not an error.
    std::vector<std::uint32_t> GetItemIdsOfType(std::uint32_t type) const override {
        if (type == 12)
            return gems;
        if (type == 20)
            return {104001};
        return {};
    }
    std::vector<std::uint32_t> GetGemsIdBeyondLevel(std::uint32_t level) const override {
        // Levels 0 and 1 return the whole gem list; from level 2 up the answer is always 102003
        // alone, even if a test changes the list.
        return level <= 1 ? gems : std::vector<std::uint32_t>{102003};
    }
    std::uint32_t SupporterQuality(std::uint32_t id) const override { return id >= 10 ? 4 : 2; }
    // Whole hundreds count: quality 4 with 250 exp gives rank 6, and 99 exp adds nothing.
    std::uint32_t GetRankByTotalExp(std::uint32_t quality, std::uint32_t exp) const override {
        return quality + exp / 100;
    }
    std::uint32_t GetHeroMaxRank(std::uint32_t level) const override { return 10 * level; }
    // The id plays no part. The fraction is cut off, not rounded: 95 exp gives rank 9.
    std::uint32_t GetHeroRankByTotalExp(std::uint32_t, double exp) const override {
        return static_cast<std::uint32_t>(exp / 10);
    }
    std::uint32_t ArtifactAddBuffLevel(std::uint32_t) const override { return 5; }

    // Public, so a test can change the gems through the fixture's tables before the model asks for
    // them.
    std::vector<std::uint32_t> gems{102001, 102002, 102003};
};

// Collects the log lines written while it lives.
class LogCapture {
public:
    // Both switches are turned on so that normal lines and warnings are logged whatever the test
    // run had set; exchange hands back the old values for the destructor.
    LogCapture() {
        normal_ = Flint::FlintLog::LogNormal.exchange(true);
        warnings_ = Flint::FlintLog::LogWarnings.exchange(true);
        // The sink holds a pointer to this object, so a capture must stay where it was built until
        // its destructor runs.
        previous_ = Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const auto*) {
                // The line arrives as a view, so its text is copied to outlast the call.
                lines.emplace_back(level, std::string(line));
            });
    }
    // The old sink goes back before the lines are destroyed, so no later log call writes into a
    // dead object. Nested captures must end in reverse order, as scopes do, for each to restore
    // the right sink.
    ~LogCapture() {
        Flint::FlintLog::SetSink(previous_);
        Flint::FlintLog::LogNormal = normal_;
        Flint::FlintLog::LogWarnings = warnings_;
    }
    // Returns copies in the order they were logged; the list is empty if nothing came at that
    // level.
    std::vector<std::string> Of(platform::LogType level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : lines) {
            if (l == level)
                out.push_back(text);
        }
        return out;
    }
    std::vector<std::pair<platform::LogType, std::string>> lines;

private:
    Flint::FlintLog::Sink previous_;
    bool normal_ = false;
    bool warnings_ = false;
};

// A fresh persistent data folder while it lives: the local stores write their files there and are
// unloaded at the end.
class PersistentFolder {
public:
    // Two of these alive at once under the same name would share one folder, and the second would
    // empty it.
    explicit PersistentFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        platform::Paths::SetPersistentDataPath(path_);
    }
    // The store is unloaded first, while its folder still exists, and the path is cleared before
    // the folder goes, so it never points at a deleted one.
    ~PersistentFolder() {
        LocalData::Unload();
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Base for the model tests. A derived fixture that overrides SetUp or TearDown must call these
// too: the base first when setting up, last when tearing down.
class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        CharacterDataTables::Install(tables);
        // The clock is set to one fixed UTC time, so results do not depend on the day the tests
        // run.
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
    }
    void TearDown() override {
        CharacterDataTables::Install(nullptr);
        UserDataServices::Install(nullptr);
    }

    // This and the builders below return loose objects; the test itself has to put them into a
    // player's data.
    static std::shared_ptr<SupporterData> Supporter(std::uint32_t id, std::uint32_t level = 1) {
        auto s = std::make_shared<SupporterData>();
        s->SetID(id);
        s->Level()->SetValue(level);
        return s;
    }
    static std::shared_ptr<SupporterArtifactData> Piece(std::uint32_t id, std::uint32_t eid,
                                                        std::uint32_t level) {
        auto a = std::make_shared<SupporterArtifactData>();
        a->SetID(id);
        a->SetEID(eid);
        a->Level()->SetValue(level);
        return a;
    }
    static std::shared_ptr<ArtifactData> Artifact(std::uint32_t id, std::uint32_t level) {
        auto a = std::make_shared<ArtifactData>();
        a->SetID(id);
        a->Level()->SetValue(level);
        return a;
    }
    static std::shared_ptr<SkillData> Skill(std::uint32_t id, std::uint32_t level,
                                            std::uint32_t rune = 0) {
        auto s = std::make_shared<SkillData>();
        s->SetID(id);
        s->Level()->SetValue(level);
        s->Rune()->SetValue(rune);
        return s;
    }
    // Sets the count, replacing the old one: 3 and then 5 of the same id leave 5, not 8. The entry
    // is used unchecked, so GetItemSafely must give one even for an id the player does not hold
    // yet.
    static void AddItem(UserData& user, std::uint32_t id, std::int64_t count) {
        user.GetItemSafely(id)->Count()->SetValue(count);
    }

    // Made anew for each test, since gtest builds a new fixture object every time, so changed gems
    // do not carry over. It exists before SetUp installs it and outlives TearDown.
    std::shared_ptr<StandInTables> tables = std::make_shared<StandInTables>();
};

}  // namespace Orvex::Data::ModelTest
