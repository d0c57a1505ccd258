# Lets a Windows program load a system DLL at its first call into it rather than at its start:
#   brannoc_delay_load(<target> <dll> <function>:<argument bytes> ...)
# The functions named are taken from a delay-load import library made here with dlltool, linked
# whole. A function of the DLL that is not named would still come through the ordinary import
# library and load the DLL at the start again: the build fails then (objdump -p shows what the
# program imports). The argument bytes make the 32-bit stdcall names.
find_program(BRANNOC_DLLTOOL NAMES ${TOOLCHAIN_PREFIX}-dlltool REQUIRED)
find_program(BRANNOC_OBJDUMP NAMES ${TOOLCHAIN_PREFIX}-objdump REQUIRED)

function(brannoc_delay_load target dll)
  get_filename_component(base ${dll} NAME_WE)
  string(TOLOWER ${base} base)
  set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}_${base}_delay.def)
  set(lib ${CMAKE_CURRENT_BINARY_DIR}/lib${target}_${base}_delay.a)
  # 32-bit: the stdcall names carry their argument bytes, which the DLL's exports do not.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(machine i386:x86-64)
    set(flags "")
  else()
    set(machine i386)
    set(flags --kill-at)
  endif()
  set(text "LIBRARY ${dll}\nEXPORTS\n")
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 bytes)
    if(flags)
      string(APPEND name "@${bytes}")
    endif()
    string(APPEND text "  ${name}\n")
  endforeach()
  file(WRITE ${def} "${text}")
  add_custom_command(OUTPUT ${lib}
                     COMMAND ${BRANNOC_DLLTOOL} -m ${machine} ${flags} --input-def ${def}
                             --dllname ${dll} --output-delaylib ${lib}
                     DEPENDS ${def}
                     COMMENT "delay-load library for ${dll}")
  add_custom_target(${target}_${base}_delay DEPENDS ${lib})
  add_dependencies(${target} ${target}_${base}_delay)
  # Whole: its symbols are then defined before any object asks for them, and the ordinary import
  # library, later on the line, has nothing left to give.
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  brannoc_check_no_import(${target} ${dll})
endfunction()

# Fails the build of <target> when it imports a library at its start that is not one of the
# system's known ones (check_known_imports.cmake): each of our programs.
function(brannoc_check_known_imports target)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${BRANNOC_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
                             -P ${PROJECT_SOURCE_DIR}/cmake/check_known_imports.cmake
                     VERBATIM)
endfunction()

# Fails the build of <target> when it imports <dll> at its start.
function(brannoc_check_no_import target dll)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${BRANNOC_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
                             -DDLL=${dll} -P ${PROJECT_SOURCE_DIR}/cmake/check_no_import.cmake
                     VERBATIM)
endfunction()
