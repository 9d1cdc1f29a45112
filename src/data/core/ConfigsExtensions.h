// The hand-written helpers between the config tables, the player state and the screens: program-wide
// item, building, menu and quality constants; rich-text colour codes by quality and the colour
// strings of map styles; the element restraint rules; element and race names; the attribute lists of
// an equipment piece; the hero-task and activity-point checks run before progress is reported; small
// look-ups; and the fixed data of the class (gold prices, made-up players, boss environments).
//
// All members are static and main-thread only; the helpers keep no state between calls. Helpers that
// take a table read it as given; the others read the tables and the player state through the
// sources installed with the setters below, and fail with std::logic_error while one is missing.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/gear/ElementType.h"
#include "data/idle/MonsterRacial.h"
#include "platform/base/OrderedMap.h"
#include "platform/ui/Color.h"

namespace Flint {
class ITranslationProvider;
}
namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class ConfigsExtensionsActivityPoints;
class ConfigsExtensionsPlayer;
class ConfigsExtensionsTaskTables;
class EquipTable;
class ItemTable;

class ConfigsExtensions {
public:
    // --- constants, in declaration order ------------------------------------------------------------
    static constexpr std::uint32_t GOLD_ID = 100001;
    static constexpr std::uint32_t COIN_ID = 100002;
    static constexpr std::uint32_t DIAMOND_ID = 100003;
    static constexpr std::uint32_t Melting_ID = 100004;
    static constexpr std::uint32_t GPM_ID = 100010;
    static constexpr std::uint32_t Page_ID = 100005;
    static constexpr std::uint32_t VIP_POINT_ID = 107001;
    static constexpr std::uint32_t TestCoin_ID = 100011;
    static constexpr std::uint32_t MagicCore_ID = 100012;
    static constexpr std::uint32_t GuildCoin_ID = 100013;
    static constexpr std::uint32_t Tower_Rebirth_Coin_ID = 100090;
    static constexpr std::uint32_t HonorPoint_ID = 100006;
    static constexpr std::uint32_t FRIEND_COIN_ID = 100018;
    static constexpr std::uint32_t DRUG_ID = 100019;
    static constexpr std::uint32_t YUNTIE_ID = 100007;
    static constexpr std::uint32_t Duel_Avatar1_ID = 130004;
    static constexpr std::uint32_t Duel_Avatar2_ID = 130003;
    static constexpr std::uint32_t Duel_Avatar3_ID = 130002;
    static constexpr std::uint32_t Duel_Avatar10_ID = 130001;
    static constexpr std::uint32_t Duel_Avatar11_ID = 130000;
    static constexpr std::uint32_t Funny_ID = 140000;
    static constexpr std::uint32_t ARTIFACT_MATERIAL_ID = 100008;
    static constexpr std::uint32_t SUPPORTER_MATERIAL = 103001;
    static constexpr std::uint32_t FORCE_OF_FAITH = 100006;  // the same item as HonorPoint_ID
    static constexpr std::uint32_t GEMBAGID = 100009;
    static constexpr std::uint32_t ELEMENT_BAG_ID = 103010;
    static constexpr std::uint32_t GEM_BOX_ID = 102100;
    static constexpr std::uint32_t FAST_BUILD = 100091;
    static constexpr std::uint32_t BLACK_MARKET_ID = 1;  // building ids of the town, to SHOP_ID
    static constexpr std::uint32_t SMITHY_ID = 2;
    static constexpr std::uint32_t MAIN_CASTLE_ID = 3;
    static constexpr std::uint32_t TAVERN_ID = 4;
    static constexpr std::uint32_t LIBARARY_ID = 5;
    static constexpr std::uint32_t VAULT_ID = 6;
    static constexpr std::uint32_t SHOP_ID = 7;
    static constexpr std::uint32_t CASTLE_MENU_ID = 130;  // menu-route ids
    static constexpr std::uint32_t SMITHY_MENU_ID = 220;
    static constexpr std::uint32_t MONSTER_TICKET_ID = 106001;
    static constexpr std::uint32_t TRIAL_TICKET_ID = 106002;
    static constexpr std::uint32_t DUEL_TICKET_ID = 106003;
    static constexpr std::uint32_t RAID_TICKET_ID = 106004;
    static constexpr std::uint32_t ACTIVITY_TICKET_ID = 300003;
    static constexpr std::uint32_t BigActivity_Box = 300000;
    static constexpr std::uint32_t BigActivity_Key = 300001;
    static constexpr std::uint32_t NewPlayerGift_Key = 21;
    static constexpr std::uint32_t LuxuryGift_Key = 22;
    static constexpr std::uint32_t BraveFlower = 300002;
    static constexpr std::uint32_t VowTicket = 300004;
    static constexpr std::uint32_t DRAW_TICKET_ID = 108001;
    static constexpr std::uint32_t TEST_DRAW_TICKET_ID = 108002;
    static constexpr std::uint32_t TEN_DRAW_TICKET_ID = 108003;
    static constexpr std::uint32_t CHINESE_VALENTINE_DRAW_TICKET_ID = 300008;
    static constexpr std::uint32_t CHINESE_VALENTINE_TEN_DRAW_TICKET_ID = 300009;
    static constexpr std::uint32_t MID_AUTUMN_DRAW_TICKET_ID = 300012;
    static constexpr std::uint32_t MID_AUTUMN_TEN_DRAW_TICKET_ID = 300013;
    static constexpr std::uint32_t HALLOWEEN_DRAW_TICKET_ID = 300016;
    static constexpr std::uint32_t HALLOWEEN_TEN_DRAW_TICKET_ID = 300017;
    static constexpr std::uint32_t BUILD_MATERIAL_BAG = 104000;
    static constexpr std::string_view MAINSCENE_NAME = "NewCity5";  // the town scene
    static constexpr std::int32_t SUPPORTER_LEGEND_QUALITY = 5;
    static constexpr std::uint32_t LEGENDARY = 5;  // quality ranks
    static constexpr std::uint32_t EPIC = 4;
    static constexpr std::uint32_t RARE = 3;
    static constexpr std::uint32_t GUILD_BOX_ID = 110001;
    static constexpr std::int32_t MAX_BATTLE_CONFIG_COUNT = 7;
    static constexpr std::uint32_t PERMANENT_CARD_GOOD_ID = 9;  // goods ids
    static constexpr std::uint32_t MONTH_CARD_GOOD_ID = 8;
    static constexpr std::uint32_t AVATAR_ITEM_TYPE = 36;  // item types
    static constexpr std::uint32_t EXPRESSION_ITEM_TYPE = 37;

    // --- fixed data, built once at first use ---------------------------------------------------------
    // The two gold purchases of the shop: (item id paid, amount).
    static constexpr std::pair<std::uint32_t, std::int32_t> TwoHourGoldCost{DIAMOND_ID, 60};
    static constexpr std::pair<std::uint32_t, std::int32_t> TwentyHourGoldCost{DIAMOND_ID, 540};

    struct FakeFriend;  // ConfigsExtensionsFakeFriend.h
    // The made-up players of the encounter screen; their names are translated once, at first use.
    static const FakeFriend& FAKE_FRIEND1();
    static const FakeFriend& FAKE_FRIEND2();
    static const std::array<const FakeFriend*, 2>&
    FAKE_FRIENDS();  // the same two objects, in order
    // Scene name of a map style (exact, case-sensitive) to the map style of its boss fights.
    static const platform::OrderedMap<std::string, std::uint32_t>& BossEnv();

    // --- sources of the helpers ----------------------------------------------------------------------
    static void SetPlayer(const ConfigsExtensionsPlayer* player);
    static void SetTaskTables(const ConfigsExtensionsTaskTables* tables);
    static void SetActivityPoints(const ConfigsExtensionsActivityPoints* points);
    // The text of a text id in the current language; without a provider the text table's source text
    // where it is known, else the id's decimal text.
    static void SetTranslationProvider(Flint::ITranslationProvider* provider);

    // --- helpers -------------------------------------------------------------------------------------
    using Color = platform::ui::Color;
    using AttributeList = std::vector<std::pair<std::uint32_t, float>>;  // (attribute type, value)

    // Whether a black-market refresh cost applies to attempt max(1, tryTime + 1 - f), f being the value
    // of the player's buff 303 truncated (0 without one), at the player's VIP level. The table is the
    // ticket table: GetCostByIdAndTimes(player, TicketType, attempt, out cost) -> bool.
    template <class TicketTable>
    static bool GetBlackMarketFreshCostByTryTime(const TicketTable& table, std::int32_t tryTime) {
        return AskCost(table, &TicketTable::GetCostByIdAndTimes, BlackMarketAttempt(tryTime));
    }
    // The attempt number that GetBlackMarketFreshCostByTryTime asks the ticket table for.
    static std::uint32_t BlackMarketAttempt(std::int32_t tryTime);

    // GOLD_ID 0, COIN_ID 1, DIAMOND_ID 2; any other id unchanged.
    static std::uint32_t ItemIdToCostType(std::uint32_t itemId);

    // The colour of a map style's colour string (selector(row): Light.Color, DynamicFog.Color or
    // Fog.FogColor): its first four pairs of word characters read as hexadecimal r, g, b, a over 255;
    // opaque black with fewer than four pairs, and opaque black with a logged error when a pair is not
    // hexadecimal or the selector fails.
    template <class Row, class Selector>
    static Color GetColor(const Row& row, Selector&& selector) {
        try {
            return ParseColor(selector(row));
        } catch (const std::exception& e) {
            return ColorFailed(e);
        }
    }

    // Rich-text colour codes of quality ranks 1 to 5; "[ffffff]" for any other rank.
    static std::string GetColorString(std::uint32_t rank);
    static std::string GetColorString(std::int32_t rank);
    static std::string GetDrawColorString(std::int32_t rank);

    // The boss-fight variant of a map style: MapStyleConfig.GetScene of BossEnv[row's Scene]; a scene
    // name without a boss environment fails with the map's key-not-found error (std::out_of_range).
    template <class MapStyleTable, class Row>
    static decltype(auto) GetBossFightEnvironment(const MapStyleTable& table, const Row& row) {
        return table.GetScene(BossEnvironmentOf(row.scene()));
    }
    static std::uint32_t BossEnvironmentOf(const std::string& scene);

    // The last guide of the chain that starts at id; an id without entry ends the walk (logged), and
    // so does a NextGuide that leads back into the chain.
    static std::uint32_t GetEndGuideId(std::uint32_t id);

    // Attribute lists of an equipment piece (EID, Level, DropLevel), null for none: its base
    // attributes, its first rank - 1 special attributes (both at Level + levelOffset, from the
    // attribute row of its drop level) and its slot's upgrade attributes (at the player's upgrade level
    // of the slot + levelOffset, from the row of the player's hero rank; none at level 0).
    template <class Piece>
    static AttributeList GetEquipBaseAttributes(const Piece* piece, std::uint32_t levelOffset) {
        return piece ? EquipAttributes(EquipList::Base, PieceOf(*piece), levelOffset)
                     : AttributeList{};
    }
    template <class Piece>
    static AttributeList GetEquipSpecialAttributes(const Piece* piece, std::uint32_t levelOffset) {
        return piece ? EquipAttributes(EquipList::Special, PieceOf(*piece), levelOffset)
                     : AttributeList{};
    }
    template <class Piece>
    static AttributeList GetEquipUpgradeAttributes(const Piece* piece, std::uint32_t levelOffset) {
        return piece ? EquipAttributes(EquipList::Upgrade, PieceOf(*piece), levelOffset)
                     : AttributeList{};
    }

    static bool IsEquip(const EquipTable& table, std::uint32_t id);
    static bool IsItem(const ItemTable& table, std::uint32_t id);

    // Element restraint of the acting side (owner) on the other (target); at most one holds per pair,
    // and none for an element outside Fire to Dark.
    static bool IsAttackRestrain(ElementType owner, ElementType target);
    static bool IsDefendRestrain(ElementType owner, ElementType target);
    static bool IsSuperAttackRestrain(ElementType owner, ElementType target);
    static bool IsSuperDefendRestrain(ElementType owner, ElementType target);

    static std::string GetNameByElementType(ElementType type);    // "Fire"...; empty for others
    static std::string GetChNameByElementType(ElementType type);  // display name; empty for others
    static std::string GetSpriteNameByRacialType(MonsterRacial racial);  // "Racial" + number
    static std::string ToSpecialString(
        MonsterRacial racial);  // display name; text 10646 for others

    // Whether an unfinished hero task is concerned: one of the kind of system (a SystemUnlockType
    // flag, 0 for none), or of customType (a CustomHeroTaskType, 0 for none) whose test param passes.
    static bool ShouldUpdateHeroTask(std::int64_t system, std::int32_t customType,
                                     std::int32_t param);
    // Whether an activity-point task of the kind (ActivityPointType) may have progressed, inside the
    // point activity's window after the player's registration.
    static bool ShouldUpdateActivityPoint(std::int32_t type);

private:
    enum class EquipList { Base, Special, Upgrade };
    struct Piece {
        std::uint32_t EID = 0;
        std::uint32_t Level = 0;
        std::uint32_t DropLevel = 0;
    };
    // An equipment piece of the player model (EquipData) or any record with the same getters.
    template <class P>
    static Piece PieceOf(const P& piece) {
        return Piece{piece.EID(), piece.Level(), piece.DropLevel()};
    }
    static AttributeList EquipAttributes(EquipList list, const Piece& piece,
                                         std::uint32_t levelOffset);

    // Deduces the ticket type and the cost pair from the table's own signature.
    template <class Table, class Player, class Type, class Attempt, class Cost>
    static bool AskCost(const Table& table,
                        bool (Table::*ask)(const Player&, Type, Attempt, Cost&) const,
                        std::uint32_t attempt) {
        Cost cost{};
        return (table.*ask)(SignedInCharacter(), static_cast<Type>(kBlackMarketTicketType),
                            static_cast<Attempt>(attempt), cost);
    }
    static constexpr int kBlackMarketTicketType = 1;  // TicketType.BlackMarket
    static const Data::ICharacterData& SignedInCharacter();

    // The colour of a colour string; throws on a pair that is not hexadecimal.
    static Color ParseColor(std::string_view colour);
    static Color ColorFailed(const std::exception& error);
};

}  // namespace Orvex::Config
