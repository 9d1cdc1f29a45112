// MenuBaseExtensions: the text conventions all menus share: large numbers cut to one decimal of a
// unit letter, remaining times, an attribute description split into name and value for two labels,
// the names of the nine equipment attributes, a floating hint and a widget's screen edges. A namespace: the purchase flows and the route
// switch of ui/popups add to it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/TimeSpan.h"
#include "platform/base/Vector2.h"

namespace platform {
class GameObject;
namespace ui {
class UiLabel;
class UiPanel;
class UiWidget;
}  // namespace ui
}  // namespace platform

namespace Orvex::UI {
class MenuBase;
}  // namespace Orvex::UI

namespace Orvex::UI::MenuBaseExtensions {

// "1.2K", "1000K", "1T", "-999": cut (not rounded) to one decimal of the unit; 1000 and below whole.
std::string ToFormattedString(double source);
std::string ToFormattedString(float source);
std::string ToFormattedString(std::int32_t source);
std::string ToFormattedString(std::int64_t source);
std::string ToFormattedFigure(std::int32_t source);

// "3:05:09": whole hours, then two-digit minutes and seconds.
std::string ToShortTimeString(const platform::TimeSpan& ts);
// "100:01:02" into the label: every part at least two digits.
void ShowCountDown(const platform::TimeSpan& left, platform::ui::UiLabel* time);

// "暴击 5 %" -> "暴击", "5%"; a text that does not start with a name gives two empty texts.
void ParseAttributeDescription(std::string_view description, std::string& des, std::string& num);
void GetAttribute(std::string_view description, std::string& des, std::string& num);
void SetAttributeLabel(std::string_view description, platform::ui::UiLabel* desLabel,
                       platform::ui::UiLabel* numLabel);
// Name and "+num" of an equipment attribute; an id without a name hides both labels.
void SetEquipAttributeLabel(platform::ui::UiLabel* desLabel, platform::ui::UiLabel* numLabel,
                            std::uint32_t id, std::int32_t num);
// Buff id -> the equipment attribute's name, translated at the first use.
const std::map<std::uint32_t, std::string>& EquipIdToDes();

// Shows a menu's hint object with the text in its first label; its position tween plays it away
// (then it hides), its alpha tween fades it. A hint without a panel gets one at the top of its menu's
// depths (`menu`'s, else the menu it lies in): over that menu, under the menus opened above it.
void ShowFloatHint(MenuBase* menu, platform::GameObject* hint, const std::string& text);
// Gives a hint built in code the tweens ShowFloatHint plays: it stands a moment to be read, then
// rises and fades away.
void AddFloatHintTweens(platform::GameObject* hint);

struct Edges {
    std::int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
};
// The widget's distances to the screen's edges, in pixels (all 0 for none).
Edges GetEdge(const platform::ui::UiWidget* widget);
// A clipping panel's clip region size, else the panel's window size.
platform::Vector2 GetSize(const platform::ui::UiPanel& panel);

}  // namespace Orvex::UI::MenuBaseExtensions
