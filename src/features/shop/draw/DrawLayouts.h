// The draw screens' pieces built in code: the draw circle, the reveal steps, the summary cells, the
// name plate, the odds panel, the pool panels (from the pool settings), the draw menu and the pool
// select menu, each with every widget its component reads. The timings below are
// the templates' settings.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class GameObject;
class Prefab;
}  // namespace platform

namespace Orvex::Draw {

class DrawCircle;
class DrawMenuLogic;
class NormalDrawUI;
class SelectDrawPoolMenu;
struct DrawPoolSetting;
class DrawDetail;
class DrawRewardBox;
class NewSupporterArtifactDetail;
class NewSupporterDetail;
class SummonInfo;
class SupporterFirstGainDraw;
class UIShowAllDrawReward;
class UIShowDrawEffect;

namespace DrawLayouts {

inline constexpr float AutoClickSeconds = 3.0f;  // the circle sends the draw by itself
inline constexpr float FeverSeconds = 2.0f;      // the circle turns fast before it hides
inline constexpr float FeverSpeed = 3.0f;
inline constexpr float EffectFirstSeconds = 0.8f;   // effect until the result shows
inline constexpr float EffectSecondSeconds = 0.6f;  // effect after it
inline constexpr float ShowSeconds = 1.0f;          // the result alone
inline constexpr float TapGuardSeconds = 0.5f;      // a waiting step ignores taps
inline constexpr int SummaryCells = 10;
inline constexpr int OddsLabels = 8;
inline constexpr float SelectFirstSeconds = 0.2f;     // before the first pool card
inline constexpr float SelectIntervalSeconds = 0.1f;  // after each card

// Each one made under `parent` as `name`, its fields bound to its own widgets.
DrawCircle* AddDrawCircle(platform::GameObject* parent, const std::string& name);
DrawRewardBox* AddRewardBox(platform::GameObject* parent, const std::string& name);
DrawDetail* AddDrawDetail(platform::GameObject* parent, const std::string& name);
// `withItem`: the item effects show an item cell as their result.
UIShowDrawEffect* AddDrawEffect(platform::GameObject* parent, const std::string& name,
                                DrawCircle* circle, bool withItem);
SupporterFirstGainDraw* AddFirstGain(platform::GameObject* parent, const std::string& name);
UIShowAllDrawReward* AddAllDrawReward(platform::GameObject* parent, const std::string& name);
NewSupporterDetail* AddNewSupporterDetail(platform::GameObject* parent, const std::string& name);
NewSupporterArtifactDetail* AddNewSupporterArtifactDetail(platform::GameObject* parent,
                                                          const std::string& name);
SummonInfo* AddSummonInfo(platform::GameObject* parent, const std::string& name);

// The panel template of a pool by its kind, with its prices and tickets.
std::shared_ptr<platform::Prefab> PoolPanelTemplate(const DrawPoolSetting& pool);
// Adds the panel component of the weekly activity pool (kind Activity) to a panel's root; the
// activity feature installs it. Without one such a pool gets the plain panel.
using ActivityPoolPanel = std::function<NormalDrawUI*(platform::GameObject& root)>;
void InstallActivityPoolPanel(ActivityPoolPanel add);
// The menus' templates; their pool panels and cards come from the client's pool settings.
void BuildDrawMenu(platform::GameObject& root, DrawMenuLogic& menu);
void BuildSelectPoolMenu(platform::GameObject& root, SelectDrawPoolMenu& menu);
// Registers "LuckyDrawMenu" and "SelectPoolMenu".
void RegisterMenus();

}  // namespace DrawLayouts
}  // namespace Orvex::Draw
