// DrawRewardBox: one cell of the ten-draw summary: quality frame, icon, coloured name and the
// new-result mark and highlight effects of one result.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Message {
class DrawRewardMsg;
}

namespace Orvex::Draw {

class DrawRewardBox : public Flint::FlintBehaviour {
public:
    DrawRewardBox() = default;
    DrawRewardBox(const DrawRewardBox& other);
    PLATFORM_CLONABLE(DrawRewardBox)

    // Set in the template; each may be absent.
    platform::ui::ChildRef<platform::ui::UiSprite> _qualityFrame;  // "0_" + rank
    platform::ui::ChildRef<platform::ui::UiSprite> _icon;
    platform::ui::ChildRef<platform::GameObject> _newHint;
    platform::ui::ChildRef<platform::GameObject> _epicSupporterEffect;
    platform::ui::ChildRef<platform::GameObject> _legendarySupporterEffect;
    platform::ui::ChildRef<platform::ui::UiLabel> _name;

    // The present parts in the order supporter (or surplus supporter), artifact, item, each later
    // one drawing over the earlier; a config id its table lacks throws the table's error.
    void SetDescription(const Message::DrawRewardMsg& reward);

private:
    void SetSupporterDescription(std::uint32_t supporterId);
    void SetArtifactDescription(std::uint32_t eid);
    void SetItemDescription(std::uint32_t itemId, std::int64_t drawn);
    void SetQualityFrame(std::int64_t rank);
    void SetEffects(bool epic, bool legendary);
    void SetName(const std::string& text);
};

}  // namespace Orvex::Draw
