#include "common/controller_list.h"

#include <cstring>

bool IsXInputDevicePath(const char* path) {
  if (path == nullptr) {
    return false;
  }
  // The tests run left to right and stop at the NUL, so a path shorter than three characters is
  // never read past its end.
  for (const char* p = path; p[0] != '\0' && p[1] != '\0' && p[2] != '\0'; ++p) {
    if ((p[0] == 'I' || p[0] == 'i') && (p[1] == 'G' || p[1] == 'g') && p[2] == '_') {
      return true;
    }
  }
  return false;
}

std::uint32_t ListControllers(const DirectInputEntry* entries, std::uint32_t count,
                              std::uint32_t connectedSlots, ControllerEntry* out,
                              std::uint32_t capacity) {
  std::uint32_t listed = 0;
  for (std::uint32_t i = 0; i < count && listed < capacity; ++i) {
    if (entries[i].xinput) {
      continue;  // listed once, by its slot
    }
    ControllerEntry& entry = out[listed++];
    entry = ControllerEntry{};
    entry.kind = ControllerKind::kDirectInput;
    // This is the position in `entries`, not in `out`: with a pad at 0 and a stick at 1, the stick
    // is listed first but keeps index 1.
    entry.directInputIndex = i;
    entry.instance = entries[i].instance;
    entry.product = entries[i].product;
    std::memcpy(entry.name, entries[i].name, sizeof entry.name);
    entry.name[sizeof entry.name - 1] = '\0';
  }
  // A mask of 5 (bits 0 and 2) adds slots 0 and 2, after the DirectInput entries.
  for (std::uint32_t slot = 0; slot < kXInputSlots && listed < capacity; ++slot) {
    if ((connectedSlots & (1u << slot)) != 0) {
      ControllerEntry& entry = out[listed++];
      entry = ControllerEntry{};
      entry.kind = ControllerKind::kXInput;
      entry.slot = static_cast<std::uint8_t>(slot);
    }
  }
  return listed;
}

bool ChoiceNames(const ControllerChoice& choice, const ControllerEntry& entry) {
  if (choice.kind != entry.kind) {
    return false;
  }
  return entry.kind == ControllerKind::kXInput ? choice.slot == entry.slot
                                               : SameGuid(choice.instance, entry.instance);
}

ControllerChoice ChoiceFor(const ControllerEntry& entry) {
  ControllerChoice choice{};
  choice.kind = entry.kind;
  choice.slot = entry.slot;
  choice.instance = entry.instance;
  choice.product = entry.product;
  std::memcpy(choice.name, entry.name, sizeof choice.name);
  choice.name[sizeof choice.name - 1] = '\0';
  return choice;
}

ControllerTarget PickController(const ControllerChoice& choice, const DirectInputEntry* entries,
                                std::uint32_t count, std::uint32_t connectedSlots) {
  const ControllerTarget none{ControllerKind::kFirst, 0, 0};
  switch (choice.kind) {
    case ControllerKind::kFirst:
      if (count != 0) {
        return {ControllerKind::kDirectInput, 0, 0};
      }
      for (std::uint8_t slot = 0; slot < kXInputSlots; ++slot) {
        if ((connectedSlots & (1u << slot)) != 0) {
          return {ControllerKind::kXInput, 0, slot};
        }
      }
      return none;
    case ControllerKind::kDirectInput:
      // Every instance is tried before any product, so of two devices of the same model the exact
      // one wins, whatever their order.
      for (std::uint32_t i = 0; i < count; ++i) {
        if (SameGuid(entries[i].instance, choice.instance)) {
          return {ControllerKind::kDirectInput, i, 0};
        }
      }
      // Plugged into another port, a device may come back as a new instance of its product.
      for (std::uint32_t i = 0; i < count; ++i) {
        if (SameGuid(entries[i].product, choice.product) && !entries[i].xinput) {
          return {ControllerKind::kDirectInput, i, 0};
        }
      }
      return none;
    case ControllerKind::kXInput:
      // The range test must come first: shifting by 32 or more would be undefined.
      if (choice.slot < kXInputSlots && (connectedSlots & (1u << choice.slot)) != 0) {
        return {ControllerKind::kXInput, 0, choice.slot};
      }
      return none;
  }
  return none;
}

int ReadNowEntry(const ControllerChoice& choice, const ControllerEntry* listed,
                 std::uint32_t count) {
  switch (choice.kind) {
    case ControllerKind::kFirst:
      // The XInput pads follow every DirectInput entry in the list, so the first listed entry of
      // DirectInput's index 0, else the first pad.
      for (std::uint32_t i = 0; i < count; ++i) {
        if (listed[i].kind == ControllerKind::kDirectInput && listed[i].directInputIndex == 0) {
          return static_cast<int>(i);
        }
      }
      for (std::uint32_t i = 0; i < count; ++i) {
        if (listed[i].kind == ControllerKind::kXInput) {
          return static_cast<int>(i);
        }
      }
      return -1;
    case ControllerKind::kDirectInput:
      for (std::uint32_t i = 0; i < count; ++i) {
        if (ChoiceNames(choice, listed[i])) {
          return static_cast<int>(i);
        }
      }
      for (std::uint32_t i = 0; i < count; ++i) {
        if (listed[i].kind == ControllerKind::kDirectInput &&
            SameGuid(listed[i].product, choice.product)) {
          return static_cast<int>(i);
        }
      }
      return -1;
    case ControllerKind::kXInput:
      for (std::uint32_t i = 0; i < count; ++i) {
        if (ChoiceNames(choice, listed[i])) {
          return static_cast<int>(i);
        }
      }
      return -1;
  }
  return -1;
}

std::uint32_t ControllerRows(const ControllerEntry* listed, std::uint32_t count,
                             const ControllerChoice& choice, ControllerRow* out,
                             std::uint32_t capacity, std::uint32_t* selected, int* readRow) {
  *selected = 0;
  if (readRow != nullptr) {
    *readRow = -1;
  }
  if (capacity == 0) {
    return 0;
  }
  // Room is kept for the absent choice's row.
  const std::uint32_t room = capacity - 1;
  std::uint32_t rows = 0;
  for (std::uint32_t i = 0; i < count && rows < room; ++i) {
    out[rows++] = {RowKind::kConnected, listed[i]};
  }
  const int read = ReadNowEntry(choice, listed, rows);
  if (read >= 0) {
    *selected = static_cast<std::uint32_t>(read);
    if (readRow != nullptr) {
      *readRow = read;
    }
  } else if (choice.kind != ControllerKind::kFirst) {
    ControllerEntry absent{};
    absent.kind = choice.kind;
    absent.slot = choice.slot;
    absent.instance = choice.instance;
    absent.product = choice.product;
    std::memcpy(absent.name, choice.name, sizeof absent.name);
    absent.name[sizeof absent.name - 1] = '\0';
    *selected = rows;
    out[rows++] = {RowKind::kAbsentChoice, absent};
  }
  if (rows == 0) {
    out[rows++] = {RowKind::kFirstController, ControllerEntry{}};
  }
  return rows;
}
