// GuildBossMenuItem: the one list cell of the guild chest pages. A trophy cell shows a chest item
// with its stock, its applicants and the apply button; an applicant row one member's application
// and when; a record row who received which item and when. A cell follows the guild's chest caches
// for its life; a new fill replaces the bindings of the last one. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class GuildRaidChestApplyData;
}

namespace Orvex::Guild {

class GuildBossMenuItem : public platform::Behaviour {
public:
    using CellAction = std::function<void(GuildBossMenuItem*)>;

    GuildBossMenuItem() = default;
    GuildBossMenuItem(const GuildBossMenuItem& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(GuildBossMenuItem)

    void InitTrophy(std::uint32_t itemId);
    GuildBossMenuItem* InitApply(std::uint32_t itemId, std::uint32_t userid);
    void InitRecord(const Data::GuildRaidChestApplyData& data);

    CellAction BtnApplyClickedEvent;
    CellAction BtnDetailClickedEvent;
    std::vector<CellAction> DestroyItemEvent;

    std::uint32_t ItemID = 0;
    std::uint32_t UserId = 0;

    platform::ui::UiSprite* _icon = nullptr;
    platform::ui::UiLabel* _name = nullptr;
    platform::ui::UiLabel* _desc = nullptr;
    platform::ui::UiLabel* _resourceName = nullptr;
    platform::GameObject* _btnApply = nullptr;
    platform::GameObject* _btnDetail = nullptr;
    platform::GameObject* _noApply = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindParts();
    void ShowItem(std::uint32_t itemId);

    platform::rx::CompositeDisposable _dis;
    bool _found = false;
};

}  // namespace Orvex::Guild
