// The pushes that change the signed-in player's state: one table row each.
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/PushTable.h"
#include "net/RPCCmd.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

using Message::CommonMsg;
using Message::CommonMsgWithParam;

constexpr std::int32_t GuildNewApplicant = 601;

// A whole decimal number of T, else none.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class T>
T NumberOrThrow(std::string_view text) {
    if (auto v = Number<T>(text))
        return *v;
    throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
}

std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

void NewMail(const CommonMsg* msg) {
    StateTargets::Current().SetNewMail(msg->message() == "1");
}

// "daily,total": the total notifies its watchers even when unchanged. Both read before either is set.
void UpdateChargeInfo(const CommonMsgWithParam* msg) {
    const auto parts = Split(msg->param(), ',');
    if (parts.size() < 2)
        throw std::invalid_argument("two totals expected: \"" + msg->param() + "\"");
    const auto daily = NumberOrThrow<std::int32_t>(parts[0]);
    const auto total = NumberOrThrow<std::int32_t>(parts[1]);
    UserData& user = UserData::Instance();
    user.DailyRecharge()->SetValue(daily);
    user.TotalRecharge()->SetValueAndForceNotify(total);
}

void EnableLogCapture(const CommonMsg* msg) {
    StateTargets::Current().SetCaptureLogMask(Number<std::uint32_t>(msg->message()).value_or(0));
}

void GuildApplicant(const CommonMsg*) {
    auto& flags = UserData::Instance().RedPointSubjects();
    auto it = flags.find(static_cast<RedPointCondition>(GuildNewApplicant));
    if (it != flags.end() && it->second)
        it->second->SetValue(true);
}

void GuildActive(const CommonMsg* msg) {
    StateTargets& targets = StateTargets::Current();
    if (!targets.HasCurrentGuild())
        return;
    const auto parts = Split(msg->message(), ',');
    if (parts.size() < 2)
        throw std::invalid_argument("two values expected: \"" + msg->message() + "\"");
    targets.SetGuildActive(NumberOrThrow<std::uint32_t>(parts[0]),
                           NumberOrThrow<std::uint32_t>(parts[1]));
}

void GuildName(const CommonMsg* msg) {
    StateTargets& targets = StateTargets::Current();
    if (!targets.HasCurrentGuild())
        return;
    targets.SetGuildName(msg->message());
    if (const auto& guild = UserData::Instance().GuildData()->Value())
        guild->Name()->SetValue(msg->message());
}

void GuildBossFightChance(const CommonMsg* msg) {
    UserData::Instance().GuildBossFightChance()->SetValue(
        NumberOrThrow<std::int32_t>(msg->message()));
}

// The server clock: set after the current push, logged now.
void TimeOffset(const CommonMsg* msg) {
    platform::DateTime time;
    if (!platform::DateTime::TryParseRfc3339(msg->message(), time))
        throw std::invalid_argument("not a time: \"" + msg->message() + "\"");
    platform::MainThreadDispatcher::Post([time] { Flint::ClientTime::setTime(time); });
    Flint::FlintLog::LogWarning("本地时间更新：" + time.ToString());
}

void InviteCodeUse(const CommonMsg* msg) {
    if (!msg)
        return;
    if (auto count = Number<std::int32_t>(msg->message()))
        UserData::Instance().InviteCodeUseCount()->SetValue(*count);
}

}  // namespace

void RegisterPlayerPushes() {
    static const bool registered = [] {
        using namespace Orvex::Message;
        ORVEX_PUSH_ROW(NewMail, CommonMsg, false, NewMail);
        ORVEX_PUSH_ROW(UpdateChargeInfo, CommonMsgWithParam, false, UpdateChargeInfo);
        ORVEX_PUSH_ROW(EnableLogCapture, CommonMsg, false, EnableLogCapture);
        ORVEX_PUSH_ROW(GuildNewApplicant, CommonMsg, true, GuildApplicant);
        ORVEX_PUSH_ROW(GuildActive, CommonMsg, false, GuildActive);
        ORVEX_PUSH_ROW(GuildName, CommonMsg, false, GuildName);
        ORVEX_PUSH_ROW(SyncGuildBossFightChance, CommonMsg, false, GuildBossFightChance);
        ORVEX_PUSH_ROW(TimeOffset, CommonMsg, false, TimeOffset);
        ORVEX_PUSH_ROW(InviteCodeUse, CommonMsg, true, InviteCodeUse);
        return true;
    }();
    (void)registered;
}

}  // namespace Orvex::Data
