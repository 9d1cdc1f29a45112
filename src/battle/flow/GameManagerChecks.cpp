// Targeting reactions, the recommended point, the leader-skill checks, the controller table and
// the delay routines of the battle manager.
#include "Configs/Support.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "data/gear/SupportTable.h"
#include "data/hero/MessageParamSkillData.h"
#include "framework/FlintLog.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

// Whether any entry of the supporter's leader skills equal to `leadSkillId` is unlocked at its
// level and rank; the list index is the captain-skill index.
bool LeadSkillUnlocked(const SupporterData& supporter, std::uint32_t leadSkillId) {
    // Without the table nothing counts as unlocked. Both callers negate the result, so they then
    // report the skill as locked or the position as wrong.
    const auto table = Config::SupportTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError("GameManager: the Support table is not loaded");
        return false;
    }
    const auto& leaders = table->GetSupporterConfigById(supporter.ID()).skill().leaderskill();
    bool unlocked = false;
    // The same skill may stand at several indices, each with its own unlock condition, and one
    // open index is enough. With leader skills 7, 9, 7 and id 7, indices 0 and 2 are tested; an id
    // not in the list gives false.
    for (int i = 0; i < leaders.size(); ++i) {
        if (leaders[i] == leadSkillId)
            unlocked = unlocked || Config::SupportTable::IsCaptainSkillUnlocked(
                                       supporter.Level()->Value(), supporter.Rank()->Value(), i);
    }
    return unlocked;
}

}  // namespace

void GameManager::OnPlayerCritical(const PersonAttackArgs& args) {
    // The camera shakes only for critical hits by the controlled player's own attacks; those
    // marked as made by a support are left out.
    if (IsControllPlayer(args.owner()) && args.Type() == DamageType::Critical &&
        !args.isAttackBySupport() && _playerCamera != nullptr)
        _playerCamera->ShakeCritial();
}

void GameManager::OnTargetSelect(const MessageParamTargetSelect& param) {
    // Selections by the controlled or the ghost player pass. A null target, which a cleared
    // selection may send, stops here before its flag is read.
    if ((!IsControllPlayer(param.owner) && !IsGhostPlayer(param.owner)) ||
        param.target == nullptr || !param.target->IsShowHpWhenSelected)
        return;
    MessageParamShowPersonHpUpHead show;
    show.isShow = true;
    show.target = param.target;
    show.hpType = MessageParamShowPersonHpUpHead::HpType::Monster;
    platform::rx::MessageBroker::Default().Publish(show);
}

// The handlers capture this, so the subscriptions kept in _disposables must be disposed of before
// the manager goes. Calling this twice without disposing would run each handler twice per message.
void GameManager::SubscribeBattleMessages() {
    auto& broker = platform::rx::MessageBroker::Default();
    _disposables.Add(broker.Receive<PersonAttackArgs>().Subscribe(
        [this](const PersonAttackArgs& args) { OnPlayerCritical(args); }));
    _disposables.Add(broker.Receive<MessageParamTargetSelect>().Subscribe(
        [this](const MessageParamTargetSelect& param) { OnTargetSelect(param); }));
    _disposables.Add(broker.Receive<MessageParamSkillData>().Subscribe(
        [this](const MessageParamSkillData& change) { OnSkillChange(change); }));
}

void GameManager::HighlightTarget(Person* person) {
    auto& outline = BattleFlowSeams::Current().OutLine;
    if (person != nullptr && outline)
        outline(*person->GetGameObject());
}

std::uint32_t GameManager::GetBattleRecommendPoint(std::uint32_t floor) const {
    // The function is set by the mode starts that have a requirement, such as StartGameUlmarch.
    // Until then the recommended point is 0.
    if (!_getBattleRequirement)
        return 0;
    return static_cast<std::uint32_t>(_getBattleRequirement(static_cast<std::int32_t>(floor)));
}

bool GameManager::IsSupportLockedLeadSkill(std::uint32_t supportId,
                                           std::uint32_t leadSkillId) const {
    const auto supporter = UserData::Instance().GetSupporter(supportId);
    // A supporter the user does not have is not reported as locked; false here means "not locked",
    // not "usable".
    if (!supporter)
        return false;
    return !LeadSkillUnlocked(*supporter, leadSkillId);
}

bool GameManager::IsSupportInErrPos(std::uint32_t leadSkillId) const {
    // Slot 1 decides. An empty slot is a wrong position, and so is a supporter there who lacks the
    // skill or has not unlocked it yet.
    const auto& first = UserData::Instance().Supporter(1)->Value();
    if (!first)
        return true;
    return !LeadSkillUnlocked(*first, leadSkillId);
}

void GameManager::AddCharacterC(platform::GameObject* go, platform::CharacterController* cc) {
    // The first controller registered for an object stays; a second call with the same key changes
    // nothing.
    _allCharacters.try_emplace(go, cc);
}

platform::CharacterController* GameManager::GetCharacterC(platform::GameObject* go) const {
    const auto it = _allCharacters.find(go);
    return it == _allCharacters.end() ? nullptr : it->second;
}

// The action is taken by value and so lives in the routine's frame through the wait, even when the
// caller has long returned. An empty action just waits.
platform::Routine GameManager::DelayAction(std::function<void()> action, float delaySeconds) {
    co_await platform::WaitForSeconds{delaySeconds};
    if (action)
        action();
}

platform::Routine GameManager::AsyncDelayAction(std::function<platform::Routine()> function,
                                                float delaySeconds) {
    co_await platform::WaitForSeconds{delaySeconds};
    // Awaited, not started on its own: whoever awaits this routine resumes only after the inner
    // one ends. The function object stays in the frame until then, so a lambda's captures remain
    // valid for the routine it made.
    if (function)
        co_await function();
}

}  // namespace Orvex::Data
