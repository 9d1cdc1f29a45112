// The activity feature's installation: the hub menus, their page templates, the festival pop-ups
// ("DailyLoginMenu" + each ActivityConfig key) and the login pop-ups' facts (the hide list, the
// running treasure and festival windows, the hero-exchange offers).
#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class GameObject;
}

namespace Orvex::Activities {

struct ActivityFeature {
    // Once per run, with the tables loadable (the festival pop-ups are named from ActivityConfig).
    static void Install();
    static void RegisterMenus();
    // The store's carnival red points ask ActivitySevenDaysCarnivalLogic::IsTaskComplete.
    static void InstallCarnivalCheck();
    // The menus opened by name: "ActivityPoint2", "DailyGiftMenu", "VipMenu2",
    // "ActivityOnlineGift"; the invite, growth-fund and growth-task pages "UI/ActivityInviteFriend_"
    // + "friend", "growup", "achievement", "double".
    static void RegisterGiftMenus();
    // The activity raid ("ActivityMenu2"), the festival menus ("BigActivityMenu" + each
    // ActivityType) with the town's event buttons that open them ("PrefabsForUI/ActivityButton" +
    // the same), and the activity pages they and the hubs load.
    static void RegisterRaidMenus();
    // The summer and treasure pages' hidden preview cells "itemPref", "supporterPref" and
    // "artifactPref" under `root`.
    static void AddTreasurePreviewPrefs(platform::GameObject* root);
    // The hub's diamond-spending page ("currentPoint", "grid", "pref") under `page`.
    static void BuildConsumePage(platform::GameObject& page);
    // The ActivityConfig keys whose window holds now (start <= now < end); rows that do not read
    // are left out.
    static std::vector<std::int32_t> BigActivitiesNow();
    static bool TreasureRunsNow();
    // The bag's treasure box and vow draw send their activity requests.
    static void InstallBagSeams();
};

}  // namespace Orvex::Activities
