/*
 * Holds one process-wide hook, which SetWriteHook replaces and CallWriteHook runs.
 */
#include <utility>

#include "tables/write_order.h"

namespace tables {

namespace {
WriteHook& InstalledHook() {
  static WriteHook Hook;
  return Hook;
}
}  // namespace

void SetWriteHook(WriteHook Hook) { InstalledHook() = std::move(Hook); }

void CallWriteHook(const WriteEvent& Event) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (InstalledHook()) InstalledHook()(Event);
}

}  // namespace tables
