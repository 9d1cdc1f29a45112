# The example commands of the README and of docs/running.md: readme_examples(<var>) sets <var> to
# each `ulmarch ...` command of either (their code spans and shell blocks, the spans' line breaks as
# spaces), once each, one list entry each with its arguments separated by "|". A span with a
# placeholder (NAME, FILE, [--option]) is the synopsis, not an example.
set(readme_example_files "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/docs/running.md")

function(readme_examples var)
    set(commands "")
    foreach(path IN LISTS readme_example_files)
        file(READ "${path}" readme ENCODING UTF-8)
        string(REPLACE ";" "," readme "${readme}")
        # The shell blocks' lines.
        string(REGEX MATCHALL "\nbuild/src/debug/root/ulmarch [^\n#]*" block "${readme}")
        foreach(line IN LISTS block)
            string(REGEX REPLACE "^\nbuild/src/debug/root/ulmarch " "" line "${line}")
            list(APPEND commands "${line}")
        endforeach()
        # The code spans outside the fenced blocks.
        string(REGEX REPLACE "```[^`]*```" "" prose "${readme}")
        string(REGEX MATCHALL "`ulmarch[ \n][^`]*`" spans "${prose}")
        foreach(span IN LISTS spans)
            string(REGEX REPLACE "^`ulmarch[ \n]|`$" "" span "${span}")
            string(REPLACE "\n" " " span "${span}")
            if(span MATCHES "\\[|[ =](NAME|FILE|DIR|URL|MENU|MODE|ID|N|S)( |$|\\.|:)")
                continue()
            endif()
            list(APPEND commands "${span}")
        endforeach()
    endforeach()
    set(result "")
    foreach(command IN LISTS commands)
        string(STRIP "${command}" command)
        string(REGEX REPLACE " +" "|" command "${command}")
        list(APPEND result "${command}")
    endforeach()
    list(REMOVE_DUPLICATES result)
    set(${var} "${result}" PARENT_SCOPE)
endfunction()
