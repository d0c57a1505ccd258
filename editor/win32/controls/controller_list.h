// The controller list (control 315): the connected game controllers, each once, in an icon view,
// the one the user chose selected (with none chosen, the first); the chosen one while unplugged is
// listed as not connected; with none at all, one entry stands for whichever comes first. Its
// clicks are reflected to it and handed to the main window.
#pragma once

#include "common/controller_click.h"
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
  // The controllers and the setting were read again.
  virtual void OnControllersListed() {}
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
  // Makes the item icon again at the scale the list is drawn at, and spaces the entries for
  // their texts.
  void ApplyDpi(UINT dpi);
  // Index of the focused entry, or -1.
  int FocusedItem() const { return GetNextItem(-1, LVNI_FOCUSED); }
  // What a click on entry `item` (-1: none) does to the setting as last read.
  ControllerClick ClickAt(int item) const;
  // The user's setting as last read.
  const ControllerSetting& setting() const { return m_setting; }
  // The kind of controller the inputs are read from: the one read now, else the unplugged
  // choice's; kFirst when there is none.
  ControllerKind InputsKind() const;
  // False while the one entry stands for whichever controller comes first (none is there).
  bool HasController() const {
    return m_rowCount != 0 && m_rows[0].kind != RowKind::kFirstController;
  }
  // The text of the controller the setting is for (the selected entry), for the dialog's title.
  void SettingControllerText(char* text, int size) const;

 protected:
  bool OnReflectedNotify(const NMHDR& header, LRESULT& result) override;

 private:
  // Entries wide enough for every text to show whole in its two lines.
  void SpaceEntries();

  CImageList m_images;
  ControllerListEvents* m_events = nullptr;
  ControllerReader m_reader;
  bool m_readerOpen = false;
  ControllerPreload* m_preload = nullptr;  // until the first fill
  ControllerSetting m_setting = DefaultControllerSetting();
  ControllerRow m_rows[kMaxControllers + 1] = {};
  std::uint32_t m_rowCount = 0;
  std::uint32_t m_selectedRow = 0;
  int m_readRow = -1;         // the row of the controller read now, or -1
  DWORD m_systemSpacing = 0;  // the list's own entry spacing (LVM_GETITEMSPACING), once read
  int m_systemSpacingDpi = 96;
};

// The text a controller entry shows (ANSI, for the list and the dialog).
void ControllerRowText(const ControllerRow& row, char* text, int size);
