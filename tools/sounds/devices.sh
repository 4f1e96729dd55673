# The things the player uses: generator, record player, items, boxes, locks,
# the map and the menu's buttons.

gen v_white 12 whitenoise
gen v_pink 12 pinknoise
gen v_brown 30 brownnoise

tick() {  # tick OUT AT LENGTH HIGHPASS — a short mechanical click
  fx v_white "$1" trim "$2" "$3" highpass "$4" lowpass 9000 \
    fade q "$(echo "$3 * 0.1" | bc -l)" "$3" "$(echo "$3 * 0.8" | bc -l)"
}

ring() {  # ring OUT LENGTH F1 F2 F3 — struck metal: three inharmonic partials dying away
  gen "$1" "$2" sine "$3" : synth "$2" sine mix "$4" synth "$2" sine mix "$5" fade p 0.001 "$2" "$(echo "$2 - 0.002" | bc -l)"
}

# --- Generator ---------------------------------------------------------------
# The engine under load: a low firing rhythm over mechanical rumble.
engine() {  # engine OUT LENGTH FIRE-HZ
  gen "${1}_fire" "$2" sawtooth 48 : lowpass 300 tremolo "$3" 70
  fx v_brown "${1}_rumble" trim 2 "$2" lowpass 500 highpass 40 tremolo "$(echo "$3 / 2" | bc -l)" 50
  fx v_pink "${1}_rattle" trim 2 "$2" bandpass 2400 1q tremolo "$3" 90 gain -12
  mixv "$1" 1 "${1}_fire" 0.9 "${1}_rumble" 0.4 "${1}_rattle"
}
# The pull cord twice, a cough, then the engine catching and settling.
fx v_pink g_pull trim 1 0.45 bandpass 900 0.6q fade t 0.2 0.45 0.15
fx g_pull g_pull2 pitch 150
gen g_cough 0.5 sawtooth 40-55 : lowpass 250 tremolo 6 90 fade q 0.02 0.5 0.3
engine g_catch 2.2 14
fx g_catch g_catch_env fade t 0.4 2.2 0.01
silence g_gap 0.35
join g_start g_pull g_gap g_pull2 g_cough g_catch_env
fx g_start g_out reverb 20 50 40
finish g_out generator_start -1

engine g_run_src 6.5 15
loopable g_run_src g_run 6 0.5
finish g_run generator_run -2

# --- Record player -----------------------------------------------------------
# The button: a plastic click with a small thunk behind it.
tick rp_click 1 0.015 2500
gen rp_thunk 0.08 sine 180-120 : fade q 0.002 0.08 0.07
mixv rp_mix 1 rp_click 0.6 rp_thunk
fx rp_mix rp_out reverb 10 pad 0 0.1
finish rp_out record_button -2

# The record's surface: hiss, the groove's rumble once a turn (33 rpm, 1.8 s)
# and crackle of dust, as an irregular train of tiny clicks.
tick cr_pop 2 0.003 1200
for gap in 0.011 0.037 0.061 0.089 0.113 0.173 0.241; do
  fx cr_pop "cr_u$gap" pad 0 "$gap"
done
order=(0.061 0.011 0.173 0.037 0.241 0.089 0.011 0.113 0.061 0.037 0.173 0.011 0.089 0.241 0.113 0.037)
units=()
for _ in 1 2 3 4 5 6 7 8; do
  for gap in "${order[@]}"; do units+=("cr_u$gap"); done
  order=("${order[@]:5}" "${order[@]:0:5}")
done
join cr_dust "${units[@]}"
fx cr_dust cr_dust_soft gain -8 lowpass 5000
fx v_pink cr_hiss trim 3 12 highpass 2500 lowpass 7000 gain -22
gen cr_rumble 12 sine 33 : tremolo 0.55 60 gain -20
mixv cr_bed_src 1 cr_dust_soft 1 cr_hiss 1 cr_rumble
fx cr_bed_src cr_bed trim 0 11
loopable cr_bed record_crackle 10.8 0.2
finish record_crackle record_crackle -6

# --- Items -------------------------------------------------------------------
# A key: a few small jingles.
ring k_a 0.35 2637 3951 5274
ring k_b 0.3 2349 3520 4699
delayed k_b_d k_b 0.07
delayed k_a_d k_a 0.15
mixv k_mix 1 k_a 0.8 k_b_d 0.6 k_a_d
fx k_mix k_out reverb 20 pad 0 0.2
finish k_out pickup_key -2

# The crowbar: a heavy iron clank.
ring cb_ring 0.9 380 1023 1790
tick cb_hit 3 0.02 800
mixv cb_mix 0.8 cb_ring 1 cb_hit
fx cb_mix cb_out reverb 30 50 60 pad 0 0.2
finish cb_out pickup_crowbar -1

# The fuel can: a hollow plastic knock and fuel sloshing inside.
gen fc_knock 0.15 sine 140-100 : fade q 0.002 0.15 0.13
fx v_brown fc_slosh trim 4 0.9 bandpass 450 1q tremolo 5 80 fade h 0.1 0.9 0.5
delayed fc_slosh_d fc_slosh 0.05
mixv fc_mix 1 fc_knock 1 fc_slosh_d
fx fc_mix fc_out reverb 15 pad 0 0.15
finish fc_out pickup_fuel_can -2

# --- Boxes -------------------------------------------------------------------
# The wooden box pushed over the floor: a juddering scrape.
fx v_brown wb_scrape trim 6 1.4 lowpass 1400 highpass 90 tremolo 17 85 fade t 0.08 1.4 0.25
fx v_pink wb_grit trim 6 1.4 bandpass 2800 1.5q tremolo 23 90 fade t 0.08 1.4 0.25 gain -8
mixv wb_mix 1 wb_scrape 0.6 wb_grit
fx wb_mix wb_out reverb 30 50 60 pad 0 0.2
finish wb_out wooden_box_move -1

# A box falling on the ground: a thump and wood rattling to rest.
fx v_brown bf_thump trim 8 0.4 lowpass 220 fade q 0.002 0.4 0.35
gen bf_tone 0.3 sine 70-45 : fade q 0.002 0.3 0.28
fx v_pink bf_rattle trim 8 0.6 bandpass 1500 1q tremolo 28 95 fade p 0.01 0.6 0.5 gain -5
delayed bf_rattle_d bf_rattle 0.06
mixv bf_mix 1 bf_thump 0.8 bf_tone 0.6 bf_rattle_d
fx bf_mix bf_out reverb 25 pad 0 0.2
finish bf_out box_fall -1

# The metal box, locked: the lid tugged against its hasp, twice.
ring ml_ring 0.3 620 1580 2760
tick ml_tick 4 0.015 1500
mixv ml_hit 0.7 ml_ring 1 ml_tick
delayed ml_hit2 ml_hit 0.18
mixv ml_mix 1 ml_hit 0.8 ml_hit2
fx ml_mix ml_out reverb 20 pad 0 0.2
finish ml_out metal_box_locked -2

# The metal box forced with the crowbar: strain, the hasp snapping, the lid.
gen mo_strain 0.7 sawtooth 160-210 : bandpass 900 2q tremolo 31 70 fade t 0.2 0.7 0.05 gain -4
tick mo_snap 5 0.04 600
ring mo_ring 0.8 510 1310 2330
delayed mo_snap_d mo_snap 0.7
delayed mo_ring_d mo_ring 0.7
mixv mo_mix 0.8 mo_strain 1 mo_snap_d 0.8 mo_ring_d
fx mo_mix mo_out overdrive 4 reverb 30 50 60 pad 0 0.2
finish mo_out metal_box_open -1

# --- Locks -------------------------------------------------------------------
# The code lock box opening: tumblers clicking home, the catch, the lid.
tick lb_t1 6 0.01 3000
tick lb_t2 6.5 0.012 2500
delayed lb_t2d lb_t2 0.09
delayed lb_t1d lb_t1 0.17
gen lb_catch 0.12 sine 300-200 : fade q 0.002 0.12 0.1
delayed lb_catch_d lb_catch 0.3
gen lb_lid 0.5 sawtooth 520-470 : bandpass 1300 3q tremolo 40 80 fade h 0.05 0.5 0.2 gain -10
delayed lb_lid_d lb_lid 0.4
mixv lb_mix 0.9 lb_t1 0.8 lb_t2d 0.9 lb_t1d 1 lb_catch_d 0.6 lb_lid_d
fx lb_mix lb_out reverb 20 pad 0 0.2
finish lb_out lock_box_open -2

# The chest's padlock refusing: a heavy rattle against the shackle.
ring kl_ring 0.25 440 1130 1980
tick kl_tick 7 0.02 1200
mixv kl_one 0.8 kl_ring 1 kl_tick
delayed kl_two kl_one 0.11
delayed kl_three kl_one 0.2
mixv kl_mix 1 kl_one 0.8 kl_two 0.6 kl_three
fx kl_mix kl_out reverb 25 pad 0 0.2
finish kl_out chest_locked -2

# The chest opening with the seven keys: the lock turning, a clunk, a long
# heavy lid creak.
tick ko_turn 8 0.03 1800
gen ko_clunk 0.25 sine 110-70 : fade q 0.002 0.25 0.22
gen ko_lid 1.6 square 14-30 0 0 4 : highpass 60 equalizer 500 8q 14 equalizer 1100 10q 12 lowpass 4000 fade h 0.1 1.6 0.4
delayed ko_clunk_d ko_clunk 0.1
delayed ko_lid_d ko_lid 0.4
mixv ko_mix 0.8 ko_turn 1 ko_clunk_d 0.8 ko_lid_d
fx ko_mix ko_out reverb 45 50 70 pad 0 0.3
finish ko_out chest_open -1

# --- Map and menu ------------------------------------------------------------
# Paper unfolded, and folded away.
fx v_white mp_rustle trim 9 0.55 highpass 1800 lowpass 8000 tremolo 21 90 fade h 0.05 0.55 0.2
fx v_pink mp_body trim 9 0.55 bandpass 700 1q tremolo 13 80 fade h 0.05 0.55 0.2 gain -6
mixv mp_open 1 mp_rustle 0.7 mp_body
finish mp_open map_open -3
fx v_white mc_rustle trim 10 0.35 highpass 1800 lowpass 7000 tremolo 27 90 fade h 0.02 0.35 0.15
gen mc_flap 0.06 sine 160-90 : fade q 0.002 0.06 0.05
delayed mc_flap_d mc_flap 0.28
mixv mc_close 1 mc_rustle 0.8 mc_flap_d
finish mc_close map_close -3

# The menu's button: a dull wooden tick in a large dark room.
tick mb_tick 11 0.012 1200
gen mb_body 0.07 sine 220-160 : fade q 0.002 0.07 0.06
mixv mb_mix 1 mb_tick 0.8 mb_body
fx mb_mix mb_out lowpass 5000 reverb 50 60 100 pad 0 0.25
finish mb_out menu_click -3
