# The game's fixed addresses in a test program's own image: from 0x401000 to 0xD00000 as zeroed
# data, ahead of the program's own sections (cmake/game_address_range.cmake puts it there). The
# fakes of fake_game_memory.cpp then write the game's bytes, words and handles into memory that
# is the program's and nothing else's.
        .section .gamerange,"bw"
        .space 0x8FF000
