/*
 * Shows one guide step at a time over the other menus: a mask, frame and arrow, a finger or a
 * dialog, placed on a widget that is looked up by menu and widget name. InitMenu hands a step to
 * SetUp, which shows the parts it has or first plays its story. A tap on the finger's button is
 * passed on to the real target, a tap on the background finishes the dialog, and both lead to
 * NextGuideStep, which asks GuideManager2 for the following guide. The parts are found by child
 * names that BuildGuideMenu and Bind share, so the two must change together.
 */
#include "features/progression/guide/GuideDialogMenu2.h"

#include <exception>
#include <stdexcept>

#include "Configs/GuideEntryConfig.pb.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/GuideTexts.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/GuideMaskWidget.h"
#include "features/progression/guide/StoryManager.h"
#include "features/progression/guide/StoryMenu.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/NextFrame.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiTypewriter.h"
#include "platform/ui/UiWidget.h"
#include "state/local/LocalData.h"
#include "app/bridges/GameLogManager.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/GuideTargets.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MenuRoles.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Guide {
namespace {

using Flint::FlintLog;
using Flint::FlintLogType;
using platform::GameObject;
using platform::Vector3;
using platform::ui::UiTools;
using platform::ui::UiWidget;

// One state that plays a 0.6 second clip; OnBackgroundClick runs it to draw attention to the
// finger.
constexpr const char* kHintAnimation = R"({"clips": [{"name": "Remind", "length": 0.6}],
  "layers": [{"name": "Base", "defaultState": "bigremind",
  "states": [{"name": "bigremind", "clip": "Remind"}]}]})";

// Child names of the template; the overlay binds its parts by them, so a cached copy binds its own.
constexpr const char* kBg = "BgCollider";
constexpr const char* kMaskBg = "MaskBg";
constexpr const char* kMasks = "Masks";
// A slash leads to a nested child. BuildGuideMenu creates such a child under its last name alone,
// here "Mask" below "Masks", so a rename has to be made in both places.
constexpr const char* kMask = "Masks/Mask";
constexpr const char* kFrame = "Frame";
constexpr const char* kArrow = "Arrow";
constexpr const char* kFinger = "Finger";
constexpr const char* kFingerHint = "Finger/Hint";
constexpr const char* kFingerBtn = "FingerBtn";
constexpr const char* kSkip = "BtnSkip";
constexpr const char* kDialog = "Dialog";
constexpr const char* kDialogText = "Dialog/Text";
constexpr const char* kClickContinue = "Dialog/ClickContinue";
constexpr const char* kDialogPos[] = {"DialogPos1", "DialogPos2", "DialogPos3"};

// The finger's button lies over the last target: left on, it would take the taps meant for what
// lies there now.
void ShowFingerButton(const platform::WeakRef<UiWidget>& button, bool shown) {
    if (UiWidget* widget = button.Get())
        widget->GetGameObject()->SetActive(shown);
}

// Adds a sized widget of type T. The sprite name is used only when T is UiSprite; for another type
// that call is not even compiled, and `sprite` is ignored.
template <class T>
T* Sprite(GameObject* parent, const char* name, const char* sprite, int w, int h, int depth) {
    auto* s = UiTools::AddWidget<T>(parent, name, depth);
    if constexpr (std::is_same_v<T, platform::ui::UiSprite>)
        s->SetSpriteName(sprite);
    s->SetDimensions(w, h);
    return s;
}

// Builds the overlay's object tree with all guide parts hidden. Depths set what lies over what:
// the full-screen background is 0, the finger's button 5, the skip button 8 and the dialog 9 with
// its text at 10. The frame, the finger and its button get followers that keep them on a moving
// target; the arrow has none.
void BuildGuideMenu(GameObject& root, GuideDialogMenu2&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(900);
    // Opened once and kept: it stays over the menus opened after it, or the guided button of a
    // later menu would take the finger's tap itself.
    root.AddComponent<UI::AutoDepth>()->DepthType = UI::AutoDepthType::AlwaysOnTop;
    GameObject* r = &root;
    auto* bg = UiTools::AddWidget<UiWidget>(r, kBg, 0);
    bg->SetDimensions(2560, 2560);
    UiTools::AddWidgetCollider(bg->GetGameObject());
    auto* maskBg = Sprite<platform::ui::UiSprite>(r, kMaskBg, "guide_mask_bg", 2560, 2560, 1);
    maskBg->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    GameObject* masks = UiTools::AddChild(r, kMasks);
    masks->AddComponent<GuideMaskWidgetFollower>();
    UiTools::AddWidget<GuideMaskWidget>(masks, "Mask", 2);
    Sprite<platform::ui::UiSprite>(r, kFrame, "guide_frame", 100, 100, 3)
        ->GetGameObject()
        ->AddComponent<GuideWidgetFollower>();
    Sprite<platform::ui::UiSprite>(r, kArrow, "guide_arrow", 64, 64, 4);
    auto* finger = Sprite<platform::ui::UiSprite>(r, kFinger, "guide_finger", 96, 96, 6);
    finger->GetGameObject()->AddComponent<GuideWidgetFollower>();
    GameObject* hint =
        Sprite<platform::ui::UiSprite>(finger->GetGameObject(), "Hint", "guide_hint", 160, 160, 7)
            ->GetGameObject();
    hint->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("GuideFingerHint", kHintAnimation));
    auto* button = UiTools::AddWidget<UiWidget>(r, kFingerBtn, 5);
    UiTools::AddWidgetCollider(button->GetGameObject());
    button->GetGameObject()->AddComponent<GuideWidgetFollower>();
    button->GetGameObject()->AddComponent<platform::ui::UiButton>();
    auto* skip = Sprite<platform::ui::UiSprite>(r, kSkip, "guide_skip", 120, 48, 8);
    skip->GetTransform()->SetLocalPosition({280, 580, 0});
    UiTools::AddWidgetCollider(skip->GetGameObject());
    skip->GetGameObject()->AddComponent<platform::ui::UiButton>();
    auto* box = Sprite<platform::ui::UiSprite>(r, kDialog, "guide_dialog", 600, 180, 9);
    auto* text = UiTools::AddWidget<platform::ui::UiLabel>(box->GetGameObject(), "Text", 10);
    text->SetTrueTypeFont(UI::PopupMenus::Font());
    text->SetFontSize(26);
    // Twenty-two characters a line: a line's closing mark stays on it.
    text->SetDimensions(580, 140);
    text->GetGameObject()->AddComponent<platform::ui::UiTypewriter>();
    Sprite<platform::ui::UiSprite>(box->GetGameObject(), "ClickContinue", "guide_continue", 40, 40,
                                   10)
        ->GetTransform()
        ->SetLocalPosition({260, -70, 0});
    // The heights of dialog positions 1, 2 and 3, counted from the overlay's middle.
    const float anchorY[] = {400.0f, 0.0f, -400.0f};
    for (int i = 0; i < 3; ++i)
        UiTools::AddChild(r, kDialogPos[i])->GetTransform()->SetLocalPosition({0, anchorY[i], 0});
    // The background goes off too: its collider covers 2560 by 2560 and would take the taps meant
    // for the menus below.
    for (const char* hidden : {kMaskBg, kMasks, kFrame, kArrow, kFinger, kSkip, kDialog, kBg})
        r->Find(hidden)->SetActive(false);
    hint->SetActive(false);
}

GuideManager2* Manager() {
    return GuideManager2::Instance();
}

// The next-guide step for a chain the overlay no longer shows (its auto finish).
platform::Routine AutoFinish(std::uint32_t guideId, float delay) {
    // By the end of the wait the player or another event may have moved the chain on; then this
    // step must not be finished a second time.
    co_await platform::WaitForSeconds{delay};
    GuideManager2* manager = Manager();
    if (manager == nullptr || !manager->CurrentGuide() || manager->CurrentGuide()->id() != guideId)
        co_return;
    // Read before the guide is marked complete, since CurrentGuide may no longer be this row
    // afterwards.
    const std::uint32_t next = manager->CurrentGuide()->nextguide();
    manager->markGuideComplete(guideId);
    if (next != 0)
        manager->TriggerGuide(next);
    manager->CheckUnfinishedGuide();
}

// Gives the first T whose object has this name. Objects of that name without a T are passed over,
// so a plain container does not hide the widget sought.
template <class T>
T* NamedBelow(const GameObject* root, const std::string& name) {
    if (root == nullptr)
        return nullptr;
    for (T* found : root->GetComponentsInChildren<T>(true)) {
        if (found->GetGameObject()->Name() == name)
            return found;
    }
    return nullptr;
}

// Among the base group's direct children, the first named menuName; within it the named T.
template <class T>
T* LegacyByMenuName(const std::string& menuName, const std::string& name) {
    UI::UIManager* base = UI::UIManager::BaseInstance();
    platform::Transform* root = base ? base->UIRootTrans() : nullptr;
    if (root == nullptr)
        return nullptr;
    for (platform::Transform* child : root->Children()) {
        if (child->GetGameObject()->Name() == menuName)
            return NamedBelow<T>(child->GetGameObject(), name);
    }
    return nullptr;
}

// Depth first through the bottom bar, when it is shown.
template <class T>
T* InBottomBar(const std::string& name) {
    UI::MenuBase* bar = UI::MenuRoles::Find(UI::MenuRole::BottomBar);
    if (bar == nullptr || !bar->GetGameObject()->ActiveInHierarchy())
        return nullptr;
    GameObject* found = bar->GetGameObject()->Find(name);
    if (found == nullptr) {
        for (auto* t : bar->GetGameObject()->GetComponentsInChildren<platform::Transform>(true)) {
            if (t->GetGameObject()->Name() == name) {
                found = t->GetGameObject();
                break;
            }
        }
    }
    return found ? found->GetComponent<T>() : nullptr;
}

// Within one menu: its listed target, else the first T of that name below its root.
template <class T>
T* InMenu(const GameObject& root, const std::string& menuName, const std::string& name,
          const char* typeName) {
    const auto* listed = root.GetComponent<UI::GuideTargets>();
    if (listed != nullptr && listed->Lists(name)) {
        GameObject* target = listed->Find(name);
        if (target == nullptr) {
            FlintLog::LogError("菜单" + menuName + "的" + name + "未赋值", FlintLogType::Guide);
            return NamedBelow<T>(&root, name);
        }
        if (T* found = target->GetComponent<T>())
            return found;
        FlintLog::LogError("菜单" + menuName + "的" + name + "不是" + typeName,
                           FlintLogType::Guide);
    }
    return NamedBelow<T>(&root, name);
}

// Looks in widening circles: the open menu, then the bottom bar. A menu that is not open in a
// group is sought among the base group's children instead. `typeName` serves only the log.
template <class T>
T* FindWidget(const std::string& menuName, const std::string& name, const char* typeName) {
    // Declared outside the try so that the catch can still search the menu found before the
    // exception.
    UI::MenuBase* menu = nullptr;
    try {
        menu = GuideDialogMenu2::OpenMenu(menuName);
        if (menu == nullptr)
            return LegacyByMenuName<T>(menuName, name);
        GameObject* root = menu->GetGameObject();
        const auto* listed = root->GetComponent<UI::GuideTargets>();
        if (T* found = InMenu<T>(*root, menuName, name, typeName))
            return found;
        // A name the menu lists belongs to that menu. A widget of the same name in the bottom bar
        // would be the wrong one, so the search ends here.
        if (listed != nullptr && listed->Lists(name))
            return nullptr;
        return InBottomBar<T>(name);
    } catch (const std::exception& e) {
        FlintLog::LogError(std::string("guide widget search: ") + e.what(),
                           FlintLogType::Guide | FlintLogType::HighPriority);
        return menu ? NamedBelow<T>(menu->GetGameObject(), name) : nullptr;
    }
}

bool Present(const std::string& text) {
    return !Config::IsNullText(text);
}

}  // namespace

// Asks the main, battle and global groups in that order, and the first that has the menu wins. A
// group that does not exist is passed over.
UI::MenuBase* GuideDialogMenu2::OpenMenu(const std::string& name) {
    for (UI::UIManager* group :
         {static_cast<UI::UIManager*>(UI::MainMenuUIGroupManager::Instance()),
          static_cast<UI::UIManager*>(UI::BattleMenuUIGroupManager::Instance()),
          static_cast<UI::UIManager*>(UI::GlobalMenuUIGroupManager::Instance())}) {
        if (group == nullptr)
            continue;
        if (UI::MenuBase* menu = group->getMenu(name))
            return menu;
    }
    return nullptr;
}

// Takes over the base and the last story id, but not the part references, which belong to the
// other object's children. With the story id kept, SetUp does not play again a story the source
// has already started.
GuideDialogMenu2::GuideDialogMenu2(const GuideDialogMenu2& other)
    : UI::MenuBase(other), lastTriggeredStoryId(other.lastTriggeredStoryId) {}

void GuideDialogMenu2::Register() {
    ORVEX_MENU(GuideManager2::GuideMenuName, GuideDialogMenu2, &BuildGuideMenu);
}

UiWidget* GuideDialogMenu2::GetWidget(const std::string& menuName, const std::string& widgetName) {
    return FindWidget<UiWidget>(menuName, widgetName, "UIWidget");
}

platform::ui::UiCollider* GuideDialogMenu2::GetColliderWidget(const std::string& menuName,
                                                              const std::string& colliderName) {
    return FindWidget<platform::ui::UiCollider>(menuName, colliderName, "BoxCollider");
}

// Searches the given root alone, with no other menus and no bottom bar; ColliderIn does the same
// for colliders.
UiWidget* GuideDialogMenu2::WidgetIn(const GameObject& menuRoot, const std::string& widgetName) {
    return InMenu<UiWidget>(menuRoot, menuRoot.Name(), widgetName, "UIWidget");
}

platform::ui::UiCollider* GuideDialogMenu2::ColliderIn(const GameObject& menuRoot,
                                                       const std::string& colliderName) {
    return InMenu<platform::ui::UiCollider>(menuRoot, menuRoot.Name(), colliderName, "BoxCollider");
}

// Finds the parts by name and connects the clicks, once. InitMenu and hide call it too, since they
// may be reached before Awake. The handlers hold the overlay weakly, so an event after its
// destruction does nothing.
void GuideDialogMenu2::Bind() {
    if (_bound)
        return;
    _bound = true;
    GameObject* root = GetGameObject();
    auto child = [root](const char* path) { return root->Find(path); };
    bgCollider = child(kBg);
    maskBg = child(kMaskBg);
    masks = child(kMasks);
    maskWidget = child(kMask) ? child(kMask)->GetComponent<GuideMaskWidget>() : nullptr;
    frame = child(kFrame);
    arrow = child(kArrow);
    finger = child(kFinger);
    _fingerHint = child(kFingerHint);
    _btnSkip = child(kSkip);
    dialog = child(kDialog);
    clickContinue = child(kClickContinue);
    dialogText =
        child(kDialogText) ? child(kDialogText)->GetComponent<platform::ui::UiLabel>() : nullptr;
    for (int i = 0; i < 3; ++i)
        dialogPos[i] = child(kDialogPos[i]);
    GameObject* button = child(kFingerBtn);
    fingerBtn = button ? button->GetComponent<UiWidget>() : nullptr;

    if (GameObject* m = masks.Get()) {
        if (auto* follower = m->GetComponent<GuideMaskWidgetFollower>())
            follower->mask = maskWidget;
    }
    for (GameObject* o : {frame.Get(), finger.Get(), button}) {
        // Sets only the widget that is to be moved; the target it follows is given by ShowArrow
        // and ShowFinger for each step.
        if (auto* follower = o ? o->GetComponent<GuideWidgetFollower>() : nullptr)
            follower->follower = o->GetComponent<UiWidget>();
    }
    platform::WeakRef<GuideDialogMenu2> self(this);
    if (GameObject* bg = bgCollider.Get()) {
        platform::ui::UiEventListener::ReplaceClick(bg, [self] {
            if (auto* me = self.Get())
                me->OnBackgroundClick();
        });
    }
    if (auto* b = button ? button->GetComponent<platform::ui::UiButton>() : nullptr) {
        b->SetOnClick([self] {
            if (auto* me = self.Get())
                me->OnFingerClick();
        });
    }
    if (auto* text = dialogText.Get()) {
        if (auto* typewriter = text->GetGameObject()->GetComponent<platform::ui::UiTypewriter>()) {
            typewriter->OnFinished.Add([self] {
                if (auto* me = self.Get())
                    me->OnTypingOver();
            });
        }
    }
}

void GuideDialogMenu2::Awake() {
    UI::MenuBase::Awake();
    Bind();
}

void GuideDialogMenu2::OnDestroy() {
    _fingerHintDis.Dispose();
    UI::MenuBase::OnDestroy();
}

// Enables the collider of the last finger target before a new step replaces it, so a button left
// without its tap does not stay off.
void GuideDialogMenu2::ReenablePreviousTarget() {
    if (UiWidget* previous = targetWidget.Get()) {
        if (auto* collider = previous->GetGameObject()->GetComponent<platform::ui::UiCollider>())
            collider->SetEnabled(true);
    }
}

// Parts the entry lacks are handed on as nullptr, which SetUp reads as "do not show".
void GuideDialogMenu2::InitMenu(const Config::OneGuideEntry& entry) {
    Bind();
    ReenablePreviousTarget();
    SetUp(entry.has_finger() ? &entry.finger() : nullptr,
          entry.has_mask() ? &entry.mask() : nullptr,
          entry.has_dialog() ? &entry.dialog() : nullptr, entry.storyid(), entry.block(),
          entry.id(), entry.nextguide());
}

// Shows a finger that belongs to no guide row, hence guide and next id 0. Story id -1 leaves a
// running story alone, where 0 would stop it. _middleRoute makes the click and the skip keep the
// story menu open.
void GuideDialogMenu2::InitMenu(const Config::FingerGuide& f, bool block, bool middleRoute) {
    Bind();
    ReenablePreviousTarget();
    _middleRoute = middleRoute;
    SetUp(&f, nullptr, nullptr, -1, block, 0, 0);
}

// Puts all parts out of sight and lets taps through again. The current guide and the target stay
// as they are, so the step can be shown once more.
void GuideDialogMenu2::hide() {
    Bind();
    setMaskActive(false);
    for (auto* part : {&maskBg, &finger, &dialog, &frame, &arrow, &_fingerHint, &_btnSkip})
        UI::Show(*part, false);
    ShowFingerButton(fingerBtn, false);
}

// The mask shape and the background collider go together: the one dims the screen, the other
// catches the taps beside the target. The plain dark sheet, maskBg, is switched separately.
void GuideDialogMenu2::setMaskActive(bool active) {
    UI::Show(bgCollider, active);
    UI::Show(masks, active);
}

// Shows one step. The mask and the finger come first, then the dialog, and last the story, which
// hides them all again while it plays. A step with no part and no story is finished at once, so an
// empty row does not stop the chain. An exception from a missing mask widget hides the overlay and
// leaves the guide uncompleted.
void GuideDialogMenu2::SetUp(const Config::FingerGuide* f, const Config::MaskInfo* k,
                             const Config::DialogGuide* d, std::int32_t storyId, bool block,
                             std::uint32_t guideId, std::uint32_t nextId) {
    // A part counts only if its texts are filled in; a mask or a finger with just one of its two
    // names is treated as absent.
    const bool hasMask = k != nullptr && Present(k->menuname()) && Present(k->widgetname());
    const bool hasFingerPart = f != nullptr && Present(f->menuname()) && Present(f->btnname());
    const bool hasDialog = d != nullptr && Present(d->dialogcontent());
    try {
        // Set before ShowMask, which passes currentGuide to the timed finish.
        currentGuide = guideId;
        nextGuide = nextId;
        if (hasMask) {
            ShowMask(k->menuname(), k->widgetname(), true);
            ShowArrow(k->menuname(), k->widgetname(), k->arrowpos());
        } else {
            setMaskActive(false);
            UI::Show(frame, false);
            UI::Show(arrow, false);
        }
        if (hasFingerPart) {
            hasFinger = ShowFinger(*f);
            // A blocking finger also gets the mask round its button, and with it the background
            // collider that catches other taps. It passes false, so the step waits for the tap and
            // does not finish by time.
            if (block && hasFinger)
                ShowMask(f->menuname(), f->btnname(), false);
        } else {
            UI::Show(finger, false);
            UI::Show(_btnSkip, false);
            hasFinger = false;
        }
        // Also covers a finger that was wanted but whose button was not found: the old button area
        // must not stay on.
        if (!hasFinger) {
            UI::Show(finger, false);
            ShowFingerButton(fingerBtn, false);
        }
        if (hasDialog) {
            ShowDialog(*d);
            UI::Show(bgCollider, true);
            // The dark sheet stands in for the mask: it appears for a blocking dialog only when no
            // mask is shown.
            UI::Show(maskBg, !hasMask && block);
            // The first tap is to complete the text, not to leave the dialog; OnTypingOver sets
            // this to true.
            shouldBGColliderClickable = false;
        } else {
            UI::Show(maskBg, false);
            UI::Show(dialog, false);
        }
        if (storyId > 0) {
            // The story of this step has been started already, so the parts set up above stay
            // visible unless it is still showing. This is how the step appears after its story:
            // finish asks for the unfinished guide, which can come back here with the same story
            // id.
            if (storyId == lastTriggeredStoryId) {
                // A resume pass while the guide's story still shows (a menu opened or closed
                // beneath it) leaves the story on its own: the story's end shows the guide's parts.
                if (_storyShowing)
                    hide();
                return;
            }
            lastTriggeredStoryId = storyId;
            hide();
            GuideManager2* manager = Manager();
            StoryManager* stories = StoryManager::Instance();
            // With a finger or a dialog the step still has something to show after the story and
            // is asked for again. With the story alone, or a mask alone, the story's end completes
            // it.
            const bool resume = hasFinger || hasDialog;
            platform::WeakRef<GuideDialogMenu2> self(this);
            auto finish = [self, resume, guideId, nextId] {
                if (auto* me = self.Get())
                    me->_storyShowing = false;
                if (resume) {
                    if (auto* m = Manager())
                        m->CheckUnfinishedGuide();
                } else if (auto* me = self.Get()) {
                    me->NextGuideStep(guideId, nextId);
                }
            };
            if (manager != nullptr && stories != nullptr) {
                // The routine runs on the manager, not on this overlay. Its lambda captures
                // nothing and takes the reference and the story as parameters, because a coroutine
                // keeps its parameters for its whole life, while the lambda object is gone after
                // this statement.
                _storyShowing = true;
                // However the story ends (closed by a click-through or a skip, without its
                // finish), the overlay no longer waits for it.
                manager->Run([](platform::WeakRef<GuideDialogMenu2> me,
                                platform::Routine story) -> platform::Routine {
                    co_await std::move(story);
                    if (auto* overlay = me.Get())
                        overlay->_storyShowing = false;
                }(self, stories->ShowStoryDialog(storyId, finish, true)));
            } else {
                // With no manager or no story system the story counts as finished at once, so the
                // step is not left hidden behind it.
                finish();
            }
            return;
        }
        // Only 0 stops a running story; a negative id leaves it alone.
        if (storyId == 0) {
            if (auto* stories = StoryManager::Instance())
                stories->StopShowStory();
        }
    } catch (const std::exception& e) {
        FlintLog::LogError(e.what(), FlintLogType::Guide);
        hide();
        return;
    }
    // Tests hasFingerPart and not hasFinger: a finger whose button was not found keeps the guide
    // waiting instead of passing it as done.
    if (storyId < 1 && !hasMask && !hasFingerPart && !hasDialog)
        NextGuideStep(guideId, nextId);
}

// Lays the mask's opening over the widget. If the widget is not found it throws, and SetUp answers
// by hiding the overlay. With `autoFinish` the step completes itself after AutoFinishSeconds, in a
// routine of the manager that goes on even if this overlay is closed.
void GuideDialogMenu2::ShowMask(const std::string& menu, const std::string& widgetName,
                                bool autoFinish) {
    UiWidget* widget = GetWidget(menu, widgetName);
    if (widget == nullptr)
        throw std::invalid_argument("the guide widget " + widgetName + " cannot be found");
    setMaskActive(true);
    if (GameObject* m = masks.Get()) {
        if (auto* follower = m->GetComponent<GuideMaskWidgetFollower>()) {
            follower->target = widget;
            follower->targetSize = {-1.0f, -1.0f};  // refit on the next frame even in place
        }
    }
    if (GuideMaskWidget* shape = maskWidget.Get())
        shape->SetMask(*widget);
    if (autoFinish) {
        if (GuideManager2* manager = Manager())
            manager->Run(AutoFinish(currentGuide, AutoFinishSeconds));
    }
}

// Frames the widget and puts the arrow on one of its edges. Positions 0 to 3 are the top, left,
// bottom and right edge, each turned by a further 90 degrees. For a widget of 200 by 80, position
// 1 lies 100 to the left and is turned by 90, and position 2 lies 40 below and is turned by 180.
// Any other value puts the arrow on the widget's position.
void GuideDialogMenu2::ShowArrow(const std::string& menu, const std::string& widgetName,
                                 std::int32_t pos) {
    UI::Show(frame, true);
    UI::Show(arrow, true);
    UiWidget* widget = GetWidget(menu, widgetName);
    if (widget == nullptr)
        throw std::invalid_argument("the guide widget " + widgetName + " cannot be found");
    if (GameObject* f = frame.Get()) {
        if (auto* follower = f->GetComponent<GuideWidgetFollower>()) {
            follower->target = widget;
            // Ten units wider and higher than the widget, so the frame shows round it.
            if (UiWidget* own = follower->follower.Get())
                own->SetDimensions(widget->Width() + 10, widget->Height() + 10);
        }
    }
    GameObject* a = arrow.Get();
    if (a == nullptr)
        return;
    // Turns the widget's world position into the overlay's own space, as the two can hang under
    // different parents. The arrow is placed once and does not follow later movement.
    const Vector3 p = GetTransform()->InverseTransformPoint(widget->GetTransform()->Position());
    a->GetTransform()->SetLocalRotation(
        platform::Quaternion::AngleAxis(90.0f * static_cast<float>(pos), {0, 0, 1}));
    Vector3 at = p;
    const float w = static_cast<float>(widget->Width());
    const float h = static_cast<float>(widget->Height());
    switch (pos) {
        case 0:
            at = p + Vector3{0, 0.5f * h, 0};
            break;
        case 1:
            at = p + Vector3{-0.5f * w, 0, 0};
            break;
        case 2:
            at = p + Vector3{0, -0.5f * h, 0};
            break;
        case 3:
            at = p + Vector3{0.5f * w, 0, 0};
            break;
        default:
            break;
    }
    a->GetTransform()->SetLocalPosition(at);
}

// Puts the finger on the widget and lays an invisible button of the same size over it, whose tap
// OnFingerClick passes on. If the widget is missing it returns false before changing anything, and
// SetUp hides the finger.
bool GuideDialogMenu2::ShowFinger(const Config::FingerGuide& f) {
    UiWidget* widget = GetWidget(f.menuname(), f.btnname());
    if (widget == nullptr)
        return false;
    targetWidget = widget;
    if (GameObject* hand = finger.Get()) {
        hand->SetActive(true);
        hand->GetTransform()->SetLocalPosition(
            GetTransform()->InverseTransformPoint(GuideWidgetFollower::WorldCentre(*widget)));
        if (auto* follower = hand->GetComponent<GuideWidgetFollower>())
            follower->target = widget;
        // A position other than 0 mirrors the finger sideways.
        hand->GetTransform()->SetLocalScale(f.pos() != 0 ? Vector3{-1, 1, 1} : Vector3{1, 1, 1});
    }
    ShowFingerButton(fingerBtn, true);
    if (UiWidget* button = fingerBtn.Get()) {
        button->SetDimensions(widget->Width(), widget->Height());
        button->GetTransform()->SetPosition(GuideWidgetFollower::WorldCentre(*widget));
        // The collider is fitted after the new dimensions are set, or it would keep the size of
        // the last target.
        button->ResizeCollider();
        if (auto* follower = button->GetGameObject()->GetComponent<GuideWidgetFollower>())
            follower->target = widget;
    }
    GuideManager2* manager = Manager();
    // The manager's guide decides whether skipping is allowed. With no current guide the id is 0,
    // and the button shows unless 0 itself is in NOT_SKIP_ID.
    const std::uint32_t current =
        manager && manager->CurrentGuide() ? manager->CurrentGuide()->id() : 0;
    const auto& fixed = GuideManager2::NOT_SKIP_ID;
    const bool noSkip = std::find(fixed.begin(), fixed.end(), current) != fixed.end();
    if (GameObject* skip = _btnSkip.Get()) {
        skip->SetActive(!noSkip);
        if (!noSkip) {
            platform::WeakRef<GuideDialogMenu2> self(this);
            if (auto* b = skip->GetComponent<platform::ui::UiButton>()) {
                b->SetOnClick([self] {
                    if (auto* me = self.Get())
                        me->OnSkipClick();
                });
            }
            if (auto* animator = skip->GetComponent<platform::Animator>())
                animator->SetEnabled(true);
        }
    }
    widget->MarkAsChanged();
    return true;
}

// Starts the text from its beginning with the continue mark hidden; OnTypingOver shows the mark.
void GuideDialogMenu2::ShowDialog(const Config::DialogGuide& d) {
    UI::Show(dialog, true);
    UI::Show(clickContinue, false);
    AdjustDialogPos(d.position());
    if (auto* text = dialogText.Get()) {
        text->SetText(d.dialogcontent());
        if (auto* typewriter = text->GetGameObject()->GetComponent<platform::ui::UiTypewriter>())
            typewriter->ResetToBeginning();
    }
}

void GuideDialogMenu2::AdjustDialogPos(std::int32_t position) {
    GameObject* box = dialog.Get();
    // Position 3 gives index 2; 0, 4 and negative values all give index 0.
    const std::size_t index =
        position >= 1 && position <= static_cast<std::int32_t>(dialogPos.size())
            ? static_cast<std::size_t>(position - 1)
            : 0;  // positions count from 1; others take the first anchor
    GameObject* anchor = dialogPos[index].Get();
    if (box == nullptr || anchor == nullptr)
        return;
    platform::Transform* t = box->GetTransform();
    // The box hangs under the anchor, so the opening effect can scale the anchor from a fifth of
    // its height to full in 0.3 seconds. The box's own scale and rotation are reset, or what it
    // had before would add to the effect.
    t->SetParent(anchor->GetTransform(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(platform::Quaternion::Identity());
    anchor->GetTransform()->SetLocalScale({1, 0.2f, 1});
    platform::ui::TweenScale::Begin(anchor, 0.3f, {1, 1, 1});
}

// With a finger shown, only the tap on its button may end the step, so the continue mark stays
// off.
void GuideDialogMenu2::OnTypingOver() {
    if (hasFinger)
        return;
    UI::Show(clickContinue, true);
    shouldBGColliderClickable = true;
}

// Without a finger, a tap during typing completes the text, and a tap once OnTypingOver has run
// goes to the next step. With a finger, a tap beside the target only plays the hint.
void GuideDialogMenu2::OnBackgroundClick() {
    if (!hasFinger) {
        if (shouldBGColliderClickable) {
            NextGuideStep(currentGuide, nextGuide);
        } else if (auto* text = dialogText.Get()) {
            if (auto* typewriter =
                    text->GetGameObject()->GetComponent<platform::ui::UiTypewriter>())
                typewriter->Finish();
        }
        return;
    }
    GameObject* hint = _fingerHint.Get();
    // While the hint shows, further taps are ignored, so it is not restarted and no second watcher
    // is added.
    if (hint == nullptr || hint->ActiveSelf())
        return;
    hint->SetActive(true);
    auto* animator = hint->GetComponent<platform::Animator>();
    if (animator == nullptr)
        return;
    animator->Play(FingerHintState, -1, 0.0f);
    platform::WeakRef<GameObject> watched(hint);
    // Watches the hint until its animation has played once and then hides it, which makes the next
    // stray tap able to show it again. It ends early if the hint is gone or was hidden by other
    // means, such as hide().
    StartCoroutine([](platform::WeakRef<GameObject> h) -> platform::Routine {
        for (;;) {
            GameObject* object = h.Get();
            auto* a = object ? object->GetComponent<platform::Animator>() : nullptr;
            if (a == nullptr || !object->ActiveSelf())
                co_return;
            const auto info = a->GetCurrentAnimatorStateInfo(0);
            // The time counts only in the hint's own state; 1.0 is one full play of the clip.
            if (info.IsName(FingerHintState) && info.normalizedTime >= 1.0f) {
                object->SetActive(false);
                co_return;
            }
            co_await platform::NextFrame{};
        }
    }(watched));
}

// Passes the tap on to the real target and then finishes the step. Game time is set back to normal
// speed first. An exception on the way is logged and destroys the overlay, so it cannot stay over
// the game and block it.
void GuideDialogMenu2::OnFingerClick() {
    UiWidget* target = targetWidget.Get();
    if (target == nullptr)
        return;
    try {
        platform::Time::SetTimeScale(1.0f);
        // Copied before the target is clicked: its handler may open a menu and set up another
        // guide here, which would overwrite both fields.
        const std::uint32_t current = currentGuide;
        const std::uint32_t next = nextGuide;
        // Cleared before the click, so a second tap finds no target, and one set by a new guide
        // during the click is not lost.
        targetWidget = nullptr;
        GameObject* object = target->GetGameObject();
        if (auto* collider = object->GetComponent<platform::ui::UiCollider>())
            collider->SetEnabled(true);
        platform::ui::UiButton::ClearCurrent();
        // The target gets a click and then a press and release, which also reaches handlers that
        // listen for presses only.
        platform::ui::UiCamera::Notify(object, "OnClick");
        platform::ui::UiCamera::Notify(object, "OnPress", true);
        platform::ui::UiCamera::Notify(object, "OnPress", false);
        if (!_middleRoute) {
            if (auto* stories = StoryManager::Instance(); stories && stories->storyMenu)
                stories->storyMenu->unpopMe();
        }
        NextGuideStep(current, next);
    } catch (const std::exception& e) {
        FlintLog::LogError(std::string("guide click-through: ") + e.what(), FlintLogType::UI,
                           target);
        platform::GameObject::Destroy(GetGameObject());
    }
}

// Completes one guide and starts the next. At the end of a finger shown by the middle route it
// asks instead for whatever guide is still unfinished; the flag is used up by that, and remains
// set as long as a next guide follows.
void GuideDialogMenu2::NextGuideStep(std::uint32_t current, std::uint32_t next) {
    GuideManager2* manager = Manager();
    if (manager == nullptr)
        return;
    manager->markGuideComplete(current);
    if (next != 0) {
        manager->TriggerGuide(next);
    } else if (_middleRoute) {
        _middleRoute = false;
        manager->CheckUnfinishedGuide();
    }
}

void GuideDialogMenu2::OnSkipClick() {
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    auto* question =
        global ? global->popMenuImmediate<UI::WhetherMenu>("WhetherMenu", true) : nullptr;
    if (question == nullptr)
        return;
    // Above the overlay's own panel, which has depth 900; otherwise the question would lie beneath
    // it.
    if (auto* panel = question->GetGameObject()->GetComponent<platform::ui::UiPanel>())
        panel->SetDepth(1000);
    platform::WeakRef<GuideDialogMenu2> self(this);
    question->ShowTrueOrFalse(
        Flint::FlintExtensions::TextById(SkipQuestionText, SkipQuestionDefault), [self] {
            if (auto* me = self.Get())
                me->Skip();
        });
}

// Leaves the guide for good: closes the question, restores normal time, stops the story's voice
// and, outside the middle route, its menu, and then completes the guide with everything linked
// after it.
void GuideDialogMenu2::Skip() {
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance()) {
        if (UI::MenuBase* question = global->getMenu<UI::WhetherMenu>())
            question->unpopMe();
    }
    platform::Time::SetTimeScale(1.0f);
    targetWidget = nullptr;
    if (!StoryMenu::VoicePlaying.empty()) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->StopVoice(StoryMenu::VoicePlaying);
    }
    if (!_middleRoute) {
        if (auto* stories = StoryManager::Instance(); stories && stories->storyMenu)
            stories->storyMenu->unpopMe();
    }
    if (GuideManager2* manager = Manager()) {
        const Config::OneGuideEntry* current = manager->CurrentGuide();
        // The manager's current guide comes first; the overlay's own id serves only when the
        // manager has none.
        const std::uint32_t id = current ? current->id() : currentGuide;
        manager->markGuideComplete(id);
        manager->hideGuideMask();
        // The whole chain is finished and reported.
        const Config::OneGuideEntry* row = GuideManager2::getGuideEntry(id);
        // Follows the nextguide links and stops at 0 or at a missing row. With 5 leading to 6, 6
        // to 7 and 7 to 0, guide 5 is completed above and 6 and 7 here. The step limit ends the
        // walk if rows lead back into a circle.
        for (std::size_t steps = 0; row != nullptr && row->nextguide() != 0; ++steps) {
            const Config::OneGuideEntry* next = GuideManager2::getGuideEntry(row->nextguide());
            if (next == nullptr || steps > 10000)
                break;
            manager->ForceMarkGuideComplete(next->id());
            row = next;
        }
    }
    auto& local = Data::LocalData::Instance();
    // The first skip is reported once: the flag is stored locally, and later skips find it set.
    if (!local.IsHaveSkipedGuide()) {
        local.SetIsHaveSkipedGuide(true);
        App::GameLogManager::FirstSkipTutorial();
        local.Save();
    }
}

}  // namespace Orvex::Guide
