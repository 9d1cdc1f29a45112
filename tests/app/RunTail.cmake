# The last part of a failed run's output, where it says why it failed ("login failed: ..."), for
# the run scripts' failure messages.
function(ulmarch_run_tail text result)
    string(LENGTH "${text}" length)
    if(length GREATER 4000)
        math(EXPR from "${length} - 4000")
        string(SUBSTRING "${text}" ${from} -1 text)
        set(text "[...]${text}")
    endif()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()
