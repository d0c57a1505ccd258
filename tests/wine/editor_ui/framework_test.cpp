// The window framework: binding, owner-draw reflection, command gating, the modal loop.
#include <vector>

#include "editor/win32/framework/button.h"
#include "editor/win32/framework/dialog.h"
#include "tests/wine/editor_ui/editor_ui_test_ids.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/wine_test.h"

namespace {

class ProbeButton : public CButton {
 public:
  // Keeps the id from the draw request, so the second step can tell that the parent's WM_DRAWITEM
  // was handed to this object and named this button.
  void DrawItem(const DRAWITEMSTRUCT& item) override {
    ++draws;
    drawnId = item.CtlID;
  }
  int draws = 0;
  UINT drawnId = 0;
};

class ProbeDialog : public CDialog {
 public:
  ProbeDialog() : CDialog(IDD_TEST_PROBE) {}

  // Takes a press of Q out of the loop before it is dispatched. Letter keys have the upper-case
  // ASCII code as their virtual key, so comparing with 'Q' works. Other messages must go on to the
  // base class, or its own keyboard filter would be lost.
  bool PreTranslateMessage(MSG* message) override {
    if (message->message == WM_KEYDOWN && message->wParam == 'Q') {
      ++filtered;
      return true;
    }
    return CDialog::PreTranslateMessage(message);
  }

  ProbeButton m_drawn;
  std::vector<UINT> commands;
  int filtered = 0;
  int initialised = 0;

 protected:
  BOOL OnInitDialog() override {
    ++initialised;
    return CDialog::OnInitDialog();
  }
  // The first step already asks m_drawn for its window, so the binding has to be made before the
  // first timer tick.
  void DoDataExchange(bool saving) override {
    CDialog::DoDataExchange(saving);
    BindControl(IDC_TEST_DRAWN, m_drawn);
  }
  bool IsCommandEnabled(UINT id) override { return id != IDC_TEST_GATED; }
  // Notes the id before the base class acts on it, so the list holds what passed the gate, in
  // order of arrival.
  bool OnCommand(UINT id, UINT code, HWND control) override {
    commands.push_back(id);
    return CDialog::OnCommand(id, code, control);
  }
};

WT_TEST(FrameworkBindsDispatchesAndGates) {
  ProbeDialog dialog;
  HWND drawnWindow = nullptr;
  const INT_PTR result = RunWithSteps(
      dialog, {[&] {
                 HWND window = dialog.GetSafeHwnd();
                 drawnWindow = dialog.m_drawn.GetSafeHwnd();
                 WT_CHECK(CWnd::FromHandle(window) == &dialog);
                 WT_CHECK(CWnd::FromHandle(drawnWindow) == &dialog.m_drawn);
                 // Menu (0) and accelerator (1) commands of a disabled id are dropped; its button's
                 // click is not a menu command and goes through.
                 PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_TEST_GATED, 0), 0);
                 PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_TEST_GATED, 1), 0);
                 PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_TEST_OPEN, 1), 0);
                 // BN_CLICKED is 0, the same high word as a menu command. Only the control's
                 // handle in lParam tells this click from the first message, which is dropped.
                 PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_TEST_GATED, BN_CLICKED),
                              reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_TEST_GATED)));
                 PostMessageA(drawnWindow, WM_KEYDOWN, 'Q', 0);
                 InvalidateRect(drawnWindow, nullptr, TRUE);
               },
               [&] {
                 // Four commands were posted and two arrive: the accelerator of the enabled id,
                 // then the click of the gated button. They were posted rather than sent so that
                 // they pass through the modal loop.
                 WT_CHECK(dialog.commands == (std::vector<UINT>{IDC_TEST_OPEN, IDC_TEST_GATED}));
                 WT_CHECK_EQ(dialog.filtered, 1);
                 WT_CHECK(dialog.m_drawn.draws > 0);
                 WT_CHECK_EQ(dialog.m_drawn.drawnId, static_cast<UINT>(IDC_TEST_DRAWN));
                 WT_CHECK_EQ(dialog.initialised, 1);
                 // 7 differs from the 0 that EndModalSteps passes, so the check after the run
                 // shows that this value came back through DoModal.
                 dialog.EndDialog(7);
               }});
  WT_CHECK_EQ(result, static_cast<INT_PTR>(7));
  WT_CHECK(dialog.GetSafeHwnd() == nullptr);  // the window went with the modal run
  WT_CHECK(dialog.m_drawn.GetSafeHwnd() == nullptr);
  // Uses the handle saved in the first step, because the button object no longer holds it.
  WT_CHECK(!IsWindow(drawnWindow));
}

}  // namespace
