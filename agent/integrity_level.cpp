/*
 * Tells whether the process in front outranks the sender of the keys; equal levels pass, so
 * against a sender at 0x2000, 0x2000 gives false and 0x2100 true.
 */
#include "agent/integrity_level.h"

bool KeysRefusedInFront(const IntegrityView& view) {
  const IntegrityRead sender = view.host.known ? view.host : view.own;
  if (!sender.known) {
    return false;
  }
  const std::uint32_t front = view.foreground.known ? view.foreground.level : kIntegrityHigh;
  return front > sender.level;
}
