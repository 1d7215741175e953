# The packaged English meanings are what `verbosa-tool meanings` makes from the shipped content
# and WordNet, byte for byte (so `make content` reproduces them). Skipped (77) where WordNet is
# not installed (scripts/make-content installs it).
if(NOT EXISTS /usr/share/wordnet/index.noun)
  message("WordNet is not installed; skipped")
  return()
endif()
set(out ${WORK_DIR}/usm)
execute_process(COMMAND ${TOOL} meanings ${ASSETS} --lang us --out ${out} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "verbosa-tool meanings failed (${status})")
endif()
file(SHA256 ${out} made)
file(SHA256 ${ASSETS}/Data/usm shipped)
if(NOT made STREQUAL shipped)
  message(FATAL_ERROR "assets/Data/usm is not what the shipped content makes; run scripts/make-content us")
endif()
