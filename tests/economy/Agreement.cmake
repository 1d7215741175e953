# The simulator and the game agree: the simulator writes one bot's 30 levels as a headless script
# (its words, wrong tries, hints, videos and the interstitials it expects, then the store's coins,
# brilliance and ad counts after every level), and the game plays that script on the same
# configuration (as the cached document of a fresh data folder) on the test ad networks.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
file(COPY_FILE ${CONFIG} ${WORK_DIR}/data/config_online.json)
execute_process(COMMAND ${TOOL} simulate --config ${CONFIG} --assets ${ASSETS} --lang us --players 1 --levels 30
                        --seed ${SEED} --types casual
                        --habit levels_per_session=30,sessions_per_day=1,video_acceptance=0.5
                        --script ${WORK_DIR}/session.vs
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "simulate failed (${status})\n${out}${err}")
endif()
# The script must exercise what it is there to check.
file(READ ${WORK_DIR}/session.vs script)
foreach(part "tap HintButton" "tap WatchButton" "expect-ad interstitial" "expect-store report_videoad_cnt [1-9]")
  if(NOT script MATCHES "${part}")
    message(FATAL_ERROR "the simulated session has no '${part}'; pick another seed\n${script}")
  endif()
endforeach()
execute_process(WORKING_DIRECTORY ${WORK_DIR}
                COMMAND ${VERBOSA} --headless --script ${WORK_DIR}/session.vs --data-dir ${WORK_DIR}/data
                        --assets ${ASSETS} --ads test
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game disagrees with the simulator (exit ${status}); script: ${WORK_DIR}/session.vs\n${out}${err}")
endif()
message(STATUS "the game ended where the simulator did")
