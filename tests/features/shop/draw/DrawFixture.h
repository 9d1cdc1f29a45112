// What the draw tests share: the draw sounds and the sample supporters' voices in a clip catalogue
// of their own, the tap cancellers started afresh, results built by kind, and the fixture of the
// draw screens' pieces on the menu framework with the sample supporter, artifact and item rows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "DataStructs/UserData.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "features/shop/draw/DrawSeams.h"
#include "features/shop/draw/ProcedureBase.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioSource.h"
#include "framework/CancellerHelper.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/ui/UiPanel.h"
#include "support/CheckoutPaths.h"
#include "ui/popups/PopupFixture.h"

namespace Orvex::Draw::test {

// A data folder whose clip catalogue holds the client's effects and the voices "vo_<id>_1" of the
// sample supporters 1001 to 1008 (2 s each).
class DrawClips {
public:
    DrawClips()
        : folder_(std::filesystem::temp_directory_path() /
                  ("draw_clips_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "clips");
        auto clips = nlohmann::json::parse(
            platform::Files::ReadAllText(::TestSupport::SourceDir() + "/assets/clips/clips.json"));
        for (int id = 1001; id <= 1008; ++id)
            clips["clips"].push_back(
                {{"path", "music/voice/vo_" + std::to_string(id) + "_1"}, {"length", 2.0}});
        platform::Files::WriteAllText(folder_ / "clips" / "clips.json", clips.dump());
    }
    ~DrawClips() {
        platform::Paths::SetDataPath({});
        platform::AudioClipCatalog::Reload();
        std::filesystem::remove_all(folder_);
    }
    // Points the catalogue here and makes the scene's audio manager.
    Flint::AudioManager* Use() const {
        platform::Paths::SetDataPath(folder_);
        platform::AudioClipCatalog::Reload();
        return platform::GameObject::Create("Audio")->AddComponent<Flint::AudioManager>();
    }

private:
    std::filesystem::path folder_;
};

// Every draw canceller used up, so the next Current of each is fresh.
inline void ResetCancellers() {
    using Type = Flint::CancellerHelper::CancellerType;
    for (Type type : {Type::SupporterDrawAnim, Type::TenSupporterDraw, Type::SupporterDrawCircle})
        Flint::CancellerHelper::Current(type)->Cancel();
}

inline std::vector<std::string> Clips(platform::AudioEvent event = platform::AudioEvent::Play) {
    return platform::AudioPlayLog::Clips(event);
}

// Results as the server writes them.
inline Message::DrawRewardMsg NewSupporter(std::uint32_t id, std::uint32_t level = 1) {
    Message::DrawRewardMsg r;
    r.mutable_supporter()->set_id(id);
    r.mutable_supporter()->set_level(level);
    return r;
}
inline Message::DrawRewardMsg Surplus(std::uint32_t id, std::int32_t count) {
    Message::DrawRewardMsg r;
    r.mutable_superfluoussupporter()->set_id(id);
    r.mutable_superfluoussupporter()->set_count(count);
    return r;
}
inline Message::DrawRewardMsg Artifact(std::uint32_t id, std::uint32_t eid, bool isNew,
                                       std::uint32_t level = 1) {
    Message::DrawRewardMsg r;
    auto* a = r.mutable_supporterartifact();
    a->set_id(id);
    a->set_eid(eid);
    a->set_level(level);
    a->set_isnew(isNew);
    return r;
}
inline Message::DrawRewardMsg ItemResult(std::uint32_t id, std::int64_t total, std::int64_t drawn) {
    Message::DrawRewardMsg r;
    r.mutable_item()->set_id(id);
    r.mutable_item()->set_count(total);
    r.mutable_rewarditem()->set_id(id);
    r.mutable_rewarditem()->set_count(drawn);
    return r;
}

// A model resource "PrefabsForUI/<name>": one child named "Figure".
inline void RegisterModel(const std::string& name) {
    platform::Resources::RegisterPrefab("PrefabsForUI/" + name, [](platform::GameObject& root) {
        platform::GameObject::Create("Figure", &root);
    });
}

// The menu framework, the sample supporter, artifact and item rows, the draw sounds, and a panel
// the pieces are built on; seams and cancellers start afresh.
class DrawUiTest : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        DrawSeams::Reset();
        ResetCancellers();
        Tables.LoadSample<Config::ItemTable>();
        Tables.LoadSample<Config::SupportTable>();
        Tables.LoadSample<Config::SupportArtifactTable>();
        Supporters::SupporterCardLayouts::RegisterPictures();
        Audio = clips.Use();
        Step();  // the often-played sound loads
        platform::AudioPlayLog::Clear();
        Screen = platform::GameObject::Create("Draw", Root);
        Screen->AddComponent<platform::ui::UiPanel>()->SetDepth(10);
    }
    void TearDown() override {
        ResetCancellers();
        DrawSeams::Reset();
        PopupFixture::TearDown();
    }

    // The draw menu's tap: it cancels the reveal's tap canceller.
    static void Tap() { ProcedureBase::Tap(); }
    static bool Shown(const platform::GameObject* go) { return go && go->ActiveSelf(); }

    DrawClips clips;
    Flint::AudioManager* Audio = nullptr;
    platform::GameObject* Screen = nullptr;
};

}  // namespace Orvex::Draw::test
