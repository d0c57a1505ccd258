/*
 * Turns a macro's timed actions into rows and computes the pixel boxes for drawing them.
 * TimelineRowsOf pairs each press with its release in one pass over the actions; LayoutTimelineRow
 * then places one row, using its index, the scroll offset and the play's total time. Sizes are
 * design constants scaled to the display's dpi on each call, so no state is kept between calls and
 * the header, rows and scroll range agree as long as callers pass the same dpi.
 */
#include "editor/skin/timeline_layout.h"

#include <initializer_list>

#include "editor/skin/dpi_scale.h"

namespace {

// The 96-dpi design.
constexpr int kHeader = 22;
constexpr int kRow = 18;
constexpr int kMargin = 6;
constexpr int kTimeColumn = 64;
constexpr int kGap = 8;
constexpr int kOpeningWidth = 520;
constexpr int kOpeningHeight = 320;
constexpr int kTextShare = 55;       // percent of what is left after the time column
constexpr int kMinStrip = 60;        // the strip keeps at least this much
constexpr int kBarInsetTenths = 45;  // above and below a bar, in tenths of a design pixel
constexpr int kMinBarTenths = 15;    // a bar's least width, in tenths of a design pixel

int Scaled(int pixels, int dpi) {
  return ScaleDesignPixels(pixels, dpi);
}
// Works in tenths so that fractions of a design pixel survive until the one rounding: at 96 dpi 45
// tenths give 5 pixels and 15 tenths give 2.
int ScaledTenths(int tenths, int dpi) {
  // halves up, at least 1
  const int pixels = (tenths * dpi + 5 * kDesignDpi) / (10 * kDesignDpi);
  return pixels < 1 ? 1 : pixels;
}

}  // namespace

// Each action writes at most one row and nothing checks the size of out, so it needs room for
// count rows.
int TimelineRowsOf(const TimelineAction* actions, int count, std::uint32_t periodMs,
                   TimelineRow* out) {
  const std::uint32_t period = periodMs == 0 ? 1 : periodMs;
  int n = 0;
  // Indexes in out of the keys row and the mouse row still waiting for their release, -1 when
  // there is none.
  int openKeys = -1;
  int openMouse = -1;
  bool held = false;
  for (int i = 0; i < count; ++i) {
    const TimelineAction& a = actions[i];
    // The end time starts out equal to the start, so a row that nothing extends later, such as a
    // wheel turn, has no length of its own.
    TimelineRow row{TimelineRowKind::kEnd, a.step, 0, 0, false, a.ms, a.ms};
    switch (a.kind) {
      case ActionKind::kKeysDown:
        row.kind = TimelineRowKind::kKeys;
        openKeys = n;
        out[n++] = row;
        break;
      case ActionKind::kMouseDown:
        row.kind = TimelineRowKind::kMouse;
        row.mouse = a.mouse;
        openMouse = n;
        out[n++] = row;
        break;
      case ActionKind::kKeysUp:
        // A release with no open row is skipped; it adds no row of its own.
        if (openKeys >= 0) {
          out[openKeys].endMs = a.ms;
          openKeys = -1;
        }
        break;
      case ActionKind::kMouseUp:
        if (openMouse >= 0) {
          out[openMouse].endMs = a.ms;
          openMouse = -1;
        }
        break;
      case ActionKind::kWheel:
        row.kind = TimelineRowKind::kWheel;
        row.wheel = a.wheel;
        out[n++] = row;
        break;
      case ActionKind::kWait:
        row.kind = TimelineRowKind::kWait;
        // A wait of 5 ticks starting at 100 ms with a period of 10 ms ends at 150 ms.
        row.endMs = a.ms + a.lengthTicks * period;
        out[n++] = row;
        break;
      case ActionKind::kHeld:
        // Both open rows are marked held and then closed, so a later release cannot overwrite
        // their end.
        for (const int open : {openKeys, openMouse}) {
          if (open >= 0) {
            out[open].held = true;
            out[open].endMs = a.ms;
          }
        }
        openKeys = openMouse = -1;
        held = true;
        break;
      case ActionKind::kEnd:
        row.held = held;  // the play ends with the chord still down
        out[n++] = row;
        break;
      case ActionKind::kRepeat:
        row.kind = TimelineRowKind::kRepeat;
        out[n++] = row;
        break;
      case ActionKind::kUntilNextPress:
        row.kind = TimelineRowKind::kUntilNextPress;
        row.held = true;
        out[n++] = row;
        break;
    }
  }
  return n;
}

TimelineMetrics TimelineMetricsAt(int dpi) {
  return {Scaled(kHeader, dpi), Scaled(kRow, dpi), Scaled(kMargin, dpi)};
}

int TimelineContentHeight(int rows, int dpi) {
  const TimelineMetrics m = TimelineMetricsAt(dpi);
  return 2 * m.margin + m.header + rows * m.rowHeight;
}

PixelRect TimelineHeaderBox(int width, int dpi) {
  const TimelineMetrics m = TimelineMetricsAt(dpi);
  return {m.margin, m.margin, width - m.margin, m.margin + m.header};
}

TimelineRowBoxes LayoutTimelineRow(const TimelineRow& row, int index, std::uint32_t totalMs,
                                   int width, int dpi, int scrollY) {
  const TimelineMetrics m = TimelineMetricsAt(dpi);
  // Row 0 begins right under the header; scrolling moves the rows up, and top may become negative.
  const int top = m.margin + m.header + index * m.rowHeight - scrollY;
  const int bottom = top + m.rowHeight;
  const int gap = Scaled(kGap, dpi);
  TimelineRowBoxes b{};
  b.time = {m.margin, top, m.margin + Scaled(kTimeColumn, dpi), bottom};
  const int textLeft = b.time.right + gap;
  const int right = width - m.margin;
  const int minStrip = Scaled(kMinStrip, dpi);
  // At 96 dpi and a width of 520 the text starts at 78 and the right edge is 514, so the text gets
  // 239 of 436 pixels and ends at 317, leaving a strip from 325 to 514.
  int textRight = textLeft + (right - textLeft) * kTextShare / 100;
  if (right - textRight - gap < minStrip) {
    textRight = right - gap - minStrip;
  }
  // In a very narrow window the text box shrinks to nothing instead of turning inside out; the
  // strip's right edge is guarded the same way below.
  if (textRight < textLeft) {
    textRight = textLeft;
  }
  b.text = {textLeft, top, textRight, bottom};
  b.strip = {textRight + gap, top, right < textRight + gap ? textRight + gap : right, bottom};

  const int stripWidth = b.strip.Width();
  const std::uint32_t total = totalMs == 0 ? 1 : totalMs;
  // Maps a time to a pixel in the strip. Times past the total are clipped to its right edge, and
  // the product is taken in 64 bits because milliseconds times pixels can exceed 32.
  auto x = [&](std::uint32_t ms) {
    const std::uint32_t clipped = ms > total ? total : ms;
    return b.strip.left + static_cast<int>(static_cast<std::uint64_t>(clipped) *
                                           static_cast<std::uint64_t>(stripWidth) / total);
  };
  const int inset = ScaledTenths(kBarInsetTenths, dpi);
  int left = x(row.startMs);
  // A held row ignores its end time and runs to the strip's end.
  int barRight = row.held ? b.strip.right : x(row.endMs);
  const int least = ScaledTenths(kMinBarTenths, dpi);
  // A bar that is too short grows to the right first. At the strip's end it is shifted left
  // instead: with a least width of 2 and a strip ending at 514, a wheel turn at the total time
  // gets 512 to 514.
  if (barRight - left < least) {
    barRight = left + least;
    if (barRight > b.strip.right) {
      barRight = b.strip.right;
      left = barRight - least < b.strip.left ? b.strip.left : barRight - least;
    }
  }
  b.bar = {left, top + inset, barRight, bottom - inset};
  return b;
}

int TimelineOpeningClientWidth(int dpi) {
  return Scaled(kOpeningWidth, dpi);
}

int TimelineOpeningClientHeight(int dpi) {
  return Scaled(kOpeningHeight, dpi);
}

int TimelineMaxScroll(int rows, int height, int dpi) {
  const int content = TimelineContentHeight(rows, dpi);
  return content > height ? content - height : 0;
}
