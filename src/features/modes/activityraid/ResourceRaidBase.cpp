/*
 * Fills the resource raid page and takes a click on a difficulty through to the start of the
 * battle. Init binds the attempts label, draws the boxes and root buffs and starts an hourly
 * redraw; Clear undoes the subscriptions so that Init can run again. Page, boxes and click each
 * read the table afresh through ResourceRaidToday, so they follow the type of the moment. Root
 * buffs are worked out by RootBuffShown::Of from the character and config alone, then drawn by
 * ShowRootBuff on whatever widgets the menu offers. OnChallengeClicked is static and uses no page,
 * sharing with it only the festival kept in CurrentType.
 */
#include "features/modes/activityraid/ResourceRaidBase.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "Configs/ResourceRaid.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "app/AppSeams.h"
#include "app/MapLoadingProgress.h"
#include "battle/flow/GameManager.h"
#include "data/core/ICharacterData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/modes/IRootBuffCfg.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/ResourceRaidTable.h"
#include "data/shop/TicketType.h"
#include "features/modes/activityraid/ActivityRaidRequests.h"
#include "features/modes/activityraid/ActivityRaidWidgets.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "framework/ClientTime.h"
#include "framework/CommonExtensions.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "framework/Recycle2DSprite.h"
#include "net/OXRestClient.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::ActivityRaid {
namespace {

using platform::GameObject;

std::string RaidPageText(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// "+<value>" in the shortest form that reads back as the value.
std::string PlusValue(float value) {
    std::string text = std::to_string(value);
    // std::to_string writes six decimals: 12.5 comes as "12.500000" and ends as "+12.5", 30 comes
    // as "30.000000" and ends as "+30". Zeros are cut only when there is a point, as cutting them
    // from a bare "30" would give "3".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return "+" + text;
}

// The rank row and the type of the moment; the row null outside the window or without one.
struct ResourceRaidToday {
    // Owns the memory row and the entries point into: keep the whole struct while using either, or
    // copy the entry out.
    std::shared_ptr<const Config::ResourceRaidTable> table;
    const Config::OneLevelResourceRaid* row = nullptr;
    Config::ResourceRaidType type = Config::ResourceRaidType::None;

    static ResourceRaidToday Read() {
        ResourceRaidToday today;
        today.table = Config::ResourceRaidTable::Instance();
        if (today.table == nullptr)
            return today;
        today.type = today.table->GetCurrentRaidType(Flint::ClientTime::Now(),
                                                     Flint::ClientTime::ServerOpenTime);
        // The type is settled first, and the row is looked up only when a raid is on. A row that
        // is set therefore implies a table, which Entry relies on.
        if (today.type != Config::ResourceRaidType::None)
            today.row = today.table->GetRaidConfig(Data::UserData::Instance().Level()->Value());
        return today;
    }
    const Config::ResourceRaidEntry* Entry(std::int32_t difficulty) const {
        return row != nullptr ? table->GetRaidEntry(*row, type, difficulty) : nullptr;
    }
};

bool RankMissing(const Config::ResourceRaidEntry& entry) {
    // A negative rank means no requirement. The row is chosen by Level, but this check uses
    // CurrentLevel, widened to 64 bits to keep the comparison signed: rank 40 is missing at level
    // 39 and met at level 40.
    return entry.raidrank() >= 0 &&
           static_cast<std::int64_t>(Data::UserData::Instance().CurrentLevel()->Value()) <
               entry.raidrank();
}

void SetSummaryCount(UI::ItemBox* item, float sum) {
    // numeric_limits<float>::min() is the smallest positive normal float, not the most negative
    // one, so this asks whether the sum is practically zero or below. A sum of 0 clears the text,
    // 0.5 shows "+0.5".
    if (item != nullptr && item->Count != nullptr)
        item->Count->SetText(sum < std::numeric_limits<float>::min() ? std::string()
                                                                     : PlusValue(sum));
}

void ShowSummaryItem(UI::ItemBox* item, platform::ui::UiGrid* grid, std::uint32_t itemId) {
    if (item != nullptr) {
        // Item id 0 means the config has no such buff kind: both the summary item and its grid are
        // hidden.
        item->GetGameObject()->SetActive(itemId != 0);
        if (itemId != 0)
            item->SetDescription(itemId);
    }
    if (grid != nullptr)
        grid->GetGameObject()->SetActive(itemId != 0);
}

}  // namespace

// ---- root buff parts ----

void RootBuffParts::Find(GameObject* page) {
    _supporterItem = UI::PartAt<UI::ItemBox>(page, "rootBuff/supporterItem");
    _supporterArtifactItem = UI::PartAt<UI::ItemBox>(page, "rootBuff/supporterArtifactItem");
    _buffedSupporterGrid = UI::PartAt<platform::ui::UiGrid>(page, "rootBuff/supporters");
    _buffedSupporterArtifactGrid = UI::PartAt<platform::ui::UiGrid>(page, "rootBuff/artifacts");
    _noSupporterBuff = page != nullptr ? page->Find("rootBuff/noSupporter") : nullptr;
    _noSupporterArtifactBuff = page != nullptr ? page->Find("rootBuff/noArtifact") : nullptr;
    // Emptied first, so a repeated Find does not list the boxes twice.
    _buffedSupporters.clear();
    if (_buffedSupporterGrid != nullptr) {
        platform::Transform* t = _buffedSupporterGrid->GetGameObject()->GetTransform();
        // The order of the children decides which buff a box shows: box i takes buff i of the
        // config. A child without the box component is skipped and uses up no index.
        for (int i = 0; i < t->ChildCount(); ++i) {
            if (auto* box =
                    t->GetChild(i)->GetGameObject()->GetComponent<Supporters::SupporterBoxBase>())
                _buffedSupporters.push_back(box);
        }
    }
    _buffedSupporterArtifacts.clear();
    if (_buffedSupporterArtifactGrid != nullptr) {
        platform::Transform* t = _buffedSupporterArtifactGrid->GetGameObject()->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            if (auto* box = t->GetChild(i)
                                ->GetGameObject()
                                ->GetComponent<Artifacts::SupporterArtifactBox>())
                _buffedSupporterArtifacts.push_back(box);
        }
    }
}

// ---- difficulty box ----

void ResourceRaidBox::FindWidgets() {
    // Looked up on each update. The copy constructor of the box leaves these pointers null, so a
    // clone finds its own widgets and not those of the template.
    GameObject* root = GetGameObject();
    _bg = UI::PartAt<platform::ui::Ui2DSprite>(root, "bg");
    _bp = UI::PartAt<platform::ui::UiLabel>(root, "bp");
    _raidRank = UI::PartAt<platform::ui::UiLabel>(root, "raidRank");
    _difficultyLabel = UI::PartAt<platform::ui::UiLabel>(root, "difficulty");
    _btnChallenge = UI::PartAt<platform::ui::UiButton>(root, "btnChallenge");
}

void ResourceRaidBox::UpdateView(std::int32_t difficulty) {
    FindWidgets();
    const ResourceRaidToday today = ResourceRaidToday::Read();
    const Config::ResourceRaidEntry* entry = today.Entry(difficulty);
    // With no entry for this difficulty the box keeps what it showed before.
    if (entry == nullptr)
        return;
    // A failed scene lookup costs only the picture: the error is logged and the texts and the
    // button are still set.
    try {
        const auto styles = Config::MapStyleConfigTable::Published();
        // The picture is named after the scene with a "3" added: scene "forest" loads "forest3".
        ChangeSprite(_bg, styles->GetScene(entry->mapid()).scene() + "3");
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("resource raid box picture: ") + e.what());
    }
    if (_bp != nullptr)
        _bp->SetText(std::to_string(entry->battlepoint()));
    if (_raidRank != nullptr) {
        // A negative rank sets no requirement: nothing to read (it printed 需要等级-1).
        _raidRank->SetText(entry->raidrank() < 0
                               ? std::string()
                               : UI::TranslationManager::FormatById(RankText, entry->raidrank()));
        _raidRank->SetColor(RankMissing(*entry) ? _redColor : _normalColor);
    }
    if (_btnChallenge != nullptr) {
        // Same test as the label colour, so a red rank goes with a disabled button.
        // OnChallengeClicked tests again, since it reads the entry anew at the click.
        _btnChallenge->SetIsEnabled(!RankMissing(*entry));
        // UpdateView runs again on every redraw, so the handler is replaced and not added;
        // otherwise one click could start several challenges. It captures just the difficulty, not
        // the box.
        platform::ui::UiEventListener::ReplaceClick(_btnChallenge->GetGameObject(), [difficulty] {
            platform::RoutineRunner::Main().StartCoroutine(
                ResourceRaidBase::OnChallengeClicked(difficulty));
        });
    }
    // The names of the difficulties have consecutive text ids: difficulty 2 reads 30025 + 2 =
    // 30027. Id 30030 is ArtifactCountText, which leaves room for difficulties 0 to 4.
    UI::SetText(_difficultyLabel, RaidPageText(DifficultyText + difficulty));
}

void ResourceRaidBox::ChangeSprite(platform::ui::Ui2DSprite* sprite,
                                   const std::string& spriteName) {
    if (sprite == nullptr)
        return;
    // The load may end after the widget is gone, so the callback holds it weakly and tests it
    // first.
    platform::WeakRef<platform::ui::Ui2DSprite> picture = sprite;
    // Ends a load still under way, so an earlier picture arriving late cannot replace the newer
    // one.
    _pictureLoad.Dispose();
    _pictureLoad =
        Flint::ReactiveResourceLoader::LoadResObservable<platform::Texture2D>(this, spriteName)
            .Subscribe(
                [picture, spriteName](const std::shared_ptr<platform::Texture2D>& texture) {
                    if (!picture || !texture)
                        return;
                    // Must be read before SetSprite2D replaces it. The shared pointer keeps the
                    // old frame alive until ChangeSprite has received both frames.
                    const std::shared_ptr<platform::ui::SpriteFrame> previous = picture->Sprite2D();
                    auto frame = platform::ui::SpriteFrame::WholeTexture(
                        platform::ui::UiImage::FromTexture(*texture), spriteName);
                    picture->SetSprite2D(frame);
                    Flint::Recycle2DSprite::ChangeSprite(previous.get(), frame.get());
                },
                [spriteName](std::exception_ptr error) {
                    Flint::FlintLog::LogWarning("resource raid picture " + spriteName + ": " +
                                                platform::EngineLog::Describe(error));
                });
}

void ResourceRaidBox::OnDestroy() {
    _pictureLoad.Dispose();
}

// ---- page ----

Config::ActivityType& ResourceRaidBase::CurrentType() {
    // One value for all pages, since OnChallengeClicked has no page to ask. Until the first Init
    // it is Peachblossom.
    static Config::ActivityType type = Config::ActivityType::Peachblossom;
    return type;
}

void ResourceRaidBase::FindWidgets() {
    // The search runs once per page; Clear leaves _found set, so a reopened page reuses the same
    // widgets.
    if (_found)
        return;
    _found = true;
    GameObject* root = GetGameObject();
    _leftChance = UI::PartAt<platform::ui::UiLabel>(root, "leftChance");
    _raidName = UI::PartAt<platform::ui::UiLabel>(root, "raidName");
    _resourceRaidBoxGrid = UI::PartAt<platform::ui::UiGrid>(root, "boxes");
    _resourceRaidBoxPrefab = UI::PartAt<ResourceRaidBox>(root, "boxPref");
    _rootBuff.Find(root);
}

void ResourceRaidBase::Init(Config::ActivityType type) {
    // A second Init without a Clear between is ignored entirely, even with another type:
    // CurrentType then keeps the earlier festival.
    if (_inited)
        return;
    FindWidgets();
    _inited = true;
    CurrentType() = type;
    auto& user = Data::UserData::Instance();
    if (_leftChance != nullptr) {
        // The subscription refers to the label weakly, so a change of the count after the label is
        // destroyed does nothing.
        platform::WeakRef<platform::ui::UiLabel> label = _leftChance;
        _chanceSubDis = user.ResourceRaidChance()->Subscribe([label](std::int32_t n) {
            if (label)
                label->SetText(std::to_string(n));
        });
    }
    ShowRaidBg();
    const auto table = Config::ResourceRaidTable::Instance();
    // The rank row is read directly and not through ResourceRaidToday, so the root buffs appear
    // even while no raid type is current. They are drawn once per Init; the hourly timer redraws
    // only the name and the boxes.
    if (const auto* row = table != nullptr ? table->GetRaidConfig(user.Level()->Value()) : nullptr)
        ShowRootBuff(Config::RootBuffOf<Config::OneLevelResourceRaid>(*row), _rootBuff);
    platform::WeakRef<ResourceRaidBase> self = this;
    _timer = Flint::CommonExtensions::EveryHourTimer().Subscribe([self](std::int64_t) {
        if (self)
            self->ShowRaidBg();
    });
    GetGameObject()->SetActive(true);
}

void ResourceRaidBase::Clear() {
    // Drops the subscriptions before _inited is reset, so the next Init starts with none left
    // over. The boxes already made stay in _boxes for reuse.
    _chanceSubDis.Dispose();
    _timer.Dispose();
    GetGameObject()->SetActive(false);
    _inited = false;
}

void ResourceRaidBase::OnDestroy() {
    _chanceSubDis.Dispose();
    _timer.Dispose();
}

void ResourceRaidBase::ShowRaidBg() {
    FindWidgets();
    const ResourceRaidToday today = ResourceRaidToday::Read();
    // Outside the raid window, or without a rank row, the name and the boxes stay as they were.
    if (today.type == Config::ResourceRaidType::None || today.row == nullptr)
        return;
    // The page takes its title from the entry of difficulty 0.
    if (const auto* first = today.Entry(0))
        UI::SetText(_raidName, first->name());
    if (_resourceRaidBoxPrefab == nullptr || _resourceRaidBoxGrid == nullptr)
        return;
    // Counts only entries of the current type, so it is an index into _boxes and not into the row.
    // With entries A0, B0, A1, B1 and B current, B0 goes to box 0 and B1 to box 1.
    std::size_t i = 0;
    for (const auto& entry : today.row->raidtype()) {
        if (Config::ResourceRaidTable::RaidType(entry) != today.type)
            continue;
        // The index grows by one per match, so it passes the end of _boxes by at most one new box;
        // earlier redraws' boxes are used first.
        if (i == _boxes.size()) {
            GameObject* made = GameObject::Instantiate(_resourceRaidBoxPrefab->GetGameObject(),
                                                       _resourceRaidBoxGrid->GetGameObject());
            made->SetActive(true);
            // Stored even when the clone lacks the component, which keeps index and position in
            // step; the null is tested before use.
            _boxes.push_back(made->GetComponent<ResourceRaidBox>());
        }
        if (_boxes[i] != nullptr)
            _boxes[i]->UpdateView(entry.difficulty());
        ++i;
    }
    // Done after the loop, when new boxes have joined the grid.
    _resourceRaidBoxGrid->Reposition();
}

RootBuffShown RootBuffShown::Of(const Config::IRootBuffCfg& cfg,
                                const Data::ICharacterData& character, std::size_t supporterBoxes,
                                std::size_t artifactBoxes) {
    RootBuffShown shown;
    // Team and assist supporters count alike; id 0 marks an empty place and is left out.
    std::vector<std::uint32_t> fielded;
    for (std::uint32_t id : character.GetSupportersInTeam())
        if (id != 0)
            fielded.push_back(id);
    for (std::uint32_t id : character.GetAssistSupporters())
        if (id != 0)
            fielded.push_back(id);
    const auto& supporterBuffs = cfg.Spsupporter();
    // Sized by the boxes, not by the buffs, so a caller can index it by box. Slots past the last
    // buff, or whose buff is not earned, stay empty.
    shown.supporters.resize(supporterBoxes);
    for (std::size_t i = 0;
         i < supporterBoxes && i < static_cast<std::size_t>(supporterBuffs.size()); ++i) {
        const auto& buff = supporterBuffs[static_cast<int>(i)];
        if (std::find(fielded.begin(), fielded.end(), buff.id()) == fielded.end())
            continue;
        // The bonus grows with the skill level: param 0.5 at level 6 gives 3. A supporter earns
        // its buff once, however often its id is in the list.
        const float value =
            buff.param() * static_cast<float>(character.GetSupporterSkillLevel(buff.id()));
        shown.supporters[i] = Slot{value, 1};
        shown.supporterSum += value;
    }
    std::vector<std::uint32_t> equipped;
    for (std::uint32_t id : fielded) {
        // Each fielded supporter has up to four pieces; an empty place comes as null and is
        // skipped.
        for (const auto& piece :
             {character.GetEquipedSupporterArtifact(id), character.GetEquipedSupporterArtifact2(id),
              character.GetEquipedSupporterArtifact3(id),
              character.GetEquipedSupporterArtifact4(id)}) {
            if (piece != nullptr)
                equipped.push_back(piece->EID());
        }
    }
    const auto& artifactBuffs = cfg.SpsupporterArtifact();
    shown.artifacts.resize(artifactBoxes);
    for (std::size_t i = 0; i < artifactBoxes && i < static_cast<std::size_t>(artifactBuffs.size());
         ++i) {
        const auto& buff = artifactBuffs[static_cast<int>(i)];
        // Unlike supporters, artifacts add up per piece: three equipped pieces with param 2.5 give
        // a value of 7.5 and a count of 3.
        const auto n =
            static_cast<std::int64_t>(std::count(equipped.begin(), equipped.end(), buff.id()));
        if (n < 1)
            continue;
        const float value = static_cast<float>(n) * buff.param();
        shown.artifacts[i] = Slot{value, n};
        shown.artifactSum += value;
    }
    return shown;
}

void ResourceRaidBase::ShowRootBuff(const Config::IRootBuffCfg& cfg, const IRootBuffMenu& menu) {
    auto& user = Data::UserData::Instance();
    const auto& supporterBoxes = menu.BuffedSupporters();
    const auto& artifactBoxes = menu.BuffedSupporterArtifacts();
    // Passing the box counts makes both slot lists as long as the box lists, so the loops below
    // can use one index for both.
    const RootBuffShown shown =
        RootBuffShown::Of(cfg, user, supporterBoxes.size(), artifactBoxes.size());

    ShowSummaryItem(menu.SupporterItem(), menu.BuffedSupporterGrid(), cfg.SupporterItemId());
    for (std::size_t i = 0; i < supporterBoxes.size(); ++i) {
        Supporters::SupporterBoxBase* box = supporterBoxes[i];
        if (box == nullptr)
            continue;
        const auto& slot = shown.supporters[i];
        box->GetGameObject()->SetActive(slot.has_value());
        if (!slot)
            continue;
        // A filled slot exists only where the config has a buff at that index, so reading the buff
        // here stays in range.
        box->SetDescription(user.GetSupporter(cfg.Spsupporter()[static_cast<int>(i)].id()), {});
        if (auto* name = box->Name.Get(box->GetGameObject()))
            name->SetText(PlusValue(slot->value));
    }
    // Boxes were switched on and off above, so the grid is laid out only now.
    if (auto* grid = menu.BuffedSupporterGrid())
        grid->Reposition();
    // The "no supporter" notice uses the same near-zero test as the summary count: the notice
    // shows exactly when the count is blank.
    UI::Show(menu.NoSupporterBuff(), shown.supporterSum < std::numeric_limits<float>::min());
    SetSummaryCount(menu.SupporterItem(), shown.supporterSum);

    ShowSummaryItem(menu.SupporterArtifactItem(), menu.BuffedSupporterArtifactGrid(),
                    cfg.SupporterArtifactItemId());
    const auto artifacts = Config::SupportArtifactTable::Instance();
    for (std::size_t i = 0; i < artifactBoxes.size(); ++i) {
        Artifacts::SupporterArtifactBox* box = artifactBoxes[i];
        if (box == nullptr)
            continue;
        const auto& slot = shown.artifacts[i];
        box->GetGameObject()->SetActive(slot.has_value());
        if (!slot)
            continue;
        // A failed lookup is logged and loses only this box's description; its bonus and count are
        // still written, and the other boxes go on.
        try {
            if (artifacts != nullptr)
                box->SetDescription(artifacts->GetSupporterArtifactConfig(
                    cfg.SpsupporterArtifact()[static_cast<int>(i)].id()));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("root buff artifact: ") + e.what());
        }
        if (auto* name = box->_name.Get(box->GetGameObject()))
            name->SetText(PlusValue(slot->value));
        // The level label of the artifact box carries the number of equipped pieces here.
        if (auto* level = box->_level.Get(box->GetGameObject()))
            level->SetText(UI::TranslationManager::FormatById(ArtifactCountText, slot->count));
    }
    if (auto* grid = menu.BuffedSupporterArtifactGrid())
        grid->Reposition();
    UI::Show(menu.NoSupporterArtifactBuff(), shown.artifactSum < std::numeric_limits<float>::min());
    SetSummaryCount(menu.SupporterArtifactItem(), shown.artifactSum);
}

platform::Routine ResourceRaidBase::OnChallengeClicked(std::int32_t difficulty) {
    const ResourceRaidToday today = ResourceRaidToday::Read();
    const Config::ResourceRaidEntry* found = today.Entry(difficulty);
    if (found == nullptr)
        co_return;
    // The table may be replaced while the flow waits: keep the entry's own copy.
    const Config::ResourceRaidEntry entry = *found;
    // Tested before anything is sent, so a click below the required rank costs no attempt.
    if (RankMissing(entry)) {
        UI::KZExtensions::PopFloatingBar(RaidPageText(LevelTooLowText));
        co_return;
    }
    // Comes before the attempt is taken: returning to a raid in the background neither spends nor
    // buys one. The raid resumed is the one left running, whatever difficulty was clicked; a
    // background game of another mode does not stop the flow here.
    if (auto* game = Data::GameManager::Instance();
        game != nullptr && game->isRunBackGround() &&
        game->CurrentMode() == Data::GameMode::ResourceRaid) {
        CloseActivityRaidMenu();
        game->restoreGame();
        co_return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    auto& user = Data::UserData::Instance();
    // This lambda is itself a coroutine and reads its capture, so the lambda object must outlive a
    // purchase in progress. As a local it lives in the frame of this routine across the awaits.
    auto buy = [rest]() -> platform::Task<bool> {
        platform::Task<Message::ResourceRaidMsg> sent = ActivityRaid::BuyResourceRaidChance(*rest);
        const Message::ResourceRaidMsg reply = co_await std::move(sent);
        co_return reply.success();  // the request shows a refusal
    };
    // Declared outside the try block because the battle start below still needs it.
    std::optional<std::uint32_t> loadout;
    try {
        platform::Task<std::optional<std::uint32_t>> taking =
            TakeAttemptAndLoadout(user.ResourceRaidChance()->Value(),
                                  static_cast<std::int32_t>(Config::TicketType::ResourceRaid),
                                  user.ResourceRaidBuyDaily()->Value(), buy);
        loadout = co_await std::move(taking);
        // No loadout means the flow stopped at the attempt or the loadout, so the server is not
        // asked to enter.
        if (!loadout)
            co_return;
        platform::Task<Message::ResourceRaidMsg> entering =
            ActivityRaid::EnterResourceRaid(*rest, *loadout);
        const Message::ResourceRaidMsg entered = co_await std::move(entering);
        // The loading screen opens only after the server has accepted the entry; a refusal leaves
        // the menu open.
        if (!entered.success())  // the request shows a refusal
            co_return;
    } catch (const std::exception& e) {
        // The transport's own retry has run; the flow ends without a message of its own.
        Flint::FlintLog::LogError(std::string("resource raid challenge: ") + e.what());
        co_return;
    }
    const std::uint32_t battleCfg = *loadout;
    platform::Task<Data::GameManager::Progress> opening = App::OpenMapLoadingProgress();
    Data::GameManager::Progress progress = co_await opening;
    // Fetched again and not carried over from above, since the routine has been suspended several
    // times since.
    if (auto* game = Data::GameManager::Instance())
        game->StartGameResourceRaid(entry.mapid(), battleCfg,
                                    static_cast<std::int32_t>(CurrentType()), std::move(progress));
    // Runs last, and also when there is no game manager to start the battle.
    CloseActivityRaidMenu();
}

}  // namespace Orvex::ActivityRaid
