/*
 * Runs a group raid from its creation to its end. Make reads the current room and the raid table
 * and turns the bosses already beaten into a fixed starting entry. KillBoss then steers the fight:
 * a boss before the last only sends the statistics, the last one leads through Win into the won
 * ending, and a loss takes the other branch of OnRaidFinish. Both endings are routines that look
 * the GameManager up again before using it after a wait, because it can be gone by then. Both
 * close in the same order: log entry, skill slots, OnPlayLogicFinish, ModeFinished.
 */
#include "features/modes/raid/GroupRaid.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "Configs/TeamWork.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleInfo.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/modes/IRaidStateSink.h"
#include "data/modes/TeamWorkTable.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Raid {
namespace {

using Data::GameManager;

constexpr const char* kQuest = "团队副本";

// A dead or missing person skips the two seconds of protection, but the lock is still taken. Win
// calls this for a living hero only.
void LockForTheEnd(Data::Player* hero) {
    if (hero == nullptr)
        return;
    if (Data::Person* person = hero->person(); person != nullptr && !person->isDie())
        person->HitLessATime(2.0f);
    hero->GotoLock(true);
}

void PlayVictory(GameManager& game) {
    if (Data::Player* hero = game.ControllPlayer()) {
        if (auto* animator = hero->playerAnim.Get())
            animator->Play("victory");
    }
}

// Lost calls this in both of its branches, at once in town and after a two second wait on the
// field.
void PlayLose() {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::lose);
}

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

}  // namespace

// Publishes one message per slot, index 0 to 3, so listeners are told slot by slot. Both endings
// call it before awaiting OnPlayLogicFinish.
void UnlockSkillSlots() {
    for (std::int32_t index = 0; index < 4; ++index) {
        Data::MessageParamLockSkill unlock;
        unlock.index = index;
        unlock.lockState = false;
        platform::rx::MessageBroker::Default().Publish(unlock);
    }
}

// The captain argument is not read: the room comes from the shared UserData instance. A null
// result means there is no raid to run, so callers have to test for it.
std::shared_ptr<Data::RaidManager> GroupRaid::Make(
    std::shared_ptr<Data::UserData>, std::vector<std::shared_ptr<Data::UserData>> teammates) {
    const auto& room = Data::UserData::Instance().GroupRoom();
    if (room == nullptr) {
        Flint::FlintLog::LogError("group raid: no room, no battle");
        return nullptr;
    }
    const std::int32_t code = room->Info.mapid();
    const auto table = Config::TeamWorkTable::Instance();
    if (table == nullptr) {
        Flint::FlintLog::LogError("group raid: no raid table, no battle");
        return nullptr;
    }
    // The lookups and the start calculation share one try, so a code the table rejects with an
    // exception ends as a log line and a null raid.
    try {
        const auto& series = table->GetRaidStageConfigByCode(code);
        const auto& row = table->GetDifficultyConfigByCode(code);
        // The room's currentbossid is used as the number of bosses already beaten. FightStart then
        // turns the raw index, which may be -1 or the list's length, into an entry to start at.
        const std::int32_t start =
            FightStart(row, InitMonsterStartIndex(row, room->Info.currentbossid()));
        // The raid keeps the row's address, not a copy, so the row must outlive the raid. The
        // constructor is private, which rules out make_shared here.
        return std::shared_ptr<GroupRaid>(
            new GroupRaid(code, &row, series.map(), std::move(teammates), start));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("group raid " + std::to_string(code) + ": " + e.what());
        return nullptr;
    }
}

// With entries monster, boss, monster, boss, one defeated boss gives 2 and two give 4, the list's
// length. Three find no match and give -1.
std::int32_t GroupRaid::InitMonsterStartIndex(const Config::DifficultyConfig& row,
                                              std::uint32_t defeated) {
    if (defeated == 0)
        return 0;
    std::uint32_t bosses = 0;
    const auto& monsters = row.monsters();
    for (int p = 0; p < monsters.size(); ++p) {
        // The count goes up only for boss entries, since the second test is not evaluated for the
        // others. The loop passes on until the count reaches `defeated`.
        if (!Config::IsBoss(monsters[p]) || ++bosses < defeated)
            continue;
        if (p + 1 == monsters.size())
            Flint::FlintLog::LogError("InitMonsterStartIndex Err:" + std::to_string(defeated));
        return p + 1;
    }
    Flint::FlintLog::LogError("InitMonsterStartIndex Err -1 :" + std::to_string(defeated));
    return -1;
}

// For a list of four whose last boss is entry 3, index 2 stays 2, index 4 becomes 3 and -1 becomes
// 0. So a room whose last boss is already counted as beaten fights that boss again.
std::int32_t GroupRaid::FightStart(const Config::DifficultyConfig& row, std::int32_t startIndex) {
    const auto& monsters = row.monsters();
    if (startIndex < 0)
        return 0;
    if (startIndex < monsters.size())
        return startIndex;
    for (int p = monsters.size() - 1; p >= 0; --p) {
        if (Config::IsBoss(monsters[p]))
            return p;
    }
    // Reached for an empty list too, where 0 is no valid entry either.
    return 0;
}

DataStructs::MultiPlayerBattleInfo GroupRaid::BattleInfoOf(
    const std::map<std::uint32_t, Data::PlayerBattleInfo>& infos,
    const std::function<float(std::uint32_t playerId)>& hitPoints, float time) {
    // Shared by fighters and supporters so that both report the same three totals. Hit points are
    // set apart, for the fighter alone.
    const auto fill = [](DataStructs::BattleInfo& out, std::uint32_t id,
                         const Data::BattleInfo& in) {
        out.set_id(id);
        out.set_dealt(in.TakedHurt());
        out.set_taken(in.Hurted);
        out.set_healed(in.TakedRestoreHp);
    };
    DataStructs::MultiPlayerBattleInfo battle;
    for (const auto& [id, info] : infos) {
        auto& entry = *battle.add_playerinfos();
        fill(*entry.mutable_playerinfo(), id, info.PlayerInfo);
        // A fighter killed by an overkill is left below 0; the server refuses a record with a
        // negative figure, which would lose the won raid.
        entry.mutable_playerinfo()->set_hp(std::max(0.0f, hitPoints(id)));
        // SupportInfo may be absent; the fighter is then reported without supporter entries.
        if (info.SupportInfo) {
            for (const auto& [supporter, value] : *info.SupportInfo) {
                auto& support = *entry.add_supportinfo();
                support.set_key(supporter);
                fill(*support.mutable_value(), supporter, value);
            }
        }
        // Every fighter's entry carries the same battle time.
        entry.set_time(time);
    }
    return battle;
}

// The statistics come from the GameManager's records, while hit points are looked up live by
// player id. Without a GameManager the report is empty. The lambda may hold the raw pointer
// because BattleInfoOf uses it only during the call.
DataStructs::MultiPlayerBattleInfo GroupRaid::GetMultiPlayerBattleInfo() const {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return {};
    return BattleInfoOf(
        game->AllBattleInfos(),
        [game](std::uint32_t id) {
            for (const Data::Player* player : game->AllPlayers) {
                if (player != nullptr && player->InitData != nullptr &&
                    player->InitData->ID()->Value() == id && player->person() != nullptr)
                    return player->person()->HP();
            }
            // A recorded fighter who is not among the current players, or has no person, counts as
            // having 0 hit points.
            return 0.0f;
        },
        game->BattleInfoRecordTime);
}

// The battle is ended before the statistics are gathered. The last boss sends no report from here,
// because Won sends the same statistics with the win; reporting here as well would send them
// twice.
void GroupRaid::KillBoss(bool isLastBoss) {
    if (auto* game = GameManager::Instance())
        game->OnBattleEnd();
    if (isLastBoss) {
        Win();
        return;
    }
    auto* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr) {
        Flint::FlintLog::LogError("GroupRaidReport: no socket, the boss is not reported");
        return;
    }
    // The reply is only logged, so the fight does not wait for it.
    Raid::ReportRoomBattle(*socket, GetMultiPlayerBattleInfo(),
                           [](const std::shared_ptr<const Message::CommonMsg>& reply) {
                               Flint::FlintLog::Log(std::string("GroupRaidReport :") +
                                                    (reply && reply->success() ? "True" : "False"));
                           });
}

// Only a living hero is locked here, while teammates are locked whether alive or not. The ending
// is started on the main runner because it spans several waits and this method returns at once.
void GroupRaid::Win() {
    if (GameManager* game = GameManager::Instance()) {
        if (Data::Player* hero = game->ControllPlayer();
            hero != nullptr && hero->person() != nullptr && !hero->person()->isDie())
            LockForTheEnd(hero);
        for (Data::Player* mate : game->FriendPlayers) {
            if (mate != nullptr)
                mate->GotoLock(true);
        }
    }
    platform::RoutineRunner::Main().StartCoroutine(OnRaidFinish(true));
}

// Not a coroutine itself: it hands on the routine of the matching ending, which the caller has to
// run.
platform::Routine GroupRaid::OnRaidFinish(bool win) {
    return win ? Won() : Lost();
}

platform::Routine GroupRaid::Won() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    // The win is reported only once the slow motion is over. The report does not hold up the
    // ending, whose next steps run without waiting for the reply.
    co_await game->SlowAfterKillBoss();
    if (auto* socket = Net::OXTCPManager::Instance()) {
        Raid::ReportRoomWin(*socket, GetMultiPlayerBattleInfo(),
                            [](const std::shared_ptr<const Message::CommonMsg>& reply) {
                                Flint::FlintLog::Log(std::string("GroupRaidReport win :") +
                                                     (reply->success() ? "True" : "False"));
                            });
    } else {
        Flint::FlintLog::LogError("GroupRaidReport: no socket, the win is not reported");
    }
    // The manager is fetched again after each wait. If it has gone, the rest of the ending is
    // skipped, ModeFinished included.
    game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    // Without a controlled player there is no victory animation, and so no second to wait for it.
    if (game->ControllPlayer() != nullptr) {
        PlayVictory(*game);
        co_await platform::WaitForSeconds{1.0f};
    }
    game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    // In the background a message takes the place of the result screen and is not awaited, so the
    // ending moves straight on.
    if (game->isRunBackGround()) {
        UI::KZExtensions::PopCommonMenu(Text(WinBehindText));
    } else {
        platform::Routine settle =
            Data::BattleResultTargets::Current().ModeSettlement(RaidSettlement, true, {}, {});
        co_await std::move(settle);
    }
    game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    game->ReuseCamera();
    App::GameLogManager::FinishMission(true, "04", Config::TeamWorkTable::ParseIndex(_mapCode),
                                       kQuest, "", false, "");
    UnlockSkillSlots();
    // ModeFinished comes last, so the battle driver hears of the end only after the play logic has
    // finished.
    co_await game->OnPlayLogicFinish();
    Data::BattleDriverTargets::Current().ModeFinished(Data::GameMode::Raid, true);
}

// The failure is sent and the hero tasks are refreshed before the GameManager is looked up, so
// both still happen when there is no battle left to close.
platform::Routine GroupRaid::Lost() {
    if (auto* socket = Net::OXTCPManager::Instance()) {
        Raid::FailRoom(*socket, [](const std::shared_ptr<const Message::CommonMsg>&) {
            Flint::FlintLog::Log("OnRaidFinish fail");
        });
    }
    auto& raidSink = Data::StoreSinks::Raid();
    if (raidSink.ShouldUpdateHeroTask(RaidHeroTaskType, 0))
        raidSink.RefreshHeroTasks();
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    // Notes whether the town branch has already given the camera back, so that ReuseCamera runs
    // once on either path.
    bool released = false;
    if (Data::BattleFieldTargets::Current().TownMenusActive()) {
        UI::KZExtensions::PopFloatingBar(Text(DefeatInTownText));
        game->ReuseCamera();
        released = true;
        PlayLose();
    } else {
        co_await platform::WaitForSeconds{2.0f};
        PlayLose();
        platform::Routine settle =
            Data::BattleResultTargets::Current().ModeSettlement(RaidSettlement, false, {}, {});
        co_await std::move(settle);
        // The hint story is tried only while the monster manager still has a boss, and only after
        // the result screen has been closed.
        auto* monsters = Data::MonsterManager::Instance();
        if (monsters != nullptr && monsters->Boss() != nullptr)
            co_await ShowFailStory();
    }
    game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    if (!released)
        game->ReuseCamera();
    App::GameLogManager::FinishMission(false, "04", Config::TeamWorkTable::ParseIndex(_mapCode),
                                       kQuest, "玩家死亡", false, "");
    UnlockSkillSlots();
    co_await game->OnPlayLogicFinish();
    Data::BattleDriverTargets::Current().ModeFinished(Data::GameMode::Raid, false);
}

// Series 2 at index 0 asks about the first slot with skill 10001, then about supporter 13 with the
// same skill; either being unready gives story 2710, neither gives 0. Any other index, or a series
// without a hint, gives 0.
std::uint32_t GroupRaid::FailStoryOf(
    std::uint32_t seriesId, std::int32_t index,
    const std::function<bool(std::uint32_t supporter, std::uint32_t leadSkill)>& unready) {
    if (index != 0)  // level 2, normal difficulty only
        return 0;
    struct Hint {
        std::uint32_t series, supporter, leadSkill, story;
    };
    static constexpr Hint kHints[] = {
        {1, 14, 10002, 2700}, {2, 13, 10001, 2710}, {3, 6, 10003, 2720}};
    for (const Hint& hint : kHints) {
        if (hint.series == seriesId)
            return unready(0, hint.leadSkill) || unready(hint.supporter, hint.leadSkill)
                       ? hint.story
                       : 0;
    }
    return 0;
}

// Splits the map code into series and difficulty index for FailStoryOf. Supporter 0 is no real id
// here: it selects the position check, while other ids ask whether that supporter's lead skill is
// locked.
platform::Routine GroupRaid::ShowFailStory() const {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    const std::uint32_t story = FailStoryOf(
        Config::TeamWorkTable::ParseMapId(_mapCode), Config::TeamWorkTable::ParseIndex(_mapCode),
        [game](std::uint32_t supporter, std::uint32_t leadSkill) {
            return supporter == 0 ? game->IsSupportInErrPos(leadSkill)
                                  : game->IsSupportLockedLeadSkill(supporter, leadSkill);
        });
    // The guide target is optional, so it is asked for only when one is installed.
    if (story != 0 && Data::BattleGuideTargets::Installed()) {
        platform::Routine shown = Data::BattleGuideTargets::Current().ShowStoryDialog(story);
        co_await std::move(shown);
    }
}

}  // namespace Orvex::Raid
