/*
 * Shows one artifact in a detail panel and lets the player upgrade, lock or take it off. The menu
 * unpacks the wrapper from its parameter and hands it to the panel's Init, which wires the buttons
 * and subscribes to the piece's lock state and level. Each level value redraws the skill,
 * attributes and target stars, then picks the copy an upgrade would consume. Buttons only send
 * requests; the lock and level looks change when the piece's properties do, while taking off also
 * publishes a message at once.
 */
#include "features/gear/artifacts/SupporterArtifactDetail.h"

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "Configs/SupportArtifact.pb.h"
#include "data/gear/EquipSupporterArtifactMsg.h"
#include "data/gear/SupportTable.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "state/records/SupporterData.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::Artifacts {
namespace {

using platform::GameObject;
using platform::ui::UiTools;

template <class T>
void CopyList(std::vector<platform::ui::ChildRef<T>>& to,
              const std::vector<platform::ui::ChildRef<T>>& from, const GameObject* source) {
    to = Flint::ChildRefList<T>::Copy(from, source);
}

// Logs a missing client and returns null, so each caller tests the result and sends nothing
// without one.
Net::OXRestClient* Rest() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        Flint::FlintLog::LogError("supporter artifact detail: no request client",
                                  Flint::FlintLogType::UI);
    return rest;
}

}  // namespace

// Neither the shown piece nor its watches are copied, so a clone has to get its own Init.
SupporterArtifactDetail::SupporterArtifactDetail(const SupporterArtifactDetail& other)
    : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    _box.CopyFrom(other._box, source);
    _selectedArtifact.CopyFrom(other._selectedArtifact, source);
    _btnUpgrade.CopyFrom(other._btnUpgrade, source);
    _btnLock.CopyFrom(other._btnLock, source);
    _btnUnequip.CopyFrom(other._btnUnequip, source);
    _story.CopyFrom(other._story, source);
    _artifactCount.CopyFrom(other._artifactCount, source);
    CopyList(_attrDes, other._attrDes, source);
    CopyList(_attrNum, other._attrNum, source);
    _skillUpgrade.CopyFrom(other._skillUpgrade, source);
    _locked.CopyFrom(other._locked, source);
    _unlocked.CopyFrom(other._unlocked, source);
    _skill.CopyFrom(other._skill, source);
    CopyList(_targetStars, other._targetStars, source);
    _user.CopyFrom(other._user, source);
    CopyList(_hideWhenFirstGain, other._hideWhenFirstGain, source);
    CopyList(_showWhenBuildSuccess, other._showWhenBuildSuccess, source);
    _grid.CopyFrom(other._grid, source);
}

SupporterArtifactDetail::~SupporterArtifactDetail() {
    _observers.Dispose();
}

void SupporterArtifactDetail::OnDestroy() {
    _observers.Dispose();
}

void SupporterArtifactDetail::Init(std::shared_ptr<Data::SupporterArtifactDataForUI> sd) {
    // A reused panel must not follow the previous piece.
    _observers.Clear();
    // Stored before the subscriptions below, because the level watch runs OnLevelChange and
    // SelectArtifact, which read it.
    _sd = std::move(sd);
    _selectedArtifactId = 0;
    const GameObject* root = GetGameObject();
    if (!_sd || !_sd->Data() || !_sd->Cfg()) {
        Flint::FlintLog::LogError("supporter artifact detail: no piece of a known kind to show",
                                  Flint::FlintLogType::UI);
        return;
    }
    const auto piece = _sd->Data();
    const auto& kind = *_sd->Cfg();
    platform::WeakRef<SupporterArtifactDetail> self = this;
    if (auto* upgrade = _btnUpgrade.Get(root)) {
        // The target's ID is fixed here, but the copy to consume is read at the press, since
        // SelectArtifact picks again after every level change. An ID of 0 means there is no copy,
        // and nothing is sent.
        upgrade->SetOnClick([self, id = piece->ID()] {
            if (!self || self->_selectedArtifactId == 0)
                return;
            if (auto* rest = Rest())
                Artifacts::UpgradeSupporterArtifact(*rest, id, {self->_selectedArtifactId});
        });
    }
    if (auto* lock = _btnLock.Get(root)) {
        // Reads the lock state at the press and requests its opposite, so the same action serves
        // for locking and unlocking.
        lock->SetOnClick([piece] {
            if (auto* rest = Rest())
                Artifacts::LockSupporterArtifact(*rest, piece->ID(), !piece->Locked()->Value());
        });
    }
    if (auto* story = _story.Get(root))
        story->SetText(UI::KZExtensions::WithLineBreaks(kind.des()));
    _observers.Add(piece->Locked()->Subscribe([self](bool locked) {
        if (!self)
            return;
        UiTools::SetActive(self->_locked.Get(self->GetGameObject()), locked);
        UiTools::SetActive(self->_unlocked.Get(self->GetGameObject()), !locked);
    }));
    // Subscribing delivers the current level straight away, which is what first fills the skill,
    // attributes, stars and upgrade button; Init makes no separate call for them.
    _observers.Add(piece->Level()->Subscribe([self](std::uint32_t level) {
        if (self)
            self->OnLevelChange(level);
    }));
    // Both cards follow the shown piece itself, not the copy picked by SelectArtifact, and the
    // empty function leaves them without a press action.
    for (auto* card : {_box.Get(root), _selectedArtifact.Get(root)}) {
        if (card)
            card->SetDescription(piece, {});
    }

    // Stays 0 when the piece isn't worn or no supporter of the player holds it in the kind's slot;
    // the button and TakeOff depend on this.
    std::uint32_t wearer = 0;
    std::string portrait;
    if (_sd->InBattle()) {
        for (const auto& s : *Data::UserData::Instance().Supporters()) {
            if (s && s->GetArtifactBySlot(kind.slot()) == piece->ID()) {
                wearer = s->ID();
                const auto supporters = Config::SupportTable::Instance();
                if (supporters && supporters->Contents().Find(wearer))
                    portrait = supporters->GetSupporterConfigById(wearer).ani();
                break;
            }
        }
    }
    if (auto* user = _user.Get(root)) {
        user->GetGameObject()->SetActive(_sd->InBattle());
        user->SetSpriteName(portrait);
    }
    if (auto* unequip = _btnUnequip.Get(root)) {
        // A piece no supporter of the player wears has nothing to take off: its button, without
        // an action, does not show.
        unequip->GetGameObject()->SetActive(_sd->InBattle() && wearer != 0);
        if (_sd->InBattle())
            unequip->SetOnClick([self, wearer, slot = kind.slot()] {
                if (self && wearer != 0)
                    self->TakeOff(wearer, slot);
            });
        else
            unequip->SetOnClick({});
    }
    if (auto* grid = _grid.Get(root))
        grid->Reposition();
}

// Artifact ID 0 in the request and in the message stands for an emptied slot. After unpopMe only
// the by-value parameters are used, so the message does not depend on the panel still being there.
void SupporterArtifactDetail::TakeOff(std::uint32_t wearer, std::uint32_t slot) {
    if (auto* rest = Rest())
        Artifacts::RequestEquipSupporterArtifact(*rest, wearer, 0, slot);
    if (auto* menu = GetComponentInParent<SupporterArtifactDetailMenu>(true))
        menu->unpopMe();
    // At once: the screens need not wait for the server to show the slot empty.
    platform::rx::MessageBroker::Default().Publish(
        Data::EquipSupporterArtifactMsg{wearer, 0, slot});
}

void SupporterArtifactDetail::OnLevelChange(std::uint32_t level) {
    if (!_sd || !_sd->Cfg())
        return;
    const GameObject* root = GetGameObject();
    const auto& kind = *_sd->Cfg();
    ShowArtifactSkill(kind, level, _skill.Get(root), nullptr);
    ShowArtifactAttributes(kind, level,
                           Flint::ChildRefList<platform::ui::UiLabel>::Live(_attrDes, root),
                           Flint::ChildRefList<platform::ui::UiLabel>::Live(_attrNum, root));
    if (level < static_cast<std::uint32_t>(kMaxOfferedLevel)) {
        const auto stars = Flint::ChildRefList<platform::ui::UiSprite>::Live(_targetStars, root);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // Shows the level an upgrade would reach: at level 3, indexes 0 to 3 pass i < 4, so
            // four stars take "imgStar_1" and the rest "imgStar_2". From kMaxOfferedLevel on, the
            // upgrade part is hidden instead.
            stars[i]->GetGameObject()->SetActive(true);
            stars[i]->SetSpriteName(i < level + 1 ? "imgStar_1" : "imgStar_2");
        }
    } else {
        ShowStory();
    }
    SelectArtifact();
}

// Counts the copies an upgrade may consume: same EID, level 1, neither worn nor locked, and not
// the shown piece. With three of them the label reads "3/1" and the first in the cache's order is
// picked; with none it reads "0/1", the ID stays 0 and the button is disabled. The shown piece
// must be set, as it is dereferenced without a test.
void SupporterArtifactDetail::SelectArtifact() {
    std::size_t usable = 0;
    _selectedArtifactId = 0;
    const auto& shown = *_sd->Data();
    for (const auto& [id, w] : Data::UserData::Instance().CachedSupporterArtifacts()) {
        if (!w || !w->Data() || w->InBattle())
            continue;
        const auto& piece = *w->Data();
        if (piece.EID() != shown.EID() || piece.GetLevel() != 1 || id == shown.ID() ||
            piece.Locked()->Value())
            continue;
        if (usable++ == 0)
            _selectedArtifactId = id;
    }
    const GameObject* root = GetGameObject();
    if (auto* count = _artifactCount.Get(root))
        count->SetText(std::to_string(usable) + "/1");
    if (auto* upgrade = _btnUpgrade.Get(root))
        upgrade->SetIsEnabled(usable > 0);
}

// Call it after Init, which sets the visibility of the portrait and the take-off button itself and
// could show a listed object again.
void SupporterArtifactDetail::ShowAsFirstGain() {
    for (auto* go : Flint::ChildRefList<GameObject>::Live(_hideWhenFirstGain, GetGameObject()))
        go->SetActive(false);
}

void SupporterArtifactDetail::ShowAsBuildSuccess() {
    for (auto* go : Flint::ChildRefList<GameObject>::Live(_showWhenBuildSuccess, GetGameObject()))
        go->SetActive(true);
}

void SupporterArtifactDetail::ShowStory() {
    UiTools::SetActive(_skillUpgrade.Get(GetGameObject()), false);
}

SupporterArtifactDetailMenu::SupporterArtifactDetailMenu(const SupporterArtifactDetailMenu& other)
    : UI::MenuBase(other) {
    const GameObject* source = other.GetGameObject();
    _detail.CopyFrom(other._detail, source);
    _btnClose.CopyFrom(other._btnClose, source);
}

platform::Routine SupporterArtifactDetailMenu::Init(Param param) {
    const GameObject* root = GetGameObject();
    platform::WeakRef<SupporterArtifactDetailMenu> self = this;
    // Wired before the parameter is examined, so the menu can be closed even when there is no
    // piece to show.
    if (auto* close = _btnClose.Get(root)) {
        close->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    }
    std::shared_ptr<Data::SupporterArtifactDataForUI> shown;
    if (!param.empty()) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
        // match exactly: a raw pointer or a shared pointer to const counts as no wrapper.
        if (const auto* w =
                std::any_cast<std::shared_ptr<Data::SupporterArtifactDataForUI>>(&param[0]))
            shown = *w;
    }
    if (!shown)
        Flint::FlintLog::LogError(
            "SupporterArtifactDetailMenu: the parameter is no supporter artifact wrapper",
            Flint::FlintLogType::UI);
    // Called even without a wrapper, so that the panel drops its watches on the previous piece.
    if (auto* detail = _detail.Get(root))
        detail->Init(shown);
    // Opening the detail counts as seeing the piece; the red point is cleared by EID, so for the
    // kind and not for this one piece.
    if (shown && shown->Data())
        Data::UserData::Instance().CancelNewSupporterArtifactRedPoint(shown->Data()->EID());
    co_await UI::MenuBase::Init();
}

void SupporterArtifactDetailMenu::ShowAsFirstGain() {
    if (auto* detail = _detail.Get(GetGameObject()))
        detail->ShowAsFirstGain();
}

void SupporterArtifactDetailMenu::ShowAsBuildSuccess() {
    if (auto* detail = _detail.Get(GetGameObject()))
        detail->ShowAsBuildSuccess();
}

}  // namespace Orvex::Artifacts
