/*
 * Gives a type's readable name where the C++ ABI header exists, and the raw type.name() where it
 * does not or demangling fails.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define PATHRIFT_HAS_CXXABI 1
#endif

namespace engine {

std::string DemangledName(const std::type_info& type) {
#ifdef PATHRIFT_HAS_CXXABI
    int status = 0;
    // With no buffer passed in, the demangler allocates one with malloc, so it is released with
    // free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace engine
