/*
 * Settles an encounter by whichever falls first, the controlled hero or VSPlayer, and plays the
 * matching ending on the shared runner. OnPlayerDie sets isEncountFinish before it starts an
 * ending, so a second death cannot start another. EncountFail pauses and leaves through
 * LeaveAsLoss; EncountSuccess waits for the answer to its report and takes the same exit if that
 * answer is a refusal. Both exits call returnToUlmarch first, then tell the driver the result,
 * then open the search menu.
 */
#include "battle/modes/IGameModeProEncounter.h"

#include <memory>
#include <optional>

#include "battle/actors/Person.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/ModeCommon.h"
#include "battle/team/Player.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Data {
namespace {

GameManager* Game() {
    return GameManager::Instance();
}

bool Alive(const Player* player) {
    return player != nullptr && player->person() != nullptr && !player->person()->isDie();
}

// Null and dead entries are skipped, so only allies still standing are locked.
void LockLivingAllies(GameManager& game) {
    for (Player* ally : game.FriendPlayers) {
        if (Alive(ally))
            ally->GotoLock(true);
    }
}

void Finished(bool won) {
    BattleDriverTargets::Current().ModeFinished(GameMode::Encounter, won);
}

}  // namespace

void IGameModeProEncounter::OnPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr || game->isEncountFinish)
        return;
    Player* hero = game->ControllPlayer();
    if (&player == hero) {
        if (game->VSPlayer != nullptr && game->VSPlayer->person() != nullptr)
            game->VSPlayer->person()->HitLessATime(2);
        game->isEncountFinish = true;
        hero->UpdateGlobalHpAddRation(0);
        // The endings are static and run on the shared runner, so their waits do not depend on
        // this object staying alive.
        platform::RoutineRunner::Main().StartCoroutine(EncountFail());
    } else if (&player == game->VSPlayer && hero != nullptr) {
        if (hero->person() != nullptr)
            hero->person()->HitLessATime(2);
        game->isEncountFinish = true;
        hero->UpdateGlobalHpAddRation(0);
        platform::RoutineRunner::Main().StartCoroutine(EncountSuccess());
    }
    // An ally's fall decides nothing.
}

platform::Routine IGameModeProEncounter::EncountFail() {
    Flint::FlintLog::Log("遭遇战挑战失败");
    BattleEventLog::Add("encounter", {"lost"});
    if (auto* game = Game()) {
        if (game->VSPlayer != nullptr)
            game->VSPlayer->GotoLock(true);
        LockLivingAllies(*game);
    }
    // Both callbacks are empty: a loss is reported without waiting for an answer.
    BattleAnswers::Ask(EncounterFinished{false, {}, {}});
    co_await platform::WaitForSeconds{2.0f};
    co_await LeaveAsLoss(true);
}

// The respawn flag is true after the hero's own death and false for a refused win, where the
// opponent fell and the hero needs no revival.
platform::Routine IGameModeProEncounter::LeaveAsLoss(bool respawn) {
    auto* game = Game();
    if (game == nullptr)
        co_return;
    game->returnToUlmarch();
    if (respawn && game->ControllPlayer() != nullptr)
        game->ReSpawn(game->ControllPlayer());
    Finished(false);
    if (BattleFieldTargets::Current().TownMenusActive()) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(kLoseText));
    } else {
        // The failure screen's follow offer shows nothing in this system.
        platform::Routine settling =
            BattleResultTargets::Current().ModeSettlement(kEncounterSettlement, false, {}, [] {});
        // Awaited, so the search menu opens only after the settlement routine has ended.
        co_await std::move(settling);
    }
    ModeCommon::OpenBattleMenu("SearchMenu");
}

platform::Routine IGameModeProEncounter::EncountSuccess() {
    Flint::FlintLog::Log("遭遇战挑战成功");
    BattleEventLog::Add("encounter", {"won"});
    // This encounter's own reply: a late one of an earlier encounter never lands here.
    auto reply = std::make_shared<std::optional<bool>>();
    // The optional has three states: empty while waiting, true for accepted, false for refused.
    // Both callbacks share ownership of it, so a reply that comes late still writes to live
    // memory. When Ask returns false the refusal is stored here, as the wait below would otherwise
    // have nothing to end it.
    if (!BattleAnswers::Ask(
            EncounterFinished{true, [reply] { *reply = true; }, [reply] { *reply = false; }}))
        *reply = false;
    if (auto* game = Game()) {
        if (Player* hero = game->ControllPlayer()) {
            hero->GotoLock(true);
            if (hero->person() != nullptr)
                hero->person()->RestoreHp(1.5f);
        }
        LockLivingAllies(*game);
    }
    // Polls once a frame with no time limit, so a request that was taken must call one of its two
    // callbacks.
    while (!reply->has_value())
        co_await platform::NextFrame{};
    if (!reply->value()) {
        Flint::FlintLog::LogError("encounter: the win report was refused; left as a loss");
        co_await LeaveAsLoss(false);
        co_return;
    }
    co_await platform::WaitForSeconds{0.5f};
    // The manager and hero are fetched again after waits instead of being kept, since either may
    // be gone by then.
    auto* game = Game();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (hero != nullptr) {
        if (auto* animator = hero->playerAnim.Get())
            animator->Play("victory");
    }
    co_await platform::WaitForSeconds{1.0f};
    co_await platform::NextFrame{};
    co_await platform::WaitForSeconds{1.0f};
    game = Game();
    UserData& user = UserData::Instance();
    if (game != nullptr && !user.ChestQueue().empty()) {
        hero = game->ControllPlayer();
        // In the background, or with no hero to fly from, the chest is taken at once. Otherwise
        // the callback given to the animation takes it, so the chest must not be taken here as
        // well.
        if (game->isRunBackGround() || hero == nullptr) {
            user.GetChestFromQueue();
        } else {
            const auto& panel = BattleFlowSeams::Current().FlyPanel;
            // The flight starts 2 units above the hero's position. FlyPanel may be unset, and null
            // is passed in that case.
            game->PlayBlessBoxAnim([] { UserData::Instance().GetChestFromQueue(); },
                                   hero->GetTransform()->Position() + platform::Vector3{0, 2, 0},
                                   panel ? panel() : nullptr, nullptr);
        }
    }
    co_await platform::WaitForSeconds{1.0f};
    game = Game();
    // Without a manager the ending stops here, and neither the result nor the search menu follows.
    if (game == nullptr)
        co_return;
    game->returnToUlmarch();
    Finished(true);
    ModeCommon::OpenBattleMenu("SearchMenu");
}

}  // namespace Orvex::Data
