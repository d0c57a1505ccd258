// Resource IDs of the editor. Read by the resource compiler and by C++, so plain #defines only.
//
// Localized resources (strings, menu 132, dialog 155) exist once per language index and are loaded
// at index * EDITOR_LANGUAGE_ID_STEP + base ID; menus and dialogs take the low 16 bits of that.
// Everything else exists once and is loaded by its ID as it stands.
#pragma once

#define EDITOR_LANGUAGE_ID_STEP 1000

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Dialog templates.
#define IDD_MAIN_DIALOG 102
#define IDD_ADD_GAME 155  // localized
#define IDD_ABOUT_SPLASH 162
#define IDD_CONTROLLER_INPUTS 190  // localized

// Menu (localized) and accelerators (one table for all languages). Same number, different types.
#define IDR_MAIN_MENU 132
#define IDR_ACCELERATORS 132

// Popups of IDR_MAIN_MENU, by position.
#define MENU_POPUP_FILE 0
#define MENU_POPUP_EDIT 1
#define MENU_POPUP_GAME 2
#define MENU_POPUP_CONTROLLER 3
#define MENU_POPUP_SETTINGS 4
#define MENU_POPUP_HELP 5

// Icons.
#define IDI_APPLICATION_ICON 130
#define IDI_CONTROLLER 133  // controller list, 32 x 32
#define IDI_GAME 147        // game items of the tree and the Add Game dialog
#define IDI_PLAYER 148      // player items of the tree
#define IDI_TREE_ROOT 174   // root item of the tree

// Bitmaps: 8-bit packed DIBs with a colour table. IDB_WEB_NORMAL shares its number with IDI_GAME.
#define IDB_ABOUT_BACKGROUND 136  // 500 x 380
#define IDB_WEB_PUSHED 146        // 228 x 26
#define IDB_WEB_NORMAL 147        // 228 x 26
#define IDB_OK_NORMAL 153         // 79 x 23
#define IDB_OK_PUSHED 154         // 79 x 23, 242 colours
#define IDB_TITLE 161             // 157 x 26
#define IDB_MAIN_BACKGROUND 165   // 560 x 400
#define IDB_MESSAGE_AREA 166      // 350 x 54
#define IDB_HEADING 167           // 169 x 33
#define IDB_MINIMIZE 169          // 22 x 20
#define IDB_CLOSE 172             // 22 x 20
#define IDB_TITLE_BUTTON 173      // 66 x 20
#define IDB_CONTROLLER 180        // 354 x 276

// Controls of the main dialog (template 102).
#define IDC_FILE_BUTTON 301
#define IDC_EDIT_BUTTON 302
#define IDC_HELP_BUTTON 303
#define IDC_MINIMIZE_BUTTON 304
#define IDC_CLOSE_BUTTON 305
#define IDC_TITLE 306
#define IDC_CONTROLLER_LABEL 307
#define IDC_GAME_LABEL 308
#define IDC_GAME_TREE 314
#define IDC_CONTROLLER_LIST 315
#define IDC_PANEL_1 317
#define IDC_PANEL_2 318
#define IDC_PANEL_3 319
#define IDC_PANEL_4 320
#define IDC_PANEL_5 321
#define IDC_PANEL_6 322
#define IDC_PANEL_7 323
#define IDC_PANEL_8 324
#define IDC_CONTROLLER_PICTURE 331
#define IDC_MESSAGE_AREA 334

// Controls of the About window (template 162).
#define IDC_ABOUT_PICTURE 339
#define IDC_WEB_BUTTON 340
#define IDC_ABOUT_OK 341

// Controls of the Add Game dialog (template 155); OK and Cancel are IDOK and IDCANCEL.
#define IDC_GAME_NAME 301

// Controls of the Controller inputs dialog (template 190): a prompt, then per programmable button
// (row 0 to 5) its label, its input, a mark while the input is down and its Set button.
#define IDC_CI_PROMPT 401
#define IDC_CI_LABEL_1 411
#define IDC_CI_INPUT_1 421
#define IDC_CI_STATE_1 431
#define IDC_CI_SET_1 441
#define IDC_CI_CLEAR 451
#define IDC_CI_DEFAULTS 452
// The shift's row below the six: its label, its input, its mark and its Set button.
#define IDC_CI_SHIFT_LABEL 830
#define IDC_CI_SHIFT_INPUT 831
#define IDC_CI_SHIFT_STATE 832
#define IDC_CI_SHIFT_SET 833

// Commands (menu items and accelerators).
#define ID_ADD_GAME 571
#define ID_ADD_PROFILE 572
#define ID_DELETE_GAME 573
#define ID_DELETE_PROFILE 574
#define ID_DELETE_CONTROLLER 575
#define ID_SAVE 576
#define ID_SAVE_AS 577
#define ID_EXIT 578
#define ID_CUT 579
#define ID_COPY 580
#define ID_CALIBRATE 581
#define ID_COMMAND_582 582  // no menu item, never enabled
#define ID_DEFAULT 583
#define ID_HELP_CONTENTS 584
#define ID_DELETE_ITEM 585
#define ID_ABOUT 586
#define ID_PASTE 589
#define ID_FOCUS_FILE 590
#define ID_FOCUS_EDIT 591
#define ID_FOCUS_HELP 592
#define ID_GAME_PROGRAM 593
#define ID_CLEAR_GAME_PROGRAM 594
#define ID_KEY_TIMING_STANDARD 595
#define ID_KEY_TIMING_60 596
#define ID_KEY_TIMING_30 597
#define ID_HOLD_KEYS 600
#define ID_CONTROLLER_INPUTS 610  // the controller list's popup: the Controller inputs dialog
#define ID_ABOUT_CONTROLLER 32793

// String base IDs (localized).
#define IDS_APP_TITLE 1
#define IDS_WARNING_CAPTION 3
#define IDS_WELCOME 5
#define IDS_HINT_FILE 6
#define IDS_HINT_EDIT 7
#define IDS_HINT_MINIMIZE 8
#define IDS_HINT_CLOSE 9
#define IDS_HINT_HELP 10
#define IDS_HINT_CONTROLLER_LIST 11
#define IDS_HINT_GAME_TREE 12
#define IDS_HINT_PANELS 15
#define IDS_SAVE_QUESTION 17
#define IDS_SETTINGS_CAPTION 28
#define IDS_DRIVER_NOT_LOADED 29
#define IDS_CANNOT_OPEN 39
#define IDS_ERROR_CAPTION 40
#define IDS_CANNOT_CREATE 41
#define IDS_FILE_NOT_IN_GAME 42
#define IDS_NONE 43
#define IDS_RECORDING_PROMPT 44
#define IDS_GAME_LABEL 47
#define IDS_CONTROLLER_LABEL 48
#define IDS_HELP_CAPTION 49
#define IDS_FILE_CAPTION 50
#define IDS_EDIT_CAPTION 51
#define IDS_OK_CAPTION 52
#define IDS_LIST_FULL 53
// The note on index entries not shown, and why each is not.
#define IDS_KEPT_ENTRIES 54
#define IDS_KEPT_EMPTY_NAME 55
#define IDS_KEPT_RESERVED_NAME 56
#define IDS_KEPT_NOT_A_FILE_NAME 57
#define IDS_KEPT_SAME_PLAYER 58
#define IDS_KEPT_TOO_MANY_PLAYERS 59
#define IDS_KEPT_SAME_GAME 60
#define IDS_KEPT_TOO_MANY_GAMES 61
// A game's program: the hover help of its tree item ("%s" is the program), the dialog's title and
// its list of file types.
#define IDS_HINT_GAME_PROGRAM 62
#define IDS_PROGRAM_DIALOG_TITLE 63
#define IDS_PROGRAM_FILTER 64
// A game's key timing in the hover help of its tree item (60 and 30 frames a second).
#define IDS_HINT_KEY_TIMING_60 65
#define IDS_HINT_KEY_TIMING_30 66
// After a panel's text while its keys are held while the button is held.
#define IDS_HOLD_MARK 100
// The controller list and the Controller inputs dialog.
#define IDS_PRESS_INPUT_FOR 80  // one %d: the programmable button
#define IDS_INPUT_BUTTON 81     // one %d: the controller's button
#define IDS_INPUT_LEFT_TRIGGER 82
#define IDS_INPUT_RIGHT_TRIGGER 83
#define IDS_INPUT_DPAD_UP 84  // then right, down, left
#define IDS_INPUT_AXIS 88     // one %s: the axis and its direction, as "X+" or "Rz-"
#define IDS_INPUT_NONE 89
#define IDS_XBOX_CONTROLLER 90      // one %d: the slot, from 1
#define IDS_CONTROLLER_ABSENT 91    // one %s: the controller's name
#define IDS_PROGRAMMABLE_BUTTON 92  // one %d
#define IDS_CONTROLLER_INPUTS_HINT 93
#define IDS_CONTROLLER_INPUTS_TITLE 130  // one %s: the controller's name
#define IDS_LEFT_STICK_LEFT 131          // then right, up, down
#define IDS_RIGHT_STICK_LEFT 135         // then right, up, down
// The Controller inputs dialog's shift row.
#define IDS_SHIFT_INPUT_LABEL 220
#define IDS_PRESS_INPUT_FOR_SHIFT 221
#define IDS_SHIFT_TOOK_BUTTON_INPUT 222  // one %d: the button left with no input
#define IDS_BUTTON_TOOK_SHIFT_INPUT 223  // one %d: the button given the shift's input
#define IDS_SHIFT_NOT_SAVED 224
// Started under another account than the desktop's and not started again as the desktop's: what
// happened, then what to do.
#define IDS_OTHER_ACCOUNT 70
#define IDS_OTHER_ACCOUNT_ADVICE 71
// The message area's line at rest (editor/session/rest_text.h): how to add the first game and the
// first player, and what the buttons type after Save.
#define IDS_REST_ADD_GAME 110
#define IDS_REST_ADD_PLAYER 111
#define IDS_REST_SAVED_PLAYER 112
#define IDS_REST_SAVED_GAME 113
#define IDS_REST_SAVED_NO_GAME 114
// What is left to do after a recording or a change (save with Ctrl+S), and how to record.
#define IDS_REST_RECORDED_UNSAVED 150
#define IDS_REST_RECORDED_NOTHING 151
#define IDS_REST_CHANGED_UNSAVED 152
#define IDS_REST_RECORD_ON_A_PANEL 153
// Help with no browser: where the guide page is ("%s" its file). The offer at start of the edits
// kept when the session or an update ended the editor ("%1" the game, "%2" the player).
#define IDS_NO_BROWSER 120
#define IDS_RECOVERY_OFFER 121

// A panel's macro: a wait after a step, mouse steps, pauses kept by recordings, the timeline.
#define IDD_WAIT_AFTER_STEP 175  // localized
#define ID_WAIT_AFTER_STEP 700
#define ID_MOUSE_LEFT_CLICK 701
#define ID_MOUSE_RIGHT_CLICK 702
#define ID_MOUSE_MIDDLE_CLICK 703
#define ID_MOUSE_BACK_CLICK 704
#define ID_MOUSE_FORWARD_CLICK 705
#define ID_MOUSE_SHIFT_LEFT_CLICK 706
#define ID_MOUSE_CTRL_LEFT_CLICK 707
#define ID_MOUSE_WHEEL_UP 708
#define ID_MOUSE_WHEEL_DOWN 709
#define ID_KEEP_PAUSES 710
#define ID_SHOW_TIMELINE 711
#define IDC_WAIT_PROMPT 720
#define IDC_WAIT_STEP 721
#define IDC_WAIT_MS 722
#define IDC_WAIT_PLAYED 723
#define IDC_WAIT_STEP_LABEL 724
#define IDC_WAIT_MS_LABEL 725
#define IDS_WAIT_CAPTION 170
#define IDS_WAIT_PROMPT 171  // "%1" the steps of the macro
#define IDS_WAIT_STEP_LABEL 172
#define IDS_WAIT_MS_LABEL 173
#define IDS_WAIT_PLAYED 174   // "%1" ms as played, "%2" ticks, "%3" the tick period
#define IDS_WAIT_REFUSED 175  // a step or a wait out of range
#define IDS_TIMELINE_CAPTION 176
#define IDS_TIMELINE_HEADER 177  // "%1" the button, "%2" the tick period
#define IDS_TIMELINE_WAIT 178    // "%1" ms
#define IDS_TIMELINE_END 179
#define IDS_TIMELINE_HELD 180
#define IDS_TIMELINE_EMPTY 181
#define IDS_MOUSE_LEFT 182  // then right, middle, back, forward
#define IDS_WHEEL_UP 187
#define IDS_WHEEL_DOWN 188

// A button's mode (editor/session/mode_commands.h): the group of the panel's menu and the Edit
// menu (Hold is the hold item's command as it was), the interval dialog and the panels' marks (the
// hold mark is IDS_HOLD_MARK).
#define ID_MODE_TAP 800
#define ID_MODE_HOLD ID_HOLD_KEYS
#define ID_MODE_REPEAT 801
#define ID_MODE_TOGGLE_HOLD 802
#define ID_MODE_TOGGLE_REPEAT 803
#define IDD_MODE_INTERVAL 176  // localized
#define IDC_INTERVAL_PROMPT 810
#define IDC_INTERVAL_LABEL 811
#define IDC_INTERVAL_MS 812
#define IDC_INTERVAL_PLAYED 813
#define IDS_INTERVAL_CAPTION 200
#define IDS_INTERVAL_PROMPT 201  // "%1" the button
#define IDS_INTERVAL_LABEL 202
#define IDS_INTERVAL_PLAYED 203   // "%1" ms between plays, "%2" ticks, "%3" the tick period
#define IDS_INTERVAL_REFUSED 204  // out of range: what the dialog takes
#define IDS_MODE_MARK_REPEAT 205  // "%1" the interval in ms
#define IDS_MODE_MARK_TOGGLE 206
#define IDS_MODE_MARK_TOGGLE_REPEAT 207  // "%1" the interval in ms
// The hover help's names of the modes, after what it says of the keys ("%1" the interval in ms);
// the timeline's rows of a mode: the mark where a repeat's next play starts, then this for a
// toggle.
#define IDS_MODE_NAME_HOLD 208
#define IDS_MODE_NAME_REPEAT 209
#define IDS_MODE_NAME_TOGGLE_HOLD 210
#define IDS_MODE_NAME_TOGGLE_REPEAT 211
#define IDS_TIMELINE_UNTIL_NEXT_PRESS 212

// The "Shifted" switch above the panels: which set of six they show
// (editor/session/shift_switch.h).
#define IDC_SHIFT_SWITCH 820
#define IDS_SHIFTED 213
#define IDS_SHIFTED_INPUT 214         // "%1" the shift input
#define IDS_SHIFT_HOVER_INPUT 215     // "%1" the shift input
#define IDS_SHIFT_HOVER_NO_INPUT 216  // where a shift input is chosen
#define IDS_SHIFT_SHOWN_INPUT 217     // "%1" the shift input
#define IDS_SHIFT_SHOWN_NO_INPUT 218
