/*
 * Plays the card-get sequence for either of two cards with one shared set of stages. Init records
 * where the cards rest and must come before the first play, because the closing coroutine sends
 * them back to those positions. Play starts the panel, the head's fade and the effect, then
 * subscribes to the effect's progress, which drives RunStage. The last stage drops the
 * subscription and hands over to AfterCardFlyAnim. One subscription member serves both cards, so a
 * new play ends the stages of the one before.
 */
#include "features/shop/charge/PlayMonthCardAnim.h"

#include <vector>

#include "framework/CommonExtensions.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "state/model/UserData.h"
#include "ui/widgets/RoleAvatar.h"

namespace Orvex::Charge {

namespace {

// Durations are in seconds; kDipUnits is a distance in the card's local coordinates.
constexpr float kHeadFadeIn = 1.0f;
constexpr float kHoldSeconds = 1.0f;
constexpr float kDipSeconds = 1.0f / 15.0f;
constexpr float kDipUnits = 5.0f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kHomeWait = 1.0f;
constexpr float kHeadFadeOut = 0.5f;

void PlayState(platform::Animator* animator, const char* state) {
    if (animator)
        animator->Play(state);
}

}  // namespace

// The resting positions go along, so a copy made after Init knows them. The subscription stays
// with the source, and a copy starts with none.
PlayMonthCardAnim::PlayMonthCardAnim(const PlayMonthCardAnim& other)
    : Flint::FlintBehaviour(other),
      _monthCardGoOriginPosition(other._monthCardGoOriginPosition),
      _permanentCardGoOriginPosition(other._permanentCardGoOriginPosition) {
    const platform::GameObject* source = other.GetGameObject();
    _container.CopyFrom(other._container, source);
    _monthCardEffect.CopyFrom(other._monthCardEffect, source);
    _permanentCardEffect.CopyFrom(other._permanentCardEffect, source);
    _head.CopyFrom(other._head, source);
    _monthCardGo.CopyFrom(other._monthCardGo, source);
    _permanentCardGo.CopyFrom(other._permanentCardGo, source);
}

PlayMonthCardAnim::~PlayMonthCardAnim() {
    _dis.Dispose();
}

void PlayMonthCardAnim::OnDestroy() {
    _dis.Dispose();
}

platform::GameObject* PlayMonthCardAnim::Head() const {
    return _head.Get(GetGameObject());
}

UI::RoleAvatar* PlayMonthCardAnim::HeadAvatar() const {
    platform::GameObject* head = Head();
    return head ? head->GetComponent<UI::RoleAvatar>() : nullptr;
}

// Call it while the cards are at rest: whatever local position they have now becomes the one they
// return to. An avatar already on the head is reused, so a repeated call adds no second one.
void PlayMonthCardAnim::Init() {
    if (platform::GameObject* head = Head()) {
        auto* avatar = head->GetComponent<UI::RoleAvatar>();
        if (avatar == nullptr)
            avatar = head->AddComponent<UI::RoleAvatar>();
        avatar->SetObservableDescription(Data::UserData::Instance());
    }
    const platform::GameObject* root = GetGameObject();
    if (auto* card = _monthCardGo.Get(root))
        _monthCardGoOriginPosition = card->GetTransform()->LocalPosition();
    if (auto* card = _permanentCardGo.Get(root))
        _permanentCardGoOriginPosition = card->GetTransform()->LocalPosition();
}

void PlayMonthCardAnim::PlayMonthCardGetAnim() {
    Play(_monthCardEffect.Get(GetGameObject()), _monthCardGo.Get(GetGameObject()));
}

void PlayMonthCardAnim::PlayPermanentCardGetAnim() {
    Play(_permanentCardEffect.Get(GetGameObject()), _permanentCardGo.Get(GetGameObject()));
}

void PlayMonthCardAnim::Play(platform::Animator* effect, platform::GameObject* card) {
    PlayState(_container.Get(GetGameObject()), "container");
    if (platform::GameObject* head = Head())
        platform::ui::TweenAlpha::Begin(head, kHeadFadeIn, 1.0f);
    // Without an effect nothing drives the stages: the panel and the head have started, but the
    // card does not move and the closing coroutine never runs.
    if (!effect)
        return;
    effect->GetGameObject()->SetActive(true);
    platform::WeakRef<PlayMonthCardAnim> self = this;
    platform::WeakRef<platform::Animator> weakEffect = effect;
    platform::WeakRef<platform::GameObject> weakCard = card;
    // Holds the last stage run. It starts at -1 so that a first value of 0 runs stage 0, and it is
    // shared so that copies of the callback count together.
    auto ran = std::make_shared<int>(-1);
    _dis.Dispose();
    _dis = Flint::CommonExtensions::PlayAnim(
               effect, "get", std::vector<float>(std::begin(kPoints), std::end(kPoints)))
               .TakeUntilDestroy(this)
               .Subscribe([self, weakEffect, weakCard, ran](int passed) {
                   // A long frame may pass several points at once: their stages run in order.
                   for (int stage = *ran + 1; stage <= passed && self; ++stage) {
                       *ran = stage;
                       // With the counter at 0 and a value of 2 coming in, stages 1 and 2 run in
                       // this call; a second 2 would then run nothing. The card and effect are
                       // fetched anew for each stage, as either may have gone.
                       self->RunStage(stage, weakEffect.Get(), weakCard.Get());
                   }
               });
}

void PlayMonthCardAnim::RunStage(int stage, platform::Animator* effect,
                                 platform::GameObject* card) {
    switch (stage) {
        case 0:
            // The target is the card's present position, so the tween keeps it where it is.
            if (card)
                platform::ui::TweenPosition::Begin(card, kHoldSeconds,
                                                   card->GetTransform()->LocalPosition());
            return;
        case 1:
            if (card) {
                // The dip is measured from where the card is now: a local y of 40 becomes 35 in a
                // fifteenth of a second.
                platform::Vector3 to = card->GetTransform()->LocalPosition();
                to.y -= kDipUnits;
                platform::ui::TweenPosition::Begin(card, kDipSeconds, to);
            }
            return;
        case 2:
            if (card) {
                platform::GameObject* head = Head();
                // Position() is used here, not LocalPosition() as in the other stages, because the
                // head and the card need not share a parent. Without a head the card's own
                // position is the target, and it stays put.
                const platform::Vector3 to =
                    head ? head->GetTransform()->Position() : card->GetTransform()->Position();
                platform::ui::TweenPosition::Begin(card, kFlightSeconds, to, true);
            }
            return;
        default:
            // Any stage after 2 ends the run. The effect's object is switched off here and
            // switched on again by the next Play.
            _dis.Dispose();
            if (effect)
                effect->GetGameObject()->SetActive(false);
            StartCoroutine(AfterCardFlyAnim());
            return;
    }
}

platform::Routine PlayMonthCardAnim::AfterCardFlyAnim() {
    platform::WeakRef<PlayMonthCardAnim> self = this;
    PlayState(_container.Get(GetGameObject()), "container1");
    const platform::GameObject* root = GetGameObject();
    // A flight still under way would carry the card off again.
    const auto home = [](platform::GameObject* card, const platform::Vector3& at) {
        if (!card)
            return;
        if (auto* tween = card->GetComponent<platform::ui::TweenPosition>())
            tween->SetEnabled(false);
        card->GetTransform()->SetLocalPosition(at);
    };
    // Both cards are sent home whichever one played; for the card that did not move this changes
    // nothing.
    home(_monthCardGo.Get(root), _monthCardGoOriginPosition);
    home(_permanentCardGo.Get(root), _permanentCardGoOriginPosition);
    co_await platform::WaitForSeconds{kHomeWait};
    // The object may have been destroyed during the wait, so from here on members are reached
    // through the weak reference.
    if (!self)
        co_return;
    if (platform::GameObject* head = self->Head())
        platform::ui::TweenAlpha::Begin(head, kHeadFadeOut, 0.0f);
    PlayState(self->_container.Get(self->GetGameObject()), "container2");
}

}  // namespace Orvex::Charge
