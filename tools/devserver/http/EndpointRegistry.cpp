/*
 * Keeps a map from service and resource to immutable endpoint records held by shared pointer.
 * Lookups take the lock shared and hand out the pointer or a copy. Changes take it exclusively and
 * swap in a new record, so a request already holding the old one is unaffected. Registration has
 * to come before the file note and the deferral mark, since both edit an existing entry.
 */
#include "devserver/http/EndpointRegistry.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <mutex>

namespace devserver {

namespace {

const google::protobuf::FieldDescriptor* Field(const google::protobuf::Descriptor& type,
                                               const char* name,
                                               google::protobuf::FieldDescriptor::CppType cpp) {
    const auto* field = type.FindFieldByName(name);
    // A repeated field or one of another type counts as absent, so the reflection call in Refusal
    // gets a singular string field.
    return field != nullptr && !field->is_repeated() && field->cpp_type() == cpp ? field : nullptr;
}

}  // namespace

bool EndpointRegistry::CanRefuse(const google::protobuf::Descriptor& type) {
    using Cpp = google::protobuf::FieldDescriptor;
    return Field(type, "Success", Cpp::CPPTYPE_BOOL) != nullptr &&
           Field(type, "Message", Cpp::CPPTYPE_STRING) != nullptr;
}

// Call only for types that pass CanRefuse: the Message field is used without a null check. Success
// is not set and keeps its default.
DevReply EndpointRegistry::Refusal(const google::protobuf::Message& prototype,
                                   const std::string& text) {
    using Cpp = google::protobuf::FieldDescriptor;
    std::unique_ptr<google::protobuf::Message> reply(prototype.New());
    const auto& type = *reply->GetDescriptor();
    reply->GetReflection()->SetString(reply.get(), Field(type, "Message", Cpp::CPPTYPE_STRING),
                                      text);
    return DevReply::Json(*reply);
}

EndpointRegistry& EndpointRegistry::Catalog() {
    // Built on first call, so registrations made during static initialisation work in whichever
    // order the source files are initialised.
    static EndpointRegistry catalog;
    return catalog;
}

void EndpointRegistry::AddRaw(DevService service, std::string resource, Handler handler,
                              SessionRule rule, Refuser refuse) {
    std::unique_lock guard(_lock);
    // Copies the resource into the key before the string is moved into the record below.
    auto key = std::make_pair(service, resource);
    // Replacing an entry also resets its File and DefersState, which start empty and false.
    _endpoints[key] = std::make_shared<const Endpoint>(
        Endpoint{service, std::move(resource), rule, std::move(handler), std::move(refuse), {}});
}

std::optional<EndpointRegistry::Endpoint> EndpointRegistry::Find(DevService service,
                                                                 std::string_view resource) const {
    if (const auto endpoint = Lookup(service, resource))
        return *endpoint;
    return std::nullopt;
}

std::shared_ptr<const EndpointRegistry::Endpoint> EndpointRegistry::Lookup(
    DevService service, std::string_view resource) const {
    std::shared_lock guard(_lock);
    // The view is compared directly through KeyLess, without building a string.
    const auto it = _endpoints.find(std::make_pair(service, resource));
    return it == _endpoints.end() ? nullptr : it->second;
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

std::vector<EndpointRegistry::Endpoint> EndpointRegistry::All() const {
    std::shared_lock guard(_lock);
    std::vector<Endpoint> result;
    for (const auto& [key, endpoint] : _endpoints)
        result.push_back(*endpoint);
    return result;
}

void EndpointRegistry::NoteFile(const std::pair<DevService, std::string>& key, const char* file) {
    std::unique_lock guard(_lock);
    if (auto it = _endpoints.find(key); it != _endpoints.end()) {
        auto noted = std::make_shared<Endpoint>(*it->second);
        noted->File = file;
        it->second = std::move(noted);
    }
}

// Returns true even when the key is absent, in which case nothing is marked.
bool EndpointRegistry::DeferState(DevService service, const std::string& resource) {
    std::unique_lock guard(_lock);
    if (auto it = _endpoints.find(std::make_pair(service, resource)); it != _endpoints.end()) {
        auto deferred = std::make_shared<Endpoint>(*it->second);
        deferred->DefersState = true;
        it->second = std::move(deferred);
    }
    return true;
}

void EndpointRegistry::CopyFrom(const EndpointRegistry& other) {
    // Locking the same mutex twice below would be undefined behaviour.
    if (&other == this)
        return;
    // Takes both locks without deadlock, even if two registries copy from each other at once.
    std::scoped_lock guard(_lock, other._lock);
    // Records are shared, not cloned; matching keys are overwritten and other entries stay.
    for (const auto& [key, endpoint] : other._endpoints)
        _endpoints[key] = endpoint;
}

}  // namespace devserver
