// What a driver host holds down in its session's input (keys, and mouse buttons), kept outside
// the host's memory, so that when the host dies while it holds something (ended by the Task
// Manager, a crash, a forced stop) someone else sends the releases: the next host of the session
// at its start, or the installer's helper after it ended a host by force.
//
// The host writes the record whenever what it holds changes, as a fixed-size binary value named
// by the session number under the volatile key kHeldInputKey in the user's own hive: gone at
// sign-out with the session's input. It names its writer (process id and start time), so that
// nobody releases what a host that still runs holds. A record that is short, damaged or of
// another format reads as nothing held: no key is released on a guess.
#pragma once

#include <cstdint>

// Relative to the user's hive; values named by the session number in decimal.
inline constexpr const char kHeldInputKey[] =
    "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion\\HeldInput";

// Keys by make code and extended flag: bit (makeCode | extended << 7). Make code 0 names no key.
inline constexpr std::uint32_t kHeldKeyBytes = 32;

// Mouse buttons: bit 0 left, 1 right, 2 middle, 3 X1, 4 X2.
inline constexpr std::uint32_t kHeldMouseLeft = 0x01;
inline constexpr std::uint32_t kHeldMouseRight = 0x02;
inline constexpr std::uint32_t kHeldMouseMiddle = 0x04;
inline constexpr std::uint32_t kHeldMouseX1 = 0x08;
inline constexpr std::uint32_t kHeldMouseX2 = 0x10;
inline constexpr std::uint32_t kHeldMouseMask = 0x1F;

struct HeldInput {
  std::uint8_t keys[kHeldKeyBytes] = {};
  std::uint32_t mouseButtons = 0;

  static std::uint32_t KeyIndex(std::uint8_t makeCode, bool extended) {
    return (makeCode & 0x7Fu) | (extended ? 0x80u : 0u);
  }
  bool key(std::uint32_t index) const { return (keys[(index >> 3) & 31] >> (index & 7)) & 1; }
  void SetKey(std::uint32_t index, bool down);
  bool empty() const;
  // Everything `other` holds is held here too.
  void Add(const HeldInput& other);
  bool Covers(const HeldInput& other) const;
  bool operator==(const HeldInput&) const = default;
};

// Who wrote a record: a process id and its start time (the system's 64-bit creation time), which
// tells a process apart from a later one given the same id.
struct HeldInputWriter {
  std::uint32_t processId = 0;
  std::uint64_t started = 0;
  bool operator==(const HeldInputWriter&) const = default;
};

inline constexpr std::uint8_t kHeldInputVersion = 1;

// The value's bytes; every number little-endian.
struct HeldInputRecord {
  char magic[4];              // "HELD"
  std::uint8_t version;       // kHeldInputVersion
  std::uint8_t reserved[3];   // 0
  std::uint8_t processId[4];  // the writer
  std::uint8_t started[8];    // the writer's start time
  std::uint8_t keys[kHeldKeyBytes];
  std::uint8_t mouseButtons[4];  // only kHeldMouseMask bits
  std::uint8_t check[4];         // FNV-1a of every byte before it
};
static_assert(sizeof(HeldInputRecord) == 60);

HeldInputRecord MakeHeldInputRecord(const HeldInputWriter& writer, const HeldInput& held);
// True for a whole, sound record of this format only (`*writer` and `*held` set); false, with
// both left empty, for anything else.
bool ParseHeldInputRecord(const std::uint8_t* bytes, std::uint32_t size, HeldInputWriter* writer,
                          HeldInput* held);

// What whoever finds a session's record does with it.
enum class HeldReplay {
  kNone,     // no record, or one that does not parse: nothing is sent, the record stays as it is
  kLeave,    // its writer still runs (or it could not be told): that host releases its own
  kClear,    // a dead writer held nothing: the record goes
  kRelease,  // a dead writer held `*release`: send those releases, then the record goes
};
// `writerRuns` answers whether the process the record names still runs; it is asked only of a
// record that parses. `self` is the caller (a record of its own is its own business).
HeldReplay DecideHeldReplay(const std::uint8_t* bytes, std::uint32_t size,
                            const HeldInputWriter& self,
                            bool (*writerRuns)(const HeldInputWriter&, void*), void* context,
                            HeldInput* release);

// One release a replay sends: a key by make code and extended flag, or a mouse button (one of the
// kHeldMouse* bits; then makeCode is 0).
struct HeldRelease {
  std::uint8_t makeCode;
  bool extended;
  std::uint8_t mouseButton;
  bool operator==(const HeldRelease&) const = default;
};
inline constexpr std::uint32_t kMaxHeldReleases = 2 * 127 + 5;
// The releases of what `held` holds, in the order they go: the mouse buttons first (left, right,
// middle, X1, X2), then the keys by make code, the extended ones after: a chord's buttons come up
// before its keys as the playback lets them go (Shift+click). Returns their number.
std::uint32_t HeldReleases(const HeldInput& held, HeldRelease* out);

// Where a host keeps its record (common/win32/held_input_store.h on Win32).
class HeldInputSink {
 public:
  // What the host holds now, or is about to hold (a superset is written before keys go down, so
  // that a host that dies in between leaves at worst a release of a key that is up).
  virtual void Held(const HeldInput& held) = 0;

 protected:
  ~HeldInputSink() = default;
};
