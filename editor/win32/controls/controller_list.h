// The controller list (control 315): the connected game controllers, each once, in an icon view,
// the one the user chose selected (with none chosen, the first); the chosen one while unplugged is
// listed as not connected; with none at all, one entry stands for whichever comes first. Its
// clicks are reflected to it and handed to the main window.
#pragma once

#include "common/controller_list.h"
#include "common/win32/controller_reader.h"
#include "editor/win32/controls/controller_preload.h"
#include "editor/win32/framework/common_controls.h"
#include "editor/win32/framework/image_list.h"

inline constexpr char kControllerName[] = "Brannoc 2";

class ControllerListEvents {
 public:
  virtual ~ControllerListEvents() = default;
  // `item`: the entry clicked, or -1.
  virtual void OnListClick(int item) = 0;
  virtual void OnListRightClick() = 0;
  virtual void OnListDoubleClick(int item) = 0;
};

class CControllerList : public CListCtrl {
 public:
  void SetEvents(ControllerListEvents* events) { m_events = events; }
  // The first fill takes the controllers `preload` listed (it must outlive that fill).
  void TakeFirstListing(ControllerPreload* preload) { m_preload = preload; }
  // The entries, the chosen one selected, and the keyboard focus. Always 1.
  int FillControllerList();
  // Lists the controllers and reads the user's setting again (a device came or went, a choice).
  void RefreshControllers();
  // Makes the item icon again at the scale the list is drawn at.
  void ApplyDpi(UINT dpi);
  // Index of the focused entry, or -1.
  int FocusedItem() const { return GetNextItem(-1, LVNI_FOCUSED); }
  // The choice that entry `item` stands for: false for the one standing for the first controller
  // and for the one that is not connected (nothing to choose there).
  bool ChoiceAt(int item, ControllerChoice* choice) const;
  // The user's setting as last read.
  const ControllerSetting& setting() const { return m_setting; }

 protected:
  bool OnReflectedNotify(const NMHDR& header, LRESULT& result) override;

 private:
  CImageList m_images;
  ControllerListEvents* m_events = nullptr;
  ControllerReader m_reader;
  bool m_readerOpen = false;
  ControllerPreload* m_preload = nullptr;  // until the first fill
  ControllerSetting m_setting = DefaultControllerSetting();
  ControllerRow m_rows[kMaxControllers + 1] = {};
  std::uint32_t m_rowCount = 0;
};

// The text a controller entry shows (ANSI, for the list and the dialog).
void ControllerRowText(const ControllerRow& row, char* text, int size);
