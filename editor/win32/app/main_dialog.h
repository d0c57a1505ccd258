// The editor's main window (dialog template 102): the skinned title bar, the controller picture
// with six button panels, the labels, the controller list and the game tree. The decisions live in
// the session core (m_session) and the profile store (m_store); the handlers are split by concern:
//   main_dialog.cpp     binding, start-up, message dispatch, keyboard filter, painting
//   scale.cpp           the layout, fonts and pictures at the display's scale
//   title_bar.cpp       title-bar buttons and the popup menus
//   panels.cpp          the six panels, the edit commands, showing and hiding the panels
//   tree_view.cpp       game tree selection and the delete commands
//   list_view.cpp       controller list clicks
//   recording.cpp       panel clicks, recording start and end, updates, timer 1
//   timers.cpp          hover help, scrolling title, controller poll, activation
//   shift_set.cpp       the "Shifted" switch and the controller's shift input: the set shown
//   file_commands.cpp   Add Game, Add Profile, Save, Save As, Exit, close, Calibrate's save, the
//                       game's program
//   help_commands.cpp   About, help, calibration
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/names.h"
#include "common/win32/controller_reader.h"
#include "common/win32/link_identity.h"
#include "common/win32/link_pipe_client.h"
#include "common/win32/stop_signal_event.h"
#include "editor/files/file_command_window.h"
#include "editor/files/file_commands.h"
#include "editor/session/command_table.h"
#include "editor/session/editor_session.h"
#include "editor/session/hover_pace.h"
#include "editor/session/recording_timer.h"
#include "editor/session/recovery_record.h"
#include "editor/session/rest_text.h"
#include "editor/session/shift_switch.h"
#include "editor/store/button_panels.h"
#include "editor/store/profile_store.h"
#include "editor/win32/app/recording_hook.h"
#include "editor/win32/controls/button_panel.h"
#include "editor/win32/controls/controller_list.h"
#include "editor/win32/controls/controller_picture.h"
#include "editor/win32/controls/dib_image.h"
#include "editor/win32/controls/game_tree.h"
#include "editor/win32/controls/shift_switch.h"
#include "editor/win32/controls/skin_button.h"
#include "editor/win32/controls/skin_label.h"
#include "editor/win32/controls/timeline_window.h"
#include "editor/win32/dialogs/win32_file_command_ui.h"
#include "editor/win32/framework/dialog.h"
#include "editor/win32/framework/dpi.h"
#include "editor/win32/framework/menu.h"
#include "editor/win32/platform/win32_editor_platform.h"

// The main window's timers.
inline constexpr UINT_PTR ID_TIMER_RECORDING = 1;   // 200 ms: prompt blink, idle stop
inline constexpr UINT_PTR ID_TIMER_HOVER_HELP = 2;  // 100 ms
inline constexpr UINT_PTR ID_TIMER_CONTROLLER = 3;  // 100 ms: controller buttons
inline constexpr UINT_PTR ID_TIMER_TITLE = 4;       // 150 ms: scrolling title
inline constexpr UINT_PTR ID_TIMER_SHOWN = 5;       // once, when the window is up: OnShown
inline constexpr UINT kHoverHelpMs = 100;
inline constexpr UINT kControllerPollMs = 100;
inline constexpr UINT kTitleScrollMs = 150;

// Message box kinds of ShowErrorMessage.
inline constexpr int kMessageWarning = 1;
inline constexpr int kMessageError = 2;
inline constexpr int kMessageQuestion = 3;

class CMainDialog;

// The six panels as the cores see them (index 0 is panel 1).
class MainPanels : public ButtonPanels {
 public:
  explicit MainPanels(CMainDialog& dialog) : m_dialog(dialog) {}
  void FitAssignment(int panel, const ButtonAssignment& assignment) override;
  void GetAssignment(int panel, ButtonAssignment& assignment) const override;
  void Repaint(int panel) override;
  ButtonModeEntry Mode(int panel) const override;
  void SetMode(int panel, const ButtonModeEntry& mode) override;
  const MacroNames& Names() const override;

 private:
  CMainDialog& m_dialog;
};

// The window as the file commands see it: changed flag, panels, tree and a few window actions.
class MainFileWindow : public FileCommandWindow {
 public:
  explicit MainFileWindow(CMainDialog& dialog) : m_dialog(dialog) {}
  bool Changed() const override;
  void SetChanged(bool changed) override;
  ButtonPanels& Panels() override;
  void SelectByNames(const char* game, const char* player) override;
  void InsertGameItem(const char* game) override;
  void InsertPlayerItem(const char* game, const char* player) override;
  void ResetPanelAndRecording() override;
  void StartControllerTimer() override;
  void PostClose() override;

 private:
  CMainDialog& m_dialog;
};

class CMainDialog : public CDialog, private GameTreeEvents, private ControllerListEvents {
 public:
  explicit CMainDialog(CWnd* parent);

  bool PreTranslateMessage(MSG* message) override;

  // Runs `action` once, when the window is up: shown, drawn and waiting for input.
  void WhenShown(std::function<void()> action) { m_whenShown = std::move(action); }

  // Ends a recording and brings the window to rest; the selected panel stays.
  void ResetRecordingState();
  // Recomputes Cut, Copy, Paste and Default.
  void UpdateEditCommands();
  // 1 when the driver answers that it runs, else 0.
  int QueryDriverPresent();
  // An OK box with caption string 28 and text `baseId` of the current language; kind 1 warning,
  // 2 error, 3 question, anything else shows nothing. Always 1.
  static int ShowErrorMessage(HWND owner, UINT baseId, int kind);

  // Panel 1 to 6 (controls 317 to 322).
  CButtonPanel* Panel(int number);
  // The display scale the window is laid out and drawn at.
  UINT Dpi() const { return m_dpi; }
  bool PlayerSelected() const { return m_store.CurrentPlayer()[0] != '\0'; }
  // The timed macros of the set the panels show: what the panels' commands work on.
  TimedMacroSet& ShownMacros() { return ::ShownMacros(m_panels, m_store); }
  const TimedMacroSet& ShownMacros() const { return ::ShownMacros(m_panels, m_store); }
  // Shows set 0 or 1 on the panels (a recording ends first), says so and redraws the switch.
  void ShowSet(int set);

  // The controls, in the order they are made; the tests and the handlers reach them here.
  CSkinLabel m_titleLabel;
  CSkinLabel m_controllerLabel;
  CSkinLabel m_gameLabel;
  CSkinLabel m_messageArea;
  CRightButtonPanel m_panel6;
  CRightButtonPanel m_panel5;
  CRightButtonPanel m_panel4;
  CLeftButtonPanel m_panel3;
  CLeftButtonPanel m_panel2;
  CLeftButtonPanel m_panel1;
  CControllerPicture m_controllerPicture;
  CGameTree m_gameTree;
  CControllerList m_controllerList;
  CSkinButton m_helpButton;
  CSkinButton m_minimizeButton;
  CSkinButton m_closeButton;
  CSkinButton m_editButton;
  CSkinButton m_fileButton;
  CShiftSwitch m_shiftSwitch;

  HICON m_icon;
  CMenu m_menu;
  HACCEL m_accelerators;
  // Command flags with the changed flag, selected panel, clipboard, keyboard and driver flags.
  EditorSession m_session;
  // The installation path, the game table, the current names and profile, the empty profile.
  Win32EditorPlatform m_platform;
  ProfileStore m_store;
  MainPanels m_panels{*this};
  RecordingHook m_recordingHook;
  MainFileWindow m_fileWindow{*this};
  Win32FileCommandUi m_fileUi;
  FileCommands m_fileCommands{m_store, m_platform, m_fileUi, m_fileWindow};
  RECT m_windowRect{0, 0, 0, 0};
  CTimelineWindow m_timeline;  // open from a panel's menu: the selected panel's macro
  bool m_keepPauses = false;   // recordings keep the pauses between chords

 protected:
  BOOL OnInitDialog() override;
  // Once, when the window is up (timer ID_TIMER_SHOWN): WhenShown's action.
  bool OnShown();
  void DoDataExchange(bool saving) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(UINT id, UINT code, HWND control) override;
  bool OnPaint() override;
  bool OnLButtonDown(UINT flags, POINT point) override;
  bool OnActivateApp(bool active) override;
  bool OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnDestroy() override;
  bool IsCommandEnabled(UINT id) override;
  MenuItemRule MenuItemState(UINT id) override;
  int MenuItemCheck(UINT id) override;
  bool MenuItemIsRadio(UINT id) override;

 private:
  // title_bar.cpp
  bool OnTitleBarButton(UINT id);
  void OpenPopup(Popup popup, POINT at);
  void OpenPopupBelow(Popup popup, const CWnd& button);
  LRESULT OnPanelMenu(WPARAM point);

  // scale.cpp
  // Lays the window out from its template at `dpi` and gives every control its fonts, pictures
  // and icons for that scale; `suggested` is where WM_DPICHANGED wants the window. After the
  // start (`refit`), the panels are fitted to their texts again and everything is redrawn.
  void ApplyScale(UINT dpi, const RECT* suggested, bool refit);

  // panels.cpp
  void SetPanelsShown(bool shown);
  bool OnEditCommand(UINT id);
  // A mode command on the selected panel; a repeating mode asks its interval first.
  void OnModeCommand(UINT id);
  void RepaintLabel(CSkinLabel& label);

  // tree_view.cpp (GameTreeEvents)
  void OnTreeSelChanging(HTREEITEM leaving) override;
  void OnTreeSelChanged(HTREEITEM selected) override;
  void OnTreeClick() override;
  void OnTreeRightClick() override;
  void OnDeleteGame();
  void OnDeleteProfile();
  // Deletes the selected game or player from the table, then its tree item (which is not saved
  // as it goes).
  void DeleteSelectedItem(void (*deleteInTable)(EditorSession&, ProfileStore&));
  void OnDeleteItem();

  // list_view.cpp (ControllerListEvents)
  void OnListClick(int item) override;
  void OnListRightClick() override;
  void OnListDoubleClick(int item) override;
  void OnControllersListed() override;
  // What a click on entry `item` chooses, written, and the driver told.
  void ApplyControllerClick(int item);
  // The Controller inputs dialog for the chosen controller; OK saves and tells the driver.
  void OnControllerInputs();

  // recording.cpp
  void OnPanelClick(int panel);
  // Panel 1 to 6 whose plate on the shown controller picture holds the client point, else 0.
  int PanelAtPoint(POINT client) const;
  void StartRecording();
  LRESULT OnRecordUpdate(WPARAM recording);
  // Pause closed the recording: it ends now, the prompt with it.
  LRESULT OnRecordClosed(WPARAM recording);
  bool OnRecordingTick();

  // timers.cpp
  bool ShowHoverHelp();
  // The message area's line at rest: the welcome line, the next step, or what Save did.
  std::string RestLine();
  // Shows it now; it stays until the cursor moves to another window.
  void ShowRestLine();
  // Takes what lies under the pointer now as already hovered: the message area's line stays until
  // the pointer moves to another window (or tree item).
  void HoldLineUntilPointerMoves();
  // After a command that may have changed something: the line says to save when it did.
  void ShowChangeLine();
  bool ScrollTitle();
  bool PollControllerButtons();
  void StartControllerPoll();

  // file_commands.cpp
  void OnAddGame();
  void OnAddProfile();
  void OnSave();
  void OnSaveAs();
  void OnExit();
  void OnCloseButton();
  void OnCalibrate();
  void OnGameProgram(bool clear);
  void OnKeyTiming(UINT id);
  friend class MainFileWindow;

  // help_commands.cpp
  bool OnHelpCommand(UINT id);

  // macro_commands.cpp
  bool OnMacroCommand(UINT id);
  ItemState MacroMenuState(UINT id) const;
  // The selected panel's macro (none without a panel 1 to 6).
  void SelectedMacro(TimedMacro& macro) const;
  // The selected game's tick period.
  std::uint32_t TickPeriodMs() const;
  // The timeline window, while it is open, shows the selected panel's macro as it now is.
  void RefreshTimeline();

  // shift_set.cpp
  void OnShiftSwitch();
  // The switch's text, look and visibility as the setting and the set shown make them.
  void UpdateShiftSwitch();
  std::string ShiftText(int baseId) const;
  // Whether the controller's shift input is down now (false with none chosen or no reading).
  bool ShiftInputDown();
  // The chosen controller is looked for again at the next reading (the setting changed).
  void ForgetShiftController() {
    m_shiftSelected = false;
    m_shiftLookTick = 0;
  }

  // recovery.cpp
  // Keeps the unsaved edits in the recovery file, drops it or ends the window, as `request` asks.
  void OnEndRequest(EndRequest request);
  // At start: offers back the edits a recovery file holds, once.
  void OfferKeptEdits();
  bool m_editsKept = false;      // this run wrote the recovery file
  bool m_closeAnswered = false;  // the user's Exit or close asked about saving: their close

  DibPicture m_background;
  UINT m_dpi = kDesignDpi;
  CFont m_controlFont;  // the template's font at m_dpi, for the tree and the list
  RecordingTimer m_recordingTimer;
  Popup m_openPopup = Popup::kHelp;
  std::function<void()> m_whenShown;    // WhenShown's action, until it ran
  HoverPace m_hoverPace;                // when the hover tick asks where the pointer is
  HWND m_lastHover = nullptr;           // the window under the cursor at the last hover tick
  HTREEITEM m_lastHoverItem = nullptr;  // and the tree item, when over the tree
  POINT m_lastCursor{-32768, -32768};   // where the cursor was then
  SavedNote m_savedNote;                // what the last Save made the buttons type
  // The controller poll's connection to the driver host, kept between polls: ten a second would
  // otherwise each open the pipe.
  LinkPipeConnection m_driverLink{SessionDriverPipeName()};
  StopSignalWatch m_stopSignal;
  HTREEITEM m_deletingItem = nullptr;  // the tree item being deleted: not saved when left
  // The controller's shift input, read by the editor itself while it listens: the driver host's
  // poll answers the six buttons only.
  ControllerShiftFollower m_shiftFollower;
  ControllerReader m_shiftReader;
  bool m_shiftReaderOpen = false;
  bool m_shiftSelected = false;
  DWORD m_shiftLookTick = 0;  // when the controller was last looked for
};
