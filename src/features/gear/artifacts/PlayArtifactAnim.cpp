/*
 * Plays the "in" and "out" sequences and times the steps that hang on them. Play and PlayBack both
 * call Begin, then watch the animator through dis, whose callback receives how many of the listed
 * points have been passed; the last point leads to End. Both share dis, so starting one sequence
 * stops the watch of the other. Play also launches the model's flight through StartAnim at its
 * first point.
 */
#include "features/gear/artifacts/PlayArtifactAnim.h"

#include "features/gear/artifacts/VaultSeams.h"
#include "framework/CommonExtensions.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"

namespace Orvex::Artifacts {

// Copies only the part references. The watch and both flags keep their defaults, so a clone can
// make its own flight even if the source has already made one.
PlayArtifactAnim::PlayArtifactAnim(const PlayArtifactAnim& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    animator1.CopyFrom(other.animator1, source);
    animator2.CopyFrom(other.animator2, source);
    ArtifactModel.CopyFrom(other.ArtifactModel, source);
    ArtifactIcon.CopyFrom(other.ArtifactIcon, source);
    MiddlePoint.CopyFrom(other.MiddlePoint, source);
    IconMask1.CopyFrom(other.IconMask1, source);
    IconMask2.CopyFrom(other.IconMask2, source);
    _clickMask.CopyFrom(other._clickMask, source);
}

PlayArtifactAnim::~PlayArtifactAnim() = default;

void PlayArtifactAnim::OnDestroy() {
    dis.Dispose();
}

// Each part is optional and skipped when absent. The animator's object is activated here, before
// the caller starts a clip on it.
void PlayArtifactAnim::Begin(platform::Animator* animator, platform::GameObject* mask) {
    if (auto* click = Part(_clickMask))
        click->SetActive(true);
    if (animator)
        animator->GetGameObject()->SetActive(true);
    auto* icon = Part(ArtifactIcon);
    if (mask && icon)
        mask->GetTransform()->SetPosition(icon->GetTransform()->Position());
}

void PlayArtifactAnim::End(platform::Animator* animator) {
    if (animator)
        animator->GetGameObject()->SetActive(false);
    if (auto* click = Part(_clickMask))
        click->SetActive(false);
    dis.Dispose();
}

platform::Routine PlayArtifactAnim::Play() {
    platform::Animator* animator = Part(animator1);
    Begin(animator, Part(IconMask1));
    // Set before subscribing, so that a callback that already reports the end is not overwritten
    // and the loop below can finish.
    _playing = true;
    platform::WeakRef<PlayArtifactAnim> self = this;
    dis.Dispose();
    // reached is 1 once the clip passes FlightPoint and 2 once it passes EndPoint. StartAnim is
    // therefore called again at 2, where its started flag makes the call do nothing.
    dis = Flint::CommonExtensions::PlayAnim(animator, "in", {FlightPoint, EndPoint})
              .TakeUntilDestroy(this)
              .Subscribe([self](int reached) {
                  if (!self)
                      return;
                  // A long frame may pass both points at once.
                  if (reached >= 1)
                      self->StartAnim();
                  if (reached >= 2) {
                      self->_playing = false;
                      self->End(self->Part(self->animator1));
                  }
              });
    // The component can be destroyed while this routine is suspended, so self is tested before
    // _playing is read on every round.
    while (self && self->_playing)
        co_await platform::NextFrame{};
}

void PlayArtifactAnim::StartAnim() {
    if (started)
        return;
    started = true;
    auto* model = Part(ArtifactModel);
    auto* middle = Part(MiddlePoint);
    auto* icon = Part(ArtifactIcon);
    if (!model || !middle || !icon)
        return;
    const platform::Vector3 start = model->GetTransform()->Position();
    const platform::Vector3 control = middle->GetTransform()->Position();
    const platform::Vector3 iconAt = icon->GetTransform()->Position();
    // The flight ends at the icon's x and y but at the control point's depth: icon (4, 2, 0) and
    // control z -5 give the target (4, 2, -5).
    const platform::Vector3 target{iconAt.x, iconAt.y, control.z};
    Flint::CommonExtensions::MoveBezier(
        model->GetTransform(), FlightSeconds, start, control, target, [] {
            VaultSeams::Call("MainMenuLogic.StartArtifactTimer",
                             VaultSeams::Current().StartArtifactTimer);
        });
}

void PlayArtifactAnim::PlayBack() {
    platform::Animator* animator = Part(animator2);
    Begin(animator, Part(IconMask2));
    platform::WeakRef<PlayArtifactAnim> self = this;
    dis.Dispose();
    dis = Flint::CommonExtensions::PlayAnim(animator, "out", {BackwardPoint, EndPoint})
              .TakeUntilDestroy(this)
              .Subscribe([self](int reached) {
                  // The first point is listed but has no action, so only the second one ends the
                  // sequence.
                  if (!self || reached < 2)
                      return;
                  // End comes first, so the click mask is already off when the guide is triggered.
                  self->End(self->Part(self->animator2));
                  VaultSeams::Call("GuideManager2.TriggerGuide", VaultSeams::Current().TriggerGuide,
                                   NextGuide);
              });
}

}  // namespace Orvex::Artifacts
