/*
 * Fills the map loading screen: Start launches one routine that shows a random drawing with its
 * labels, and the overrides replace the base class's tip and dots with table tips and a
 * percentage. OnProgress feeds both the inherited bar and the stored value that the text routine
 * reads on its next round.
 */
#include "app/MapLoadingMenu.h"

#include <algorithm>
#include <cctype>

#include "Configs/LoadingConfig.pb.h"
#include "app/AppText.h"
#include "data/core/LoadingConfigTable.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ResourceRequest.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::App {

namespace {

bool Blank(const std::string& text) {
    // An empty text counts as blank as well, because all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

void ShowLabel(platform::ui::UiLabel* label, const std::string& text) {
    if (label == nullptr)
        return;
    label->SetText(text);
    // A blank text hides the whole label object, and a later text brings it back.
    label->GetGameObject()->SetActive(!Blank(text));
}

}  // namespace

void MapLoadingMenu::Start() {
    StartCoroutine(Init());
}

platform::Routine MapLoadingMenu::Init() {
    co_await ShowSupporterDraw();
}

platform::Routine MapLoadingMenu::ShowSupporterDraw() {
    auto table = Orvex::Config::LoadingConfigTable::Instance();
    const auto* entry = table ? table->RandomSupporterDraw() : nullptr;
    // Without a table or an entry the screen simply goes without a drawing; tips and progress run
    // in their own routines.
    if (entry == nullptr)
        co_return;
    ShowLabel(_name.Get(), table->GetTranslation(entry->supportername()));
    ShowLabel(_cv.Get(), table->GetTranslation(entry->cv()));
    auto request = platform::Resources::LoadAsync("PrefabsForUI/" + entry->name());
    co_await platform::AsyncOperation::Wait(request);
    auto prefab = std::dynamic_pointer_cast<platform::Prefab>(request->Asset());
    // Looked up after the wait, because the container may have been destroyed while the prefab
    // loaded.
    platform::GameObject* parent = _supporterDraw.Get();
    if (!prefab || parent == nullptr)
        co_return;
    platform::GameObject* draw = prefab->Instantiate(parent);
    if (draw == nullptr)
        co_return;
    draw->GetTransform()->SetLocalPosition({entry->xposition(), entry->yposition(), 0});
    draw->GetTransform()->SetLocalScale({entry->size(), entry->size(), entry->size()});
    _draw = draw;
}

platform::Routine MapLoadingMenu::ShowTips() {
    for (;;) {
        auto table = Orvex::Config::LoadingConfigTable::Instance();
        if (auto* tips = Tips.Get(); tips != nullptr && table)
            tips->SetText(table->RandomTips());
        co_await platform::WaitForSeconds{5.0f};
    }
}

platform::Routine MapLoadingMenu::ShowLoadingText() {
    auto* label = LoadingText.Get();
    if (label == nullptr)
        co_return;
    label->SetText(AppText::Get(LoadingTextId, "加载中"));
    const std::string stem = label->Text();
    for (;;) {
        if ((label = LoadingText.Get()) == nullptr)
            co_return;
        // A progress of 0.42 reads as the loading text followed by (42%).
        label->SetText(platform::SafeFormat("{0}({1:0%})", stem, _progress));
        co_await platform::WaitForSeconds{0.2f};
    }
}

void MapLoadingMenu::OnProgress(float progress) {
    LoadingMenuLogic::OnProgress(progress);
    // Only the percentage is limited to 0 to 100; the base class has already received the value as
    // reported.
    _progress = std::clamp(progress, 0.0f, 1.0f);
}

void MapLoadingMenu::unpopMe() {
    // The drawing goes first, then the base class destroys the screen itself.
    if (auto* draw = _draw.Get())
        platform::GameObject::Destroy(draw);
    _draw.Reset();
    LoadingMenuLogic::unpopMe();
}

}  // namespace Orvex::App
