/*
 * Runs the town menu around three sets of long-running routines: the notice line, the vault
 * countdown and the secretary hint. Init links the menu and the town scene to each other and
 * resumes a stored countdown, onStart wires the taps, and OnEnable shows the town, restarts the
 * top notice and replays a requested bottom-bar press. Top and player announcements share one
 * label, with _isTop deciding whether the repeating top routine may take it. The countdown goes
 * from a stored start time through a one-second tick to an armed button, whose tap asks the server
 * for the artifact and starts over on a refusal. Routines and callbacks that can outlive the menu
 * hold it through a WeakRef and test it after every wait.
 */
#include "features/progression/hub/MainMenuLogic.h"

#include <cstdio>
#include <utility>

#include "app/bridges/NotificationManager.h"
#include "battle/flow/GameManager.h"
#include "features/gear/artifacts/PlayArtifactAnim.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/IGuides.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/BuildingInScene.h"
#include "features/progression/hub/HubBars.h"
#include "features/progression/hub/MainScene.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "data/core/FlintRandom.h"
#include "data/core/ServerNames.h"
#include "data/progression/SystemUnlockType.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/i18n/Localization.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/CheckIphoneX.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Hub {
namespace {

// Measured from the moment the line appears, not from when it goes: shown at 0 s, it hides at 40 s
// and returns at 300 s, so it is away for about 260 s.
constexpr double kTopGapSeconds = 300;
constexpr float kTopShowSeconds = 40;
constexpr float kPlayerShowSeconds = 30;
constexpr std::int32_t kTopTitleText = 10503;
// The announcement's caption in its brackets, each language's own.
constexpr std::string_view kTopCaptionFormat = "【{0}】：";
// First of four consecutive ids, 10504 to 10507, that SecretaryHintId chooses from; moving it
// moves all four.
constexpr std::int32_t kSecretaryFirstText = 10504;
constexpr std::int32_t kUnlockRunningText = 10508;
constexpr std::uint32_t kUnlockedArtifact = 1;
constexpr std::uint32_t kVaultGuide = 2100;
// The town has to be idle both before and after this pause for the guide to start.
constexpr float kVaultGuideSettleSeconds = 0.1f;
// Upper bound of the wait for the bottom bar, so that a bar that never appears cannot keep the
// routine running.
constexpr int kBarWaitFrames = 60;
// The secretary's top and bottom edges above the character button's top.
constexpr int kSecretaryTop = 86;
// Negative, so the button's lower edge lies 14 units under the character button's top; with the
// upper edge at 86 the height is 86 + 14 = 100.
constexpr int kSecretaryBottom = -14;

// A missing menu group counts as no draw menu, so ShowAnnouncement does not wait on it.
UI::MenuBase* OpenDrawMenu() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    return main ? main->getMenu("DrawMenu") : nullptr;
}

// Two is the least width, not the greatest: 7 gives "07" and 120 stays "120". The buffer has room
// for any long long with its sign and terminator.
std::string Padded(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

}  // namespace

platform::GameObject* MainMenuLogic::Child(const char* path) const {
    return GetGameObject()->Find(path);
}

platform::ui::UiLabel* MainMenuLogic::LabelAt(const char* path) const {
    platform::GameObject* o = Child(path);
    return o ? o->GetComponent<platform::ui::UiLabel>() : nullptr;
}

MainScene* MainMenuLogic::GetMainScene() const {
    return _mainScene.Get();
}

void MainMenuLogic::SetMainScene(MainScene* scene) {
    _mainScene = scene;
}

void MainMenuLogic::ShowBuildingNames(bool shown) {
    if (platform::GameObject* layer = Child(BuildingName))
        layer->SetActive(shown);
}

// The value is stored before the camera is asked to move, so the scene finds the new state on this
// menu. SetCameraState stores it without a move.
void MainMenuLogic::SetState(std::int32_t value) {
    state = value;
    if (MainScene* scene = _mainScene.Get())
        scene->MoveCamera();
}

// The menu must be active and be the very one its group calls current. On the global group a
// loading menu alone makes the answer false; another menu on top, or no global group at all, does
// not.
bool MainMenuLogic::CheckEnableState() const {
    if (!GetGameObject()->ActiveInHierarchy())
        return false;
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr || main->CurrentMenu() != this)
        return false;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    UI::MenuBase* top = global ? global->CurrentMenu() : nullptr;
    return top == nullptr || !UI::MenuRoles::Is(UI::MenuRole::LoadingMenu, top);
}

void MainMenuLogic::OnBuildingButton(std::uint32_t type) {
    // With the side menu out, a tap on a building is spent on sliding it back and opens nothing;
    // the player taps again for the building.
    if (SideMenuOffset && SideMenuOffset() != 0) {
        if (SlideSideMenuBack)
            SlideSideMenuBack();
        return;
    }
    // An existing town decides what the click opens; the table below serves when there is none.
    if (MainScene* scene = _mainScene.Get()) {
        scene->StartCoroutine(scene->OnBuildingClick(scene->GetBuilding(type)));
        return;
    }
    // Indexed directly by building type, which starts at 1, hence the empty entry at 0. A new type
    // needs its entry at the same position.
    static constexpr const char* direct[] = {"",
                                             "BlackMarket",
                                             "BuildingUpgradeMenu",
                                             "BuildingUpgradeMenu",
                                             "BuildingUpgradeMenu",
                                             "BuildingUpgradeMenu",
                                             "BuildingUpgradeMenu",
                                             "SuperMarket",
                                             "PlayMethod",
                                             "SelectPoolMenu"};
    auto* main = UI::MainMenuUIGroupManager::Instance();
    // Tested before the table is read, since a type outside the range would index past its entries
    // or reach the empty one.
    if (main == nullptr || type < FirstBuilding || type > LastBuilding)
        return;
    // Smithy to Vault share BuildingUpgradeMenu, so the type travels along to tell it which
    // building was tapped. The other menus get an empty parameter list.
    Param param;
    if (type >= static_cast<std::uint32_t>(BuildingType::Smithy) &&
        type <= static_cast<std::uint32_t>(BuildingType::Vault))
        param.emplace_back(type);
    main->popMenu<UI::MenuBase>(direct[type], {}, true, std::move(param));
}

// --- opening, showing, hiding --------------------------------------------------------------------

platform::Routine MainMenuLogic::Init() {
    // SetTopOrPlayerAnnouncement drops its announcement on an inactive menu, so activation has to
    // come before the calls below.
    GetGameObject()->SetActive(true);
    co_await platform::NextFrame{};
    // MinValue stands for no unlock begun. Any other time is an unlock started earlier, whose
    // countdown is picked up from the stored start rather than from the full 20 minutes.
    if (Data::UserData::Instance().ArtifactUnlockTime() != platform::DateTime::MinValue())
        ShowArtifactTimer();
    if (StoredTopAnnouncement) {
        if (const Data::AnnouncementProto* top = StoredTopAnnouncement();
            top && !top->contents().empty())
            SetTopOrPlayerAnnouncement(*top, true);
    }
    _mainScene = MainScene::Instance();
    // The link goes both ways: the menu shows, hides and moves the town, and the town learns which
    // menu belongs to it.
    if (MainScene* scene = _mainScene.Get())
        scene->SetMainMenu(this);
    platform::WeakRef<MainMenuLogic> self(this);
    Data::UserData::Instance()
        .SystemUnlock()
        ->Subscribe([self](std::int64_t flags) {
            // The flags can change after the menu is gone, so the handler looks it up anew instead
            // of using a captured this.
            MainMenuLogic* me = self.Get();
            if (me == nullptr)
                return;
            if (platform::GameObject* secretary = me->Child(BtnSecretary))
                secretary->SetActive(
                    (flags & static_cast<std::int64_t>(Config::SystemUnlockType::Secretary)) != 0);
        })
        .AddTo(this);
    // Started beside Init rather than awaited, because it may wait up to 60 frames for the bar and
    // would hold the menu's opening back.
    if (UI::CheckIphoneX::DeviceIsIphoneX())
        StartCoroutine(AnchorSecretaryToBar());
    co_await MenuBase::Init();
}

platform::Routine MainMenuLogic::AnchorSecretaryToBar() {
    // The bar may come up later than this menu. If it is still absent after the last frame, the
    // null tests below leave the button at its laid-out place.
    for (int frame = 0; frame < kBarWaitFrames && BottomBarLogic::Instance() == nullptr; ++frame)
        co_await platform::NextFrame{};
    BottomBarLogic* bar = BottomBarLogic::Instance();
    platform::GameObject* secretary = Child(BtnSecretary);
    platform::GameObject* character =
        bar ? bar->GetGameObject()->Find(BottomBarLogic::BtnCharacter) : nullptr;
    auto* sprite = secretary ? secretary->GetComponent<platform::ui::UiWidget>() : nullptr;
    if (sprite == nullptr || character == nullptr)
        co_return;
    // Both edges hang on the same edge of the character button, its top (1), so the secretary
    // button follows that button while keeping its own height.
    sprite->TopAnchor.Set(character->GetTransform(), 1, kSecretaryTop);
    sprite->BottomAnchor.Set(character->GetTransform(), 1, kSecretaryBottom);
    sprite->ResetAndUpdateAnchors();
}

void MainMenuLogic::onStart() {
    // The frame's parts are initialised before any tap is wired.
    HubBars::InitMainMenuFrame(*this);
    platform::WeakRef<MainMenuLogic> self(this);
    if (platform::GameObject* countdown = Child(BtnVaultCountDown))
        platform::ui::UiEventListener::Get(countdown)->onClick.Subscribe(
            [self](platform::GameObject*) {
                if (MainMenuLogic* me = self.Get())
                    me->OnCountDownClicked();
            });
    if (platform::GameObject* secretary = Child(BtnSecretary))
        platform::ui::UiEventListener::Get(secretary)->onClick.Subscribe([](platform::GameObject*) {
            // An open side menu would stay drawn over the advice and over the screens its
            // jumps open; like every opener in the town, slide it back first.
            if (SideMenuOffset && SideMenuOffset() != 0 && SlideSideMenuBack)
                SlideSideMenuBack();
            if (auto* main = UI::MainMenuUIGroupManager::Instance())
                main->popMenu<UI::MenuBase>("SecretaryMenu", {}, true);
        });
    platform::GameObject* layer = Child(BuildingName);
    for (std::uint32_t type = FirstBuilding; type <= LastBuilding && layer; ++type) {
        // The names start at index 0 and the types at 1: type 9 uses BuildingButtons[8]. The
        // handler captures type by value, so each button keeps its own number after the loop has
        // moved on.
        if (platform::GameObject* button = layer->Find(BuildingButtons[type - 1]))
            platform::ui::UiEventListener::Get(button)->onClick.Subscribe(
                [self, type](platform::GameObject*) {
                    if (MainMenuLogic* me = self.Get())
                        me->OnBuildingButton(type);
                });
    }
}

void MainMenuLogic::OnEnable() {
    MenuBase::OnEnable();
    // The menu shown last is the one Instance returns; it is set before the guides and bars are
    // called, as they may ask for it.
    _instance = this;
    if (MainScene* scene = _mainScene.Get())
        scene->ShowMe(true);
    auto& level = *Data::UserData::Instance().InternalLevel();
    // The level has not changed, so a plain assignment might tell nobody; the forced notice makes
    // its subscribers run again for the newly shown town.
    level.SetValueAndForceNotify(level.Value());
    if (auto* guides = Guide::IGuides::Current()) {
        if (CheckEnableState())
            guides->OnMainMenuActive();
        else
            guides->OnMainMenuInactive();
    }
    ReplayClick();
    if (StoredTopAnnouncement) {
        if (const Data::AnnouncementProto* top = StoredTopAnnouncement();
            top && !top->contents().empty()) {
            // The old routine is stopped first, or each showing of the menu would add another loop
            // driving the same label. _lastTopTime is kept, so reopening the menu 100 s after the
            // last showing still leaves 200 s to wait.
            NoticeHost().StopCoroutine(_topcorutine);
            _topcorutine = NoticeHost().StartCoroutine(TopNotice());
        }
    }
    // Back in the town the tower's bar gives way to the town's, whatever battle runs behind.
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
        global->unpopMenu(TowerUpperBarName, false);
    if (UpperBarLogic* upper = UpperBarLogic::Instance())
        upper->Show(true);
    if (auto* guides = Guide::IGuides::Current())
        guides->CheckNewFunOnMainMenu();
    StartCoroutine(SecretaryHint());
}

void MainMenuLogic::OnDisable() {
    MenuBase::OnDisable();
    if (MainScene* scene = _mainScene.Get())
        scene->ShowMe(false);
    if (auto* guides = Guide::IGuides::Current())
        guides->OnMainMenuInactive();
}

void MainMenuLogic::OnDestroy() {
    // Another menu may have taken the slot in its OnEnable; destroying this one must not clear
    // that reference.
    if (_instance.Get() == this)
        _instance.Reset();
    // 0 means the watch was never set up, which happens when no top announcement was shown.
    if (_languageWatch != 0)
        platform::Localization::LanguageChanged().Unsubscribe(_languageWatch);
    MenuBase::OnDestroy();
}

void MainMenuLogic::ReplayClick() {
    // Taken and cleared before any test, so a request is used up by one showing of the menu, even
    // when the bar is missing or the name is neither of the two known ones.
    const std::optional<std::string> name = std::exchange(ClickedBtnWhenEnable, std::nullopt);
    BottomBarLogic* bar = BottomBarLogic::Instance();
    if (!name || bar == nullptr)
        return;
    if (*name == BtnRole)
        bar->OnBtnCharacterClicked(nullptr, false);
    else if (*name == BtnBag)
        bar->OnBtnBagClicked(nullptr, false);
}

// The draw picks a pair and the gender one text of it: c = 1 with a nonzero gender gives 10504 + 2
// + 1 = 10507, c = 0 with gender 0 gives 10504.
std::int32_t MainMenuLogic::SecretaryHintId(int c, std::uint32_t gender) {
    return kSecretaryFirstText + 2 * c + (gender != 0 ? 1 : 0);
}

platform::Routine MainMenuLogic::SecretaryHint() {
    platform::ui::UiLabel* hint = LabelAt(SecretaryHintLabel);
    if (hint == nullptr)
        co_return;
    const int c = Data::FlintRandom::Next(2);
    hint->SetText(UI::TranslationManager::GetTransResultById(
        SecretaryHintId(c, Data::UserData::Instance().Gender()->Value())));
    // An earlier run may have left the label faded or half faded, so full opacity is restored each
    // time.
    hint->SetAlpha(1);
    co_await platform::WaitForSeconds{5};
    platform::WeakRef<platform::ui::UiLabel> label(hint);
    // The fade is counted in frames, not time: about 30 steps of 1/30, which is half a second at
    // 60 frames per second. The label is tested on every pass because it can vanish between
    // frames.
    for (float t = 0; t < 1 && label; t += 1.0f / 30.0f) {
        label->SetAlpha(1 - t);
        co_await platform::NextFrame{};
    }
    // The last step leaves a small rest of opacity, which this removes.
    if (label)
        label->SetAlpha(0);
}

// --- notice line ----------------------------------------------------------------------------------

Flint::FlintBehaviour& MainMenuLogic::NoticeHost() {
    if (auto* game = Data::GameManager::Instance())
        return *game;
    return *this;
}

void MainMenuLogic::ShowTopNotice(std::string served) {
    // Subscribed once, at the first top announcement, and kept until OnDestroy.
    if (_languageWatch == 0) {
        platform::WeakRef<MainMenuLogic> self(this);
        _languageWatch =
            platform::Localization::LanguageChanged().Subscribe([self](const std::string&) {
                MainMenuLogic* me = self.Get();
                // A hidden line or a player announcement is left alone. The text is passed by
                // value, which matters: ShowNotice clears _topServed during the call, and a
                // reference to it would come out empty.
                if (me != nullptr && !me->_topServed.empty() && me->NoticeShown())
                    me->ShowTopNotice(me->_topServed);
            });
    }
    Data::ServerNames::Sent({served});
    const std::string caption = UI::TranslationManager::Format(
        UI::TranslationManager::GetTermTranslation(kTopCaptionFormat),
        UI::TranslationManager::GetTransResultById(kTopTitleText));
    // The bracketed hex code colours the caption and [-] ends the colour, so the served text keeps
    // the label's own.
    ShowNotice("    [ffe92d]" + caption + "[-]" + served + "   ", true);
    // Has to follow ShowNotice, which empties this field.
    _topServed = std::move(served);
}

void MainMenuLogic::ShowNotice(const std::string& text, bool shown) {
    // Whatever is written next is taken as not being the top announcement, so a language change
    // does not rebuild it; ShowTopNotice sets the field again afterwards.
    _topServed.clear();
    if (platform::ui::UiLabel* line = LabelAt(Notice)) {
        line->SetText(text);
        line->GetGameObject()->SetActive(shown);
    }
}

// Asks for the line's own flag, not the hierarchy's, so a line switched on counts as shown even
// while the menu around it is hidden.
bool MainMenuLogic::NoticeShown() const {
    const platform::ui::UiLabel* line = LabelAt(Notice);
    return line != nullptr && line->GetGameObject()->ActiveSelf();
}

std::string MainMenuLogic::NoticeText() const {
    const platform::ui::UiLabel* line = LabelAt(Notice);
    return line ? line->Text() : std::string();
}

void MainMenuLogic::SetTopOrPlayerAnnouncement(const Data::AnnouncementProto& announcement,
                                               bool isTop) {
    if (!GetGameObject()->ActiveInHierarchy())
        return;
    // A newer announcement replaces one that is still waiting for the draw menu to close.
    StopCoroutine(_announcing);
    _announcing = StartCoroutine(ShowAnnouncement(announcement, isTop));
}

// The announcement is taken by value because the routine can wait for seconds, long after the
// caller's reference has ended.
platform::Routine MainMenuLogic::ShowAnnouncement(Data::AnnouncementProto a, bool isTop) {
    while (OpenDrawMenu() != nullptr)
        co_await platform::WaitForSeconds{1};
    Data::ServerNames::Sent({a.title() + a.subtitle() + a.contents()});
    ShowNotice("    " + a.title() + a.subtitle() + a.contents() + "     ", !a.contents().empty());
    // While this is false the loop of TopNotice starts no new showing; PlayerNotice sets it back
    // after its 30 seconds.
    _isTop = isTop;
    Flint::FlintBehaviour& host = NoticeHost();
    if (isTop) {
        // A player timer left running would hide the top line when its 30 seconds end.
        host.StopCoroutine(_playercorutine);
        host.StopCoroutine(_topcorutine);
        // An hour back is well beyond the 300-second gap, so the new routine shows the line on its
        // first pass, with the caption in front.
        _lastTopTime = Flint::ClientTime::Now() - platform::TimeSpan::FromHours(1);
        _topcorutine = host.StartCoroutine(TopNotice());
    } else {
        host.StopCoroutine(_playercorutine);
        _playercorutine = host.StartCoroutine(PlayerNotice());
    }
}

platform::Routine MainMenuLogic::PlayerNotice() {
    // The routine may run on the battle flow's object and outlive this menu.
    platform::WeakRef<MainMenuLogic> self(this);
    co_await platform::WaitForSeconds{kPlayerShowSeconds};
    if (MainMenuLogic* me = self.Get()) {
        // Passing the present text back hides the line without changing its words.
        me->ShowNotice(me->NoticeText(), false);
        me->_isTop = true;
    }
}

platform::Routine MainMenuLogic::TopNotice() {
    platform::WeakRef<MainMenuLogic> self(this);
    while (self) {
        if (self->_isTop &&
            (Flint::ClientTime::Now() - _lastTopTime).TotalSeconds() >= kTopGapSeconds) {
            Data::AnnouncementProto top;
            if (StoredTopAnnouncement) {
                if (const Data::AnnouncementProto* stored = StoredTopAnnouncement()) {
                    // Empty contents end the routine for good; the next OnEnable or top
                    // announcement that has contents starts a new one.
                    if (stored->contents().empty())
                        co_return;
                    top = *stored;
                }
            }
            self->ShowTopNotice(top.title() + top.subtitle() + top.contents());
            // Static, so the gap also holds across a menu that is destroyed and built again.
            _lastTopTime = Flint::ClientTime::Now();
            co_await platform::WaitForSeconds{kTopShowSeconds};
            if (!self)
                co_return;
            // Hiding goes through ShowNotice and so also clears _topServed; the next round reads
            // the store afresh.
            self->ShowNotice(self->NoticeText(), false);
        }
        co_await platform::NextFrame{};
    }
}

// --- vault unlock countdown ------------------------------------------------------------------------

std::string MainMenuLogic::FormatRemaining(platform::TimeSpan remaining) {
    if (remaining.Ticks() <= 0)
        return "00:00:00";
    // Fractions of a second are cut off, so the text reads "00:00:00" during the last second
    // although the countdown is not over. 93784 s give 1 day, 2 h, 3 min, 4 s: "01:02:03:04".
    // Without a full day the first part is left out: 1200 s give "00:20:00".
    const long long total = remaining.Ticks() / platform::TimeSpan::TicksPerSecond;
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60,
                    seconds = total % 60;
    std::string text = days > 0 ? Padded(days) + ":" : std::string();
    return text + Padded(hours) + ":" + Padded(minutes) + ":" + Padded(seconds);
}

Artifacts::PlayArtifactAnim* MainMenuLogic::ArtifactAnimator() const {
    return GetGameObject()->GetComponent<Artifacts::PlayArtifactAnim>();
}

platform::Routine MainMenuLogic::PlayUnlockArtifactAnim() {
    Artifacts::PlayArtifactAnim* anim = ArtifactAnimator();
    // Without the animation component the routine ends at once, so a caller awaiting it carries
    // on.
    if (anim == nullptr) {
        Flint::FlintLog::Log("MainMenu: no artifact-unlock animation, skipped");
        co_return;
    }
    co_await anim->Play();
}

void MainMenuLogic::StartArtifactTimer() {
    // Stored first, because ShowArtifactTimer reads the start back from UserData and sets no
    // countdown while it is MinValue.
    Data::UserData::Instance().SetArtifactUnlockTime(Flint::ClientTime::Now());
    Data::StateTargets::Current().BeginUnlockArtifact();
    ShowArtifactTimer();
}

void MainMenuLogic::ShowArtifactTimer() {
    _collectArmed = false;
    if (platform::GameObject* button = Child(BtnVaultCountDown))
        button->SetActive(true);
    // Replacing the slot's content ends a tick still running from an earlier call, so two
    // countdowns never write to the label together.
    _timer.SetDisposable(platform::rx::Disposable::Empty());
    const platform::DateTime start = Data::UserData::Instance().ArtifactUnlockTime();
    if (start == platform::DateTime::MinValue())
        return;
    // The end is derived from the stored start, so calling this again does not prolong the unlock:
    // a start at 12:00 ends at 12:20 however often the menu opens.
    const platform::DateTime target = start.AddMinutes(UnlockMinutes);
    App::NotificationManager::AddLocalNotification(platform::Application::ProductName(),
                                                   App::NotificationManager::ARTIFACT_COUNT_DOWN,
                                                   target, false);
    // Written at once, since the first tick comes a second later. When the time is already up,
    // this call can arm the button, and then no tick is needed.
    ShowRemaining(target - Flint::ClientTime::Now());
    if (_collectArmed)
        return;
    platform::WeakRef<MainMenuLogic> self(this);
    // Each tick subtracts the clock from the fixed end instead of counting down, so late or missed
    // ticks add no error.
    _timer.SetDisposable(platform::rx::Interval(1.0).Subscribe([self, target](std::int64_t) {
        if (MainMenuLogic* me = self.Get())
            me->ShowRemaining(target - Flint::ClientTime::Now());
    }));
}

void MainMenuLogic::ShowRemaining(platform::TimeSpan remaining) {
    if (platform::ui::UiLabel* label = LabelAt(CountDownText))
        label->SetText(FormatRemaining(remaining));
    if (remaining.Ticks() > 0)
        return;
    // Emptied, not disposed: a disposed slot would end the next countdown at once.
    _timer.SetDisposable(platform::rx::Disposable::Empty());
    if (GetGameObject()->ActiveInHierarchy())
        EnableUnlockVaultButton();
}

void MainMenuLogic::EnableUnlockVaultButton() {
    // Armed before the guide is waited for, so the player can collect without it.
    _collectArmed = true;
    platform::RoutineRunner& runner = platform::RoutineRunner::Main();
    // The countdown can end more than once, after a refusal for example; the earlier wait is
    // dropped so that one routine remains to trigger the guide.
    runner.StopCoroutine(_wait);
    _wait = runner.StartCoroutine(WaitForVaultGuide());
}

platform::Routine MainMenuLogic::WaitForVaultGuide() {
    platform::WeakRef<MainMenuLogic> self(this);
    // Dereferences self unchecked, so callers test self first, and again after every wait.
    auto ready = [&self] {
        const Guide::GuideManager2* guides = Guide::GuideManager2::Instance();
        return guides != nullptr && guides->GuideEnabled && guides->CurrentGuide() == nullptr &&
               self->CheckEnableState();
    };
    // The town must be what the player looks at, not a step passed through: on the way back from
    // a mode's battle its screen (the raid's) shows again over a town that was current for a few
    // frames, and a blocking finger would then point at a button under it.
    for (;;) {
        // The town must be idle at two looks 0.1 s apart. If it is not at the second, the loop
        // returns to waiting frame by frame.
        while (self && !ready())
            co_await platform::NextFrame{};
        if (!self)
            co_return;
        co_await platform::WaitForSeconds{kVaultGuideSettleSeconds};
        if (!self)
            co_return;
        if (ready())
            break;
    }
    if (auto* guides = Guide::GuideManager2::Instance())
        guides->TriggerGuide(kVaultGuide);
}

void MainMenuLogic::OnCountDownClicked() {
    if (!_collectArmed) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kUnlockRunningText));
        return;
    }
    // Hidden before the request goes out, so a second tap cannot send another while the answer is
    // pending.
    if (platform::GameObject* button = Child(BtnVaultCountDown))
        button->SetActive(false);
    // The vault guide points at this button: it counts as finished only once the server unlocked
    // the artifact; a refusal leaves it, and the button, to be offered again.
    if (auto* guides = Guide::GuideManager2::Instance())
        guides->HoldFinish(kVaultGuide);
    platform::WeakRef<MainMenuLogic> self(this);
    Data::StateTargets::Current().UnlockArtifactAnswered(kUnlockedArtifact, [self](bool accepted) {
        // The hold is released before the menu is looked up, so the guide gets its answer even
        // when the menu has been destroyed meanwhile.
        if (auto* guides = Guide::GuideManager2::Instance())
            guides->ReleaseHeld(kVaultGuide, accepted);
        MainMenuLogic* me = self.Get();
        // The stored start is untouched here, so after a refusal the countdown finds its time
        // already up, shows the button and arms it again at once.
        if (!accepted && me != nullptr && me->GetGameObject()->ActiveInHierarchy())
            me->ShowArtifactTimer();
    });
    // Started without waiting for the server's answer.
    if (Artifacts::PlayArtifactAnim* anim = ArtifactAnimator())
        anim->PlayBack();
}

void MainMenuLogic::OnBtnMailClicked() {
    Flint::FlintLog::Log("btn_mail clicked");
    if (auto* main = UI::MainMenuUIGroupManager::Instance())
        main->popMenu<UI::MenuBase>("MailMenu", {}, true);
}

// These three static functions may be empty, which is why callers above test them before use.
ORVEX_SEAM_SLOT("MainMenuLogic.StoredTopAnnouncement", "hub", MainMenuLogic::StoredTopAnnouncement);
ORVEX_SEAM_SLOT("MainMenuLogic.SideMenuOffset", "hub", MainMenuLogic::SideMenuOffset);
ORVEX_SEAM_SLOT("MainMenuLogic.SlideSideMenuBack", "hub", MainMenuLogic::SlideSideMenuBack);

}  // namespace Orvex::Hub
