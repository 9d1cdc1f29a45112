// AttributionManager: the bridge to the attribution SDK: started once at start-up, handed the push
// token for uninstall measurement, told the user, and sent the funnel events, level-ups, purchases
// with revenue and cancelled payments the analytics facade reports. One switch silences it.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace Orvex::App {

// Everything is static: the class has no instances, and its one changeable member is the switch.
// The short Track methods fix an event's name and keys in one place and leave switch, fixed keys
// and error handling to TrackEvent.
class AttributionManager {
public:
    // Given to the SDK at start-up and repeated in each purchase event, so both change together.
    static constexpr const char* CURRENCYCODE = "KRW";
    // The scene object the SDK sends its callbacks to.
    static constexpr const char* CallbackObjectName = "AttributionCallbacks";

    // Starts on and is not saved here, so each run begins with reporting enabled until
    // SwitchAttribution says otherwise.
    static inline bool AttributionSwitch = true;

    static std::string ANDROID_PACKAGE_NAME();

    static void OpenAttribution(bool isOpen);
    static void InitPushToken();
    static void OnTokenReceived(const std::string& token);
    static void HandleError(const std::exception& e);
    static bool CheckAttribution();
    static void SwitchAttribution(bool isOn);
    // Empty names mean no extra key, and an empty rid means the signed-in player.
    static void TrackEvent(const std::string& eventname, const std::string& paramname = "",
                           const std::string& paramvalue = "", const std::string& param2name = "",
                           const std::string& param2value = "", const std::string& rid = "");
    static void SetUserAccount();
    static void SetAccountLevel(int level);
    static void OnChargeSuccess(const std::string& orderid, const std::string& iapName,
                                double currencyAmount);
    static void OnChargeCancel();
    static void LogFinishGuide(std::uint32_t guideid);

    // Guide 50009 in LogFinishGuide reports this same event name, so using both for one player
    // counts the tutorial twice.
    static void TrackTutorialComplete() { TrackEvent("tutorial_complete"); }
    // Numbers travel as decimal text: floor 12 is sent as stage "12".
    static void TrackTowerBoss(std::uint32_t floor) {
        TrackEvent("tower", "stage", std::to_string(floor));
    }
    static void TrackUlmarchBoss(std::uint32_t floor) {
        TrackEvent("DungeonFloor", "stage", std::to_string(floor));
    }
    static void TrackTrial(std::uint32_t index) {
        TrackEvent("mystery", "stage", std::to_string(index));
    }
    static void TrackGuildMake(const std::string& guildid, const std::string& guildname) {
        TrackEvent("create", "guildid", guildid, "guildname", guildname);
    }
    // The caller names the player through rid; an empty one falls back to the signed-in player's
    // id.
    static void TrackJoinGuild(const std::string& guildid, const std::string& guildname,
                               const std::string& rid) {
        TrackEvent("join", "guildid", guildid, "guildname", guildname, rid);
    }
    static void TrackLeaveGuild(const std::string& guildid, const std::string& guildname,
                                const std::string& rid) {
        TrackEvent("left", "guildid", guildid, "guildname", guildname, rid);
    }
    static void Track1vs1() { TrackEvent("pvp", "type", "1vs1"); }
    static void TrackCoop() { TrackEvent("pvp", "type", "coop"); }
    static void TrackOpen_Shop() { TrackEvent("open_shop"); }
    static void TrackEndResource() { TrackEvent("end_resource"); }
    // The four empty strings only fill the places before rid and add no keys. The new role's id
    // thus replaces the stored player id in the event.
    static void TrackCreateRole(std::uint32_t rid) {
        TrackEvent("register", "", "", "", "", std::to_string(rid));
    }
    static void BecomeMonth() { TrackEvent("sub-trialstart"); }
    static void MonthSuccess() { TrackEvent("sub-start"); }
    static void TrackFreeMonthCard() {}
};

}  // namespace Orvex::App
