// AllButtonMenuLogic: the layer of buttons over the town and the battles ("AllButtonMenu", or
// "AllButtonMenuTovrik", in the base group): a town face and a battle face, containers shown by game
// mode, its own navigation buttons, the buttons other screens lend it, and its visibility: hidden
// while a menu of the current screen or of the global group is open, unless locked. The town face
// also carries the offer buttons (events, activity hubs, seven days, gifts, first charge), each on
// its own flag, timer or expiry entry.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/TimeSpan.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Config {
class OneBigActivityConfig;
}

namespace Orvex::Hub {

class AllButtonMenuLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "AllButtonMenu";
    static constexpr const char* TovrikMenuName = "AllButtonMenuTovrik";
    static constexpr const char* BEGINNING7DAY = "Beginning7Day";
    static constexpr const char* ACTIVITYPOINT2 = "ActivityPoint2";
    static constexpr const char* ACTIVITYBEGINNING7DAYS = "ActivityBeginning7Days";
    static constexpr const char* SERVERNAME = "ServerName";
    // Objects of the layout, by their paths below the menu.
    static constexpr const char* ButtonRoot = "ButtonRoot";
    static constexpr const char* MainFace = "ButtonRoot/MainMenu";
    static constexpr const char* BattleFace = "ButtonRoot/BattleMenu";
    static constexpr const char* UlmarchBox = "ButtonRoot/Ulmarch";
    static constexpr const char* CommonBox = "ButtonRoot/Common";
    static constexpr const char* TowerBox = "ButtonRoot/BattleMenu/Tower";
    static constexpr const char* BtnMagicBook = "ButtonRoot/Common/btnMagicBook";
    static constexpr const char* MagicBookEffect = "ButtonRoot/Common/btnMagicBook/Effect";
    static constexpr const char* BtnMailBox = "ButtonRoot/MainMenu/btnMailBox";
    static constexpr const char* MailBoxRedIcon = "ButtonRoot/MainMenu/btnMailBox/RedPoint";
    static constexpr const char* BtnMainMenu = "ButtonRoot/BattleMenu/btnMainMenu";
    static constexpr const char* BtnDailyTask = "ButtonRoot/MainMenu/btnDailyTask";
    static constexpr const char* BtnVip = "ButtonRoot/MainMenu/btnVip";
    static constexpr const char* BtnAwardBox = "ButtonRoot/BattleMenu/Tower/btnAwardBox";
    static constexpr const char* TowerBoxCount = "ButtonRoot/BattleMenu/Tower/btnAwardBox/Count";
    static constexpr const char* BtnQuitTest = "ButtonRoot/BattleMenu/Tower/btnQuitTest";
    static constexpr const char* BtnMenu = "ButtonRoot/BattleMenu/Tower/btnMenu";
    static constexpr const char* HideBeforeRecharge = "ButtonRoot/MainMenu/btnVip";
    static constexpr const char* BtnActivity = "ButtonRoot/MainMenu/btnActivity";
    static constexpr const char* BtnActivityNew = "ButtonRoot/MainMenu/btnActivityNew";
    static constexpr const char* BtnActivity2 = "ButtonRoot/MainMenu/btnActivity2";
    static constexpr const char* BtnSevenCarnival = "ButtonRoot/MainMenu/btnSevenCarnival";
    static constexpr const char* SevenCarnivalRedPoint =
        "ButtonRoot/MainMenu/btnSevenCarnival/rewardCanGetRedPoint";
    static constexpr const char* BtnLimitGift = "ButtonRoot/MainMenu/btnLimitGift";
    static constexpr const char* BtnDailyGift = "ButtonRoot/MainMenu/btnDailyGift";
    static constexpr const char* BtnOnLineReward = "ButtonRoot/MainMenu/btnOnLineReward";
    static constexpr const char* ActivityRaidParent = "ButtonRoot/MainMenu/ActivityRaid";
    static constexpr float MainMenuButtonDelay = 4;

    using Buttons = std::vector<platform::WeakRef<platform::GameObject>>;
    // Where given-back buttons go: the owner's GetButtonsBack when it is open; unset skips.
    struct Owners {
        std::function<void(const Buttons&)> Chat;
        std::function<void(platform::GameObject*, bool isMainMenu)> Side;
        std::function<void(const Buttons&)> MainMenu;
        std::function<void(const Buttons&)> BattleMenu;
        // Leaves the battle for the town, then runs the action (the battle menu's castle button).
        std::function<void(std::function<void()>)> LeaveBattle;
    };
    static inline Owners GiveBackTo;

    AllButtonMenuLogic() = default;
    AllButtonMenuLogic(const AllButtonMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(AllButtonMenuLogic)

    static AllButtonMenuLogic* Instance() { return _instance.Get(); }
    // The login's extra parameters choose the "Tovrik" layout.
    static bool IsTovrik();

    bool Show() const { return _show; }
    void Show(bool shown);
    bool Locked() const { return _lock; }
    void SetActiveAndLock(bool active);
    void SetActiveAndReleaseLock(bool active);
    void ShowAsMainOrBattle(bool isCurrentMainMenu);
    void ShowUlmarchButtons(bool isShow);
    void ShowMagicBook(bool isShow);
    // The magic-book button's press: the plot book on the screen's group.
    static void OpenPlotBook();
    void ShowMailBoxRedPoint(bool isShow);
    // Hidden while a menu of the current screen is open; else shown when the global group is empty.
    void ShowButtons();
    std::int32_t getMenuState(const std::any& param) const override;
    void OnEnterTowerUlmarch();

    void ApplyChatButtons(bool isMain, const std::vector<platform::GameObject*>& btns);
    void DestroyChatButtons();
    void ReturnChatButtons();
    void ApplySideButton(platform::GameObject* btn, bool isMainMenu);
    void DestroySideButtons(bool isMainMenu);
    void ReturnSideButtons();
    void ApplyMainMenuButtons(const std::vector<platform::GameObject*>& btns);
    void DestroyMainMenuButtons();
    void ReturnMainMenuButtons();
    void ApplyBattleMenuButtons(const std::vector<platform::GameObject*>& btns);
    void DestroyBattleMenuButtons();
    void ReturnBattleMenuButtons();
    const Buttons& ChatButtons() const { return _btnChat; }
    const Buttons& MainMenuButtons() const { return _btnMain; }

    // Resets the town's communication strip when the town is shown.
    static void BeforeOpenMenu();
    void OnBackToMainClicked(platform::GameObject* btn);
    void OnAwardBoxClicked();

    // --- offer buttons ---
    // An expiry entry: once the days since the server's opening reach Span, the target hides, the
    // action runs and the entry goes.
    struct ExpiryEntry {
        platform::TimeSpan Span;
        platform::WeakRef<platform::GameObject> Target;
        std::function<void()> Action;
    };
    void LoadActivityBtn();
    void ShowActivity(std::uint32_t id, const Config::OneBigActivityConfig& cfg);
    // Opens the hub `name`, or its server-specific resource renamed `name` when the login names a
    // plain server name.
    static void OpenDifferentServerActivity(const std::string& name);
    // For the activity images "main_activity2" to "main_activity8"; "main_activity5" before day 7
    // enters an expiry entry for `child` each time.
    bool IsActivityExpired(std::string_view name, platform::GameObject* child);
    std::size_t ExpiryEntryCount() const { return _expireCheck.size(); }
    void RefreshLimitGift();
    void StartTimer();
    // Some limited gift or on-sale entry is on offer.
    static bool HasLimitGiftOffer();
    void RefreshDailyGift();
    void UpdateOnlineRewardBtn();
    void ShowSevenCarnival(std::int64_t flags);
    void OnActivityClicked(platform::GameObject* btn);
    void OnActivityNewClicked(platform::GameObject* btn);
    void OnActivity2Clicked(platform::GameObject* btn);
    void OnSevenCarnivalClicked(platform::GameObject* btn);
    void OnBtnDailyGiftClicked(platform::GameObject* btn);
    void OnOnLineRewardClicked(platform::GameObject* btn);

    platform::GameObject* Child(const char* path) const;
    platform::Routine Init() override;
    void unpopMe(bool cached) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void Lend(const std::vector<platform::GameObject*>& btns, platform::GameObject* into,
                     Buttons& kept);
    static void DestroyAll(Buttons& kept);
    void SetActive(const char* path, bool active) const;
    void Bind(const char* path, std::function<void()> action);
    void InitOffers();
    void AddSevenDayExpiry();
    void StartExpiryCheck();
    platform::Routine CountActivityTime();

    static inline platform::WeakRef<AllButtonMenuLogic> _instance;
    Buttons _btnChat;
    Buttons _btnMain;
    Buttons _btnUlmarch;
    platform::WeakRef<platform::GameObject> _btnSideMain;
    platform::WeakRef<platform::GameObject> _btnSideBattle;
    bool _lock = false;
    bool _show = true;
    bool _ulmarchShown = true;  // the main battle's own buttons, while its face is current
    bool _mainFace = false;     // the town's face is current
    platform::rx::SerialDisposable _dis;
    std::vector<ExpiryEntry> _expireCheck;
    platform::rx::SerialDisposable _limitGiftTimer;
    platform::rx::SerialDisposable _dailyGiftTimer;
};

}  // namespace Orvex::Hub
