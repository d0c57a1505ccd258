#include "editor/win32/framework/keyboard_hook.h"

CKeyboardHook* CKeyboardHook::s_owner = nullptr;

bool CKeyboardHook::Install(KeyboardHookHandler& handler) {
  m_handler = &handler;
  if (m_hook != nullptr) {
    return true;
  }
  if (s_owner != nullptr) {
    return false;
  }
  // The events that matter are those of this thread's windows: a hook on the thread sees them on
  // every system, where a system-wide one would need a library of its own.
  m_hook =
      SetWindowsHookExA(WH_KEYBOARD, &CKeyboardHook::Trampoline, nullptr, GetCurrentThreadId());
  if (m_hook != nullptr) {
    s_owner = this;
  }
  return m_hook != nullptr;
}

void CKeyboardHook::Remove() {
  if (m_hook == nullptr) {
    return;
  }
  UnhookWindowsHookEx(m_hook);
  m_hook = nullptr;
  if (s_owner == this) {
    s_owner = nullptr;
  }
}

LRESULT CKeyboardHook::PassOn(int code, WPARAM virtualKey, LPARAM keyData) {
  return CallNextHookEx(nullptr, code, virtualKey, keyData);
}

LRESULT CALLBACK CKeyboardHook::Trampoline(int code, WPARAM virtualKey, LPARAM keyData) {
  if (s_owner == nullptr || s_owner->m_handler == nullptr) {
    return PassOn(code, virtualKey, keyData);
  }
  return s_owner->m_handler->OnKeyboardHook(code, virtualKey, keyData);
}
