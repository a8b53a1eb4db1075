# Runs one fuzz target as a test:
#   cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DRUNS=... -DSEED=... [-DOPTIONS=...] -P RunFuzz.cmake
# The inputs libFuzzer finds go to a scratch corpus in WORK, made anew each run, so the seeds in
# the source tree stay as they are and every run starts alike. An input that fails is
# written to WORK as crash-*, leak-* or timeout-*: kept as a seed once its fault is mended.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -seed=${SEED} -runs=${RUNS} -timeout=20 -rss_limit_mb=2048 -artifact_prefix=${WORK}/
          ${OPTIONS} ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The fuzz target failed (${result}); the input that failed lies in ${WORK}")
endif()
