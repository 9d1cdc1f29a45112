#!/bin/bash
# Plays the client in a real window as a person would, on a display of its own (Xvfb): the town, a
# click on the draw building, Escape back, the gift code typed and redeemed, the close button; each
# screen compared with the headless snapshot of it. With BATTLE=1 instead: a new character's first
# minute in the main battle, whose field changes between two looks.
# Usage: WindowRun.sh ULMARCH CLOSE_WINDOW SCRIPT WORKDIR [BATTLE]. Exit 77 (skipped) without Xvfb.
set -u
ulmarch=$1 close_window=$2 reference=$3 work=$4 battle=${5:-0}
for tool in Xvfb xdotool import compare convert xwininfo; do
    command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    [ -f window.out ] && tail -n 40 window.out
    exit 1
}

# A display of its own, on the first free number.
exec 3> display.txt
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > xvfb.log 2>&1 &
xvfb=$!
exec 3>&-
client=
cleanup() {
    [ -n "$client" ] && kill "$client" 2> /dev/null
    kill "$xvfb" 2> /dev/null
    wait 2> /dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
[ -s display.txt ] || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=:$(head -n 1 display.txt)

# Waits up to $2 seconds for a line of the window run's output matching $1.
wait_line() {
    for _ in $(seq $(($2 * 10))); do
        grep -q -- "$1" window.out && return 0
        kill -0 "$client" 2> /dev/null || return 1
        sleep 0.1
    done
    return 1
}

start_window() {
    "$ulmarch" --window --auto-login "$@" > window.out 2>&1 &
    client=$!
    wait_line "hub open:" 240 || fail "the window run showed no hub"
    wid=$(xdotool search --name '^Ulmarch$' | head -n 1)
    [ -n "$wid" ] || fail "no window named Ulmarch"
    # The frame's box in the window: the phone's 720 x 1560 scaled to fit, centred.
    read -r ww wh < <(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
    if [ $((ww * 1560)) -le $((wh * 720)) ]; then
        fw=$ww fh=$((ww * 1560 / 720))
    else
        fh=$wh fw=$((wh * 720 / 1560))
    fi
    fx=$(((ww - fw) / 2)) fy=$(((wh - fh) / 2))
    # Keys go where the keyboard's focus is, as on a desktop (no window manager gives it here).
    xdotool windowfocus --sync "$wid"
}

# The window's frame now, into $1.
shoot() {
    import -window "$wid" "full-$1" && convert "full-$1" -crop "${fw}x${fh}+${fx}+${fy}" +repage "$1"
}

# The normalised RMSE between the window's picture $1 and the headless snapshot $2 at its size.
difference() {
    convert "$2" -alpha off -resize "${fw}x${fh}!" "scaled-$2"
    compare -metric RMSE "$1" "scaled-$2" null: 2>&1 | sed -E 's/.*\(([0-9.e-]+)\).*/\1/'
}

# Same screen: scaling, glyph edges and a ticking timer stay below this; another screen is far above.
tolerance=0.06
below() { awk -v d="$1" -v t="$tolerance" 'BEGIN{exit !(d < t)}'; }

# Waits up to 10 s for the window to show the headless snapshot $1's screen.
expect_screen() {
    local d=1
    for _ in $(seq 20); do
        shoot "window-$1"
        d=$(difference "window-$1" "$1")
        below "$d" && { echo "window shows $1 (difference $d)"; return 0; }
        sleep 0.5
    done
    fail "the window does not show $1 (difference $d, tolerance $tolerance)"
}

# Clicks the window at a point of the 720 x 1560 screen.
click() {
    xdotool mousemove --window "$wid" $((fx + $1 * fw / 720)) $((fy + $2 * fh / 1560)) click 1
}

# The centre of the box of the label at path $1 in the visible texts $2.
centre() {
    awk -F '\t' -v p="$1" '$1 == p { split($3, b, " "); print int(b[1] + b[3] / 2), int(b[2] + b[4] / 2); exit }' "$2"
}

if [ "$battle" = 1 ]; then
    # A new character's town as the headless client draws it, with the texts to find its buttons.
    "$ulmarch" --auto-login --data-dir probe --ui-text town.txt --snapshot town.png > probe.out 2>&1 ||
        fail "no headless town: $(tail -n 20 probe.out)"
    # The window run taps nothing for the new player: the person takes the fight button.
    start_window --data-dir data --fps --seconds 120
    expect_screen town.png
    read -r x y < <(centre "BottomBar/FloorCaption" town.txt)
    [ -n "${x:-}" ] || fail "no fight button among the town's texts"
    click "$x" "$y"
    for _ in $(seq 20); do
        shoot fight.png
        d=$(difference fight.png town.png)
        below "$d" || break
        sleep 0.5
    done
    below "$d" && fail "the fight button left the town on screen (difference $d)"
    sleep 3
    # The frame between the top bar and the skill bar changes as the fight goes on (the kill
    # progress, the hero and the monsters moving with their head bars over them).
    shoot one.png && sleep 3 && shoot two.png
    field="${fw}x$((fh * 70 / 100))+0+$((fh * 10 / 100))"
    convert one.png -crop "$field" +repage field-one.png
    convert two.png -crop "$field" +repage field-two.png
    changed=$(compare -metric AE -fuzz 2% field-one.png field-two.png null: 2>&1 | sed -E 's/ .*//')
    echo "field pixels changed in 3 s: $changed"
    [ "${changed%.*}" -gt 50 ] 2> /dev/null || fail "the battle's frame did not change ($changed pixels)"
    # Where the world is drawn under the HUD (the open middle of the field, no widget over it, more
    # than a sliver off the background colour), its actors move there.
    open="$((fw * 80 / 100))x$((fh * 45 / 100))+0+$((fh * 25 / 100))"
    convert one.png -crop "$open" +repage open-one.png
    convert two.png -crop "$open" +repage open-two.png
    convert -size "$((fw * 80 / 100))x$((fh * 45 / 100))" xc:'#141719' background.png
    drawn=$(compare -metric AE -fuzz 3% open-one.png background.png null: 2>&1 | sed -E 's/ .*//')
    if [ "${drawn%.*}" -gt $((fw * fh * 36 / 10000 / 50)) ]; then
        moved=$(compare -metric AE -fuzz 2% open-one.png open-two.png null: 2>&1 | sed -E 's/ .*//')
        echo "the field is drawn ($drawn pixels); $moved changed in 3 s"
        [ "${moved%.*}" -gt 500 ] || fail "the field is drawn but nothing moved ($moved pixels)"
    else
        echo "the field is not drawn yet ($drawn pixels off the background): the frame's change alone"
    fi
    # The back key takes the battle back to the town.
    xdotool key Escape
    expect_screen town.png
    "$close_window" "$wid" || fail "could not press the close button"
    wait "$client"
    code=$?
    client=
    [ $code = 0 ] || fail "the window run exited $code after its close"
    grep -E "^frames: shown [0-9]+ dropped [0-9]+ median [0-9.]+ p99 [0-9.]+$" window.out ||
        fail "no frames line"
    exit 0
fi

# The headless screens first: they also create the character, so the window run logs straight in.
"$ulmarch" --auto-login --sample-gear --data-dir data --script "$reference" > reference.out 2>&1 ||
    fail "the headless reference run failed: $(tail -n 20 reference.out)"
# A script's snapshots land in its run's data folder.
cp data/*.png .
start_window --data-dir data
grep -q "logged in: character 1" window.out || fail "the window run made another character"
expect_screen hub.png

# The gift code, typed into the settings' code field: its reward comes by mail.
# The menu button's caption hangs below its picture: the finger goes on the picture.
read -r x y < <(centre "AllButtonMenu/ButtonRoot/MainMenu/btnMenu/Caption" hub.txt)
click "$x" $((y - 40))
sleep 1
read -r x y < <(centre "MainMenu/Comm/SideMenu/MainHolder/btnSetting/Caption" menu.txt)
click "$x" "$y"
expect_screen settings.png
# The code field lies left of its redeem button, on its row; empty, it shows no text to read.
read -r x y < <(centre "SettingMenu/Center/CDKeyLayer/btnGet/txt" settings.txt)
click 280 "$y"
sleep 0.5
xdotool type --delay 50 K7M2Q9X4
sleep 0.5
click "$x" "$y"
wait_line "RPC:/CDKey/Apply" 10 || fail "the typed code was not sent"
wait_line "TCP push: NewMail" 10 || fail "the code mailed no reward"
# The close button closes the settings: the picture at the right end of the title's row.
read -r _ y < <(centre "SettingMenu/Center/Title" settings.txt)
sleep 1
click 640 "$y"
expect_screen closed.png

# A click on the draw building's centre opens the draw pools.
read -r x y < <(centre "MainMenu/BuildingName/btnDraw/Name" closed.txt)
click "$x" "$y"
expect_screen draw.png
d=$(difference window-draw.png hub.png)
below "$d" && fail "the town and the draw pools differ by only $d: the tolerance tells nothing"
"$close_window" "$wid" || fail "could not press the close button"
wait "$client"
code=$?
client=
[ $code = 0 ] || fail "the window run exited $code after its close"
grep -q "ApplicationQuit" window.out || fail "the close ran no quit callbacks"

# The store was kept: a second run logs straight in, and the code typed in the window stays taken.
cat > again.steps << 'STEPS'
press btnMenu
press btnSetting
type SettingMenu/Center/CDKeyLayer/Input K7M2Q9X4
expect-refusal 兑换码已使用
press SettingMenu/Center/CDKeyLayer/btnGet
wait-for 兑换码已使用 5
STEPS
"$ulmarch" --auto-login --data-dir data --script again.steps > second.out 2>&1 ||
    fail "the second run: $(tail -n 20 second.out)"
grep -q "logged in: character 1" second.out || fail "the second run did not log straight in"
echo "window run passed"
