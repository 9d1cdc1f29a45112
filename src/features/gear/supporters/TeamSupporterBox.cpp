/*
 * Draws a supporter card and keeps it current through subscriptions. Init binds the card to a
 * line-up slot, and the values that slot reports go through SetDescription, which drops what
 * belonged to the former supporter and then either empties the card or hands over to
 * DescribeFilled. The watches have two lifetimes: those on the slot and on the element maximum
 * last until the next Init or destruction, the rest only until the next description. Clicks open
 * menus through the main menu group, directly or from coroutines that wait for a menu, an answer
 * or a server reply.
 */
#include "features/gear/supporters/TeamSupporterBox.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "Messages/TavernMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/godwords/GodWordBox.h"
#include "features/gear/supporters/SupporterAnchor.h"
#include "features/gear/supporters/TalentSocket.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GodWordData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "ui/widgets/SupporterResources.h"

namespace Orvex::Supporters {
namespace {

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;
using Data::UserData;

constexpr std::int32_t kActivateQuestionTextId = 30020;  // "是否花费{0}{1}激活英雄神语?"

void Bar(std::int32_t textId) {
    UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(textId));
}

bool Unlocked(SystemUnlockType system) {
    return SystemUnlockConfigTable::IsSystemUnlocked(UserData::Instance().SystemUnlock()->Value(),
                                                     system);
}

// Null when no main menu group exists, after logging what was to be opened; callers must test the
// result. The opening name serves the log message only.
UI::MainMenuUIGroupManager* MainGroup(const std::string& opening) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main)
        Flint::FlintLog::LogError("supporter card: no main menu group to open " + opening,
                                  Flint::FlintLogType::UI);
    return main;
}

// Without a main menu group the request is dropped after the log entry, and onLoaded is never
// called.
void Open(const std::string& name, UI::MenuBase::Param param,
          std::function<void(UI::MenuBase*)> onLoaded = {}) {
    if (auto* main = MainGroup(name))
        main->popMenu<UI::MenuBase>(name, std::move(onLoaded), true, std::move(param));
}

// The menu is handed the slot itself, not the supporter now in it.
void OpenMemberSelection(const TeamSupporterBox::Slot& slot) {
    Open("SelectTeamMemberMenu", {slot});
}

}  // namespace

// A field added to the class must be added here too, or clones lose it. The bound slot and the
// subscriptions are left out on purpose of this list, so a clone follows no slot until its own
// Init is called.
TeamSupporterBox::TeamSupporterBox(const TeamSupporterBox& other)
    : SupporterBoxBase(other), _useFullDraw(other._useFullDraw), DrawAction(other.DrawAction) {
    const platform::GameObject* source = other.GetGameObject();
    SelectFrame.CopyFrom(other.SelectFrame, source);
    Mask.CopyFrom(other.Mask, source);
    _elementMax.CopyFrom(other._elementMax, source);
    _drawGo.CopyFrom(other._drawGo, source);
    _unlockGo.CopyFrom(other._unlockGo, source);
    _lockedGo.CopyFrom(other._lockedGo, source);
    _godWordRedPoint.CopyFrom(other._godWordRedPoint, source);
    _frameBG.CopyFrom(other._frameBG, source);
    _detailBG.CopyFrom(other._detailBG, source);
    _artifact.CopyFrom(other._artifact, source);
    _artifact2.CopyFrom(other._artifact2, source);
    _artifact3.CopyFrom(other._artifact3, source);
    _artifact4.CopyFrom(other._artifact4, source);
    _godWord.CopyFrom(other._godWord, source);
    _btnChange.CopyFrom(other._btnChange, source);
    _lockedDes.CopyFrom(other._lockedDes, source);
    _passiveSockets = Flint::ChildRefList<TalentSocket>::Copy(other._passiveSockets, source);
}

// A box destroyed before it ever woke gets no OnDestroy, and its watches hold the record they
// watch (the record holds them back): they end here as well.
TeamSupporterBox::~TeamSupporterBox() {
    _slotObserver.Dispose();
    _elementMaxObserver.Dispose();
    EndDescription();
}

void TeamSupporterBox::OnDestroy() {
    _slotObserver.Dispose();
    _elementMaxObserver.Dispose();
    EndDescription();
    SupporterBoxBase::OnDestroy();
}

// Ends the watches tied to the supporter on show and leaves the slot and element-max watches
// running. It can run repeatedly: SetDescription, OnDestroy and the destructor all call it.
void TeamSupporterBox::EndDescription() {
    _levelObserver.Dispose();
    for (auto& observer : _artifactObservers)
        observer.Dispose();
    _godWordObserver.Dispose();
    // Clear rather than Dispose: an Rx composite that has been disposed also disposes whatever is
    // added later, and DescribeFilled adds to this one again for the next supporter.
    _passiveObserver.Clear();
}

// Cancels the pending load before removing the children; in the other order a figure of the former
// supporter could still arrive in the emptied holder.
void TeamSupporterBox::DropFigure() {
    _loadDrawObserver.SetDisposable(platform::rx::Disposable());
    if (auto* draw = Part(_drawGo)) {
        for (platform::Transform* child : draw->GetTransform()->Children())
            platform::GameObject::Destroy(child->GetGameObject());
    }
}

// Slots count from 1 to 4. Any other number gives null, and so does a slot whose box the layout
// lacks, so callers test the result.
Artifacts::SupporterArtifactBox* TeamSupporterBox::ArtifactBox(std::uint32_t slot) const {
    switch (slot) {
        case 1:
            return Part(_artifact);
        case 2:
            return Part(_artifact2);
        case 3:
            return Part(_artifact3);
        case 4:
            return Part(_artifact4);
        default:
            return nullptr;
    }
}

// A null slot leaves an earlier binding as it is and only renews the element-max watch. Calling
// Init again is fine, since each old watch is disposed before its successor is made.
void TeamSupporterBox::Init(Slot slot) {
    platform::WeakRef<TeamSupporterBox> self = this;
    if (slot) {
        // Set before subscribing, because a reactive property reports its current value during
        // Subscribe, and the SetDescription and CardAction that this triggers read _source.
        _source = std::move(slot);
        _slotObserver.Dispose();
        _slotObserver = _source->Subscribe([self](const SupporterRef& sd) {
            if (self)
                self->SetDescription(sd, self->CardAction(sd));
        });
        if (auto* change = Part(_btnChange))
            change->SetOnClick([self] {
                // Reads _source at click time, so the picker opens for the slot the card is bound
                // to by then.
                if (self)
                    OpenMemberSelection(self->_source);
            });
    }
    if (Part(_elementMax)) {
        _elementMaxObserver.Dispose();
        _elementMaxObserver = UserData::Instance().IsElementMax()->Subscribe([self](bool max) {
            if (self)
                SetActive(self->Part(self->_elementMax), max);
        });
    }
}

// The returned action captures the slot and the supporter by value and not the card, so it works
// on the supporter described at this call; Init builds a new one for each value of the slot.
SupporterBoxBase::Click TeamSupporterBox::CardAction(SupporterRef sd) const {
    Slot slot = _source;
    return [slot, sd] {
        UserData& user = UserData::Instance();
        const Slot& captain = user.Supporter(1);
        // A record with ID 0 counts as an empty captain slot, just like a null one.
        const bool captainFilled = captain->Value() && captain->Value()->ID() != 0;
        // The captain comes first. With slot 1 empty, a click on slot 2, filled or not, shows the
        // bar and opens the picker for slot 1. The captain's own card skips this branch and
        // reaches the plain empty-slot case below. The test compares slot identity, not the
        // supporters inside.
        if (slot != captain && !captainFilled) {
            Bar(kNoCaptainTextId);
            OpenMemberSelection(captain);
            return;
        }
        if (!sd) {
            OpenMemberSelection(slot);
            return;
        }
        Open("SupporterDetailMenu", {sd->ID()}, [](UI::MenuBase* detail) {
            if (const auto& order = SupporterCardSeams::Current().InitDetailOrder)
                order(detail);
            else
                SupporterCardSeams::Skipped("InitDetailOrder");
        });
    };
}

void TeamSupporterBox::SetLockDescription(bool locked, const std::string& description) {
    if (auto* label = Part(_lockedDes))
        label->SetText(description);
    SetLocked(locked);
}

// The locked and unlocked objects are exclusive, and the arrange button answers only while
// unlocked.
void TeamSupporterBox::SetLocked(bool locked) {
    _locked = locked;
    SetActive(Part(_lockedGo), locked);
    SetActive(Part(_unlockGo), !locked);
    if (auto* button = Part(btnArrange))
        button->SetIsEnabled(!locked);
}

void TeamSupporterBox::SetSelected(bool selected) {
    _selected = selected;
    SetActive(Part(SelectFrame), selected);
}

void TeamSupporterBox::SetDescription(SupporterRef sd, Click onButtonClick) {
    // When DescribeBase returns false, everything below is skipped: the watches and the figure
    // already in place stay.
    if (!DescribeBase(sd, onButtonClick))
        return;
    // Only a card bound to a line-up slot changes its supporter; a card that only shows one (a
    // saved loadout, another player's line-up) offers no change.
    if (auto* change = Part(_btnChange))
        change->GetGameObject()->SetActive(_source != nullptr || !change->OnClickList.Empty());
    // Both branches need this: an empty card must not be redrawn by its former supporter's
    // watches, and a filled one must not collect a second set.
    EndDescription();
    DropFigure();
    const auto sockets = Flint::ChildRefList<TalentSocket>::Live(_passiveSockets, GetGameObject());
    if (!sd) {
        if (auto* avatar = Part(Avatar))
            avatar->GetGameObject()->SetActive(false);
        // An empty card gets a fixed frame, whereas a filled one takes its frame from the quality.
        ChangeBG(Part(_frameBG), "Frame_3", false);
        // A card that never showed anyone has no quality: it keeps its layout's background.
        if (cfg())
            ChangeBG(Part(_detailBG), "DetailBg_" + std::to_string(Quality()), false);
        SetActive(Part(Legend), false);
        // Every slot answers, not only the first: a slot left as it was would do nothing, or
        // open the picker of the supporter the card showed before.
        for (std::uint32_t k = 1; k <= 4; ++k) {
            if (auto* box = ArtifactBox(k))
                box->SetDescription(nullptr, [] { Bar(kChooseFirstTextId); });
        }
        if (auto* godWord = Part(_godWord))
            godWord->GetGameObject()->SetActive(false);
        for (TalentSocket* socket : sockets)
            socket->GetGameObject()->SetActive(false);
        return;
    }
    DescribeFilled(sd, onButtonClick);
}

// Expects a non-null supporter and a card already cleared by EndDescription and DropFigure.
// DescribeBase has drawn the common part by now, so Quality and cfg refer to this supporter.
void TeamSupporterBox::DescribeFilled(const SupporterRef& sd, const Click& onButtonClick) {
    const auto sockets = Flint::ChildRefList<TalentSocket>::Live(_passiveSockets, GetGameObject());
    if (auto* godWord = Part(_godWord))
        godWord->GetGameObject()->SetActive(true);
    // A negative count is raised to 0 before the cast, since -1 as size_t would be huge and show
    // every socket. With 5 sockets and a maximum of 3, sockets 0 to 2 are shown and 3 and 4
    // hidden.
    const std::size_t open =
        sockets.empty() ? 0 : static_cast<std::size_t>(std::max(0, sd->MaxPassiveSkillsCount()));
    for (std::size_t i = 0; i < sockets.size(); ++i)
        sockets[i]->GetGameObject()->SetActive(i < open);
    if (auto* avatar = Part(Avatar))
        avatar->GetGameObject()->SetActive(true);
    const std::string quality = std::to_string(Quality());
    ChangeBG(Part(_frameBG), "Frame_" + quality, false);
    ChangeBG(Part(_detailBG), "DetailBg_" + quality, false);

    platform::WeakRef<TeamSupporterBox> self = this;
    // Level, rank and skill level each report their current value on subscribing. Skip(3) drops
    // those three reports, as the card was drawn just before; the fourth report is the first real
    // change. Merging in another property means raising the 3.
    _levelObserver = sd->Level()
                         ->Merge(*sd->Rank(), *sd->SkillLevel())
                         .Skip(3)
                         .Subscribe([self, sd, onButtonClick](std::uint32_t) {
                             // Redraws only the common part. Going through SetDescription would
                             // dispose this very watch from inside its callback and load the
                             // figure again.
                             if (self)
                                 self->DescribeBase(sd, onButtonClick);
                         });
    LoadFigure();

    // Read once per description: an unlock that happens while the card is shown appears at the
    // next SetDescription.
    const bool artifactsOpen = Unlocked(SystemUnlockType::SupporterArtifact);
    for (std::uint32_t k = 1; k <= 4; ++k) {
        Artifacts::SupporterArtifactBox* box = ArtifactBox(k);
        if (!box)
            continue;
        box->SetLocked(!artifactsOpen,
                       UI::TranslationManager::GetTransResultById(kNotUnlockedTextId));
        platform::WeakRef<Artifacts::SupporterArtifactBox> boxRef = box;
        // Slots count from 1 and the observer array from 0, so slot 4 uses entry 3.
        _artifactObservers[k - 1] =
            (*sd->ArtifactSlot(k))
                ->Subscribe(
                    [self, boxRef, sd, k](const std::shared_ptr<Data::SupporterArtifactData>& a) {
                        // The box is checked apart from the card because the callback holds both
                        // weakly.
                        if (!self || !boxRef)
                            return;
                        boxRef->SetDescription(a, [self, sd, k] {
                            if (self)
                                self->OnArtifactClick(sd, k);
                        });
                    });
    }

    if (auto* godWord = Part(_godWord)) {
        const bool wordsOpen = Unlocked(SystemUnlockType::GodWord);
        godWord->SetLocked(!wordsOpen,
                           UI::TranslationManager::GetTransResultById(kNotUnlockedTextId));
        _godWordObserver = sd->GodWordId()->Subscribe(
            [self, sd, wordsOpen](const std::shared_ptr<Data::GodWordData>& g) {
                if (!self)
                    return;
                if (auto* box = self->Part(self->_godWord))
                    box->SetDescription(g, [self, sd](const std::shared_ptr<Data::GodWordData>&) {
                        if (self)
                            self->OnGodWordClick(sd);
                    });
                // The red point marks a word that can be activated: the system is open and the
                // supporter has none yet.
                SetActive(self->Part(self->_godWordRedPoint), !g && wordsOpen);
            });
    }

    if (!sockets.empty()) {
        auto redraw = [self, sd] {
            if (self)
                self->UpdateTalentSockets(*sd);
        };
        // This subscription also makes the first drawing, since SkillLevel reports its value at
        // once; the add and replace streams below speak only when the collection changes.
        _passiveObserver.Add(sd->SkillLevel()->Subscribe([redraw](std::uint32_t) { redraw(); }));
        _passiveObserver.Add(
            sd->PassiveSkills()->ObserveAdd().Subscribe([redraw](const auto&) { redraw(); }));
        _passiveObserver.Add(
            sd->PassiveSkills()->ObserveReplace().Subscribe([redraw](const auto&) { redraw(); }));
    }
}

void TeamSupporterBox::LoadFigure() {
    // Replacing the held subscription ends the previous load, so two loads cannot both put a
    // figure under the holder.
    _loadDrawObserver.SetDisposable(platform::rx::Disposable());
    platform::GameObject* draw = Part(_drawGo);
    if (!draw || !cfg())
        return;
    for (platform::Transform* child : draw->GetTransform()->Children())
        platform::GameObject::Destroy(child->GetGameObject());
    // The two kinds of figure share a folder and the ani name; the card version adds the suffix
    // "_Card".
    const std::optional<std::string> path =
        _useFullDraw
            ? ResourcePath("PrefabsForUI/", cfg()->ani(), "", "supporter figure")
            : ResourcePath("PrefabsForUI/", cfg()->ani(), "_Card", "supporter card figure");
    if (!path)
        return;
    platform::WeakRef<TeamSupporterBox> self = this;
    const bool full = _useFullDraw;
    // DrawAction is called only for a full figure that carries a SupporterAnchor. The full flag is
    // captured when loading starts, so it matches the path requested even if _useFullDraw changes
    // meanwhile.
    _loadDrawObserver.SetDisposable(
        LoadDrawing(*path, draw, [self, full](platform::GameObject* figure) {
            if (!self || !full || !self->DrawAction)
                return;
            if (auto* anchor = figure->GetComponent<SupporterAnchor>())
                self->DrawAction(anchor);
        }));
}

// A socket past the last skill gets id 0, and one at or past the total count is drawn locked. With
// 4 sockets, 2 skills and a total of 3, sockets 0 and 1 show their skills, 2 is empty but open,
// and 3 is empty and locked.
void TeamSupporterBox::UpdateTalentSockets(const Data::SupporterData& sd) {
    const auto sockets = Flint::ChildRefList<TalentSocket>::Live(_passiveSockets, GetGameObject());
    const std::int32_t open = sd.TotalPassiveSkillsCount();
    const auto& skills = *sd.PassiveSkills();
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        const auto index = static_cast<int>(i);
        const std::uint32_t id = index < skills.Count() ? skills[index] : 0;
        sockets[i]->SetDescription(id, index >= open);
    }
}

// What the box shows at click time decides. An artifact found by ID in the user's cache opens its
// details with the cached record; an empty box, or an artifact absent from the cache, leads to the
// equip menu.
void TeamSupporterBox::OnArtifactClick(const SupporterRef& sd, std::uint32_t slot) {
    Artifacts::SupporterArtifactBox* box = ArtifactBox(slot);
    const auto& shown = box ? box->Data() : nullptr;
    const auto& cache = UserData::Instance().CachedSupporterArtifacts();
    if (shown) {
        if (const auto found = cache.find(shown->ID()); found != cache.end()) {
            Open("SupporterArtifactDetailMenu", {found->second});
            return;
        }
    }
    PopEquipSupporterArtifactMenu(sd, slot);
}

void TeamSupporterBox::PopEquipSupporterArtifactMenu(SupporterRef supporter, std::uint32_t slot) {
    // On the group: opening the menu deactivates the tavern, which would stop a routine of the card.
    if (auto* main = MainGroup("EquipSupporterArtifactMenu"))
        main->StartCoroutine(OpenArtifactMenu(std::move(supporter), slot));
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference could dangle after the first co_await. The body uses no member of the card, so it does
// not depend on the card staying active.
platform::Routine TeamSupporterBox::OpenArtifactMenu(SupporterRef sd, std::uint32_t slot) {
    auto* main = MainGroup("EquipSupporterArtifactMenu");
    if (!main)
        co_return;
    platform::Task<UI::MenuBase*> open =
        main->PopMenuAwaitable<UI::MenuBase>("EquipSupporterArtifactMenu");
    UI::MenuBase* menu = co_await open;
    if (!menu)
        co_return;
    if (const auto& init = SupporterCardSeams::Current().EquipSupporterArtifactMenuInit)
        init(menu, sd, slot);
    else
        SupporterCardSeams::Skipped("EquipSupporterArtifactMenuInit");
}

// With a word on show its menu opens; otherwise activation begins.
void TeamSupporterBox::OnGodWordClick(const SupporterRef& sd) {
    auto* box = Part(_godWord);
    if (box && box->Data()) {
        Open("SupporterGodWordMenu", {box->Data()});
        return;
    }
    StartCoroutine(ActivateGodWord(sd));
}

// Runs in strict order: question, purchase, request, then the word's menu. A refusal or failure at
// any step ends the routine there, so the request is sent only after a confirmed question and a
// purchase that returned a client.
platform::Routine TeamSupporterBox::ActivateGodWord(SupporterRef sd) {
    auto* main = MainGroup("WhetherMenu");
    auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
    if (!question || !sd)
        co_return;
    // Without the item table or the entry, the question shows the item's number in place of its
    // name.
    const auto items = Config::ItemTable::Instance();
    const std::string itemName = items && items->ContainsItem(kGodWordCostItem)
                                     ? items->GetName(items->GetItemById(kGodWordCostItem))
                                     : std::to_string(kGodWordCostItem);
    // The cost fills {0} and the item name {1}, so the argument order must match the text.
    platform::Task<bool> asked = question->ShowTrueOrFalseAsync(
        UI::TranslationManager::FormatById(kActivateQuestionTextId, kGodWordCost, itemName));
    if (!co_await asked)
        co_return;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(nullptr, kGodWordCostItem, kGodWordCost);
    if (!co_await paid)
        co_return;
    const auto& request = SupporterCardSeams::Current().RequestActiveSupporterGodWord;
    if (!request) {
        SupporterCardSeams::Skipped("RequestActiveSupporterGodWord");
        co_return;
    }
    platform::Task<Message::TavernMsg> sent = request(sd->ID());
    // Stays empty when the request throws, so an exception ends the routine by the same test as an
    // unsuccessful reply.
    std::optional<Message::TavernMsg> reply;
    try {
        reply = co_await sent;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("god word activation: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
    if (!reply || !reply->success())
        co_return;
    // The reply supplies only the word's id; the record comes from UserData, and no menu opens if
    // it is not there.
    if (const auto word = UserData::Instance().GetGodWord(reply->supporter().godwordid()))
        Open("SupporterGodWordMenu", {word});
}

}  // namespace Orvex::Supporters
