# `ulmarch --auto-login --fast --open DebugPanel --frames 900 --snapshot FILE`: with the developer tools the
# run exits 0 with the panel open and a PNG written; without them it exits 1.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --fast --open DebugPanel --frames 900
                        --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL EXPECTED)
    message(FATAL_ERROR "the run exited with ${code}, not ${EXPECTED}:\n${err}")
endif()
if(EXPECTED EQUAL 1)
    return()
endif()
if(NOT out MATCHES "menu open: DebugPanel")
    message(FATAL_ERROR "the debug panel did not open:\n${out}")
endif()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
