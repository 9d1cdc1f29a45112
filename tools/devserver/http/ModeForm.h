// Schema records sent as form fields in their protobuf JSON text, read by the schema readers: a field
// that is missing or does not read as its record (or as a JSON list of them) is a 400 answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/schema/RecordDefaults.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace devserver {

class DevRequest;

struct ModeForm {
    template <class T>
    static T Read(const DevRequest& request, std::string_view field) {
        T record = Orvex::Data::RecordDefaults::New<T>();
        Merge(request, field, &record);
        return record;
    }
    // Empty text sends no record (a battle record the client does not have).
    template <class T>
    static std::optional<T> ReadIfSent(const DevRequest& request, std::string_view field) {
        if (Unsent(request, field))
            return std::nullopt;
        return Read<T>(request, field);
    }
    template <class T>
    static std::vector<T> ReadList(const DevRequest& request, std::string_view field) {
        std::vector<T> records;
        for (const std::string& element : Elements(request, field)) {
            records.push_back(Orvex::Data::RecordDefaults::New<T>());
            MergeText(field, element, &records.back());
        }
        return records;
    }

private:
    static bool Unsent(const DevRequest& request, std::string_view field);
    static void Merge(const DevRequest& request, std::string_view field,
                      google::protobuf::Message* record);
    static void MergeText(std::string_view field, std::string_view json,
                          google::protobuf::Message* record);
    // The JSON text of each element of the field's JSON list.
    static std::vector<std::string> Elements(const DevRequest& request, std::string_view field);
};

}  // namespace devserver
