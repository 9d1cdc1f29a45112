// The HUD's countdowns, tips and the kill banner.
#include "battle/hud/BattleMenuLogic.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/flow/GameManager.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowStatusGroup.h"
#include "battle/modes/MysteryModeManager.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/Animator.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Data {

using Config::SystemUnlockConfigTable;
using platform::GameObject;

// The trial group follows the running trial's clock; the trial's process publishes its manager
// before the HUD opens.
void BattleMenuLogic::InitTrialClock() {
    // The widget, the game manager and its trial manager are all needed here. If one is missing,
    // the method logs and leaves the trial group untouched. LeftSeconds is handed over as the
    // starting value.
    UIShowKillProgress* progress = ShowKillProgress();
    GameManager* game = GameManager::Instance();
    if (progress == nullptr || game == nullptr || game->MysteryManager == nullptr) {
        Log("no trial clock for the trial group");
        return;
    }
    progress->InitTrialMenu(game->MysteryManager->LeftSeconds);
}

// The raw pointer from CountDownAnim becomes a weak reference on the way into PlayCountDown, so
// the routine can notice when the object is destroyed during its wait.
platform::Routine BattleMenuLogic::CountDownCor() {
    return PlayCountDown(CountDownAnim());
}

platform::Routine BattleMenuLogic::RunStartCountDown() {
    // The HUD is looked up once, when the routine first runs. With no HUD it finishes at once, so
    // a caller awaiting it goes on without the countdown delay.
    if (BattleMenuLogic* hud = Instance())
        co_await hud->CountDownCor();
}

platform::Routine BattleMenuLogic::PlayCountDown(platform::WeakRef<platform::GameObject> anim) {
    if (!anim)
        co_return;
    anim->SetActive(true);
    // The scene may be torn down during this wait, which is why the reference is tested again
    // before the object is switched off.
    co_await platform::WaitForSeconds{CountDownSeconds};
    if (anim)
        anim->SetActive(false);
}

platform::Routine BattleMenuLogic::HideAfter(
    std::vector<platform::WeakRef<platform::GameObject>> tips) {
    co_await platform::WaitForSeconds{TipSeconds};
    // Each tip is tested by itself after the wait, so one destroyed or absent tip does not keep
    // the others on screen.
    for (auto& tip : tips)
        if (tip)
            tip->SetActive(false);
}

void BattleMenuLogic::ShowFastBattleTip() {
    UI::Show(FastBattleTipGo(), true);
    UI::Show(FloorTimeRankTipGo(), true);
    StartCoroutine(HideAfter({FastBattleTipGo(), FloorTimeRankTipGo()}));
    // Counting comes after the tips are shown and their hiding is scheduled. If the local store
    // throws, the tips still appear and go away, and only the count is lost.
    try {
        auto& local = LocalData::Instance();
        local.SetFastBattleTipCount(local.FastBattleTipCount() + 1);
        local.Save();
    } catch (const std::exception& e) {
        Log(std::string("fast-battle tip not counted: ") + e.what());
    }
}

void BattleMenuLogic::OnDailyFastBattleCountChange(std::int32_t count) {
    std::int32_t allowance = 0;
    try {
        allowance = UserData::Instance().GetDailyFastBattleChance();
    } catch (const std::exception& e) {
        // Without the ticket row nothing can be bought: the counter reads as used up.
        Log(std::string("fast battle allowance: ") + e.what());
    }
    // Reaching the allowance already counts as used up: 3 of 5 prints "3/5", while 5 of 5 prints
    // the translated text. After a failed read the allowance is still 0, so a count of 0 also sets
    // the flag. The flag is updated even when the label is missing.
    _isFastBattleMax = count >= allowance;
    if (platform::ui::UiLabel* label = FastBattleLabel())
        label->SetText(_isFastBattleMax
                           ? UI::TranslationManager::GetTransResultById(FastBattleMaxText)
                           : std::to_string(count) + "/" + std::to_string(allowance));
}

void BattleMenuLogic::HideFastBattleTip() {
    UI::Show(FastBattleTipGo(), false);
    UI::Show(FloorTimeRankTipGo(), false);
}

void BattleMenuLogic::HideSmartTip() {
    UI::Show(SmartTipGo(), false);
}

void BattleMenuLogic::HideArtFont() {
    if (GameObject* banner = ArtFontCache(); banner != nullptr && banner->ActiveSelf())
        banner->SetActive(false);
}

void BattleMenuLogic::ShowKillCountEffect(const MessageParamKillCount& msg) {
    GameManager* manager = GameManager::Instance();
    const GameMode mode = CurrentMode();
    // The banner is only for kills by the player this client controls, and not while the game runs
    // in the background. Counts of 2 or less are dropped, so the first streak to get a banner is
    // 3.
    if (manager == nullptr || !manager->IsControllPlayer(msg.owner) || manager->isRunBackGround() ||
        mode == GameMode::Encounter || mode == GameMode::FightWithPlayer || msg.count <= 2 ||
        !GetGameObject()->ActiveInHierarchy())
        return;
    // On the base manager: the wait outlives a HUD hidden meanwhile.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(KillCountBanner(this, msg.count));
}

platform::Routine BattleMenuLogic::KillCountBanner(platform::WeakRef<BattleMenuLogic> self,
                                                   std::int32_t count) {
    // The banner waits for a playing pop-up in steps of 0.2 seconds, about 50 of them for the
    // budget of 10. The budget adds up the requested waits rather than measuring real time.
    float budget = 10;
    while (UI::UIPopMenuManager::Instance().IsPlaying() && budget > 0) {
        co_await platform::WaitForSeconds{0.2f};
        budget -= 0.2f;
    }
    // The loop ends either because the pop-up finished or because the budget ran out, so the
    // pop-up is asked again. A banner that waited too long is dropped, as is one whose HUD has
    // gone.
    if (UI::UIPopMenuManager::Instance().IsPlaying() || !self)
        co_return;
    self->DrawKillCountBanner(count);
}

void BattleMenuLogic::DrawKillCountBanner(std::int32_t count) {
    GameObject* banner = ArtFontCache();
    if (banner == nullptr)
        return;
    platform::Transform* at = banner->GetTransform();
    // Every number graphic is switched off first, because an earlier streak may have left its own
    // one active and two numbers would overlap.
    if (platform::Transform* fonts = at->Find("txt"))
        for (platform::Transform* font : fonts->Children())
            font->GetGameObject()->SetActive(false);
    at->SetLocalScale({1, 1, 1});
    banner->SetActive(true);
    // The number graphics stop at LongestStreakShown, so a longer streak reuses the last one. The
    // label below still prints the real count.
    const std::int32_t shown = std::min(count, LongestStreakShown);
    if (platform::Transform* font = at->Find("txt/" + std::to_string(shown)))
        font->GetGameObject()->SetActive(true);
    if (platform::Transform* text = at->Find("count/txt"))
        text->GetGameObject()->GetComponent<platform::ui::UiLabel>()->SetText(
            UI::TranslationManager::GetTransResultById(KillCountBefore) + std::to_string(count) +
            UI::TranslationManager::GetTransResultById(KillCountAfter));
    // A count inside the table without a row of its own has no reward to name.
    bool reward = false;
    // The award node becomes visible only if the whole lookup succeeds. The flag is raised after
    // the label is written, so a missing table or an exception on the way hides the node instead
    // of showing an old amount.
    if (platform::Transform* award = at->Find("count/award")) {
        try {
            auto table = Config::SuccessiveKillingConfigTable::Instance();
            if (table) {
                const auto& row = table->GetConfigBySuccessiveKillingCount(count);
                // The row's item count multiplies the player's base gold: a base of 100 and an
                // item count of 3 give 300, which is then formatted for display.
                const float gold = OnHookCalculater::GetBaseGoldReward(UserData::Instance()) *
                                   static_cast<float>(row.itemcount());
                award->Find("label")
                    ->GetGameObject()
                    ->GetComponent<platform::ui::UiLabel>()
                    ->SetText(UI::TranslationManager::GetTransResultById(KillRewardText) +
                              platform::NumberFormat::Format(gold));
                reward = true;
            }
        } catch (const std::exception& e) {
            Log(std::string("no streak reward: ") + e.what());
        }
        award->GetGameObject()->SetActive(reward);
    }
    StartCoroutine(HideAfterArtFont(this));
    if (platform::Transform* line = at->Find("count"))
        line->GetGameObject()->SetActive(true);
    // The animation is picked by game mode alone. It does not look at whether a reward was found
    // above.
    if (auto* animator = banner->GetComponent<platform::Animator>())
        animator->Play(CurrentMode() == GameMode::Ulmarch ? "Reward" : "NoReward");
}

platform::Routine BattleMenuLogic::HideAfterArtFont(platform::WeakRef<BattleMenuLogic> self) {
    // The banner is fetched again through the weak reference after the wait, so nothing is touched
    // if the HUD was destroyed meanwhile.
    co_await platform::WaitForSeconds{ArtFontSeconds};
    if (self)
        UI::Show(self->ArtFontCache(), false);
}

// Shown at most twice per player, to low levels of the main climb who may switch smart idle.
void BattleMenuLogic::CheckSmartTip() {
    auto& user = UserData::Instance();
    // A level equal to LastSmartTipLevel still qualifies. The unlock table is asked last, only for
    // a player who passed the mode and level tests.
    if (CurrentMode() != GameMode::Ulmarch || user.Level()->Value() > LastSmartTipLevel ||
        !SystemUnlockConfigTable::IsSystemUnlocked(user.SystemUnlock()->Value(),
                                                   Config::SystemUnlockType::SmartOnHookBtn))
        return;
    try {
        auto& local = LocalData::Instance();
        // The limit is checked before anything is shown. Each showing then raises the stored count
        // by one and saves it, so the limit also holds across sessions.
        if (local.SmartBattleTipCount() >= SmartTipShows)
            return;
        UI::Show(SmartTipGo(), true);
        StartCoroutine(HideAfter({SmartTipGo()}));
        local.SetSmartBattleTipCount(local.SmartBattleTipCount() + 1);
        local.Save();
    } catch (const std::exception& e) {
        Log(std::string("smart-idle tip skipped: ") + e.what());
    }
}

}  // namespace Orvex::Data
