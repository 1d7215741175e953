# The engine's test scene: time, taps and the store, end to end.
# args --scene sandbox
expect-store sandbox_taps absent
expect-text TapLabel Taps: 0
expect-active Ready false
advance 1.9
expect-active Ready false
advance 0.2
expect-active Ready true
expect-log sandbox ready
tap TapButton
tap TapButton
expect-store sandbox_taps 2
expect-text TapLabel Taps: 2
# a touch that starts off the button and ends on it is no click
press 100 100
move 540 960
release
expect-store sandbox_taps 2
press 540 960
release
expect-store sandbox_taps 3
quit
expect-store sandbox_taps 99
