// PlayerBoxInTeam: the hero's card in the tavern's line-up: the player card with the current level
// as its rank, the hero's element (its description shown while pressed), the element maximum, and
// the captain skills of the supporter in team slot 1, each enabled once the captain's evolution
// level and rank open it. A click returns to the main menu's character button.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/gear/ElementType.h"
#include "platform/rx/Disposable.h"
#include "ui/widgets/PlayerBoxBase.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Supporters {

class PlayerBoxInTeam : public UI::PlayerBoxBase {
public:
    // The element's word in brackets ("（水系）"), and the bracketed word for none.
    static constexpr std::string_view kElementFormat = "（{0}系）";
    static constexpr std::string_view kNoElementFormat = "（{0}）";
    static constexpr std::int32_t kNoElementTextId = 10646;  // "无"
    static constexpr const char* kCaptainLockHint = "Lv.{0}\n晋升后\n解锁";

    PlayerBoxInTeam() = default;
    PlayerBoxInTeam(const PlayerBoxInTeam& other);
    PLATFORM_CLONABLE(PlayerBoxInTeam)

    Ref<platform::ui::UiSprite> _element;
    Ref<platform::GameObject> _elementMax;
    Ref<platform::ui::UiButton> _btnBox;
    Ref<platform::ui::UiLabel> _elementDescription;
    Ref<platform::ui::UiLabel> _elementName;
    std::vector<Ref<platform::GameObject>> _captainSkills;  // skill widgets

    // Element type -> description text, built on the first Init.
    static const std::map<Config::ElementType, std::string>& ElementDescriptionDictionary();

    using PlayerBoxBase::Init;
    void Init(Data::UserData& user) override;
    void ShowCaptainSkill(const std::shared_ptr<Data::SupporterData>& supporter);
    // The hint of a captain skill that is still closed; index 2 and beyond have no threshold and
    // show an empty hint.
    static std::string CaptainLockHint(std::size_t index);

    void OnDestroy() override;

private:
    void ShowElement(Config::ElementType element);

    platform::rx::Disposable _supporterDis;
};

}  // namespace Orvex::Supporters
