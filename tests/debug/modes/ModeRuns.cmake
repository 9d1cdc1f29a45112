# `ulmarch --auto-login --play all --fast --seed 7`: every registered line of the mode driver in
# turn on one login, "first" first on the character the login creates. With the sample gear each
# line prints its result line with the store change it is played for, and a second run on a fresh
# folder prints the same lines; without it every line still ends with its result line and the run
# exits 0.
cmake_minimum_required(VERSION 3.25)

# The registered lines, as the refusal of an unknown mode names them.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${ULMARCH}" --auto-login --play no-such-mode --data-dir "${DATA}/names"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 2 OR NOT err MATCHES "\\(modes: ([^)]*)\\)")
    message(FATAL_ERROR "an unknown mode was not refused with the list of modes (${code}):\n${err}")
endif()
string(REPLACE ", " ";" registered "${CMAKE_MATCH_1}")
list(REMOVE_ITEM registered all)
# The order "all" plays them in.
set(order first)
foreach(mode IN LISTS registered)
    if(NOT mode STREQUAL "first")
        list(APPEND order ${mode})
    endif()
endforeach()

# Runs every line on a fresh folder; `var` gets its result lines, one list entry each.
function(play_all var)
    set(dir "${DATA}/${var}")
    file(REMOVE_RECURSE "${dir}")
    execute_process(COMMAND "${ULMARCH}" --auto-login --play all --fast --seed 7 ${ARGN}
                            --data-dir "${dir}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 1200)
    string(REPLACE ";" "," out "${out}")
    string(REGEX MATCHALL "(^|\n)mode=[^\n]*" lines "${out}")
    list(TRANSFORM lines STRIP)
    if(NOT code EQUAL 0)
        string(LENGTH "${out}" length)
        math(EXPR from "${length} - 6000")
        if(from LESS 0)
            set(from 0)
        endif()
        string(SUBSTRING "${out}" ${from} -1 tail)
        message(FATAL_ERROR "the run ${ARGN} exited with ${code} after:\n${lines}\n${tail}\n${err}")
    endif()
    set(modes "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^mode=([^ ]*) .*" "\\1" mode "${line}")
        list(APPEND modes ${mode})
    endforeach()
    if(NOT modes STREQUAL order)
        message(FATAL_ERROR "the run ${ARGN} played ${modes}, not ${order}:\n${lines}")
    endif()
    set(${var} "${lines}" PARENT_SCOPE)
endfunction()

play_all(geared --sample-gear)

# What each line changes with the sample gear: "mode|result line pattern".
set(expected
    "first|^mode=first result=win"
    "main|^mode=main result=win floor [0-9]+>[0-9]+"
    "bossfight|^mode=bossfight result=win.* bossfight-1 0>1"
    "tower|^mode=tower result=win .*tower-floor [0-9]+>[0-9]+"
    "duel|^mode=duel result=win.* duel-rank 0>1"
    "singleboss|^mode=singleboss result=win.* singleboss-2-hp 100>"
    "raid-solo|^mode=raid-solo result=win.* raid-chance 3>2"
    "activity|^mode=activity result=win"
    "tutorial|^mode=tutorial result=win"
    "tutorial2|^mode=tutorial2 result=win"
    "hunt|^mode=hunt result=win.* gold "
    "encounter|^mode=encounter result=win"
    "searchmap|^mode=searchmap result=win.* search-floor 1>2"
    "branch|^mode=branch result=win.* branches-finished 0>1")
foreach(entry IN LISTS expected)
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 mode)
    list(GET pair 1 pattern)
    list(FIND order ${mode} at)
    if(at LESS 0)
        continue()  # a line this build does not register
    endif()
    list(GET geared ${at} line)
    if(NOT line MATCHES "${pattern}")
        message(FATAL_ERROR "${mode}: \"${line}\" does not match \"${pattern}\"")
    endif()
endforeach()

play_all(again --sample-gear)
if(NOT again STREQUAL geared)
    string(REPLACE ";" "\n" a "${geared}")
    string(REPLACE ";" "\n" b "${again}")
    message(FATAL_ERROR "the second run printed other lines:\n${a}\n---\n${b}")
endif()

play_all(bare)
file(REMOVE_RECURSE "${DATA}")
