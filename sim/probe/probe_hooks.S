/* The probe's frame hook: reports the object the game passes in ECX, then continues into
   whatever the game's frame call reached before, with ECX and the stack untouched. */
        .intel_syntax noprefix

        .data
        .globl sim_probe_previous_frame
sim_probe_previous_frame:
        .long 0

        .text
        .globl sim_probe_frame_hook
sim_probe_frame_hook:
        push ecx
        push ecx
        call sim_probe_on_frame
        add esp, 4
        pop ecx
        jmp dword ptr [sim_probe_previous_frame]
