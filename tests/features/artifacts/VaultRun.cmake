# The running client on the sample gear opens the vault after login and writes its snapshot: exit
# 0, the open line, and a PNG file.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --sample-gear --open VaultMenu --frames 900
                        --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run exited with ${code}:\n${err}")
endif()
if(NOT out MATCHES "logged in: character [0-9]+")
    message(FATAL_ERROR "the run printed no character id")
endif()
if(NOT out MATCHES "menu open: VaultMenu")
    message(FATAL_ERROR "the vault did not open:\n${out}")
endif()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
