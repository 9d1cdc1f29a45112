/*
 * Keeps the one process-wide diagnostics source, which Install replaces and Current lends out.
 */
#include "debug/diagnostics/IDiagnosticsSource.h"

#include "framework/SeamRegistry.h"

namespace Orvex::Debug {

namespace {
std::shared_ptr<IDiagnosticsSource>& Installed() {
    static std::shared_ptr<IDiagnosticsSource> source;
    return source;
}
}  // namespace

// The pointer is borrowed: a later Install may destroy the source behind it.
IDiagnosticsSource* IDiagnosticsSource::Current() {
    return Installed().get();
}

void IDiagnosticsSource::Install(std::shared_ptr<IDiagnosticsSource> source) {
    Installed() = std::move(source);
}

ORVEX_SEAM_SLOT("IDiagnosticsSource.Current", "debug/diagnostics", IDiagnosticsSource::Current());

}  // namespace Orvex::Debug
