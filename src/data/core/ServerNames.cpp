/*
 * Walks a protobuf message by reflection, picks out the texts whose field names mark them as names
 * or notices, and hands them to one process-wide listener. Landed searches a whole message, while
 * Sent takes ready texts; both drop empty ones and repeats within a call, and stay silent when
 * nothing is left. Only the listener outlasts a call, so a name that lands twice is told twice.
 */
#include "data/core/ServerNames.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

namespace Orvex::Data {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

ServerNames::Listener& Current() {
    // Built on first use, so Listen works even during static initialization.
    static ServerNames::Listener listener;
    return listener;
}

// A name, or a notice a player wrote for others (a guild's recruiting notice).
bool NameField(const FieldDescriptor& field) {
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_STRING)
        return false;
    // The match is on the end of the field name, case included: guildName counts, name and nameId
    // do not.
    const std::string_view name = field.name();
    return name.ends_with("Name") || name.ends_with("Notice");
}

void Add(std::vector<std::string>& names, std::string name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

void Collect(const Message& message, std::vector<std::string>& names) {
    const auto* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // ListFields gives only the fields that are set, in order of field number, so unset records
    // are not entered. A map shows up as a repeated field of entry messages and takes the same
    // path as a list.
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->is_repeated()) {
            const int count = reflection->FieldSize(message, field);
            for (int i = 0; i < count; ++i) {
                if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
                    Collect(reflection->GetRepeatedMessage(message, field, i), names);
                else if (NameField(*field))
                    Add(names, reflection->GetRepeatedString(message, field, i));
            }
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            Collect(reflection->GetMessage(message, field), names);
        } else if (NameField(*field)) {
            Add(names, reflection->GetString(message, field));
        }
    }
}

}  // namespace

void ServerNames::Listen(Listener listener) {
    Current() = std::move(listener);
}

std::vector<std::string> ServerNames::NamesIn(const google::protobuf::Message& message) {
    std::vector<std::string> names;
    Collect(message, names);
    return names;
}

void ServerNames::Landed(const google::protobuf::Message& message) {
    if (!Current())
        return;
    std::vector<std::string> names = NamesIn(message);
    if (!names.empty())
        Current()(names);
}

void ServerNames::Sent(const std::vector<std::string>& texts) {
    std::vector<std::string> sent;
    for (const std::string& text : texts)
        Add(sent, text);
    if (Current() && !sent.empty())
        Current()(sent);
}

}  // namespace Orvex::Data
