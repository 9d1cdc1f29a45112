/*
 * Drives one page of the plot book; the object's name picks its role: "trunk" for the main line,
 * "branch" for the branch chapters, otherwise a hero-task number. Start subscribes to the matching
 * player state, and each change redraws texts, rewards or the button. A tap on the button goes
 * through OnGet to a claim, a hand-in or a jump to another menu. Requests answer later, so
 * callbacks that touch the page hold it weakly and test it first. A claimed chapter or finished
 * step reaches the page through those subscriptions, not through the reply.
 */
#include "features/progression/guide/plot/PlotMenuLayer.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "Configs/Book.pb.h"
#include "Configs/HeroGrowthConfig.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/HeroTaskMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/progression/guide/plot/PlotBranchRequests.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/progression/BookTable.h"
#include "data/progression/BranchTaskUnlockTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/SublineTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/artifacts/ArtifactBox.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/StoryManager.h"
#include "features/progression/guide/plot/PlotManager.h"
#include "features/progression/guide/plot/PlotMenuLogic.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ItemData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/HeroTaskData.h"
#include "state/records/PlotData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "features/progression/tasks/TaskRequests.h"

namespace Orvex::Guide {
namespace {

using platform::GameObject;

// SetText pairs path i with value i, so this order must match the one in Texts: a field added or
// moved here has to be added or moved there too.
constexpr const char* kChapterPaths[] = {"chapter", "chapter/chapterName", "desc", "notice",
                                         "task/txt"};
// Pairs of hero-task id and closing story id, searched by HandInTask when no further step follows.
// A hero task without a pair ends with no story.
constexpr std::uint32_t kClosingStories[][2] = {{14, 20045}, {13, 21045}, {6, 22045}};

void OnClick(GameObject* go, std::function<void()> action) {
    if (go != nullptr)
        platform::ui::UiEventListener::ReplaceClick(go, std::move(action));
}

std::vector<std::string> Paths() {
    return {std::begin(kChapterPaths), std::end(kChapterPaths)};
}

// A template because book chapters and hero-task entries are different message types that share
// these five accessor names.
template <class Row>
std::vector<std::string> Texts(const Row& row) {
    return {row.chapter(), row.mission(), row.des(), row.note(), row.task()};
}

// Counterpart of Grey. The same button is switched back and forth between the two, so whatever one
// changes the other must undo.
void Normal(GameObject* button) {
    if (button == nullptr)
        return;
    Flint::FlintExtensions::BeColours(button);
    UI::Becolor(button);
}

void Grey(GameObject* button) {
    if (button == nullptr)
        return;
    Flint::FlintExtensions::BeGray(button, false);
    UI::Begray(button);
}

std::string Title() {
    return UI::TranslationManager::GetTransResultById(PlotMenuLayer::ObtainedText);
}

void PopGains(const std::vector<Data::ItemProto>& gained) {
    if (!gained.empty())
        UI::KZExtensions::PopReward(Title(), gained);
}

}  // namespace

void PlotMenuLayer::Start() {
    GameObject* root = GetGameObject();
    _btnGet = UI::ChildAt(root, "BtnGet");
    if (GameObject* txt = UI::ChildAt(root, "BtnGet/txt"))
        _btnLabel = txt->GetComponent<platform::ui::UiLabel>();
    _menu = root->GetComponentInParent<PlotMenuLogic>(true);
    platform::WeakRef<PlotMenuLayer> self(this);
    const std::string& name = root->Name();
    // The name decides the role, so renaming the object in the layout changes what the page shows.
    // Any name other than the two words is read as a hero-task number.
    if (name == "trunk") {
        if (auto* plot = PlotManager::Instance()) {
            // Subscribe hands over the current value at once, so this also fills the page the
            // first time; later values redraw it when the chapter changes.
            _lifetime.Add(plot->CurrentMainActive()->Subscribe([self](std::uint32_t id) {
                if (self)
                    self->InitTrunk(id);
            }));
            _lifetime.Add(plot->CurrentMainFinish()->Subscribe([self](bool finished) {
                if (!self)
                    return;
                if (finished)
                    Normal(self->_btnGet.Get());
                else
                    Grey(self->_btnGet.Get());
            }));
        } else {
            Flint::FlintLog::LogError("no PlotManager: the main line is not shown");
        }
    } else if (name == "branch") {
        if (const auto plot = Data::UserData::Instance().PlotData()) {
            _lifetime.Add(plot->BranchActive()->Subscribe([self](std::uint32_t id) {
                if (self)
                    self->InitBranch(id);
            }));
            _lifetime.Add(plot->IsBranchSuccess()->Subscribe([self](bool won) {
                if (!self)
                    return;
                // The two buttons are alternatives: until the branch battle is won the start
                // button shows, and afterwards the claim button takes its place.
                UI::Show(self->_btnGet.Get(), won);
                UI::Show(UI::ChildAt(self->GetGameObject(), "BranchInfoLayer/BtnStartSubline"),
                         !won);
            }));
        }
    } else {
        // std::stoul reads the leading digits, so "14" gives 14. A name without digits throws,
        // which is logged and leaves _heroTaskId as it was.
        try {
            _heroTaskId = static_cast<std::uint32_t>(std::stoul(name));
        } catch (const std::exception&) {
            Flint::FlintLog::LogError("plot book layer " + name + " names no hero task");
        }
        // The routine runs on the menu rather than on this layer, so it can outlast the layer.
        // That is why InitTask tests its weak reference after waiting.
        if (auto* menu = Menu())
            menu->StartCoroutine(InitTask());
    }
    AnimateLabel();
    OnClick(_btnGet.Get(), [self] {
        if (self)
            self->OnGet();
    });
    OnClick(UI::ChildAt(root, "BranchInfoLayer/BtnStartSubline"), [self] {
        if (self)
            self->StartGameSubLine();
    });
}

void PlotMenuLayer::OnDestroy() {
    // _lifetime holds the subscriptions that last as long as the page, _entry those of the
    // hero-task step on show, which ShowEntry replaces at each step.
    _lifetime.Dispose();
    _entry.Dispose();
}

void PlotMenuLayer::InitTrunk(std::uint32_t id) {
    const auto book = Config::BookTable::Instance();
    if (!book)
        return;
    // Ids from the limit up are no main-line chapters, so the book is asked which chapter to show
    // instead: 59999 is used as it stands, 60000 is looked up. Without a result the page keeps its
    // present content.
    if (id >= PlotManager::TrunkMaxID) {
        const auto last = book->ActiveMainChapterId(id);
        if (!last)
            return;
        id = *last;
    }
    // A failed chapter lookup throws before InitReward is reached, so texts and rewards both stay
    // as they were instead of showing a mix of two chapters.
    try {
        SetText(GetGameObject(), Paths(), Texts(book->GetChapterById(id)));
        InitReward(id);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

// Writes each value to the label at the path of the same index and stops at the shorter list.
// Labels are cached by path, so repeated redraws need no new search.
void PlotMenuLayer::SetText(GameObject* root, const std::vector<std::string>& paths,
                            const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < paths.size() && i < values.size(); ++i) {
        // Paths under the page itself are used bare, those under another root get its name in
        // front: "desc" for the page, "info:desc" for the branch info. Without the prefix the two
        // would share one cache entry and the text could land in the wrong label.
        const std::string key = (root == GetGameObject() ? "" : root->Name() + ":") + paths[i];
        platform::ui::UiLabel* label = nullptr;
        if (auto it = _labels.find(key); it != _labels.end())
            label = it->second.Get();
        // Reached when nothing is cached or the cached label has been destroyed. A path without a
        // label is skipped and not cached, so it is searched again at the next call.
        if (label == nullptr) {
            GameObject* child = UI::ChildAt(root, paths[i]);
            label = child != nullptr ? child->GetComponent<platform::ui::UiLabel>() : nullptr;
            if (label == nullptr)
                continue;
            _labels[key] = label;
        }
        // The tables may write "null" for an empty field. The lower-case copy serves just the
        // comparison: "NULL" blanks the label, while "Chapter One" is shown with its own capitals.
        // The unsigned char parameter matters because std::tolower is undefined for negative
        // values, which bytes of non-English text can be.
        std::string lower = values[i];
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        label->SetText(lower == "null" ? std::string() : values[i]);
    }
}

// Rewards and ArtifactRewards are parallel rows: slot i of either can show reward i, and at most
// one of the two is visible. With an item and then an artifact over three slots, slot 0 shows the
// item box, slot 1 the artifact box, and slot 2 is hidden in both rows. Rewards beyond the number
// of slots are not drawn.
void PlotMenuLayer::InitReward(std::uint32_t chapterId) {
    const auto book = Config::BookTable::Instance();
    if (!book)
        return;
    const Config::OneChapter& chapter = book->GetChapterById(chapterId);
    GameObject* root = GetGameObject();
    // Tried first directly under the page, then under the branch info, so one method serves both
    // the main-line and the branch layout.
    GameObject* rewards = UI::ChildAt(root, "Rewards");
    if (rewards == nullptr)
        rewards = UI::ChildAt(root, "BranchInfoLayer/Rewards");
    GameObject* artifacts = UI::ChildAt(root, "ArtifactRewards");
    if (artifacts == nullptr)
        artifacts = UI::ChildAt(root, "BranchInfoLayer/ArtifactRewards");
    if (rewards == nullptr)
        return;
    for (int i = 0; i < rewards->GetTransform()->ChildCount(); ++i) {
        GameObject* slot = rewards->GetTransform()->GetChild(i)->GetGameObject();
        GameObject* artifactSlot =
            artifacts != nullptr && i < artifacts->GetTransform()->ChildCount()
                ? artifacts->GetTransform()->GetChild(i)->GetGameObject()
                : nullptr;
        // The size test has to come first: there may be more slots than rewards, and reading a
        // reward past the end is invalid.
        if (i < chapter.reward_size() && Config::BookTable::GetRewardType(chapter.reward(i)) ==
                                             Config::BranchRewardItemType::Artifact) {
            slot->SetActive(false);
            if (artifactSlot != nullptr) {
                artifactSlot->SetActive(true);
                if (auto* box = artifactSlot->GetComponent<Artifacts::ArtifactBox>())
                    box->SetDescription(&Config::ArtifactTable::Instance()->GetOneArtifactConfig(
                        chapter.reward(i).itemid()));
            }
            // Skips the last statement of the loop, which would hide the artifact slot just shown.
            continue;
        }
        if (i < chapter.reward_size()) {
            slot->SetActive(true);
            if (auto* box = slot->GetComponent<UI::ItemBox>())
                box->SetDescription(
                    &Config::ItemTable::Instance()->GetItemById(chapter.reward(i).itemid()),
                    chapter.reward(i).itemcount());
        } else {
            slot->SetActive(false);
        }
        UI::Show(artifactSlot, false);
    }
}

void PlotMenuLayer::InitBranch(std::uint32_t id) {
    GameObject* root = GetGameObject();
    GameObject* info = UI::ChildAt(root, "BranchInfoLayer");
    GameObject* choose = UI::ChildAt(root, "BranchChooseLayer");
    GameObject* select = UI::ChildAt(root, "BranchSelectLayer");
    platform::WeakRef<PlotMenuLayer> self(this);
    // A non-zero id is the branch chapter in progress, shown with its text and rewards. Zero means
    // that none is active, so the page offers the four branches to choose from instead.
    if (id != 0) {
        UI::Show(info, true);
        UI::Show(choose, false);
        UI::Show(select, false);
        try {
            const auto book = Config::BookTable::Instance();
            if (book && info != nullptr)
                SetText(UI::ChildAt(info, "info"), Paths(), Texts(book->GetChapterById(id)));
            UI::Show(UI::ChildAt(info, "progress"), false);
            InitReward(id);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        return;
    }
    UI::Show(info, false);
    UI::Show(choose, true);
    UI::Show(select, false);
    const auto plot = Data::UserData::Instance().PlotData();
    for (int k = 1; k <= 4; ++k) {
        GameObject* icon = UI::ChildAt(choose, "Icon" + std::to_string(k));
        if (icon == nullptr)
            continue;
        // Integer division drops the last three digits of the start id, leaving the branch number
        // kept in the finished list: a start id of 3001 would give branch 3.
        const std::uint32_t branch = BranchStartIndex[k - 1] / 1000;
        const bool finished = plot != nullptr && plot->BranchFinished()->IndexOf(branch) >= 0;
        if (finished) {
            // The empty action replaces a handler set by an earlier pass, so a branch finished
            // since then no longer opens the purchase dialog.
            UI::Show(UI::ChildAt(icon, "di"), false);
            OnClick(icon, [] {});
        } else {
            OnClick(icon, [self, k] {
                if (self)
                    self->SelectBranch(k);
            });
        }
    }
    // A tap beside the dialog closes it. The blur was switched on by SelectBranch and has to be
    // switched off here as well, or the screen behind would stay blurred.
    OnClick(UI::ChildAt(select, "Mask (1)"), [self] {
        if (!self)
            return;
        UI::Show(UI::ChildAt(self->GetGameObject(), "BranchSelectLayer"), false);
        if (auto* menu = self->Menu())
            menu->DisableCameraBlur();
    });
    OnClick(UI::ChildAt(select, "btnUnlock"), [self] {
        if (self)
            self->BuyBranch();
    });
}

namespace {

// The price depends on how many branches are finished, not on which one is chosen. A missing
// manager counts as none finished, and a missing table gives 0. SelectBranch uses it for the label
// and BuyBranch for the purchase, so both follow the same rule.
std::int64_t BranchPrice() {
    const auto prices = Config::BranchTaskUnlockTable::Instance();
    const auto* plot = PlotManager::Instance();
    const std::size_t finished = plot != nullptr ? plot->BranchFinished().size() : 0;
    return prices ? prices->NextUnlockPrice(finished) : 0;
}

}  // namespace

// Opens the purchase dialog for icon k. k runs from 1 to 4 as in the icon names, while the arrays
// start at 0, hence the k - 1.
void PlotMenuLayer::SelectBranch(int k) {
    auto& user = Data::UserData::Instance();
    // Either condition opens the branches: the finished guide or the reached floor. The notice
    // appears just when both are missing.
    if (!user.IsGuideFinished(PlotMenuLogic::GUIDEID) &&
        user.Floor()->Value() < PlotMenuLogic::BranchFloor) {
        // Still locked: the tap says what opens the branches rather than nothing.
        if (const auto conditions = Config::UnlockConditionsTable::Instance())
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(PlotMenuLogic::UnlockConditionText) +
                conditions->GetUnlockDescription(PlotMenuLogic::ReachFloorCondition,
                                                 PlotMenuLogic::BranchFloor));
        return;
    }
    GameObject* select = UI::ChildAt(GetGameObject(), "BranchSelectLayer");
    if (select == nullptr)
        return;
    select->SetActive(true);
    // The parent may be hidden too, and a child of an inactive object does not show even when it
    // is active itself.
    if (GameObject* parent = select->GetTransform()->Parent() != nullptr
                                 ? select->GetTransform()->Parent()->GetGameObject()
                                 : nullptr)
        parent->SetActive(true);
    if (auto* animator = select->GetComponent<platform::Animator>())
        animator->Play(BranchSelectAnims[k - 1]);
    // Kept for BuyBranch, which runs on a later tap and has no other way to know which icon was
    // chosen.
    _chosenBranch = BranchStartIndex[k - 1];
    if (auto* menu = Menu())
        menu->ShowCameraBlur();
    GameObject* unlock = UI::ChildAt(select, "btnUnlock");
    if (GameObject* txt = UI::ChildAt(unlock, "open/txt")) {
        if (auto* label = txt->GetComponent<platform::ui::UiLabel>()) {
            label->SetText(std::to_string(BranchPrice()));
            // The layer's entrance fade made it transparent while the dialog was hidden, where
            // its tween never ran: the price shows as the dialog opens.
            if (auto* fade = txt->GetComponent<platform::ui::TweenAlpha>())
                fade->SetEnabled(false);
            // Set after the tween is switched off, so that the tween cannot overwrite it.
            label->SetAlpha(1);
        }
    }
    if (auto* icon = UI::PartAt<platform::ui::UiSprite>(unlock, "open/icon")) {
        // A failed icon lookup is logged and costs just the icon; the rest of the dialog is still
        // set up.
        try {
            if (auto* atlases = Flint::AtlasManager::Instance())
                atlases->SetSpriteByItemId(CostType, icon);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("branch price: ") + e.what());
        }
    }
    UI::Show(UI::ChildAt(unlock, "lock"), false);
    UI::Show(UI::ChildAt(unlock, "open"), true);
    Normal(unlock);
}

// Compares the price with the player's keys before sending anything, so a purchase that cannot be
// paid ends in a notice without a request.
void PlotMenuLayer::BuyBranch() {
    const std::int64_t price = BranchPrice();
    auto& user = Data::UserData::Instance();
    bool enough = false;
    // Empty entries are skipped, and an exact amount is enough: at a price of 5, a count of 5
    // passes and 4 does not.
    for (const auto& item : *user.Items())
        if (item && item->ID() == CostType && item->Count()->Value() >= price)
            enough = true;
    if (!enough) {
        std::string name;
        if (const auto items = Config::ItemTable::Instance())
            name = items->GetName(items->GetItemById(CostType));
        UI::KZExtensions::PopFloatingBar(
            name + UI::TranslationManager::GetTransResultById(InsufficientText));
        return;
    }
    GameObject* unlock = UI::ChildAt(GetGameObject(), "BranchSelectLayer/btnUnlock");
    // Hidden while the request is under way, so a second tap cannot send another purchase. The
    // failure paths below show it again.
    UI::Show(unlock, false);
    auto* plot = PlotManager::Instance();
    if (plot == nullptr) {
        Flint::FlintLog::LogError("no PlotManager: the branch is not opened");
        UI::Show(unlock, true);
        return;
    }
    platform::WeakRef<PlotMenuLayer> self(this);
    plot->UnlockBranchPlot(price, _chosenBranch, [self](bool opened) {
        if (!self)
            return;
        if (!opened) {
            UI::Show(UI::ChildAt(self->GetGameObject(), "BranchSelectLayer/btnUnlock"), true);
            return;
        }
        // The dialog is left without a tap on its mask, so the blur must be removed here before
        // the branch battle starts.
        if (auto* menu = self->Menu())
            menu->DisableCameraBlur();
        self->StartGameSubLine();
    });
}

void PlotMenuLayer::StartGameSubLine() {
    if (auto* menu = Menu())
        menu->StartGameSubLine();
}

void PlotMenuLayer::OnGet() {
    const std::string& name = GetGameObject()->Name();
    if (name == "trunk")
        ClaimTrunk();
    else if (name == "branch")
        ClaimBranch();
    else if (!_taskReady) {
        // _taskReady comes from the latest ShowProgress call: while the goal is open, the same
        // button leads to the menu where it can be worked on.
        if (auto* menu = Menu())
            menu->GotoMenu(_guideToMenu);
    } else {
        HandInTask();
    }
}

void PlotMenuLayer::ClaimTrunk() {
    auto* rest = Net::OXRestClient::Instance();
    auto* plot = PlotManager::Instance();
    if (rest == nullptr || plot == nullptr)
        return;
    // The flag true marks a main-line claim; ClaimBranch passes false. The callback holds nothing
    // of the page, so the gains still pop up if the book has been closed before the answer.
    Guide::MarkFinishedPlot(
        *rest, plot->CurrentMainActive()->Value(), true,
        [](const Message::SuperMarketGiftMsg&, const std::vector<Data::ItemProto>& gained, bool) {
            PopGains(gained);
        });
}

namespace {

// After a claimed branch chapter: the menu closed, then the closing story and the next chapter.
platform::Routine NextSubline() {
    // The manager is looked up after the wait, not before it, because it may have changed or gone
    // in those two seconds.
    co_await platform::WaitForSeconds{2};
    if (auto* game = Data::GameManager::Instance())
        game->SubStorySubmit();
}

}  // namespace

void PlotMenuLayer::ClaimBranch() {
    auto* rest = Net::OXRestClient::Instance();
    const auto plot = Data::UserData::Instance().PlotData();
    if (rest == nullptr || plot == nullptr)
        return;
    // Copied before the request: when the answer arrives BranchActive may already hold the next
    // chapter, while the task lookup below needs the claimed one.
    const std::uint32_t id = plot->BranchActive()->Value();
    platform::WeakRef<PlotMenuLayer> self(this);
    Guide::MarkFinishedPlot(
        *rest, id, false,
        [self, id](const Message::SuperMarketGiftMsg& reply,
                   const std::vector<Data::ItemProto>& gained, bool artifactFirst) {
            const auto now = Data::UserData::Instance().PlotData();
            Flint::FlintLog::Log(
                std::string("MarkFinishedPlot: ") + (reply.success() ? "成功" : "失败") +
                ",newId:" + std::to_string(now != nullptr ? now->BranchActive()->Value() : 0));
            // A refusal ends here, after the log line: the menu stays open and no next chapter is
            // started.
            if (!reply.success())
                return;
            PopGains(gained);
            if (artifactFirst) {
                // The lent artifact is no item: its name and level come from the artifact table
                // (the box reward hint reads the item table and fails on an artifact's id).
                const auto& lent = Data::UserData::Instance().TempArtifact()->Value();
                const auto artifacts = Config::ArtifactTable::Instance();
                if (lent && artifacts) {
                    try {
                        const auto& row = artifacts->GetOneArtifactConfig(lent->ID());
                        UI::UIPopMenuManager::Instance().PopFloatingRewardMenuText(
                            artifacts->GetName(row) + " Lv." +
                                std::to_string(lent->Level()->Value()),
                            Title());
                    } catch (const std::exception& e) {
                        Flint::FlintLog::LogError(e.what());
                    }
                }
            }
            // The lookups may throw. Catching that here lets the menu close and the next chapter
            // start even if the item count could not be cleared.
            try {
                const auto sublines = Config::SublineTable::Instance();
                const auto& task = sublines->GetBranchTaskEntryById(id);
                // For a task of collecting an item, the local count goes to zero once the chapter
                // is claimed, so the collected pieces no longer show as held.
                if (Config::SublineTable::TaskType(task) == Config::BranchTaskType::GetItem)
                    Data::UserData::Instance().GetItemSafely(task.item())->Count()->SetValue(0);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(e.what());
            }
            if (self) {
                if (auto* menu = self->Menu())
                    menu->unpopMe();
            }
            // Runs on the main runner because the menu has just been closed, and a routine started
            // on it could end with it before the two seconds are over.
            platform::RoutineRunner::Main().StartCoroutine(NextSubline());
        });
}

// ---- the hero-task page ----

platform::Routine PlotMenuLayer::InitTask() {
    // Takes one of two ways. A supporter the player lacks gets a dark figure and the lock's line,
    // and the routine ends. For an owned one it makes sure that the task record exists, waits for
    // it, and then lets subscriptions draw the page.
    platform::WeakRef<PlotMenuLayer> self(this);
    auto& user = Data::UserData::Instance();
    // Copied into the routine so that the waiting loop can go on using it without touching a layer
    // that may be gone.
    const std::uint32_t id = _heroTaskId;
    if (user.GetSupporter(id) == nullptr) {
        // Has to be set before AnimateLabel runs, which then leaves just the "notHide" line
        // visible.
        _showLabel = false;
        const auto supports = Config::SupportTable::Instance();
        GameObject* anchor = UI::ChildAt(GetGameObject(), "anchor");
        try {
            if (supports && anchor != nullptr) {
                const auto& row = supports->GetSupporterConfigById(id);
                if (auto prefab = platform::Resources::Load<platform::Prefab>(
                        "PrefabsForUI/" + Config::SupportTable::GetCommonAni(row))) {
                    GameObject* figure = prefab->Instantiate(anchor);
                    figure->GetTransform()->SetLocalScale({1, 1, 1});
                    if (auto* sprite = figure->GetComponentInChildren<platform::ui::Ui2DSprite>()) {
                        // Black at 70 percent opacity turns the figure into a silhouette.
                        sprite->SetColor({0, 0, 0, 0.7f});
                        sprite->SetDepth(15);
                    }
                }
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        UI::Show(UI::ChildAt(GetGameObject(), "anchorBg"), true);
        // Nothing to hand in or go to for a supporter the player lacks: no empty cells or button.
        for (const char* part : {"award0", "award1", "artifact0", "artifact1", "BtnGet"})
            UI::Show(UI::ChildAt(GetGameObject(), part), false);
        AnimateLabel();
        co_return;
    }
    // The lock's line is for a supporter the player lacks: the owned one's page goes without it.
    UI::Show(UI::ChildAt(GetGameObject(), "notHide"), false);
    // Without a record the unlock request is sent first. Its callback merely plays the first
    // story; the page itself waits for the record to appear in the player's state.
    if (!user.GetHeroTask(id)) {
        if (auto* rest = Net::OXRestClient::Instance())
            Tasks::UnlockHeroTask(*rest, id, [self, id](const Message::HeroTaskMsg& reply) {
                if (!reply.success() || !self)
                    return;
                if (auto* menu = self->Menu())
                    menu->PlayFirstStory(id);
            });
    }
    // Checks once per frame and ends when the record is there or the layer has been destroyed; the
    // test after the loop tells the two cases apart.
    while (self && !Data::UserData::Instance().GetHeroTask(id))
        co_await platform::NextFrame{};
    if (!self)
        co_return;
    const auto task = Data::UserData::Instance().GetHeroTask(id);
    auto& points = Data::UserData::Instance().RedPointSubjects();
    // Opening the page counts as having seen the unlock, so its red point goes out. The key is the
    // base plus the hero-task id, for example HeroTaskUnlockBase + 14 for hero task 14.
    if (auto it = points.find(
            static_cast<Data::RedPointCondition>(Data::HeroTaskUnlockBase + static_cast<int>(id)));
        it != points.end() && it->second)
        it->second->SetValue(false);
    // The current id draws the present step at once; after a hand-in the new id draws the next
    // one.
    _lifetime.Add(task->TaskId()->Subscribe([self](std::uint32_t v) {
        if (self)
            self->ShowEntry(v);
    }));
    // The reward red point uses the same key scheme with its own base, but it is mirrored on the
    // button instead of cleared.
    if (auto it = points.find(
            static_cast<Data::RedPointCondition>(Data::HeroTaskRewardBase + static_cast<int>(id)));
        it != points.end() && it->second)
        _lifetime.Add(it->second->Subscribe([self](bool on) {
            if (self)
                UI::Show(UI::ChildAt(self->GetGameObject(), "BtnGet/redPoint"), on);
        }));
}

void PlotMenuLayer::ShowEntry(std::uint32_t v) {
    // Zero stands for no further step, the same reading as in HandInTask. The page keeps showing
    // the last one.
    if (v == 0)
        return;
    const auto table = Config::HeroGrowthConfigTable::Instance();
    if (!table)
        return;
    const Config::HeroGrowthTaskEntry* entry = nullptr;
    try {
        // Steps are matched by their story id, not by position, so the value in the task record
        // must be the story id of an entry.
        for (const auto& e : table->GetOneHeroGrowthTask(_heroTaskId).tasks())
            if (e.storyid() == v) {
                entry = &e;
                break;
            }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    if (entry == nullptr)
        return;
    SetText(GetGameObject(), Paths(), Texts(*entry));
    // The old progress subscription goes before _entryId changes, or an old count could be
    // measured against the new goal. _entryId in turn must be set before the new subscription,
    // whose first value calls ShowProgress at once.
    _entry.Clear();
    _entryId = v;
    _guideToMenu = entry->guidetomenu();
    // Decides in HandInTask whether the supporter animation plays; 0 when the step has no reward.
    _firstRewardType = entry->reward_size() > 0 ? entry->reward(0).type() : 0;
    platform::WeakRef<PlotMenuLayer> self(this);
    auto progress = [self](std::int64_t c) {
        if (self)
            self->ShowProgress(c);
    };
    // An item step counts what the player holds, so spending the item lowers the progress again.
    // Other steps follow the counter in the task record.
    if (entry->type() == ItemEntry) {
        _entry.Add(
            Data::UserData::Instance().GetItemCountObservable(entry->item()).Subscribe(progress));
    } else if (const auto task = Data::UserData::Instance().GetHeroTask(_heroTaskId)) {
        _entry.Add(task->Progress()->Subscribe([progress](std::int32_t c) { progress(c); }));
    }
    try {
        // Two cells, each with an award box and an artifact box of which at most one shows. A
        // single reward of type 2 shows artifact0 and hides award0, and both boxes of cell 1 are
        // hidden. A third reward would not be drawn.
        for (int i = 0; i < 2; ++i) {
            GameObject* award = UI::ChildAt(GetGameObject(), "award" + std::to_string(i));
            GameObject* artifact = UI::ChildAt(GetGameObject(), "artifact" + std::to_string(i));
            if (i >= entry->reward_size()) {
                UI::Show(award, false);
                UI::Show(artifact, false);
                continue;
            }
            const auto& reward = entry->reward(i);
            if (reward.type() == 2) {
                UI::Show(award, false);
                UI::Show(artifact, true);
                if (auto* box =
                        artifact ? artifact->GetComponent<Supporters::SupporterBoxBase>() : nullptr)
                    box->SetDescription(reward.item(), {});
            } else {
                UI::Show(artifact, false);
                UI::Show(award, true);
                if (auto* box = award ? award->GetComponent<UI::ItemBox>() : nullptr)
                    box->SetDescription(&Config::ItemTable::Instance()->GetItemById(reward.item()),
                                        reward.num());
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("plot book rewards: ") + e.what());
    }
}

// Redraws the goal line and the button for count c. With a goal of 10, c = 7 writes "7/10" after
// the task text and offers the way to the menu; c = 10 offers the hand-in. A MonsterFestivalWin
// step shows no numbers and is ready from c = 1.
void PlotMenuLayer::ShowProgress(std::int64_t c) {
    const auto table = Config::HeroGrowthConfigTable::Instance();
    const auto* entry = table ? table->GetHeroGrowthTaskEntry(_entryId) : nullptr;
    if (entry == nullptr)
        return;
    std::string text;
    if (entry->type() == MonsterFestivalWin)
        text = entry->task();
    else
        text = Flint::FlintExtensions::ToLocalization(entry->task()) + " " + std::to_string(c) +
               "/" + std::to_string(entry->count());
    // Replaces the plain task text that SetText wrote to the same label, so the subscription that
    // leads here must come after SetText.
    if (GameObject* task = UI::ChildAt(GetGameObject(), "task/txt"))
        if (auto* label = task->GetComponent<platform::ui::UiLabel>())
            label->SetText(text);
    _taskReady = entry->type() == MonsterFestivalWin ? c > 0 : c >= entry->count();
    if (auto* label = _btnLabel.Get())
        label->SetText(
            UI::TranslationManager::GetTransResultById(_taskReady ? HandInText : GoToText));
    // The colour below concerns steps still open that lead to a system: normal if the player can
    // enter it, grey if not. The other cases leave the colour untouched.
    if (_taskReady || entry->system() == 0 ||
        entry->system() == static_cast<std::int32_t>(Config::SystemUnlockType::Ulmarch))
        return;
    const auto type = Config::SystemUnlockConfigTable::IdToUnlockType(entry->system());
    if (Config::SystemUnlockConfigTable::CanUnlockSystem(type, Data::UserData::Instance()))
        Normal(_btnGet.Get());
    else
        Grey(_btnGet.Get());
}

void PlotMenuLayer::HandInTask() {
    auto* rest = Net::OXRestClient::Instance();
    const auto table = Config::HeroGrowthConfigTable::Instance();
    const auto* entry = table ? table->GetHeroGrowthTaskEntry(_entryId) : nullptr;
    if (rest == nullptr || entry == nullptr)
        return;
    // Copied before the request, because ShowEntry may have stored the next step's reward type by
    // the time the answer arrives.
    const int type = _firstRewardType;
    // Types 1 and 3 have a supporter animation, prepared here with the rewards of the step being
    // handed in, before the player's state moves on. PlaySupporterup runs it after a successful
    // answer.
    if ((type == 1 || type == 3) && Menu() != nullptr)
        Menu()->InitSupporterup(type, _heroTaskId, entry->reward());
    platform::WeakRef<PlotMenuLayer> self(this);
    const std::uint32_t id = _heroTaskId;
    Tasks::FinishHeroTask(*rest, id, [self, id, type](const Message::HeroTaskMsg& reply) {
        Flint::FlintLog::Log("FinishHeroTask: " + reply.ShortDebugString());
        if (!reply.success())
            return;
        const auto task = Data::UserData::Instance().GetHeroTask(id);
        // Read from the player's state, not from the reply, so the state must be updated before
        // this callback runs. A missing record counts as 0, the end of the line.
        const std::uint32_t next = task ? task->TaskId()->Value() : 0;
        auto* stories = StoryManager::Instance();
        if (next == 0) {
            std::uint32_t story = 0;
            // For hero task 13 this finds story 21045; for 7 nothing matches, story stays 0 and no
            // dialog opens.
            for (const auto& closing : kClosingStories)
                if (closing[0] == id)
                    story = closing[1];
            // Started on the story manager, so the dialog does not depend on this page staying
            // open.
            if (story != 0 && stories != nullptr)
                stories->StartCoroutine(
                    stories->ShowStoryDialog(static_cast<std::int32_t>(story), {}, true));
            return;
        }
        // Without a supporter animation the next step's story starts directly. The step id serves
        // as the story id, as in ShowEntry.
        if (type != 1 && type != 3) {
            if (auto* guides = GuideManager2::Instance())
                guides->GuideEnabled = true;
            if (stories != nullptr)
                stories->StartCoroutine(
                    stories->ShowStoryDialog(static_cast<std::int32_t>(next), {}, true));
            return;
        }
        // From here on the page is needed, since the animation plays on its menu. When it has
        // finished, the labels fade in again with the new step's text.
        if (!self || self->Menu() == nullptr)
            return;
        std::vector<Data::ItemProto> items(reply.items().begin(), reply.items().end());
        self->Menu()->PlaySupporterup(type, static_cast<std::int32_t>(next), id, items, [self] {
            if (self)
                self->AnimateLabel();
        });
    });
}

void PlotMenuLayer::AnimateLabel() {
    auto labels = GetGameObject()->GetComponentsInChildren<platform::ui::UiLabel>(true);
    int position = 0;
    for (platform::ui::UiLabel* label : labels) {
        GameObject* go = label->GetGameObject();
        if (!_showLabel) {
            go->SetActive(go->Name() == "notHide");
            continue;
        }
        platform::Transform* parent = go->GetTransform()->Parent();
        const std::string parentName = parent ? parent->GetGameObject()->Name() : std::string();
        // Labels directly under an object whose name starts with lower-case "btn" keep their alpha
        // but still take a place in the sequence. The test is case-sensitive, so the label under
        // "BtnGet" does fade.
        if (parentName.rfind("btn", 0) == 0) {
            ++position;
            continue;
        }
        // Made transparent now, since the tween sets in after its delay and the text would
        // otherwise be visible until then.
        label->SetAlpha(0);
        auto* tween = platform::ui::TweenAlpha::Begin(go, 0.3f, 1.0f);
        tween->From = 0;
        tween->SetDelay(0.2f * static_cast<float>(position));
        ++position;
    }
}

}  // namespace Orvex::Guide
