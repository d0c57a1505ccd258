// A store over the in-memory platform, installed in C:\Zolvan with its two profile folders.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/names.h"
#include "editor/store/profile_store.h"
#include "tests/editor/store/fake_editor_platform.h"

class StoreTest : public ::testing::Test {
 protected:
  static constexpr char kInstall[] = "C:\\Zolvan";
  static constexpr char kIndex[] = "C:\\Zolvan\\ProfileIndex.dat";

  StoreTest() {
    fake.installFolder = kInstall;
    fake.folders = {kInstall, std::string(kInstall) + "\\profile",
                    std::string(kInstall) + "\\defaultprofile"};
    fake.texts = {
        {3, "Warning"}, {39, "Cann't open"}, {40, "Error"}, {41, "Cann't create"}, {43, "None "}};
    // Comes after the folders and texts are set; a test that changes the folders the store starts
    // from must call it again.
    store.Start();
  }

  void AddGameFolder(const std::string& game) {
    fake.folders.insert(std::string(kInstall) + "\\profile\\" + game);
  }

  // Returns the raw data, so a stored string keeps its terminating NUL.
  std::string RegistryText(const char* valueName) const {
    const auto data = fake.RegistryValue(valueName);
    return std::string(data.begin(), data.end());
  }

  // Must stay declared before the store, which is built from it: members are constructed in order
  // of declaration and destroyed in reverse.
  FakeEditorPlatform fake;
  ProfileStore store{fake};
};
