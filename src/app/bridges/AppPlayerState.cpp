/*
 * Answers the app layer's questions about the signed-in player by reading the live UserData model
 * at each call, so nothing is cached here that could go stale. The last guild and the daily
 * encounter count go to the LocalData store instead. Install publishes the single instance in
 * AppSeams and also gives the menus a source for the player's summary; Clear drops the tower model
 * and the local stores when the player changes.
 */
#include "app/bridges/AppPlayerState.h"

#include "DataStructs/SimpleUserData.pb.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "state/local/LocalData.h"
#include "state/local/LocalSettings.h"
#include "state/model/UserData.h"
#include "state/records/GuideData.h"
#include "state/records/GuildData.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/MenuSeams.h"

namespace Orvex::App {

namespace {

Orvex::Data::UserData& User() {
    return Orvex::Data::UserData::Instance();
}

}  // namespace

// The tower model has to be emptied before its instance is dropped, since afterwards there is no
// object left to reach. UserData is not reset here.
void AppPlayerState::Clear() {
    if (const auto& tower = Orvex::Data::TowerUserData::Instance())
        tower->Clear();
    Orvex::Data::TowerUserData::SetInstance(nullptr);
    // The per-player stores are read again for the next player; the device-wide settings stay.
    Orvex::Data::LocalData::Unload();
    Orvex::Data::LocalSettings::Unload();
}

std::uint32_t AppPlayerState::Id() {
    return User().ID()->Value();
}

std::int32_t AppPlayerState::Level() {
    return static_cast<std::int32_t>(User().Level()->Value());
}

std::int32_t AppPlayerState::CurrentLevel() {
    return static_cast<std::int32_t>(User().CurrentLevel()->Value());
}

// A guide counts as finished only in state 1. Null entries are skipped, and an empty list means
// nothing is unfinished.
bool AppPlayerState::HasUnfinishedGuides() {
    for (const auto& guide : *User().Guides()) {
        if (guide && guide->State()->Value() != 1)
            return true;
    }
    return false;
}

// 0 stands for no guild.
std::uint32_t AppPlayerState::GuildId() {
    const auto& guild = User().GuildData()->Value();
    return guild ? guild->ID()->Value() : 0;
}

std::string AppPlayerState::GuildName() {
    const auto& guild = User().GuildData()->Value();
    if (!guild)
        return {};
    return guild->Name()->Value().value_or(std::string());
}

std::uint32_t AppPlayerState::LastGuildId() {
    return Orvex::Data::LocalData::Instance().LastGuildID();
}

void AppPlayerState::SetLastGuildId(std::uint32_t id) {
    Orvex::Data::LocalData::Instance().SetLastGuildID(id);
}

void AppPlayerState::ResetDailyEncounterCount() {
    Orvex::Data::LocalData::Instance().SetDailyEncounterCount(0);
}

bool AppPlayerState::FirstChargeRewardGet() {
    return User().FirstChargeRewardGet()->Value();
}

double AppPlayerState::TotalRecharge() {
    return User().TotalRecharge()->Value();
}

bool AppPlayerState::IsSystemUnlocked(int bit) {
    // The range check comes first because shifting a 64-bit value by a negative count or by 64 and
    // more is undefined. Bit 5, for example, becomes the mask 32, which is tested against the
    // player's unlock value.
    if (bit < 0 || bit > 63)
        return false;
    return Orvex::Config::SystemUnlockConfigTable::IsSystemUnlocked(
        User().SystemUnlock()->Value(),
        static_cast<Orvex::Config::SystemUnlockType>(std::int64_t{1} << bit));
}

std::int32_t AppPlayerState::UniqueLevel() {
    return User().GetUniqueLevel();
}

void AppPlayerState::ShowKickMsg() {
    User().ShowKickMsg();
}

void AppPlayerState::Install() {
    // A function-local static lives until the program ends, so the raw pointer stored in the seam
    // stays valid.
    static AppPlayerState state;
    AppSeams::Current().Player = &state;
    // The 3D hero preview dresses the signed-in player as the store has him at each ask.
    UI::MenuSeams::Current().SignedInSummary = []() -> const Data::SimpleUserData* {
        // One buffer serves every ask: the returned pointer stays valid, but its contents are
        // overwritten by the next call. Copy it to keep a snapshot.
        static Data::SimpleUserData summary;
        const Data::UserData& user = User();
        if (user.ID()->Value() == 0)
            return nullptr;
        summary = user.ToSimpleData();
        return &summary;
    };
}

}  // namespace Orvex::App
