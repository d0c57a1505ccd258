# Fails when the program FILE imports DLL at its start (objdump OBJDUMP): run after the link of a
# program that loads DLL only at its first call or only at run time (delay_load.cmake).
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the imports of ${FILE}")
endif()
string(TOLOWER "${dump}" dump)
string(TOLOWER "${DLL}" dll)
string(FIND "${dump}" "dll name: ${dll}" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${FILE} imports ${DLL} at its start: a function of it is called directly, "
                      "not named in a brannoc_delay_load nor taken at run time")
endif()
