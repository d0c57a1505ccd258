#include "editor/skin/entry_width.h"

int ChooseEntryWidth(int systemWidth, int listWidth, int labelMargin,
                     const std::function<int(int)>& linesAt) {
  const int candidates[] = {systemWidth, listWidth / 2, listWidth};
  for (const int width : candidates) {
    if (width >= systemWidth && width <= listWidth && linesAt(width - labelMargin) <= 2) {
      return width;
    }
  }
  return listWidth > systemWidth ? listWidth : systemWidth;
}
