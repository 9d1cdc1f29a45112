/*
 * Plays two kinds of skill announcements as coroutines fed by the message broker while their
 * component is enabled. In both classes ShowSkill starts Show at once if nothing is up and
 * otherwise queues the message; the push that fills an empty queue starts WaitShow, which takes
 * one entry per interval and restarts itself while entries remain. The assist banner has one queue
 * and one flag, while the talent class keeps both per fighter and runs static coroutines on the
 * main runner through weak references.
 */
#include "battle/hud/UIShowSkillBanners.h"

#include "battle/actors/Person.h"
#include "battle/flow/GameManager.h"
#include "framework/FlintExtensions.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Data {

// ---- UIShowSkillAssiter ----

UIShowSkillAssiter::~UIShowSkillAssiter() {
    _sub.Dispose();
}

void UIShowSkillAssiter::OnDestroy() {
    _sub.Dispose();
}

void UIShowSkillAssiter::OnEnable() {
    // The handler captures this, so the subscription has to end before the object does.
    _sub = platform::rx::MessageBroker::Default().Receive<MessageParamShowSkillAssiter>().Subscribe(
        [this](const MessageParamShowSkillAssiter& e) { ShowSkill(e); });
}

void UIShowSkillAssiter::OnDisable() {
    _sub.Dispose();
    _allWaitData.clear();
    // Show clears this flag at its end; a run cut short would leave it set, and later messages
    // would queue with no banner up.
    _isShowing = false;
    if (platform::GameObject* banner = Banner())
        banner->SetActive(false);
}

void UIShowSkillAssiter::ShowSkill(const MessageParamShowSkillAssiter& e) {
    GameManager* manager = GameManager::Instance();
    if (e.TeamPlayer == nullptr || manager == nullptr || e.TeamPlayer != manager->ControllPlayer())
        return;
    // The weak reference can tell after a wait whether the helped fighter still lives, which the
    // raw pointer in the message cannot.
    Waiting waiting{e, platform::WeakRef<Person>(e.TargetPerson)};
    if (!_isShowing) {
        StartCoroutine(Show(std::move(waiting)));
        return;
    }
    _allWaitData.push_back(std::move(waiting));
    // Later pushes are picked up by the run already waiting, so a second WaitShow would break the
    // spacing.
    if (_allWaitData.size() == 1)
        StartCoroutine(WaitShow());
}

// Takes the entry by value so that it lives in the coroutine across both waits. The floating icon
// goes out at 0.5 s and the banner hides at 0.5 + 1.0 = 1.5 s.
platform::Routine UIShowSkillAssiter::Show(Waiting e) {
    _isShowing = true;
    HudLook::SetOwnSprite(_ownerHead(), e.message.OwnerIcon);
    HudLook::SetOwnSprite(_targetHead(), e.message.TargetIcon);
    if (platform::GameObject* banner = Banner())
        banner->SetActive(true);
    activeSkill = e.message.SkillId;
    co_await platform::WaitForSeconds{IconAfter};
    // A helped fighter gone meanwhile gets no icon.
    if (Person* target = e.target.Get())
        platform::rx::MessageBroker::Default().Publish(MessageParamFloatingInfo{
            target, MessageParamFloatingInfo::InfoType::Skill, e.message.SkillId});
    co_await platform::WaitForSeconds{HideAfterIcon};
    if (platform::GameObject* banner = Banner())
        banner->SetActive(false);
    _isShowing = false;
}

platform::Routine UIShowSkillAssiter::WaitShow() {
    co_await platform::WaitForSeconds{FollowEvery};
    // OnDisable may have emptied the queue during the wait.
    if (_allWaitData.empty())
        co_return;
    Waiting next = std::move(_allWaitData.front());
    _allWaitData.pop_front();
    StartCoroutine(Show(std::move(next)));
    // With B and C queued at 0 s, B starts at 0.8 s and the restarted wait brings C at 1.6 s.
    if (!_allWaitData.empty())
        StartCoroutine(WaitShow());
}

// ---- UIShowSkillTalent ----

UIShowSkillTalent::~UIShowSkillTalent() {
    _sub.Dispose();
}

void UIShowSkillTalent::OnDestroy() {
    _sub.Dispose();
}

void UIShowSkillTalent::OnEnable() {
    _sub = platform::rx::MessageBroker::Default().Receive<MessageParamShowSkillTalent>().Subscribe(
        [this](const MessageParamShowSkillTalent& e) { ShowSkill(e); });
}

void UIShowSkillTalent::OnDisable() {
    _sub.Dispose();
    // A WaitShow still pending on the main runner then finds no queue for its fighter and ends.
    _allShowSkills.clear();
    _allShowing.clear();
}

bool UIShowSkillTalent::IsShowing(const Person* owner) const {
    // Looks up with find because operator[] would insert; a fighter without an entry counts as not
    // showing.
    auto it = _allShowing.find(owner);
    return it != _allShowing.end() && it->second;
}

void UIShowSkillTalent::ShowSkill(const MessageParamShowSkillTalent& e) {
    if (!IsShowing(e.Owner)) {
        platform::RoutineRunner::Main().StartCoroutine(
            Show(this, Waiting{e, platform::WeakRef<Person>(e.Owner)}));
        return;
    }
    AddToShowQuene(e);
}

void UIShowSkillTalent::AddToShowQuene(const MessageParamShowSkillTalent& e) {
    auto& queue = _allShowSkills[e.Owner];
    queue.push_back(Waiting{e, platform::WeakRef<Person>(e.Owner)});
    if (queue.size() == 1)
        platform::RoutineRunner::Main().StartCoroutine(WaitShow(this, e.Owner));
}

// The icon id loses its last digit through integer division: 10237 / 10 * 10 = 10230.
platform::Routine UIShowSkillTalent::Show(platform::WeakRef<UIShowSkillTalent> self, Waiting e) {
    // Used just as a map key and not dereferenced, so it still works once the fighter is gone.
    const Person* key = e.message.Owner;
    Person* owner = e.owner.Get();
    if (!self || owner == nullptr)
        co_return;
    self->_allShowing[key] = true;
    // A talent shows the icon of its family's base id.
    platform::rx::MessageBroker::Default().Publish(MessageParamFloatingInfo{
        owner, MessageParamFloatingInfo::InfoType::Skill, e.message.SkillId / 10 * 10});
    // Publishing runs other handlers, so self is tested again.
    Flint::LocalPrefabCache* cache = self ? self->_effectCache() : nullptr;
    if (!self || !HudLook::HasPlayerCamera() || cache == nullptr) {
        if (self)
            self->_allShowing[key] = false;
        co_return;
    }
    platform::GameObject* effect = cache->Load();
    const platform::Vector3 camera = HudLook::WorldCamera()->GetTransform()->Position();
    platform::Transform* t = effect->GetTransform();
    // Places the effect 5% of the way from fighter to camera, then 1 up: fighter (0,0,0) and
    // camera (0,10,-10) give (0,1.5,-0.5).
    t->SetPosition(camera * 0.05f + owner->GetTransform()->Position() * 0.95f +
                   platform::Vector3{0, 1, 0});
    t->SetParent(owner->GetTransform(), true);
    // Set while the effect is the fighter's child, so the factor 2 is relative to the fighter's
    // own scale.
    t->SetLocalScale(platform::Vector3::One() * 2.0f);
    Flint::FlintExtensions::SetAllChildLayer(t, "Player", false);
    t->SetParent(nullptr, true);
    const platform::WeakRef<platform::GameObject> shown(effect);
    co_await platform::WaitForSeconds{EffectSeconds};
    // Component, pool and effect may each have gone during the wait, so each is tested before the
    // effect goes back.
    if (UIShowSkillTalent* talent = self.Get()) {
        if (Flint::LocalPrefabCache* back = talent->_effectCache(); back && shown)
            back->Unload(shown.Get(), talent->GetTransform());
        talent->_allShowing[key] = false;
    }
}

platform::Routine UIShowSkillTalent::WaitShow(platform::WeakRef<UIShowSkillTalent> self,
                                              const Person* person) {
    co_await platform::WaitForSeconds{FollowEvery};
    UIShowSkillTalent* talent = self.Get();
    if (talent == nullptr)
        co_return;
    auto it = talent->_allShowSkills.find(person);
    if (it == talent->_allShowSkills.end() || it->second.empty())
        co_return;
    Waiting next = std::move(it->second.front());
    it->second.pop_front();
    // Read before Show starts, so the iterator is not needed after other code has run.
    const bool more = !it->second.empty();
    if (next.owner)  // a fighter gone by now drops its talent
        platform::RoutineRunner::Main().StartCoroutine(Show(self, std::move(next)));
    if (more)
        platform::RoutineRunner::Main().StartCoroutine(WaitShow(self, person));
}

}  // namespace Orvex::Data
