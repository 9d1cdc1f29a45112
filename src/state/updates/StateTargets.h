// What the player state's pushes and reward appliers call in areas above it: the mail flags and
// current guild of the game manager, the start-up manager's log capture, the analytics log, the
// reward pop-ups and the gem red points. Each entry that nobody installed logs its name once and
// drops the call (answers false).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvex::Data {

class StateTargets {
public:
    virtual ~StateTargets() = default;

    // GameManager.IsNewMail: the first flag (mail) or the second (system mail) set.
    virtual void SetNewMail(bool first);
    // AppManager.CaptureLogMask.
    virtual void SetCaptureLogMask(std::uint32_t mask);
    // GameManager.GuildInfo, the current guild: false when the player has none.
    virtual bool HasCurrentGuild();
    virtual void SetGuildActive(std::uint32_t active, std::uint32_t leftActive);
    virtual void SetGuildName(const std::string& name);

    // GameLogManager.LogUseGold / LogGetGold / TDGetReward(source, previous diamonds).
    virtual void LogUseGold(std::int64_t amount);
    virtual void LogGetGold(std::int64_t amount);
    virtual void TDGetReward(const std::string& source, std::int64_t previousDiamond);
    // GameManager.canPopBattlePointChange: whether reward lists may pop up now.
    virtual bool CanPopBattlePointChange();
    // KZExtensions.PopReward: a reward list under a title text id (never called with an empty list).
    virtual void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                           std::int32_t titleId);
    // The box reward hint of a chest (300000) or key (300001) gain.
    virtual void PopRewardBox(std::uint32_t itemId, std::int64_t count);
    // The gem red points, after a gem is gained.
    virtual void RecalculateAllGemRedPoint();

    // OXRestClient.FinishRuneResearch ("Library"/"FinishResearch"); `done` runs when the reply arrives.
    virtual void FinishRuneResearch(std::uint32_t runeId, std::function<void()> done);
    // WhetherMenu.ShowNetConnectionFailed with one confirm button.
    virtual void ShowNetConnectionFailed(const std::string& text, std::function<void()> onConfirm);
    // AppManager.Logout.
    virtual void Logout();

    static StateTargets& Current();
    static void Install(std::shared_ptr<StateTargets> targets);

protected:
    static void NotInstalled(std::string_view name);
};

}  // namespace Orvex::Data
