// MainMenuLogic: the town's main menu "MainMenu": the building buttons over the town, the
// building-name layer the town hides while a building menu owns it, the notice line of the top and
// player announcements, the secretary hint, the vault's unlock countdown and the bottom-bar click a
// battle asked to replay. It shows and hides the town with itself and says when the town screen is
// idle.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "DataStructs/AnnouncementData.pb.h"
#include "platform/base/HandlerList.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Artifacts {
class PlayArtifactAnim;
}

namespace Orvex::Hub {

class MainScene;

class MainMenuLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "MainMenu";
    static constexpr const char* BtnRole = "btnRole";
    static constexpr const char* BtnBag = "btnBag";

    MainMenuLogic() = default;
    // A clone starts without the original's routines and countdown.
    MainMenuLogic(const MainMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(MainMenuLogic)

    static MainMenuLogic* Instance() { return _instance.Get(); }
    // "btnRole" or "btnBag": the bottom-bar button pressed when the menu is next shown.
    static inline std::optional<std::string> ClickedBtnWhenEnable;
    // The announcement store's top announcement; none without one.
    static inline std::function<const Data::AnnouncementProto*()> StoredTopAnnouncement;
    // The side menu's offset of the communication strip; 0 (in) without one.
    static inline std::function<float()> SideMenuOffset;
    static inline std::function<void()> SlideSideMenuBack;

    // --- widgets, by their paths below the menu ---------------------------------------------------
    static constexpr const char* BuildingName = "BuildingName";
    static constexpr const char* BtnVaultCountDown = "BtnVaultCountDown";
    static constexpr const char* CountDownText = "BtnVaultCountDown/CountDownText";
    static constexpr double UnlockMinutes = 20;  // the vault's unlock of artifact 1
    static constexpr const char* Notice = "Notice";
    // The tower battle's top bar, a global-group menu of the tower feature.
    static constexpr const char* TowerUpperBarName = "TowerUpperBar";
    static constexpr const char* BtnSecretary = "BtnSecretary";
    static constexpr const char* SecretaryHintLabel = "SecretaryHint";
    // The building buttons under the name layer, in type order 1 to 9.
    static constexpr const char* BuildingButtons[9] = {"btnBlackMarket", "btnSmithy",  "btnCastle",
                                                       "btnTavern",      "btnLibrary", "btnVault",
                                                       "btnShop",        "btnPortal",  "btnDraw"};

    // --- operations -------------------------------------------------------------------------------
    MainScene* GetMainScene() const;
    void SetMainScene(MainScene* scene);
    void ShowBuildingNames(bool shown);
    void SetCameraState(std::int32_t value) { state = value; }
    void SetState(std::int32_t value) override;
    // The town screen is idle: this menu active and current in its group, and no loading menu on
    // the global group.
    bool CheckEnableState() const;
    // A building button: the town's opening path when the town exists, else the menu at once.
    void OnBuildingButton(std::uint32_t type);
    void SetTopOrPlayerAnnouncement(const Data::AnnouncementProto& announcement, bool isTop);
    // The vault-unlock show on the menu (a guide step runs it on the way back to the town): the
    // artifact flies to the vault, which starts its 20-minute unlock. Ends with the show.
    platform::Routine PlayUnlockArtifactAnim();
    // The timed unlock of artifact 1 starts now: the time stored, the server told, the countdown on.
    void StartArtifactTimer();
    Artifacts::PlayArtifactAnim* ArtifactAnimator() const;
    void ShowArtifactTimer();
    void EnableUnlockVaultButton();
    // The countdown button: collects the unlocked artifact once armed, else says it is running.
    void OnCountDownClicked();
    void OnBtnMailClicked();
    // The countdown's text of a remaining time: "00:00:00" at 0 or below.
    static std::string FormatRemaining(platform::TimeSpan remaining);
    // The secretary hint's text id for draw `c` (0 or 1) and the player's gender.
    static std::int32_t SecretaryHintId(int c, std::uint32_t gender);
    bool CollectArmed() const { return _collectArmed; }
    bool NoticeShown() const;
    std::string NoticeText() const;

    platform::Routine Init() override;
    void onStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine ShowAnnouncement(Data::AnnouncementProto announcement, bool isTop);
    platform::Routine TopNotice();
    platform::Routine PlayerNotice();
    platform::Routine SecretaryHint();
    void ShowRemaining(platform::TimeSpan remaining);
    platform::Routine WaitForVaultGuide();
    // On notched screens: the secretary button sits on the bottom bar's character button.
    platform::Routine AnchorSecretaryToBar();
    void ReplayClick();
    void ShowNotice(const std::string& text, bool shown);
    // The top announcement's line: its caption in the current language before the served text.
    void ShowTopNotice(std::string served);
    platform::GameObject* Child(const char* path) const;
    platform::ui::UiLabel* LabelAt(const char* path) const;
    // The battle flow's object when it exists, so that hiding the menu does not stop the routine.
    Flint::FlintBehaviour& NoticeHost();

    static inline platform::WeakRef<MainMenuLogic> _instance;
    static inline platform::DateTime _lastTopTime;

    platform::WeakRef<MainScene> _mainScene;
    bool _isTop = true;
    // The served text of the top announcement the notice shows, empty when it shows another; a
    // language change composes its line anew.
    std::string _topServed;
    platform::SubscriptionToken _languageWatch = 0;
    bool _collectArmed = false;
    platform::Coroutine _topcorutine;
    platform::Coroutine _playercorutine;
    platform::Coroutine _announcing;
    platform::Coroutine _wait;  // on the main runner: guide 2100 once the town is idle
    platform::rx::SerialDisposable _timer;
};

}  // namespace Orvex::Hub
