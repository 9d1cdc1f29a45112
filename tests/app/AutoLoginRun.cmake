# The README's auto-login, twice on a fresh data folder: the first run creates the character and
# downloads the config bundle, the second logs straight in with the same character. (The stand-ins
# after a full start-up are SeamsCheck.cmake's, run by the mode runs.)
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
foreach(run first second)
    execute_process(COMMAND "${ULMARCH}" --auto-login --name Tester --data-dir "${DATA}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the ${run} run exited with ${code}:\n${err}")
    endif()
    if(NOT out MATCHES "logged in: character ([0-9]+)")
        message(FATAL_ERROR "the ${run} run printed no character id")
    endif()
    set(id_${run} "${CMAKE_MATCH_1}")
    if(run STREQUAL "second" AND (out MATCHES "RPC:/Login/Create" OR out MATCHES "Configs.bytes"))
        message(FATAL_ERROR "the second run created a character or downloaded the bundle again")
    endif()
endforeach()
if(NOT id_first STREQUAL id_second)
    message(FATAL_ERROR "the runs entered characters ${id_first} and ${id_second}")
endif()

# A start floor is a floor: one the stage table lacks is a bad argument, said as one (it was taken
# for a refused character name), and no character is made.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${ULMARCH}" --auto-login --fast --floor 99999 --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 2 OR NOT err MATCHES "--floor: 99999 is no main floor of the stage table"
   OR out MATCHES "character name|RPC:/Login/Create")
    message(FATAL_ERROR "--floor 99999 exited with ${code}:\n${err}\n${out}")
endif()
file(REMOVE_RECURSE "${DATA}")

