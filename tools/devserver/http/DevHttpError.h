// Thrown by an endpoint handler to answer with an HTTP error status and a plain-text body.
#pragma once

#include <stdexcept>
#include <string>

namespace devserver {

class DevHttpError : public std::runtime_error {
public:
    DevHttpError(int status, const std::string& body) : std::runtime_error(body), _status(status) {}
    int Status() const { return _status; }

private:
    int _status;
};

}  // namespace devserver
