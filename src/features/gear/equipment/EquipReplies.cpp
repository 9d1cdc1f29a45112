/*
 * Reads the text bodies of yes/no replies and produces the feedback that reply handlers share.
 * ReadBool hands the body to ParseBool, which strips quotes, blanks and letter case, and it turns
 * an unreadable body into a logged false. Verdict carries the resulting bool to the caller through
 * shared memory. The pop-up and sound helpers keep no state of their own and go to the current
 * targets on each call.
 */
#include "features/gear/equipment/EquipReplies.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/AudioSource.h"  // AudioManager.h needs it complete
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Equipment {
namespace {

constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;

std::string_view Trimmed(std::string_view text) {
    // The cast matters: std::isspace is undefined for a negative char, which a UTF-8 byte can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::function<void(const std::string&)> EquipReplies::Verdict(std::shared_ptr<bool> verdict,
                                                              std::function<void(bool)> callback) {
    // The bool is read when the callback runs, not when it is built, so a value written in between
    // is the one heard.
    return [verdict = std::move(verdict), callback = std::move(callback)](const std::string&) {
        if (callback)
            callback(*verdict);
    };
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
    // Quotes go first so that blanks inside them are trimmed too: "\" True \"" becomes " True ",
    // then "True", then "true". The view points into a temporary string, which lives just long
    // enough to be copied into word.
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
