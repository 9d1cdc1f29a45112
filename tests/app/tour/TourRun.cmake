# One tour script on the sample character, strict: every failed step and strict cause must be listed
# for its line in EXPECTED ("<steps file>:<line> [tag] why"), and every line listed for this script
# must still fail (the list only shrinks), but one whose why begins "sometimes:" (a fault met only
# with some of the data the local server draws each run). A listed line after the step that ended
# the run is not reached: it is reported and neither passes nor fails.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../RunTail.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ScriptOptions.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# A script that ends by quitting (a restart the game asks for) names the one the next start plays on
# the same data folder on a line "# then: NAME.steps" (in restart/ beside it); each is checked alike.
function(ulmarch_tour_script STEPS)
get_filename_component(script "${STEPS}" NAME)
# A script that needs more of the run (another edition) names it on a line "# options: ...".
ulmarch_script_options("${STEPS}" options)
# A script that plays the character as the login creates it (a fight it loses) says --no-sample-gear.
set(gear --sample-gear)
if("--no-sample-gear" IN_LIST options)
    list(REMOVE_ITEM options --no-sample-gear)
    set(gear "")
endif()
# A script that logs in by its own taps on the login's screens says --no-auto-login.
set(login --auto-login)
if("--no-auto-login" IN_LIST options)
    list(REMOVE_ITEM options --no-auto-login)
    set(login "")
endif()
execute_process(COMMAND "${ULMARCH}" ${login} ${gear} --fast --script "${STEPS}" --strict
                        --data-dir "${WORK}/data" ${options}
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 900)
file(APPEND "${WORK}/output.txt" "${out}")
# A script on the login's screens need not log in; one the auto-login starts must.
if(login AND NOT out MATCHES "logged in: character [0-9]+")
    message(FATAL_ERROR "${script}: no login (exit ${code}):\n${err}")
endif()
if(NOT code MATCHES "^[01]$")
    ulmarch_run_tail("${out}" tail)
    message(FATAL_ERROR "${script}: the run exited with ${code}:\n${tail}\n${err}")
endif()

# What failed, by line: "<line>\t<what>" each.
string(REPLACE ";" "," out "${out}")
string(REGEX MATCHALL "(^|\n)(step failed: [0-9]+ [^\n]*|strict: [^\n]*\\(line [0-9]+\\))" found
       "${out}")
set(failed "")
set(stopped_at "")
foreach(line IN LISTS found)
    string(STRIP "${line}" line)
    if(line MATCHES "^step failed: ([0-9]+) ")
        set(stopped_at "${CMAKE_MATCH_1}")
    elseif(NOT line MATCHES "\\(line ([0-9]+)\\)$")
        continue()
    endif()
    list(APPEND failed "${CMAKE_MATCH_1}\t${line}")
endforeach()
if(code EQUAL 1 AND NOT failed)
    message(FATAL_ERROR "${script}: the run exited with 1 without a failed step or strict cause:\n"
                        "${err}")
endif()

# The lines listed for this script.
file(STRINGS "${EXPECTED}" entries ENCODING UTF-8)
set(listed "")
set(sometimes "")
foreach(entry IN LISTS entries)
    if(entry MATCHES "^[ \t]*(#|$)")
        continue()
    endif()
    if(NOT entry MATCHES "^([^: \t]+):([0-9]+) \\[(wire|sample|battle|server|eyes)\\] [^ \t]")
        message(FATAL_ERROR "expected-failures.txt: \"${entry}\" is no "
                            "\"<steps file>:<line> [wire|sample|battle|server|eyes] why\"")
    endif()
    if(CMAKE_MATCH_1 STREQUAL script)
        set(at "${CMAKE_MATCH_2}")
        list(APPEND listed "${at}")
        # A why that begins "sometimes:" names a fault the run meets only with some of the data
        # the local server draws anew each run: the line may pass.
        if(entry MATCHES "^[^ ]+ \\[[a-z]+\\] sometimes: ")
            list(APPEND sometimes "${at}")
        endif()
    endif()
endforeach()

set(problems "")
foreach(item IN LISTS failed)
    string(REGEX MATCH "^([0-9]+)\t(.*)$" _ "${item}")
    set(at "${CMAKE_MATCH_1}")
    set(what "${CMAKE_MATCH_2}")
    if(at IN_LIST listed)
        message(STATUS "expected failure ${script}:${at}: ${what}")
    else()
        string(APPEND problems "\n  ${script}:${at}: ${what}")
    endif()
endforeach()
foreach(at IN LISTS listed)
    if("${failed}" MATCHES "(^|;)${at}\t")
        continue()
    endif()
    if(at IN_LIST sometimes)
        message(STATUS "passes this time ${script}:${at} (listed as sometimes failing)")
    elseif(NOT stopped_at STREQUAL "" AND at GREATER stopped_at)
        message(STATUS "not reached ${script}:${at} (the run ended at line ${stopped_at})")
    else()
        string(APPEND problems "\n  expected failure now passes: remove it: ${script}:${at}")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${script}:${problems}\n(the run's output: ${WORK}/output.txt)")
endif()
file(STRINGS "${STEPS}" then_lines REGEX "^# then: " ENCODING UTF-8)
foreach(then_line IN LISTS then_lines)
    string(REGEX REPLACE "^# then: " "" then_line "${then_line}")
    get_filename_component(here "${STEPS}" DIRECTORY)
    string(REGEX REPLACE "/restart$" "" here "${here}")
    ulmarch_tour_script("${here}/restart/${then_line}")
endforeach()
endfunction()
ulmarch_tour_script("${STEPS}")
# The script's snapshots, written into the run's data folder, stay beside its output.
file(GLOB shots "${WORK}/data/*.png")
if(shots)
    file(COPY ${shots} DESTINATION "${WORK}")
endif()
file(REMOVE_RECURSE "${WORK}/data")
