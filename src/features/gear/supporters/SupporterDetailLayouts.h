// The supporter detail's parts built in code, each under `parent` with the child names its
// component finds: the potion, evolution, skill-upgrade and passive panels and the whole detail view.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Supporters {

class SupporterDetail;
class SupporterEvolveMenu;
class SupporterPassive;
class SupporterUpgradeMenu;
class UpgradeSupporterSkillMenu;

namespace SupporterDetailLayouts {

SupporterUpgradeMenu* AddUpgradePanel(platform::GameObject* parent, const char* name);
SupporterEvolveMenu* AddEvolvePanel(platform::GameObject* parent, const char* name);
UpgradeSupporterSkillMenu* AddSkillUpgradePanel(platform::GameObject* parent, const char* name);
SupporterPassive* AddPassivePanel(platform::GameObject* parent, const char* name);
SupporterDetail* AddDetailView(platform::GameObject* parent, const char* name);

}  // namespace SupporterDetailLayouts
}  // namespace Orvex::Supporters
