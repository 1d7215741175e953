# The first level's two guides in Arabic: the first one up, a burst of frames 1/60 s apart across the change
# to the second (PREFIX_000.png ... _005.png), the second one up. Every frame from the first word
# to the end of the second guide is watched: none may be brighter or darker than both its
# neighbours by more than 6 of 255 (the shade leaving for one frame between the guides was such a
# flash, and so was the second guide's shade drawn one frame before its message: about 12).
# Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main --lang ar
advance 2
back
advance 1
tap PlayButton
wait-active FirstEnterGame 2
advance 0.3
screenshot tutorial_ar_01_first_guide.png
watch-brightness
swipe-guide-word
advance 0.25
burst 0.1 tutorial_ar_02_change
advance 0.4
screenshot tutorial_ar_03_second_guide.png
swipe-guide-word
advance 0.5
expect-no-flash 6
screenshot tutorial_ar_04_after_guides.png
expect-no-log renderer: no picture
