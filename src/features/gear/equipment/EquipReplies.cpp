#include "features/gear/equipment/EquipReplies.h"

#include <algorithm>
#include <cctype>

#include "net/RefusalShow.h"
#include "platform/engine/AudioSource.h"  // AudioManager.h needs it complete
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Equipment {
namespace {

constexpr auto kReplyLog = Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority;
constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

void EquipReplies::LogReply(const std::string& text) {
    Flint::FlintLog::Log(text, kReplyLog);
}

void EquipReplies::LogRefusal(const std::string& message) {
    Flint::FlintLog::LogError(message, kRefusalLog);
}

void EquipReplies::ShowRefusal(const std::string& message) {
    LogRefusal(message);
    Net::ShowRefusal(message);
}

void EquipReplies::FloatingBar(const std::string& text) {
    Data::StateTargets::Current().PopFloatingBar(text);
}

void EquipReplies::FloatingBarById(std::int32_t textId) {
    FloatingBar(UI::TranslationManager::GetTransResultById(textId));
}

void EquipReplies::Reward(const Items& items) {
    if (!items.empty())
        Data::StateTargets::Current().PopReward(items, GainedTitle);
}

void EquipReplies::PlayRefineSound() {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::equipEvolve);
}

std::string EquipReplies::Unquoted(std::string_view body) {
    std::string text(body);
    std::erase(text, '"');
    return text;
}

std::optional<bool> EquipReplies::ParseBool(std::string_view body) {
    std::string word(Trimmed(Unquoted(body)));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    return std::nullopt;
}

bool EquipReplies::ReadBool(std::string_view body, std::string_view what) {
    if (const auto value = ParseBool(body))
        return *value;
    Flint::FlintLog::LogError(
        std::string(what) + ": the reply \"" + std::string(body) + "\" is no bool, read as false",
        kRefusalLog);
    return false;
}

}  // namespace Orvex::Equipment
