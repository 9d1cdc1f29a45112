/*
 * Lets the player take or decline what the first cached tower box offers. BoxAwardMenuLogic finds
 * and binds its layers on awake; on Init it reads the box's reward type, picks the layer for it,
 * and hands over the entries and the box. The layer draws the offers, remembers the chosen offer
 * (and for skills and supporters the slot it goes to), and its two buttons send one request, with
 * -1 as the offer index for a decline. Responses come back through static callbacks that look the
 * menu up again by a weak reference, so a layer must be bound before it is filled, and Init must
 * record the menu before a request can go out.
 */
#include "features/idle/tower/BoxAwardMenu.h"

#include <exception>
#include <string>

#include "battle/flow/BattleTowerTargets.h"
#include "data/idle/TowerBoxType.h"
#include "data/idle/TowerOnHookCalculater.h"
#include "data/idle/TowerReplyRules.h"
#include "features/gear/artifacts/ArtifactBox.h"
#include "features/gear/artifacts/ArtifactMenu.h"
#include "features/hero/RuneBox.h"
#include "features/hero/SkillBox.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "features/idle/tower/TowerBoxRequests.h"
#include "features/idle/tower/TowerUpperBarLogic.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/records/ArtifactData.h"
#include "state/model/SkillData.h"
#include "state/records/SupporterData.h"
#include "state/tower/TowerRecords.h"
#include "state/tower/TowerUserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;
using UI::TranslationManager;

// One weak reference for the whole program, set at the start of Init and read by Instance. Being
// weak, it does not keep the menu alive, so readers must allow for null.
platform::WeakRef<BoxAwardMenuLogic>& LastShown() {
    static platform::WeakRef<BoxAwardMenuLogic> menu;
    return menu;
}

// The widgets of kind T below `root`/`folder`, in child order.
template <class T>
std::vector<T*> Widgets(GameObject* root, const char* folder) {
    // Children without a T are skipped, so an index here counts matching widgets, not children. A
    // missing folder gives an empty list, which is how the layers built without "Targets" end up
    // with no target widgets.
    std::vector<T*> widgets;
    if (GameObject* parent = root->Find(folder)) {
        for (int i = 0; i < parent->GetTransform()->ChildCount(); ++i) {
            if (auto* widget =
                    parent->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<T>())
                widgets.push_back(widget);
        }
    }
    return widgets;
}

// A click on the widget's own object runs `act` (the widget carries a button for it).
template <class T>
void OnClick(T* widget, std::function<void()> act) {
    // A null widget or one without a button is passed over, and the action is simply dropped.
    auto* button =
        widget ? widget->GetGameObject()->template GetComponent<platform::ui::UiButton>() : nullptr;
    if (button != nullptr)
        button->SetOnClick(std::move(act));
}

// The missing client is logged here, so callers only skip the request. No callback runs in that
// case, and the menu stays open.
Net::OXRestClient* Rest() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        Flint::FlintLog::LogError("tower box: no request client");
    return rest;
}

// The pointer behind this reference can be null. The Open methods use it unchecked because Init
// has tested it before calling them; code that runs later or from a click tests it again.
const std::shared_ptr<Data::TowerUserData>& Tower() {
    return Data::TowerUserData::Instance();
}

// Pads a short list: with two entries and three widgets, index 2 yields a default Entry, which for
// the shared pointers used here is null.
template <class Entry>
Entry EntryAt(const std::vector<Entry>& entries, std::size_t i) {
    return i < entries.size() ? entries[i] : Entry{};
}

// Closes the menu once its opening has shown it (a close inside the opening would be undone by it).
platform::Routine CloseOnceOpen(platform::WeakRef<BoxAwardMenuLogic> menu) {
    // A menu that has gone also ends the wait, otherwise the routine would wait for a flag nobody
    // can set. That is why the menu is tested again before closing.
    auto opened = [menu] { return !menu || menu->Initialized; };
    co_await platform::WaitUntil{opened};
    if (menu)
        menu->unpopMe(true);
}

}  // namespace

// ---- BoxLayer ----

void BoxLayer::BeginInit(Box box) {
    // The box is stored before the buttons are wired, since a click reads its id through BoxId at
    // that moment. The handlers hold a weak reference, so a click that arrives after the layer has
    // gone does nothing.
    _currentData = std::move(box);
    platform::WeakRef<BoxLayer> self = this;
    if (_btnSure != nullptr) {
        _btnSure->SetOnClick([self] {
            if (self)
                self->OnBtnSureClicked();
        });
    }
    if (_btnSureReplace != nullptr) {
        _btnSureReplace->SetOnClick([self] {
            if (self)
                self->OnBtnSureReplaceClicked();
        });
    }
}

// The old mark is cleared before the new one is set. In the other order, tapping the offer already
// chosen (last 1, index 1) would leave it unmarked.
void BoxLayer::SwitchTo(int index) {
    MarkOffer(_lastSelectedIndex, false);
    MarkOffer(index, true);
    _lastSelectedIndex = index;
}

// Zero stands for no box.
std::uint32_t BoxLayer::BoxId() const {
    return _currentData ? _currentData->Id() : 0;
}

// Static, so a pending request holds nothing of the layer. It serves as the failure callback too:
// a refused request also closes the menu.
void BoxLayer::OnResponse() {
    if (BoxAwardMenuLogic* menu = BoxAwardMenuLogic::Instance())
        menu->unpopMe(true);
}

// Passed only as the success callback of a decline. The menu closes first, then the upper bar, if
// there is one, plays the experience gain.
void BoxLayer::OnDeclined() {
    OnResponse();
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (auto* bar = global ? global->getMenu<TowerUpperBarLogic>() : nullptr)
        bar->FlyExp();
}

// ---- BoxOfferLayer ----

namespace {

// A click on `widget` makes `layer` choose entry `index` by `choose` (its offer or its slot).
template <class Layer, class Widget>
void ChooseOnClick(Widget* widget, Layer* layer, void (Layer::*choose)(int), int index) {
    // Callers name Layer explicitly: the layer pointer has a derived type while the member pointer
    // belongs to the base, and deducing from both would conflict. The index is fixed when the
    // click is wired, so it has to match the widget's place in its list.
    platform::WeakRef<Layer> self = layer;
    OnClick(widget, [self, choose, index] {
        if (self)
            (self.Get()->*choose)(index);
    });
}

}  // namespace

// The names must match those the layout builder gives the objects. BeginInit tests both buttons
// for null, so a layer lacking one still works with the other.
template <class Widget>
void BoxOfferLayer<Widget>::Bind() {
    GameObject* root = GetGameObject();
    _btnSure = UI::PartAt<platform::ui::UiButton>(root, "btnSure");
    _btnSureReplace = UI::PartAt<platform::ui::UiButton>(root, "btnSureReplace");
    _offers = Widgets<Widget>(root, "Offers");
}

// Describes the offers in order and wires each one that could be filled. When describe returns
// false the widget gets no click, so it cannot become the chosen offer.
template <class Widget>
void BoxOfferLayer<Widget>::Fill(
    const std::function<bool(Widget* offer, std::size_t index)>& describe) {
    for (std::size_t i = 0; i < _offers.size(); ++i) {
        if (!describe(_offers[i], i))
            continue;
        _offers[i]->SetSelected(false);
        ChooseOnClick<BoxLayer>(_offers[i], this, &BoxLayer::SwitchTo, static_cast<int>(i));
    }
    // Has to follow the loop, which clears the mark of the widgets it fills.
    MarkOffer(_lastSelectedIndex, true);
}

// An index outside the list is ignored, so SwitchTo can clear the previous choice without checking
// that it still names a widget.
template <class Widget>
void BoxOfferLayer<Widget>::MarkOffer(int index, bool marked) {
    if (index >= 0 && index < static_cast<int>(_offers.size()))
        _offers[static_cast<std::size_t>(index)]->SetSelected(marked);
}

// Sends the zero-based index of the chosen offer; success and failure both close the menu.
template <class Widget>
void BoxOfferLayer<Widget>::OnBtnSureReplaceClicked() {
    if (auto* rest = Rest())
        Open(*rest, BoxId(), _lastSelectedIndex, OnResponse, OnResponse);
}

// The index -1 tells the request that no offer is taken. Only success plays the experience gain; a
// failure just closes the menu.
template <class Widget>
void BoxOfferLayer<Widget>::OnBtnSureClicked() {
    if (auto* rest = Rest())
        Open(*rest, BoxId(), -1, OnDeclined, OnResponse);
}

// The template's members are defined in this source file, so they are instantiated here for the
// widget kinds in use. Another kind used from a different source file needs its own line, as with
// BoxWidgetSlotLayer further down.
template class BoxOfferLayer<Artifacts::ArtifactBox>;
template class BoxOfferLayer<Hero::RuneBox>;

// ---- BoxArtifactLayer ----

void BoxArtifactLayer::Bind() {
    // The layout makes "Current" just for the replaceable layer. In the other one the pointer
    // stays null, which Init tests.
    BoxOfferLayer::Bind();
    _currentAtf = UI::PartAt<Artifacts::ArtifactBox>(GetGameObject(), "Current");
}

void BoxArtifactLayer::Init(const std::vector<std::shared_ptr<Data::ArtifactData>>& entries,
                            Box boxdata) {
    BeginInit(std::move(boxdata));
    if (_currentAtf != nullptr && Tower())
        _currentAtf->SetDescription(Tower()->Artifact()->Value());
    platform::WeakRef<BoxArtifactLayer> self = this;
    // Capturing entries by reference works because Fill runs this lambda before Init returns. The
    // detail click outlives Init, so it keeps a weak layer and a copy of the index instead.
    Fill([&entries, self](Artifacts::ArtifactBox* box, std::size_t i) {
        box->SetDescription(EntryAt(entries, i));
        GameObject* detail = box->BtnDetail.Get(box->GetGameObject());
        if (auto* button = detail ? detail->GetComponent<platform::ui::UiButton>() : nullptr) {
            button->SetOnClick([self, index = static_cast<int>(i)] {
                if (self)
                    self->ShowDetail(index);
            });
        }
        return true;
    });
}

// Called by the base's two buttons, with the offer's index for a take and -1 for a decline. The
// rune layer's Open has the same role.
void BoxArtifactLayer::Open(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                            std::function<void()> success, std::function<void()> failure) {
    Tower::OpenArtifactBox(rest, boxId, boxIndex, std::move(success), std::move(failure));
}

// Reads the artifact from the widget at the time of the click, then copies it into the callback,
// because the detail menu opens asynchronously and this method has returned by then.
void BoxArtifactLayer::ShowDetail(int index) {
    if (index < 0 || index >= static_cast<int>(_offers.size()))
        return;
    auto artifact = _offers[static_cast<std::size_t>(index)]->ArtifactData();
    auto* battle = UI::BattleMenuUIGroupManager::Instance();
    if (battle == nullptr)
        return;
    battle->StartCoroutine(battle->popMenuAsync<Artifacts::ArtifactMenu>(
        ArtifactMenuName, UI::MenuGroup::BattleMenu, [artifact](Artifacts::ArtifactMenu* menu) {
            if (menu != nullptr)
                menu->Initialize(artifact);
        }));
}

// ---- BoxRuneLayer ----

void BoxRuneLayer::Bind() {
    // The base call finds the buttons and the offers; the targets are the three widgets showing
    // the runes now held.
    BoxOfferLayer::Bind();
    _runeBoxesToReplace = Widgets<Hero::RuneBox>(GetGameObject(), "Targets");
}

void BoxRuneLayer::Init(const std::vector<std::uint32_t>& entries, Box boxdata) {
    BeginInit(std::move(boxdata));
    const auto& tower = Tower();
    // Runes are held by skills, and skill slots count from 1: widget 0 shows the rune of Skill(1),
    // widget 2 that of Skill(3). A widget past the third, an empty slot and a rune id of 0 are
    // treated alike, as no rune.
    for (std::size_t k = 0; k < _runeBoxesToReplace.size(); ++k) {
        Hero::RuneBox* box = _runeBoxesToReplace[k];
        const auto skill =
            tower && k < 3 ? tower->Skill(static_cast<int>(k) + 1)->Value() : nullptr;
        const std::uint32_t rune = skill ? skill->Rune()->Value() : 0;
        if (rune != 0) {
            UI::Show(box, true);
            box->SetDescription(rune, {}, 1);
            box->SetSelected(false);
            box->ShowValue(true);
        } else {
            box->ShowValue(false);
        }
    }
    // A widget that cannot be filled (fewer runes than widgets) is left and the next one filled.
    Fill([&entries](Hero::RuneBox* box, std::size_t i) {
        // at() throws past the end of the list. With two runes, widget 2 lands in the catch, and
        // the false it returns makes Fill leave it without a click.
        try {
            UI::Show(box, true);
            box->SetDescription(entries.at(i), {}, 1);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
}

void BoxRuneLayer::Open(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                        std::function<void()> success, std::function<void()> failure) {
    Tower::OpenRuneBox(rest, boxId, boxIndex, std::move(success), std::move(failure));
}

// ---- BoxSlotLayer ----

void BoxSlotLayer::FinishInit() {
    // The targets are described before Check runs, because Check compares the ids that the widgets
    // report. For the same reason the offers must already be filled, so Fill calls this method
    // last.
    _lastSelectedIndex2 = 0;
    for (int k = 0; k < TargetCount(); ++k) {
        DescribeTarget(k);
        MarkTarget(k, false);
    }
    MarkOffer(_lastSelectedIndex, true);
    if (Replaceable())
        MarkTarget(_lastSelectedIndex2, true);
    Check();
}

// Check comes last because it works from the index the base call has just stored.
void BoxSlotLayer::SwitchTo(int index) {
    _isShowReplaceTip = false;
    BoxLayer::SwitchTo(index);
    Check();
}

// The player's choice of slot is provisional, as Check may move it. If the chosen offer is already
// held by target 2, a tap on target 0 marks 0 and Check then moves the mark back to 2.
void BoxSlotLayer::SwitchToSlot(int index) {
    _isShowReplaceTip = false;
    MarkTarget(_lastSelectedIndex2, false);
    MarkTarget(index, true);
    _lastSelectedIndex2 = index;
    Check();
}

// Settles which slot a take goes to and whether the player must confirm first. It runs after every
// change of choice and once more before a take is sent.
void BoxSlotLayer::Check() {
    // An id of 0 means nothing is chosen, and the comparisons below skip it so that it cannot
    // match an empty slot, whose id is 0 too.
    const std::uint32_t chosen = _lastSelectedIndex >= 0 && _lastSelectedIndex < OfferCount()
                                     ? OfferId(_lastSelectedIndex)
                                     : 0;
    _isShowReplaceTip = false;
    if (Replaceable()) {
        // With full slots, an offer already held must go to the slot that holds it, so the first
        // match overrides the marked target. Without a match the player's own choice stands.
        int target = -1;
        for (int k = 0; k < TargetCount() && target < 0; ++k) {
            if (chosen != 0 && TargetId(k) == chosen)
                target = k;
        }
        if (target >= 0) {
            MarkTarget(_lastSelectedIndex2, false);
            MarkTarget(target, true);
            _lastSelectedIndex2 = target;
        }
        // The line is redrawn after the override, so it joins the offer to the slot that will
        // really be sent.
        if (_lineLogic != nullptr)
            _lineLogic->Select(_lastSelectedIndex, _lastSelectedIndex2);
        return;
    }
    // With a slot still free, a held offer goes to its own slot and raises the flag that makes the
    // take button ask first. Say the slots hold 5, 0, 0: offer 5 gives slot 0 with the question,
    // offer 9 falls through to the next loop and gives slot 1 without it.
    for (int slot = 0; slot < 3; ++slot) {
        if (chosen != 0 && SlotId(slot) == chosen) {
            _lastSelectedIndex2 = slot;
            _isShowReplaceTip = true;
            return;
        }
    }
    for (int slot = 0; slot < 3; ++slot) {
        if (SlotId(slot) == 0) {
            _lastSelectedIndex2 = slot;
            return;
        }
    }
    // Reached only when the three slots are taken and none holds the chosen offer. The slot index
    // keeps its earlier value.
    Flint::FlintLog::LogError(NoFreeSlotError());
}

// The records behind SlotId may have changed since the last tap, so the slot and the flag are
// worked out again before anything is sent.
void BoxSlotLayer::OnBtnSureReplaceClicked() {
    Check();
    // Copied now, so that the answer to the question sends the box, offer and slot it was asked
    // about, even if the choice changes while the dialog is open.
    const std::uint32_t box = BoxId();
    const std::int32_t offer = _lastSelectedIndex;
    const std::int32_t slot = _lastSelectedIndex2;
    platform::WeakRef<BoxSlotLayer> self = this;
    if (!_isShowReplaceTip) {
        Send(box, offer, slot, OnResponse, OnResponse);
        return;
    }
    auto* battle = UI::BattleMenuUIGroupManager::Instance();
    // Without the battle menu group the question cannot be asked, so nothing is sent.
    if (battle == nullptr)
        return;
    const std::string question = TranslationManager::GetTransResultById(OwnedQuestionText());
    battle->StartCoroutine(battle->popMenuAsync<UI::WhetherMenu>(
        "WhetherMenu", UI::MenuGroup::BattleMenu,
        [self, box, offer, slot, question](UI::WhetherMenu* dialog) {
            if (dialog == nullptr)
                return;
            // Both answers run long after this callback, when the dialog may be gone, so they hold
            // it weakly.
            platform::WeakRef<UI::WhetherMenu> asked = dialog;
            // Runs on the response, not on the tap: the dialog stays up while the request is under
            // way, then closes together with the award menu whether it succeeded or failed.
            const auto closeBoth = [asked] {
                OnResponse();
                if (asked)
                    asked->unpopMe();
            };
            dialog->ShowTrueOrFalse(
                question,
                [self, box, offer, slot, closeBoth] {
                    if (self)
                        self->Send(box, offer, slot, closeBoth, closeBoth);
                },
                [asked] {
                    // Refusing closes just the dialog. The award menu stays, and the player can
                    // choose another offer.
                    if (asked)
                        asked->unpopMe();
                });
        }));
}

void BoxSlotLayer::OnBtnSureClicked() {
    Send(BoxId(), -1, 1, OnDeclined, OnResponse);
}

// ---- BoxWidgetSlotLayer ----

namespace {

GameObject* SelectFrame(Supporters::SupporterBoxTavern* box) {
    return box != nullptr ? box->GetGameObject()->Find("SelectFrame") : nullptr;
}

// These IdOf and Mark overloads let one slot layer template serve both widget kinds. They must
// stay above the template: they live in this namespace, not in the widgets' own, so
// argument-dependent lookup at instantiation would not find them if they were declared later.
std::uint32_t IdOf(const Hero::SelectableSkillBox& widget) {
    return widget.SkillId();
}

void Mark(Hero::SelectableSkillBox& widget, bool marked) {
    widget.SetSeleted(marked);
}

std::uint32_t IdOf(const Supporters::SupporterBoxTavern& widget) {
    return widget.Id();
}

void Mark(Supporters::SupporterBoxTavern& widget, bool marked) {
    UI::Show(SelectFrame(&widget), marked);
}

}  // namespace

// The layout gives target widgets to the replaceable layers only, so in the others _targets is
// empty. Check tests the line component for null before using it.
template <class Widget>
void BoxWidgetSlotLayer<Widget>::Bind() {
    GameObject* root = GetGameObject();
    _btnSure = UI::PartAt<platform::ui::UiButton>(root, "btnSure");
    _btnSureReplace = UI::PartAt<platform::ui::UiButton>(root, "btnSureReplace");
    _offers = Widgets<Widget>(root, "Offers");
    _targets = Widgets<Widget>(root, "Targets");
    _lineLogic = root->GetComponent<Hero::SelectReplacableLineLogic>();
}

// Offers choose what to take, targets choose where it goes. Unlike the offer-only layer, describe
// returns nothing here, so a widget gets its click even when it has no entry.
template <class Widget>
void BoxWidgetSlotLayer<Widget>::Fill(
    const std::function<void(Widget* offer, std::size_t index)>& describe) {
    for (std::size_t i = 0; i < _offers.size(); ++i) {
        describe(_offers[i], i);
        ChooseOnClick<BoxLayer>(_offers[i], this, &BoxLayer::SwitchTo, static_cast<int>(i));
    }
    for (std::size_t k = 0; k < _targets.size(); ++k)
        ChooseOnClick<BoxSlotLayer>(_targets[k], this, &BoxSlotLayer::SwitchToSlot,
                                    static_cast<int>(k));
    FinishInit();
}

template <class Widget>
void BoxWidgetSlotLayer<Widget>::MarkOffer(int index, bool marked) {
    if (index >= 0 && index < OfferCount())
        Mark(*_offers[static_cast<std::size_t>(index)], marked);
}

// The index is not checked here; Check tests the range before it asks.
template <class Widget>
std::uint32_t BoxWidgetSlotLayer<Widget>::OfferId(int index) const {
    return IdOf(*_offers[static_cast<std::size_t>(index)]);
}

template <class Widget>
std::uint32_t BoxWidgetSlotLayer<Widget>::TargetId(int index) const {
    Widget* box = _targets[static_cast<std::size_t>(index)];
    // A hidden target counts as empty. A supporter card is hidden without being redrawn when its
    // slot is empty, so its own id could still be that of an earlier supporter.
    return box->GetGameObject()->ActiveSelf() ? IdOf(*box) : 0;
}

template <class Widget>
void BoxWidgetSlotLayer<Widget>::MarkTarget(int index, bool marked) {
    if (index >= 0 && index < TargetCount())
        Mark(*_targets[static_cast<std::size_t>(index)], marked);
}

template class BoxWidgetSlotLayer<Hero::SelectableSkillBox>;
template class BoxWidgetSlotLayer<Supporters::SupporterBoxTavern>;

// ---- BoxSkillLayer ----

void BoxSkillLayer::Init(const std::vector<std::shared_ptr<Data::SkillData>>& entries,
                         Box boxdata) {
    BeginInit(std::move(boxdata));
    Fill([&entries](Hero::SelectableSkillBox* box, std::size_t i) {
        box->SetDescription(EntryAt(entries, i), Hero::SkillBox::Action{});
        box->SetSeleted(false);
    });
}

void BoxSkillLayer::DescribeTarget(int index) {
    const auto& tower = Tower();
    // Targets count from 0 and slots from 1, so target 0 shows Skill(1). An empty slot is drawn
    // from a blank record instead of a null one.
    std::shared_ptr<Data::SkillData> record =
        tower && index < 3 ? tower->Skill(index + 1)->Value() : std::make_shared<Data::SkillData>();
    _targets[static_cast<std::size_t>(index)]->SetDescription(
        record ? record : std::make_shared<Data::SkillData>(), Hero::SkillBox::Action{});
}

// Reads the held record, not a widget, because the layer that needs it has no target widgets. Slot
// 0 is Skill(1), and 0 means the slot is free.
std::uint32_t BoxSkillLayer::SlotId(int slot) const {
    const auto& tower = Tower();
    const auto skill = tower ? tower->Skill(slot + 1)->Value() : nullptr;
    return skill ? skill->ID() : 0;
}

// Both the take and the decline button end here, the decline with an index of -1.
void BoxSkillLayer::Send(std::uint32_t boxId, std::int32_t boxIndex, std::int32_t slot,
                         std::function<void()> success, std::function<void()> failure) {
    if (auto* rest = Rest())
        Tower::OpenSkillBox(*rest, boxId, boxIndex, slot, std::move(success), std::move(failure));
}

// ---- BoxRoleLayer ----

namespace {

// A card that cannot be drawn (a table row missing) is logged; the other cards still show.
void Describe(Supporters::SupporterBoxTavern* box, const std::shared_ptr<Data::SupporterData>& sd,
              std::function<void()> click) {
    // The handler reads the record's id, so sd must not be null; both callers test it first.
    try {
        box->SetDescription(sd, std::move(click));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("tower box: supporter " + std::to_string(sd->ID()) + ": " +
                                  e.what());
    }
}

}  // namespace

void BoxRoleLayer::Init(const std::vector<std::shared_ptr<Data::SupporterData>>& entries,
                        Box boxdata) {
    BeginInit(std::move(boxdata));
    Fill([&entries](Supporters::SupporterBoxTavern* box, std::size_t i) {
        const auto entry = EntryAt(entries, i);
        // A card without an entry is hidden and keeps its old contents. The frames are cleared for
        // the whole row here, and FinishInit then marks the chosen one.
        UI::Show(box, entry != nullptr);
        if (entry != nullptr)
            Describe(box, entry, [entry] { ShowSupporterDetail(entry); });
        UI::Show(SelectFrame(box), false);
    });
}

void BoxRoleLayer::DescribeTarget(int index) {
    const auto& tower = Tower();
    Supporters::SupporterBoxTavern* box = _targets[static_cast<std::size_t>(index)];
    const auto held = tower && index < 3 ? tower->Supporter(index + 1)->Value() : nullptr;
    // Hiding the card is also what makes TargetId report 0 for this slot.
    UI::Show(box, held != nullptr);
    if (held == nullptr)
        return;
    // The detail shows the supporter the slot holds at the time of the click.
    Describe(box, held, [index] {
        const auto& now = Tower();
        if (const auto value = now && index < 3 ? now->Supporter(index + 1)->Value() : nullptr)
            ShowSupporterDetail(value);
    });
}

// Zero means a free slot, as for skills; slot 0 is Supporter(1).
std::uint32_t BoxRoleLayer::SlotId(int slot) const {
    const auto& tower = Tower();
    const auto supporter = tower ? tower->Supporter(slot + 1)->Value() : nullptr;
    return supporter ? supporter->ID() : 0;
}

void BoxRoleLayer::Send(std::uint32_t boxId, std::int32_t boxIndex, std::int32_t slot,
                        std::function<void()> success, std::function<void()> failure) {
    if (auto* rest = Rest())
        Tower::OpenSupporterBox(*rest, boxId, boxIndex, slot, std::move(success),
                                std::move(failure));
}

// Static, so a card's click needs no layer. The supporter travels as the menu's parameter, and the
// callback then selects the view to show it in.
void BoxRoleLayer::ShowSupporterDetail(std::shared_ptr<Data::SupporterData> value) {
    auto* battle = UI::BattleMenuUIGroupManager::Instance();
    if (battle == nullptr)
        return;
    battle->StartCoroutine(battle->popMenuAsync<Supporters::SupporterDetailMenuLogic>(
        DetailMenuName, UI::MenuGroup::BattleMenu,
        [](Supporters::SupporterDetailMenuLogic* detail) {
            if (detail != nullptr)
                detail->ShowAsFirstGainWithPointAndRank();
        },
        true, UI::MenuBase::Param{std::move(value)}));
}

// ---- BoxAwardMenuLogic ----

BoxAwardMenuLogic* BoxAwardMenuLogic::Instance() {
    // Null before the first Init and once the menu has gone.
    return LastShown().Get();
}

namespace {

// Lets code that knows just the Data interface drop the cached menu. With no menu alive it returns
// early and leaves the menu group alone.
class BattleTower final : public Data::BattleTowerTargets {
public:
    void ClearBoxAwardMenu() override {
        if (BoxAwardMenuLogic::Instance() == nullptr)
            return;
        if (auto* battle = UI::BattleMenuUIGroupManager::Instance())
            battle->ClearCachedUI<BoxAwardMenuLogic>();
    }
};

}  // namespace

void BoxAwardMenuLogic::Install() {
    Data::BattleTowerTargets::Install(std::make_shared<BattleTower>());
}

// Binding happens here because the layers' Init methods walk the widget lists that Bind collects.
// A layer or label missing from the resource stays null, and the Open methods test for that.
void BoxAwardMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    _replacableAtf = UI::PartAt<BoxArtifactLayer>(root, "Layers/ReplacableAtf");
    _unreplacableAtf = UI::PartAt<BoxArtifactLayer>(root, "Layers/UnreplacableAtf");
    _replacableSkill = UI::PartAt<BoxSkillLayer>(root, "Layers/ReplacableSkill");
    _unreplacableSkill = UI::PartAt<BoxSkillLayer>(root, "Layers/UnreplacableSkill");
    _replacableRole = UI::PartAt<BoxRoleLayer>(root, "Layers/ReplacableRole");
    _unreplacableRole = UI::PartAt<BoxRoleLayer>(root, "Layers/UnreplacableRole");
    _runeLayer = UI::PartAt<BoxRuneLayer>(root, "Layers/Rune");
    _tip = UI::PartAt<platform::ui::UiLabel>(root, "Tip");
    // The element type is spelled out because the layers have different classes, from which no
    // common list type could be deduced.
    for (BoxLayer* layer : std::initializer_list<BoxLayer*>{
             _replacableAtf, _unreplacableAtf, _replacableSkill, _unreplacableSkill,
             _replacableRole, _unreplacableRole, _runeLayer}) {
        if (layer != nullptr)
            layer->Bind();
    }
    if (GameObject* back = root->Find("btnClose")) {
        BackButton = back;
        if (auto* button = back->GetComponent<platform::ui::UiButton>()) {
            platform::WeakRef<BoxAwardMenuLogic> self = this;
            // Closing this way sends no request, so the box is neither taken nor declined.
            button->SetOnClick([self] {
                if (self)
                    self->unpopMe(true);
            });
        }
    }
}

platform::Routine BoxAwardMenuLogic::Init() {
    // Comes first, since OnResponse and OnDeclined can reach the menu only through this reference.
    LastShown() = this;
    const auto& tower = Tower();
    if (!tower || tower->CachedTowerBoxes().empty()) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(NoBoxText));
        // The close runs as a routine of its own because this one still has to finish the base
        // opening, and the close waits for that.
        platform::RoutineRunner::Main().StartCoroutine(
            CloseOnceOpen(platform::WeakRef<BoxAwardMenuLogic>(this)));
        co_await UI::MenuBase::Init();
        co_return;
    }
    // Clears whatever an earlier opening left visible, so that just the layer picked below shows.
    HideAll();
    if (_tip != nullptr) {
        std::string reward;
        // The tip names what a decline earns: DeclineExpMinutes times the base reward. If that
        // cannot be worked out, the text is left without an amount and the menu still opens.
        try {
            reward = UI::MenuBaseExtensions::ToFormattedString(
                DeclineExpMinutes * Data::TowerOnHookCalculater::GetBaseTowerExpReward(*tower));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tower box: no experience to name: ") + e.what());
        }
        _tip->SetText(TranslationManager::FormatById(TipText, reward));
    }
    // One opening handles one box, the first in the cache; the check above guarantees there is
    // one. A null entry is read as type 0.
    _currentData = tower->CachedTowerBoxes().begin()->second;
    switch (static_cast<Config::TowerBoxType>(_currentData ? _currentData->RewardType() : 0)) {
        case Config::TowerBoxType::Weapon:
            OpenWeapen();
            break;
        case Config::TowerBoxType::Skill:
            OpenSkill();
            break;
        case Config::TowerBoxType::Rune:
            OpenRune();
            break;
        case Config::TowerBoxType::Supporter:
            OpenSupporter();
            break;
        default:
            break;
    }
    co_await UI::MenuBase::Init();
}

void BoxAwardMenuLogic::HideAll() {
    for (BoxLayer* layer : std::initializer_list<BoxLayer*>{
             _replacableAtf, _unreplacableAtf, _replacableSkill, _unreplacableSkill,
             _replacableRole, _unreplacableRole, _runeLayer}) {
        UI::Show(layer, false);
    }
}

void BoxAwardMenuLogic::ShowTip(bool shown) {
    UI::Show(_tip, shown);
}

// The tip about declining goes with the replaceable layer, where taking an offer costs the
// artifact now held.
void BoxAwardMenuLogic::OpenWeapen() {
    const auto& artifact = Tower()->Artifact()->Value();
    // Only the default weapon held (a character without any artifact record counts as holding
    // it): nothing is replaced.
    const bool onlyDefault = !artifact || artifact->ID() == Data::TowerReplyRules::DefaultWeaponID;
    BoxArtifactLayer* layer = onlyDefault ? _unreplacableAtf : _replacableAtf;
    ShowTip(!onlyDefault);
    if (layer == nullptr)
        return;
    UI::Show(layer, true);
    layer->Init(_currentData->Artifacts(), _currentData);
}

void BoxAwardMenuLogic::OpenSkill() {
    const auto& tower = Tower();
    // Only three held skills force a replacement. With slots 1 and 3 held, the other layer opens
    // and Check picks slot index 1, which is Skill(2).
    const bool full =
        tower->Skill(1)->Value() && tower->Skill(2)->Value() && tower->Skill(3)->Value();
    BoxSkillLayer* layer = full ? _replacableSkill : _unreplacableSkill;
    ShowTip(full);
    if (layer == nullptr)
        return;
    UI::Show(layer, true);
    layer->Init(_currentData->Skills(), _currentData);
}

void BoxAwardMenuLogic::OpenSupporter() {
    const auto& tower = Tower();
    // The same rule as for skills: one free slot is enough to open the layer without targets.
    const bool full = tower->Supporter(1)->Value() && tower->Supporter(2)->Value() &&
                      tower->Supporter(3)->Value();
    BoxRoleLayer* layer = full ? _replacableRole : _unreplacableRole;
    ShowTip(full);
    if (layer == nullptr)
        return;
    UI::Show(layer, true);
    layer->Init(_currentData->Supporters(), _currentData);
}

// A box may arrive before its runes are decided. Then the definition is requested first, and the
// layer opens from the response.
void BoxAwardMenuLogic::OpenRune() {
    if (!_currentData->Undefined()) {
        ShowRuneLayer();
        return;
    }
    // Shown once the definition has been copied into the box; a box gone by then shows nothing.
    ShowTip(false);
    auto* rest = Rest();
    if (rest == nullptr)
        return;
    platform::WeakRef<BoxAwardMenuLogic> self = this;
    // Held weakly so that the request does not keep a dropped box alive.
    std::weak_ptr<Data::TowerBoxData> asked = _currentData;
    Tower::DefineTowerBox(*rest, _currentData->Id(), [self, asked](const Data::TowerBoxProto&) {
        const auto box = asked.lock();
        // The menu may have been opened for another box in the meantime; a late answer for the
        // earlier one is then ignored.
        if (self && box && self->_currentData == box)
            self->ShowRuneLayer();
    });
}

// Reached directly for a defined box or from the response for one just defined. The tip is
// switched on here because OpenRune hides it while waiting.
void BoxAwardMenuLogic::ShowRuneLayer() {
    ShowTip(true);
    if (_runeLayer == nullptr)
        return;
    UI::Show(_runeLayer, true);
    _runeLayer->Init(_currentData->Runes(), _currentData);
}

}  // namespace Orvex::Tower
