#include "platform/engine/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include <set>

#include "platform/io/CodecError.h"

namespace platform {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Create(std::string name,
                                                                 std::vector<Bundle> bundles) {
    std::set<std::string> seen;
    for (const auto& bundle : bundles) {
        if (bundle.Name.empty() || !seen.insert(bundle.Name).second) {
            throw CodecError("asset bundle manifest: a bundle name is empty or listed twice ('" +
                             bundle.Name + "')");
        }
    }
    return std::shared_ptr<AssetBundleManifest>(
        new AssetBundleManifest(std::move(name), std::move(bundles)));
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(std::string name,
                                                                   std::string_view json) {
    std::vector<Bundle> bundles;
    try {
        const auto root = nlohmann::json::parse(json);
        for (const auto& item : root.at("bundles")) {
            Bundle bundle;
            bundle.Name = item.at("name").get<std::string>();
            if (item.contains("dependencies")) {
                bundle.Dependencies = item.at("dependencies").get<std::vector<std::string>>();
            }
            bundles.push_back(std::move(bundle));
        }
    } catch (const nlohmann::json::exception& e) {
        throw CodecError(std::string("asset bundle manifest: ") + e.what());
    }
    return Create(std::move(name), std::move(bundles));
}

std::string AssetBundleManifest::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& bundle : bundles_) {
        list.push_back({{"name", bundle.Name}, {"dependencies", bundle.Dependencies}});
    }
    return nlohmann::json{{"bundles", list}}.dump();
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(bundles_.size());
    for (const auto& bundle : bundles_) {
        names.push_back(bundle.Name);
    }
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const Bundle* found = Find(bundle);
    return found ? found->Dependencies : std::vector<std::string>();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> order;
    std::set<std::string, std::less<>> visited{std::string(bundle)};
    auto visit = [&](auto& self, std::string_view name) -> void {
        const Bundle* found = Find(name);
        if (!found) {
            return;
        }
        for (const auto& dependency : found->Dependencies) {
            if (visited.insert(dependency).second) {
                self(self, dependency);
                order.push_back(dependency);
            }
        }
    };
    visit(visit, bundle);
    return order;
}

const AssetBundleManifest::Bundle* AssetBundleManifest::Find(std::string_view bundle) const {
    for (const auto& candidate : bundles_) {
        if (candidate.Name == bundle) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace platform
