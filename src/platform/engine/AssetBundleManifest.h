// The manifest of a set of asset bundles: every bundle's name and the bundles it depends on, in the
// order they are listed. Stored as UTF-8 JSON in a manifest entry (conventionally named
// "AssetBundleManifest"):
//
//   {"bundles": [{"name": "ui_main_ab12", "dependencies": ["atlas_cd34"]}, ...]}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"

namespace platform {

class AssetBundleManifest final : public Asset {
public:
    struct Bundle {
        std::string Name;
        std::vector<std::string> Dependencies;  // direct ones, in listed order
    };

    static std::shared_ptr<AssetBundleManifest> Create(std::string name,
                                                       std::vector<Bundle> bundles);
    // CodecError for text that is not such a JSON object, or a bundle listed twice.
    static std::shared_ptr<AssetBundleManifest> FromJson(std::string name, std::string_view json);
    std::string ToJson() const;

    // The bundle names in listed order.
    std::vector<std::string> GetAllAssetBundles() const;
    // Empty for a bundle the manifest does not list.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Every bundle reached through dependencies, each once, depth first in listed order (a bundle's own
    // dependencies before it); cycles are cut where they close.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

private:
    AssetBundleManifest(std::string name, std::vector<Bundle> bundles)
        : Asset(std::move(name)), bundles_(std::move(bundles)) {}

    const Bundle* Find(std::string_view bundle) const;

    std::vector<Bundle> bundles_;
};

}  // namespace platform
