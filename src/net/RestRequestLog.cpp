/*
 * Passes the HTTP layer's text to FlintLog and tells one process-wide watcher about answers. A
 * message reply travels as a ReplyArg, whose ToString calls ReplyText; that copies the message,
 * masks the copy by reflection and turns it into JSON. The watcher lives apart from this path,
 * behind its own mutex, and is shared by all threads.
 */
#include "net/RestRequestLog.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <memory>
#include <mutex>

#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Net {

namespace {

// Takes its own copy of the name to lower it: "AccessToken" becomes "accesstoken", which holds
// "token". The unsigned char parameter keeps tolower from getting a negative value.
bool IsSecretName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return name.find("token") != std::string::npos || name.find("password") != std::string::npos;
}

// Rewrites the message in place, so callers pass a copy. Bytes fields share CPPTYPE_STRING and are
// masked too.
void Mask(google::protobuf::Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        using FD = google::protobuf::FieldDescriptor;
        if (field->cpp_type() == FD::CPPTYPE_STRING && IsSecretName(field->name())) {
            if (field->is_repeated()) {
                for (int j = 0; j < reflection->FieldSize(message, field); ++j)
                    reflection->SetRepeatedString(&message, field, j, "***");
            } else if (!reflection->GetString(message, field).empty()) {
                // An empty value stays empty, so the log still shows that no secret came.
                reflection->SetString(&message, field, "***");
            }
        } else if (field->cpp_type() == FD::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int j = 0; j < reflection->FieldSize(message, field); ++j) {
                    Mask(*reflection->MutableRepeatedMessage(&message, field, j));
                }
            } else if (reflection->HasField(message, field)) {
                // MutableMessage would create an absent child, which would then show in the log,
                // and a self-nesting type would recurse without end.
                Mask(*reflection->MutableMessage(&message, field));
            }
        }
    }
}

// A reply as its log line's argument: its text is made when the line is.
struct ReplyArg {
    // A reference, not a copy: the argument must not outlive the reply.
    const google::protobuf::Message& Reply;
    std::string ToString() const { return RestRequestLog::ReplyText(Reply); }
};

}  // namespace

namespace {

std::mutex& WatcherLock() {
    static std::mutex lock;
    return lock;
}

RestRequestLog::AnswerWatcher& Watcher() {
    static RestRequestLog::AnswerWatcher watcher;
    return watcher;
}

}  // namespace

RestRequestLog::AnswerWatcher RestRequestLog::SetAnswerWatcher(AnswerWatcher watcher) {
    std::lock_guard guard(WatcherLock());
    return std::exchange(Watcher(), std::move(watcher));
}

void RestRequestLog::Answered(const std::string& resource) {
    AnswerWatcher watcher;
    {
        std::lock_guard guard(WatcherLock());
        // Copied under the lock but called after it is released, so a watcher may itself call
        // SetAnswerWatcher without deadlock. A watcher being replaced can therefore still get one
        // last call.
        watcher = Watcher();
    }
    if (watcher)
        watcher(resource);
}

void RestRequestLog::LogReply(const google::protobuf::Message& reply) {
    Flint::FlintLog::LogFormat("{0}", ReplyLine, ReplyArg{reply});
}

void RestRequestLog::Log(const std::string& text, Flint::FlintLogType type) {
    Flint::FlintLog::Log(text, type);
}

void RestRequestLog::LogError(const std::string& text) {
    Flint::FlintLog::LogError(text, Flint::FlintLogType::RPC);
}

std::string RestRequestLog::ReplyText(const google::protobuf::Message& reply) {
    std::unique_ptr<google::protobuf::Message> copy(reply.New());
    copy->CopyFrom(reply);
    Mask(*copy);
    try {
        return Orvex::Data::SchemaCodec::ToJson(*copy);
    } catch (const std::exception&) {
        // A reply that cannot become JSON is logged by its type name, so the failure does not
        // reach the caller.
        return "<" + reply.GetTypeName() + ">";
    }
}

}  // namespace Orvex::Net
