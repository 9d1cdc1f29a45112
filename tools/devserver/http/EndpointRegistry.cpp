#include "devserver/http/EndpointRegistry.h"

#include <mutex>

namespace devserver {

EndpointRegistry& EndpointRegistry::Catalog() {
    static EndpointRegistry catalog;
    return catalog;
}

void EndpointRegistry::AddRaw(DevService service, std::string resource, Handler handler,
                              SessionRule rule) {
    std::unique_lock guard(_lock);
    auto key = std::make_pair(service, resource);
    _endpoints[key] = Endpoint{service, std::move(resource), rule, std::move(handler)};
}

std::optional<EndpointRegistry::Endpoint> EndpointRegistry::Find(DevService service,
                                                                 std::string_view resource) const {
    std::shared_lock guard(_lock);
    auto it = _endpoints.find(std::make_pair(service, std::string(resource)));
    if (it == _endpoints.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> EndpointRegistry::Resources(DevService service) const {
    std::shared_lock guard(_lock);
    std::vector<std::string> result;
    for (const auto& [key, endpoint] : _endpoints) {
        if (key.first == service)
            result.push_back(key.second);
    }
    return result;
}

void EndpointRegistry::CopyFrom(const EndpointRegistry& other) {
    if (&other == this)
        return;
    std::scoped_lock guard(_lock, other._lock);
    for (const auto& [key, endpoint] : other._endpoints)
        _endpoints[key] = endpoint;
}

}  // namespace devserver
