# Doors, the car door, the floor hatch, and a door smashed in.

gen d_white 12 whitenoise
gen d_pink 12 pinknoise
gen d_brown 12 brownnoise

# creak OUT LENGTH FROM-HZ TO-HZ RATE-FROM RATE-TO — a hinge's stick-slip: a
# train of pulses whose rate wanders, rung through the wood's resonances.
creak() {
  local out=$1 len=$2 from=$3 to=$4
  gen "${out}_pulses" "$len" square "$5-$6" 0 0 4 : highpass 60
  gen "${out}_tone" "$len" sawtooth "$from-$to" : bandpass 1200 3q tremolo 9 40
  fx "${out}_pulses" "${out}_rung" equalizer 700 8q 14 equalizer 1500 10q 12 equalizer 2600 10q 8 lowpass 5000
  mixv "${out}_mix" 1 "${out}_rung" 0.25 "${out}_tone"
  fx "${out}_mix" "$out" fade h 0.08 "$len" 0.3
}

thud() {  # thud OUT LENGTH LOWPASS
  fx d_brown "${1}_n" trim 1 "$2" lowpass "$3" fade q 0.002 "$2" "$(echo "$2 * 0.85" | bc -l)"
  gen "${1}_t" "$2" sine 75-40 : fade q 0.002 "$2" "$(echo "$2 * 0.9" | bc -l)"
  mixv "$1" 1 "${1}_n" 0.8 "${1}_t"
}

click() {  # click OUT AT — a latch's metal click
  fx d_white "${1}_a" trim "$2" 0.025 highpass 2000 lowpass 8000 fade q 0.001 0.025 0.02
  fx d_white "${1}_b" trim "$(echo "$2 + 0.5" | bc -l)" 0.02 bandpass 3500 2q fade q 0.001 0.02 0.015
  delayed "${1}_bd" "${1}_b" 0.045
  mixv "$1" 1 "${1}_a" 0.7 "${1}_bd"
}

# An old wooden door swinging open: the latch, then a long creak.
click do_latch 1
creak do_creak 1.7 340 270 22 55
delayed do_creak_d do_creak 0.08
mixv do_mix 0.7 do_latch 1 do_creak_d
fx do_mix do_out reverb 40 50 70
finish do_out door_open -2

# Swinging shut: a shorter creak into a slam and the latch.
creak dc_creak 0.6 300 360 40 25
thud dc_thud 0.45 300
click dc_latch 2
delayed dc_thud_d dc_thud 0.55
delayed dc_latch_d dc_latch 0.58
mixv dc_mix 0.6 dc_creak 1 dc_thud_d 0.5 dc_latch_d
fx dc_mix dc_out reverb 45 50 70
finish dc_out door_close -1

# The heavy cellar-style door (the OH doors) closing: deeper, a wooden boom.
creak cc_creak 0.9 200 160 18 30
thud cc_thud 0.7 180
delayed cc_thud_d cc_thud 0.8
mixv cc_mix 0.7 cc_creak 1 cc_thud_d
fx cc_mix cc_out reverb 60 40 90 pad 0 0.4
finish cc_out cellar_door_close -1

# A car door: the handle, a stiff pop, and the door swinging on dry hinges.
click cd_handle 3
fx d_brown cd_pop trim 3 0.12 lowpass 500 highpass 60 fade q 0.002 0.12 0.1
gen cd_metal 0.5 sine 420 : synth 0.5 sine mix 643 : synth 0.5 sine mix 1187 : fade q 0.002 0.5 0.48 gain -10
creak cd_hinge 0.7 600 520 30 45
delayed cd_pop_d cd_pop 0.1
delayed cd_metal_d cd_metal 0.1
delayed cd_hinge_d cd_hinge 0.2
mixv cd_mix 0.8 cd_handle 1 cd_pop_d 0.4 cd_metal_d 0.5 cd_hinge_d
fx cd_mix cd_out reverb 15 60 30 pad 0 0.2
finish cd_out car_door_open -2

# The floor hatch heaved up: a long strained creak, dust, the lid falling open.
creak fh_creak 1.6 180 240 12 30
fx d_pink fh_dust trim 4 1.2 highpass 3000 fade h 0.3 1.2 0.6 gain -14
thud fh_thud 0.6 250
delayed fh_dust_d fh_dust 0.3
delayed fh_thud_d fh_thud 1.55
mixv fh_mix 1 fh_creak 0.5 fh_dust_d 1 fh_thud_d
fx fh_mix fh_out reverb 50 50 80 pad 0 0.3
finish fh_out floor_hatch_open -1

# A door smashed in by the maniac: the hit, splintering wood, debris.
thud ds_hit 0.5 400
fx d_white ds_crack trim 6 0.4 highpass 800 overdrive 20 fade p 0.002 0.4 0.35
fx d_pink ds_debris trim 7 1.0 bandpass 1800 0.8q tremolo 19 90 fade q 0.01 1.0 0.8 gain -6
delayed ds_crack_d ds_crack 0.02
delayed ds_debris_d ds_debris 0.15
mixv ds_mix 1 ds_hit 0.8 ds_crack_d 0.6 ds_debris_d
fx ds_mix ds_out overdrive 6 reverb 50 50 80 pad 0 0.3
finish ds_out door_smash -1
