#!/usr/bin/env bash
# Synthesises the game's sounds with sox into assets/Kestrel/Sounds (mono, 22050 Hz, Ogg Vorbis).
# The files are committed; run this again only to change a sound.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/Kestrel/Sounds
mkdir -p "$out"
fmt=(-r 22050 -c 1 -C 3)

# Button click: a short bright tick.
sox -n "${fmt[@]}" "$out/click.ogg" synth 0.035 sine 1800 sine 2700 remix - fade q 0.002 0.035 0.028 gain -9

# Coin (score touch): two quick rising bell tones, short and low: a full board plays one every
# 0.1 s (the sound manager's interval), so the ticks overlap little and stay under the loop's calm.
sox -n "${fmt[@]}" "$out/coin.ogg" \
    synth 0.035 sine 988 fade q 0.003 0.035 0.015 gain -15 : \
    synth 0.09 sine 1319 sine 2638 remix - fade q 0.003 0.09 0.08 gain -17

# Merge: a soft pop that sweeps upwards.
sox -n "${fmt[@]}" "$out/merge.ogg" synth 0.28 sine 260-820 sine 520-1640 remix - \
    fade q 0.005 0.28 0.22 tremolo 18 30 gain -8

# Level up / enlargement: a C major arpeggio ending on a held chime.
sox -n "${fmt[@]}" "$out/levelup.ogg" \
    synth 0.09 sine 523.25 fade q 0.004 0.09 0.03 gain -9 : \
    synth 0.09 sine 659.25 fade q 0.004 0.09 0.03 gain -9 : \
    synth 0.09 sine 783.99 fade q 0.004 0.09 0.03 gain -9 : \
    synth 0.45 sine 1046.5 sine 2093 remix - fade q 0.004 0.45 0.4 gain -10

# Background loop: a calm pad of 8 s. Every partial is a whole number of hertz and the tremolo
# makes two full cycles, so the end meets the start without a click.
sox -n "${fmt[@]}" "$out/bgloop.ogg" synth 8 sine 131 sine 165 sine 196 sine 262 remix - \
    tremolo 0.25 40 lowpass 1200 gain -16

ls -l "$out"
