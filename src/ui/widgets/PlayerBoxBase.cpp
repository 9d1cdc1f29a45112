#include "ui/widgets/PlayerBoxBase.h"

#include <string>

#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GuildData.h"
#include "ui/text/NewUIText.h"

namespace Orvex::UI {

PlayerBoxBase::PlayerBoxBase(const PlayerBoxBase& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    Name.CopyFrom(other.Name, source);
    Level.CopyFrom(other.Level, source);
    Rank.CopyFrom(other.Rank, source);
    CombatPoint.CopyFrom(other.CombatPoint, source);
    GuildName.CopyFrom(other.GuildName, source);
    Avatar.CopyFrom(other.Avatar, source);
}

void PlayerBoxBase::OnDestroy() {
    _userObservers.Clear();
    Flint::FlintBehaviour::OnDestroy();
}

void PlayerBoxBase::Init(Data::UserData& user) {
    _userObservers.Clear();
    platform::WeakRef<PlayerBoxBase> self = this;
    auto follow = [this, self](const Ref<platform::ui::UiLabel>& ref, const auto& property,
                               auto format) {
        if (!Part(ref))
            return;
        _userObservers.Add(property->Subscribe([self, &ref, format](const auto& value) {
            if (!self)
                return;
            if (auto* label = self->Part(ref))
                label->SetText(format(value));
        }));
    };
    follow(Name, user.Name(), [](const std::optional<std::string>& name) {
        return NewUIText::EscapeMarkup(name.value_or(""));
    });
    follow(Level, user.Level(), [](std::uint32_t v) { return "R." + std::to_string(v); });
    follow(Rank, user.CurrentLevel(), [](std::uint32_t v) { return "Lv." + std::to_string(v); });
    follow(CombatPoint, user.CombatPoint(), [](std::uint32_t v) { return std::to_string(v); });
    follow(GuildName, user.GuildData(), [](const std::shared_ptr<Data::GuildData>& guild) {
        return guild ? NewUIText::EscapeMarkup(guild->Name()->Value().value_or("")) : std::string();
    });
    if (Part(Avatar))
        _userObservers.Add(user.Avatar()->Subscribe([self](const std::optional<std::string>& a) {
            if (!self)
                return;
            if (auto* sprite = self->Part(self->Avatar))
                sprite->SetSpriteName(a.value_or(""));
        }));
}

}  // namespace Orvex::UI
