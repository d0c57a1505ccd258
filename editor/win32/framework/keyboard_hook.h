// The keyboard hook of the process: one at a time, owned by one object that installs it and
// removes it when it goes. The system calls a static trampoline, which hands each event to the
// owner's handler.
#pragma once

#include <windows.h>

class KeyboardHookHandler {
 public:
  virtual ~KeyboardHookHandler() = default;
  // One key event (hook code, virtual key, key data); returns what the hook procedure returns,
  // normally CKeyboardHook::PassOn of the same arguments.
  virtual LRESULT OnKeyboardHook(int code, WPARAM virtualKey, LPARAM keyData) = 0;
};

class CKeyboardHook {
 public:
  CKeyboardHook() = default;
  ~CKeyboardHook() { Remove(); }
  CKeyboardHook(const CKeyboardHook&) = delete;
  CKeyboardHook& operator=(const CKeyboardHook&) = delete;

  // Installs the hook for this thread's keyboard input with `handler`; true when it is installed
  // (also when it was already). False when the system refuses it or another owner holds the hook.
  bool Install(KeyboardHookHandler& handler);
  void Remove();
  bool Installed() const { return m_hook != nullptr; }

  // Hands the event to the next hook in the chain.
  static LRESULT PassOn(int code, WPARAM virtualKey, LPARAM keyData);

 private:
  static LRESULT CALLBACK Trampoline(int code, WPARAM virtualKey, LPARAM keyData);

  HHOOK m_hook = nullptr;
  KeyboardHookHandler* m_handler = nullptr;
  static CKeyboardHook* s_owner;
};
