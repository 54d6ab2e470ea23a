/* One thunk per device-reset call site. A before-thunk reports the call and then jumps to the
   previous target with the game's return address and stack arguments untouched. An after-thunk
   calls the previous target (no stack arguments, ECX passed on), reports, and returns the
   previous target's result. */
        .intel_syntax noprefix

        .data
        .globl sim_chain_before_slots
sim_chain_before_slots:
        .fill 13, 4, 0
        .globl sim_chain_after_slots
sim_chain_after_slots:
        .fill 13, 4, 0

        .text
.macro BEFORE_THUNK index
sim_chain_before_thunk_\index:
        push ecx
        push 0
        push \index
        call sim_chain_notify
        add esp, 8
        pop ecx
        jmp dword ptr [sim_chain_before_slots + 4 * \index]
.endm

.macro AFTER_THUNK index
sim_chain_after_thunk_\index:
        call dword ptr [sim_chain_after_slots + 4 * \index]
        push eax
        push 1
        push \index
        call sim_chain_notify
        add esp, 8
        pop eax
        ret
.endm

        .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12
        BEFORE_THUNK \i
        AFTER_THUNK \i
        .endr

        .section .rdata,"dr"
        .globl sim_chain_before_thunks
sim_chain_before_thunks:
        .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12
        .long sim_chain_before_thunk_\i
        .endr
        .globl sim_chain_after_thunks
sim_chain_after_thunks:
        .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12
        .long sim_chain_after_thunk_\i
        .endr
