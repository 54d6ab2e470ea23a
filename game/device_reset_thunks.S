# The 26 thunks of the device-reset chain (device_reset_chain.cpp), one per call site. The game's
# call carries nothing that tells the sites apart, so each thunk pushes its own slot index and
# goes to the code shared by its kind. Every call there is a member call of the game's: ECX holds
# its object, and the plug-in's callback must leave every register and the flags as it found
# them.

    .text

    .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12
before_reset_thunk_\i:
    pushl   $\i
    jmp     before_reset_common
after_reset_thunk_\i:
    pushl   $\i
    jmp     after_reset_common
    .endr

# Before a reset: run the callback, then jump on to the previous target with the registers, the
# flags, the game's return address and its stack arguments exactly as the game left them, so
# that the previous target returns straight to the game with its own result.
before_reset_common:                # [esp] slot index, [esp+4] the game's return address
    pushfl
    pushal                          # the slot index is now at 36(%esp)
    cld
    call    _RunBeforeResetCallback
    movl    36(%esp), %eax
    movl    _beforeResetSlots(,%eax,4), %eax
    testl   %eax, %eax
    jnz     1f
    movl    $return_one, %eax       # a site without a previous target answers 1
1:  movl    %eax, 36(%esp)          # the index's word becomes the address to go on to
    popal
    popfl
    ret

return_one:
    movl    $1, %eax
    ret

# After a reset: call the previous target first (the game's object still in ECX, no stack
# arguments), then run the callback with its result in EAX kept, and return it to the game.
after_reset_common:                 # [esp] slot index, [esp+4] the game's return address
    pushl   %eax
    movl    4(%esp), %eax
    movl    _afterResetSlots(,%eax,4), %eax
    movl    %eax, 4(%esp)           # [esp+4] previous target instead of the index
    popl    %eax                    # every register as the game left it
    cmpl    $0, (%esp)
    je      1f
    call    *(%esp)
    jmp     2f
1:  movl    $1, %eax
2:  pushfl
    pushal
    cld
    call    _RunAfterResetCallback
    popal
    popfl
    leal    4(%esp), %esp           # drop the target word; lea leaves the flags alone
    ret

    .section .rdata,"dr"
    .p2align 2
    .globl  _beforeResetThunks
    .globl  _afterResetThunks
_beforeResetThunks:
    .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12
    .long   before_reset_thunk_\i
    .endr
_afterResetThunks:
    .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12
    .long   after_reset_thunk_\i
    .endr
