# The living (and the dead): the maniac's voice and breath, the ghost's
# whisper, the player's heartbeat and the blow that hits him, the scare sting.

gen c_white 12 whitenoise
gen c_pink 12 pinknoise
gen c_brown 12 brownnoise

# speak OUT VOICE SPEED PITCH TEXT — espeak-ng into a temporary WAV at $RATE.
speak() {
  espeak-ng -v "$2" -s "$3" -p "$4" -w "$WORK/$1_raw.wav" "$5"
  "${SOX[@]}" "$WORK/$1_raw.wav" -r $RATE -c 1 -b 16 "$(w "$1")"
}

# --- The maniac ---------------------------------------------------------------
# His scream: a strained, distorted howl through a throat that will not open,
# doubled a fifth down.
gen ms_voice 2.2 sawtooth 520-720 : synth 2.2 sawtooth mix 350-470 \
  tremolo 7 25 equalizer 800 2q 10 equalizer 2500 3q 8 overdrive 25 fade t 0.06 2.2 1.0
fx c_white ms_breath trim 1 2.2 bandpass 2000 0.6q fade t 0.1 2.2 1.2 gain -10
mixv ms_mix 1 ms_voice 0.6 ms_breath
fx ms_mix ms_out lowpass 6000 reverb 60 50 90 pad 0 0.5
finish ms_out maniac_scream -1

# When he sees the player: a deep, wet roar.
speak mr_word en+m3 70 0 "rrrraaaaaaagh"
fx mr_word mr_low pitch -900 overdrive 30 lowpass 2500
gen mr_growl 1.6 sawtooth 62-48 : tremolo 23 80 lowpass 400 fade t 0.1 1.6 0.8
mixv mr_mix 1 mr_low 0.7 mr_growl
fx mr_mix mr_out reverb 50 50 80 pad 0 0.4
finish mr_out maniac_roar -1

# Breathing, looped on his breath source: slow and heavy while he walks,
# fast and snarling while he hunts.
breath() {  # breath OUT PERIOD INHALE EXHALE GROWL-GAIN
  local out=$1 period=$2 inhale=$3 exhale=$4
  fx c_pink "${out}_in" trim 2 "$inhale" bandpass 1600 0.8q \
    fade t "$(echo "$inhale * 0.75" | bc -l)" "$inhale" "$(echo "$inhale * 0.2" | bc -l)" gain -5
  fx c_pink "${out}_ex" trim 4 "$exhale" bandpass 900 0.7q fade t 0.04 "$exhale" "$(echo "$exhale * 0.8" | bc -l)"
  gen "${out}_rasp" "$exhale" sawtooth 75-60 : lowpass 500 tremolo 31 70 \
    fade t 0.04 "$exhale" "$(echo "$exhale * 0.8" | bc -l)" gain "$5"
  mixv "${out}_exh" 1 "${out}_ex" 1 "${out}_rasp"
  local rest
  rest=$(echo "$period - $inhale - $exhale" | bc -l)
  silence "${out}_rest" "$rest"
  join "${out}_one" "${out}_in" "${out}_exh" "${out}_rest"
  join "${out}_four" "${out}_one" "${out}_one" "${out}_one" "${out}_one"
  fx "${out}_four" "$out" lowpass 5000 reverb 20 50 40 trim 0 "$(echo "$period * 4" | bc -l)"
}
breath mb_walk 3.2 1.1 1.3 -12
finish mb_walk maniac_breath_walk -3
breath mb_hunt 1.3 0.45 0.6 -4
finish mb_hunt maniac_breath_hunt -2

# --- The player ---------------------------------------------------------------
# A blow: the swish of the arm, the impact, a crunch.
fx c_white ph_swish trim 3 0.18 bandpass 2500 0.5q fade t 0.15 0.18 0.03 gain -6
fx c_brown ph_impact trim 3 0.3 lowpass 300 fade q 0.002 0.3 0.27
fx c_white ph_crunch trim 5 0.15 highpass 900 overdrive 30 fade p 0.002 0.15 0.13 gain -4
delayed ph_impact_d ph_impact 0.17
delayed ph_crunch_d ph_crunch 0.17
mixv ph_mix 0.6 ph_swish 1 ph_impact_d 0.8 ph_crunch_d
fx ph_mix ph_out overdrive 5 reverb 20 pad 0 0.2
finish ph_out player_hit -1

# The heart under the ghost's stare (the drain sound, faded up while she
# drains): lub-dub at 70 a minute, looped.
gen hb_lub 0.14 sine 62-38 : fade q 0.004 0.14 0.12
gen hb_dub 0.12 sine 55-35 : fade q 0.004 0.12 0.1 gain -4
fx c_brown hb_thick trim 6 0.14 lowpass 120 fade q 0.004 0.14 0.12
mixv hb_lubt 1 hb_lub 0.7 hb_thick
delayed hb_dub_d hb_dub 0.22
mixv hb_beat_mix 1 hb_lubt 1 hb_dub_d
fx hb_beat_mix hb_beat overdrive 8 lowpass 200 pad 0 "$(echo "60 / 70 - 0.34" | bc -l)"
join hb_four hb_beat hb_beat hb_beat hb_beat hb_beat hb_beat hb_beat
finish hb_four heartbeat -1

# --- The ghost ------------------------------------------------------------------
# Her whisper when she catches him looking: a breathy voice with its echo
# arriving before it (reverb run over the reversed sound).
whisper() {  # whisper OUT TEXT SPEED REVERB
  speak "${1}_v" en+whisperf "$3" 40 "$2"
  fx "${1}_v" "${1}_pre" pad 0.6 0.6 reverse reverb "$4" 50 100 reverse
  fx "${1}_v" "${1}_low" pitch -300 pad 0.6 0
  mixv "${1}_mix" 0.8 "${1}_pre" 1 "${1}_low"
  fx "${1}_mix" "$1" highpass 200 reverb "$4" 40 90
}
whisper gw_near "I see you" 100 60
finish gw_near ghost_whisper -2
whisper gw_far "come... to me" 90 90
fx gw_far gw_far_dim lowpass 3000
finish gw_far_dim ghost_whisper_far -4

# --- Scares -------------------------------------------------------------------
# A sting: a cluster of close, clashing tones struck at once over a low boom.
gen st_cluster 2.5 sawtooth 233 : synth 2.5 sawtooth mix 247 synth 2.5 sawtooth mix 349 \
  synth 2.5 sawtooth mix 370 lowpass 3000 tremolo 11 30 fade p 0.005 2.5 2.4
gen st_boom 2.0 sine 55-30 : fade p 0.005 2.0 1.9
fx c_white st_hit trim 8 0.3 highpass 1500 fade p 0.002 0.3 0.28 gain -6
mixv st_mix 0.8 st_cluster 1 st_boom 0.6 st_hit
fx st_mix st_out overdrive 5 reverb 70 50 100 pad 0 0.5
finish st_out scary_sting -1
