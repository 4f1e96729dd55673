# Music and ambience, all loopable: the level's drone, the chase music, the
# night, the crickets and the forest wind. Every loop is made longer than it
# ends up and its overhang cross-faded into its start (loopable in lib.sh);
# modulation rates are whole cycles per loop so nothing jumps at the seam.

gen a_pink 36 pinknoise
gen a_brown 36 brownnoise
gen a_white 36 whitenoise

# --- The level's music: a low, uneasy drone, 24 s -----------------------------
# A low A with a slightly sour fifth that beats against it, a far-off high
# whine that swells and fades, and wind-like noise breathing underneath.
gen md_low 25 sine 55 : synth 25 sine mix 55.4 synth 25 sine mix 82.0 tremolo 0.0833 40
gen md_mid 25 sawtooth 110 : synth 25 sawtooth mix 116.5 lowpass 500 tremolo 0.125 70 gain -6
gen md_high 25 sine 1760 : synth 25 sine mix 1767 tremolo 0.0417 100 gain -24
fx a_pink md_air trim 0 25 bandpass 400 0.5q tremolo 0.1667 60 gain -12
mixv md_mix 1 md_low 0.8 md_mid 0.6 md_high 0.8 md_air
fx md_mix md_rev reverb 80 50 100 phaser 0.8 0.74 3 0.4 0.125 -s
loopable md_rev music_drone 24 1
finish music_drone music_drone -3 2

# --- The chase: a pulse at 120 a minute under grinding, clashing strings, 20 s --
gen mh_pulse 21 sawtooth 41.2 : lowpass 180 tremolo 2 95
gen mh_strings 21 sawtooth 220 : synth 21 sawtooth mix 233.1 synth 21 sawtooth mix 329.6 \
  lowpass 1600 tremolo 6 40 gain -4
gen mh_rise 21 sine 880 : synth 21 sine mix 932.3 tremolo 0.25 100 gain -16
fx a_white mh_hiss trim 5 21 bandpass 3000 0.5q tremolo 4 80 gain -18
mixv mh_mix 1 mh_pulse 0.8 mh_strings 0.6 mh_rise 0.6 mh_hiss
fx mh_mix mh_rev overdrive 6 reverb 60 50 90
loopable mh_rev music_hunt 20 1
finish music_hunt music_hunt -2 2

# --- The night: low wind over the open ground, an owl far off, 30 s ------------
fx a_brown nt_wind trim 0 31 lowpass 450 highpass 40 tremolo 0.0667 60
fx a_pink nt_gust trim 3 31 bandpass 900 0.6q tremolo 0.1 90 gain -10
gen nt_hoot 0.45 sine 392-370 : fade h 0.05 0.45 0.3 tremolo 11 20
silence nt_hoot_gap 0.25
join nt_owl nt_hoot nt_hoot_gap nt_hoot
fx nt_owl nt_owl_far lowpass 1200 reverb 80 50 100 gain -8
delayed nt_owl_a nt_owl_far 7
delayed nt_owl_b nt_owl_far 21.5
mixv nt_mix 1 nt_wind 0.8 nt_gust 0.5 nt_owl_a 0.4 nt_owl_b
loopable nt_mix night_ambience 30 1
finish night_ambience night_ambience -3 2

# --- Crickets: trilled chirps from a few insects, 12 s -------------------------
cricket() {  # cricket OUT HZ TRILL CHIRP-RATE DELAY
  gen "${1}_c" 13 sine "$2" : tremolo "$3" 100 tremolo "$4" 100 tremolo "$4" 100 gain -3
  fx "${1}_c" "$1" pad "$5" 0 trim 0 13
}
cricket cr_a 4400 48 1.5 0
cricket cr_b 4700 52 2 0.27
cricket cr_c 4150 45 1.25 0.61
fx a_white cr_air trim 7 13 highpass 5000 gain -30
mixv cr_mix 1 cr_a 0.7 cr_b 0.5 cr_c 1 cr_air
fx cr_mix cr_rev reverb 40 60 70
loopable cr_rev crickets 12 1
finish crickets crickets -4 2

# --- The forest: wind in the treetops, rising and falling, and leaves, 24 s -----
fx a_pink fw_tops trim 10 25 bandpass 700 0.4q tremolo 0.0833 85
fx a_white fw_leaves trim 12 25 highpass 3500 lowpass 8000 tremolo 0.125 90 tremolo 6 30 gain -12
fx a_brown fw_low trim 12 25 lowpass 200 tremolo 0.0417 70 gain -6
gen fw_creak 1.2 sawtooth 210-190 : bandpass 900 4q tremolo 35 90 fade h 0.3 1.2 0.6 gain -20
delayed fw_creak_d fw_creak 13
mixv fw_mix 1 fw_tops 0.7 fw_leaves 0.8 fw_low 0.5 fw_creak_d
fx fw_mix fw_rev reverb 50 60 100
loopable fw_rev forest_wind 24 1
finish forest_wind forest_wind -3 2
