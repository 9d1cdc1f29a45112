/*
 * Switches the smithy's build tab between the material step and the progress view, driven by the
 * player's build record. Init wires the buttons and stock boxes and subscribes to the record; each
 * value received goes to Show, which picks the view and stores the matching state. ReportState
 * hands that state to the SmithyHost above, either from Show when the tab is visible or from
 * OnEnable when it is opened later.
 */
#include "features/gear/artifacts/BuildArtifactMenu.h"

#include "DataStructs/UserData.pb.h"
#include "data/gear/SupportArtifactTable.h"
#include "features/gear/artifacts/ArtifactHandBook.h"
#include "features/gear/artifacts/BuildList.h"
#include "features/gear/artifacts/SetBuildMaterial.h"
#include "features/gear/artifacts/ShowBuildProgress.h"
#include "features/gear/artifacts/SmithyHost.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RedPointCondition.h"
#include "ui/menu/MenuSeams.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Artifacts {
using Data::UserData;

void BuildArtifactMenu::CheckUnfinishedGuide() {
    UI::MenuSeams::Call("CheckUnfinishedGuide", UI::MenuSeams::Current().CheckUnfinishedGuide);
}

// The build subscription is not copied, so a clone follows the build record only after its own
// Init.
BuildArtifactMenu::BuildArtifactMenu(const BuildArtifactMenu& other)
    : Flint::FlintBehaviour(other), _state(other._state) {
    const platform::GameObject* source = other.GetGameObject();
    for (std::size_t i = 0; i < _material.size(); ++i)
        _material[i].CopyFrom(other._material[i], source);
    _setMaterial.CopyFrom(other._setMaterial, source);
    _buildProgress.CopyFrom(other._buildProgress, source);
    _buildList.CopyFrom(other._buildList, source);
    _btnBuildList.CopyFrom(other._btnBuildList, source);
    _btnBook.CopyFrom(other._btnBook, source);
    _artifactBook.CopyFrom(other._artifactBook, source);
}

BuildArtifactMenu::~BuildArtifactMenu() {
    _buildSub.Dispose();
}

void BuildArtifactMenu::OnDestroy() {
    _buildSub.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

void BuildArtifactMenu::Init() {
    const platform::GameObject* root = GetGameObject();
    platform::WeakRef<BuildArtifactMenu> self = this;
    // The handlers hold the menu weakly and look the child up at click time, so a click after the
    // menu is gone does nothing.
    if (auto* open = _btnBuildList.Get(root))
        open->SetOnClick([self] {
            if (self)
                if (auto* list = self->_buildList.Get(self->GetGameObject()))
                    list->GetGameObject()->SetActive(true);
        });
    if (auto* book = _btnBook.Get(root))
        book->SetOnClick([self] {
            if (self)
                if (auto* handbook = self->_artifactBook.Get(self->GetGameObject()))
                    handbook->Show();
        });
    UserData& user = UserData::Instance();
    for (std::size_t i = 0; i < _material.size(); ++i) {
        // Box i shows item MATERIAL_A_ID + i (the third box shows MATERIAL_A_ID + 2), so the four
        // material ids must stay consecutive and in box order.
        if (auto* box = _material[i].Get(root))
            box->SetDescription(user.GetItemSafely(Config::SupportArtifactTable::MATERIAL_A_ID +
                                                   static_cast<std::uint32_t>(i)),
                                true);
    }
    if (auto* material = _setMaterial.Get(root))
        material->Init();
    if (auto* progress = _buildProgress.Get(root))
        progress->Init();
    // Dropping the old subscription first keeps a repeated Init from running Show twice per
    // change. Subscribing comes last, so both views have been initialised before Show uses them.
    _buildSub.Dispose();
    _buildSub = user.ArtifactBuild()->Subscribe(
        [self](const std::shared_ptr<Data::ArtifactBuildProto>& build) {
            if (self)
                self->Show(build);
        });
}

void BuildArtifactMenu::Show(const std::shared_ptr<Data::ArtifactBuildProto>& data) {
    const platform::GameObject* root = GetGameObject();
    auto* material = _setMaterial.Get(root);
    auto* progress = _buildProgress.Get(root);
    // The null test must come first, as isgot is read through the pointer. A record with isgot
    // false gives step = false: progress view, state 5.
    const bool step = !data || data->isgot();
    if (material)
        material->GetGameObject()->SetActive(step);
    if (progress)
        progress->GetGameObject()->SetActive(!step);
    if (step) {
        if (material)
            material->Show();
        _state = kStateMaterial;
    } else {
        if (progress)
            progress->Show();
        _state = kStateBuilding;
    }
    // A hidden tab just keeps the new state; OnEnable reports it at the next opening.
    if (GetGameObject()->ActiveInHierarchy())
        ReportState();
}

void BuildArtifactMenu::ReportState() {
    if (auto* host = GetGameObject()->GetComponentInParent<SmithyHost>(true))
        host->SetBuildState(_state);
    CheckUnfinishedGuide();
}

void BuildArtifactMenu::OnEnable() {
    ReportState();
    UserData& user = UserData::Instance();
    // A missing flag, a null subject and an already cleared flag are all passed over, so the red
    // point update runs only when there was something to acknowledge.
    const auto flag = user.RedPointSubjects().find(Data::RedPointCondition::Smithy_Build_New);
    if (flag != user.RedPointSubjects().end() && flag->second && flag->second->Value()) {
        flag->second->SetValue(false);
        user.UpdateBClassRedpoint({Data::RedPointCondition::Smithy_Build_New});
    }
}

}  // namespace Orvex::Artifacts
