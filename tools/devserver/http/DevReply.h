// What an endpoint answers: a status, a body and its content type.
#pragma once

#include <string>

namespace google::protobuf {
class Message;
}

namespace devserver {

struct DevReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "text/plain; charset=utf-8";

    // 200 with the message's JSON form (the protobuf JSON mapping, ordered maps as objects).
    static DevReply Json(const google::protobuf::Message& message);
    // 200 with "true" or "false", for endpoints whose reply type is a bool.
    static DevReply Bool(bool value);
    // 200 with the text itself, for endpoints whose reply type is a string.
    static DevReply Text(std::string text);
    static DevReply Error(int status, std::string body);
};

}  // namespace devserver
