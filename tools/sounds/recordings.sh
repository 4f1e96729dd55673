# The four recordings on the record: a slow, low voice telling the lock box's
# code over the record's crackle. The words come from recordings.json, which
# the game also shows as the caption while the record plays, so the two can
# never disagree. The record plays for 8 seconds; each recording is laid out to
# end before that: a little crackle, the words (at most SPEECH_MAX seconds),
# then the crackle again.

SPEECH_MAX=6.0
LEAD_IN=0.5
TAIL=0.35
LIST="$OUT/recordings.json"

# The crackle bed, made the same way as the record player's loop.
if [ ! -f "$OUT/record_crackle.ogg" ]; then
  echo "recordings: $OUT/record_crackle.ogg is missing; run the devices group first" >&2
  exit 1
fi
"${SOX[@]}" "$OUT/record_crackle.ogg" -r $RATE -c 1 -b 16 "$(w rec_crackle)"

count=$(jq '.recordings | length' "$LIST")
for ((k = 0; k < count; k++)); do
  file=$(jq -r ".recordings[$k].file" "$LIST")
  text=$(jq -r ".recordings[$k].text" "$LIST")
  name=${file%.ogg}

  espeak-ng -v en+m3 -s 105 -p 18 -a 180 -w "$WORK/rec_raw.wav" "$text"
  # Trim the synthesiser's silence at both ends, then slow the delivery only
  # if it fits: a voice squeezed to fit would sound rushed, not ominous.
  "${SOX[@]}" "$WORK/rec_raw.wav" -r $RATE -c 1 -b 16 "$(w rec_trim)" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
  len=$(soxi -D "$(w rec_trim)")
  tempo=$(echo "$len / $SPEECH_MAX" | bc -l)
  if [ "$(echo "$tempo > 1" | bc)" -eq 1 ]; then
    fx rec_trim rec_fit tempo -s "$tempo"
  else
    fx rec_trim rec_fit
  fi
  # An old record: deeper, narrow-band, in a room.
  fx rec_fit rec_voice pitch -250 highpass 250 lowpass 3400 equalizer 1200 1q 4 \
    overdrive 3 reverb 30 50 50 gain -n -2 pad "$LEAD_IN" "$TAIL"
  voice_len=$(soxi -D "$(w rec_voice)")
  fx rec_crackle rec_bed trim 0 "$voice_len" fade t 0.05 "$voice_len" 0.2 gain -14
  mixv rec_mix 1 rec_voice 1 rec_bed
  finish rec_mix "$name" -1
done
