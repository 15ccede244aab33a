#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// What an event offers the connections it hands out.
class ConnectionSource {
public:
    virtual ~ConnectionSource() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
    virtual bool Holds(std::uint64_t id) const = 0;
};

// One handler of one event, as Event::Add returned it. A plain handle: copies name the same
// handler and none of them removes it by going away. Disconnect drops exactly that handler, not
// another one with the same identity; it is harmless once the handler or the event is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionSource> source, std::uint64_t id)
        : source_(std::move(source)), id_(id) {}

    void Disconnect() {
        if (auto source = source_.lock()) source->Disconnect(id_);
        source_.reset();
    }
    bool Connected() const {
        auto source = source_.lock();
        return source && source->Holds(id_);
    }

private:
    std::weak_ptr<ConnectionSource> source_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
