// The record's captions: while a recording plays its words stand on the
// screen, taken from the recordings list by the clip the source plays; the
// setting turns them off; a list that cannot be read is reported once, naming
// the file, and the recording plays on without words.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/RecordingCaption.h"
#include "platform/app/app_services.h"
#include "platform/audio/components.h"
#include "platform/ui/ui.h"
#include "tools/scenes/scene_world.h"
#include "tests/support/world_helpers.h"

using namespace scene_checks;

namespace {

// Two recordings sharing one caption line, as the record's four do.
std::string caption_scene(const std::string& words_file = "") {
  // Left out altogether when no file is named, so the component falls back on its own default
  // list. Otherwise the piece starts with a comma because it is spliced in after captionHolder:
  // "/tmp/a.json" adds , "wordsFile": "/tmp/a.json". The path goes in unescaped, so it must hold
  // no quotes or backslashes.
  std::string file = words_file.empty() ? "" : ", \"wordsFile\": \"" + words_file + "\"";
  // The holder starts inactive and neither source plays on awake, so a visible caption can only
  // follow from a test calling play(). Both caption components point at the same holder and text,
  // which lets a test catch the silent one disturbing the other's words.
  return R"({"scene": "CaptionTest", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Caption", "active": false, "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}],
       "children": [{"name": "Words", "components": [{"type": "Text"}]}]}]},
    {"name": "Recording3", "components": [{"type": "AudioSource", "clip": "assets/sounds/recording_3.ogg", "play_on_awake": false}]},
    {"name": "Recording4", "components": [{"type": "AudioSource", "clip": "assets/sounds/recording_4.ogg", "play_on_awake": false}]},
    {"name": "Caption3", "components": [{"type": "RecordingCaption", "recording": "Recording3",
      "caption": "Canvas/Caption/Words", "captionHolder": "Canvas/Caption")" + file + R"(}]},
    {"name": "Caption4", "components": [{"type": "RecordingCaption", "recording": "Recording4",
      "caption": "Canvas/Caption/Words", "captionHolder": "Canvas/Caption")" + file + R"(}]}]})";
}

// Recordings are numbered from 1 and the array from 0, so words_of(4) reads entry 3. The path is
// relative: the tests must run from the directory that holds assets/.
std::string words_of(int number) {
  std::ifstream in("assets/sounds/recordings.json");
  return nlohmann::json::parse(in)["recordings"][number - 1]["text"].get<std::string>();
}

// Dereferences without a check, so the path must name an object that carries an AudioSource.
nw::AudioSource& source(SceneWorld& s, const char* path) { return *s.at(path)->get_component<nw::AudioSource>(); }

}  // namespace

TEST(RecordingCaption, WhileARecordingPlaysItsWordsStandOnTheScreen) {
  SceneWorld s;
  ASSERT_TRUE(nw::test::load_scene_text(s.w, caption_scene()));
  s.step(0.2);
  nw::GameObject* caption = s.at("Canvas/Caption");
  EXPECT_FALSE(caption->active_self());
  source(s, "Recording4").play();
  s.step(0.1);
  ASSERT_TRUE(caption->active_self());
  EXPECT_EQ(s.at("Canvas/Caption/Words")->get_component<nw::Text>()->text, words_of(4));
  // The other recording's caption, silent, leaves the shared line alone.
  s.step(1.0);
  EXPECT_TRUE(caption->active_self());
  // When the recording has ended, the words go.
  float length = source(s, "Recording4").clip->length();
  // 1.1 s have been stepped since play(), so a further full length ends well past the clip's last
  // sample.
  s.step(length);
  EXPECT_FALSE(caption->active_self());
  EXPECT_TRUE(s.complaints().empty());
}

TEST(RecordingCaption, HidingTheRecordTakesTheWordsAway) {
  SceneWorld s;
  ASSERT_TRUE(nw::test::load_scene_text(s.w, caption_scene()));
  source(s, "Recording3").play();
  s.step(0.5);
  ASSERT_TRUE(s.at("Canvas/Caption")->active_self());
  EXPECT_EQ(s.at("Canvas/Caption/Words")->get_component<nw::Text>()->text, words_of(3));
  // The source is never stopped by hand and has played only half a second; deactivating its object
  // alone must clear the words.
  s.at("Recording3")->set_active(false);
  s.step(0.1);
  EXPECT_FALSE(s.at("Canvas/Caption")->active_self());
}

TEST(RecordingCaption, TheSubtitlesSettingTurnsThemOff) {
  SceneWorld s;
  nw::Settings settings;
  ASSERT_TRUE(settings.set("game.subtitles", false));
  // Configured before the scene loads, so the setting already holds when the caption components
  // start.
  nw::app(s.w).configure(settings);
  ASSERT_TRUE(nw::test::load_scene_text(s.w, caption_scene()));
  source(s, "Recording3").play();
  s.step(1.0);
  // Shows that the caption is hidden by the setting and not because the recording fell silent.
  EXPECT_TRUE(source(s, "Recording3").is_playing());
  EXPECT_FALSE(s.at("Canvas/Caption")->active_self());
}

TEST(RecordingCaption, AListThatCannotBeReadIsReportedOnceAndTheRecordingPlaysOn) {
  // The process id keeps test processes running at the same time out of each other's files.
  std::string dir = (std::filesystem::temp_directory_path() / ("nw_captions_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    const char* contents;  // nullptr: the file is not there
    const char* complaint;
  };
  // The third list is valid JSON but covers only recording_1.ogg, while the scene plays
  // recording_3.ogg.
  const Case cases[] = {
      {"missing.json", nullptr, "cannot open"},
      {"broken.json", "{\"recordings\": [", "is not valid JSON"},
      {"other.json", R"({"recordings": [{"number": 1, "file": "recording_1.ogg", "text": "one"}]})",
       "has no words for the clip \"assets/sounds/recording_3.ogg\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = dir + "/" + c.name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // scene loads.
    if (c.contents) std::ofstream(file) << c.contents;
    SceneWorld s;
    ASSERT_TRUE(nw::test::load_scene_text(s.w, caption_scene(file)));
    source(s, "Recording3").play();
    s.step(2.0);
    EXPECT_TRUE(source(s, "Recording3").is_playing());
    EXPECT_FALSE(s.at("Canvas/Caption")->active_self());
    auto said = s.complaints();
    // Two seconds of play must yield one complaint, not one for each frame. Caption4 names the
    // same bad file but its recording is silent, so it must add nothing. Stopping here on a wrong
    // count also protects said[0] below.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(file), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(c.complaint), std::string::npos) << said[0];
  }
  std::filesystem::remove_all(dir);
}
