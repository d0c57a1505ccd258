// The scripted XInput pads of the stand-in XInput library (xinput_standin.cpp): shared memory that
// the test writes and the library under the program under test reads. Its name is in the
// environment variable BRANNOC_TEST_PAD, which programs started by the test inherit; without it,
// no pad is connected.
#pragma once

#include <windows.h>

#include <cstdint>

inline constexpr char kTestPadVariable[] = "BRANNOC_TEST_PAD";

struct TestPadGamepad {
  WORD buttons;
  BYTE leftTrigger;
  BYTE rightTrigger;
  SHORT thumbLX;
  SHORT thumbLY;
  SHORT thumbRX;
  SHORT thumbRY;
};

struct TestPads {
  volatile LONG connected[4];
  volatile LONG packet[4];
  volatile LONG reads[4];  // how many times the library was asked for each slot
  TestPadGamepad pad[4];
};

// The test's side: makes the shared memory and names it in the environment.
class TestPadScript {
 public:
  bool Create(const char* name) {
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                  sizeof(TestPads), name);
    if (mapping_ == nullptr) {
      return false;
    }
    pads_ = static_cast<TestPads*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (pads_ == nullptr) {
      return false;
    }
    ZeroMemory(const_cast<TestPads*>(pads_), sizeof(TestPads));
    return SetEnvironmentVariableA(kTestPadVariable, name) != 0;
  }
  ~TestPadScript() {
    if (pads_ != nullptr) {
      UnmapViewOfFile(const_cast<TestPads*>(pads_));
    }
    if (mapping_ != nullptr) {
      CloseHandle(mapping_);
    }
  }
  void Connect(int slot, bool connected) {
    InterlockedExchange(&pads_->connected[slot], connected ? 1 : 0);
  }
  void Set(int slot, const TestPadGamepad& pad) {
    const_cast<TestPadGamepad&>(pads_->pad[slot]) = pad;
    InterlockedIncrement(&pads_->packet[slot]);
  }
  LONG reads(int slot) const { return pads_->reads[slot]; }

 private:
  HANDLE mapping_ = nullptr;
  volatile TestPads* pads_ = nullptr;
};
