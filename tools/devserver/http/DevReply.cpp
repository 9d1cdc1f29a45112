/*
 * Builds the replies endpoints give, leaving the struct's defaults of status 200 and plain text
 * wherever a builder sets nothing else.
 */
#include "devserver/http/DevReply.h"

#include <google/protobuf/message.h>

#include <stdexcept>

#include "framework/schema/SchemaCodec.h"

namespace devserver {

DevReply DevReply::Json(const google::protobuf::Message& message) {
    DevReply reply;
    reply.ContentType = "application/json; charset=utf-8";
    reply.Body = Orvex::Data::SchemaCodec::ToJson(message);
    return reply;
}

DevReply DevReply::Bool(bool value) {
    return Text(value ? "true" : "false");
}

DevReply DevReply::Text(std::string text) {
    DevReply reply;
    reply.Body = std::move(text);
    return reply;
}

// The content type stays plain text, so the body should be a readable message and not JSON.
DevReply DevReply::Error(int status, std::string body) {
    DevReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    return reply;
}

}  // namespace devserver
