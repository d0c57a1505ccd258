# Fails when the program FILE (objdump OBJDUMP) imports at its start a library that is not one of
# the system's known libraries of every Windows from 7 to 11, which the loader takes from the
# system folder only, nor comctl32, which the programs' manifest takes from the system's
# side-by-side store: any other import is looked for in the program's own folder first.
cmake_policy(SET CMP0057 NEW)  # IN_LIST
set(known advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll
          ole32.dll oleaut32.dll psapi.dll rpcrt4.dll setupapi.dll shell32.dll shlwapi.dll
          user32.dll ws2_32.dll)
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the imports of ${FILE}")
endif()
string(TOLOWER "${dump}" dump)
string(REGEX MATCHALL "dll name: [^\n]+" names "${dump}")
foreach(entry IN LISTS names)
  string(REPLACE "dll name: " "" dll "${entry}")
  string(STRIP "${dll}" dll)
  if(NOT dll IN_LIST known)
    message(FATAL_ERROR "${FILE} imports ${dll} at its start, which would be looked for beside it "
                        "first: delay-load it (brannoc_delay_load) or take it from the system "
                        "folder at run time")
  endif()
endforeach()
