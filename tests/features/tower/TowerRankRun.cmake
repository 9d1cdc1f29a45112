# The running client follows route 130 to the tower menu, presses its ranking tab's toggle and
# writes the snapshot: exit 0, the route and press lines, the ranking asked of the server, and a
# PNG file.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --route 130 --press ${PRESS} --frames 900
                        --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run exited with ${code}:\n${err}")
endif()
foreach(line "route 130 followed" "pressed: ${PRESS}" "RPC:/Tower/GetTopTwenty")
    if(NOT out MATCHES "${line}")
        message(FATAL_ERROR "no \"${line}\" in the run:\n${out}")
    endif()
endforeach()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
