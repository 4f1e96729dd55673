/*
 * Shows the words of a recording while it plays and takes them down when it stops. Each update
 * works out whether the caption is wanted and touches the shared caption line only when that
 * differs from showing. The words are read from the JSON list on the first update that finds the
 * recording playing, then kept in words_.
 */
#include "game/RecordingCaption.h"

#include <filesystem>
#include <fstream>

#include "platform/app/app_services.h"

NW_REGISTER_SCRIPT(RecordingCaption)

void RecordingCaption::describe(nw::Describe& d) {
  d.field("recording", recording).field("caption", caption).field("captionHolder", captionHolder);
  d.field("wordsFile", wordsFile).field("showing", showing);
}

// Matches on the bare file name, so "some/folder/a.wav" finds the entry whose file is "a.wav". The
// first entry that has this name and a text string wins.
std::string RecordingCaption::words_for(const nlohmann::json& list, const std::string& clipFile) {
  std::string name = std::filesystem::path(clipFile).filename().string();
  if (!list.is_object() || !list.contains("recordings") || !list["recordings"].is_array()) return {};
  for (const auto& r : list["recordings"])
    if (r.is_object() && r.value("file", "") == name && r.contains("text") && r["text"].is_string())
      return r["text"].get<std::string>();
  return {};
}

// Sets loaded_ before anything can fail, so a missing or broken list is reported once and not
// retried every frame.
void RecordingCaption::load_words() {
  // Looked up once, when the record first plays: the clip is the scene's and does not change.
  loaded_ = true;
  std::string clip = recording->clip.path();
  std::string full = world().assets().resolve(wordsFile);
  std::ifstream in(full);
  if (!in) {
    world().log().warning("RecordingCaption on \"" + game_object().path() + "\": cannot open " + wordsFile +
                          "; the recording plays without a caption");
    return;
  }
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
  // next test catches.
  nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  if (list.is_discarded()) {
    world().log().warning("RecordingCaption on \"" + game_object().path() + "\": " + wordsFile +
                          " is not valid JSON; the recording plays without a caption");
    return;
  }
  words_ = words_for(list, clip);
  if (words_.empty())
    world().log().warning("RecordingCaption on \"" + game_object().path() + "\": " + wordsFile +
                          " has no words for the clip \"" + clip + "\"; the recording plays without a caption");
}

void RecordingCaption::update() {
  bool playing = recording->is_active_and_enabled() && recording->is_playing();
  if (playing && !loaded_) load_words();
  // The setting is read on every update while there are words to show, so switching subtitles off
  // in the middle of a recording hides the caption at the next update.
  bool wanted = playing && !words_.empty() && nw::app(world()).settings().get_bool("game.subtitles");
  if (wanted && !showing) {
    caption->text = words_;
    captionHolder->set_active(true);
    showing = true;
  } else if (!wanted && showing) {
    // Only the caption that put the words up takes them down: the four
    // recordings share one caption line.
    showing = false;
    captionHolder->set_active(false);
  }
}

// No update would take the words down once this script is disabled. Clearing showing lets the
// caption come up again if the script is enabled while the recording still plays.
void RecordingCaption::on_disable() {
  if (showing && captionHolder) captionHolder->set_active(false);
  showing = false;
}
