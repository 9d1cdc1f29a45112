# The running client on the sample gear opens the plot book after login and writes its snapshot:
# exit 0, the open line, no line that reports the plot manager or the plot book missing, and a PNG
# file.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --sample-gear --open PlotMenu --fast --seconds 20
                        --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run exited with ${code}:\n${err}")
endif()
if(NOT out MATCHES "menu open: PlotMenu")
    message(FATAL_ERROR "the plot book did not open:\n${out}\n${err}")
endif()
set(all "${out}\n${err}")
string(REGEX MATCHALL "[^\n]*(PlotManager|PlotMenu)[^\n]*" named "${all}")
foreach(line IN LISTS named)
    if(line MATCHES "skipped|missing|not installed|no menu")
        message(FATAL_ERROR "a plot book part is missing: ${line}")
    endif()
endforeach()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
