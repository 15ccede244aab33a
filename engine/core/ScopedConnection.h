#pragma once
#include <utility>

#include "engine/core/Connection.h"

namespace engine {

// Owns one connection: the handler goes when this does, when it is given another connection, or
// on Disconnect. A member of the subscriber, so an event never calls a subscriber that is gone.
class ScopedConnection {
public:
    ScopedConnection() = default;
    // Implicit, so that `member = ev.Add(...)` takes the new handler.
    ScopedConnection(Connection connection) : connection_(std::move(connection)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }

    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }
    // Gives the handler up without removing it.
    Connection Release() { return std::exchange(connection_, {}); }

private:
    Connection connection_;
};

}  // namespace engine
