// The battle HUD widgets' templates, built in code and registered as resources, and the flight seams
// the battle manager reads (the boxes' fall and open, the Bezier flight to a HUD button).
#pragma once

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiAtlas;
}

namespace Orvex::Data::BattleHud {

// Resource paths of the templates.
inline constexpr const char* PopUpRes = "Client/HUD/PopUpContent";
inline constexpr const char* SkillButtonRes = "Client/HUD/SkillButton";
inline constexpr const char* SkillGlowRes = "Client/HUD/SkillEffect";
inline constexpr const char* CastBarRes = "Client/HUD/SkillCasting";
inline constexpr const char* BuffIconRes = "Client/HUD/BuffIcon";
inline constexpr const char* DebuffIconRes = "Client/HUD/DebuffIcon";
inline constexpr const char* StatusGroupRes = "Client/HUD/StatusGroup";
inline constexpr const char* AssistBannerRes = "Client/HUD/SkillAssiter";
inline constexpr const char* TalentRes = "Client/HUD/SkillTalent";
inline constexpr const char* TalentEffectRes = "Client/HUD/TalentEffect";
inline constexpr const char* FollowBarRes = "Client/HUD/FollowSlider";
inline constexpr const char* PickupRes = "Client/HUD/FlyCoin";
inline constexpr const char* PerGotRes = "Client/HUD/FlyPerGot";
inline constexpr const char* BossBoxRes = "Client/BoxGetBoss";
inline constexpr const char* BlessBoxRes = "Client/BoxGetBless";
inline constexpr const char* BlessFlyRes = "Client/BoxBlessFlyEffect";
inline constexpr const char* BlessOpenRes = "Client/BoxBlessOpenEffect";
inline constexpr const char* BlessChangeRes = "Client/BoxBlessChangeEffect";
inline constexpr const char* KillProgressRes = "Client/HUD/KillProgress";
inline constexpr const char* VSPanelRes = "Client/HUD/VSPanel";
inline constexpr const char* DrugRes = "Client/HUD/Drug";
inline constexpr const char* EncounterRes = "Client/HUD/Encounter";
inline constexpr const char* HunterPanelRes = "Client/HUD/HunterPanel";
inline constexpr const char* HeadHpRes = "Client/HUD/HeadHp";
inline constexpr const char* DuelSuccessiveRes = "Client/HUD/DuelSuccessive";

// The atlas the templates' sprites draw from ("damage_dodge", the cast bar's two sprites, the lock).
platform::ui::UiAtlas* Atlas();

// Registers every template not registered yet.
void RegisterTemplates();
// The mode panels' templates (kill progress with its VS panel, potion, encounter, hunter run, head
// HP bar, duel wins); RegisterTemplates registers them too.
void RegisterPanelTemplates();
// RegisterTemplates, then the flight seams of the battle manager.
void Install();

}  // namespace Orvex::Data::BattleHud
