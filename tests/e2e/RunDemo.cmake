# Runs the headless demo on a fresh data folder: it must end with status 0, tell each found word
# and each finished level, and collect the first chapter's reward.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(COMMAND ${VERBOSA} --headless --demo --data-dir ${DATA_DIR} --assets ${ASSETS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
set(all "${out}${err}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0\n${all}")
endif()
foreach(text "demo: home after" "daily gift: box 2 opened (" "level 1: CAT ... found" "level 1: ACT ... found"
             "level 1 complete, coins" "level 5 complete, coins" "chapter finished" "level 5: chapter reward collected"
             "demo: 5 levels played")
  string(FIND "${all}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the demo's story lacks '${text}'\n${all}")
  endif()
endforeach()
# The story's level lines come in order.
string(REGEX MATCHALL "level [0-9]+ complete" done "${all}")
if(NOT done STREQUAL "level 1 complete;level 2 complete;level 3 complete;level 4 complete;level 5 complete")
  message(FATAL_ERROR "levels finished: ${done}\n${all}")
endif()
message(STATUS "ok")
