// The controllers a user can choose from, each once, and which of them the chosen one is now.
// An XInput pad is listed by DirectInput too (with both triggers on one axis): it counts once, as
// the XInput pad, and is told apart by its device path, which holds "IG_" for such pads.
#pragma once

#include <cstdint>

#include "common/controller_setting.h"

inline constexpr std::uint32_t kMaxControllers = 16;

// A game controller as DirectInput lists it.
struct DirectInputEntry {
  ControllerGuid instance;
  ControllerGuid product;
  char name[kControllerNameBytes];  // UTF-8, NUL-terminated
  bool xinput;                      // its device path says it is an XInput pad
};

// True when a device path (ASCII letters compared without case) names an XInput device.
bool IsXInputDevicePath(const char* path);

struct ControllerEntry {
  ControllerKind kind;             // kDirectInput or kXInput
  std::uint8_t slot;               // XInput slot
  std::uint32_t directInputIndex;  // its index among the DirectInput entries
  ControllerGuid instance;
  ControllerGuid product;
  char name[kControllerNameBytes];  // DirectInput's product name; empty for an XInput pad
};

// DirectInput's controllers in its order (XInput pads left out), then the connected XInput slots
// (bit s of `connectedSlots`) in slot order; at most `capacity`. Returns the count.
std::uint32_t ListControllers(const DirectInputEntry* entries, std::uint32_t count,
                              std::uint32_t connectedSlots, ControllerEntry* out,
                              std::uint32_t capacity);

// Whether `entry` is the controller `choice` names: the same instance, or the same XInput slot.
bool ChoiceNames(const ControllerChoice& choice, const ControllerEntry& entry);

// The choice that selects `entry`.
ControllerChoice ChoiceFor(const ControllerEntry& entry);

// Which controller the six buttons come from now.
struct ControllerTarget {
  ControllerKind kind;  // kFirst: none to read (the chosen one is absent, or there is none)
  std::uint32_t directInputIndex;
  std::uint8_t slot;
};
// No choice: DirectInput's first game controller (as before there was a choice), else the first
// connected XInput pad. A DirectInput choice: its instance, else the first entry of its product.
// An XInput choice: its slot while connected. A chosen controller that is absent gives none, and
// no other stands in for it.
ControllerTarget PickController(const ControllerChoice& choice, const DirectInputEntry* entries,
                                std::uint32_t count, std::uint32_t connectedSlots);

// Which of the listed controllers (ListControllers) the six buttons come from now, as
// PickController picks it: the chosen one by its instance or slot, else the first of its product;
// with no choice, DirectInput's first game controller, or, when that is an XInput pad (or
// DirectInput has none), the first XInput pad. -1 when none of them is read.
int ReadNowEntry(const ControllerChoice& choice, const ControllerEntry* listed,
                 std::uint32_t count);

// The editor's controller list: the connected controllers, then the chosen one while it is
// unplugged; with nothing to list, one row that stands for whichever controller comes first.
enum class RowKind : std::uint8_t { kConnected, kAbsentChoice, kFirstController };
struct ControllerRow {
  RowKind kind;
  ControllerEntry entry;  // for kAbsentChoice: from the choice, its name kept
};
// Fills `out` (room for `capacity`, at least 1), `*selected` (the row read now, else the
// unplugged choice's row, else row 0) and, when given, `*readRow` (the row read now, or -1).
// Returns the count.
std::uint32_t ControllerRows(const ControllerEntry* listed, std::uint32_t count,
                             const ControllerChoice& choice, ControllerRow* out,
                             std::uint32_t capacity, std::uint32_t* selected,
                             int* readRow = nullptr);
