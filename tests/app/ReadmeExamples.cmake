# The README's example commands: readme_examples(<var>) sets <var> to each `ulmarch ...` command of
# README.md (its code spans and its shell block, the spans' line breaks as spaces), one list entry
# each with its arguments separated by "|". A span with a placeholder (NAME, FILE, [--option]) is
# the synopsis, not an example.
function(readme_examples var)
    file(READ "${PROJECT_SOURCE_DIR}/README.md" readme ENCODING UTF-8)
    string(REPLACE ";" "," readme "${readme}")
    set(commands "")
    # The shell block's lines.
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
    set(result "")
    foreach(command IN LISTS commands)
        string(STRIP "${command}" command)
        string(REGEX REPLACE " +" "|" command "${command}")
        list(APPEND result "${command}")
    endforeach()
    set(${var} "${result}" PARENT_SCOPE)
endfunction()
