# Footsteps of the player on each kind of ground, four variants each (the
# footstep script picks one at random per step), and the maniac's step loops.

# Noise beds to cut steps from: each variant takes its own stretch, so with
# repeatable noise the variants still differ.
gen bed_white 20 whitenoise
gen bed_pink 20 pinknoise
gen bed_brown 20 brownnoise

# cut OUT BED OFFSET LENGTH EFFECTS...
cut() { local out=$1 bed=$2 at=$3 len=$4; shift 4; fx "$bed" "$out" trim "$at" "$len" "$@"; }

footstep_grass() {
  local i=$1 at=$2 tone=$3
  # Heel then toe: two crunches of dry grass and leaf litter, 60-90 ms apart.
  cut g_heel bed_pink "$at" 0.16 highpass 500 lowpass $((3500 + tone)) fade q 0.004 0.16 0.13
  cut g_toe bed_white "$at" 0.12 bandpass $((2200 + tone)) 1.5q fade q 0.003 0.12 0.1 gain -6
  delayed g_toe_d g_toe "0.0$((6 + i))"
  cut g_thud bed_brown "$at" 0.1 lowpass 250 fade q 0.002 0.1 0.08
  mixv g_step 1 g_heel 0.7 g_toe_d 0.8 g_thud
  fx g_step g_out reverb 10 50 30 pad 0 0.05
  finish g_out "footstep_grass_$i" -3
}

footstep_wood() {
  local i=$1 at=$2 pitch=$3
  # A hollow board: a low resonant knock, a short click, sometimes a creak.
  gen w_knock 0.18 sine "$((95 + pitch))-$((60 + pitch))" : fade q 0.002 0.18 0.16
  cut w_body bed_brown "$at" 0.15 lowpass 900 highpass 80 fade q 0.002 0.15 0.13
  cut w_click bed_white "$at" 0.03 highpass 1500 lowpass 6000 fade q 0.001 0.03 0.025 gain -8
  local layers=(1 w_knock 0.8 w_body 0.6 w_click)
  if [ $((i % 2)) -eq 0 ]; then
    # An old floorboard gives a little under the weight.
    gen w_creak 0.35 sawtooth "$((290 + pitch))-$((250 + pitch))" : bandpass 1100 4q tremolo 38 80 fade h 0.05 0.35 0.15 gain -14
    delayed w_creak_d w_creak 0.05
    layers+=(0.5 w_creak_d)
  fi
  mixv w_step "${layers[@]}"
  fx w_step w_out reverb 20 50 40 pad 0 0.08
  finish w_out "footstep_wood_$i" -3
}

footstep_concrete() {
  local i=$1 at=$2 tone=$3
  # A hard heel strike and a gritty scuff, in a bare room.
  cut c_hit bed_white "$at" 0.05 highpass 700 lowpass $((5000 + tone)) fade q 0.001 0.05 0.045
  cut c_scuff bed_pink "$at" 0.2 bandpass $((3000 + tone)) 1q fade h 0.02 0.2 0.16 gain -10
  delayed c_scuff_d c_scuff 0.03
  cut c_low bed_brown "$at" 0.06 lowpass 300 fade q 0.001 0.06 0.05
  mixv c_step 1 c_hit 0.6 c_scuff_d 0.7 c_low
  fx c_step c_out reverb 35 40 60 20 pad 0 0.15
  finish c_out "footstep_concrete_$i" -3
}

footstep_water() {
  local i=$1 at=$2 tone=$3
  # A foot going into shallow water: the splash, then drops and a bubble.
  cut s_splash bed_white "$at" 0.35 bandpass $((1100 + tone)) 0.7q fade p 0.01 0.35 0.3
  cut s_slosh bed_brown "$at" 0.4 lowpass 600 fade h 0.05 0.4 0.3
  gen s_bubble 0.06 sine "$((500 + tone / 2))-$((1400 + tone))" : fade q 0.005 0.06 0.03 gain -12
  delayed s_bubble_d s_bubble 0.18
  mixv s_step 1 s_splash 0.8 s_slosh 0.5 s_bubble_d
  fx s_step s_out reverb 15 pad 0 0.05
  finish s_out "footstep_water_$i" -3
}

for i in 1 2 3 4; do
  at=$((i * 3))
  footstep_grass "$i" "$at" $((i * 300 - 600))
  footstep_wood "$i" "$at" $((i * 7 - 14))
  footstep_concrete "$i" "$at" $((i * 400 - 800))
  footstep_water "$i" "$at" $((i * 120 - 240))
done

# The maniac's steps, looped by his audio source: heavy, dragging boots.
maniac_steps() {
  local file=$1 period=$2
  cut m_thud bed_brown 5 0.22 lowpass 200 fade q 0.003 0.22 0.18
  cut m_scrape bed_pink 7 0.3 bandpass 1400 1q fade h 0.08 0.3 0.15 gain -9
  delayed m_scrape_d m_scrape 0.08
  mixv m_one 1 m_thud 0.6 m_scrape_d
  local gap
  gap=$(echo "$period - 0.38" | bc -l)
  fx m_one m_left pad 0 "$gap"
  fx m_one m_right pitch -80 gain -2 pad 0 "$gap"
  join m_pair m_left m_right m_left m_right
  fx m_pair m_out reverb 30 50 50
  # The reverb tail rings past the loop end; fold it back into the start.
  fx m_out m_loopsrc pad 0 0.3
  loopable m_loopsrc m_loop "$(echo "$period * 4" | bc -l)" 0.2
  finish m_loop "$file" -2
}
maniac_steps maniac_steps_walk 0.75
maniac_steps maniac_steps_chase 0.42
