# The hook slots of the running client after a full start-up, included by the mode runs
# (tests/debug/modes/ModeRuns.cmake), whose `ulmarch --auto-login --sample-gear --fast --seed 7
# --play all --list-seams` (login, the hub, the main battle, then every mode in turn) lists each
# registered slot as installed or stand-in: check_seams(<that run's output>). Every slot must be
# installed except those of KEPT ("<slot> | <why>"); a kept slot that is installed now fails too, so
# the list only shrinks. `--list-seams` alone lists the same slots after start-up, before any login.

# The slot lines of a run's output: `var` gets "<slot> <state> <owner>" entries.
function(slot_lines var out)
    string(REPLACE ";" "," out "${out}")
    string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_.]+ (installed|stand-in) [a-z/_]+" lines "${out}")
    list(TRANSFORM lines STRIP)
    set(${var} "${lines}" PARENT_SCOPE)
endfunction()

function(check_seams out)
    slot_lines(played "${out}")
    list(LENGTH played count)
    if(count EQUAL 0)
        message(FATAL_ERROR "--list-seams printed no slot line after --play all")
    endif()

    execute_process(COMMAND "${ULMARCH}" --list-seams --fast --data-dir "${DATA}/alone"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    file(REMOVE_RECURSE "${DATA}/alone")
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "--list-seams alone exited with ${code}:\n${err}")
    endif()
    slot_lines(alone "${out}")
    set(names_played "${played}")
    set(names_alone "${alone}")
    list(TRANSFORM names_played REPLACE " .*" "")
    list(TRANSFORM names_alone REPLACE " .*" "")
    if(NOT names_played STREQUAL names_alone)
        message(FATAL_ERROR "--list-seams alone lists other slots than after --play all")
    endif()
    set(sorted "${names_played}")
    list(SORT sorted)
    if(NOT sorted STREQUAL names_played)
        message(FATAL_ERROR "--list-seams does not list the slots sorted by name")
    endif()

    # The kept list: "<slot> | <why>"; # starts a comment.
    file(STRINGS "${KEPT}" entries ENCODING UTF-8)
    set(kept "")
    set(problems "")
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^[ \t]*(#|$)")
            continue()
        endif()
        if(NOT entry MATCHES "^([A-Za-z0-9_.]+)[ \t]+\\|[ \t]+[^ \t]")
            message(FATAL_ERROR "${KEPT}: an entry needs '<slot> | <why>': ${entry}")
        endif()
        list(APPEND kept "${CMAKE_MATCH_1}")
        if(NOT CMAKE_MATCH_1 IN_LIST names_played)
            string(APPEND problems "${KEPT} keeps ${CMAKE_MATCH_1}, which no slot is called\n")
        endif()
    endforeach()

    set(standing "")
    set(installed_kept "")
    foreach(line IN LISTS played)
        string(REGEX MATCH "^([^ ]+) ([^ ]+) (.+)$" parts "${line}")
        set(slot "${CMAKE_MATCH_1}")
        if(CMAKE_MATCH_2 STREQUAL "stand-in" AND NOT slot IN_LIST kept)
            string(APPEND standing "\n  ${slot} (${CMAKE_MATCH_3})")
        elseif(CMAKE_MATCH_2 STREQUAL "installed" AND slot IN_LIST kept)
            string(APPEND installed_kept "\n  ${slot}")
        endif()
    endforeach()
    if(standing)
        string(APPEND problems "slots left with their stand-in after a full start-up:${standing}\n"
               "Install each in its owner's Install(); where its owner is missing, add it to "
               "${KEPT} as '<slot> | <why>'.\n")
    endif()
    if(installed_kept)
        string(APPEND problems "${KEPT} keeps slots that are installed now:${installed_kept}\n"
               "Remove these entries.\n")
    endif()
    if(problems)
        message(FATAL_ERROR "${problems}")
    endif()
endfunction()
