# SPDX-License-Identifier: MIT

# Shared by the scripts that drive Windows programs on a virtual X server;
# sourced after they set $work and the name they report under, $script.

# What the screen showed goes with the complaint.
fail() {
    import -window root "$work/failure.png" 2>/dev/null || true
    echo "$script: $* (the screen: $work/failure.png)" >&2
    exit 1
}

# Waits up to 60 s for a command to succeed.
wait_for() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The first visible window whose title matches. Wine makes and destroys
# windows while a program starts, and xdotool gives up on one that goes
# while it looks, so the search is asked again until it answers.
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .
}

# Waits until a window is drawn and keeps still: two pictures of it alike,
# as keys pressed before Qt has drawn it can go astray.
wait_until_still() {
    local last=$work/still-last.png next=$work/still-next.png
    for _ in $(seq 100); do
        sleep 0.2
        import -window "$1" "$next" 2>/dev/null || continue
        [ -f "$last" ] && [ "$(compare -metric AE "$last" "$next" null: 2>&1)" = 0 ] && return 0
        mv "$next" "$last"
    done
    return 1
}
