#include "debug/modes/FollowVisits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Configs/SkillUnlock.pb.h"
#include "battle/flow/GameManager.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/shop/DrawPoolRules.h"
#include "data/shop/DrawPoolSettings.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "features/hero/SkillBox.h"
#include "features/shop/draw/DrawPoolOffers.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/social/mail/MailMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "state/records/MailData.h"
#include "state/model/SkillData.h"
#include "state/records/SupporterData.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Debug::FollowTaps {

namespace {

using Steps = std::vector<TapRoute::Step>;
using Data::RedPointCondition;
using SystemUnlock = Config::SystemUnlockType;

// How long a visit waits for a step the screen shows only sometimes (a confirmation).
constexpr double kOptionalSeconds = 3;
// The caption of a button that hands a finished reward out.
constexpr const char* kClaimCaption = "领取";
// At most so many claims or choices a stage taps: a visit stays a few taps.
constexpr std::size_t kMostTaps = 4;

// The first steps of every visit: to the town when the battle is in front, then the button.
Steps FromTown(const std::string& button) {
    return {{TapRoute::TownButton, &TownInFront}, {button}};
}

bool Unlocked(SystemUnlock system) {
    return (Data::UserData::Instance().SystemUnlock()->Value() &
            static_cast<std::int64_t>(system)) != 0;
}

bool Lit(RedPointCondition condition) {
    const auto& points = Data::UserData::Instance().RedPointSubjects();
    const auto flag = points.find(condition);
    return flag != points.end() && flag->second && flag->second->Value();
}

bool Shown(const std::string& path) {
    return ModeDriver::FindShown(path) != nullptr;
}

std::string LabelText(const std::string& path) {
    platform::GameObject* shown = ModeDriver::FindShown(path);
    const auto* label = shown != nullptr ? shown->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

// The rows of a shown list whose button reads the claim caption, as taps of those buttons; nullopt
// while the list has not shown.
std::optional<Steps> ClaimButtons(const std::string& list, const std::string& button) {
    platform::GameObject* grid = ModeDriver::FindShown(list);
    if (grid == nullptr)
        return std::nullopt;
    Steps steps;
    for (const platform::Transform* row : grid->GetTransform()->Children()) {
        const platform::GameObject* go = row->GetGameObject();
        if (!go->ActiveInHierarchy() || steps.size() >= kMostTaps)
            continue;
        const std::string path = list + "/" + go->Name() + "/" + button;
        if (LabelText(path + "/txt") == kClaimCaption)
            steps.push_back({path});
    }
    return steps;
}

// The skills: learnt where the pages pay for one that opens, then put in the empty boxes.
bool SkillAsked() {
    return Unlocked(SystemUnlock::Library) &&
           (!LearnableSkills(1).empty() || !SkillsToPlace().empty());
}

Visit SkillVisit() {
    auto learning = std::make_shared<std::vector<std::uint32_t>>();
    const std::string page = "LibraryMenu/StudyPage/ScrollView/SkillContainer/";
    Stage learn = [learning, page]() -> std::optional<Steps> {
        *learning = LearnableSkills(kMostTaps);
        if (learning->empty())
            return Steps{};
        Steps steps{{"LibraryMenu/TabFunction2"}};
        for (std::uint32_t id : *learning) {
            steps.push_back({page + std::to_string(id) + "/Button"});
            // A skill that costs pages asks first.
            steps.push_back({"WhetherMenu/btnRight", {}, kOptionalSeconds});
        }
        return steps;
    };
    Stage place = [learning]() -> std::optional<Steps> {
        const Data::UserData& user = Data::UserData::Instance();
        // The learnt skills come with the reply.
        if (std::any_of(learning->begin(), learning->end(),
                        [&user](std::uint32_t id) { return user.GetSkill(id) == nullptr; }))
            return std::nullopt;
        const auto pairs = SkillsToPlace();
        if (pairs.empty())
            return Steps{};
        Steps steps{{"LibraryMenu/TabFunction"}};
        for (const auto& [box, id] : pairs) {
            steps.push_back({"LibraryMenu/AllotPage/AllotSkillContainer/Skill" +
                             std::to_string(box) + "/BtnSelect"});
            steps.push_back(
                {"LibraryMenu/ChooseSkillWindow/Rows/" + std::to_string(id) + "/Button"});
        }
        return steps;
    };
    return {"learn a skill that opens",
            "the library",
            {Fixed(FromTown("MainMenu/BuildingName/btnLibrary")), learn, place}};
}

// The line-up: a supporter who is in no team slot fielded in the first empty slot the tavern
// offers (a slot that opens later shows its condition, not its change button).
bool SupporterAsked() {
    const Data::UserData& user = Data::UserData::Instance();
    if (!Unlocked(SystemUnlock::Tavern) || user.GetUnusedSupporters().empty())
        return false;
    for (int slot = 1; slot <= 3; ++slot) {
        if (user.Supporter(slot)->Value() == nullptr)
            return true;
    }
    return false;
}

Visit SupporterVisit() {
    Stage field = []() -> std::optional<Steps> {
        if (!Shown("TavernMenu/TeamPanel"))
            return std::nullopt;
        const Data::UserData& user = Data::UserData::Instance();
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string card = "TavernMenu/TeamPanel/Team" + std::to_string(slot);
            if (user.Supporter(slot)->Value() != nullptr)
                continue;
            if (Shown(card + "/btnChange"))
                return Steps{{card + "/btnChange"}};
            // An empty open slot shows no change button: its card opens the chooser.
            platform::GameObject* shown = ModeDriver::FindShown(card);
            const auto* box =
                shown != nullptr ? shown->GetComponent<Supporters::TeamSupporterBox>() : nullptr;
            if (box != nullptr && !box->Locked() && Shown(card + "/btnArrange"))
                return Steps{{card + "/btnArrange"}};
        }
        return Steps{};
    };
    // The chooser lists every held supporter: the first card of one in no team slot is chosen.
    Stage choose = []() -> std::optional<Steps> {
        const std::string grid = "SelectTeamMemberMenu/Sorter/View/Grid";
        if (!Shown(grid))
            return std::nullopt;
        const auto unused = Data::UserData::Instance().GetUnusedSupporters();
        for (int k = 1;; ++k) {
            const std::string card = grid + "/CardTemplate(Clone)[" + std::to_string(k) + "]";
            platform::GameObject* shown = ModeDriver::FindShown(card);
            if (shown == nullptr)
                return Steps{};
            const auto* box = shown->GetComponent<Supporters::SupporterBoxTavern>();
            if (box != nullptr &&
                std::find(unused.begin(), unused.end(), box->Data()) != unused.end())
                return Steps{{card + "/btnArrange"}};
        }
    };
    return {"field a supporter who joined",
            "the tavern's line-up",
            {Fixed(FromTown("MainMenu/BuildingName/btnTavern")),
             // The line-up tab, unless the tavern opened on it (a chosen tab takes no tap).
             Fixed({{"TavernMenu/TabFunction", [] { return Shown("TavernMenu/TeamPanel"); }}}),
             field, choose}};
}

// The draws the game offers without diamonds bought: the account's first draw (free) or a held
// ticket in the main pool, the friend pool's free draw of the day (its red point), and the first
// special pool's ten-draw while it is offered (its card counts down on the pool list) and the
// diamonds held pay for it. One draw a visit; the next read asks for the rest.
enum class DrawOffer { None, MainSingle, FriendFree, SpecialTen };

std::int64_t SpecialTenPrice() {
    const auto* pool = Draw::DrawPoolSettings::Client().Find(Draw::DrawPoolRules::FirstSpecialPool);
    return pool != nullptr && pool->TenDrawCost > 0 ? pool->TenDrawCost : -1;
}

// The draw requests the store has seen answered: single draws and ten-draws.
std::int64_t DrawsMade() {
    const Data::UserData& user = Data::UserData::Instance();
    return std::int64_t{user.TotalDrawCount()->Value()} +
           user.TotalTenConsecutivelyDrawCount()->Value();
}

DrawOffer DrawOffered() {
    if (!Unlocked(SystemUnlock::Draw))
        return DrawOffer::None;
    const Data::UserData& user = Data::UserData::Instance();
    if (user.TotalDrawCount()->Value() == 0 || Lit(RedPointCondition::Daily_Draw))
        return DrawOffer::MainSingle;
    if (Lit(RedPointCondition::Draw_FreeFriend) && user.DailyFreeFriendDrawCount()->Value() > 0)
        return DrawOffer::FriendFree;
    const std::int64_t price = SpecialTenPrice();
    if (Draw::DrawPoolRules::PoolEnabled(Draw::DrawPoolRules::FirstSpecialPool) && price > 0 &&
        user.Diamond()->Value() >= price)
        return DrawOffer::SpecialTen;
    return DrawOffer::None;
}

Visit DrawVisit(DrawOffer offer) {
    std::uint32_t pool = Draw::DrawPoolRules::MainPool;
    std::string button = "BtnSingleDraw";
    std::string what = "take the draw the main pool offers";
    if (offer == DrawOffer::FriendFree) {
        pool = 2;
        button = "BtnDraw";
        what = "take the friend pool's free draw";
    } else if (offer == DrawOffer::SpecialTen) {
        pool = Draw::DrawPoolRules::FirstSpecialPool;
        button = "BtnTenDraw";
        what = "take the first special pool's ten-draw";
    }
    const std::string page =
        "LuckyDrawMenu/Pages/DrawPool" + std::to_string(pool) + "(Clone)/" + button;
    const auto drawsBefore = std::make_shared<std::int64_t>(DrawsMade());
    // The pool list shows its cards one after another: the pool's card once it is there.
    Stage card = [pool, drawsBefore]() -> std::optional<Steps> {
        for (std::uint32_t id : {pool, pool == 2 ? 3u : pool}) {
            const std::string path =
                "SelectPoolMenu/Grid/PoolCard" + std::to_string(id) + "(Clone)/BtnConfirm";
            if (Shown(path)) {
                *drawsBefore = DrawsMade();
                return Steps{{path}};
            }
        }
        return std::nullopt;
    };
    // A ticket or diamonds ask first; the circle sends the draw by itself.
    Stage draw = Fixed({{page}, {"WhetherMenu/btnRight", {}, kOptionalSeconds}});
    // The reveals play by themselves; the summary of several results and a new supporter's first
    // gain wait for a tap. Done once the reply is in and the pool's page is back.
    Stage results = [page, drawsBefore]() -> std::optional<Steps> {
        if (DrawsMade() == *drawsBefore)
            return std::nullopt;
        for (const char* waiting : {"LuckyDrawMenu/Summary", "LuckyDrawMenu/FirstGain"}) {
            if (Shown(waiting))
                return Steps{{"LuckyDrawMenu/ClickMask", {}, kOptionalSeconds}};
        }
        // The special pool's ten-draw closes the page for the pool list.
        if (!Shown(page) && !Shown("SelectPoolMenu/Grid"))
            return std::nullopt;
        return Steps{};
    };
    std::vector<Stage> stages{Fixed(FromTown("MainMenu/btnDraw")), card, draw};
    // A ten-draw's supporters each show their first gain before the summary.
    stages.insert(stages.end(), 12, results);
    // The page returns to the town; the pool list, where it is open, is closed too.
    stages.push_back(Fixed({{"LuckyDrawMenu/BtnReturn", {}, kOptionalSeconds},
                            {"SelectPoolMenu/BtnReturn", {}, kOptionalSeconds}}));
    return {what, "the draw building's pool " + std::to_string(pool), std::move(stages)};
}

// The daily tasks: each finished task, the activity bar's chest and the growth lines claimed.
bool TaskAsked() {
    return Unlocked(SystemUnlock::DailyTask) &&
           (Lit(RedPointCondition::DailyTask_Reward) ||
            Lit(RedPointCondition::DailyTask_ActiveReward) ||
            Lit(RedPointCondition::Activity_Achievement_Reward));
}

Visit TaskVisit() {
    Stage daily = [] { return ClaimButtons("DailyTaskMenu/DailyLayer/SvDaily/Grid", "BtnGoto"); };
    Stage chest = []() -> std::optional<Steps> {
        if (!Lit(RedPointCondition::DailyTask_ActiveReward))
            return Steps{};
        return Steps{{"DailyTaskMenu/ActiveBar/btnGetActive"}};
    };
    Stage growth = [] {
        return ClaimButtons("DailyTaskMenu/GrowthLayer/SvGrowth/Grid", "BtnGoto");
    };
    return {"claim the finished tasks",
            "the daily tasks",
            {Fixed(FromTown("AllButtonMenu/ButtonRoot/MainMenu/btnDailyTask")), daily, chest,
             Fixed({{"DailyTaskMenu/Tabs/TabGrowth"}}), growth}};
}

// The seven-day login gift, a reward a day (the second day's a supporter): claimed on the
// activities' page while its red point says today's is waiting. The supporter visit fields what
// it gives.
bool SevenDaysAsked() {
    return Unlocked(SystemUnlock::Activity) && Lit(RedPointCondition::Activity_SevenDayLogin);
}

Visit SevenDaysVisit() {
    const std::string page = "NewActivityMenu/center/main_activity1/btnGet";
    Stage claim = [page]() -> std::optional<Steps> {
        if (!Shown(page))
            return std::nullopt;
        if (LabelText(page + "/txt") != kClaimCaption)
            return Steps{};
        return Steps{{page}};
    };
    return {"claim the seven-day login gift",
            "the activities' seven-day page",
            {Fixed(FromTown("AllButtonMenu/ButtonRoot/MainMenu/btnActivity")),
             Fixed({{"NewActivityMenu/scroll view/Grid/main_activity1"}}), claim}};
}

// The mailbox: the newest mails with attachments opened and their attachments claimed.
bool MailAsked() {
    if (!Lit(RedPointCondition::Mail_Reward))
        return false;
    const auto mails = Mail::MailMenuLogic::Sorted();
    return std::any_of(mails.begin(), mails.end(),
                       [](const auto& mail) { return mail->HasAttachments(); });
}

Visit MailVisit() {
    Stage claim = []() -> std::optional<Steps> {
        if (!Shown("MailMenu/Sv/Content"))
            return std::nullopt;
        // The list shows the mails newest first, each row named by its place.
        const auto mails = Mail::MailMenuLogic::Sorted();
        Steps steps;
        for (std::size_t i = 0; i < mails.size() && steps.size() < 3 * kMostTaps; ++i) {
            if (!mails[i]->HasAttachments())
                continue;
            steps.push_back({"MailMenu/Sv/Content/" + std::to_string(i)});
            steps.push_back({"MailMenu/MailDetail/BtnGet"});
            // Once claimed, the same button closes the detail.
            steps.push_back({"MailMenu/MailDetail/BtnGet", {}, kOptionalSeconds});
        }
        return steps;
    };
    return {"claim a mail's attachments",
            "the mailbox",
            {Fixed(FromTown("AllButtonMenu/ButtonRoot/MainMenu/btnMailBox")), claim}};
}

// The equipment slots whose red point is lit: the next refining level's gold held, or, at a slot's
// refining boundary, its evolution's materials. The role menu is the player's way (the bag's
// one-key hint stays hidden until a later guide): a slot at its boundary is opened, which shows its
// evolution, and evolved, then refined on from its refining panel; otherwise the menu's one-key
// refine, shown while nothing better waits in the bag, spends the gold on every slot it reaches.
// What the gold leaves short is offered for diamonds: declined, the diamonds are kept.
// A slot's red point, where the role menu acts on it: a worn piece that refines further or is at
// its evolution boundary (the point of an empty slot's record is passed by, as the menu does).
bool SlotLit(std::uint32_t slot, bool* needEvolve = nullptr) {
    const auto table = Config::EquipUpgradeTable::Instance();
    Data::UserData& user = Data::UserData::Instance();
    const auto worn = user.Equip(static_cast<int>(slot))->Value();
    if (!table || !worn || worn->ID() == 0 ||
        !Lit(static_cast<RedPointCondition>(1110 + static_cast<std::int32_t>(slot))))
        return false;
    bool evolve = false;
    const bool refines = table->CanUpgrade(slot, user, evolve);
    if (needEvolve != nullptr)
        *needEvolve = evolve;
    return refines || evolve;
}

bool RefineAsked() {
    for (std::uint32_t slot = 1; slot <= 8; ++slot) {
        if (SlotLit(slot))
            return true;
    }
    return false;
}

// The first lit slot that must evolve before it refines further, else 0.
std::uint32_t SlotToEvolve() {
    for (std::uint32_t slot = 1; slot <= 8; ++slot) {
        bool needEvolve = false;
        if (SlotLit(slot, &needEvolve) && needEvolve)
            return slot;
    }
    return 0;
}

Visit RefineVisit() {
    const Steps decline{{"WhetherMenu/btnLeft", {}, kOptionalSeconds}};
    // One slot at its boundary: opened, evolved, refined on from the panel that follows; the menu
    // is left and opened again, as the panel lies over the other slots.
    Stage evolve = [decline]() -> std::optional<Steps> {
        if (!Shown("RoleMenu/EquipUI"))
            return std::nullopt;
        const std::uint32_t slot = SlotToEvolve();
        if (slot == 0)
            return Steps{};
        Steps steps{{"RoleMenu/EquipUI/" + std::to_string(slot - 1)},
                    {"RoleMenu/EquipEvo/BtnEvo"},
                    {"RoleMenu/EquipRefine/BtnOneKeyRefine", {}, kOptionalSeconds}};
        steps.insert(steps.end(), decline.begin(), decline.end());
        steps.push_back({"RoleMenu/BtnBack"});
        steps.push_back({"BottomBar/BtnCharacter"});
        return steps;
    };
    Stage refine = [decline]() -> std::optional<Steps> {
        if (!Shown("RoleMenu/EquipUI"))
            return std::nullopt;
        Steps steps{{"RoleMenu/ViewHolder/btnOneKeyChangeEquip", {}, kOptionalSeconds},
                    {"RoleMenu/ViewHolder/btnOneKeyRefine", {}, kOptionalSeconds}};
        steps.insert(steps.end(), decline.begin(), decline.end());
        return steps;
    };
    std::vector<Stage> stages{Fixed(FromTown("BottomBar/BtnCharacter"))};
    stages.insert(stages.end(), kMostTaps, evolve);
    stages.push_back(refine);
    std::string lit;
    for (std::uint32_t slot = 1; slot <= 8; ++slot) {
        if (SlotLit(slot))
            lit += (lit.empty() ? "" : ",") + std::to_string(slot);
    }
    return {"refine the equipment with the gold held", "the role menu (slots " + lit + " lit)",
            std::move(stages)};
}

// The buildings whose upgrade the red point marks (its conditions met, its price held): the
// building's page from its own screen, then its upgrade button.
struct Building {
    std::uint32_t id;
    SystemUnlock system;
    const char* menu;
};
constexpr Building kBuildings[] = {{5, SystemUnlock::Library, "LibraryMenu"},
                                   {4, SystemUnlock::Tavern, "TavernMenu"},
                                   {6, SystemUnlock::Vault, "VaultMenu"},
                                   {2, SystemUnlock::Smithy, "BlessMenu"},
                                   {3, SystemUnlock::MainCastle, "CommittalTask"}};

bool UpgradeAsked(const Building& building) {
    return Unlocked(building.system) &&
           Lit(static_cast<RedPointCondition>(1600 + static_cast<std::int32_t>(building.id)));
}

Visit UpgradeVisit(const Building& building) {
    const std::string button = std::string("MainMenu/BuildingName/") +
                               Hub::MainMenuLogic::BuildingButtons[building.id - 1];
    return {"upgrade building " + std::to_string(building.id) + " the red point marks",
            "its page",
            {Fixed(FromTown(button)), Fixed({{std::string(building.menu) + "/TabDescribe"},
                                             {"BuildingUpgradeMenu/btnUpgrade"},
                                             {"WhetherMenu/btnRight", {}, kOptionalSeconds}})}};
}

}  // namespace

bool TownInFront() {
    const Data::GameManager* game = Data::GameManager::Instance();
    return game == nullptr || !game->isGameStart() || game->isRunBackGround();
}

Stage Fixed(std::vector<TapRoute::Step> steps) {
    return [steps = std::move(steps)]() -> std::optional<Steps> { return steps; };
}

std::vector<std::uint32_t> LearnableSkills(std::size_t most) {
    const auto table = Config::SkillUnlockTable::Instance();
    if (!table)
        return {};
    const Data::UserData& user = Data::UserData::Instance();
    std::vector<const Config::OneSkillUnlock*> open;
    for (std::uint32_t id : table->GetAllSkills()) {
        const auto& row = table->GetOneSkillUnlockConfigById(id);
        if (user.GetSkill(id) == nullptr && Hero::UnlockMet(row.unlockid(), row.unlockvalue()))
            open.push_back(&row);
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const auto* a, const auto* b) { return a->order() < b->order(); });
    std::int64_t pages = user.Page()->Value();
    std::vector<std::uint32_t> learnable;
    for (const auto* row : open) {
        if (learnable.size() >= most || row->unlockcost() > pages)
            break;
        pages -= row->unlockcost();
        learnable.push_back(row->skillid());
    }
    return learnable;
}

std::vector<std::pair<int, std::uint32_t>> SkillsToPlace() {
    Data::UserData& user = Data::UserData::Instance();
    std::set<std::uint32_t> placed;
    std::vector<int> empty;
    for (int box = 1; box <= 3; ++box) {
        if (const auto& held = user.Skill(box)->Value())
            placed.insert(held->ID());
        else
            empty.push_back(box);
    }
    std::vector<std::pair<int, std::uint32_t>> pairs;
    auto box = empty.begin();
    for (const auto& skill : *user.Skills()) {
        if (box == empty.end())
            break;
        if (skill && placed.count(skill->ID()) == 0)
            pairs.emplace_back(*box++, skill->ID());
    }
    return pairs;
}

std::vector<Visit> VisitsAsked() {
    std::vector<Visit> visits;
    if (SkillAsked())
        visits.push_back(SkillVisit());
    // A gift's supporter is fielded on the next read (a floor later).
    if (SevenDaysAsked())
        visits.push_back(SevenDaysVisit());
    if (const DrawOffer offer = DrawOffered(); offer != DrawOffer::None)
        visits.push_back(DrawVisit(offer));
    if (SupporterAsked())
        visits.push_back(SupporterVisit());
    if (TaskAsked())
        visits.push_back(TaskVisit());
    if (MailAsked())
        visits.push_back(MailVisit());
    if (RefineAsked())
        visits.push_back(RefineVisit());
    for (const Building& building : kBuildings) {
        if (UpgradeAsked(building))
            visits.push_back(UpgradeVisit(building));
    }
    return visits;
}

}  // namespace Orvex::Debug::FollowTaps
