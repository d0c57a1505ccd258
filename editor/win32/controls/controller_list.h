// The controller list (control 315): one entry, the supported controller, in an icon view. Its
// clicks are reflected to it and handed to the main window.
#pragma once

#include "editor/win32/framework/image_list.h"
#include "editor/win32/framework/common_controls.h"

inline constexpr char kControllerName[] = "Brannoc 2";

class ControllerListEvents {
 public:
  virtual ~ControllerListEvents() = default;
  // `item`: the entry clicked, or -1.
  virtual void OnListClick(int item) = 0;
  virtual void OnListRightClick() = 0;
};

class CControllerList : public CListCtrl {
 public:
  void SetEvents(ControllerListEvents* events) { m_events = events; }
  // The one entry, selected, and the keyboard focus. Always 1.
  int FillControllerList();
  // Makes the item icon again at the scale the list is drawn at.
  void ApplyDpi(UINT dpi);
  // Index of the focused entry, or -1.
  int FocusedItem() const { return GetNextItem(-1, LVNI_FOCUSED); }

 protected:
  bool OnReflectedNotify(const NMHDR& header, LRESULT& result) override;

 private:
  CImageList m_images;
  ControllerListEvents* m_events = nullptr;
};
