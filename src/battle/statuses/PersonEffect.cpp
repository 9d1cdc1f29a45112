/*
 * Keeps one actor's effects in two lists, shown and parked, and moves records between them. A
 * request resolves its table row, then Combine compares it with the shown effects and parks either
 * the newcomer or the ones it displaces, and Show plays a newcomer that won. Ending a shown effect
 * makes ShowFromStangBy choose one parked record and play it. Both ways of playing go through Row,
 * so the id is looked up and its resource name checked each time.
 */
#include "battle/statuses/PersonEffect.h"

#include <exception>
#include <string>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "data/idle/EffectTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/io/SafeName.h"

namespace Orvex::Data {

namespace {

// The row and its resource path below EFFECT_DIR, or none (logged): a key without a row, or a
// resource name that could reach outside the effect folder.
const Config::OneEffectConfig* Row(std::uint32_t id,
                                   std::shared_ptr<const Config::EffectTable>& table) {
    // The table goes out through the caller's shared pointer because the returned row is obtained
    // from it; the caller holds on to it for as long as it uses the row.
    table = Config::EffectTable::Instance();
    const Config::OneEffectConfig* row = nullptr;
    try {
        // A missing table throws into the same catch as a failed lookup, so both are logged and
        // answered with null.
        if (table == nullptr)
            throw std::runtime_error("没有id为" + std::to_string(id) + "的特效配置");
        row = &table->GetOneEffectConfig(id);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return nullptr;
    }
    if (!platform::SafeName::IsSafeRelativePath(row->effect())) {
        Flint::FlintLog::LogErrorForamt("effect {0} not shown: unsafe resource name \"{1}\"", id,
                                        row->effect());
        return nullptr;
    }
    return row;
}

std::string ResourceOf(const Config::OneEffectConfig& row) {
    return std::string(PersonEffect::EFFECT_DIR) + row.effect();
}

}  // namespace

platform::GameObject* PersonEffect::PlayEffectAtParent(std::uint32_t Id,
                                                       platform::Transform* parent,
                                                       const platform::Vector3& offset) {
    if (Id == 0)
        return nullptr;
    std::shared_ptr<const Config::EffectTable> table;
    const auto* row = Row(Id, table);
    if (row == nullptr)
        return nullptr;
    StatusData record = StatusData::Of(*row);
    if (!Combine(record, offset))
        return nullptr;
    return Show(record, ResourceOf(*row), parent, offset);
}

platform::GameObject* PersonEffect::Show(const StatusData& record, const std::string& resource,
                                         platform::Transform* parent,
                                         const platform::Vector3& offset) {
    auto* effect =
        BattleServices::PlayEffectAtParent(resource, parent, 0, offset, AttachPerson->ViewScale());
    // Only an instance that came back is entered; otherwise the record ends up neither shown nor
    // parked.
    if (effect != nullptr)
        _showEffects.push_back({effect, record});
    return effect;
}

bool PersonEffect::Combine(StatusData& added, const platform::Vector3& offset) {
    _toBeRemoved.clear();
    for (std::size_t i = 0; i < _showEffects.size(); ++i) {
        auto& shown = _showEffects[i];
        // The verdict on the pair is read from combineResult of both records afterwards.
        StatusData::CombineTwo(shown.record, added);
        if (!added.combineResult) {
            const auto* instance = shown.effect.Get();
            Flint::FlintLog::LogFormat(
                "Can Not Add New Effect, because effect  {0}  reject  new effect id {1}",
                instance != nullptr ? instance->Name() : std::string(), added.ID);
            _standByEffect.emplace_back(added, offset);
            return false;
        }
        // Losers are only noted by index here, so when a later shown effect refuses the newcomer,
        // the earlier ones are still on the actor.
        if (!shown.record.combineResult)
            _toBeRemoved.push_back(i);
    }
    std::vector<platform::GameObject*> ending;
    // The instances are collected before the erase below, after which these indices no longer fit
    // the list.
    for (std::size_t i : _toBeRemoved) {
        _standByEffect.emplace_back(_showEffects[i].record, offset);
        ending.push_back(_showEffects[i].effect.Get());
    }
    // Erasing runs from the highest index down because each erase shifts the entries behind it:
    // with 1 and 3 marked, removing 1 first would move the old 3 to 2.
    for (auto it = _toBeRemoved.rbegin(); it != _toBeRemoved.rend(); ++it)
        _showEffects.erase(_showEffects.begin() + static_cast<std::ptrdiff_t>(*it));
    for (auto* effect : ending)
        BattleServices::DestroyEffect(effect);
    return true;
}

void PersonEffect::DestroyEffect(std::uint32_t id, bool immediate) {
    // One call drops one record. If the id is both parked and shown, the parked record goes and
    // the shown instance stays until another call.
    for (auto it = _standByEffect.begin(); it != _standByEffect.end(); ++it) {
        if (it->first.ID == id) {
            _standByEffect.erase(it);
            return;
        }
    }
    for (auto it = _showEffects.begin(); it != _showEffects.end(); ++it) {
        if (it->record.ID != id)
            continue;
        // Read before the erase, which invalidates the iterator.
        auto* effect = it->effect.Get();
        _showEffects.erase(it);
        if (immediate)
            BattleServices::DestroyEffectImmediate(effect);
        else
            BattleServices::DestroyEffect(effect);
        ShowFromStangBy();
        return;
    }
}

void PersonEffect::ShowFromStangBy() {
    if (_standByEffect.empty())
        return;
    std::size_t candidate = 0;
    // A single pass keeps a running winner: if record 1 beats record 0 and record 2 then loses to
    // record 1, the candidate stays 1. A lone parked record is chosen without any comparison.
    for (std::size_t r = 1; r < _standByEffect.size(); ++r) {
        StatusData::CombineTwo(_standByEffect[candidate].first, _standByEffect[r].first);
        if (_standByEffect[r].first.combineResult)
            candidate = r;
    }
    // Copied by value, since the erase on the next line would leave references into the list
    // dangling.
    const auto [record, offset] = _standByEffect[candidate];
    _standByEffect.erase(_standByEffect.begin() + static_cast<std::ptrdiff_t>(candidate));
    std::shared_ptr<const Config::EffectTable> table;
    // The record has already left the parked list, so it is dropped if its row cannot be used. No
    // parent is parked with it, so it returns under the actor's own transform.
    if (const auto* row = Row(record.ID, table))
        Show(record, ResourceOf(*row), AttachPerson->GetTransform(), offset);
}

void PersonEffect::DestroyAll() {
    // Both lists are emptied before the instances are ended, so nothing parked is brought back in
    // their place.
    const auto shown = std::move(_showEffects);
    _showEffects.clear();
    _standByEffect.clear();
    for (const auto& entry : shown)
        BattleServices::DestroyEffect(entry.effect.Get());
}

std::uint32_t PersonEffect::ShownId(const platform::GameObject* effect) const {
    for (const auto& entry : _showEffects) {
        if (entry.effect.Get() == effect)
            return entry.record.ID;
    }
    return 0;
}

}  // namespace Orvex::Data
