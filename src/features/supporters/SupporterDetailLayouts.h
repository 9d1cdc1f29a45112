// The supporter detail's parts built in code, each under `parent` with the child names its
// component finds: the potion panel, the evolution panel and the whole detail view.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Supporters {

class SupporterDetail;
class SupporterEvolveMenu;
class SupporterUpgradeMenu;

namespace SupporterDetailLayouts {

SupporterUpgradeMenu* AddUpgradePanel(platform::GameObject* parent, const char* name);
SupporterEvolveMenu* AddEvolvePanel(platform::GameObject* parent, const char* name);
SupporterDetail* AddDetailView(platform::GameObject* parent, const char* name);

}  // namespace SupporterDetailLayouts
}  // namespace Orvex::Supporters
