// The chat emoji and the avatars a player may use. An emoji learns its text code from the chat's
// emoji set; an outgoing line loses the codes of the emoji its sender may not use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Configs/ImageFace.pb.h"
#include "Configs/ImageHead.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}  // namespace Orvex::Data

namespace Orvex::Config {

// One emoji of the chat's emoji set, as the chat's emoji widget shows it.
class IEmoj {
public:
    virtual ~IEmoj() = default;
    virtual std::string GetCode() const = 0;
    virtual std::string GetName() const = 0;
};

class ImageFaceTable final : public ConfigSingleton<ImageFaceTable, ImageFace> {
public:
    ORVEX_CONFIG_TABLE(ImageFaceTable)

    // The rows by Ani; a name twice fails with the duplicate-key error.
    void Prepare() override;

    // Gives the named rows the codes of the set (a later emoji of a name wins); others keep theirs.
    // Main thread.
    void InitDictionary(const std::vector<const IEmoj*>& emojs) const;
    // The row of that name, or null.
    const OneEmojConfig* GetEmojConfig(std::string_view name) const;
    const OneEmojConfig* GetEmojConfig(const IEmoj& emoj) const {
        return GetEmojConfig(emoj.GetName());
    }
    // The row's code; empty while no emoji of the set has named it.
    const std::string& GetCode(const OneEmojConfig& row) const;
    // text without every code of the rows cData may not use, row by row in table order. A locked row
    // without a code removes nothing.
    std::string CheckText(const Data::ICharacterData& cData, std::string text) const;

    // Unlock 0, else the unlock condition with Param; the unlock table's missing-id error.
    static bool CanUnlock(const OneEmojConfig& row, const Data::ICharacterData& cData);

private:
    std::unordered_map<std::string, const OneEmojConfig*> _byName;
    mutable std::unordered_map<const OneEmojConfig*, std::string> _codes;
};

class ImageHeadTable final : public ConfigSingleton<ImageHeadTable, ImageHead> {
public:
    ORVEX_CONFIG_TABLE(ImageHeadTable)

    // The rows by Image; an image twice fails with the duplicate-key error.
    void Prepare() override;
    // The row of that sprite, or null.
    const OneAvatarConfig* GetAvatar(std::string_view name) const;
    static bool CanUnlock(const OneAvatarConfig& row, const Data::ICharacterData& cData);

private:
    std::unordered_map<std::string, const OneAvatarConfig*> _byImage;
};

}  // namespace Orvex::Config
