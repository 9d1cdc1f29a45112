/*
 * Fills schema records from form fields: the header's templates create each record, and the
 * functions here merge the field's JSON text into it, a list first being split into one text per
 * element.
 */
#include "devserver/http/ModeForm.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace devserver {

bool ModeForm::Unsent(const DevRequest& request, std::string_view field) {
    return request.Text(field).empty();
}

void ModeForm::Merge(const DevRequest& request, std::string_view field,
                     google::protobuf::Message* record) {
    MergeText(field, request.Text(field), record);
}

void ModeForm::MergeText(std::string_view field, std::string_view json,
                         google::protobuf::Message* record) {
    try {
        // Only a SchemaError becomes the 400 answer; other exceptions pass through. For a list,
        // that answer names the field but not which element failed.
        Orvex::Data::SchemaCodec::MergeJson(json, record);
    } catch (const Orvex::Data::SchemaError&) {
        throw DevHttpError(
            400, std::string(field) + " is not " + record->GetDescriptor()->name() + " JSON");
    }
}

std::vector<std::string> ModeForm::Elements(const DevRequest& request, std::string_view field) {
    const std::string& text = request.Text(field);
    // With exceptions turned off, a syntax error (empty text included) gives a discarded value, so
    // it meets the same 400 as valid JSON that is no array, such as {}.
    const nlohmann::json list = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (list.is_discarded() || !list.is_array())
        throw DevHttpError(400, std::string(field) + " is not a JSON list");
    std::vector<std::string> elements;
    // Elements are written out again compactly, so [ {"a": 1}, 2 ] gives {"a":1} and 2; whether
    // one fits the record shows only in MergeText.
    for (const auto& element : list)
        elements.push_back(element.dump());
    return elements;
}

}  // namespace devserver
