// SettlementMenuLogic ("VictoryMenu", "FailureMenu"): the result screen of a finished fight. The
// settlement type of the first open parameter picks the panel, what is revealed (reward cells one at
// a time in one centred row, trial chests and counting trial rewards, supporter and artifact cards,
// a duel result, a damage figure or a world-boss grade) and the ways out (tap, confirm, return to the
// mode's menu, the battle record, or after a defeat the help jump). Main thread; the opening, the
// reveals and the automatic close run on the screen, the record's opening on the global group.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "battle/results/SettlementType.h"
#include "framework/AudioManager.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
class UIJointCenter;
}  // namespace Orvex::UI
namespace Orvex::Data {
class SupporterProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
}  // namespace Orvex::Data

namespace Orvex::Data {

class UIShowWorldBossReward;

class SettlementMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* VictoryMenuName = "VictoryMenu";
    static constexpr const char* FailureMenuName = "FailureMenu";
    static constexpr const char* DetailMenuName = "DetailData";
    static constexpr std::int32_t JumpRoute = 220;
    static constexpr float RewardInterval = 135;
    static constexpr float FirstRevealWait = 0.5f;
    static constexpr float CellWait = 0.1f;
    static constexpr float TrialRewardsHold = 2.0f;
    // The duel panel's display: its 1 s lead, then its 1 s hold once the points and rank show.
    static constexpr float DuelRewardSeconds = 2.0f;
    static constexpr std::int32_t GuildBossDamageText = 10805;
    // The common panel of an opening that shows nothing in it: a band around its heading.
    static constexpr int CommonBandHeight = 120;

    // The kinds the openers pass (decided once; tested in this order by the reveal).
    using ItemCounts = std::vector<std::pair<std::uint32_t, std::int64_t>>;
    using ItemAmounts = std::vector<std::pair<std::uint32_t, double>>;
    using HunterCounts = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    using TrialRewards = std::map<std::uint32_t, std::int64_t>;
    using MixedRewards = std::vector<std::any>;

    SettlementMenuLogic() = default;
    SettlementMenuLogic(const SettlementMenuLogic& other)
        : UI::MenuBase(other),
          _autoUnpopTime(other._autoUnpopTime),
          _playWinSound(other._playWinSound) {}
    PLATFORM_CLONABLE(SettlementMenuLogic)

    using UI::MenuBase::Init;
    platform::Routine Init(Param param) override;
    void OnAwake() override;
    void onStart() override {}
    void unpopMe(bool cached) override;
    using UI::MenuBase::unpopMe;

    platform::Routine WaitUnpop();
    void BackToTargetMenu();
    // The confirm button: a close while the town view shows, else the return to the mode's menu.
    void OnConfirm();
    platform::Routine PopDetailMenu();
    platform::Routine AutoUnpop();

    void ResetInit();
    void InitMenu();
    bool NeedHideDetailBtn(const Param& param) const;
    void ShowButtons(bool forceHideDetail);
    void DisableDetailBtn();
    // The common panel as a frame holding what the opening reveals in it, or as a band around its
    // heading alone when it reveals nothing there (no reward, the raid, the encounter).
    void FitCommonPanel(bool holdsContent);

    platform::Routine ShowRewards(ItemCounts list);
    platform::Routine ShowRewards(ItemAmounts list);
    platform::Routine ShowSupporter(const SupporterProto* supporter,
                                    const SuperfluousSupporterProto* superfluous);
    platform::Routine ShowArtifact(SupporterArtifactProto artifact);
    platform::Routine ShowChests(std::int32_t code);
    platform::Routine ShowReward(ItemCounts reward);

    SettlementType MenuType() const { return _menuType; }
    bool IsUnpoped() const { return _unPoped; }
    // Whether this opening closes by itself after _autoUnpopTime (a tap may close it sooner).
    bool ClosesItself() const;
    bool IsPopDetail() const { return _isPopDetail; }
    std::int32_t RewardCount() const { return _rewardcount; }
    std::int32_t BoxAvailable() const { return _boxAvailable; }
    // The result sound of the last opening: win or lose.
    Flint::AudioManager::SoundType ResultSound() const { return _resultSound; }

    // Parts, found by name under the screen; each may be missing.
    platform::WeakRef<platform::GameObject> PlayMethodCommon, Duel, Trial, ContinueLabel,
        BranchTask, Itembg, TowerRebirthBg;
    platform::WeakRef<platform::ui::UiButton> btnConfirm, btnContinue, btnJump, btnDetail, Trigger;
    std::vector<platform::WeakRef<UI::ItemBox>> Rewards;
    std::vector<platform::WeakRef<platform::GameObject>> Chests;
    std::vector<platform::WeakRef<platform::GameObject>> Supporters;
    std::vector<platform::WeakRef<platform::GameObject>> Artifacts;
    std::vector<platform::WeakRef<UI::ItemBox>> TrialRewardCells;
    platform::WeakRef<UI::UIJointCenter> _trialCenter;
    platform::WeakRef<UIShowWorldBossReward> _showWorldBossReward;
    platform::WeakRef<platform::GameObject> _floatingBar;
    platform::WeakRef<platform::ui::UiLabel> _floatingBarLabel, _floatingBarTitle,
        _floatingBarContent;

    float _autoUnpopTime = 3;
    // Set by the resource: the victory screen plays the win sound, the failure one allows the jump.
    bool _playWinSound = true;

private:
    // The reveal of parameter 1 by its kind.
    platform::Routine Reveal(const Param& param);
    platform::Routine RevealMixed(const MixedRewards& list);
    platform::Routine RevealWorldBoss(const Param& param);
    void PlaceInRow(platform::GameObject* go, std::int32_t slot, std::int32_t total,
                    float interval) const;
    std::int32_t ClampedCount(std::size_t length) const;
    template <class Amount>
    platform::Routine RevealCells(std::vector<std::pair<std::uint32_t, Amount>> list);
    // One supporter or artifact card in the next row slot; `countFirst` counts the slot before the
    // card's wait (artifacts) rather than after its description (supporters).
    platform::Routine ShowCard(std::vector<platform::WeakRef<platform::GameObject>>& cards,
                               std::int32_t& shown, bool countFirst,
                               std::function<void(platform::GameObject* card)> describe);
    void PlayRewardSound() const;

    std::int32_t _boxAvailable = 0;
    std::int32_t _rewardcount = 0;
    SettlementType _menuType = static_cast<SettlementType>(0);
    float _rewardItemBoxInterval = 0;
    float _chestsInterval = 0;
    std::int32_t _supportersShown = 0;
    std::int32_t _artifactsShown = 0;
    bool _isPopDetail = false;
    bool _unPoped = true;
    // The common panel's frame as the resource lays it: its height and its heading's height in it.
    int _commonFrameHeight = 0;
    float _commonTitleY = 0;
    Flint::AudioManager::SoundType _resultSound = Flint::AudioManager::SoundType::none;
};

}  // namespace Orvex::Data
