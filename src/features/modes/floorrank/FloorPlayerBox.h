// FloorPlayerBox: one row of the floor time ranking: the player's name, avatar, combat power, time
// and message; the other player's loadout; the own row's message editor; and, on the floor the
// player stands on, asking that player for help against the floor boss at the next help's price.
// Names and messages are player text: shown escaped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class FloorPlayerProto;
class SimpleUserData;
}  // namespace Orvex::Data
namespace Orvex::UI {
class StringInputer;
}

namespace Orvex::FloorRank {

class FloorPlayerBox : public Flint::FlintBehaviour {
public:
    FloorPlayerBox() = default;
    FloorPlayerBox(const FloorPlayerBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(FloorPlayerBox)

    void Awake() override;
    void OnDestroy() override;

    void SetDescription(const Data::FloorPlayerProto& player, std::uint32_t floor);
    void SetDescription(const Data::SimpleUserData& data);
    platform::Routine OnHelpClicked();
    // The row's own message; an accepted one goes into the menu's cached ranking.
    platform::Routine LeaveMsg(std::uint32_t floor);
    // The price of the next help today: (item, amount), none when no further help may be bought.
    static bool NextHelpCost(std::pair<std::uint32_t, std::int64_t>& cost);

    platform::WeakRef<platform::ui::UiLabel> _name, _message, _battlePoint, _time, _cost;
    platform::WeakRef<platform::ui::UiSprite> _avatar;
    platform::WeakRef<platform::GameObject> _btnDetail, _btnLeaveMessage, _btnHelp;
    platform::WeakRef<UI::StringInputer> _inputer;

private:
    void Bind();
    void RefreshHelp(std::uint32_t floor);
    bool _bound = false;
    platform::rx::CompositeDisposable _dis;
    std::shared_ptr<Data::SimpleUserData> _data;
};

}  // namespace Orvex::FloorRank
