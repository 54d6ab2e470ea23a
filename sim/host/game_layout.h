/* Where the simulated game keeps its code and data: the addresses of gta_sa.exe the plug-in
   relies on, and the few private ones of our own game code. Shared by game_code.S and the host's
   C++ code, hence plain macros. */
#ifndef SIM_HOST_GAME_LAYOUT_H
#define SIM_HOST_GAME_LAYOUT_H

#define GAME_IMAGE_BASE        0x400000
/* The game's sections: bss up to the code, the code, then bss again up to past 0xC97C2C. */
#define GAME_LOW_START         0x401000
#define GAME_TEXT_START        0x53E000
#define GAME_TEXT_END          0x7FA000
#define GAME_DATA_END          0xCA0000

/* Per-frame routine: its relative call at 0x53EBA2 reaches the game's frame function. */
#define GAME_FRAME_ROUTINE     0x53EB80
#define GAME_FRAME_CALL_SITE   0x53EBA2

/* Game data read by the plug-in. */
#define GAME_WINDOW_HANDLE     0xC97C1C
#define GAME_DEVICE_POINTER    0xC97C28
#define GAME_OVERLAY_WORDS     0x8E2440  /* five 32-bit words */
#define GAME_CONTROLS_FROZEN   0xB73562
#define GAME_CONTROLS_STATE    0xB73418  /* 24 bytes */
#define GAME_SCOREBOARD_SHOWN  0xBA6769
#define GAME_SCOREBOARD_CLEAR  0xBAA3FB

/* Private slots the game code loads its objects and helpers from. */
#define GAME_FRAME_OBJECT_SLOT   0xC8D4C0  /* ECX of the frame function */
#define GAME_RENDER_OBJECT_SLOT  0xC8D4C4  /* ECX of the reset-bracket functions */
#define GAME_PRESENT_PARAMS_SLOT 0xC8D4C8  /* stack argument of the before-reset function */
#define GAME_DEVICE_RESET_SLOT   0xC8D4CC  /* the function that resets the device */

/* The 13 device-reset brackets: a before-site and an after-site each. */
#define GAME_RESET_BEFORE_0  0x7F795B
#define GAME_RESET_AFTER_0   0x7F79E1
#define GAME_RESET_BEFORE_1  0x7F7A77
#define GAME_RESET_AFTER_1   0x7F7BAB
#define GAME_RESET_BEFORE_2  0x7F817D
#define GAME_RESET_AFTER_2   0x7F8253
#define GAME_RESET_BEFORE_3  0x7F831D
#define GAME_RESET_AFTER_3   0x7F83F3
#define GAME_RESET_BEFORE_4  0x7F8688
#define GAME_RESET_AFTER_4   0x7F8714
#define GAME_RESET_BEFORE_5  0x7F87AA
#define GAME_RESET_AFTER_5   0x7F881B
#define GAME_RESET_BEFORE_6  0x7F8B4A
#define GAME_RESET_AFTER_6   0x7F8BCA
#define GAME_RESET_BEFORE_7  0x7F8C60
#define GAME_RESET_AFTER_7   0x7F8CDD
#define GAME_RESET_BEFORE_8  0x7F9213
#define GAME_RESET_AFTER_8   0x7F9299
#define GAME_RESET_BEFORE_9  0x7F932F
#define GAME_RESET_AFTER_9   0x7F9463
#define GAME_RESET_BEFORE_10 0x7F9706
#define GAME_RESET_AFTER_10  0x7F97DB
#define GAME_RESET_BEFORE_11 0x7F9A0C
#define GAME_RESET_AFTER_11  0x7F9A5F
#define GAME_RESET_BEFORE_12 0x7F9B39
#define GAME_RESET_AFTER_12  0x7F9B8C
#define GAME_RESET_PAIRS     13

#endif
