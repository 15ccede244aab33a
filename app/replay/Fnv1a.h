#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace app {

// 64-bit FNV-1a over bytes fed in order: the same fingerprint for the same bytes, for
// telling two states or two content versions apart (not a guard against tampering).
struct Fnv1a {
    std::uint64_t value = 0xcbf29ce484222325ull;

    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
    }
    // Length first, so ("ab", "c") and ("a", "bc") differ.
    void Text(std::string_view s) {
        Number(static_cast<std::uint64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    template <class T>
    void Number(T v) {
        Bytes(&v, sizeof v);
    }
    std::string Hex() const { return fmt::format("{:016x}", value); }
};

}  // namespace app
