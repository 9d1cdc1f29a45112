#include "state/model/UserDataServices.h"

#include <set>
#include <stdexcept>
#include <string>

#include "data/progression/BookTable.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<UserDataServices>& Installed() {
    static std::shared_ptr<UserDataServices> installed;
    return installed;
}

}  // namespace

void UserDataServices::NotInstalled(std::string_view name) {
    static std::set<std::string, std::less<>> logged;
    if (logged.contains(name))
        return;
    logged.emplace(name);
    Flint::FlintLog::LogWarning(std::string("UserDataServices: ") + std::string(name) +
                                " is not installed");
}

void UserDataServices::SkillChange(UserData&, const std::shared_ptr<SkillData>&, int) {
    NotInstalled("SkillChange");
}
void UserDataServices::ClearGuildData(UserData&) {
    NotInstalled("ClearGuildData");
}
void UserDataServices::RecalculateAllSupportersRedPoint(UserData&) {
    NotInstalled("RecalculateAllSupportersRedPoint");
}
void UserDataServices::CalculateElement(UserData&) {
    NotInstalled("CalculateElement");
}
void UserDataServices::AddNewSupporterArtifactRedPoint(UserData&, std::uint32_t) {
    NotInstalled("AddNewSupporterArtifactRedPoint");
}
void UserDataServices::RecalculateAllSupporterArtifacts(UserData&) {
    NotInstalled("RecalculateAllSupporterArtifacts");
}
void UserDataServices::DailyTaskUpdate(const std::string&, std::function<void(bool)>) {
    NotInstalled("DailyTaskUpdate");
}
void UserDataServices::SetDailyTaskShouldReloadProgress() {
    NotInstalled("DailyTaskMenuLogic.ShouldReloadProgress");
}
void UserDataServices::RefreshActivityPointState(std::int32_t) {
    NotInstalled("RefreshActivityPointState");
}
std::uint32_t UserDataServices::DailyTaskActive(std::uint32_t) {
    NotInstalled("DailyTaskConfig.GetDailyTask");
    return 0;
}
void UserDataServices::GuildStartCountDown(GuildData&) {
    NotInstalled("GuildData.StartCountDown");
}
void UserDataServices::GetGuildInfo(std::function<void(bool)>) {
    NotInstalled("GuildMenuLogic.GetGuildInfo");
}
void UserDataServices::UploadUserData() {
    NotInstalled("ChatClient.UploadUserData");
}
std::vector<std::uint32_t> UserDataServices::BossFightIds() {
    NotInstalled("BossFightConfig");
    return {};
}
std::vector<std::uint32_t> UserDataServices::HeroGrowthTaskIds() {
    NotInstalled("HeroGrowthConfig");
    return {};
}
void UserDataServices::SearchMapSubscribeDataChange(UserData&) {
    NotInstalled("SearchMapDataDefine.SubscribeDataChange");
}

UserDataServices::ChapterReward UserDataServices::BookChapterFirstReward(std::uint32_t chapterId) {
    const auto book = Config::BookTable::Instance();
    if (!book)
        throw std::logic_error("the plot book (Book) table is not loaded");
    const Config::OneChapter& chapter = book->GetChapterById(chapterId);
    if (chapter.reward_size() == 0)
        throw std::out_of_range("chapter " + std::to_string(chapterId) + " has no reward");
    return {static_cast<std::int32_t>(chapter.reward(0).type()), chapter.reward(0).itemid()};
}

UserDataServices& UserDataServices::Current() {
    static UserDataServices standIns;
    return Installed() ? *Installed() : standIns;
}

void UserDataServices::Install(std::shared_ptr<UserDataServices> services) {
    Installed() = std::move(services);
}

}  // namespace Orvex::Data
