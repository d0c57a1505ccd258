// A panel's macro from its menu: a wait after a step, a mouse step, the pauses' choice of the
// next recordings, and the timeline window that shows the selected button's macro.
#include <windows.h>

#include <string>

#include "common/macro_timeline.h"
#include "editor/session/macro_edit.h"
#include "editor/store/filled_text.h"
#include "editor/win32/app/macro_names.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/mode_texts.h"
#include "editor/win32/dialogs/wait_dialog.h"
#include "editor/win32/res/resource.h"

// These numbers come from two places, the session core and the resource script, and the handlers
// below pass a menu id straight to MacroItemState and MouseStepOfCommand. A renumbered resource
// therefore has to fail the build. The mouse steps are taken as a run that starts at the left
// click, with wheel up at +7 and wheel down at +8.
static_assert(kCmdWaitAfterStep == ID_WAIT_AFTER_STEP &&
              kCmdMouseLeftClick == ID_MOUSE_LEFT_CLICK &&
              kCmdMouseLeftClick + 7 == ID_MOUSE_WHEEL_UP &&
              kCmdMouseLeftClick + 8 == ID_MOUSE_WHEEL_DOWN && kCmdKeepPauses == ID_KEEP_PAUSES &&
              kCmdShowTimeline == ID_SHOW_TIMELINE);

namespace {

constexpr std::uint8_t kScanPrintScreen = 0x37;
constexpr std::uint8_t kScanBreak = 0x46;

}  // namespace

// `code` is a scan code, and `extended` tells apart two keys that share one: 0x37 is Print Screen
// only with the flag set, and goes to the layout's name without it.
std::string Win32MacroNames::Key(bool extended, std::uint8_t code) const {
  // The two keys the recorder names itself (the layout's names are not the keys' own).
  if (extended && code == kScanPrintScreen) {
    return "Print Screen";
  }
  if (extended && code == kScanBreak) {
    return "Break";
  }
  // GetKeyNameText wants the scan code in bits 16 to 23 and the extended flag in bit 24, as in a
  // key message's lParam: extended 0x1D becomes 0x011D0000. The limit of 20 counts the ending
  // zero, so a name has at most 19 bytes.
  char name[32] = {};
  const LONG data =
      static_cast<LONG>((static_cast<DWORD>(code) << 16) | (extended ? 1u << 24 : 0u));
  GetKeyNameTextA(data, name, 20);
  return name;
}

// Each button is one bit, and the walk doubles the bit while it counts text IDs: a button two bits
// above kMouseLeft gives IDS_MOUSE_LEFT + 2. The mouse texts must therefore keep consecutive IDs
// in the order of the bits.
std::string Win32MacroNames::MouseButton(std::uint8_t button) const {
  UINT id = IDS_MOUSE_LEFT;
  for (std::uint8_t b = kMouseLeft; b != button && b <= kMouseForward;
       b = static_cast<std::uint8_t>(b << 1)) {
    ++id;
  }
  return LanguageText(id);
}

std::string Win32MacroNames::Wheel(bool up) const {
  return LanguageText(up ? IDS_WHEEL_UP : IDS_WHEEL_DOWN);
}

std::uint32_t CMainDialog::TickPeriodMs() const {
  KeyTiming timing = KeyTiming::kStandard;
  m_fileCommands.CurrentKeyTiming(&timing);
  return KeyTimingPeriodMs(timing);
}

// Built afresh on each call from the panels and ShownMacros(), so a caller that edits the result
// must hand it to PutPanelMacro for the edit to last.
void CMainDialog::SelectedMacro(TimedMacro& macro) const {
  PanelMacro(m_panels, ShownMacros(), m_session.SelectedPanelIndex(), macro);
}

ItemState CMainDialog::MacroMenuState(UINT id) const {
  TimedMacro macro;
  SelectedMacro(macro);
  return MacroItemState(id, m_session.SelectedPanelIndex(), PlayerSelected(), macro);
}

// True means the id belongs here, even when nothing changed, and ends OnCommand's search for a
// handler. The edits work on a local macro that is written back at the end, so a cancelled wait
// dialog leaves the panel as it was.
bool CMainDialog::OnMacroCommand(UINT id) {
  MouseStep mouse{};
  const bool isMouse = MouseStepOfCommand(id, &mouse);
  if (id == ID_KEEP_PAUSES) {
    m_keepPauses = !m_keepPauses;
    return true;
  }
  if (id == ID_SHOW_TIMELINE) {
    m_timeline.Open(m_hWnd, LanguageText(IDS_TIMELINE_CAPTION).c_str());
    RefreshTimeline();
    return true;
  }
  if (id != ID_WAIT_AFTER_STEP && !isMouse) {
    return false;
  }
  if (MacroMenuState(id) != ItemState::kEnabled) {
    return true;  // an accelerator or a stale menu: nothing to act on
  }
  const int panel = m_session.SelectedPanelIndex();
  TimedMacro macro;
  SelectedMacro(macro);
  if (isMouse) {
    AddMouseStep(macro, mouse);
  } else {
    CWaitDialog dialog(macro, TickPeriodMs(), this);
    if (dialog.DoModal() != IDOK) {
      return true;
    }
    macro = dialog.Macro();
  }
  // The write comes before the refreshes, because RefreshTimeline reads the macro back from the
  // panels.
  PutPanelMacro(macro, Win32MacroNames{}, m_panels, ShownMacros(), panel);
  m_session.SetChanged();
  UpdateEditCommands();
  ShowChangeLine();
  RefreshTimeline();
  return true;
}

// Does nothing while the window is closed, so callers need not ask first. Edits and a new key
// timing both lead here, since the rows depend on the tick period as well as on the steps.
void CMainDialog::RefreshTimeline() {
  if (!m_timeline.IsOpen()) {
    return;
  }
  const int panel = m_session.SelectedPanelIndex();
  TimedMacro macro{};
  if (panel >= 0) {
    SelectedMacro(macro);
  }
  const std::uint32_t period = TickPeriodMs();
  // Static to keep them off the stack. Each call fills them again, and only the first `n` actions
  // and `count` rows belong to the current macro.
  static TimelineAction actions[kMaxModeTimelineActions];
  static TimelineRow rows[kMaxModeTimelineActions];
  // The mode's rows come after the play's: a repeat's next start, a toggle's end.
  const ButtonModeEntry mode = panel >= 0 ? m_panels.Mode(panel) : ButtonModeEntry{};
  // An empty macro gives no actions whatever its mode, so a mode alone draws no rows.
  const int n = macro.stepCount == 0 ? 0 : BuildModeTimeline(macro, period, mode, actions);
  const int count = TimelineRowsOf(actions, n, period, rows);
  TimelineTexts texts;
  texts.header = FilledText(LanguageText(IDS_TIMELINE_HEADER),
                            {std::to_string(panel + 1), std::to_string(period)});
  if (m_panels.ShownSet() == 1) {  // the same button plays another macro with the shift held
    texts.header = LanguageText(IDS_SHIFTED) + ": " + texts.header;
  }
  texts.empty = LanguageText(IDS_TIMELINE_EMPTY);
  const Win32MacroNames names;
  const ModeTexts modeTexts = LanguageModeTexts();
  // One text is pushed per row, in the same order, so texts.rows[i] belongs to rows[i]. Steps
  // count from 0 in the data and from 1 on screen: step 0 starts with "1. ". The end, repeat and
  // next-press rows assign `text` instead of adding to it, which drops that number.
  for (int i = 0; i < count; ++i) {
    const TimelineRow& row = rows[i];
    const TimedStep& step = macro.step[row.step];
    std::string text = std::to_string(row.step + 1) + ". ";
    switch (row.kind) {
      case TimelineRowKind::kKeys: {
        // Mouse, wheel and wait have rows of their own, so they are cleared in a copy and StepText
        // names the keys alone.
        TimedStep keys = step;
        keys.mouse = 0;
        keys.wheel = 0;
        SetStepWaitMs(keys, 0);
        text += StepText(keys, names);
        break;
      }
      case TimelineRowKind::kMouse: {
        TimedStep buttons{};
        buttons.mouse = row.mouse;
        text += StepText(buttons, names);
        break;
      }
      case TimelineRowKind::kWheel: {
        TimedStep wheel{};
        wheel.wheel = row.wheel;
        text += StepText(wheel, names);
        break;
      }
      case TimelineRowKind::kWait:
        // The wait shown is the row's own length: from 250 to 400 ms reads 150.
        text +=
            FilledText(LanguageText(IDS_TIMELINE_WAIT), {std::to_string(row.endMs - row.startMs)});
        break;
      case TimelineRowKind::kEnd:
        // A toggle's chord stays down past the release: its own row says until when.
        text = LanguageText(row.held && !ModeToggles(ModeOf(mode)) ? IDS_TIMELINE_HELD
                                                                   : IDS_TIMELINE_END);
        break;
      case TimelineRowKind::kRepeat:
        text = ModeMark(mode, modeTexts);  // the panel's words: the row is as narrow
        break;
      case TimelineRowKind::kUntilNextPress:
        text = LanguageText(IDS_TIMELINE_UNTIL_NEXT_PRESS);
        break;
    }
    texts.rows.push_back(text);
  }
  m_timeline.Show(rows, count, std::move(texts));
}
