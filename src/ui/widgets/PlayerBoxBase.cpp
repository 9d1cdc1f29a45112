/*
 * Fills a player card along two paths: a summary is written once, while a player model is
 * subscribed to so that later changes reach the labels and the avatar. Both paths first drop the
 * observers of the previous player and both request a drawing, which arrives asynchronously.
 * Widgets are looked up through Part at each use, so an absent one is skipped. Callbacks that
 * touch the card hold it weakly, because a load or a model change may come after it is gone.
 */
#include "ui/widgets/PlayerBoxBase.h"

#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GuildData.h"
#include "ui/text/NewUIText.h"

namespace Orvex::UI {

// Only the widget references are carried over, each with the original's object as the root it
// belongs to. The copy starts with id 0 and no observers or loads, so it shows no player of its
// own until Init.
PlayerBoxBase::PlayerBoxBase(const PlayerBoxBase& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    Name.CopyFrom(other.Name, source);
    Level.CopyFrom(other.Level, source);
    Rank.CopyFrom(other.Rank, source);
    CombatPoint.CopyFrom(other.CombatPoint, source);
    GuildName.CopyFrom(other.GuildName, source);
    Avatar.CopyFrom(other.Avatar, source);
    Badge.CopyFrom(other.Badge, source);
    _drawGo.CopyFrom(other._drawGo, source);
}

void PlayerBoxBase::OnDestroy() {
    _userObservers.Clear();
    _drawLoads.Clear();
    Flint::FlintBehaviour::OnDestroy();
}

void PlayerBoxBase::Init(const Data::SimpleUserData& sud) {
    // Must come before the writes: a card that followed a model would otherwise have this summary
    // overwritten by that model's next change.
    _userObservers.Clear();
    id = sud.id();
    const auto write = [this](const Ref<platform::ui::UiLabel>& ref, const std::string& text) {
        if (auto* label = Part(ref))
            label->SetText(text);
    };
    write(Name, NewUIText::EscapeMarkup(sud.name()));
    // The Level label takes "R." and the Rank label "Lv.": level 3 with rank 45 prints "R.3" and
    // "Lv.45", and the badge sprite is "lv3".
    write(Level, "R." + std::to_string(sud.level()));
    write(Rank, "Lv." + std::to_string(sud.rank()));
    write(CombatPoint, std::to_string(sud.combatpoint()));
    write(GuildName, NewUIText::EscapeMarkup(sud.guildname()));
    if (auto* sprite = Part(Avatar))
        sprite->SetSpriteName(sud.avatar());
    if (auto* badge = Part(Badge))
        badge->SetSpriteName("lv" + std::to_string(sud.level()));
    AddDrawing(sud.gender());
}

void PlayerBoxBase::AddDrawing(std::uint32_t gender) {
    // Without a holder nothing is loaded at all.
    if (!Part(_drawGo))
        return;
    platform::WeakRef<PlayerBoxBase> self = this;
    const std::string path = DrawingOf(gender);
    _drawLoads.Add(Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(this, path)
                       .Subscribe(
                           [self](const std::shared_ptr<platform::Prefab>& prefab) {
                               // The holder is looked up again on arrival, since the card or its
                               // holder may have gone while the prefab loaded.
                               platform::GameObject* holder =
                                   self ? self->Part(self->_drawGo) : nullptr;
                               if (holder == nullptr || !prefab)
                                   return;
                               prefab->Instantiate(holder);
                           },
                           [path](std::exception_ptr error) {
                               // An exception_ptr gives no access to its message, so it is
                               // rethrown here to reach what().
                               try {
                                   std::rethrow_exception(error);
                               } catch (const std::exception& e) {
                                   Flint::FlintLog::LogError(path + ": " + e.what());
                               }
                           }));
}

void PlayerBoxBase::Init(Data::UserData& user) {
    _userObservers.Clear();
    id = user.ID()->Value();
    // The badge and the drawing take the model's values once; they are not among the subscriptions
    // below.
    if (auto* badge = Part(Badge))
        badge->SetSpriteName("lv" + std::to_string(user.Level()->Value()));
    AddDrawing(user.Gender()->Value());
    platform::WeakRef<PlayerBoxBase> self = this;
    // Subscribes one label to one property. Nothing is written directly here, so the first text
    // also comes through the subscription. `ref` is captured by reference and must therefore be a
    // member of this card: the check of `self` is what guarantees that it still exists when a
    // value arrives.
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
    // A null guild writes an empty text, which clears the name of a guild the player has left.
    follow(GuildName, user.GuildData(), [](const std::shared_ptr<Data::GuildData>& guild) {
        return guild ? NewUIText::EscapeMarkup(guild->Name()->Value().value_or("")) : std::string();
    });
    // Subscribed separately because `follow` handles labels only; an unset avatar becomes an empty
    // sprite name.
    if (Part(Avatar))
        _userObservers.Add(user.Avatar()->Subscribe([self](const std::optional<std::string>& a) {
            if (!self)
                return;
            if (auto* sprite = self->Part(self->Avatar))
                sprite->SetSpriteName(a.value_or(""));
        }));
}

}  // namespace Orvex::UI
