/*
 * Carries a status from its start on an actor to its end there. Init binds the actor and the row
 * and publishes the icon; icon messages carry the status's own pointer, so the hide message names
 * the same instance as the show message. Destroy takes effect once, working from the children to
 * the actor's list and then the HUD, and writes the end event last. The other helpers play the
 * row's effect through the actor's PersonEffect, find places on the actor and pick the host for a
 * routine. Helpers that read the row need Init or SetStatusCfg to have run.
 */
#include "battle/statuses/StatusBase.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Configs/Status.pb.h"
#include "app/AppManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillCD.h"
#include "battle/statuses/PersonEffect.h"
#include "battle/statuses/StatusEventLog.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/PlayerView.h"
#include "framework/FlintLog.h"
#include "platform/base/Vector3.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

StatusBase::StatusBase() = default;
StatusBase::~StatusBase() = default;

void StatusBase::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& /*param*/) {
    _person = owner;
    id = cfg->id();
    // Reads the row before the next line moves it away; the icon steps below need _cfg already in
    // place.
    _statusData = StatusData::Of(*cfg);
    _cfg = std::move(cfg);
    if (HasIcon()) {
        // Virtual, so a timed status publishes its own icon with a mask here, before the rest of
        // its Init has run.
        ShowStatus();
        isShowOnUI = true;
    }
}

bool StatusBase::HasIcon() const {
    return _cfg && !_cfg->icon().empty() && _cfg->icon() != "0";
}

void StatusBase::ShowStatus() {
    PublishIcon(false);
}

void StatusBase::PublishIcon(
    bool isBuff, std::shared_ptr<platform::rx::ReactiveProperty<float>> mask,
    std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>> stackCount) {
    MessageParamShowStatus message{_person, true, {}};
    message.data.Instance = this;
    message.data.iconName = _cfg->icon();
    message.data.isBuff = isBuff;
    message.data.mask = std::move(mask);
    message.data.stackCount = std::move(stackCount);
    platform::rx::MessageBroker::Default().Publish(message);
}

void StatusBase::HideIcon() {
    if (!isShowOnUI)
        return;
    // The flag drops before publishing, so a subscriber that calls back in finds nothing left to
    // hide.
    isShowOnUI = false;
    MessageParamShowStatus message{_person, false, {}};
    message.data.Instance = this;
    platform::rx::MessageBroker::Default().Publish(message);
}

void StatusBase::ShowFloatingInfo() {
    platform::rx::MessageBroker::Default().Publish(
        MessageParamFloatingInfo{_person, MessageParamFloatingInfo::InfoType::Status, _cfg->id()});
}

bool StatusBase::Destroy() {
    if (_isDetroyed)
        return false;
    // Set before any other step, so a call back into Destroy from a child or from the list removal
    // returns false instead of recursing. It stays set when a step throws: no later call retries,
    // and no end event is written.
    _isDetroyed = true;
    try {
        for (const auto& child : childStatus)
            child->Destroy();
        if (_person != nullptr)
            _person->RemoveStatus(this);
        HideIcon();
    } catch (const std::exception& e) {
        platform::EngineLog::Error(std::string("Destroy Status Err:") + e.what());
        return false;
    }
    StatusEventLog::Write(StatusEvent::Kind::Ended, _person, key, id);
    return true;
}

platform::GameObject* StatusBase::PlayStatusEffect(platform::Transform* parent) {
    return PlayStatusEffect(parent, platform::Vector3::Zero());
}

platform::GameObject* StatusBase::PlayStatusEffect(platform::Transform* parent,
                                                   const platform::Vector3& offset) {
    auto* effects = _person->personEffect();
    if (effects == nullptr)
        return nullptr;
    return effects->PlayEffectAtParent(_cfg->effect(), parent, offset);
}

void StatusBase::EndStatusEffect(bool immediate) {
    if (auto* effects = _person->personEffect())
        effects->DestroyEffect(_cfg->effect(), immediate);
}

// Each lookup may come back empty; a missing MakePlayer, view or bone falls through to the actor's
// transform.
platform::Transform* StatusBase::WeaponBoneOrTransform() const {
    if (auto* maker = _person->GetGameObject()->GetComponent<MakePlayer>()) {
        if (auto* view = maker->CurrentView()) {
            if (auto* bone = view->Get(view->WeaponRootBone))
                return bone;
        }
    }
    return _person->GetTransform();
}

bool StatusBase::EndTicksForGoneSource() const {
    // A handled end, not a fault: the source left the battle (as 2406 and 2407 end by themselves).
    Flint::FlintLog::LogFormat("status {0}: its source is gone, the ticks stop", id);
    return false;
}

platform::Vector3 StatusBase::HeadOffset() const {
    // A PhysicsHeight of 1.5 gives 2.5 units straight up.
    return platform::Vector3::Up() * (_person->PhysicsHeight + 1);
}

platform::RoutineHost& StatusBase::BattleHost() {
    return SkillCD::GameManagerHost();
}

platform::RoutineHost& StatusBase::AppHost() {
    // Without an AppManager every Instance() searches the scenes; once a frame is enough.
    static int searchedFrame = -1;
    // A weak reference, so an AppManager destroyed within the frame yields the shared runner and
    // not a dangling pointer.
    static platform::WeakRef<App::AppManager> app;
    if (searchedFrame != platform::Time::frameCount()) {
        searchedFrame = platform::Time::frameCount();
        app = App::AppManager::Instance();
    }
    if (auto* found = app.Get())
        return *found;
    return platform::RoutineRunner::Main();
}

// The null test precedes the calls on _person. Listing is matched by pointer, so another status
// with the same ID does not count.
bool StatusBase::Acts(bool listed) const {
    if (_isDetroyed || _person == nullptr || !platform::EngineObject::IsAlive(_person) ||
        _person->IsBeingDestroyed())
        return false;
    if (!listed)
        return true;
    const auto& all = _person->AllStatus();
    return std::any_of(all.begin(), all.end(), [this](const auto& s) { return s.get() == this; });
}

void StatusBase::RejectOther(const std::vector<std::any>& /*param*/) {}

void StatusBase::ReplacedByOther(StatusBase* /*other*/) {}

void StatusBase::ReplacedByMe(StatusBase* /*other*/, Person* owner) {
    _person = owner;
}

void StatusBase::AddChildStatus(const std::shared_ptr<StatusBase>& child) {
    childStatus.push_back(child);
}

}  // namespace Orvex::Data
