# A broken expectation fails the run with its line.
# args --scene sandbox
# expect-exit 1
# expect-output script:8: expected sandbox_taps = 5 got 1 (int)
advance 0.1
tap TapButton
# line 7 is a comment, line 8 breaks
expect-store sandbox_taps 5
