// A picture with centred, word-wrapped text of its own font and colour.
#pragma once

#include "editor/skin/skin_geometry.h"
#include "editor/skin/skin_style.h"
#include "editor/win32/controls/dib_image.h"
#include "editor/win32/framework/button.h"

inline constexpr char kInvalidParameterError[] = "---Invalid paramenter---";
inline constexpr char kCopyStringError[] = "---Copy string error---";
inline constexpr char kInvalidColorError[] = "---Invalid colorref---";

// The label's picture drawn at its size, and a surface of that size to put the text on.
struct LabelDrawCache {
  struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    void Make(HDC screen, int width, int height);
    void Free();
  };
  LabelDrawCache() = default;
  ~LabelDrawCache() { Free(); }
  LabelDrawCache(const LabelDrawCache&) = delete;
  LabelDrawCache& operator=(const LabelDrawCache&) = delete;

  bool Ready() const {
    return picture.dc != nullptr && work.dc != nullptr && work.bitmap != nullptr &&
           picture.bitmap != nullptr;
  }
  bool Fits(int w, int h) const { return Ready() && width == w && height == h; }
  void Make(HDC screen, int w, int h);
  void Free();

  Surface picture;
  Surface work;
  int width = 0;
  int height = 0;
};

class CSkinLabel : public CButton {
 public:
  // Loads the picture and the text (string textId of the current language). 0 on failure.
  BOOL LoadSkin(WORD bitmapId, UINT textId);
  // Styles 1 to 3 choose the font and the text colour; anything else is refused. A text loaded
  // before that which would not show whole in the style's font gets a smaller one.
  BOOL SetFontStyle(int style);
  // buffer holds 256 characters.
  BOOL GetText(char* buffer) const;
  // The caller invalidates the label to show the new text.
  BOOL SetText(const char* text);
  // From now on each new text gets the style's font again, made smaller until it shows whole: for
  // a label whose texts change (the message area). An empty text keeps the font it has.
  void FitEachText() { m_fitEachText = true; }
  // Black (0) is refused.
  BOOL SetColor(COLORREF color);

  COLORREF Color() const { return m_textColor; }
  HFONT Font() const { return m_font.GetSafeHandle(); }

  void DrawItem(const DRAWITEMSTRUCT& item) override;
  // The picture and the font for the display's scale (those that LoadSkin and SetFontStyle have
  // chosen), the font fitted to the text again.
  void ApplyDpi(UINT dpi);
  // Draws the label at once (off screen, then in one copy) rather than through a paint message,
  // which under Wine costs several server requests: the scrolling title redraws often. The
  // picture is drawn once for the label's size and scale and kept.
  void DrawNow();

 private:
  // Makes the style's font smaller, a pixel at a time, until the text shows whole; `fresh` makes
  // the style's font first when a smaller one is in use.
  void FitFontToText(SkinFontChoice choice, bool fresh = false);
  void DrawLabelText(HDC dc, const RECT& rect);
  bool TextFits(HDC dc, const PixelRect& item) const;

  UINT m_dpi = kDesignDpi;
  WORD m_bitmapId = 0;  // as LoadSkin named it; m_picture holds the set drawn for m_dpi
  int m_style = 0;      // 0 until SetFontStyle
  DibPicture m_picture;
  char m_text[256] = {};
  CFont m_font;
  int m_fontHeight = 0;  // of m_font, as made
  bool m_fitEachText = false;
  char m_fittedText[256] = {};  // the text m_font was last fitted to
  COLORREF m_textColor = 0;
  LabelDrawCache m_drawCache;
};
