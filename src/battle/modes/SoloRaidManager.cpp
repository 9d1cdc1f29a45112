/*
 * Looks up a raid code in the solo table, reacts to the last boss's death and runs the raid to its
 * end. Make is the factory and gives null when either lookup fails. KillBoss latches the win and
 * starts OnRaidFinish on the main routine runner, so it returns before the finish is done.
 * OnRaidFinish spans many frames, so it fetches GameManager again after the reply wait and after
 * the result, and ends quietly once there is none.
 */
#include "battle/modes/SoloRaidManager.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleSceneSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Data {
namespace {

constexpr std::int32_t kVictoryText = 10080;
constexpr std::int32_t kDefeatText = 10086;

using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;

}  // namespace

std::shared_ptr<RaidManagerSolo> SoloRaidManager::Make(std::int32_t mapCode) {
    const auto table = Config::TeamWorkSoloTable::Instance();
    if (table == nullptr) {
        Flint::FlintLog::LogError("no solo raid table: the solo raid does not start");
        return nullptr;
    }
    try {
        // Both lookups may throw for an unknown code; the catch below turns that into a logged
        // null. The manager keeps a pointer to the difficulty row, not a copy, so the table's row
        // has to outlive it.
        const auto& series = table->GetRaidStageConfigByCode(mapCode);
        const auto& row = table->GetDifficultyConfigByCode(mapCode);
        return std::shared_ptr<SoloRaidManager>(new SoloRaidManager(mapCode, &row, series.map()));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("solo raid " + std::to_string(mapCode) + ": " + e.what());
        return nullptr;
    }
}

void SoloRaidManager::KillBoss(bool isLastBoss) {
    if (!isLastBoss || _won)
        return;
    // Latched before anything else can return, so a second last-boss call cannot start a second
    // finish.
    _won = true;
    auto* game = GameManager::Instance();
    if (game == nullptr)
        return;
    if (Player* hero = game->ControllPlayer();
        hero != nullptr && hero->person() != nullptr && !hero->person()->isDie()) {
        hero->person()->HitLessATime(2);
        hero->GotoLock(true);
    }
    platform::RoutineRunner::Main().StartCoroutine(OnRaidFinish(true));
}

platform::Routine SoloRaidManager::OnRaidFinish(bool win) {
    auto* game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    game->OnBattleEnd();
    // Copied before the first wait; the steps after it work on locals and static constants, not on
    // the manager's fields.
    const std::int32_t code = _mapCode;
    // Shared with the reply, which may come after this routine gave up waiting.
    auto answer = std::make_shared<std::optional<Rewards>>();
    if (auto* rest = Net::OXRestClient::Instance()) {
        const auto vs = game->DetailVsPlayerInfo();
        rest->WinRaid(code, win, *game->MakeBattleRecord(),
                      vs != nullptr ? *vs : DataStructs::DetailPlayerBattleInfo{},
                      [answer](const std::vector<ItemProto>& rewards) {
                          Rewards listed;
                          for (const auto& item : rewards)
                              listed.emplace_back(item.id(), item.count());
                          *answer = std::move(listed);
                      });
        // Polls once per frame in unscaled time, so a paused or slowed game does not stretch the
        // limit. An unset optional means no reply yet, while an empty list is a valid reply
        // without rewards.
        const float start = platform::Time::unscaledTime();
        while (!answer->has_value() && platform::Time::unscaledTime() - start < REPORT_WAIT)
            co_await platform::NextFrame{};
    }
    if (!answer->has_value()) {
        Flint::FlintLog::LogError("WinRaid: no accepted reply, the raid ends without rewards");
        *answer = Rewards{};
    }
    game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    // Own copy, because a late reply can still overwrite the shared answer while the result is
    // being shown.
    const Rewards rewards = **answer;
    auto& scene = BattleSceneSeams::Current();
    if (win) {
        co_await platform::WaitForSeconds{1.0f};
        if (!game->isRunBackGround() && scene.ModeSettlement) {
            platform::Routine settle = scene.ModeSettlement(RaidSoloSettlement, true, rewards, {});
            co_await std::move(settle);
        } else {
            UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(kVictoryText),
                                        rewards);
        }
    } else {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::lose);
        // An unset TownMenusActive hook counts as no town menus, which leaves the choice to
        // ModeSettlement alone.
        const bool town = scene.TownMenusActive && scene.TownMenusActive();
        if (!town && scene.ModeSettlement) {
            co_await platform::WaitForSeconds{2.0f};
            const Rewards none;
            platform::Routine settle = scene.ModeSettlement(RaidSoloSettlement, false, none, {});
            co_await std::move(settle);
        } else {
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kDefeatText));
        }
    }
    game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    // The camera and the awaited OnPlayLogicFinish come before ModeFinished, so its listener is
    // called only after that routine has ended.
    game->ReuseCamera();
    co_await game->OnPlayLogicFinish();
    // Logs the number of reward entries, not their amounts: two items with counts 5 and 300 give
    // 2.
    BattleEventLog::Add("raid", {win ? "won" : "lost"},
                        {static_cast<double>(code), static_cast<double>(rewards.size())});
    if (const auto& finished = BattleSceneSeams::Current().ModeFinished)
        finished(GameMode::RaidSolo, win);
}

}  // namespace Orvex::Data
