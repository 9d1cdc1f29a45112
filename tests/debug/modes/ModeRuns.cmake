# The mode driver's lines through the executable (`ulmarch --auto-login --play MODE --fast --seed 7`,
# with `--sample-gear` where the line is played with it): each registered line alone on a fresh
# folder prints its result line with the store change it is played for; `--play all` then plays
# every line in turn on one login (the login's own first: the tutorials, then "first", on the
# character the login creates), one result line each (a line that needs an attempt buys one), on a
# new character, and on the sample twice on one folder.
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
set(login tutorial tutorial2 first)
set(order ${login})
foreach(mode IN LISTS registered)
    if(NOT mode IN_LIST login)
        list(APPEND order ${mode})
    endif()
endforeach()

# Plays `mode` on a fresh folder (on the folder named by `folder` when it is set, kept for the next
# run); `var` gets its result lines, one list entry each.
function(play var mode)
    if(DEFINED folder)
        set(dir "${DATA}/${folder}")
    else()
        set(dir "${DATA}/${var}")
        file(REMOVE_RECURSE "${dir}")
    endif()
    execute_process(COMMAND "${ULMARCH}" --auto-login --play ${mode} --fast --seed 7 ${ARGN}
                            --data-dir "${dir}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 1200)
    if(NOT DEFINED folder)
        file(REMOVE_RECURSE "${dir}")
    endif()
    string(REPLACE ";" "," out "${out}")
    string(REGEX MATCHALL "(^|\n)mode=[^\n]*" lines "${out}")
    list(TRANSFORM lines STRIP)
    # The lines that bought an attempt first, as the driver logs it.
    string(REGEX MATCHALL ":play [a-z0-9-]+: no attempt left, buying one" found "${out}")
    set(buys "")
    foreach(buy IN LISTS found)
        string(REGEX REPLACE "^:play ([a-z0-9-]+):.*$" "\\1" buy "${buy}")
        list(APPEND buys "${buy}")
    endforeach()
    set(${var}_bought "${buys}" PARENT_SCOPE)
    if(NOT code EQUAL 0)
        string(LENGTH "${out}" length)
        math(EXPR from "${length} - 6000")
        if(from LESS 0)
            set(from 0)
        endif()
        string(SUBSTRING "${out}" ${from} -1 tail)
        message(FATAL_ERROR "--play ${mode} ${ARGN} exited with ${code} after:\n${lines}\n${tail}")
    endif()
    set(${var} "${lines}" PARENT_SCOPE)
    set(${var}_out "${out}" PARENT_SCOPE)
endfunction()

# Each line alone: "mode|options|result line pattern". A line a later build registers without an
# entry here is played with the sample gear and needs only its result line. The lines enter by the
# screens' buttons, so a mode whose system the sample keeps locked opens it with --unlock; a mode
# whose entry stays closed to the sample is skipped naming why.
set(expected
    "first||^mode=first result=win"
    "main|--sample-gear|^mode=main result=win floor 30>31"
    "bossfight|--sample-gear --unlock 8|^mode=bossfight result=win.* bossfight-1 0>1"
    "tower|--sample-gear --unlock 23|^mode=tower result=win.* tower-floor 1>2"
    "duel|--sample-gear --unlock 10|^mode=duel result=win.* duel-rank 0>1"
    "singleboss|--sample-gear --unlock 47|^mode=singleboss result=win.* singleboss-3-hp 100>"
    "raid-solo|--sample-gear --unlock 14|^mode=raid-solo result=win.* raid-chance 1>0"
    "activity|--sample-gear|^mode=activity result=win.* activity-tickets 0>4 activity-cleared 0>1"
    "tutorial||^mode=tutorial result=win"
    "tutorial2||^mode=tutorial2 result=win"
    "hunt|--sample-gear|^mode=hunt result=win.* gold "
    "encounter|--sample-gear --unlock 35|^mode=encounter result=win"
    "searchmap|--unlock 35|^mode=searchmap result=win.* search-floor 1>2"
    "raid|--sample-gear --unlock 14|^mode=raid result=win.* raid-count 0>1"
    "branch|--sample-gear|^mode=branch result=win.* branches-finished 0>1"
    "worldboss|--sample-gear --unlock 47|^mode=worldboss result=win"
    "guildboss|--sample-gear|^mode=guildboss result=win"
    "trial|--sample-gear --unlock 9|^mode=trial result=win"
    "resource-raid|--sample-gear --unlock 47|^mode=resource-raid result=win")
foreach(mode IN LISTS order)
    set(options --sample-gear)
    set(pattern "^mode=${mode} result=")
    foreach(entry IN LISTS expected)
        if(entry MATCHES "^${mode}\\|([^|]*)\\|(.*)$")
            separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
            set(pattern "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    play(alone ${mode} ${options})
    list(LENGTH alone count)
    if(NOT count EQUAL 1 OR NOT alone MATCHES "${pattern}")
        message(FATAL_ERROR "--play ${mode} ${options}: \"${alone}\" does not match \"${pattern}\"")
    endif()
    # The first battle's book opens the plot book, and the battle goes on only once the run's
    # finger has closed it by its button.
    set(closed "finger: plot book's close button \\(UI Root/Battle/PlotMenu/btnClose\\)")
    if(mode STREQUAL "first" AND NOT alone_out MATCHES "${closed}")
        message(FATAL_ERROR "--play first: the plot book was never closed by a tap (${alone})")
    endif()
    # A branch chapter whose reward is a lent artifact is claimed without an error (the artifact's
    # pop-up once looked its id up in the item table).
    if(mode STREQUAL "branch" AND alone_out MATCHES "(^|\n)error: ([^\n]*)")
        message(FATAL_ERROR "--play branch logged an error: ${CMAKE_MATCH_2}")
    endif()
endforeach()

# The group raid on a hero without the sample gear: its screen asks for promotion level 2, whose
# stages ask for hero level 30 and a floor; the line climbs the main floors toward them for the
# run's bound of readying and, short of them, is skipped naming what it did not reach.
play(climbing raid --unlock 14)
if(NOT climbing MATCHES "^mode=raid result=skipped R\\.2 not reached within [0-9]+ s")
    message(FATAL_ERROR "--play raid without the sample gear did not climb toward R.2: "
                        "\"${climbing}\"")
endif()

# Every line on a new character: its login starts the tutorial whose scene the build holds (the
# second), which hands over to the first battle; the other tutorial is another login's start; the
# first battle is played next, from where the tutorial left it (never taken back to the main mode).
play(fresh all)
list(SUBLIST fresh 0 3 opening)
if(NOT opening MATCHES "^mode=tutorial result=skipped [^;]*first login[^;]*;mode=tutorial2 result=win[^;]*;mode=first result=win"
   OR fresh_out MATCHES "taking the battle back to the main mode for first")
    message(FATAL_ERROR "--play all on a new character did not play the login's tutorial, then "
                        "the first battle:\n${fresh}")
endif()
# A new character holds the day's trial attempts from its creation: its trial line fights.
list(FILTER fresh INCLUDE REGEX "^mode=trial ")
if(NOT fresh MATCHES "^mode=trial result=(win|loss) ")
    message(FATAL_ERROR "--play all on a new character did not fight the trial: \"${fresh}\"")
endif()

# Every line in turn on one login, and again on a second run on the same folder, which lists the
# hook slots at its finish (tests/app/SeamsCheck.cmake). The sample plays every line but the
# tutorials (a new character's first login); a line locked at first (the festivals' raids, the
# raids' promotion) climbs the main floors to it. The second run plays each line again but the
# first battle, the guild boss on its second attempt of the day.
set(folder all)
file(REMOVE_RECURSE "${DATA}/${folder}")
foreach(run first second)
    if(run STREQUAL "second")
        play(${run} all --sample-gear --list-seams)
    else()
        play(${run} all --sample-gear)
    endif()
    set(modes "")
    foreach(line IN LISTS ${run})
        string(REGEX REPLACE "^mode=([^ ]*) .*" "\\1" mode "${line}")
        list(APPEND modes ${mode})
    endforeach()
    if(NOT modes STREQUAL order)
        message(FATAL_ERROR "--play all played ${modes}, not ${order}:\n${${run}}")
    endif()
    # The character the login creates holds no festival attempt: the line buys one, as the
    # festival's menu does, and plays it (the diamonds it cost may come back as the fight's reward);
    # the trial is played on one of the day's three attempts; the locked ones are skipped, naming
    # the lock. The solo raid is paid by one of the sample gear's raid tickets instead.
    foreach(line IN LISTS ${run})
        if(line MATCHES "^mode=(bossfight|raid-solo|trial) result=skipped .* is locked")
            continue()
        endif()
        if(line MATCHES "^mode=bossfight ")
            list(FIND ${run}_bought "bossfight" bought)
            if(bought EQUAL -1 OR NOT line MATCHES "^mode=[^ ]+ result=(win|loss) ")
                message(FATAL_ERROR "--play all did not buy and play an attempt: \"${line}\"")
            endif()
        endif()
        if(line MATCHES "^mode=trial ")
            list(FIND ${run}_bought "trial" bought)
            if(NOT bought EQUAL -1 OR NOT line MATCHES "^mode=trial result=(win|loss) ")
                message(FATAL_ERROR "--play all did not play a trial attempt of the day: \"${line}\"")
            endif()
        endif()
        if(run STREQUAL "first" AND line MATCHES "^mode=raid-solo "
           AND NOT line MATCHES " result=(win|loss) .* items ")
            message(FATAL_ERROR "--play all did not play the solo raid on a raid ticket: \"${line}\"")
        endif()
        if(line MATCHES "^mode=([^ ]+) result=skipped ")
            set(skipped "${CMAKE_MATCH_1}")
            if(NOT skipped MATCHES "^(tutorial|tutorial2)$"
               AND NOT (run STREQUAL "second" AND skipped STREQUAL "first"))
                message(FATAL_ERROR "--play all (${run} run) skipped a line the sample plays: "
                                    "\"${line}\"")
            endif()
            # The lines of another character say which one plays them.
            if(skipped MATCHES "^tutorial" AND NOT line MATCHES "first login")
                message(FATAL_ERROR "--play all skipped ${skipped} without saying who plays it: "
                                    "\"${line}\"")
            endif()
        endif()
        # After the tutorials: the monsters the pool gives these lines can die (a tutorial boss's
        # guard once stayed on its pooled monster).
        if(line MATCHES "^mode=(hunt|resource-raid) " AND NOT line MATCHES "^mode=[^ ]+ result=win"
           AND NOT line MATCHES " result=skipped .* locked")
            message(FATAL_ERROR "--play all lost a line the sample gear wins: \"${line}\"")
        endif()
        if(NOT line MATCHES "^mode=[^ ]+ result=(win|loss|skipped) ")
            message(FATAL_ERROR "--play all printed no result: \"${line}\"")
        endif()
        # A climb never lowers the tower's best floor (the sample character holds 8).
        if(line MATCHES " tower-best ([0-9]+)>([0-9]+)" AND CMAKE_MATCH_2 LESS CMAKE_MATCH_1)
            message(FATAL_ERROR "--play all lowered the tower's best floor: \"${line}\"")
        endif()
    endforeach()
endforeach()
# The first battle's last guide, read by the run's finger, is reported to the server, which then
# opens the library that waits on it (a guide finished only on the client left it refused).
string(FIND "${first_out}" "TriggerGuide:2003" at)
if(at EQUAL -1)
    message(FATAL_ERROR "--play all: the first battle started no library guide (2003)")
endif()
string(SUBSTRING "${first_out}" ${at} -1 after)
string(FIND "${after}" "RPC:/Guide/MarkFinished" reported)
string(FIND "${first_out}" "未达到解锁条件" refused)
if(reported EQUAL -1 OR NOT refused EQUAL -1)
    message(FATAL_ERROR "--play all: the library guide 2003 was not reported, or a system was "
                        "refused its unlock")
endif()
# No guide asks while another of its priority or higher is shown (the sample's blessing chest once
# asked for its guide over the first battle's).
foreach(run first second)
    if("${${run}_out}" MATCHES "触发新引导失败[^\n]*")
        message(FATAL_ERROR "--play all (${run} run) refused a guide: ${CMAKE_MATCH_0}")
    endif()
endforeach()
unset(folder)
include("${SEAMS_CHECK}")
check_seams("${second_out}")
file(REMOVE_RECURSE "${DATA}")
