// GuildMenuLogic: the guild menu ("GuildMenu"). Two roots switched by the player's guild id: without
// a guild the suggestions, founding and search tabs; in one the header (id, name, level, notice,
// emblem, members out of capacity, activity bar, promotion state) over the information, missions,
// skills and management tabs, the management container and the promotion page. Also the shared
// guild-record fetch GetGuildInfo and the members' cached activity.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
class UiProgressBar;
class UiToggle;
}  // namespace platform::ui

namespace Orvex::Guild {

class AssignGuildMission;
class GuildMenuLayer;

class GuildMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "GuildMenu";
    static constexpr int kHaveGuildGroup = 16;
    static constexpr int kNoneGuildGroup = 17;
    static constexpr std::int32_t kLeaveConfirmText = 10493;

    GuildMenuLogic() = default;
    GuildMenuLogic(const GuildMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(GuildMenuLogic)

    platform::Routine Init() override;
    void OnAwake() override;
    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDestroy() override;

    // Guild tab `index` starts selected (the route to the missions tab).
    void SetStartTab(int index);
    // Makes sure the current guild record is loaded; `callback` (may be empty) gets whether it is the
    // player's guild. Overlapping callers share one request.
    static platform::Routine GetGuildInfo(std::function<void(bool)> callback);
    // The cached activity of one member of the player's guild.
    static void SetMemberActive(std::uint32_t userid, std::uint32_t totalActive);

    void AddClickEvent();
    void OnNoneGuildTabChanged(platform::ui::UiToggle* current);
    void OnHaveGuildTabChanged(platform::ui::UiToggle* current);
    platform::Routine GotoShop();

    int CurrentHaveGuildIndex() const { return _currentHaveGuildIndex; }
    platform::ui::UiToggle* CurrentNoneGuildTab() const { return _currentTog_NoneGuild; }
    platform::ui::UiToggle* CurrentHaveGuildTab() const { return _currentTog_HaveGuild; }

    std::vector<platform::GameObject*> GuildLayers;  // [0] no-guild root, [1] guild root
    std::vector<platform::ui::UiToggle*> BtnTabs_NoneGuild;
    std::vector<platform::ui::UiToggle*> BtnTabs_HaveGuild;
    std::vector<GuildMenuLayer*> Layers_NoneGuild;
    std::vector<GuildMenuLayer*> Layers_HaveGuild;
    platform::GameObject* HaveGuild_Layers = nullptr;
    platform::GameObject* HaveGuild_Manage = nullptr;
    platform::GameObject* PromoteLayer = nullptr;
    platform::GameObject* Info = nullptr;
    platform::ui::UiProgressBar* ProgressBar = nullptr;
    platform::ui::UiLabel* GuildContent = nullptr;
    std::vector<platform::GameObject*> PromoteBg;
    platform::GameObject* PromoteTip = nullptr;
    AssignGuildMission* Mission = nullptr;
    platform::GameObject* BtnGuildBoss = nullptr;
    platform::GameObject* BtnGuildShop = nullptr;
    platform::GameObject* BtnLeaveGuild = nullptr;
    platform::GameObject* BtnGuildPromote = nullptr;

private:
    void ShowNoGuild();
    void BindHeader();
    void ShowTabChoice();

    platform::ui::UiToggle* _currentTog_NoneGuild = nullptr;
    platform::ui::UiToggle* _currentTog_HaveGuild = nullptr;
    platform::rx::CompositeDisposable _dis;       // header bindings of the current guild record
    platform::rx::CompositeDisposable _lifetime;  // for the menu's life
    GuildMenuLayer* _haveGuild_Manage_Manage = nullptr;
    GuildMenuLayer* _haveGuild_Manage_ApplyFor = nullptr;
    platform::rx::SerialDisposable guildDataDis;
    int _currentHaveGuildIndex = 0;
};

}  // namespace Orvex::Guild
