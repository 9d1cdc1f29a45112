#include "features/progression/guide/StoryMenu.h"

#include <cstdio>

#include "Configs/Story.pb.h"
#include "data/progression/GuideTexts.h"
#include "data/progression/StoryTable.h"
#include "features/progression/guide/StoryManager.h"
#include "features/gear/supporters/SupporterAnchor.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiTypewriter.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Guide {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiTools;

// Turns what IsNullText counts as no text into an empty string, so that later code need only test
// for empty.
std::string VoiceOrNone(const std::string& voice) {
    return Config::IsNullText(voice) ? std::string() : voice;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again: a player named "{0}" does not loop. `from` must not be empty, as an empty
// pattern would match without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string PlayerName() {
    return Data::UserData::Instance().Name()->Value().value_or("");
}

void StopVoice(const std::string& voice) {
    if (voice.empty())
        return;
    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopVoice(voice);
}

UiLabel* NameLabel(GameObject* parent, const char* name, float x) {
    auto* label = UiTools::AddWidget<UiLabel>(parent, name, 5);
    label->SetTrueTypeFont(UI::PopupMenus::Font());
    label->SetFontSize(28);
    label->SetDimensions(300, 40);
    label->GetTransform()->SetLocalPosition({x, 120, 0});
    return label;
}

// The child names are a contract: the accessors find parts by paths such as
// "offset/container/content", and OnBtnClick compares against "mask". Renaming a part here means
// changing its path there too.
void BuildStoryMenu(GameObject& root, StoryMenu& menu) {
    // A story lies over the screen it is told on: the menu beneath keeps the focus (a building's
    // page that loses it hides itself, and nothing would give it back when the story ends).
    menu.isStacking = true;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(800);
    // The tap target covers the screen whether or not the background shows.
    auto* tap = UiTools::AddWidget<platform::ui::UiWidget>(&root, "mask", 0);
    tap->SetDimensions(2560, 2560);
    UiTools::AddWidgetCollider(tap->GetGameObject());
    // A child of the tap target, so that BeginStory can hide the picture through Mask() while the
    // collider on "mask" stays active.
    auto* bg = UiTools::AddWidget<platform::ui::UiSprite>(tap->GetGameObject(), "Bg", 1);
    bg->SetSpriteName("story_bg");
    bg->SetDimensions(2560, 2560);
    // Everything of the dialogue block hangs below this node, so OnEnable can fit the block to the
    // screen by scaling and moving it alone.
    GameObject* offset = UiTools::AddChild(&root, "offset");
    GameObject* container = UiTools::AddChild(offset, "container");
    GameObject* holder = UiTools::AddChild(container, "HeroImgHolder");
    UiTools::AddChild(holder, "l")->GetTransform()->SetLocalPosition({-220, 300, 0});
    UiTools::AddChild(holder, "r")->GetTransform()->SetLocalPosition({220, 300, 0});
    auto* box = UiTools::AddWidget<platform::ui::UiSprite>(container, "Box", 2);
    box->SetSpriteName("story_box");
    box->SetDimensions(700, 260);
    NameLabel(container, "TxtHeroName", -180);
    NameLabel(container, "TxtHeroNameRight", 180);
    auto* content = UiTools::AddWidget<UiLabel>(container, "content", 5);
    content->SetTrueTypeFont(UI::PopupMenus::Font());
    content->SetFontSize(26);
    content->SetDimensions(640, 160);
    content->GetGameObject()->AddComponent<platform::ui::UiTypewriter>();
    auto* arrowBtn = UiTools::AddWidget<platform::ui::UiSprite>(container, "arrowBtn", 6);
    arrowBtn->SetSpriteName("story_arrow");
    arrowBtn->SetDimensions(40, 40);
    arrowBtn->GetTransform()->SetLocalPosition({320, -110, 0});
}

}  // namespace

std::string StoryMenu::VoicePlaying;

// Copies the base only. Row, line index, flags and finish action start from their defaults, so a
// clone does not take over a running story or its callback.
StoryMenu::StoryMenu(const StoryMenu& other) : UI::MenuBase(other) {}

void StoryMenu::Register() {
    ORVEX_MENU(StoryManager::MenuName, StoryMenu, &BuildStoryMenu);
}

UiLabel* StoryMenu::TxtHeroName() const {
    return UI::PartAt<UiLabel>(GetGameObject(), "offset/container/TxtHeroName");
}
UiLabel* StoryMenu::TxtHeroNameRight() const {
    return UI::PartAt<UiLabel>(GetGameObject(), "offset/container/TxtHeroNameRight");
}
UiLabel* StoryMenu::Content() const {
    return UI::PartAt<UiLabel>(GetGameObject(), "offset/container/content");
}
GameObject* StoryMenu::ArrowBtn() const {
    return GetGameObject()->Find("offset/container/arrowBtn");
}
GameObject* StoryMenu::Mask() const {
    return GetGameObject()->Find("mask/Bg");
}
GameObject* StoryMenu::ImgView(bool right) const {
    return GetGameObject()->Find(right ? "offset/container/HeroImgHolder/r"
                                       : "offset/container/HeroImgHolder/l");
}

// Compares the ratio as two-decimal text, so nearby sizes share a layout: 720 x 1280 is 0.5625 and
// prints "0.56", as does 1080 x 1920, giving scale 0.61 and offset -64. 1080 x 2400 prints "0.45"
// and gets 0.55 and 0. A zero height leaves the text empty and takes that second layout too.
StoryMenu::Layout StoryMenu::LayoutFor(int width, int height) {
    char ratio[32] = "";
    if (height != 0)
        std::snprintf(ratio, sizeof ratio, "%.2f",
                      static_cast<double>(width) / static_cast<double>(height));
    return std::string_view(ratio) == Ratio1280 ? Layout{0.61f, -64.0f} : Layout{0.55f, 0.0f};
}

void StoryMenu::onStart() {
    if (GameObject* arrow = ArrowBtn())
        arrow->SetActive(false);
    if (UiLabel* content = Content()) {
        if (auto* typewriter =
                content->GetGameObject()->GetComponent<platform::ui::UiTypewriter>()) {
            // The handler holds a weak reference, so a late finish event does nothing once the
            // menu is gone.
            platform::WeakRef<StoryMenu> self(this);
            typewriter->OnFinished.Add([self] {
                if (auto* me = self.Get())
                    me->OneDialogShowFinish();
            });
        }
    }
}

void StoryMenu::OnEnable() {
    UI::MenuBase::OnEnable();
    if (GameObject* offset = GetGameObject()->Find("offset")) {
        const Layout layout = LayoutFor(platform::Screen::Width(), platform::Screen::Height());
        offset->GetTransform()->SetLocalScale({layout.scale, layout.scale, 1.0f});
        offset->GetTransform()->SetLocalPosition({0.0f, layout.y, -417.0f});
    }
}

// Closing the menu in mid-line must also silence that line's voice.
void StoryMenu::OnDisable() {
    StopVoice(VoicePlaying);
    UI::MenuBase::OnDisable();
}

// Expects to be called on an open menu, with the finish action handed over for one run. A missing
// row or one without lines ends here directly, before the game could be paused, and showFinish
// still runs.
void StoryMenu::BeginStory(std::int32_t storyId, std::function<void()> showFinish) {
    isFinish = false;
    const auto table = Config::StoryTable::Instance();
    AllStory = table ? table->GetStory(static_cast<std::uint32_t>(storyId)) : nullptr;
    if (AllStory == nullptr || AllStory->dialogue_size() == 0) {
        // Nothing to show: the story ends as at its last tap.
        unpopMe();
        platform::Time::SetTimeScale(1.0f);
        isFinish = true;
        if (showFinish)
            showFinish();
        return;
    }
    // Game time stands still from here until the last tap or StopShowStory sets the scale back to
    // 1.
    if (AllStory->pausegame())
        platform::Time::SetTimeScale(0.0f);
    if (GameObject* bg = Mask())
        bg->SetActive(AllStory->isbg());
    currentShowIndex = 0;
    ShowLine(0);
    ShowFinish = std::move(showFinish);
}

// The index must lie inside the row's dialogue list; BeginStory checks that the list is not empty
// and PopNextDialog checks the upper end.
void StoryMenu::ShowLine(int index) {
    const Config::OneDialogue& line = AllStory->dialogue(index);
    std::string name;
    std::string img;
    // An image of "0" stands for the player: the name comes from the user data and the portrait
    // from the gender, 0 giving draw001 and other values draw002.
    if (line.heroimg() == HERO_USERDATA) {
        name = PlayerName();
        img = Data::UserData::Instance().Gender()->Value() != 0 ? "draw002" : "draw001";
    } else {
        name = line.heroname();
        img = Config::IsNullText(line.heroimg()) ? std::string() : line.heroimg();
    }
    ShowDialog(std::move(name), img, Flint::FlintExtensions::ToLocalization(line.text()),
               line.position(), line.heroanim(), line.voice());
}

void StoryMenu::ShowDialog(std::string name, const std::string& img, std::string text,
                           std::int32_t postion, const std::string& heroAnim,
                           const std::string& voice) {
    // The table text holds a backslash followed by n, which becomes a real line break. This comes
    // before the name is filled in, so the same two characters inside a player name stay as typed.
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "{0}", PlayerName());
    // Both sides are cleared because the next speaker may stand on the other one. The removal is
    // immediate, so the old portrait is gone before PlacePortrait adds a new child.
    for (bool right : {false, true}) {
        GameObject* place = ImgView(right);
        if (place != nullptr && !place->GetTransform()->Children().empty())
            GameObject::DestroyImmediate(
                place->GetTransform()->Children().front()->GetGameObject());
    }
    // The old voice has to be stopped before VoicePlaying is overwritten, since that name is what
    // StopVoice needs.
    StopVoice(VoicePlaying);
    VoicePlaying = VoiceOrNone(voice);
    if (!VoicePlaying.empty()) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlayVoice(VoicePlaying);
    }
    UiLabel* content = Content();
    if (content != nullptr) {
        if (auto* typewriter = content->GetGameObject()->GetComponent<platform::ui::UiTypewriter>())
            typewriter->SetEnabled(false);
    }
    if (GameObject* arrow = ArrowBtn())
        arrow->SetActive(false);
    AdjustDialogPos(postion);
    if (!img.empty())
        PlacePortrait(img, postion, heroAnim);
    if (Config::IsNullText(name))
        name.clear();
    // Both labels get the name; AdjustDialogPos has already left just the speaker's side active.
    for (UiLabel* label : {TxtHeroName(), TxtHeroNameRight()}) {
        if (label != nullptr)
            label->SetText(name);
    }
    if (content != nullptr)
        content->SetText(text);
    // The line counts as complete as soon as it is set: the call below turns the flag true and
    // shows the arrow, so the next tap moves on.
    IsOneDialogShowFinish = false;
    GetGameObject()->SetActive(true);
    OneDialogShowFinish();
}

void StoryMenu::PlacePortrait(const std::string& img, std::int32_t postion,
                              const std::string& heroAnim) {
    // Position 0 is the left side and other values the right, the same rule as in AdjustDialogPos.
    GameObject* place = ImgView(postion != 0);
    if (place == nullptr)
        return;
    GameObject* portrait = nullptr;
    // A portrait that cannot be loaded is logged and left out; the exception stops here so that
    // the line still appears with its name and text.
    try {
        // A name from a story row must stay a plain name inside the portrait folder.
        platform::SafeName::CheckPlainName(img);
        auto prefab = platform::Resources::Load<platform::Prefab>(PortraitFolder + img);
        if (!prefab || prefab->Root() == nullptr)
            throw std::runtime_error("no such resource");
        portrait = prefab->Instantiate(place);
        portrait->GetTransform()->SetLocalScale({1, 1, 1});
        portrait->GetTransform()->SetLocalPosition({0, 0, 0});
        if (auto* anchor = portrait->GetComponent<Supporters::SupporterAnchor>())
            anchor->UseStoryAnchor();
    } catch (...) {
        Flint::FlintLog::LogError(
            img + " " + platform::EngineLog::Describe(std::current_exception()),
            Flint::FlintLogType::Guide);
        return;
    }
    // The prefab is left as it comes for the default expression. Otherwise the child named by
    // heroAnim is looked up under the figure's sprite.
    if (heroAnim.empty() || heroAnim == DefaultAnim)
        return;
    auto* sprite = portrait->GetComponentInChildren<platform::ui::Ui2DSprite>(true);
    GameObject* figure = sprite ? sprite->GetGameObject() : nullptr;
    GameObject* expression = figure ? figure->Find(heroAnim) : nullptr;
    // Checked before the default child is hidden, so an unknown expression name leaves the default
    // face showing instead of none.
    if (expression == nullptr)
        return;
    if (GameObject* normal = figure->Find(DefaultAnim))
        normal->SetActive(false);
    expression->SetActive(true);
}

void StoryMenu::AdjustDialogPos(std::int32_t position) {
    const bool left = position == 0;
    if (UiLabel* label = TxtHeroName())
        label->GetGameObject()->SetActive(left);
    if (GameObject* view = ImgView(false))
        view->SetActive(left);
    if (UiLabel* label = TxtHeroNameRight())
        label->GetGameObject()->SetActive(!left);
    if (GameObject* view = ImgView(true))
        view->SetActive(!left);
}

void StoryMenu::OneDialogShowFinish() {
    if (GameObject* arrow = ArrowBtn())
        arrow->SetActive(true);
    IsOneDialogShowFinish = true;
}

void StoryMenu::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn == nullptr || btn->Name() != "mask")
        return;
    // A tap cancels a waiting AutoShowNext, which would otherwise advance once more and cut the
    // new line short.
    StopCoroutine("AutoShowNext");
    PopNextDialog();
}

void StoryMenu::PopNextDialog() {
    if (AllStory == nullptr || isFinish)
        return;
    // While a line is still incomplete, the call finishes its text and keeps the index where it
    // is.
    if (!IsOneDialogShowFinish) {
        if (UiLabel* content = Content()) {
            if (auto* typewriter =
                    content->GetGameObject()->GetComponent<platform::ui::UiTypewriter>())
                typewriter->Finish();
        }
        return;
    }
    currentShowIndex += 1;
    if (currentShowIndex >= AllStory->dialogue_size()) {
        unpopMe();
        platform::Time::SetTimeScale(1.0f);
        isFinish = true;
        // The action is moved out and the member cleared before the call, so a finish action that
        // begins another story here does not have its new callback wiped afterwards.
        if (auto finish = std::move(ShowFinish)) {
            ShowFinish = nullptr;
            finish();
        }
        return;
    }
    ShowLine(currentShowIndex);
}

platform::Routine StoryMenu::AutoShowNext() {
    // Measured in real time, because a pausing story sets the time scale to 0 and scaled time
    // would not advance.
    const float until = platform::Time::realtimeSinceStartup() + DialogDuration;
    while (platform::Time::realtimeSinceStartup() < until)
        co_await platform::NextFrame{};
    PopNextDialog();
}

void StoryMenuWidthAutoScale::Update() {
    // Looked up on first use, and again if the widget it pointed to has been destroyed.
    if (!_widget)
        _widget = GetGameObject()->GetComponent<platform::ui::UiWidget>();
    platform::ui::UiWidget* widget = _widget.Get();
    if (widget == nullptr)
        return;
    // A width of 720 gives scale 1 and 1080 gives 1.5; the float cast keeps the fraction.
    const float s = static_cast<float>(widget->Width()) / 720.0f;
    widget->GetTransform()->SetLocalScale({s, s, 1.0f});
}

}  // namespace Orvex::Guide
