/*
 * Turns an input descriptor into a name for display: a fixed name is copied as it is, others come
 * from a string of the current language, with a number or an axis filled in where the string has a
 * place for one.
 */
#include "editor/win32/controls/input_text.h"

#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"

// NameOfInput's text IDs are passed straight to the string loader, so they must equal the resource
// numbers; a mismatch stops the build.
static_assert(kTextInputButton == IDS_INPUT_BUTTON &&
              kTextInputLeftTrigger == IDS_INPUT_LEFT_TRIGGER &&
              kTextInputRightTrigger == IDS_INPUT_RIGHT_TRIGGER &&
              kTextInputDpadUp == IDS_INPUT_DPAD_UP && kTextInputAxis == IDS_INPUT_AXIS &&
              kTextInputNone == IDS_INPUT_NONE && kTextLeftStickLeft == IDS_LEFT_STICK_LEFT &&
              kTextRightStickLeft == IDS_RIGHT_STICK_LEFT);

void InputText(ControllerKind kind, const InputDescriptor& input, char* text, int size) {
  const InputName name = NameOfInput(kind, input);
  if (name.fixed != nullptr) {
    lstrcpynA(text, name.fixed, size);
    return;
  }
  char format[128] = {};
  LoadLanguageString(name.textId, format, sizeof format);
  char whole[256] = {};
  if (name.textId == kTextInputButton) {
    wsprintfA(whole, format, name.number);
  } else if (name.textId == kTextInputAxis) {
    wsprintfA(whole, format, name.axis);
  } else {
    lstrcpynA(whole, format, sizeof whole);
  }
  // The whole name is built first and then cut to the caller's size, always with a terminator.
  lstrcpynA(text, whole, size);
}
