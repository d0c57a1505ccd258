// What the file commands need from the main window: its changed flag, its button panels, its game
// tree, and a few window actions. The main dialog implements it; tests implement it in memory.
#pragma once

#include "editor/store/button_panels.h"

class FileCommandWindow {
 public:
  virtual ~FileCommandWindow() = default;

  // The editor's single mark of unsaved changes (it also enables Save).
  virtual bool Changed() const = 0;
  virtual void SetChanged(bool changed) = 0;

  virtual ButtonPanels& Panels() = 0;

  // Tree: each of these ends with a selection, which runs the window's selection handlers (they
  // save a changed player being left, set the current names and load the new profile).
  // Selects the listed game (empty player) or player.
  virtual void SelectByNames(const char* game, const char* player) = 0;
  // A new game item under the root in sorted position, made the first visible item, selected.
  virtual void InsertGameItem(const char* game) = 0;
  // A new player item, last child of the game's item, made the first visible item, selected.
  virtual void InsertPlayerItem(const char* game, const char* player) = 0;

  // No panel selected and any recording ended (the close button does this before it asks).
  virtual void ResetPanelAndRecording() = 0;
  // Starts the 100 ms poll of the controller's buttons.
  virtual void StartControllerTimer() = 0;
  // Posts the window a system close command; the window closes the usual way.
  virtual void PostClose() = 0;
};
