/*
 * Runs the editor's main window, from loading its data to routing its messages. The constructor
 * prepares the store, menu and accelerators before a window exists; OnInitDialog then sets the
 * scale, loads the skins, reads the index and selection, fills the list and tree, and starts the
 * timers. From there, posted input passes PreTranslateMessage first, and commands go through
 * OnCommand to the handler that claims them. m_session is the state they share: it tells whether
 * the keyboard is active and whether the driver is present, and the menu queries ask it what may
 * run.
 */
#include "editor/win32/app/main_dialog.h"

#include <cstring>
#include <utility>

#include "editor/win32/app/launchers.h"
#include "editor/win32/app/window_drag.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/editor_messages.h"
#include "editor/win32/res/resource.h"

// m_store and m_fileUi are both built from m_platform, so the class must declare m_platform ahead
// of them: members are initialised in the order of declaration, not of this list.
CMainDialog::CMainDialog(CWnd* parent)
    : CDialog(IDD_MAIN_DIALOG, parent),
      m_platform(GetModuleHandleA(nullptr), &ReadLanguageIndex),
      m_store(m_platform),
      m_fileUi(m_platform, &StartCalibration) {
  m_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APPLICATION_ICON));
  LoadLanguageMenu(m_menu, IDR_MAIN_MENU);
  m_accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
  m_store.Start();  // the installation path and the empty profile in the current language
}

// The controls that OnInitDialog gives a skin, a font or a listing are bound to their members
// here, so a new control needs its line here before it can be used there.
void CMainDialog::DoDataExchange(bool saving) {
  CDialog::DoDataExchange(saving);
  BindControl(IDC_TITLE, m_titleLabel);
  BindControl(IDC_CONTROLLER_LABEL, m_controllerLabel);
  BindControl(IDC_GAME_LABEL, m_gameLabel);
  BindControl(IDC_MESSAGE_AREA, m_messageArea);
  BindControl(IDC_PANEL_6, m_panel6);
  BindControl(IDC_PANEL_5, m_panel5);
  BindControl(IDC_PANEL_4, m_panel4);
  BindControl(IDC_PANEL_3, m_panel3);
  BindControl(IDC_PANEL_2, m_panel2);
  BindControl(IDC_PANEL_1, m_panel1);
  BindControl(IDC_CONTROLLER_PICTURE, m_controllerPicture);
  BindControl(IDC_GAME_TREE, m_gameTree);
  BindControl(IDC_CONTROLLER_LIST, m_controllerList);
  BindControl(IDC_HELP_BUTTON, m_helpButton);
  BindControl(IDC_MINIMIZE_BUTTON, m_minimizeButton);
  BindControl(IDC_CLOSE_BUTTON, m_closeButton);
  BindControl(IDC_EDIT_BUTTON, m_editButton);
  BindControl(IDC_FILE_BUTTON, m_fileButton);
  BindControl(IDC_SHIFT_SWITCH, m_shiftSwitch);
}

BOOL CMainDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The owner is set before any loading, so that a message about a failed load can belong to this
  // window.
  m_platform.SetOwnerWindow(m_hWnd);
  m_fileUi.SetOwnerWindow(m_hWnd);
  // From here on, the tree and list report to this dialog, including the selection made while they
  // are filled. That is why the changed mark is cleared near the end.
  m_gameTree.SetEvents(this);
  m_controllerList.SetEvents(this);
  SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
  SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
  char title[256];
  LoadLanguageString(IDS_APP_TITLE, title, sizeof title);
  SetWindowTextA(m_hWnd, title);
  // Before the skins load and the panels are first fitted: both take the scale from here.
  KeepOwnDialogLayout(m_hWnd);
  ApplyScale(WindowDpi(m_hWnd), nullptr, false);

  m_helpButton.LoadSkin(IDB_TITLE_BUTTON, IDB_TITLE_BUTTON, IDS_HELP_CAPTION);
  m_minimizeButton.LoadSkin(IDB_MINIMIZE, IDB_MINIMIZE, 0);
  m_closeButton.LoadSkin(IDB_CLOSE, IDB_CLOSE, 0);
  m_editButton.LoadSkin(IDB_TITLE_BUTTON, IDB_TITLE_BUTTON, IDS_EDIT_CAPTION);
  m_fileButton.LoadSkin(IDB_TITLE_BUTTON, IDB_TITLE_BUTTON, IDS_FILE_CAPTION);

  m_messageArea.LoadSkin(IDB_MESSAGE_AREA, IDS_WELCOME);
  m_messageArea.SetFontStyle(1);
  m_messageArea.FitEachText();  // hover help, the next step, Save's note: each shows whole
  m_titleLabel.LoadSkin(IDB_TITLE, IDS_APP_TITLE);
  m_titleLabel.SetFontStyle(2);
  m_controllerLabel.LoadSkin(IDB_HEADING, IDS_CONTROLLER_LABEL);
  m_controllerLabel.SetFontStyle(3);
  m_gameLabel.LoadSkin(IDB_HEADING, IDS_GAME_LABEL);
  m_gameLabel.SetFontStyle(3);

  // The index comes first because the selection and the tree both build on its table. Leaving here
  // also skips the timers and the stop signal, which have not been started yet.
  if (!m_store.LoadGameIndex()) {
    EndDialog(0);  // the store has said why; the editor ends
    return FALSE;
  }
  // Must precede BuildGameTree, which is given the current game and player.
  m_store.LoadCurrentSelection();
  m_controllerList.FillControllerList();
  m_gameTree.BuildGameTree(m_store.Table(), m_store.CurrentGame(), m_store.CurrentPlayer());

  // Only an answer of 1 counts as present. Without the driver the controller poll is not started
  // and the panels are hidden; OnListClick shows them again when the first entry of the controller
  // list is clicked.
  if (QueryDriverPresent() == 1) {
    m_session.m_driverPresent = 1;
    StartControllerPoll();
  } else {
    ShowErrorMessage(m_hWnd, IDS_DRIVER_NOT_LOADED, kMessageWarning);
    SetPanelsShown(false);
    m_session.m_driverPresent = 0;
  }
  UpdateShiftSwitch();
  // The installer's stop closes the editor as the agent's WM_CLOSE does.
  m_stopSignal.Start(m_hWnd);
  StartTimer(ID_TIMER_HOVER_HELP, kHoverHelpMs, [this] { return ShowHoverHelp(); });
  StartTimer(ID_TIMER_TITLE, kTitleScrollMs, [this] { return ScrollTitle(); });
  m_session.ClearChanged();  // the selection made above is no edit
  ShowRestLine();
  // Edits an ending session kept are offered once the window is up.
  PostMessageA(m_hWnd, WM_OFFER_KEPT_EDITS, 0, 0);
  if (m_whenShown) {
    // A timer ticks only once nothing else waits: the window has been shown and drawn.
    StartTimer(ID_TIMER_SHOWN, USER_TIMER_MINIMUM, [this] { return OnShown(); });
  }
  return TRUE;
}

bool CMainDialog::OnShown() {
  KillTimer(m_hWnd, ID_TIMER_SHOWN);  // not StopTimer: that would free this handler as it runs
  // The action is moved out before it runs, so another tick would find m_whenShown empty and the
  // action cannot run twice.
  const std::function<void()> action = std::exchange(m_whenShown, nullptr);
  if (action) {
    action();
  }
  return true;
}

// `number` counts from 1 to 6 as the panels do, so Panel(3) is panels[2], m_panel3. There is no
// range check: callers must not pass the 0 that PanelAtPoint returns for no panel.
CButtonPanel* CMainDialog::Panel(int number) {
  CButtonPanel* const panels[] = {&m_panel1, &m_panel2, &m_panel3, &m_panel4, &m_panel5, &m_panel6};
  return panels[number - 1];
}

// Returning true consumes the message before it is dispatched. With the keyboard active,
// accelerators and dialog navigation get their turn; otherwise key-downs and posted system
// commands stop here, so a recorded key cannot also work the window.
bool CMainDialog::PreTranslateMessage(MSG* message) {
  if (IsPointerMessage(message->message)) {
    m_hoverPace.Wake();  // the hover help asks where it went
  }
  if (m_session.m_keyboardActive == 1) {
    if (m_accelerators != nullptr) {
      TranslateAcceleratorA(m_hWnd, m_accelerators, message);
    }
    // Enter and Esc never close the editor.
    if (message->message == WM_KEYDOWN &&
        (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
      return true;
    }
    // Has to follow the test for Enter and Esc: IsDialogMessage would turn them into the default
    // button and IDCANCEL.
    if (IsDialogMessageA(m_hWnd, message)) {
      return true;
    }
  }
  // While recording, keys reach only the hook.
  if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN ||
      message->message == WM_SYSCOMMAND) {
    return true;
  }
  return CDialog::PreTranslateMessage(message);
}

// kUnmanaged means that a rule set does not know the id, and the question passes on: the modes
// first, then the macros, then the session.
bool CMainDialog::IsCommandEnabled(UINT id) {
  const ItemState mode = m_session.ModeItemState(id, PlayerSelected());
  if (mode != ItemState::kUnmanaged) {
    return mode == ItemState::kEnabled;
  }
  if (MacroMenuState(id) != ItemState::kUnmanaged) {
    return true;  // each macro command checks that it can act when it runs
  }
  return m_session.CommandRuns(id);
}

// Asks in the same order as IsCommandEnabled, but shows a macro command's real state. A macro item
// can thus be grey in the menu while IsCommandEnabled says true for its accelerator;
// OnMacroCommand then finds it not enabled and does nothing. An id that none of the three manages
// keeps the look it was loaded with.
CWnd::MenuItemRule CMainDialog::MenuItemState(UINT id) {
  const ItemState macro = MacroMenuState(id);
  const ItemState mode = m_session.ModeItemState(id, PlayerSelected());
  const ItemState state = mode != ItemState::kUnmanaged ? mode
                          : macro != ItemState::kUnmanaged
                              ? macro
                              : PopupItemState(m_session.m_commandEnabled, m_openPopup, id);
  switch (state) {
    case ItemState::kEnabled:
      return MenuItemRule::kEnabled;
    case ItemState::kGrey:
      return MenuItemRule::kGrey;
    case ItemState::kUnmanaged:
      break;
  }
  return MenuItemRule::kAsLoaded;
}

int CMainDialog::MenuItemCheck(UINT id) {
  // A negative answer means the id is no mode item; 0 and 1 are both final.
  const int mode = m_session.ModeItemCheck(id, m_panels);
  if (mode >= 0) {
    return mode;
  }
  if (id == ID_KEEP_PAUSES) {
    return m_keepPauses ? 1 : 0;
  }
  KeyTiming current = KeyTiming::kStandard;
  const bool game = m_fileCommands.CurrentKeyTiming(&current);
  return KeyTimingItemCheck(id, game, current);
}

bool CMainDialog::MenuItemIsRadio(UINT id) {
  // Compared with 0 and not with 1, so an unchecked mode item is a radio item too.
  return m_session.ModeItemCheck(id, m_panels) >= 0;
}

// Messages are looked at here before the framework's own handling. Those answered with a return
// stop here, while WM_CLOSE goes on to CDialog after OnEndRequest, since the window still has to
// close.
LRESULT CMainDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYDRAGICON) {
    return reinterpret_cast<LRESULT>(m_icon);
  }
  // Windows broadcasts this event to top-level windows without any registration. It names no
  // device, so the whole list is read again.
  if (message == WM_DEVICECHANGE && wParam == 0x0007 /* DBT_DEVNODES_CHANGED */) {
    // A controller plugged in or out: listed again.
    m_controllerList.RefreshControllers();
    return TRUE;
  }
  // Closed by another program (an update's stop signal, the agent) or the session's end: unsaved
  // edits go to the recovery file first.
  if (message == WM_CLOSE) {
    // PostClose sets m_closeAnswered before it posts the close, which is how a close the user has
    // already answered for is told from one that another program sent.
    OnEndRequest(m_closeAnswered ? EndRequest::kUserClose : EndRequest::kOutsideClose);
  } else if (message == WM_QUERYENDSESSION) {
    // The query only asks: TRUE agrees to the end, but another program may still refuse.
    // WM_ENDSESSION then brings the outcome in wParam, so OnEndRequest hears of both.
    OnEndRequest(EndRequest::kSessionQuery);
    return TRUE;
  } else if (message == WM_ENDSESSION) {
    OnEndRequest(wParam != 0 ? EndRequest::kSessionEnds : EndRequest::kSessionGoesOn);
    return 0;
  }
  if (message == WM_DPICHANGED) {
    // Moved to a monitor of another scale, or the scale changed: drawn again at the new one,
    // where the system suggests.
    ApplyScale(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam), true);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

bool CMainDialog::OnCommand(UINT id, UINT code, HWND control) {
  // The panel IDs are consecutive, so the difference plus 1 is the panel's number: IDC_PANEL_1 + 2
  // gives panel 3. A null `control` marks a menu or accelerator command, which must not count as a
  // click. Notifications other than a click end here without effect.
  if (id >= IDC_PANEL_1 && id <= IDC_PANEL_8 && control != nullptr) {
    if (code == BN_CLICKED) {
      OnPanelClick(static_cast<int>(id - IDC_PANEL_1) + 1);
    }
    return true;
  }
  if (id == IDC_SHIFT_SWITCH && control != nullptr) {
    if (code == BN_CLICKED) {
      OnShiftSwitch();
    }
    return true;
  }
  // The handlers are tried from left to right and the first to return true ends the search, so an
  // id known to two of them would reach only the earlier one.
  if (OnTitleBarButton(id) || OnEditCommand(id) || OnHelpCommand(id) || OnMacroCommand(id)) {
    return true;
  }
  switch (id) {
    case ID_ADD_GAME:
      OnAddGame();
      return true;
    case ID_ADD_PROFILE:
      OnAddProfile();
      return true;
    case ID_SAVE:
      OnSave();
      return true;
    case ID_SAVE_AS:
      OnSaveAs();
      return true;
    case ID_EXIT:
      OnExit();
      return true;
    case ID_DELETE_GAME:
      OnDeleteGame();
      return true;
    case ID_DELETE_PROFILE:
      OnDeleteProfile();
      return true;
    case ID_DELETE_ITEM:
      OnDeleteItem();
      return true;
    case ID_GAME_PROGRAM:
    case ID_CLEAR_GAME_PROGRAM:
      OnGameProgram(id == ID_CLEAR_GAME_PROGRAM);
      return true;
    case ID_KEY_TIMING_STANDARD:
    case ID_KEY_TIMING_60:
    case ID_KEY_TIMING_30:
      OnKeyTiming(id);
      return true;
    case ID_CONTROLLER_INPUTS:
      OnControllerInputs();
      return true;
    case ID_DELETE_CONTROLLER:
    case ID_COMMAND_582:
      return true;  // no effect
    default:
      return CDialog::OnCommand(id, code, control);
  }
}

// The return value tells whether the message was handled; its answer travels separately in
// `result`, where 0 is a valid one.
bool CMainDialog::OnUserMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result) {
  if (message == WM_RECORD_UPDATE) {
    result = OnRecordUpdate(wParam);
    return true;
  }
  if (message == WM_RECORD_CLOSED) {
    result = OnRecordClosed(wParam);
    return true;
  }
  if (message == WM_PANEL_MENU) {
    result = OnPanelMenu(wParam);
    return true;
  }
  if (message == WM_OFFER_KEPT_EDITS) {
    OfferKeptEdits();
    result = 0;
    return true;
  }
  return false;
}

// BeginPaint and EndPaint must stay paired on both ways out: BeginPaint clears the update region,
// without which WM_PAINT would keep coming.
bool CMainDialog::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  if (IsIconic(m_hWnd)) {
    SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(m_hWnd, &client);
    // Centres the icon, the + 1 rounding an odd remainder up: a client width of 37 with an icon of
    // 32 gives (37 - 32 + 1) / 2 = 3.
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    DrawIcon(dc, (client.right - cx + 1) / 2, (client.bottom - cy + 1) / 2, m_icon);
    EndPaint(m_hWnd, &paint);
    return true;
  }
  const RECT destination{0, 0, m_windowRect.right - m_windowRect.left,
                         m_windowRect.bottom - m_windowRect.top};
  const CPalette* palette =
      m_background.palette.GetSafeHandle() != nullptr ? &m_background.palette : nullptr;
  DrawDibImage(dc, destination, m_background.image, m_background.source, palette);
  EndPaint(m_hWnd, &paint);
  // The panels lie over the background and draw themselves after it.
  for (int number = 1; number <= kButtonPanels; ++number) {
    // FALSE leaves the panel's background unerased, so it does not flash before the panel draws.
    InvalidateRect(Panel(number)->GetSafeHwnd(), nullptr, FALSE);
  }
  InvalidateRect(m_shiftSwitch.GetSafeHwnd(), nullptr, FALSE);
  Default();
  return true;
}

// PanelAtPoint gives the panel's number, or 0 where the point belongs to none; only then does the
// press drag the window.
bool CMainDialog::OnLButtonDown(UINT /*flags*/, POINT point) {
  // A button's coloured plate around its panel is the panel's too: it records, never drags.
  const int panel = PanelAtPoint(point);
  if (panel != 0) {
    // A press on the plate lands on the dialog and not on the panel's control, so the focus is
    // moved by hand before the click is passed on.
    SetFocus(Panel(panel)->GetSafeHwnd());
    OnPanelClick(panel);
    return true;
  }
  DragByBody(m_hWnd);
  return false;  // then the default handling
}

// StopTimer also frees the handler stored for the timer, and these handlers capture the dialog.
// The one-shot timer of OnShown is not listed because it kills itself at its first tick.
void CMainDialog::OnDestroy() {
  StopTimer(ID_TIMER_TITLE);
  StopTimer(ID_TIMER_HOVER_HELP);
  StopTimer(ID_TIMER_CONTROLLER);
}

// Shows one text with an OK button; `kind` picks only the icon, so even a question brings back no
// answer. An unknown kind shows nothing, and since the result is 1 either way, callers cannot tell
// the difference.
int CMainDialog::ShowErrorMessage(HWND owner, UINT baseId, int kind) {
  UINT icon = 0;
  switch (kind) {
    case kMessageWarning:
      icon = MB_ICONEXCLAMATION;
      break;
    case kMessageError:
      icon = MB_ICONHAND;
      break;
    case kMessageQuestion:
      icon = MB_ICONQUESTION;
      break;
    default:
      return 1;
  }
  char caption[256];
  char text[256];
  LoadLanguageString(IDS_SETTINGS_CAPTION, caption, sizeof caption);
  LoadLanguageString(baseId, text, sizeof text);
  MessageBoxA(owner, text, caption, MB_OK | icon);
  return 1;
}
