// DrawDetail: the name plate of the reveal: the reward's name and a marker of its quality (3 rare,
// 4 epic, 5 legendary; any other quality shows none).
#pragma once

#include <cstdint>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Draw {

class DrawDetail : public Flint::FlintBehaviour {
public:
    DrawDetail() = default;
    DrawDetail(const DrawDetail& other);
    PLATFORM_CLONABLE(DrawDetail)

    platform::ui::ChildRef<platform::ui::UiLabel> _name;
    platform::ui::ChildRef<platform::GameObject> _rareGo;
    platform::ui::ChildRef<platform::GameObject> _epicGo;
    platform::ui::ChildRef<platform::GameObject> _legendaryGo;

    void SetDescription(const std::string& itemName, std::uint32_t quality);
};

}  // namespace Orvex::Draw
