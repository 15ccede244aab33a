#pragma once
// The one place that includes the coroutine header, so that a standard library that only
// ships <experimental/coroutine> can build the engine too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// clang 14 warns on every coroutine that its experimental support will go; with this standard
// library it is the only one there is. (Not pushed: the warning fires where coroutines are written.)
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
