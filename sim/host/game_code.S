/* The game's own code at its fixed addresses: the per-frame routine with its relative call at
   0x53EBA2, and the 13 routines that reset the Direct3D device between a before-call and an
   after-call. The functions they reach are the host's C++ code (game_calls.cpp). */
#include "sim/host/game_layout.h"

        .intel_syntax noprefix

/* ---- 0x401000: nothing of interest below the game code ------------------------------------ */
        .section .gamelow,"bw"
        .space GAME_TEXT_START - GAME_LOW_START

/* ---- 0x53E000: game code ------------------------------------------------------------------ */
        .section .gametxt,"xr"
#define AT(address) .org (address) - GAME_TEXT_START, 0xCC
#define PAD_TO(address) .org (address) - GAME_TEXT_START, 0x90

/* void PerFrameRoutine(void): renders the game's part of a frame. */
        AT(GAME_FRAME_ROUTINE)
        .globl sim_game_frame_routine
sim_game_frame_routine:
        push ebp
        mov ebp, esp
        push esi
        mov esi, dword ptr [GAME_FRAME_OBJECT_SLOT]
        PAD_TO(GAME_FRAME_CALL_SITE - 2)
        mov ecx, esi
        call sim_game_frame_function          /* 0x53EBA2: E8, the frame call */
        pop esi
        pop ebp
        ret

/* HRESULT ResetRoutine<i>(void): before-call, device reset, after-call. */
.macro RESET_ROUTINE index, before, after
        AT(\before - 0x18)
sim_game_reset_routine_\index:
        push ebx
        push esi
        mov esi, dword ptr [GAME_RENDER_OBJECT_SLOT]
        push dword ptr [GAME_PRESENT_PARAMS_SLOT]
        PAD_TO(\before - 2)
        mov ecx, esi
        call sim_game_before_reset            /* before-site: thiscall, one stack argument */
        call dword ptr [GAME_DEVICE_RESET_SLOT]
        mov ebx, eax
        PAD_TO(\after - 2)
        mov ecx, esi
        call sim_game_after_reset             /* after-site: thiscall, no stack argument */
        mov eax, ebx
        pop esi
        pop ebx
        ret
.endm

        RESET_ROUTINE 0,  GAME_RESET_BEFORE_0,  GAME_RESET_AFTER_0
        RESET_ROUTINE 1,  GAME_RESET_BEFORE_1,  GAME_RESET_AFTER_1
        RESET_ROUTINE 2,  GAME_RESET_BEFORE_2,  GAME_RESET_AFTER_2
        RESET_ROUTINE 3,  GAME_RESET_BEFORE_3,  GAME_RESET_AFTER_3
        RESET_ROUTINE 4,  GAME_RESET_BEFORE_4,  GAME_RESET_AFTER_4
        RESET_ROUTINE 5,  GAME_RESET_BEFORE_5,  GAME_RESET_AFTER_5
        RESET_ROUTINE 6,  GAME_RESET_BEFORE_6,  GAME_RESET_AFTER_6
        RESET_ROUTINE 7,  GAME_RESET_BEFORE_7,  GAME_RESET_AFTER_7
        RESET_ROUTINE 8,  GAME_RESET_BEFORE_8,  GAME_RESET_AFTER_8
        RESET_ROUTINE 9,  GAME_RESET_BEFORE_9,  GAME_RESET_AFTER_9
        RESET_ROUTINE 10, GAME_RESET_BEFORE_10, GAME_RESET_AFTER_10
        RESET_ROUTINE 11, GAME_RESET_BEFORE_11, GAME_RESET_AFTER_11
        RESET_ROUTINE 12, GAME_RESET_BEFORE_12, GAME_RESET_AFTER_12

        AT(GAME_TEXT_END)

/* ---- 0x7FA000: game data up to past the window and device pointers ------------------------ */
        .section .gamedat,"bw"
        .space GAME_DATA_END - GAME_TEXT_END

/* The reset routines, for the host to call by pair index. */
        .section .rdata,"dr"
        .globl sim_game_reset_routines
sim_game_reset_routines:
        .long sim_game_reset_routine_0, sim_game_reset_routine_1, sim_game_reset_routine_2
        .long sim_game_reset_routine_3, sim_game_reset_routine_4, sim_game_reset_routine_5
        .long sim_game_reset_routine_6, sim_game_reset_routine_7, sim_game_reset_routine_8
        .long sim_game_reset_routine_9, sim_game_reset_routine_10, sim_game_reset_routine_11
        .long sim_game_reset_routine_12
