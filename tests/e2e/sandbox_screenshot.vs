# The offscreen renderer writes the current frame as a PNG.
# args --scene sandbox --window 270x480
# expect-file sandbox_screenshot.png
advance 0.5
screenshot sandbox_screenshot.png
