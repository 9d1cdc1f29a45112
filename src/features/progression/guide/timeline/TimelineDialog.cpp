/*
 * Shows the spoken lines of a timeline in one dialog box that the lines share. The ShowDialog clip
 * forwards the director's moments to its ShowDialogInfo, which keeps duration and progress and
 * hands itself to the current menu. The menu fills in name, portrait and text, fades the box near
 * the end of the line, and on a tap moves the director to that end. It holds one line at a time by
 * weak reference, and ResetState empties the box before the next goes in.
 */
#include "features/progression/guide/timeline/TimelineDialog.h"

#include <algorithm>

#include "features/progression/guide/timeline/TimelineClipBase.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "features/gear/supporters/SupporterAnchor.h"
#include "framework/FlintExtensions.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Guide {

using platform::FrameData;
using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiTools;

namespace {

// The height follows the font size: size 28 gives a label 40 high. Depth 5 puts labels above the
// backdrop at 2 and below the tap area at 6.
UiLabel* Label(GameObject* parent, const char* name, int size, float x, float y, int width) {
    auto* label = UiTools::AddWidget<UiLabel>(parent, name, 5);
    label->SetTrueTypeFont(UI::PopupMenus::Font());
    label->SetFontSize(size);
    label->SetDimensions(width, size + 12);
    label->GetTransform()->SetLocalPosition({x, y, 0});
    return label;
}

// The box along the bottom of the screen: the speaker's name and portrait on one side, the line
// below, and the whole box as the tap area.
void BuildDialogMenu(GameObject& root, TimelineDialogMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(850);
    // The accessors further down find these parts by path, such as "Box/LeftName", so a name
    // changed here must change there too.
    GameObject* box = UiTools::AddChild(&root, "Box");
    box->GetTransform()->SetLocalPosition({0, -520, 0});
    UiTools::AddChild(box, "LeftAnchor")->GetTransform()->SetLocalPosition({-220, 200, 0});
    UiTools::AddChild(box, "RightAnchor")->GetTransform()->SetLocalPosition({220, 200, 0});
    auto* back = UiTools::AddWidget<platform::ui::UiSprite>(box, "Back", 2);
    back->SetSpriteName("story_box");
    back->SetDimensions(700, 260);
    Label(box, "LeftName", 28, -180, 100, 300);
    Label(box, "RightName", 28, 180, 100, 300);
    // Label makes room for one row, 38 high at size 26, so the text area is enlarged afterwards.
    Label(box, "Dialog", 26, 0, -10, 640)->SetDimensions(640, 160);
    auto* trigger = UiTools::AddWidget<platform::ui::UiWidget>(box, "Trigger", 6);
    trigger->SetDimensions(700, 260);
    UiTools::AddWidgetCollider(trigger->GetGameObject());
}

// A copy of the portrait under the anchor, with its story placement.
void PutPortrait(GameObject* anchor, const GameObject* portrait) {
    if (anchor == nullptr || portrait == nullptr)
        return;
    // Copying leaves the source untouched, be it a scene object or the root of a loaded prefab.
    // The copy is switched on because the source may be inactive.
    GameObject* copy = UiTools::AddChild(anchor, portrait);
    copy->SetActive(true);
    if (auto* placement = copy->GetComponent<Supporters::SupporterAnchor>())
        placement->UseStoryAnchor();
}

}  // namespace

// An unset name and an empty one are treated alike: both give the translated default.
std::string TimelinePlayerName() {
    std::string name = Data::UserData::Instance().Name()->Value().value_or("");
    if (name.empty())
        name = UI::TranslationManager::GetTransResultById(
            TimelineDialogMenuLogic::DefaultPlayerNameText);
    return name;
}

// --- the line ---------------------------------------------------------------------------------------

void ShowDialogInfo::OnStart() {
    // Runs at graph start, before the line itself is due; OnStop makes the matching disable call.
    if (auto* base = UI::UIManager::BaseInstance())
        base->OnTimelineDialogMenuEnable();
}

void ShowDialogInfo::OnPlay(float duration) {
    Duration = duration;
    if (auto* menu = TimelineDialogMenuLogic::Current())
        menu->ShowDialog(this);
}

void ShowDialogInfo::UpdateState(float time) {
    // Runs from 0 to 1 over the clip: 1.5 s into a line of 6 s gives 0.25. A duration of 0 would
    // divide by zero, so it counts as 0.
    Progress = Duration == 0 ? 0 : time / Duration;
    if (auto* menu = TimelineDialogMenuLogic::Current())
        menu->ProcessFrame(this);
}

void ShowDialogInfo::OnPause() {
    // Clears the menu whichever line it is showing. If another line has already taken over, that
    // line's next frame puts it back through ProcessFrame.
    if (auto* menu = TimelineDialogMenuLogic::Current())
        menu->ResetState();
}

void ShowDialogInfo::OnStop() {
    if (auto* menu = TimelineDialogMenuLogic::Current())
        menu->ResetState();
    if (auto* base = UI::UIManager::BaseInstance())
        base->OnTimelineDialogMenuDisable();
}

// --- the menu ---------------------------------------------------------------------------------------

void TimelineDialogMenuLogic::Register() {
    ORVEX_MENU(MenuName, TimelineDialogMenuLogic, &BuildDialogMenu);
}

// Null without a base UI or when its dialog menu is of another type; the lines then run without
// being shown.
TimelineDialogMenuLogic* TimelineDialogMenuLogic::Current() {
    auto* base = UI::UIManager::BaseInstance();
    return base != nullptr ? dynamic_cast<TimelineDialogMenuLogic*>(base->TimelineDialogMenu())
                           : nullptr;
}

UiLabel* TimelineDialogMenuLogic::LeftName() const {
    return UI::PartAt<UiLabel>(GetGameObject(), "Box/LeftName");
}
UiLabel* TimelineDialogMenuLogic::RightName() const {
    return UI::PartAt<UiLabel>(GetGameObject(), "Box/RightName");
}
UiLabel* TimelineDialogMenuLogic::Dialog() const {
    return UI::PartAt<UiLabel>(GetGameObject(), "Box/Dialog");
}
GameObject* TimelineDialogMenuLogic::LeftAnchor() const {
    return GetGameObject()->Find("Box/LeftAnchor");
}
GameObject* TimelineDialogMenuLogic::RightAnchor() const {
    return GetGameObject()->Find("Box/RightAnchor");
}
GameObject* TimelineDialogMenuLogic::Trigger() const {
    return GetGameObject()->Find("Box/Trigger");
}
platform::ui::UiPanel* TimelineDialogMenuLogic::Panel() const {
    return GetGameObject()->GetComponent<platform::ui::UiPanel>();
}

void TimelineDialogMenuLogic::InitMenu() {
    // The listener's callback may outlive this menu, so it holds a weak reference and tests it on
    // each tap.
    platform::WeakRef<TimelineDialogMenuLogic> self = this;
    if (GameObject* trigger = Trigger())
        platform::ui::UiEventListener::Get(trigger)->onClick.Replace([self](GameObject* tapped) {
            if (self)
                self->OnTap(tapped);
        });
}

void TimelineDialogMenuLogic::ShowDialog(ShowDialogInfo* info) {
    // ProcessFrame comes through here every frame, so the line already shown must return early or
    // its texts and portrait would be rebuilt each time. Null is not treated as a repeat and
    // clears the box.
    if (info != nullptr && info == _dialogInfo.Get())
        return;
    ResetState();
    _dialogInfo = info;
    Show();
}

void TimelineDialogMenuLogic::ProcessFrame(ShowDialogInfo* info) {
    // Has to come before the fade: ProcessAlpha works on the line held in _dialogInfo, and showing
    // a new line sets alpha back to 1.
    ShowDialog(info);
    ProcessAlpha();
}

void TimelineDialogMenuLogic::Show() {
    ShowDialogInfo* info = _dialogInfo.Get();
    if (info == nullptr)
        return;
    if (auto* panel = Panel())
        panel->SetAlpha(1);
    const bool right = info->Position() == ShowPosition::Right;
    UiLabel* name = right ? RightName() : LeftName();
    GameObject* anchor = right ? RightAnchor() : LeftAnchor();
    const std::string player = TimelinePlayerName();
    if (info->IsPlayer()) {
        const auto gender = Data::UserData::Instance().Gender()->Value();
        // The player's portrait depends on the gender and not on Draw(): gender 0 loads
        // "PrefabsForUI/draw001", gender 1 "PrefabsForUI/draw002".
        const std::string path = "PrefabsForUI/draw00" + std::to_string(gender + 1);
        UI::SetText(name, player);
        auto prefab = platform::Resources::Load<platform::Prefab>(path);
        if (prefab && prefab->Root() != nullptr)
            PutPortrait(anchor, prefab->Root());
        else
            Flint::FlintLog::LogError("TimelineDialogMenu: no portrait at " + path);
    } else {
        // A speaker is named by a term of the sheets, like the line.
        UI::SetText(name, Flint::FlintExtensions::ToLocalization(info->SpeakerName()));
        PutPortrait(anchor, info->Draw());
    }
    UI::Show(name, true);
    UI::Show(anchor, true);
    UI::Show(right ? LeftName() : RightName(), false);
    UI::Show(right ? LeftAnchor() : RightAnchor(), false);
    // The localized line is the format and the player's name its argument, so any speaker's line
    // can address the player by name.
    UI::SetText(Dialog(), platform::SafeFormat(
                              Flint::FlintExtensions::ToLocalization(info->Content()), player));
    GetGameObject()->SetActive(true);
}

void TimelineDialogMenuLogic::ResetState() {
    UI::SetText(LeftName(), "");
    UI::SetText(RightName(), "");
    UI::SetText(Dialog(), "");
    // The portraits are copies made by PutPortrait; left in place, they would pile up under the
    // anchors from line to line.
    for (GameObject* anchor : {LeftAnchor(), RightAnchor()}) {
        if (anchor != nullptr)
            Flint::FlintExtensions::DestroyAllChildren(anchor->GetTransform());
    }
    // Forgetting the line lets ShowDialog accept the same info again later.
    _dialogInfo = nullptr;
    if (auto* panel = Panel())
        panel->SetAlpha(1);
    GetGameObject()->SetActive(false);
}

void TimelineDialogMenuLogic::ProcessAlpha() {
    ShowDialogInfo* info = _dialogInfo.Get();
    // A fade time of 0 or less must stop here: zero would be divided by below, and a negative one
    // would give std::clamp an upper bound under its lower one.
    if (info == nullptr || info->Director() == nullptr || info->FadeTime() <= 0)
        return;
    // Only the last FadeTime seconds fade. In a line of 4 s with a fade of 0.5, time 3 leaves 1 s,
    // clamped to 0.5, so alpha is 1; time 3.75 leaves 0.25 and alpha is 0.5.
    const float remaining = (1 - info->Progress) * info->Duration;
    if (auto* panel = Panel())
        panel->SetAlpha(std::clamp(remaining, 0.0f, info->FadeTime()) / info->FadeTime());
}

void TimelineDialogMenuLogic::OnTap(GameObject*) {
    ShowDialogInfo* info = _dialogInfo.Get();
    if (info == nullptr || info->Director() == nullptr || !info->Skipable())
        return;
    platform::PlayableDirector* director = info->Director();
    // Adds the rest of the line to the director's own time, so the clip's start need not be known.
    // At director time 12, a line of 4 s with progress 0.25 has 3 s left and the director goes to
    // 15.
    director->SetTime(director->time() + (1 - info->Progress) * info->Duration);
}

// --- the clip ---------------------------------------------------------------------------------------

namespace {

// UpdateState divides the frame time by the duration given at play, so that time has to count from
// the clip's start.
class ShowDialogBehaviour final : public InfoClip<ShowDialogInfo> {
    void GraphStart(const FrameData&, ShowDialogInfo& input) override { input.OnStart(); }
    void ClipStart(const FrameData& info, ShowDialogInfo& input) override {
        input.OnPlay(static_cast<float>(info.clip->duration));
    }
    void Frame(const FrameData& info, ShowDialogInfo& input) override {
        input.UpdateState(static_cast<float>(info.time));
    }
    void ClipStop(const FrameData&, ShowDialogInfo& input) override { input.OnPause(); }
    void GraphStop(const FrameData&, ShowDialogInfo& input) override { input.OnStop(); }
};

}  // namespace

void RegisterDialogClip() {
    RegisterClipKind<ShowDialogBehaviour, ShowDialogInfo>("ShowDialog");
    TimelineSceneKinds::Register("ShowDialogInfo", [](GameObject& o, SceneReader& s) {
        auto* info = o.AddComponent<ShowDialogInfo>();
        info->_skipable = s.Bool("_skipable", true);
        info->_isPlayer = s.Bool("_isPlayer", false);
        info->_speakerName = s.String("_speakerName");
        info->_content = s.String("_content");
        info->_draw = s.Object("_draw");
        info->_fadeTime = s.Time("_fadeTime", 0.5f);
        // Without a director the line can neither fade nor be skipped, as ProcessAlpha and OnTap
        // both return early.
        info->_director = s.Director("_director");
        const std::string side = s.String("_position", "Left");
        // Any other text is reported as an error; the assignment after it treats everything but
        // "Right" as Left.
        if (side != "Left" && side != "Right")
            s.Fail("_position", "is neither \"Left\" nor \"Right\"");
        info->_position = side == "Right" ? ShowPosition::Right : ShowPosition::Left;
        return info;
    });
}

}  // namespace Orvex::Guide
