/*
 * Indexes the emoji and avatar rows by name and decides through the unlock conditions which of
 * them a player may use. For emoji, Prepare builds the name index, InitDictionary then attaches
 * the text codes, and CheckText uses those codes to strip locked emoji from a line. The maps point
 * at rows inside the table's contents, so they hold only for the contents Prepare last ran on.
 */
#include "data/social/EmojiTables.h"

#include <stdexcept>

#include "data/progression/UnlockConditionsTable.h"
#include "platform/base/ArgumentException.h"

namespace Orvex::Config {
namespace {

template <class Row>
void AddUnique(std::unordered_map<std::string, const Row*>& map, const std::string& name,
               const Row* row) {
    // try_emplace leaves the first row in place and reports the clash, so a duplicate name stops
    // Prepare instead of silently replacing a row.
    if (!map.try_emplace(name, row).second)
        throw platform::ArgumentException(
            "An item with the same key has already been added. Key: " + name);
}

bool Unlocked(std::uint32_t unlock, std::int32_t param, const Data::ICharacterData& cData) {
    // Answered before the condition table is fetched, so rows without a condition work even while
    // that table is not loaded.
    if (unlock == 0)
        return true;
    const auto conditions = UnlockConditionsTable::Instance();
    if (!conditions)
        throw std::logic_error("the unlock condition table UnlockConditions is not loaded");
    return conditions->CanUnlock(cData, unlock, Data::UnlockParam(param));
}

// Copies the pieces between the matches: "a/bc/bd" without "/b" becomes "acd". The code must not
// be empty, because find would then match at the same place forever; CheckText tests for that
// first.
void RemoveAll(std::string& text, const std::string& code) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(code); at != std::string::npos; at = text.find(code, from)) {
        out.append(text, from, at - from);
        from = at + code.size();
    }
    out.append(text, from);
    text = std::move(out);
}

}  // namespace

void ImageFaceTable::Prepare() {
    _byName.clear();
    // The codes are keyed by row address, so they go together with the old index. InitDictionary
    // has to run again after Prepare, or GetCode answers empty for every row.
    _codes.clear();
    for (const auto& e : Contents())
        AddUnique(_byName, e.value().ani(), &e.value());
}

void ImageFaceTable::InitDictionary(const std::vector<const IEmoj*>& emojs) const {
    for (const IEmoj* emoj : emojs) {
        if (emoj == nullptr)
            continue;
        // An emoji whose name has no row is skipped. The code map is mutable so that this const
        // method can fill it.
        if (const auto it = _byName.find(emoj->GetName()); it != _byName.end())
            _codes[it->second] = emoj->GetCode();
    }
}

const OneEmojConfig* ImageFaceTable::GetEmojConfig(std::string_view name) const {
    // The map's keys are std::string and its default hash takes no string_view, hence the
    // temporary string.
    const auto it = _byName.find(std::string(name));
    return it != _byName.end() ? it->second : nullptr;
}

const std::string& ImageFaceTable::GetCode(const OneEmojConfig& row) const {
    // Gives the returned reference something lasting to refer to when the row has no code.
    static const std::string none;
    const auto it = _codes.find(&row);
    return it != _codes.end() ? it->second : none;
}

// Works on its own copy of the text, so an error from an unlock check leaves the caller's line as
// it was.
std::string ImageFaceTable::CheckText(const Data::ICharacterData& cData, std::string text) const {
    for (const auto& e : Contents()) {
        if (CanUnlock(e.value(), cData))
            continue;
        // A row no emoji of the set named has no code: there is nothing of it to remove.
        if (const std::string& code = GetCode(e.value()); !code.empty())
            RemoveAll(text, code);
    }
    return text;
}

bool ImageFaceTable::CanUnlock(const OneEmojConfig& row, const Data::ICharacterData& cData) {
    return Unlocked(row.unlock(), row.param(), cData);
}

void ImageHeadTable::Prepare() {
    _byImage.clear();
    for (const auto& e : Contents())
        AddUnique(_byImage, e.value().image(), &e.value());
}

const OneAvatarConfig* ImageHeadTable::GetAvatar(std::string_view name) const {
    const auto it = _byImage.find(std::string(name));
    return it != _byImage.end() ? it->second : nullptr;
}

bool ImageHeadTable::CanUnlock(const OneAvatarConfig& row, const Data::ICharacterData& cData) {
    return Unlocked(row.unlock(), row.param(), cData);
}

}  // namespace Orvex::Config
