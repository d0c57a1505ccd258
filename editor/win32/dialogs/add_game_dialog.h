// The Add Game dialog (template language x 1000 + 155): a combo box listing the game folders under
// the installation's "profile" folder, where the user picks one or types a new name.
#pragma once

#include <string>

#include "editor/store/editor_platform.h"
#include "editor/win32/framework/dialog.h"

class CAddGameDialog : public CDialog {
 public:
  // No parent: the main window owns it. `platform` reads the installation directory.
  explicit CAddGameDialog(EditorPlatform& platform);

  CWnd m_gameNameBox;      // combo box 301
  std::string m_gameName;  // the entered name once OK is accepted; empty otherwise

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(bool saving) override;
  void OnOK() override;

 private:
  void FillGameFolders();

  EditorPlatform& m_platform;
};

// The template of the current language, or the English one for a language without its own copy.
UINT AddGameTemplateId();
