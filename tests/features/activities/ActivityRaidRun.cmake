# The running client, driven, opens the activity raid menu after login on the sample gear and writes
# its snapshot: exit 0, the open line, and a PNG file.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../app/RunTail.cmake)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --sample-gear --fast --seconds 20
                        --open ActivityMenu2 --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    ulmarch_run_tail("${out}" tail)
    message(FATAL_ERROR "the run exited with ${code}:\n${tail}\n${err}")
endif()
if(NOT out MATCHES "menu open: ActivityMenu2")
    message(FATAL_ERROR "ActivityMenu2 did not open:\n${out}")
endif()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
