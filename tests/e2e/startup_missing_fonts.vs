# Resources without their fonts (every text would be invisible) stop the game naming them.
# args --assets ../../assets_without_fonts
# expect-exit 2
# expect-output are incomplete; missing: fonts/NotoSans-Regular.ttf, fonts/NotoSans-Bold.ttf
advance 1
