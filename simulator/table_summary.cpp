#include "simulator/table_summary.h"

#include <algorithm>

#include "simulator/key_names.h"

namespace {

constexpr int kFirstPlayable = 4;  // record b + 4 belongs to button-word bit b
constexpr int kLastPlayable = 11;

// Steps as the driver plays them: the low 7 bits of the count, at most ten; each step at most
// its slot's eight bytes.
int PlayedSteps(const MacroRecord& r) {
  return std::min<int>(r.stepCount & 0x7F, kMaxSteps);
}

std::string Label(int record) {
  const int button = record - kFirstPlayable + 1;
  std::string label = "button " + std::to_string(button);
  if (button == 5 || button == 6) {
    label += ", axis 3";
  }
  if (button > 6) {
    label += ", DOS programs only";
  }
  return label;
}

}  // namespace

std::vector<std::string> SummariseTable(const MacroTable& table) {
  std::vector<std::string> lines;
  std::string unplayed;
  for (int rec = 0; rec < kMacroRecords; ++rec) {
    const MacroRecord& r = table.record[rec];
    const int steps = PlayedSteps(r);
    if (steps == 0) {
      continue;
    }
    if (rec < kFirstPlayable || rec > kLastPlayable) {
      unplayed += (unplayed.empty() ? "" : ", ") + std::to_string(rec);
      continue;
    }
    std::string line = "record " + std::to_string(rec) + " (" + Label(rec) + "):";
    for (int j = 0; j < steps; ++j) {
      const int count = std::min<int>(r.keyCount[j], kSlotBytes);
      line += " [" + KeyNames(r.slot[j], static_cast<std::size_t>(count)) + "]";
    }
    lines.push_back(line);
  }
  if (lines.empty()) {
    lines.emplace_back("no playable record holds a macro");
  }
  if (!unplayed.empty()) {
    lines.push_back("never played (not a button's record): " + unplayed);
  }
  return lines;
}
