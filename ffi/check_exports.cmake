# Compares the export table of the built library with the checked-in list.
#   cmake -DMODE=nm|objdump -DTOOL=<nm or objdump> -DLIBRARY=<.so or .dll>
#         -DEXPECTED=<exports.txt> -P check_exports.cmake
# nm mode reads the defined dynamic symbols of an ELF shared object, objdump mode the
# name table of a PE DLL's export directory.
foreach(_var MODE TOOL LIBRARY EXPECTED)
  if(NOT DEFINED ${_var} OR "${${_var}}" STREQUAL "")
    message(FATAL_ERROR "check_exports: ${_var} is not set")
  endif()
endforeach()

if(MODE STREQUAL "nm")
  set(_args -D --defined-only ${LIBRARY})
elseif(MODE STREQUAL "objdump")
  set(_args -p ${LIBRARY})
else()
  message(FATAL_ERROR "check_exports: unknown MODE '${MODE}'")
endif()
execute_process(COMMAND ${TOOL} ${_args} OUTPUT_VARIABLE _out RESULT_VARIABLE _rc
                ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "check_exports: ${TOOL} failed (${_rc}): ${_err}")
endif()

set(_actual "")
string(REPLACE "\n" ";" _lines "${_out}")
if(MODE STREQUAL "nm")
  # "<address> <type> <name>[@version]"; lines without an address are not definitions.
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^ @]+)")
      list(APPEND _actual "${CMAKE_MATCH_1}")
    endif()
  endforeach()
else()
  # The export directory lists its names after "[Ordinal/Name Pointer] Table" as
  # "[   n] name" (newer binutils add "+base[ n]" forms; both are matched).
  set(_in_table FALSE)
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "Ordinal/Name Pointer\\] Table")
      set(_in_table TRUE)
    elseif(_in_table)
      if(_line MATCHES "^[ \t]*(\\+base)?\\[[ 0-9]+\\] ([A-Za-z_][A-Za-z0-9_@]*)")
        list(APPEND _actual "${CMAKE_MATCH_2}")
      elseif(_line MATCHES "^[ \t]*$")
        set(_in_table FALSE)
      endif()
    endif()
  endforeach()
endif()

file(STRINGS ${EXPECTED} _expected REGEX "^[A-Za-z_][A-Za-z0-9_]*$")
list(SORT _actual)
list(REMOVE_DUPLICATES _actual)
list(SORT _expected)

if(NOT _actual STREQUAL _expected)
  set(_missing ${_expected})
  if(_actual)
    list(REMOVE_ITEM _missing ${_actual})
  endif()
  set(_extra ${_actual})
  if(_expected)
    list(REMOVE_ITEM _extra ${_expected})
  endif()
  list(LENGTH _extra _extra_count)
  if(_extra_count GREATER 20)
    list(SUBLIST _extra 0 20 _extra)
    list(APPEND _extra "...")
  endif()
  message(FATAL_ERROR "check_exports: ${LIBRARY} does not export exactly the listed names\n"
                      "  missing: ${_missing}\n  extra (${_extra_count}): ${_extra}")
endif()
list(LENGTH _actual _count)
message(STATUS "check_exports: ${LIBRARY}: the ${_count} listed names, nothing else")
