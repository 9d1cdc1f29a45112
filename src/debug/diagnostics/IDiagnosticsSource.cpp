#include "debug/diagnostics/IDiagnosticsSource.h"

namespace Orvex::Debug {

namespace {
std::shared_ptr<IDiagnosticsSource>& Installed() {
    static std::shared_ptr<IDiagnosticsSource> source;
    return source;
}
}  // namespace

IDiagnosticsSource* IDiagnosticsSource::Current() {
    return Installed().get();
}

void IDiagnosticsSource::Install(std::shared_ptr<IDiagnosticsSource> source) {
    Installed() = std::move(source);
}

}  // namespace Orvex::Debug
