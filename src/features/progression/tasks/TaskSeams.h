// TaskSeams: what the task screens reach of areas built later or above them: the guild screen's
// member list, the chat centre's send counters, the guide triggers and the app's invite-code
// switch. Until an area installs its entry, a call logs the entry's name and does nothing (answers
// none, or for the invite codes the app's default, on).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/rx/Observable.h"

namespace Orvex::Tasks {

struct TaskSeams {
    // GuildMenuLogic.SetMemberActive: a member's activity points in the cached guild.
    std::function<void(std::uint32_t userId, std::uint32_t totalActive)> SetMemberActive;
    // ChatMenuLogic.ChatCenter.SendCount of a channel (1 public, 2 guild): the messages sent, the
    // current count first; none without a chat menu.
    std::function<std::optional<platform::rx::Observable<std::int32_t>>(std::int32_t channel)>
        ChatSendCount;
    // GuideManager2.TriggerGuide.
    std::function<void(std::uint32_t guideId)> TriggerGuide;
    // AppManager.InviteCodeEnable.
    std::function<bool()> InviteCodeEnable;

    static TaskSeams& Current();
    static void Reset();
    // Logs that the named entry is not installed.
    static void Skipped(std::string_view name);

    // The entries with their stand-ins.
    static void SetMemberActiveOf(std::uint32_t userId, std::uint32_t totalActive);
    static std::optional<platform::rx::Observable<std::int32_t>> ChatSendCountOf(
        std::int32_t channel);
    static void TriggerGuideOf(std::uint32_t guideId);
    static bool InviteCodeEnabled();
};

}  // namespace Orvex::Tasks
