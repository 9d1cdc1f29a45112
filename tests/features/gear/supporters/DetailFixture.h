// The supporter detail's fixture: the cards' fixture with the three experience potions in the item
// table, the skill widget's seams recorded per widget, the detail menu registered, and helpers
// for potion stacks and an owned supporter at an evolution level.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "CardFixture.h"
#include "data/core/ItemTable.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "state/model/ItemData.h"
#include "ui/popups/PopupFixture.h"

namespace Orvex::Supporters::test {

// Adds what the detail menu needs on top of the card tables, and turns calls meant for skill
// widgets into data a test can read. Two seams write into the skills map, keyed by the widget's
// object, so a test looks up the widget and compares id, level, lock state and hint. The hooks
// capture this fixture, and the inherited TearDown resets them. Potions and supporters go straight
// into the UserData singleton.
class DetailFixture : public CardFixture {
protected:
    // The last values a widget was given. A widget that got a description but no lock call reads
    // as enabled with an empty hint.
    struct Skill {
        std::uint32_t id = 0;
        std::uint32_t level = 0;
        bool enabled = true;
        std::string hint;
    };

    void SetUp() override {
        CardFixture::SetUp();
        auto items = nlohmann::json::parse(UI::test::kItemRows);
        // Gives ids 105001 to 105003 with ranks 2 to 4: for i = 2, id 105002 has rank 3. They are
        // added to the shared item rows, which stay loaded.
        for (int i = 1; i <= 3; ++i)
            items["Contents"][std::to_string(105000 + i)] = {
                {"Name", "经验药水" + std::to_string(i)},
                {"Ani", "ExpPotion"},
                {"Type", 6},
                {"Rank", i + 1}};
        Tables.Load<Config::ItemTable>(items.dump());
        auto& seams = SupporterCardSeams::Current();
        // Indexing creates the entry on the first call, so the two hooks may arrive in either
        // order and fill the same record.
        seams.SkillBoxSetDescription = [this](platform::GameObject* widget, std::uint32_t id,
                                              std::uint32_t level) {
            skills[widget].id = id;
            skills[widget].level = level;
        };
        seams.SkillBoxSetEnabled = [this](platform::GameObject* widget, bool enabled,
                                          const std::string& hint) {
            skills[widget].enabled = enabled;
            skills[widget].hint = hint;
        };
        RegisterSupporterDetailMenu();
    }

    static void Hold(std::uint32_t itemId, std::int64_t count) {
        // Sets the stack to this count rather than adding to it.
        Data::UserData::Instance().GetItemSafely(itemId)->Count()->SetValue(count);
    }
    static std::int64_t Held(std::uint32_t itemId) {
        return Data::UserData::Instance().GetItemCount(itemId);
    }
    static std::shared_ptr<Data::SupporterData> OwnAt(std::uint32_t id, std::uint32_t level,
                                                      std::uint32_t exp,
                                                      std::uint32_t skillLevel = 1) {
        auto s = Own(id, skillLevel, exp);
        // Written after Own has set the experience and subscribed, so the given evolution level is
        // the last write.
        s->Level()->SetValue(level);
        return s;
    }
    static std::string Text(platform::GameObject* root, const std::string& path) {
        platform::GameObject* go = root->Find(path);
        // A wrong path and an object without a label both end in the same marker, so a failing
        // comparison does not tell which it was.
        auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    static bool Active(platform::GameObject* root, const std::string& path) {
        platform::GameObject* go = root->Find(path);
        return go && go->ActiveSelf();
    }

    std::map<platform::GameObject*, Skill> skills;
};

}  // namespace Orvex::Supporters::test
