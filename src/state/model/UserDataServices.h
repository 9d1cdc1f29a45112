// What the player model calls in the subsystems above it: the companion red points and store
// mutators of the player state services, and the daily-task report, activity points, guild fetch,
// chat upload, boss table and treasure-map wiring of later areas. Each entry that nobody installed
// logs its name once and does nothing (answers empty); the owners install their implementation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex::Data {

class GuildData;
class SkillData;
class UserData;

class UserDataServices {
public:
    virtual ~UserDataServices() = default;

    // ---- Player state services ----
    // A skill slot (index 0 to 2) got `skill`, or was emptied (null).
    virtual void SkillChange(UserData& user, const std::shared_ptr<SkillData>& skill, int index);
    virtual void ClearGuildData(UserData& user);
    virtual void RecalculateAllSupportersRedPoint(UserData& user);
    virtual void CalculateElement(UserData& user);
    virtual void AddNewSupporterArtifactRedPoint(UserData& user, std::uint32_t eid);
    virtual void RecalculateAllSupporterArtifacts(UserData& user);

    // ---- Later areas ----
    // "DailyTask"/"UpdateProgress" with `text`; `done` gets the reply's success.
    virtual void DailyTaskUpdate(const std::string& text, std::function<void(bool success)> done);
    virtual void SetDailyTaskShouldReloadProgress();
    // The activity area's point refresh, installed with SetActivityPointRefresh.
    virtual void RefreshActivityPointState(std::int32_t pointType);
    // The daily-task table's Active points of a task; the table's error for an id it lacks.
    virtual std::uint32_t DailyTaskActive(std::uint32_t taskId);
    virtual void GuildStartCountDown(GuildData& guild);
    // Fetches the player's guild record; `done` gets whether it arrived.
    virtual void GetGuildInfo(std::function<void(bool ok)> done);
    // The chat client's upload; the chat installs it with SetChatUpload (like the point refresh,
    // an entry the task services' install leaves to another area).
    virtual void UploadUserData();
    // Boss ids of the boss-fight table in table order.
    virtual std::vector<std::uint32_t> BossFightIds();
    // The treasure map's derived tile values follow the filled record for the character's time.
    virtual void SearchMapSubscribeDataChange(UserData& user);
    // Task ids of the hero growth table (HeroGrowthConfig) in table order; the published table's by
    // default, nothing (logged) while none is published.
    virtual std::vector<std::uint32_t> HeroGrowthTaskIds();
    // The first reward of a story chapter in the plot book: its reward type (2: artifact) and item id;
    // the table's error for a chapter it lacks or one without rewards (read from BookTable).
    struct ChapterReward {
        std::int32_t Type = 0;
        std::uint32_t ItemId = 0;
    };
    virtual ChapterReward BookChapterFirstReward(std::uint32_t chapterId);

    // The installed services, else the logging stand-ins. Main thread.
    static UserDataServices& Current();
    // Installs `services`; null restores the stand-ins.
    static void Install(std::shared_ptr<UserDataServices> services);
    // What UploadUserData runs whichever services are installed; empty removes it.
    static void SetChatUpload(std::function<void()> upload);
    // What RefreshActivityPointState runs whichever services are installed; empty removes it.
    static void SetActivityPointRefresh(std::function<void(std::int32_t pointType)> refresh);

protected:
    // Logs "<name> is not installed" the first time an entry is reached.
    static void NotInstalled(std::string_view name);
};

}  // namespace Orvex::Data
