/*
 * Converts the two parallel lists from and to JSON and joins them by index into a map. FromJson
 * checks types but not that the lists match in length; that shows only in ToDictionary.
 */
#include "framework/ImgVersonData.h"

#include <nlohmann/json.hpp>

#include "platform/base/ArgumentException.h"
#include "platform/base/ArgumentOutOfRangeException.h"

namespace Flint {

namespace {

// An absent or null key gives an empty list; another type, or one element that is no string,
// throws.
std::vector<std::string> StringsOf(const nlohmann::json& doc, const char* key) {
    std::vector<std::string> values;
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null())
        return values;
    if (!it->is_array())
        throw platform::ArgumentException(std::string("ImgVersonData: ") + key + " is not a list");
    for (const nlohmann::json& value : *it) {
        if (!value.is_string())
            throw platform::ArgumentException(std::string("ImgVersonData: ") + key +
                                              " holds a non-text");
        values.push_back(value.get<std::string>());
    }
    return values;
}

}  // namespace

ImgVersonData ImgVersonData::FromJson(std::string_view json) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check turns into ArgumentException.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw platform::ArgumentException("ImgVersonData: JSON parse error");
    ImgVersonData data;
    data.names = StringsOf(doc, "names");
    data.md5 = StringsOf(doc, "md5");
    return data;
}

std::string ImgVersonData::ToJson() const {
    // The ordered type writes names before md5 instead of sorting the keys.
    return nlohmann::ordered_json{{"names", names}, {"md5", md5}}.dump();
}

tsl::ordered_map<std::string, std::string> ImgVersonData::ToDictionary() const {
    tsl::ordered_map<std::string, std::string> versions;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Names a, b with the single version x throw at index 1; surplus versions are ignored.
        if (index >= md5.size())
            throw platform::ArgumentOutOfRangeException("Index was out of range.");
        if (!versions.insert({names[index], md5[index]}).second) {
            throw platform::ArgumentException(
                "An item with the same key has already been added. Key: " + names[index]);
        }
    }
    return versions;
}

}  // namespace Flint
