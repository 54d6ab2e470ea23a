/* Where each build of the simulated samp.dll keeps its objects and functions: offsets from the
   module base. One DLL is built per variant, with SIM_VARIANT_<name> defined; this header turns
   that into the build's numbers. Shared by client_image.S and the C++ code, hence macros.
   0 marks an entry the build does not have at a known offset. */
#ifndef SIM_CLIENT_VARIANT_LAYOUT_H
#define SIM_CLIENT_VARIANT_LAYOUT_H

/* ---- variants: a build and the entry-point RVA that names it ------------------------------ */
#if defined(SIM_VARIANT_1)
#define SIM_VARIANT_NAME "1"
#define SIM_BUILD 1
#define SIM_ENTRY_RVA 0x31DF13
#elif defined(SIM_VARIANT_2)
#define SIM_VARIANT_NAME "2"
#define SIM_BUILD 2
#define SIM_ENTRY_RVA 0x3195DD
#elif defined(SIM_VARIANT_3A)
#define SIM_VARIANT_NAME "3a"
#define SIM_BUILD 3
#define SIM_ENTRY_RVA 0xCC490
#elif defined(SIM_VARIANT_3B)
#define SIM_VARIANT_NAME "3b"
#define SIM_BUILD 3
#define SIM_ENTRY_RVA 0xCC4D0
#elif defined(SIM_VARIANT_4A)
#define SIM_VARIANT_NAME "4a"
#define SIM_BUILD 4
#define SIM_ENTRY_RVA 0xCBCB0
#elif defined(SIM_VARIANT_4B)
#define SIM_VARIANT_NAME "4b"
#define SIM_BUILD 4
#define SIM_ENTRY_RVA 0xCBCD0
#elif defined(SIM_VARIANT_5)
#define SIM_VARIANT_NAME "5"
#define SIM_BUILD 5
#define SIM_ENTRY_RVA 0xCBC90
#elif defined(SIM_VARIANT_6)
#define SIM_VARIANT_NAME "6"
#define SIM_BUILD 6
#define SIM_ENTRY_RVA 0xFDB60
#elif defined(SIM_VARIANT_0)
/* A build nobody knows: laid out like build 3, with an entry point of its own. */
#define SIM_VARIANT_NAME "0"
#define SIM_BUILD 0
#define SIM_ENTRY_RVA 0xCC5A0
#else
#error "define one SIM_VARIANT_<name>"
#endif

#if SIM_BUILD == 0
#define SIM_LAYOUT 3
#else
#define SIM_LAYOUT SIM_BUILD
#endif

/* ---- sections: code first, then the object slots (uninitialised), then for builds 1 and 2 the
   entry point far up, then read-only data ----------------------------------------------------- */
#define SIM_CODE_RVA 0x1000
#define SIM_CODE_END 0x100000

/* ---- per-layout offsets ------------------------------------------------------------------- */
#if SIM_LAYOUT == 1
#define SIM_INPUT_OBJECT_SLOT      0x21A0E8
#define SIM_ADD_COMMAND_FN         0x65AD0
#define SIM_GAME_OBJECT_SLOT       0x21A10C
#define SIM_CURSOR_MODE_FN         0x9BD30
#define SIM_CURSOR_APPLY_FN        0x9BC10
#define SIM_SCOREBOARD_OBJECT_SLOT 0x21A0B4
#define SIM_SCOREBOARD_ROUTINE     0x6AA10
#define SIM_ROUTINE_IS_FALLBACK    1
#define SIM_CLOSE_SCOREBOARD_FN    0x6A320
#define SIM_NET_GAME_SLOT          0x21A0F8
#define SIM_POOLS_OFFSET           0x3CD
#define SIM_PLAYER_POOL_OFFSET     0x18
#define SIM_SLOT_IN_USE_OFFSET     0xFDE
#define SIM_REMOTE_NAME_FN         0x13CE0
#define SIM_LOCAL_NAME_FN          0x13CD0
#define SIM_REMOTE_SCORE_FN        0x6A190
#define SIM_REMOTE_PING_FN         0x6A1C0
#define SIM_LOCAL_SCORE_FN         0x6A1F0
#define SIM_LOCAL_PING_FN          0x6A200
#define SIM_LOCAL_COLOR_FN         0x3D90
#define SIM_REMOTE_COLOR_FN        0x12A00
#define SIM_REMOTE_TABLE_OFFSET    0x2E
#define SIM_COLOR_SOURCE_OFFSET    0
#define SIM_READ_LOCAL_ID          1
#define SIM_NET_INTERFACE_OFFSET   969
#define SIM_DATA_END               0x31D000
#define SIM_FORMAT_IN_LATER_SECTION 1
#define SIM_DECOY_PUSH             1

#elif SIM_LAYOUT == 2
#define SIM_INPUT_OBJECT_SLOT      0x21A0F0
#define SIM_ADD_COMMAND_FN         0x65BA0
#define SIM_GAME_OBJECT_SLOT       0x21A114
#define SIM_CURSOR_MODE_FN         0x9BDD0
#define SIM_CURSOR_APPLY_FN        0x9BCB0
#define SIM_SCOREBOARD_OBJECT_SLOT 0x21A0BC
#define SIM_SCOREBOARD_ROUTINE     0x6AAE0   /* not in the book: found only by the scan */
#define SIM_ROUTINE_IS_FALLBACK    0
#define SIM_CLOSE_SCOREBOARD_FN    0
#define SIM_NET_GAME_SLOT          0x21A100
#define SIM_POOLS_OFFSET           0x3CD
#define SIM_PLAYER_POOL_OFFSET     0x18
#define SIM_SLOT_IN_USE_OFFSET     0xFDE
#define SIM_REMOTE_NAME_FN         0
#define SIM_LOCAL_NAME_FN          0
#define SIM_REMOTE_SCORE_FN        0
#define SIM_REMOTE_PING_FN         0
#define SIM_LOCAL_SCORE_FN         0
#define SIM_LOCAL_PING_FN          0
#define SIM_LOCAL_COLOR_FN         0
#define SIM_REMOTE_COLOR_FN        0
#define SIM_REMOTE_TABLE_OFFSET    0x2E
#define SIM_COLOR_SOURCE_OFFSET    0
#define SIM_READ_LOCAL_ID          1
#define SIM_NET_INTERFACE_OFFSET   969
#define SIM_DATA_END               0x319000
#define SIM_FORMAT_IN_LATER_SECTION 0
#define SIM_DECOY_PUSH             0

#elif SIM_LAYOUT == 3
#define SIM_INPUT_OBJECT_SLOT      0x26E8CC
#define SIM_ADD_COMMAND_FN         0x69000
#define SIM_GAME_OBJECT_SLOT       0x26E8F4
#define SIM_CURSOR_MODE_FN         0x9FFE0
#define SIM_CURSOR_APPLY_FN        0x9FEC0
#define SIM_SCOREBOARD_OBJECT_SLOT 0x26E894
#define SIM_SCOREBOARD_ROUTINE     0x6E960
#define SIM_ROUTINE_IS_FALLBACK    1
#define SIM_CLOSE_SCOREBOARD_FN    0x6E270
#define SIM_NET_GAME_SLOT          0x26E8DC
#define SIM_POOLS_OFFSET           0x3DE
#define SIM_PLAYER_POOL_OFFSET     0x8
#define SIM_SLOT_IN_USE_OFFSET     0xFB4
#define SIM_REMOTE_NAME_FN         0x16F00
#define SIM_LOCAL_NAME_FN          0xA170
#define SIM_REMOTE_SCORE_FN        0x6E0E0
#define SIM_REMOTE_PING_FN         0x6E110
#define SIM_LOCAL_SCORE_FN         0x6E140
#define SIM_LOCAL_PING_FN          0x6E150
#define SIM_LOCAL_COLOR_FN         0x3DA0
#define SIM_REMOTE_COLOR_FN        0x15C10
#define SIM_REMOTE_TABLE_OFFSET    0x4
#define SIM_COLOR_SOURCE_OFFSET    0
#define SIM_READ_LOCAL_ID          0
#define SIM_NET_INTERFACE_OFFSET   986
#define SIM_DATA_END               0x26F000
#define SIM_FORMAT_IN_LATER_SECTION 1
#define SIM_DECOY_PUSH             0

#elif SIM_LAYOUT == 4
#define SIM_INPUT_OBJECT_SLOT      0x26EA0C
#define SIM_ADD_COMMAND_FN         0x69710
#define SIM_GAME_OBJECT_SLOT       0x26EA24
#define SIM_CURSOR_MODE_FN         0xA0720
#define SIM_CURSOR_APPLY_FN        0xA0600
#define SIM_SCOREBOARD_OBJECT_SLOT 0x26E9C4
#define SIM_SCOREBOARD_ROUTINE     0x6F100   /* not in the book: found only by the scan */
#define SIM_ROUTINE_IS_FALLBACK    0
#define SIM_CLOSE_SCOREBOARD_FN    0
#define SIM_NET_GAME_SLOT          0x26EA1C
#define SIM_POOLS_OFFSET           0x3DE
#define SIM_PLAYER_POOL_OFFSET     0x8
#define SIM_SLOT_IN_USE_OFFSET     0xFB4
#define SIM_REMOTE_NAME_FN         0
#define SIM_LOCAL_NAME_FN          0
#define SIM_REMOTE_SCORE_FN        0
#define SIM_REMOTE_PING_FN         0
#define SIM_LOCAL_SCORE_FN         0
#define SIM_LOCAL_PING_FN          0
#define SIM_LOCAL_COLOR_FN         0
#define SIM_REMOTE_COLOR_FN        0
#define SIM_REMOTE_TABLE_OFFSET    0x4
#define SIM_COLOR_SOURCE_OFFSET    0
#define SIM_READ_LOCAL_ID          0
#define SIM_NET_INTERFACE_OFFSET   986
#define SIM_DATA_END               0x26F000
#define SIM_FORMAT_IN_LATER_SECTION 0
#define SIM_DECOY_PUSH             0

#elif SIM_LAYOUT == 5
#define SIM_INPUT_OBJECT_SLOT      0x26EB84
#define SIM_ADD_COMMAND_FN         0x69770
#define SIM_GAME_OBJECT_SLOT       0x26EBAC
#define SIM_CURSOR_MODE_FN         0xA06F0
#define SIM_CURSOR_APPLY_FN        0xA05D0
#define SIM_SCOREBOARD_OBJECT_SLOT 0x26EB4C
#define SIM_SCOREBOARD_ROUTINE     0x6F0B0
#define SIM_ROUTINE_IS_FALLBACK    1
#define SIM_CLOSE_SCOREBOARD_FN    0x6E9E0
#define SIM_NET_GAME_SLOT          0x26EB94
#define SIM_POOLS_OFFSET           0x3DE
#define SIM_PLAYER_POOL_OFFSET     0x4
#define SIM_SLOT_IN_USE_OFFSET     0x2A
#define SIM_REMOTE_NAME_FN         0x175C0
#define SIM_LOCAL_NAME_FN          0xA4E0
#define SIM_REMOTE_SCORE_FN        0x6E850
#define SIM_REMOTE_PING_FN         0x6E880
#define SIM_LOCAL_SCORE_FN         0x6E8B0
#define SIM_LOCAL_PING_FN          0x6E8C0
#define SIM_LOCAL_COLOR_FN         0x3F20
#define SIM_REMOTE_COLOR_FN        0x16180
#define SIM_REMOTE_TABLE_OFFSET    0x1F8A
#define SIM_COLOR_SOURCE_OFFSET    0x10
#define SIM_READ_LOCAL_ID          1
#define SIM_NET_INTERFACE_OFFSET   0
#define SIM_DATA_END               0x26F000
#define SIM_FORMAT_IN_LATER_SECTION 1
#define SIM_DECOY_PUSH             0

#elif SIM_LAYOUT == 6
#define SIM_INPUT_OBJECT_SLOT      0x2ACA14
#define SIM_ADD_COMMAND_FN         0x69780
#define SIM_GAME_OBJECT_SLOT       0x2ACA3C
#define SIM_CURSOR_MODE_FN         0xA0530
#define SIM_CURSOR_APPLY_FN        0xA0410
#define SIM_SCOREBOARD_OBJECT_SLOT 0x2AC9DC
#define SIM_SCOREBOARD_ROUTINE     0x6EAF0
#define SIM_ROUTINE_IS_FALLBACK    1
#define SIM_CLOSE_SCOREBOARD_FN    0x6E410
#define SIM_NET_GAME_SLOT          0x2ACA24
#define SIM_POOLS_OFFSET           0x3DE
#define SIM_PLAYER_POOL_OFFSET     0x8
#define SIM_SLOT_IN_USE_OFFSET     0xFB4
#define SIM_REMOTE_NAME_FN         0x170D0
#define SIM_LOCAL_NAME_FN          0xA1D0
#define SIM_REMOTE_SCORE_FN        0x6E290
#define SIM_REMOTE_PING_FN         0x6E2B0
#define SIM_LOCAL_SCORE_FN         0x6E2E0
#define SIM_LOCAL_PING_FN          0x6E2F0
#define SIM_LOCAL_COLOR_FN         0x3E20
#define SIM_REMOTE_COLOR_FN        0x15E30
#define SIM_REMOTE_TABLE_OFFSET    0x4
#define SIM_COLOR_SOURCE_OFFSET    0
#define SIM_READ_LOCAL_ID          0
#define SIM_NET_INTERFACE_OFFSET   986
#define SIM_DATA_END               0x2AD000
#define SIM_FORMAT_IN_LATER_SECTION 0
#define SIM_DECOY_PUSH             1
#endif

/* Player-info records: build 5 keeps name and skip word further in. */
#if SIM_LAYOUT == 5
#define SIM_REMOTE_NAME_OFFSET 24
#define SIM_REMOTE_SKIP_OFFSET 20
#else
#define SIM_REMOTE_NAME_OFFSET 12
#define SIM_REMOTE_SKIP_OFFSET 4
#endif

/* The client's own click-player sender lies this far before the scoreboard routine, inside the
   stretch where the plug-in looks for the bit-stream calls. */
#define SIM_SENDER_BEFORE_ROUTINE 0x300
/* A second push of the "Players: %d" string, with a routine's first bytes exactly 1280 bytes
   before it and none closer. */
#define SIM_DECOY_BEFORE_ROUTINE 0x2000
/* Where the string sits when it shares the code section. */
#define SIM_FORMAT_AFTER_ROUTINE 0x400

#endif
