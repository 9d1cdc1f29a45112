// One line per endpoint: DEVSERVER_ENDPOINT(Game, "Library", "FinishResearch", LibraryMsg, Handler)
// registers Handler (a function or lambda taking const DevRequest& and returning the reply) in the
// catalog that every local server starts from. Service is Center or Game; an optional last argument
// gives the SessionRule. The file's name is kept for `ulmarch-devserver --list-endpoints` (the name
// alone, so no checkout's path reaches a compile's output).
#pragma once

#include "devserver/http/EndpointRegistry.h"

#define DEVSERVER_JOIN_INNER(a, b) a##b
#define DEVSERVER_JOIN(a, b) DEVSERVER_JOIN_INNER(a, b)

#define DEVSERVER_ENDPOINT(service, contract, operation, ReplyT, ...)                    \
    [[maybe_unused]] static const bool DEVSERVER_JOIN(devserverEndpoint_, __COUNTER__) = \
        ::devserver::EndpointRegistry::Catalog().Register<ReplyT>(                       \
            __FILE_NAME__, ::devserver::DevService::service, "/" contract "/" operation, \
            __VA_ARGS__)

// As DEVSERVER_ENDPOINT, for a handler whose record change (TransactAhead) reads only the record,
// its request and the tables: it runs ahead of the state's lock, in parallel with other requests,
// and only storing its result holds the lock. A handler that uses the state, or whose record
// changed meanwhile, runs again under the lock, as for any endpoint.
#define DEVSERVER_DEFERRED_ENDPOINT(service, contract, operation, ReplyT, Handler)            \
    [[maybe_unused]] static const bool DEVSERVER_JOIN(devserverEndpoint_, __COUNTER__) =      \
        ::devserver::EndpointRegistry::Catalog().Register<ReplyT>(                            \
            __FILE_NAME__, ::devserver::DevService::service, "/" contract "/" operation,      \
            Handler) &&                                                                       \
        ::devserver::EndpointRegistry::Catalog().DeferState(::devserver::DevService::service, \
                                                            "/" contract "/" operation)
