// The timeline of a button's macro as the editor draws it: one row for each chord's keys, its
// mouse buttons, a wheel turn and a wait, in the order they happen, each with the time it starts
// at the game's key timing and a bar over the play's whole length from its start to its end (a
// held chord's bar runs to the strip's end). The actions come from BuildModeTimeline, the one
// stepper the driver plays by, so the rows are what is played, to the tick; a button's mode adds
// a row where a repeat's next play starts and one for a toggle that stays on until the next press.
#pragma once

#include <cstdint>

#include "common/macro_timeline.h"
#include "editor/skin/skin_geometry.h"

enum class TimelineRowKind : std::uint8_t {
  kKeys,
  kMouse,
  kWheel,
  kWait,
  kEnd,
  kRepeat,          // the next play starts here (the row's start)
  kUntilNextPress,  // a toggle: on from here until the next press (held: its bar to the end)
};

struct TimelineRow {
  TimelineRowKind kind;
  std::uint8_t step;
  std::uint8_t mouse;  // kMouse: the buttons
  std::int8_t wheel;   // kWheel: the notches
  bool held;           // kKeys, kMouse: down until the button is released (hold); kEnd: the
                       // play ends with a chord held; kUntilNextPress: always
  std::uint32_t startMs;
  std::uint32_t endMs;  // the release, the wait's end; the start for a wheel turn and the end
};

// The rows of a timeline's actions, at most one per action: a release closes its press's row.
// `periodMs` is the one the actions were built at. Returns the number written.
int TimelineRowsOf(const TimelineAction* actions, int count, std::uint32_t periodMs,
                   TimelineRow* out);

// Where a row's parts go in a client area `width` pixels wide at `dpi`, the rows scrolled up by
// `scrollY` pixels: the time, right-aligned in its column; the text after it; the strip, the
// play's whole length, and the row's bar in it (at least a design pixel and a half wide, so that
// a short chord or a wheel turn stays visible, and never past the strip).
struct TimelineRowBoxes {
  PixelRect time;
  PixelRect text;
  PixelRect strip;
  PixelRect bar;
};

struct TimelineMetrics {
  int header;     // the line that names the button and the key timing
  int rowHeight;  // each row
  int margin;     // around everything
};
TimelineMetrics TimelineMetricsAt(int dpi);

// The height the header and `rows` rows need.
int TimelineContentHeight(int rows, int dpi);
// The header's box.
PixelRect TimelineHeaderBox(int width, int dpi);
TimelineRowBoxes LayoutTimelineRow(const TimelineRow& row, int index, std::uint32_t totalMs,
                                   int width, int dpi, int scrollY);
// The client area the window opens with: 520 by 320 pixels of the design at `dpi`.
int TimelineOpeningClientWidth(int dpi);
int TimelineOpeningClientHeight(int dpi);
// The largest scroll for a client `height` pixels high: 0 while everything fits.
int TimelineMaxScroll(int rows, int height, int dpi);
