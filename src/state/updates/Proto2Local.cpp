/*
 * Maps a member name to a message field by turning each field name into its property form, so
 * "hero_task_id" is found as "HeroTaskId". FindField builds that table once per message type and
 * answers later calls from it, with null for a name that has no field. LogCopyFailure is the error
 * outlet for the templates in the header.
 */
#include "state/updates/Proto2Local.h"

#include <cctype>
#include <mutex>
#include <unordered_map>

#include "framework/ClientTime.h"
#include "framework/FlintLog.h"

namespace Orvex::Data::proto2local {
namespace {

// The generated property name of a field: first letter raised, underscores dropped with the next
// letter raised.
std::string PropertyName(std::string_view field) {
    std::string out;
    bool raise = true;
    for (char c : field) {
        if (c == '_') {
            raise = true;
            continue;
        }
        // toupper is undefined for negative values, hence the cast through unsigned char.
        out.push_back(raise ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        raise = false;
    }
    return out;
}

}  // namespace

const FieldDescriptor* FindField(const google::protobuf::Descriptor& type, std::string_view name) {
    using Names = std::unordered_map<std::string, const FieldDescriptor*>;
    static std::unordered_map<const google::protobuf::Descriptor*, Names> cache;
    auto [it, added] = cache.try_emplace(&type);
    if (added) {
        // emplace keeps the first entry, so if two fields give the same property name the earlier
        // one wins.
        for (int i = 0; i < type.field_count(); ++i)
            it->second.emplace(PropertyName(type.field(i)->name()), type.field(i));
    }
    auto found = it->second.find(std::string(name));
    return found == it->second.end() ? nullptr : found->second;
}

void LogCopyFailure(const std::exception& failure) {
    Flint::FlintLog::LogError(failure);
}

}  // namespace Orvex::Data::proto2local
