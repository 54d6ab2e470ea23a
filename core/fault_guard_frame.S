# RunGuarded: registers a structured-exception frame on fs:[0], calls fn(context) and unlinks
# the frame. The frame's handler (HandleGuardedFault in fault_guard.cpp) resumes a faulting call
# at guard_resume with the stack and frame pointers saved in the record.
#
# Record on the stack, 16 bytes, the first two fields as the system expects:
#   +0 previous record   +4 handler   +8 resume esp (the record itself)   +12 resume ebp

    .text
    .globl  _RunGuarded
    .globl  _guardResumeAddress
    .def    _RunGuarded; .scl 2; .type 32; .endef
_RunGuarded:                        # bool RunGuarded(GuardedFn fn, void* context), cdecl
    pushl   %ebp
    movl    %esp, %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    pushl   %ebp                    # +12 resume ebp
    pushl   $0                      # +8  resume esp, filled below
    pushl   $_HandleGuardedFault    # +4  handler
    pushl   %fs:0                   # +0  previous record
    movl    %esp, 8(%esp)
    movl    %esp, %fs:0
    pushl   12(%ebp)
    call    *8(%ebp)
    addl    $4, %esp                # esp is the record again
    movl    $1, %eax
    jmp     guard_unlink
guard_resume:                       # a fault: esp = record, ebp restored by the handler
    xorl    %eax, %eax
guard_unlink:
    movl    (%esp), %ecx
    movl    %ecx, %fs:0
    addl    $16, %esp
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret

    .section .rdata,"dr"
    .p2align 2
_guardResumeAddress:
    .long   guard_resume
