# The running client, driven, opens the festival menu of the resource raid window after login on the
# sample gear and writes its snapshot: exit 0, the open line, the raid page without a refusal, and a
# PNG file.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --sample-gear --fast --seconds 20
                        --open FestivalMenu5 --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run exited with ${code}:\n${err}")
endif()
if(NOT out MATCHES "menu open: FestivalMenu5")
    message(FATAL_ERROR "FestivalMenu5 did not open:\n${out}")
endif()
if(out MATCHES "no resource raid|resource raid box picture")
    message(FATAL_ERROR "the resource raid page did not draw:\n${out}")
endif()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
