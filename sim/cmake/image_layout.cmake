# Linker scripts that pin a module's first sections at fixed addresses.
#
# The game and the client are only believable when their code and data sit at the exact
# addresses the plug-in knows. We take the toolchain's own default script and put our sections
# in front of `.text`, which then simply follows them.

execute_process(COMMAND ${CMAKE_LINKER} --verbose
                OUTPUT_VARIABLE sim_ld_verbose RESULT_VARIABLE sim_ld_result)
set(sim_ld_rule "==================================================")
string(FIND "${sim_ld_verbose}" "${sim_ld_rule}\n" sim_ld_begin)
string(FIND "${sim_ld_verbose}" "\n${sim_ld_rule}" sim_ld_end REVERSE)
if(sim_ld_result OR sim_ld_begin LESS 0 OR sim_ld_end LESS sim_ld_begin)
  message(FATAL_ERROR "cannot read the default linker script of ${CMAKE_LINKER}")
endif()
string(LENGTH "${sim_ld_rule}\n" sim_ld_rule_length)
math(EXPR sim_ld_begin "${sim_ld_begin} + ${sim_ld_rule_length}")
math(EXPR sim_ld_length "${sim_ld_end} - ${sim_ld_begin}")
string(SUBSTRING "${sim_ld_verbose}" ${sim_ld_begin} ${sim_ld_length} SIM_DEFAULT_LINKER_SCRIPT)

# Writes `out`: the default script with `first_sections` (linker-script text) placed before .text.
function(sim_write_linker_script out first_sections)
  set(text_head ".text  __image_base__ + ( __section_alignment__ < 0x1000 ? . : __section_alignment__ ) :")
  string(FIND "${SIM_DEFAULT_LINKER_SCRIPT}" "${text_head}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the default linker script has no .text head we know")
  endif()
  string(REPLACE "${text_head}" "${first_sections}\n  .text BLOCK(__section_alignment__) :"
         script "${SIM_DEFAULT_LINKER_SCRIPT}")
  file(CONFIGURE OUTPUT ${out} CONTENT "${script}" @ONLY)
endfunction()
