/*
 * Presents one supporter and plays its voice until a tap. ShowSupporterDraw has to come before
 * Play: it starts the portrait load, sets the texts and stores the voice that Play starts and
 * OnCancel stops. The load in progress is held in _load, which is disposed before the next load
 * and on destruction.
 */
#include "features/shop/draw/SupporterFirstGainDraw.h"

#include <memory>

#include "data/gear/SupportTable.h"
#include "features/shop/draw/DrawResources.h"
#include "features/shop/draw/DrawSeams.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Draw {

// The load in progress is not copied, so the copy starts with an empty _load.
SupporterFirstGainDraw::SupporterFirstGainDraw(const SupporterFirstGainDraw& other)
    : ProcedureBase(other), _timeBeforeCanClick(other._timeBeforeCanClick), _voice(other._voice) {
    const platform::GameObject* source = other.GetGameObject();
    _supporterDraw.CopyFrom(other._supporterDraw, source);
    _name.CopyFrom(other._name, source);
    _dialog.CopyFrom(other._dialog, source);
}

void SupporterFirstGainDraw::ShowSupporterDraw(const Config::OneSupporter& config) {
    const auto table = DrawResources::Loaded<Config::SupportTable>("supporter");
    // While Ar() is open no portrait load is started here, but the texts and the voice are set all
    // the same.
    if (!DrawSeams::Ar().IsOpen()) {
        _load.Dispose();
        _load = DrawResources::LoadModel(
            this, Config::SupportTable::GetDrawAni(config), _supporterDraw.Get(GetGameObject()),
            [](const platform::Prefab& model, platform::GameObject* holder) {
                // Emptying the holder first keeps portraits from piling up when another supporter
                // is shown.
                DrawResources::EmptyHolder(holder);
                DrawResources::PlaceModel(model, holder);
            });
    }
    if (auto* name = _name.Get(GetGameObject()))
        name->SetText(table->GetName(config));
    // The line is a term of the supporter table, as the name is.
    if (auto* dialog = _dialog.Get(GetGameObject()))
        dialog->SetText(table->GetTranslation(config.first()));
    _voice = config.vo1();
}

platform::Routine SupporterFirstGainDraw::Play() {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlayVoice(_voice);
    co_await ShowUntilTap(_timeBeforeCanClick);
}

// Hiding the object is not done here; ShowUntilTap does it once its wait has ended.
void SupporterFirstGainDraw::OnCancel() {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopVoice(_voice);
    DrawResources::EmptyHolder(_supporterDraw.Get(GetGameObject()));
}

void SupporterFirstGainDraw::Revert() {
    GetGameObject()->SetActive(false);
}

void SupporterFirstGainDraw::OnDestroy() {
    _load.Dispose();
}

}  // namespace Orvex::Draw
