# Test programs that write the game's fixed addresses in their own process (the fakes of
# tests/fakes/fake_game_memory.cpp): their image starts with the game's whole range as zeroed data
# (tests/fakes/game_address_range.S) and their own sections follow it. Nothing the process maps or
# allocates can then lie at a game address, and no write there touches their code, data or heap.
include(${CMAKE_SOURCE_DIR}/sim/cmake/image_layout.cmake)
set(GAME_RANGE_LINKER_SCRIPT ${CMAKE_BINARY_DIR}/game_address_range.ld)
sim_write_linker_script(${GAME_RANGE_LINKER_SCRIPT} [=[
  .gamerange __image_base__ + 0x1000 : { KEEP(*(.gamerange)) }]=])

function(reserve_game_address_range target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fakes/game_address_range.S)
  target_link_options(${target} PRIVATE -Wl,-T,${GAME_RANGE_LINKER_SCRIPT} -Wl,--image-base,0x400000
    -Wl,--disable-dynamicbase)
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${GAME_RANGE_LINKER_SCRIPT})
endfunction()
