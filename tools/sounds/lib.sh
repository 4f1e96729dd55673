# Shared helpers for the sound recipes; sourced by generate.sh.
# Every recipe works on temporary WAVs in $WORK and ends with `finish`, which
# writes the mono Ogg Vorbis file into $OUT.

RATE=22050
# -R: repeatable noise, so regenerating gives the same files and no git churn.
SOX=(sox -R -V1)

# w NAME: path of a temporary WAV.
w() { echo "$WORK/$1.wav"; }

# gen NAME LENGTH SYNTH-ARGS... [: EFFECTS...]  — synthesise into a temporary WAV.
gen() {
  local name=$1 len=$2; shift 2
  local synth=() effects=()
  while [ $# -gt 0 ] && [ "$1" != ":" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  effects=("$@")
  "${SOX[@]}" -n -r $RATE -c 1 -b 16 "$(w "$name")" synth "$len" "${synth[@]}" "${effects[@]}"
}

# fx IN OUT EFFECTS...  — run effects from one temporary WAV into another.
fx() {
  local in=$1 out=$2; shift 2
  "${SOX[@]}" "$(w "$in")" -r $RATE -c 1 -b 16 "$(w "$out")" "$@"
}

# mix OUT IN... — layers the inputs (sox scales each by 1/n; finish normalises).
mix() {
  local out=$1; shift
  local ins=()
  for i in "$@"; do ins+=("$(w "$i")"); done
  "${SOX[@]}" -m "${ins[@]}" -b 16 "$(w "$out")"
}

# mixv OUT VOL1 IN1 VOL2 IN2 ... — layers with a volume for each input.
mixv() {
  local out=$1; shift
  local ins=()
  while [ $# -gt 0 ]; do ins+=(-v "$1" "$(w "$2")"); shift 2; done
  "${SOX[@]}" -m "${ins[@]}" -b 16 "$(w "$out")"
}

# join OUT IN... — one after the other.
join() {
  local out=$1; shift
  local ins=()
  for i in "$@"; do ins+=("$(w "$i")"); done
  "${SOX[@]}" "${ins[@]}" -b 16 "$(w "$out")"
}

# silence NAME SECONDS
silence() { "${SOX[@]}" -n -r $RATE -c 1 -b 16 "$(w "$1")" trim 0 "$2"; }

# delayed OUT IN SECONDS — IN, started SECONDS later (for layering with mix).
delayed() { fx "$2" "$1" pad "$3" 0; }

# loopable IN OUT LENGTH SEAM — makes a clip of LENGTH seconds that loops
# without a click: the audio past LENGTH is cross-faded into the start.
# IN must be at least LENGTH + SEAM long.
loopable() {
  local in=$1 out=$2 len=$3 seam=$4
  fx "$in" "${out}_body" trim "$seam" "$(echo "$len - $seam" | bc -l)"
  fx "$in" "${out}_tail" trim "$len" "$seam" fade t 0 "$seam" "$seam"
  fx "$in" "${out}_head" trim 0 "$seam" fade t "$seam"
  "${SOX[@]}" -m -v 1 "$(w "${out}_tail")" -v 1 "$(w "${out}_head")" -b 16 "$(w "${out}_seam")"
  join "$out" "${out}_body" "${out}_seam"
}

# finish IN FILE [PEAK_DB] [QUALITY] — normalise to PEAK_DB (default -1 dBFS)
# and write $OUT/FILE.ogg, mono, $RATE Hz.
finish() {
  local in=$1 file=$2 peak=${3:--1} quality=${4:-3}
  "${SOX[@]}" "$(w "$in")" -r $RATE -c 1 -C "$quality" "$OUT/$file.ogg" gain -n "$peak"
  MADE+=("$file.ogg")
}
