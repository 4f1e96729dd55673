// Subtitles for the record. While a recording plays, its words stand at the
// bottom of the screen, so the lock box's code can be read as well as heard
// (a phone held with the sound off, a player who cannot hear it). The words
// come from the recordings list (assets/sounds/recordings.json), matched to the
// clip the recording's source actually plays, so the caption can never tell a
// different code from the voice. The setting game.subtitles turns them off.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

class RecordingCaption : public nw::Behaviour {
  NW_TYPE(RecordingCaption, nw::Behaviour)

  nw::Ref<nw::AudioSource> recording;      // the recording's source (hidden until the record plays)
  nw::Ref<nw::Text> caption;                // the text that shows the words
  nw::Ref<nw::GameObject> captionHolder;    // shown while the words stand: the caption with its backing
  std::string wordsFile = "assets/sounds/recordings.json";
  bool showing = false;                     // this caption is the one on screen

  void describe(nw::Describe& d) override;
  void update() override;
  void on_disable() override;

  // The words that a recordings list gives the clip file `clipFile` (a path or a
  // bare file name); empty when the list has no such recording.
  static std::string words_for(const nlohmann::json& list, const std::string& clipFile);

 private:
  void load_words();
  bool loaded_ = false;
  std::string words_;
};
