/* The fixed part of one build of the simulated samp.dll: code at the offsets of the build's
   address book (mostly jumps into the C++ implementation), the scoreboard routine with the shapes
   the plug-in scans for, the client's own click-player sender before it, the object slots, the
   entry point at the RVA that names the build, and the "Players: %d" string. */
#include "sim/client/variant_layout.h"

        .intel_syntax noprefix

#define AT(rva) .org (rva) - SIM_CODE_RVA, 0xCC

/* A function of the book: a jump to its implementation, with ECX and the stack untouched. */
.macro STUB rva, target
        AT(\rva)
        jmp \target
.endm

/* void __cdecl SendClickPlayer(uint32_t id): remote call 23 with the 16-bit id and a zero byte,
   built like the client builds every request: bit-stream constructor, writes, the network
   interface loaded from the network-game object, entry 25 of its table, destructor. */
.macro SENDER rva
        AT(\rva)
        .globl sim_client_send_click_player
sim_client_send_click_player:
        push ebp
        mov ebp, esp
        sub esp, 0x150
        lea ecx, [ebp - 0x140]
        call sim_bitstream_init
        .byte 0x6A, 0x01, 0x6A, 0x10          /* push 1 (right-aligned); push 16 (bits) */
        lea eax, [ebp + 8]
        push eax
        lea ecx, [ebp - 0x140]
        call sim_bitstream_write_bits
        mov byte ptr [ebp - 0x144], 0
        push 1
        push 8
        lea eax, [ebp - 0x144]
        push eax
        lea ecx, [ebp - 0x140]
        call sim_bitstream_write_bits
        .globl sim_sender_interface_load
sim_sender_interface_load:
        mov edx, dword ptr [sim_slot_net_game]
#if SIM_NET_INTERFACE_OFFSET == 0
        .byte 0x8B, 0x0A                       /* mov ecx, [edx] */
#else
        .byte 0x8B, 0x8A                       /* mov ecx, [edx + offset] */
        .long SIM_NET_INTERFACE_OFFSET
#endif
        mov eax, dword ptr [ecx]
        push 0                                 /* shift timestamp */
        push 0                                 /* ordering channel */
        push 9                                 /* reliability */
        push 1                                 /* priority */
        lea edx, [ebp - 0x140]
        push edx
        push offset sim_click_player_rpc_id
        .byte 0xFF, 0x50, 0x64                 /* call [eax + 100]: entry 25, send */
        lea ecx, [ebp - 0x140]
        call sim_bitstream_free
        mov eax, 1
        leave
        ret
.endm

/* int __thiscall ScoreboardRoutine(scoreboard): refreshes scores and pings, then draws the
   client's own player list. Returns 1 when it drew, 0 when the list was not requested. */
.macro ROUTINE rva
        AT(\rva)
        .globl sim_scoreboard_routine
sim_scoreboard_routine:
        .byte 0x83, 0xEC, 0x60                 /* sub esp, 0x60 */
        .byte 0x53, 0x55, 0x56                 /* push ebx; push ebp; push esi */
        .byte 0x8B, 0xF1                       /* mov esi, ecx */
        push edi
        mov eax, dword ptr [esi]
        test eax, eax
        jz 2f
        .org (\rva) + 0x28 - SIM_CODE_RVA, 0x90
        .byte 0x8B, 0x0D                       /* mov ecx, [network-game slot] */
        .long sim_slot_net_game
        call sim_client_refresh_scores         /* on the network-game object */
        push esi
        push offset sim_format_players
        call sim_client_draw_own_list          /* cdecl (format, scoreboard) */
        add esp, 8
        mov eax, 1
        jmp 3f
2:      xor eax, eax
3:      pop edi
        pop esi
        pop ebp
        pop ebx
        add esp, 0x60
        ret
.endm

/* void __cdecl NotePlayerCount(int count): another user of the format string, far from any
   routine prologue but one: the routine's first bytes sit exactly 1280 bytes before its push
   (never executed), one byte outside the stretch the plug-in searches back from a push. */
.macro DECOY rva
        AT((\rva) + 4 - 1280)
        .byte 0x83, 0xEC, 0x60, 0x53, 0x55, 0x56, 0x8B, 0xF1
        AT(\rva)
        .globl sim_client_note_player_count
sim_client_note_player_count:
        push dword ptr [esp + 4]
        push offset sim_format_players
        call sim_client_log_player_count
        add esp, 8
        ret
.endm

.macro FORMAT_STRING
        .globl sim_format_players
sim_format_players:
        .asciz "Players: %d"
.endm

/* The PE entry point: straight to the C runtime's DLL start-up, which calls DllMain. */
.macro ENTRY rva
        AT(\rva)
        .globl sim_client_entry
sim_client_entry:
        jmp _DllMainCRTStartup@12
.endm

/* ---- code, in address order per build ----------------------------------------------------- */
        .section .scode,"xw"
#define ROUTINE_AT SIM_SCOREBOARD_ROUTINE
#define SENDER_AT (SIM_SCOREBOARD_ROUTINE - SIM_SENDER_BEFORE_ROUTINE)
#define DECOY_AT (SIM_SCOREBOARD_ROUTINE - SIM_DECOY_BEFORE_ROUTINE)
#define FORMAT_AT (SIM_SCOREBOARD_ROUTINE + SIM_FORMAT_AFTER_ROUTINE)

#if SIM_LAYOUT == 1
        STUB SIM_LOCAL_COLOR_FN, sim_client_local_color
        STUB SIM_REMOTE_COLOR_FN, sim_client_remote_color
        STUB SIM_LOCAL_NAME_FN, sim_client_local_name
        STUB SIM_REMOTE_NAME_FN, sim_client_remote_name
        STUB SIM_ADD_COMMAND_FN, sim_client_add_command
        DECOY DECOY_AT
        STUB SIM_REMOTE_SCORE_FN, sim_client_remote_score
        STUB SIM_REMOTE_PING_FN, sim_client_remote_ping
        STUB SIM_LOCAL_SCORE_FN, sim_client_local_score
        STUB SIM_LOCAL_PING_FN, sim_client_local_ping
        STUB SIM_CLOSE_SCOREBOARD_FN, sim_client_close_scoreboard
        SENDER SENDER_AT
        ROUTINE ROUTINE_AT
        STUB SIM_CURSOR_APPLY_FN, sim_client_cursor_apply
        STUB SIM_CURSOR_MODE_FN, sim_client_cursor_mode
#elif SIM_LAYOUT == 2
        STUB SIM_ADD_COMMAND_FN, sim_client_add_command
        SENDER SENDER_AT
        ROUTINE ROUTINE_AT
        AT(FORMAT_AT)
        FORMAT_STRING
        STUB SIM_CURSOR_APPLY_FN, sim_client_cursor_apply
        STUB SIM_CURSOR_MODE_FN, sim_client_cursor_mode
#elif SIM_LAYOUT == 3
        STUB SIM_LOCAL_COLOR_FN, sim_client_local_color
        STUB SIM_LOCAL_NAME_FN, sim_client_local_name
        STUB SIM_REMOTE_COLOR_FN, sim_client_remote_color
        STUB SIM_REMOTE_NAME_FN, sim_client_remote_name
        STUB SIM_ADD_COMMAND_FN, sim_client_add_command
        STUB SIM_REMOTE_SCORE_FN, sim_client_remote_score
        STUB SIM_REMOTE_PING_FN, sim_client_remote_ping
        STUB SIM_LOCAL_SCORE_FN, sim_client_local_score
        STUB SIM_LOCAL_PING_FN, sim_client_local_ping
        STUB SIM_CLOSE_SCOREBOARD_FN, sim_client_close_scoreboard
        SENDER SENDER_AT
        ROUTINE ROUTINE_AT
        STUB SIM_CURSOR_APPLY_FN, sim_client_cursor_apply
        STUB SIM_CURSOR_MODE_FN, sim_client_cursor_mode
        ENTRY SIM_ENTRY_RVA
#elif SIM_LAYOUT == 4
        STUB SIM_ADD_COMMAND_FN, sim_client_add_command
        SENDER SENDER_AT
        ROUTINE ROUTINE_AT
        AT(FORMAT_AT)
        FORMAT_STRING
        STUB SIM_CURSOR_APPLY_FN, sim_client_cursor_apply
        STUB SIM_CURSOR_MODE_FN, sim_client_cursor_mode
        ENTRY SIM_ENTRY_RVA
#elif SIM_LAYOUT == 5
        STUB SIM_LOCAL_COLOR_FN, sim_client_local_color
        STUB SIM_LOCAL_NAME_FN, sim_client_local_name
        STUB SIM_REMOTE_COLOR_FN, sim_client_remote_color
        STUB SIM_REMOTE_NAME_FN, sim_client_remote_name
        STUB SIM_ADD_COMMAND_FN, sim_client_add_command
        STUB SIM_REMOTE_SCORE_FN, sim_client_remote_score
        STUB SIM_REMOTE_PING_FN, sim_client_remote_ping
        STUB SIM_LOCAL_SCORE_FN, sim_client_local_score
        STUB SIM_LOCAL_PING_FN, sim_client_local_ping
        STUB SIM_CLOSE_SCOREBOARD_FN, sim_client_close_scoreboard
        SENDER SENDER_AT
        ROUTINE ROUTINE_AT
        STUB SIM_CURSOR_APPLY_FN, sim_client_cursor_apply
        STUB SIM_CURSOR_MODE_FN, sim_client_cursor_mode
        ENTRY SIM_ENTRY_RVA
#elif SIM_LAYOUT == 6
        STUB SIM_LOCAL_COLOR_FN, sim_client_local_color
        STUB SIM_LOCAL_NAME_FN, sim_client_local_name
        STUB SIM_REMOTE_COLOR_FN, sim_client_remote_color
        STUB SIM_REMOTE_NAME_FN, sim_client_remote_name
        STUB SIM_ADD_COMMAND_FN, sim_client_add_command
        DECOY DECOY_AT
        STUB SIM_REMOTE_SCORE_FN, sim_client_remote_score
        STUB SIM_REMOTE_PING_FN, sim_client_remote_ping
        STUB SIM_LOCAL_SCORE_FN, sim_client_local_score
        STUB SIM_LOCAL_PING_FN, sim_client_local_ping
        STUB SIM_CLOSE_SCOREBOARD_FN, sim_client_close_scoreboard
        SENDER SENDER_AT
        ROUTINE ROUTINE_AT
        AT(FORMAT_AT)
        FORMAT_STRING
        STUB SIM_CURSOR_APPLY_FN, sim_client_cursor_apply
        STUB SIM_CURSOR_MODE_FN, sim_client_cursor_mode
        ENTRY SIM_ENTRY_RVA
#endif
        AT(SIM_CODE_END)

/* ---- object slots: pointers the client fills when it starts ------------------------------- */
        .section .sdata,"bw"
#define SLOT(rva) .org (rva) - SIM_CODE_END
        SLOT(SIM_SCOREBOARD_OBJECT_SLOT)
        .globl sim_slot_scoreboard
sim_slot_scoreboard:
        .space 4
        SLOT(SIM_INPUT_OBJECT_SLOT)
        .globl sim_slot_input
sim_slot_input:
        .space 4
        SLOT(SIM_NET_GAME_SLOT)
        .globl sim_slot_net_game
sim_slot_net_game:
        .space 4
        SLOT(SIM_GAME_OBJECT_SLOT)
        .globl sim_slot_game
sim_slot_game:
        .space 4
        SLOT(SIM_DATA_END)

/* ---- builds 1 and 2: the entry point far above the slots ---------------------------------- */
#if SIM_LAYOUT == 1 || SIM_LAYOUT == 2
        .section .sentry,"xr"
        .org SIM_ENTRY_RVA - SIM_DATA_END, 0xCC
        .globl sim_client_entry
sim_client_entry:
        jmp _DllMainCRTStartup@12
#endif

/* ---- read-only data ----------------------------------------------------------------------- */
        .section .srdata,"dr"
        .globl sim_click_player_rpc_id
sim_click_player_rpc_id:
        .long 23
#if SIM_FORMAT_IN_LATER_SECTION
        FORMAT_STRING
#endif
