# An unknown node is a script error: exit 2 with its line.
# args --scene sandbox
# expect-exit 2
# expect-output script:6: unknown node 'NoSuchButton'
advance 0.1
tap NoSuchButton
