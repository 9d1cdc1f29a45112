// The guild boss screens' test base: the social local server with the full client, a global menu
// group for the dialogs and the loadout chooser, the popups, the guild targets and the guild and
// guild boss resources; the shared guild state is dropped around each test.
#pragma once

#include "features/social/guild/boss/GuildBossLayout.h"
#include "features/social/guild/boss/GuildBossMenuLayer.h"
#include "features/social/guild/boss/GuildBossRequests.h"
#include "features/social/guild/raid/GuildRaidManager.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuLayout.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "features/social/guild/records/GuildTargets.h"
#include "features/social/SocialServerFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/PopupMenus.h"

namespace Orvex::Guild::test {

class GuildBossFixture : public Social::test::SocialServer {
protected:
    void SetUp() override {
        SocialServer::SetUp();
        platform::GameObject* root =
            main->GetGameObject()->GetTransform()->Parent()->GetGameObject();
        platform::GameObject* groupRoot = platform::GameObject::Create("GlobalMenuGroupRoot", root);
        platform::GameObject::Create("GlobalMenuGroup", root)
            ->AddComponent<UI::GlobalMenuUIGroupManager>()
            ->GroupRoot = groupRoot->GetTransform();
        UI::PopupMenus::RegisterAll();
        GuildTargets::Install();
        GuildMenuLayout::Install();
        GuildBossLayout::Install();
        GuildMenuLayer::ResetForLogout();
        GuildInfoFetch::Reset();
        GuildBossMenuLayer::ResourceItemId() = 0;
        SignIn();
    }
    // The scene's raid manager, whose joins only count in `joins` (no socket).
    GuildRaidManager* RaidManagerCounting(int& joins) {
        auto* raid =
            platform::GameObject::Create("GuildRaidManager")->AddComponent<GuildRaidManager>();
        raid->Net = {};
        raid->Net.Join = [&joins](auto, auto) { ++joins; };
        return raid;
    }
    void TearDown() override {
        GuildMenuLayer::ResetForLogout();
        GuildInfoFetch::Reset();
        SocialServer::TearDown();
    }
};

}  // namespace Orvex::Guild::test
