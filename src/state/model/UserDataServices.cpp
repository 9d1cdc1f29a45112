/*
 * Carries the calls the player model makes to other subsystems through one replaceable object with
 * virtual methods. Callers ask Current() for it and get what Install set, or else a built-in
 * default that runs the methods defined here. These pass the call on to UserData, GuildData or the
 * registered guild target, read a configuration table, or run a hook. Where the hook, target or
 * table is absent they mostly log once through NotInstalled and return nothing or an empty answer;
 * BookChapterFirstReward throws instead. The two hooks are stored apart from the installed object,
 * so they survive a change of services.
 */
#include "state/model/UserDataServices.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/modes/BossFightConfigTable.h"
#include "data/progression/BookTable.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "state/model/UserData.h"
#include "state/records/GuildData.h"
#include "state/records/SearchMapDataDefine.h"
#include "state/updates/IGuildTargets.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

// A function-local static is built on first use, so an install that runs during static
// initialisation finds it ready. The two hook holders below work the same way.
std::shared_ptr<UserDataServices>& Installed() {
    static std::shared_ptr<UserDataServices> installed;
    return installed;
}

std::function<void()>& ChatUpload() {
    static std::function<void()> upload;
    return upload;
}

std::function<void(std::int32_t)>& ActivityPointRefresh() {
    static std::function<void(std::int32_t)> refresh;
    return refresh;
}

}  // namespace

// The set is shared by all entries and keyed by name, so a call repeated often leaves a single
// warning. Its transparent comparator lets the look-up take the string_view without building a
// string.
void UserDataServices::NotInstalled(std::string_view name) {
    static std::set<std::string, std::less<>> logged;
    if (logged.contains(name))
        return;
    logged.emplace(name);
    Flint::FlintLog::LogWarning(std::string("UserDataServices: ") + std::string(name) +
                                " is not installed");
}

// The player state services are the model's own operations (defined with the state updates).
void UserDataServices::SkillChange(UserData& user, const std::shared_ptr<SkillData>& skill,
                                   int index) {
    user.SkillChange(skill, index);
}
void UserDataServices::ClearGuildData(UserData& user) {
    user.ClearGuildData();
}
void UserDataServices::RecalculateAllSupportersRedPoint(UserData& user) {
    user.RecalculateAllSupportersRedPoint();
}
void UserDataServices::CalculateElement(UserData& user) {
    user.CalculateElement();
}
void UserDataServices::AddNewSupporterArtifactRedPoint(UserData& user, std::uint32_t eid) {
    user.AddNewSupporterArtifactRedPoint(eid);
}
void UserDataServices::RecalculateAllSupporterArtifacts(UserData& user) {
    user.RecalculateAllSupporterArtifacts();
}
// The callback is dropped without being called, so a caller must not wait for it.
void UserDataServices::DailyTaskUpdate(const std::string&, std::function<void(bool)>) {
    NotInstalled("DailyTaskUpdate");
}
void UserDataServices::SetDailyTaskShouldReloadProgress() {
    NotInstalled("DailyTaskMenuLogic.ShouldReloadProgress");
}
void UserDataServices::RefreshActivityPointState(std::int32_t pointType) {
    // Calling an empty std::function throws, hence the test before the call.
    if (ActivityPointRefresh())
        ActivityPointRefresh()(pointType);
    else
        NotInstalled("RefreshActivityPointState");
}
void UserDataServices::SetActivityPointRefresh(std::function<void(std::int32_t)> refresh) {
    ActivityPointRefresh() = std::move(refresh);
}
// Without a published table a task counts as 0 points, so the daily total summed from this stays
// low rather than failing.
std::uint32_t UserDataServices::DailyTaskActive(std::uint32_t taskId) {
    const auto tasks = Config::DailyTaskConfigTable::Instance();
    if (!tasks) {
        NotInstalled("DailyTaskConfig");
        return 0;
    }
    return tasks->GetDailyTask(taskId).active();
}
void UserDataServices::GuildStartCountDown(GuildData& guild) {
    guild.StartCountDown();
}
void UserDataServices::GetGuildInfo(std::function<void(bool)> done) {
    // With a guild target the callback is handed over to it. Without one it is discarded uncalled,
    // so code that waits for the reply does not run.
    if (IGuildTargets* guild = StateTargets::Guild())
        return guild->GetGuildInfo(std::move(done));
    NotInstalled("GuildMenuLogic.GetGuildInfo");
}
void UserDataServices::UploadUserData() {
    if (ChatUpload())
        ChatUpload()();
    else
        NotInstalled("ChatClient.UploadUserData");
}
void UserDataServices::SetChatUpload(std::function<void()> upload) {
    ChatUpload() = std::move(upload);
}
std::vector<std::uint32_t> UserDataServices::BossFightIds() {
    const auto bosses = Config::BossFightConfigTable::Instance();
    if (!bosses) {
        NotInstalled("BossFightConfig");
        return {};
    }
    std::vector<std::uint32_t> ids;
    ids.reserve(static_cast<std::size_t>(bosses->Contents().size()));
    // The boss id is derived from the row's value through GetBossID, whereas HeroGrowthTaskIds
    // below takes the row's key as the id.
    for (const auto& entry : bosses->Contents())
        ids.push_back(bosses->GetBossID(entry.value()));
    return ids;
}
std::vector<std::uint32_t> UserDataServices::HeroGrowthTaskIds() {
    const auto lines = Config::HeroGrowthConfigTable::Instance();
    if (!lines) {
        NotInstalled("HeroGrowthConfig");
        return {};
    }
    std::vector<std::uint32_t> ids;
    ids.reserve(static_cast<std::size_t>(lines->Contents().size()));
    for (const auto& entry : lines->Contents())
        ids.push_back(entry.key());
    return ids;
}
// Needs both the map record and the character's subscription group. If either is missing, nothing
// is subscribed and nothing is logged.
void UserDataServices::SearchMapSubscribeDataChange(UserData& user) {
    if (user.SearchMapData() && user.CharacterDisposables())
        user.SearchMapData()->SubscribeDataChange(*user.CharacterDisposables());
}

// Reports failure by exception, not by an empty reward, so a caller can tell a missing chapter
// from a reward with item id 0. TempArtifact relies on this and catches it.
UserDataServices::ChapterReward UserDataServices::BookChapterFirstReward(std::uint32_t chapterId) {
    const auto book = Config::BookTable::Instance();
    if (!book)
        throw std::logic_error("the plot book (Book) table is not loaded");
    const Config::OneChapter& chapter = book->GetChapterById(chapterId);
    if (chapter.reward_size() == 0)
        throw std::out_of_range("chapter " + std::to_string(chapterId) + " has no reward");
    // Only the first reward is read; further rewards of the chapter are ignored.
    return {static_cast<std::int32_t>(chapter.reward(0).type()), chapter.reward(0).itemid()};
}

// The reference may dangle once Install replaces the object, because the holder gives up its share
// then. Fetch it anew for each use, as the long-lived callbacks of SubscribeDataChange do, which
// also lets them reach newly installed services.
UserDataServices& UserDataServices::Current() {
    static UserDataServices standIns;
    return Installed() ? *Installed() : standIns;
}

void UserDataServices::Install(std::shared_ptr<UserDataServices> services) {
    Installed() = std::move(services);
}

// The condition beside a group mirrors what its methods test: a filled hook for activities and
// chat, a registered target for guild. It is false for tasks, whose two methods here only log.
ORVEX_SEAM_METHODS(UserDataServices, UserDataServices::Current(),
                   ("tasks", false, DailyTaskUpdate, SetDailyTaskShouldReloadProgress),
                   ("activities", ActivityPointRefresh(), RefreshActivityPointState),
                   ("guild", StateTargets::Guild() != nullptr, GetGuildInfo),
                   ("chat", ChatUpload(), UploadUserData),
                   // The player model's own operations and table reads, which tests replace.
                   ("state", true, SkillChange, ClearGuildData, RecalculateAllSupportersRedPoint,
                    CalculateElement, AddNewSupporterArtifactRedPoint,
                    RecalculateAllSupporterArtifacts, DailyTaskActive, GuildStartCountDown,
                    BossFightIds, SearchMapSubscribeDataChange, HeroGrowthTaskIds,
                    BookChapterFirstReward));

}  // namespace Orvex::Data
