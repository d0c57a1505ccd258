#!/usr/bin/env python3
"""Writes the editor's resource script, editor/win32/res/kelmar.rc, from the language tables.

Each language has one table in editor/win32/res/lang/<code>.json (strings, menu texts, Add Game
dialog texts); the layout of every resource lives here, once, so all languages share it.

  tools/gen_editor_rc.py           rewrite kelmar.rc
  tools/gen_editor_rc.py --check   exit 1 when kelmar.rc differs from what would be written
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "editor" / "win32" / "res"
LANG_DIR = RES / "lang"
OUTPUT = RES / "kelmar.rc"
LANGUAGE_ID_STEP = 1000
# Indices that have resources, in output order.
LANGUAGE_INDICES = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12]

# String base IDs the editor loads.
STRING_IDS = [1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 15, 17, 28, 29, 39, 40, 41, 42, 43, 44, 47, 48, 49,
              50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 70, 71, 100]
# The controller list and the Controller inputs dialog.
STRING_IDS += list(range(80, 94))
# The Controller inputs dialog's title ("%s" the controller) and a pad's sticks.
STRING_IDS += list(range(130, 139))
# The Controller inputs dialog's shift row: its label, its prompt, what an input taken from a
# button or from the shift left ("%d" the button), and a shift not saved.
STRING_IDS += list(range(220, 225))
BUTTON_NUMBER_IDS = [222, 223]
# The message area's line at rest: the next step for a newcomer, and what Save made the buttons type
# ("%1" the game, "%2" the player).
STRING_IDS += [110, 111, 112, 113, 114]
# What is left to do after a recording or a change, and how to record on a panel.
STRING_IDS += [150, 151, 152, 153]
# Help with no browser ("%s" the guide page's file), and the offer of the edits an end of the
# session or an update kept ("%1" the game, "%2" the player).
STRING_IDS += [120, 121]
# A panel's macro: the Wait after step dialog, the timeline window, the mouse steps' names.
STRING_IDS += list(range(170, 189))
# A button's mode: the interval dialog, the panels' marks, the modes' names, the timeline's row.
STRING_IDS += list(range(200, 213))
# The "Shifted" switch above the panels and what the message area says of it ("%1" the shift input).
STRING_IDS += list(range(213, 219))
GAME_AND_PLAYER_IDS = {112: ("%1", "%2"), 113: ("%1",), 121: ("%1", "%2"), 171: ("%1",),
                       174: ("%1", "%2", "%3"), 177: ("%1", "%2"), 178: ("%1",),
                       201: ("%1",), 203: ("%1", "%2", "%3"), 205: ("%1",), 207: ("%1",),
                       209: ("%1",), 211: ("%1",)}
GAME_AND_PLAYER_IDS.update({214: ("%1",), 215: ("%1",), 217: ("%1",)})
# These texts are cut at their last byte or scrolled, so they must end in a blank in every language.
TRAILING_BLANK_IDS = [1, 43]
# These texts get a program's or a file's name in place of their one "%s".
PROGRAM_NAME_IDS = [62, 120]

# Menu layout: (text key, command macro, greyed) items, ("-",) separators, (text key, [items])
# popups. Every language fills in the texts only.
ADD = ("add", [("add_game", "ID_ADD_GAME", False), ("add_profile", "ID_ADD_PROFILE", True)])
DELETE = ("delete", [("delete_game", "ID_DELETE_GAME", False),
                     ("delete_profile", "ID_DELETE_PROFILE", True),
                     ("delete_controller", "ID_DELETE_CONTROLLER", True)])
SAVE = ("save", "ID_SAVE", True)
SAVE_AS = ("save_as", "ID_SAVE_AS", True)
CUT = ("cut", "ID_CUT", True)
COPY = ("copy", "ID_COPY", True)
PASTE = ("paste", "ID_PASTE", True)
DEFAULT = ("default", "ID_DEFAULT", True)
# A button's mode, a radio group; Hold keeps the hold item's text and command.
MODES = [("mode_tap", "ID_MODE_TAP", True), ("hold_keys", "ID_HOLD_KEYS", True),
         ("mode_repeat", "ID_MODE_REPEAT", True), ("mode_toggle_hold", "ID_MODE_TOGGLE_HOLD", True),
         ("mode_toggle_repeat", "ID_MODE_TOGGLE_REPEAT", True)]
GAME_PROGRAM = ("game_program", "ID_GAME_PROGRAM", True)
CLEAR_GAME_PROGRAM = ("clear_game_program", "ID_CLEAR_GAME_PROGRAM", True)
KEY_TIMING = ("key_timing", [("key_timing_standard", "ID_KEY_TIMING_STANDARD", True),
                             ("key_timing_60", "ID_KEY_TIMING_60", True),
                             ("key_timing_30", "ID_KEY_TIMING_30", True)])
MOUSE_STEP = ("mouse_step", [("mouse_left", "ID_MOUSE_LEFT_CLICK", False),
                             ("mouse_right", "ID_MOUSE_RIGHT_CLICK", False),
                             ("mouse_middle", "ID_MOUSE_MIDDLE_CLICK", False),
                             ("mouse_back", "ID_MOUSE_BACK_CLICK", False),
                             ("mouse_forward", "ID_MOUSE_FORWARD_CLICK", False),
                             ("mouse_shift_left", "ID_MOUSE_SHIFT_LEFT_CLICK", False),
                             ("mouse_ctrl_left", "ID_MOUSE_CTRL_LEFT_CLICK", False),
                             ("-",),
                             ("wheel_up", "ID_MOUSE_WHEEL_UP", False),
                             ("wheel_down", "ID_MOUSE_WHEEL_DOWN", False)])
# Before the modes, which stay the menu's last items.
MACRO_ITEMS = [("wait_after_step", "ID_WAIT_AFTER_STEP", True), MOUSE_STEP,
               ("keep_pauses", "ID_KEEP_PAUSES", False), ("timeline", "ID_SHOW_TIMELINE", False),
               ("-",)]
MENU_LAYOUT = [
    ("file", [ADD, DELETE, SAVE, SAVE_AS, GAME_PROGRAM, CLEAR_GAME_PROGRAM, KEY_TIMING, ("-",),
              ("exit", "ID_EXIT", False)]),
    ("edit", [CUT, COPY, PASTE, ("calibrate_edit", "ID_CALIBRATE", False), DEFAULT, ("-",)]
     + MODES),
    ("game", [ADD, DELETE, SAVE, SAVE_AS, GAME_PROGRAM, CLEAR_GAME_PROGRAM, KEY_TIMING]),
    ("controller", [ADD, DELETE, ("calibrate_controller", "ID_CALIBRATE", False),
                    ("controller_inputs", "ID_CONTROLLER_INPUTS", False)]),
    ("settings", [CUT, COPY, PASTE, DEFAULT, ("-",)] + MACRO_ITEMS + MODES),
    ("help", [("contents", "ID_HELP_CONTENTS", False), ("-",),
              ("about_controller", "ID_ABOUT_CONTROLLER", False), ("about", "ID_ABOUT", False)]),
]

ACCELERATORS = [
    ('"C"', "ID_COPY", "CONTROL"),
    ('"E"', "ID_FOCUS_EDIT", "ALT"),
    ('"F"', "ID_FOCUS_FILE", "ALT"),
    ('"H"', "ID_FOCUS_HELP", "ALT"),
    ('"S"', "ID_SAVE", "CONTROL"),
    ('"T"', "ID_CALIBRATE", "CONTROL"),
    ('"V"', "ID_PASTE", "CONTROL"),
    ("VK_DELETE", "ID_DELETE_ITEM", None),
    ("VK_F1", "ID_HELP_CONTENTS", None),
    ('"X"', "ID_CUT", "CONTROL"),
]

ICONS = [
    ("IDI_APPLICATION_ICON", "icons/application.ico"),
    ("IDI_CONTROLLER", "icons/controller.ico"),
    ("IDI_GAME", "icons/game.ico"),
    ("IDI_PLAYER", "icons/player.ico"),
    ("IDI_TREE_ROOT", "icons/tree_root.ico"),
]

BITMAPS = [
    ("IDB_ABOUT_BACKGROUND", "pictures/about_background.bmp"),
    ("IDB_WEB_PUSHED", "pictures/web_button_pushed.bmp"),
    ("IDB_WEB_NORMAL", "pictures/web_button.bmp"),
    ("IDB_OK_NORMAL", "pictures/ok_button.bmp"),
    ("IDB_OK_PUSHED", "pictures/ok_button_pushed.bmp"),
    ("IDB_TITLE", "pictures/title.bmp"),
    ("IDB_MAIN_BACKGROUND", "pictures/main_background.bmp"),
    ("IDB_MESSAGE_AREA", "pictures/message_area.bmp"),
    ("IDB_HEADING", "pictures/heading.bmp"),
    ("IDB_MINIMIZE", "pictures/minimize_button.bmp"),
    ("IDB_CLOSE", "pictures/close_button.bmp"),
    ("IDB_TITLE_BUTTON", "pictures/title_button.bmp"),
    ("IDB_CONTROLLER", "pictures/controller.bmp"),
]

# Main dialog controls: (id, class, style, x, y, w, h, extended style).
MAIN_CONTROLS = [
    ("IDC_FILE_BUTTON", "Button", "BS_OWNERDRAW | WS_TABSTOP", 107, 4, 44, 12, None),
    ("IDC_EDIT_BUTTON", "Button", "BS_OWNERDRAW | WS_TABSTOP", 155, 4, 44, 12, None),
    ("IDC_HELP_BUTTON", "Button", "BS_OWNERDRAW | WS_TABSTOP", 202, 4, 44, 12, None),
    ("IDC_MINIMIZE_BUTTON", "Button", "BS_OWNERDRAW | WS_TABSTOP", 334, 4, 14, 12, None),
    ("IDC_CLOSE_BUTTON", "Button", "BS_OWNERDRAW | WS_TABSTOP", 352, 4, 13, 12, None),
    ("IDC_TITLE", "Button", "BS_OWNERDRAW", 7, 4, 98, 12, None),
    ("IDC_CONTROLLER_LABEL", "Button", "BS_OWNERDRAW", 258, 20, 110, 18, None),
    ("IDC_CONTROLLER_LIST", "SysListView32",
     "LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_ALIGNLEFT | WS_TABSTOP",
     258, 38, 110, 84, "WS_EX_CLIENTEDGE"),
    ("IDC_GAME_LABEL", "Button", "BS_OWNERDRAW", 258, 127, 110, 18, None),
    # Labels are not editable: items keep the names they were inserted with.
    ("IDC_GAME_TREE", "SysTreeView32",
     "TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP"
     " | WS_BORDER | WS_TABSTOP", 258, 144, 110, 105, "WS_EX_CLIENTEDGE"),
    ("IDC_CONTROLLER_PICTURE", "Button", "BS_OWNERDRAW | WS_DISABLED", 10, 20, 236, 184, None),
    ("IDC_PANEL_1", "Button", "BS_OWNERDRAW | WS_TABSTOP", 5, 75, 58, 8, "WS_EX_TRANSPARENT"),
    ("IDC_PANEL_2", "Button", "BS_OWNERDRAW | WS_TABSTOP", 5, 118, 58, 8, "WS_EX_TRANSPARENT"),
    ("IDC_PANEL_3", "Button", "BS_OWNERDRAW | WS_TABSTOP", 5, 155, 58, 8, "WS_EX_TRANSPARENT"),
    ("IDC_PANEL_4", "Button", "BS_OWNERDRAW | WS_TABSTOP", 187, 74, 58, 8, "WS_EX_TRANSPARENT"),
    ("IDC_PANEL_5", "Button", "BS_OWNERDRAW | WS_TABSTOP", 187, 118, 58, 8, "WS_EX_TRANSPARENT"),
    ("IDC_PANEL_6", "Button", "BS_OWNERDRAW | WS_TABSTOP", 187, 155, 58, 8, "WS_EX_TRANSPARENT"),
    ("IDC_PANEL_7", "Button", "BS_OWNERDRAW | WS_TABSTOP", 187, 61, 58, 8, "WS_EX_TRANSPARENT"),
    ("IDC_PANEL_8", "Button", "BS_OWNERDRAW | WS_TABSTOP", 10, 61, 58, 8, "WS_EX_TRANSPARENT"),
    # Above the right-hand panels, clear of the controller's cable: which set of six they show.
    ("IDC_SHIFT_SWITCH", "Button", "BS_OWNERDRAW | WS_TABSTOP", 150, 25, 94, 12, None),
    ("IDC_MESSAGE_AREA", "Button", "BS_OWNERDRAW | WS_DISABLED", 10, 210, 236, 39,
     "WS_EX_TRANSPARENT"),
]

ABOUT_CONTROLS = [
    ("IDC_ABOUT_OK", "Button", "BS_OWNERDRAW | WS_TABSTOP", 313, 229, 53, 14, None),
    ("IDC_WEB_BUTTON", "Button", "BS_OWNERDRAW | WS_TABSTOP", 166, 182, 170, 15, None),
    ("IDC_ABOUT_PICTURE", "Static", "SS_BITMAP", 0, 0, 373, 246, None),
]

def quote(text):
    """An .rc string literal; the file is UTF-8 under code page 65001."""
    out = text.replace("\\", "\\\\").replace('"', '""').replace("\n", "\\n").replace("\t", "\\t")
    return '"' + out + '"'


def load_languages():
    tables = {}
    for path in sorted(LANG_DIR.glob("*.json")):
        table = json.loads(path.read_text(encoding="utf-8"))
        table["file"] = path.name
        for index in table["indices"]:
            if index in tables:
                sys.exit(f"language index {index} is in {tables[index]['file']} and {path.name}")
            tables[index] = table
    missing = [i for i in LANGUAGE_INDICES if i not in tables]
    if missing or sorted(tables) != sorted(LANGUAGE_INDICES):
        sys.exit(f"language indices {sorted(tables)} do not match {LANGUAGE_INDICES}")
    for index, table in tables.items():
        strings = table["strings"]
        absent = [b for b in STRING_IDS if str(b) not in strings]
        extra = sorted(set(strings) - {str(b) for b in STRING_IDS})
        if absent or extra:
            sys.exit(f"{table['file']}: strings missing {absent}, unknown {extra}")
        for base in TRAILING_BLANK_IDS:
            if not strings[str(base)].endswith(" "):
                sys.exit(f"{table['file']}: string {base} must end in a blank")
        if not strings["1"].isascii():
            sys.exit(f"{table['file']}: the title (string 1) is drawn in a Western font: ASCII only")
        for base, marks in GAME_AND_PLAYER_IDS.items():
            missing = [m for m in marks if m not in strings[str(base)]]
            if missing:
                sys.exit(f"{table['file']}: string {base} lacks {missing}")
        for base in BUTTON_NUMBER_IDS:
            text = strings[str(base)]
            if text.count("%d") != 1 or text.count("%") != 1:
                sys.exit(f"{table['file']}: string {base} must hold one %d and no other %")
        for base in PROGRAM_NAME_IDS:
            text = strings[str(base)]
            if text.count("%s") != 1 or text.count("%") != 1:
                sys.exit(f"{table['file']}: string {base} must hold one %s and no other %")
    return tables


def menu_lines(items, texts, depth):
    pad = "  " * depth
    lines = []
    for item in items:
        if item[0] == "-":
            lines.append(f"{pad}MENUITEM SEPARATOR")
        elif isinstance(item[1], list):
            lines.append(f"{pad}POPUP {quote(texts[item[0]])}")
            lines.append(f"{pad}BEGIN")
            lines += menu_lines(item[1], texts, depth + 1)
            lines.append(f"{pad}END")
        else:
            key, command, grey = item
            flags = ", GRAYED" if grey else ""
            lines.append(f"{pad}MENUITEM {quote(texts[key])}, {command}{flags}")
    return lines


def control_line(control):
    ident, cls, style, x, y, w, h, ex = control
    line = f'  CONTROL "", {ident}, "{cls}", {style}, {x}, {y}, {w}, {h}'
    return line + (f", {ex}" if ex else "")


def language_block(index, table):
    step = index * LANGUAGE_ID_STEP
    lines = [f"// {table['language']} (index {index})", f"LANGUAGE {table['lang_id']}", ""]
    lines.append("STRINGTABLE")
    lines.append("BEGIN")
    for base in STRING_IDS:
        lines.append(f"  {step + base}, {quote(table['strings'][str(base)])}")
    lines.append("END")
    lines.append("")
    lines.append(f"{(step + 132) & 0xFFFF} MENU")
    lines.append("BEGIN")
    lines += menu_lines([(key, items) for key, items in MENU_LAYOUT], table["menu"], 1)
    lines.append("END")
    lines.append("")
    dialog = table["add_game"]
    # Room to spare for the label and a second line of the hint in every language: a font a pixel
    # wider than the design's (another system's, another scale) must not cut them.
    hint_height = 20
    lines += [
        f"{(step + 155) & 0xFFFF} DIALOG 0, 0, 198, 89",
        "STYLE DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU",
        f"CAPTION {quote(dialog['caption'])}",
        'FONT 8, "MS Sans Serif"',
        "BEGIN",
        "  COMBOBOX IDC_GAME_NAME, 56, 7, 135, 73, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP",
        f"  DEFPUSHBUTTON {quote(dialog['ok'])}, IDOK, 28, 68, 50, 14",
        f"  PUSHBUTTON {quote(dialog['cancel'])}, IDCANCEL, 141, 68, 50, 14",
        f"  LTEXT {quote(dialog['label'])}, IDC_STATIC, 7, 9, 47, 8",
        "  ICON IDI_GAME, IDC_STATIC, 16, 34, 20, 20",
        f"  LTEXT {quote(dialog['hint'])}, IDC_STATIC, 42, 40, 149, {hint_height}",
        "END",
        "",
    ]
    lines += controller_inputs_dialog(step, table["controller_inputs"])
    lines += wait_dialog(step, table["strings"], dialog)
    lines += interval_dialog(step, table["strings"], dialog)
    return lines


def interval_dialog(step, strings, buttons):
    """The interval of a repeating mode: what it is for, the interval, what it plays as. The
    prompt and the played line are set as the dialog opens and as the interval is typed."""
    return [
        f"{(step + 176) & 0xFFFF} DIALOG 0, 0, 236, 89",
        "STYLE DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU",
        f"CAPTION {quote(strings['200'])}",
        'FONT 8, "MS Sans Serif"',
        "BEGIN",
        '  LTEXT "", IDC_INTERVAL_PROMPT, 7, 7, 222, 18',
        f"  LTEXT {quote(strings['202'])}, IDC_INTERVAL_LABEL, 7, 31, 130, 8",
        '  CONTROL "", IDC_INTERVAL_MS, "Edit", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,'
        " 140, 29, 40, 12",
        '  LTEXT "", IDC_INTERVAL_PLAYED, 7, 46, 222, 18',
        f"  DEFPUSHBUTTON {quote(buttons['ok'])}, IDOK, 125, 68, 50, 14",
        f"  PUSHBUTTON {quote(buttons['cancel'])}, IDCANCEL, 179, 68, 50, 14",
        "END",
        "",
    ]


def wait_dialog(step, strings, buttons):
    """Wait after step: what the macro has, the step and the wait, what the wait plays as. The
    prompt and the played line are set as the dialog opens and as the wait is typed."""
    return [
        f"{(step + 175) & 0xFFFF} DIALOG 0, 0, 236, 106",
        "STYLE DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU",
        f"CAPTION {quote(strings['170'])}",
        'FONT 8, "MS Sans Serif"',
        "BEGIN",
        '  LTEXT "", IDC_WAIT_PROMPT, 7, 7, 222, 18',
        f"  LTEXT {quote(strings['172'])}, IDC_WAIT_STEP_LABEL, 7, 31, 130, 8",
        '  CONTROL "", IDC_WAIT_STEP, "Edit", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,'
        " 140, 29, 40, 12",
        f"  LTEXT {quote(strings['173'])}, IDC_WAIT_MS_LABEL, 7, 48, 130, 8",
        '  CONTROL "", IDC_WAIT_MS, "Edit", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,'
        " 140, 46, 40, 12",
        '  LTEXT "", IDC_WAIT_PLAYED, 7, 63, 222, 18',
        f"  DEFPUSHBUTTON {quote(buttons['ok'])}, IDOK, 125, 85, 50, 14",
        f"  PUSHBUTTON {quote(buttons['cancel'])}, IDCANCEL, 179, 85, 50, 14",
        "END",
        "",
    ]


def controller_inputs_dialog(step, texts):
    """The Controller inputs dialog: a prompt, six rows (the programmable button, its input, a mark
    while it is down, Set), the shift's row, then Clear, Defaults, OK and Cancel. Row texts come
    from strings."""
    lines = [
        f"{(step + 190) & 0xFFFF} DIALOG 0, 0, 313, 169",
        "STYLE DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU",
        f"CAPTION {quote(texts['caption'])}",
        'FONT 8, "MS Sans Serif"',
        "BEGIN",
        '  LTEXT "", IDC_CI_PROMPT, 7, 7, 299, 12',
    ]
    # The texts' lines have two units to spare below: a font of another script (the Chinese and
    # Japanese ones) is taller than the template's at the larger scales.
    for row in range(6):
        y = 22 + row * 17
        lines += [
            f'  LTEXT "", {411 + row}, 7, {y + 3}, 115, 10',
            f'  LTEXT "", {421 + row}, 124, {y + 3}, 122, 10',
            f'  CTEXT "", {431 + row}, 248, {y + 3}, 10, 10',
            f"  PUSHBUTTON {quote(texts['set'])}, {441 + row}, 261, {y}, 45, 14",
        ]
    y = 22 + 6 * 17
    lines += [
        f'  LTEXT "", IDC_CI_SHIFT_LABEL, 7, {y + 3}, 115, 10',
        f'  LTEXT "", IDC_CI_SHIFT_INPUT, 124, {y + 3}, 122, 10',
        f'  CTEXT "", IDC_CI_SHIFT_STATE, 248, {y + 3}, 10, 10',
        f"  PUSHBUTTON {quote(texts['set'])}, IDC_CI_SHIFT_SET, 261, {y}, 45, 14",
        f"  PUSHBUTTON {quote(texts['clear'])}, IDC_CI_CLEAR, 7, 145, 60, 14",
        f"  PUSHBUTTON {quote(texts['defaults'])}, IDC_CI_DEFAULTS, 71, 145, 70, 14",
        f"  DEFPUSHBUTTON {quote(texts['ok'])}, IDOK, 202, 145, 50, 14",
        f"  PUSHBUTTON {quote(texts['cancel'])}, IDCANCEL, 256, 145, 50, 14",
        "END",
        "",
    ]
    return lines


def render():
    tables = load_languages()
    lines = [
        "// Generated by tools/gen_editor_rc.py from lang/*.json; edit those, not this file.",
        "#pragma code_page(65001)",
        "#include <windows.h>",
        "#include <commctrl.h>",
        '#include "resource.h"',
        "",
        "// Resources that exist once, for every language.",
        "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US",
        "",
    ]
    for ident, path in ICONS:
        lines.append(f'{ident} ICON "{path}"')
    lines.append("")
    for ident, path in BITMAPS:
        lines.append(f'{ident} BITMAP "{path}"')
    lines.append("")
    lines += [
        "IDD_MAIN_DIALOG DIALOGEX 0, 0, 374, 254",
        "STYLE WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_SYSMENU"
        " | WS_MINIMIZEBOX | DS_CENTER | DS_SETFOREGROUND | DS_NOIDLEMSG | DS_SETFONT",
        'CLASS "Zolvan_Game_Profile"',
        'FONT 8, "MS Sans Serif"',
        "BEGIN",
    ]
    lines += [control_line(c) for c in MAIN_CONTROLS]
    lines += ["END", ""]
    lines += [
        "IDD_ABOUT_SPLASH DIALOG 0, 0, 373, 246",
        "STYLE DS_SETFONT | DS_CENTER | WS_POPUP | WS_VISIBLE | WS_BORDER",
        'FONT 8, "MS Sans Serif"',
        "BEGIN",
    ]
    lines += [control_line(c) for c in ABOUT_CONTROLS]
    lines += ["END", ""]
    lines += ["IDR_ACCELERATORS ACCELERATORS", "BEGIN"]
    for key, command, modifier in ACCELERATORS:
        mods = f", {modifier}" if modifier else ""
        lines.append(f"  {key}, {command}, VIRTKEY{mods}, NOINVERT")
    lines += ["END", ""]
    lines += [
        "// Per-language resources: strings, menu and Add Game dialog at index * 1000 + base ID.",
        "",
    ]
    for index in LANGUAGE_INDICES:
        lines += language_block(index, tables[index])
    return "\n".join(lines)


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        current = OUTPUT.read_text(encoding="utf-8") if OUTPUT.exists() else ""
        if current != text:
            print(f"{OUTPUT} is out of date: run tools/gen_editor_rc.py", file=sys.stderr)
            return 1
        return 0
    OUTPUT.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
