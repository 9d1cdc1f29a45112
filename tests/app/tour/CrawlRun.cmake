# One crawl of a character, strict (CHARACTER: sample, the sample gear; new, a character as the login
# creates it; unlock, the sample with every system opened; rank, a new character at hero level 30,
# whose promotion's steps reach the change of profession; guild, the sample promoted once, in the
# sample guild beside its leader, another team's raid room listed, its crawl kept to the guild's
# and the raid's screens). Its report stays in WORK/report.txt, the
# run's lines in WORK/output.txt. Each tap that did nothing (or a screen the crawl could leave only
# by its confirm, or not at all) and each strict cause must be listed in KNOWN for the character:
#   <character>|<screen>|<widget>|<what> # why        <character>|strict|<cause> # why
# (a cause without the texts it quotes, a ";" of it written as ","), and each entry listed for the
# character must still occur.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../RunTail.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(options "")
if(CHARACTER STREQUAL "sample")
    set(options --sample-gear)
elseif(CHARACTER STREQUAL "unlock")
    set(options --sample-gear)
    foreach(id RANGE 1 62)
        list(APPEND options --unlock ${id})
    endforeach()
elseif(CHARACTER STREQUAL "rank")
    set(options --start-rank 30)
elseif(CHARACTER STREQUAL "guild")
    set(options --sample-gear --guild-and-raid)
    foreach(menu IN ITEMS GuildMenu PlayMethod2 GuildBossMenu GuildBossRankMenu PlayMethod RaidMenu
                          TeamDetailMenu)
        list(APPEND options --crawl-within ${menu})
    endforeach()
elseif(NOT CHARACTER STREQUAL "new")
    message(FATAL_ERROR "CHARACTER is sample, new, unlock, rank or guild, not \"${CHARACTER}\"")
endif()
execute_process(COMMAND "${ULMARCH}" --auto-login ${options} --fast --seed 7 --strict
                        --crawl "${WORK}/report.txt" --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 2400)
file(WRITE "${WORK}/output.txt" "${out}")
ulmarch_run_tail("${out}" tail)
if(NOT code MATCHES "^[01]$" OR NOT out MATCHES "\ncrawl: taps [0-9]+")
    message(FATAL_ERROR "crawl ${CHARACTER}: the run exited with ${code}:\n${tail}\n${err}")
endif()
if(out MATCHES "\ncrawl failed: ([^\n]*)")
    message(FATAL_ERROR "crawl ${CHARACTER}: ${CMAKE_MATCH_1}")
endif()

# What it found: the taps without effect and the strict causes, as the list writes them.
set(found "")
file(STRINGS "${WORK}/report.txt" taps ENCODING UTF-8)
foreach(tap IN LISTS taps)
    if(tap MATCHES "^([^\t]*)\t([^\t]*)\t(nothing|stuck|no way back)$")
        list(APPEND found "${CHARACTER}|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}")
    endif()
endforeach()
string(REPLACE ";" "," out "${out}")
string(REGEX MATCHALL "(^|\n)strict: [^\n]*" causes "${out}")
foreach(cause IN LISTS causes)
    string(REGEX REPLACE "^\n?strict: " "" cause "${cause}")
    # How often a line was logged hangs on the local server's threads.
    string(REGEX REPLACE " \\(logged [0-9]+ times\\)$" "" cause "${cause}")
    # The texts it quotes (a power, a count) move with the sample's numbers: the widget names it.
    string(REGEX REPLACE " \"[^\"]*\"" "" cause "${cause}")
    list(APPEND found "${CHARACTER}|strict|${cause}")
endforeach()
if(code EQUAL 1 AND NOT causes)
    message(FATAL_ERROR "crawl ${CHARACTER}: the run exited with 1 without a strict cause:\n"
                        "${tail}\n${err}")
endif()

file(STRINGS "${KNOWN}" entries ENCODING UTF-8)
set(listed "")
set(problems "")
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^${CHARACTER}\\|")
        continue()
    endif()
    if(NOT entry MATCHES "^(.*[^ ]) +# +[^ ]")
        string(APPEND problems "\n  no why: ${entry}")
        continue()
    endif()
    list(APPEND listed "${CMAKE_MATCH_1}")
    if(NOT CMAKE_MATCH_1 IN_LIST found)
        string(APPEND problems "\n  listed, no longer found: remove it: ${CMAKE_MATCH_1}")
    endif()
endforeach()
foreach(what IN LISTS found)
    if(NOT what IN_LIST listed)
        string(APPEND problems "\n  new: ${what}")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "crawl ${CHARACTER} against ${KNOWN} (report: ${WORK}/report.txt):"
                        "${problems}")
endif()
file(REMOVE_RECURSE "${WORK}/data")
