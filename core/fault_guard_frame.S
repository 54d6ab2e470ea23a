# RunGuarded: registers a structured-exception frame on fs:[0], calls fn(context) and unlinks
# the frame. The frame's handler (HandleGuardedFault in fault_guard.cpp) ends a call that raised
# an exception by jumping to guard_resume with the stack and frame pointers saved in the record
# (ResumeGuardedCall).
#
# Record on the stack, 24 bytes, the first two fields as the system expects:
#   +0 previous record   +4 handler   +8 resume esp (the record itself)   +12 resume ebp
#   +16 x87 control word   +20 MXCSR, both as they were when the guard began

    .text
    .globl  _RunGuarded
    .def    _RunGuarded; .scl 2; .type 32; .endef
_RunGuarded:                        # bool RunGuarded(GuardedFn fn, void* context), cdecl
    pushl   %ebp
    movl    %esp, %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    subl    $8, %esp                # +16 x87 control word, +20 MXCSR of the caller
    fnstcw  (%esp)
    stmxcsr 4(%esp)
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
guard_resume:                       # an exception: esp = record, ebp restored
    # The handler ran with the floating-point state the dispatcher gave it (Wine reinitialises
    # the x87 unit, which changes its precision): give the caller back its own.
    fninit
    fldcw   16(%esp)
    ldmxcsr 20(%esp)
    xorl    %eax, %eax
guard_unlink:
    movl    (%esp), %ecx
    movl    %ecx, %fs:0
    addl    $24, %esp
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret

    .globl  _ResumeGuardedCall
    .def    _ResumeGuardedCall; .scl 2; .type 32; .endef
_ResumeGuardedCall:                 # void ResumeGuardedCall(const GuardRecord* record), no return
    movl    4(%esp), %ecx
    movl    8(%ecx), %esp           # the record itself
    movl    12(%ecx), %ebp
    jmp     guard_resume
