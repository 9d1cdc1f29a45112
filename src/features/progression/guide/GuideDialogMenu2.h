// GuideDialogMenu2: the screen-wide guide layer over every menu. It shows the current guide: a mask
// that covers all but the target, a frame and arrow at it, a finger whose press is passed on to the
// target, a typed dialog line, and first the guide's story. It offers the skip of the whole chain,
// finishes a guide with a mask by itself after 3 seconds and moves the chain on. Guides name their
// targets by menu and widget name; the search goes through each menu's listed guide targets.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Config {
class OneGuideEntry;
class FingerGuide;
class MaskInfo;
class DialogGuide;
}  // namespace Orvex::Config

namespace platform {
class Animator;
class Transform;
namespace ui {
class UiButton;
class UiCollider;
class UiLabel;
class UiSprite;
class UiTypewriter;
}  // namespace ui
}  // namespace platform

namespace Orvex::Guide {

class GuideMaskWidget;
class GuideMaskWidgetFollower;
class GuideWidgetFollower;

class GuideDialogMenu2 : public UI::MenuBase {
public:
    static constexpr float AutoFinishSeconds = 3.0f;
    static constexpr std::uint32_t SkipQuestionText = 10002;
    static constexpr const char* SkipQuestionDefault =
        "引导可以对系统或玩法进行教学，确定要跳过引导？";
    static constexpr const char* FingerHintState = "bigremind";

    GuideDialogMenu2() = default;
    GuideDialogMenu2(const GuideDialogMenu2& other);
    PLATFORM_CLONABLE(GuideDialogMenu2)

    // Entry form: the row's finger, mask, dialog and story.
    void InitMenu(const Config::OneGuideEntry& entry);
    // Route-step form: a finger only, no story, guide ids 0.
    void InitMenu(const Config::FingerGuide& finger, bool block, bool middleRoute);
    void hide();

    // The open menu of that name in the main-menu, battle, then global group.
    static UI::MenuBase* OpenMenu(const std::string& name);
    // The widget search: the open menu's listed target, else the name searches.
    static platform::ui::UiWidget* GetWidget(const std::string& menuName,
                                             const std::string& widgetName);
    static platform::ui::UiCollider* GetColliderWidget(const std::string& menuName,
                                                       const std::string& colliderName);
    // The same search within one menu's objects (open or not), without the bottom bar's.
    static platform::ui::UiWidget* WidgetIn(const platform::GameObject& menuRoot,
                                            const std::string& widgetName);
    static platform::ui::UiCollider* ColliderIn(const platform::GameObject& menuRoot,
                                                const std::string& colliderName);

    // Parts, set by the template's builder.
    platform::WeakRef<platform::GameObject> maskBg;
    platform::WeakRef<GuideMaskWidget> maskWidget;
    platform::WeakRef<platform::GameObject> dialog;
    platform::WeakRef<platform::GameObject> finger;
    platform::WeakRef<platform::GameObject> masks;
    platform::WeakRef<platform::GameObject> frame;
    platform::WeakRef<platform::GameObject> clickContinue;
    platform::WeakRef<platform::GameObject> arrow;
    platform::WeakRef<platform::GameObject> _btnSkip;
    platform::WeakRef<platform::GameObject> _fingerHint;
    platform::WeakRef<platform::ui::UiLabel> dialogText;
    std::array<platform::WeakRef<platform::GameObject>, 3> dialogPos;
    platform::WeakRef<platform::GameObject> bgCollider;
    platform::WeakRef<platform::ui::UiWidget> fingerBtn;

    // State.
    platform::WeakRef<platform::ui::UiWidget> targetWidget;
    bool shouldBGColliderClickable = false;
    bool hasFinger = false;
    std::uint32_t currentGuide = 0;
    std::uint32_t nextGuide = 0;
    std::int32_t lastTriggeredStoryId = 0;
    bool _middleRoute = false;

    // Input and typing handlers (wired by the builder; tests may call them).
    void OnBackgroundClick();
    void OnFingerClick();
    void OnTypingOver();
    void OnSkipClick();
    void Skip();

    // Registers the template "GuideDialogMenu2".
    static void Register();

    void Awake() override;
    void OnDestroy() override;

private:
    // Finds the parts by their child names and wires the handlers to this copy.
    void Bind();
    void SetUp(const Config::FingerGuide* finger, const Config::MaskInfo* mask,
               const Config::DialogGuide* dialog, std::int32_t storyId, bool block,
               std::uint32_t guideId, std::uint32_t nextId);
    void ShowMask(const std::string& menu, const std::string& widget, bool autoFinish);
    void ShowArrow(const std::string& menu, const std::string& widget, std::int32_t pos);
    bool ShowFinger(const Config::FingerGuide& f);
    void ShowDialog(const Config::DialogGuide& d);
    void AdjustDialogPos(std::int32_t position);
    void setMaskActive(bool active);
    void NextGuideStep(std::uint32_t current, std::uint32_t next);
    void ReenablePreviousTarget();

    platform::rx::Disposable _fingerHintDis;
    bool _bound = false;
    bool _storyShowing = false;  // the guide's story started by the set-up has not ended
};

}  // namespace Orvex::Guide
