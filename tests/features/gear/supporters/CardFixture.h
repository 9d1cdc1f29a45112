// The supporter cards' fixture: the menu framework's root and groups, the local server's sample
// supporter rows (a few edited for the cases), the tables combat power reads, owned supporters in
// the player's state, and a panel the cards are built on.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/gear/WordsTable.h"
#include "data/gear/GodWordsTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "platform/io/Files.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/UiPanel.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/popups/PopupFixture.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::Supporters::test {

// Gives each test a fresh, known world: the base fixture's menus, seams put back to their
// defaults, config tables loaded from samples, and an object to hang cards on. The support rows
// pass through JSON in memory, so a case can bend a field without touching the sample file. Tests
// then call Own to put supporters in the UserData singleton, build cards under Cards, and read
// them back through the ChildRef helpers. Derived fixtures must run this SetUp before they hook
// seams or load further tables, and this TearDown after their own cleanup.
class CardFixture : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Must precede any hook a derived fixture or test installs, since it would wipe them.
        SupporterCardSeams::Reset();
        auto rows = nlohmann::json::parse(
            platform::Files::ReadAllText(TestSupport::TableRows::SampleFile("Support")));
        auto& c = rows["Contents"];
        c["1001"]["UnlockDes"] = "NULL";  // quality 3
        c["1002"]["UnlockDes"] = "Null";  // quality 4
        c["1002"]["AtkType"] = 2;
        c["1003"]["UnlockDes"] = "酒馆招募";  // quality 3
        c["1003"]["AtkType"] = 0;
        c["1005"]["Ani"] = "../../Config/Secret";  // not one plain name
        // Loaded from the edited text, so the edits above have to come before this dump; the
        // tables below take their samples unchanged.
        Tables.Load<Config::SupportTable>(rows.dump());
        Tables.LoadSample<Config::SupportUpgradeTable>();
        Tables.LoadSample<Config::SupportEvolveTable>();
        Tables.LoadSample<Config::SupportArtifactTable>();
        Tables.LoadSample<Config::WordsTable>();
        Tables.LoadSample<Config::GodWordsTable>();
        Tables.LoadSample<Config::BuffsPropertyTable>();
        Tables.LoadSample<Config::BattlePointTable>();
        Tables.LoadSample<Config::SkillTable>();
        Tables.LoadSample<Config::PromotionConfigTable>();
        SupporterCardLayouts::RegisterPictures();
        Cards = platform::GameObject::Create("Cards", Root);
        Cards->AddComponent<platform::ui::UiPanel>()->SetDepth(10);
    }
    void TearDown() override {
        // Hooks may capture the fixture or a test's locals, so they go before those objects do.
        SupporterCardSeams::Reset();
        PopupFixture::TearDown();
    }

    // An owned supporter following its experience, as the store holds one.
    static std::shared_ptr<Data::SupporterData> Own(std::uint32_t id, std::uint32_t skillLevel = 1,
                                                    std::uint32_t exp = 0) {
        Data::UserData& user = Data::UserData::Instance();
        auto s = std::make_shared<Data::SupporterData>();
        s->SetID(id);
        s->SkillLevel()->SetValue(skillLevel);
        s->Exp()->SetValue(exp);
        user.Supporters()->Add(s);
        // Started last, with the starting values set and the supporter already in the list. The
        // subscriptions go into the user's own bag, not the fixture's.
        s->StartSubscribe(*user.SupporterDisposables());
        return s;
    }

    // Looks the reference up from the card's object; the card must not be null, but the result may
    // be, as both helpers below allow for.
    template <class Card, class T>
    static T* Part(Card* card, const platform::ui::ChildRef<T>& ref) {
        return ref.Get(card->GetGameObject());
    }
    template <class Card>
    static std::string TextOf(Card* card,
                              const platform::ui::ChildRef<platform::ui::UiLabel>& ref) {
        // The marker keeps a missing label apart from one whose text is empty.
        auto* label = Part(card, ref);
        return label ? label->Text() : "<none>";
    }
    template <class Card>
    static bool Shown(Card* card, const platform::ui::ChildRef<platform::GameObject>& ref) {
        // False for a missing object as well as a hidden one.
        auto* go = Part(card, ref);
        return go && go->ActiveSelf();
    }

    platform::GameObject* Cards = nullptr;
};

}  // namespace Orvex::Supporters::test
