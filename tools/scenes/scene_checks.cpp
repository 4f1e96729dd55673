/*
 * Inspects a loaded scene and returns its faults as lines of text; an empty list means the checks
 * passed. The vocabulary checks compare the scene with tables of what scripts expect: targets of
 * references, names, tags, clips and starting states. A separate pass looks for empty references
 * in general, and the last one tests on the navigation mesh whether places, items and trigger
 * volumes can be got to on foot. That last pass plays clips and steps the world, so it must come
 * after the checks that want objects still hidden as at the start. Failures are collected rather
 * than stopping at the first.
 */
#include "tools/scenes/scene_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "platform/anim/anim.h"
#include "platform/audio/components.h"
#include "platform/nav/components.h"
#include "platform/physics/components.h"

namespace scene_checks {

namespace {

using Failures = std::vector<std::string>;

// The comparison is exact, case included, so "Walk" and "walk" are two different clips.
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

std::string join(const std::vector<std::string>& v) {
  std::string out;
  for (auto& s : v) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// What a reference must lead to: components on the target and clips its
// Animation must hold.
struct Needs {
  // The target must carry all of these, not just one; an empty list asks for no component.
  std::vector<std::string> components;
  // Clip names the target itself must offer. With both lists empty, the reference still has to
  // lead to some object.
  std::vector<std::string> clips;
};

// script type -> field -> what the field's target must carry. Taken from the
// scripts' data models: a script that calls `momHitPlayer` on the object in
// `mom` needs the maniac's AIfollow there, one that plays "Skiva" on `skiva`
// needs that clip on it, and so on.
const std::map<std::string, std::map<std::string, Needs>>& level_reference_table() {
  // Built once, on the first call, and shared afterwards. An entry reads as type, then field, then
  // the pair of components and clips: `skiva` on OpenDoor must lead to an object that has an
  // Animation with the clip "Skiva". Entries with two empty lists check only that the field is
  // filled. A type listed here must also be present in the level, because the caller asks for
  // that.
  static const std::map<std::string, std::map<std::string, Needs>> t = {
      {"OpenDoor",
       {{"Cam", {{"Camera"}, {}}},
        {"keyCountHolder", {{"CountKeys"}, {}}},
        {"soundholder", {{"soundEffects"}, {}}},
        {"skiva", {{"Animation"}, {"Skiva"}}},
        {"skivArm", {{"Animation"}, {"skivarm"}}},
        {"skivaSound", {{}, {}}},
        {"generatorSound", {{"AudioSource"}, {}}},
        {"GolvLucka", {{"Animation", "Collider"}, {"Golvlucka"}}},
        {"textKistLock", {{"TextInactivate"}, {}}},
        {"skivespelarText", {{"TextInactivate"}, {}}},
        {"generatorText", {{"TextInactivate"}, {}}},
        {"need7KeaysText", {{"TextInactivate"}, {}}},
        {"endTrigger", {{"TriggerEndScene", "Collider"}, {}}},
        {"BoxLockCode", {{"LockBoxCodeHolder"}, {}}},
        {"bensindunkPicture", {{"Image"}, {}}},
        {"keyPanel", {{}, {}}},
        {"joystick", {{"NewJoystickScript"}, {}}},
        {"mapButton", {{"pressMapButton"}, {}}},
        {"optionButton", {{"PressOptionButton"}, {}}}}},
      {"PickUpObject",
       {{"Cam", {{"Camera"}, {}}},
        {"keyCountHolder", {{"CountKeys"}, {}}},
        {"keyCountHolderParent", {{}, {}}},
        {"bensindunkHolder", {{"OpenDoor"}, {}}},
        {"itsLockedText", {{"TextInactivate"}, {}}},
        {"crowBarPicture", {{"Image"}, {}}},
        {"bensinDunkPicture", {{"Image"}, {}}}}},
      {"PlayerHealth",
       {{"mom", {{"AIfollow"}, {}}},
        {"MomMonsterHand", {{}, {}}},
        {"playerHead", {{"Camera"}, {}}},
        {"stopWalk", {{"CharacterController", "FPSControllerNEW"}, {}}},
        {"playerFootsteps", {{"Footsteps", "AudioSource"}, {}}},
        {"animationHolder", {{"Animation"}, {"HeadBobAnimation", "PlayerDie"}}},
        {"momAnimHolder", {{"Animation"}, {"idle"}}},
        {"inGameMusicHolder", {{"PlayMusic", "AudioSource"}, {}}},
        {"huntingMusicHolder", {{"FadeHuntMusic", "AudioSource"}, {}}},
        {"screenSoundHolder", {{"FadeSound", "AudioSource"}, {}}},
        {"gameController", {{"FetchAds"}, {}}},
        {"gameOverText", {{}, {}}},
        {"joystickMovement", {{}, {}}},
        {"swipeMovement", {{"TouchPad"}, {}}},
        {"mapButton", {{}, {}}},
        {"OptionButton", {{}, {}}}}},
      {"FPSControllerNEW",
       {{"joystick", {{"NewJoystickScript"}, {}}},
        {"footstepScriptHolder", {{"Footsteps", "AudioSource"}, {}}},
        {"headBobAnimHolder", {{"Animation"}, {"HeadBobAnimation"}}},
        {"checkGround", {{}, {}}}}},
      {"Footsteps", {{"headBob", {{"Animation"}, {"HeadBobAnimation"}}}}},
      {"CameraFollowExample",
       {{"RotateJoystick", {{"TouchPad"}, {}}},
        {"player", {{"CharacterController"}, {}}},
        {"playerHead", {{"Camera"}, {}}},
        {"senseHolder", {{"saveSensitivityData"}, {}}}}},
      {"WhenScenStarts",
       {{"savedValue", {{"saveSensitivityData"}, {}}},
        {"vethra", {{"NPCMovement"}, {}}},
        {"mom", {{"AIfollow"}, {}}},
        {"playerHealth", {{"PlayerHealth"}, {}}},
        {"joystick", {{"NewJoystickScript"}, {}}},
        {"swipe", {{"TouchPad"}, {}}},
        {"optionButton", {{"PressOptionButton"}, {}}},
        {"mapButton", {{"pressMapButton"}, {}}}}},
      {"AIfollow",
       {{"animationHolder", {{"Animation"}, {"Walk", "walk", "idle", "attack"}}},
        {"monsterHeadAnim", {{"Animation"}, {"ManiacHeadAnim"}}},
        {"BreathingSoundHolder", {{"monsterBreathing", "AudioSource"}, {}}},
        {"screamSoundHolder", {{"maniacScream", "AudioSource"}, {}}},
        {"yellowRay2", {{}, {}}},
        {"maniacHandSmash", {{}, {}}}}},
      {"EnemyEye", {{"seePlayerAlarm", {{"AIfollow"}, {}}}}},
      {"maniacScream", {{"mom", {{"AIfollow"}, {}}}}},
      {"MomTeleport", {{"mom", {{"AIfollow"}, {}}}, {"teleportPoint", {{}, {}}}}},
      {"TriggerArea1", {{"Mom", {{"AIfollow"}, {}}}, {"thisParent", {{"Collider"}, {}}}}},
      {"TriggerArea2", {{"mom", {{"AIfollow"}, {}}}, {"thisParent", {{"Collider"}, {}}}}},
      {"TriggerArea3", {{"mom", {{"AIfollow"}, {}}}, {"thisParent", {{"Collider"}, {}}}}},
      {"TriggerArea4", {{"Mom", {{"AIfollow"}, {}}}, {"thisParent", {{"Collider"}, {}}}}},
      {"NPCMovement",
       {{"targetSeePoint", {{}, {}}}, {"targetHightPoint", {{}, {}}}, {"vethraEyes", {{}, {}}},
        {"vethraRight", {{}, {}}}, {"vethraLeft", {{}, {}}}}},
      {"TriggerEndScene",
       {{"endCamera", {{"Camera"}, {}}},
        {"eyestartHolder", {{"startEndScene1"}, {}}},
        {"player", {{"PlayerHealth"}, {}}},
        {"vethra", {{"NPCMovement"}, {}}},
        {"mom", {{"AIfollow"}, {}}}}},
      {"startEndScene1",
       {{"gameController", {{"FetchAds"}, {}}},
        {"nosEyes", {{"Animation"}, {"NosEyes"}}},
        {"nosEyes2", {{"Animation"}, {"NosEyes2"}}},
        {"crickers", {{"PlayMusic", "AudioSource"}, {}}},
        {"allText", {{}, {}}}}},
      {"startEndScene", {{"blackScreenEnd", {{}, {}}}, {"theEndText", {{}, {}}}}},
      {"blackScreenStart",
       {{"mapButton", {{"pressMapButton"}, {}}}, {"optionButton", {{"PressOptionButton"}, {}}}, {"swipe", {{"TouchPad"}, {}}},
        {"blackScreen", {{}, {}}}}},
      {"LockBoxCodeHolder",
       {{"KodLockHolder", {{"LockBoxCodeHolder"}, {}}},
        {"BoxLock", {{"Animation", "Collider"}, {"LockBoxOpen"}}},
        {"whatRandomCode", {{"randomSkivLjud"}, {}}},
        {"soundeffectsHolder", {{"soundEffects"}, {}}},
        {"nosHead", {{"Animation", "MomHead"}, {"NosHead"}}},
        {"nosHeadTrigger", {{"triggerNosHead", "Collider"}, {}}}}},
      {"CloseButton", {{"lockerPanel", {{"LockBoxCodeHolder"}, {}}}}},
      {"openLockBox", {{"lockCode", {{"LockBoxCodeHolder"}, {}}}, {"pushHand", {{"openLockBox"}, {}}}}},
      {"StartaGeneratorn",
       {{"FuelTankHolder", {{"OpenDoor"}, {}}},
        {"generatorOnHolder", {{"OpenDoor"}, {}}},
        {"soundHolder", {{"generatorSound", "AudioSource"}, {}}},
        {"text", {{"TextInactivate"}, {}}},
        {"pushHand", {{"StartaGeneratorn"}, {}}},
        {"Trigger", {{"TriggerGenerator", "Collider"}, {}}}}},
      {"StartaSkivan",
       {{"generatorActive", {{"OpenDoor"}, {}}}, {"soundholder", {{"soundEffects"}, {}}}, {"text", {{"TextInactivate"}, {}}}}},
      {"OpenMetalBox",
       {{"metalBox", {{"Animation", "Collider"}, {"MetalBox"}}},
        {"crowBarHolder", {{"PickUpObject"}, {}}},
        {"metalBoxTrigger", {{"TriggerMetalBox", "Collider"}, {}}},
        {"soundHolder", {{"soundEffects"}, {}}},
        {"text", {{"TextInactivate"}, {}}},
        {"pushHand", {{"OpenMetalBox"}, {}}}}},
      {"PushWoodenBox",
       {{"woodenBox", {{"Animation", "Collider"}, {"WoodenBox"}}},
        {"boxTrigger", {{"TriggerWoodenBox", "Collider"}, {}}},
        {"golvlucka", {{"Animation"}, {"Golvlucka"}}},
        {"soundHolder", {{"soundEffects"}, {}}},
        {"pushHand", {{"PushWoodenBox"}, {}}}}},
      {"pressMapButton",
       {{"soundEffectsHolder", {{"soundEffects"}, {}}},
        {"footstepHolder", {{"Footsteps", "OpenDoor", "PickUpObject"}, {}}},
        {"keyCount", {{"CountKeys"}, {}}},
        {"map", {{}, {}}},
        {"joystick", {{"NewJoystickScript"}, {}}}}},
      {"CountKeys", {{"keyCounterParent", {{}, {}}}, {"keyPanel", {{"Image"}, {}}}}},
      {"ShouldHaveAMapTrigger", {{"text", {{"TextInactivate"}, {}}}}},
      {"triggerCloseDoor", {{"door", {{"Animation", "OpenCloseOldDoor"}, {"doorCloseR"}}}, {"Nos", {{}, {}}}}},
      {"triggerNosHead",
       {{"nosHead", {{"Animation"}, {"NosHead"}}}, {"soundHolder", {{"soundEffects"}, {}}}, {"trigger", {{"Collider"}, {}}}}},
      {"TriggerMomFly", {{"momFly", {{}, {}}}}},
      {"TriggerBats", {{"bats", {{}, {}}}, {"triggerHolder", {{"Collider"}, {}}}}},
      {"MomHead", {{"momFaceScare", {{"Image"}, {}}}}},
      {"TriggerNightSoundHigh", {{"nightSoundHolder", {{"FadeNightSound", "AudioSource"}, {}}}}},
      {"TriggerNightSoundLow", {{"nightSoundHolder", {{"FadeNightSound", "AudioSource"}, {}}}}},
      {"triggerForestSound", {{"soundHolder", {{"AudioSource"}, {}}}}},
      {"PressBackButton", {{"audioStop", {{"StopAllSound"}, {}}}, {"quitGameMenu", {{"PressNoButton"}, {}}}}},
      {"PressNoButton", {{"audioStop", {{"StopAllSound"}, {}}}}},
      {"PressOptionButton", {{"optionMenu", {{}, {}}}}},
      {"AreYouSureYes", {{"savedValue", {{"saveSensitivityData"}, {}}}, {"gameController", {{"FetchAds"}, {}}}}},
      {"SensitivitySlider", {{"slider", {{"Slider"}, {}}}, {"savedValue", {{"saveSensitivityData"}, {}}}}},
      {"PressNoThanksButton", {{"player", {{"PlayerHealth"}, {}}}}},
      {"PressOkNetworkProblemButton", {{"networkProblemMenu", {{}, {}}}, {"OneMoreChanceMenu", {{}, {}}}}},
      {"FetchAds", {{"blackScreen", {{"Image"}, {}}}}},
      {"TriggerGenerator", {{"pushHand", {{"StartaGeneratorn"}, {}}}}},
      {"TriggerSkivspelare", {{"pushHand", {{"StartaSkivan"}, {}}}}},
      {"TriggerWoodenBox", {{"pushHand", {{"PushWoodenBox"}, {}}}}},
      {"TriggerKista", {{"pushHand", {{"OpenKista"}, {}}}}},
      {"TriggerMetalBox", {{"pushHand", {{}, {}}}}},
      {"RecordingCaption", {{"recording", {{"AudioSource"}, {}}}, {"caption", {{"Text"}, {}}}, {"captionHolder", {{}, {}}}}},
      {"WaterMovement", {{"waterSurface", {{"MeshRenderer"}, {}}}, {"pipeWater", {{"MeshRenderer"}, {}}}}},
  };
  return t;
}

const std::map<std::string, std::map<std::string, Needs>>& menu_reference_table() {
  // Same layout as the level's table, kept apart because a type listed in a table is required in
  // the scene it is checked against.
  static const std::map<std::string, std::map<std::string, Needs>> t = {
      {"ClickPlayButton", {{"Menu", {{}, {}}}, {"difficultyMenu", {{}, {}}}, {"ljudHolder", {{"soundEffectsMenu", "AudioSource"}, {}}}}},
      {"clickBackButton2", {{"Menu", {{}, {}}}, {"difficultyMenu", {{}, {}}}, {"ljudHolder", {{"soundEffectsMenu"}, {}}}}},
      {"ClickEasyButton", {{"difficultyButtons", {{}, {}}}, {"loadingText", {{"Text"}, {}}}, {"ljudHolder", {{"soundEffectsMenu"}, {}}}}},
      {"ClickMediumButton", {{"difficultyButtons", {{}, {}}}, {"loadingText", {{"Text"}, {}}}, {"ljudHolder", {{"soundEffectsMenu"}, {}}}}},
      {"ClickHardButton", {{"difficultyButtons", {{}, {}}}, {"loadingText", {{"Text"}, {}}}, {"ljudHolder", {{"soundEffectsMenu"}, {}}}}},
      {"ClickHelpButton", {{"helpMenu", {{}, {}}}, {"menuButtons", {{}, {}}}, {"ljudHolder", {{"soundEffectsMenu"}, {}}}}},
      {"ClickBackButton", {{"helpsceneMenu", {{}, {}}}, {"MenuButtons", {{}, {}}}, {"ljudHolder", {{"soundEffectsMenu"}, {}}}}},
      {"clickPrivacyOption", {{"GDPRmenu", {{}, {}}}, {"menuButtons", {{}, {}}}, {"ljudHolder", {{"soundEffectsMenu"}, {}}}}},
      {"CheckingGDPR", {{"adManager", {{"ReklamManager"}, {}}}, {"GDPRmenu", {{}, {}}}, {"menuButtons", {{}, {}}}}},
      {"ReklamManager", {{"testSuiteButton", {{"Button"}, {}}}}},
  };
  return t;
}

// Gives the common start of a failure line, for example "Hall/Door: OpenDoor.Cam", so that a line
// names the object, the script and the field together.
std::string where(nw::GameObject& o, const std::string& script, const std::string& field) {
  return o.path() + ": " + script + "." + field;
}

void check_needs(Failures& f, nw::GameObject& carrier, const std::string& script, const std::string& field,
                 nw::GameObject* target, const Needs& needs) {
  // An empty field gives one failure and ends here, as there is no target to look at. With a
  // target, each missing component and each missing clip gets a line of its own.
  if (!target) {
    f.push_back(where(carrier, script, field) + " is empty");
    return;
  }
  for (auto& c : needs.components)
    if (!component(*target, c))
      f.push_back(where(carrier, script, field) + " points at " + target->path() + ", which has no " + c);
  // The names found are gathered once and also printed in the message, so that a clip that is
  // merely spelled differently shows up beside the one expected.
  std::vector<std::string> clips = clips_of(*target);
  for (auto& c : needs.clips)
    if (!has(clips, c))
      f.push_back(where(carrier, script, field) + " points at " + target->path() + ", whose clips (" + join(clips) +
                  ") have no \"" + c + "\"");
}

void check_table(SceneWorld& s, Failures& f, const std::map<std::string, std::map<std::string, Needs>>& table,
                 bool every_type_present) {
  // The table drives the search, not the scene: script types that are not in it pass through here
  // unseen, and a new script needs an entry to be checked.
  for (auto& [type, fields] : table) {
    auto holders = carriers(s.w, type);
    // With `every_type_present`, a type nobody carries is a failure in itself; otherwise the inner
    // loop would have nothing to visit and the missing script would go unnoticed.
    if (holders.empty() && every_type_present) f.push_back("(scene): no object carries " + type);
    // The dereference counts on `carriers` listing only objects that hold a component of this
    // type. Each carrier is tested against all the fields in the type's entry, so two carriers
    // with the same empty field give two lines.
    for (nw::GameObject* o : holders)
      for (auto& [field, needs] : fields) check_needs(f, *o, type, field, reference(*component(*o, type), field), needs);
  }
}

// The one object with exactly this name among the shown ones: the scripts find them so.
void check_named(SceneWorld& s, Failures& f, const std::string& name, const std::string& must_carry = "") {
  // Hidden namesakes are not counted, so a hidden copy beside a shown one is accepted. `found`
  // ends as the last match, which is the one wanted object when the count is 1; the component is
  // tested only in that case.
  int count = 0;
  nw::GameObject* found = nullptr;
  for (nw::GameObject* o : s.w.objects())
    if (o->name() == name && o->active_in_hierarchy()) {
      ++count;
      found = o;
    }
  if (count == 0) f.push_back(name + ": no shown object has this name, and scripts look it up by name");
  else if (count > 1) f.push_back(name + ": " + std::to_string(count) + " shown objects have this name; look-ups would take the first");
  else if (!must_carry.empty() && !component(*found, must_carry))
    f.push_back(found->path() + ": found by the name \"" + name + "\" but has no " + must_carry);
}

// Unlike the name check, this takes hidden objects too. It has to, because the key, crowbar and
// fuel can candidates are required to start hidden and are still counted by their tag.
std::vector<nw::GameObject*> tagged(SceneWorld& s, const std::string& tag) {
  std::vector<nw::GameObject*> out;
  for (nw::GameObject* o : s.w.objects())
    if (o->tag() == tag) out.push_back(o);
  return out;
}

}  // namespace

Failures level_vocabulary_failures(SceneWorld& s) {
  Failures f;
  // Passing true makes the absence of any listed script a failure of the level.
  check_table(s, f, level_reference_table(), true);
  // Names the scripts look up.
  check_named(s, f, "Player", "PlayerHealth");
  check_named(s, f, "Main Camera", "CameraFollowExample");
  check_named(s, f, "LookAt");
  check_named(s, f, "PlayerSpawn");
  check_named(s, f, "Terrain", "TerrainCollider");
  // The names run from Nav1 to Nav14, and each must belong to exactly one shown object. Whether
  // one can walk there is left to the reachability pass.
  for (int i = 1; i <= 14; ++i) check_named(s, f, "Nav" + std::to_string(i));
  // Ground kinds the footsteps tell apart, by the name of the collider's object.
  for (const char* ground : {"House", "Concrete", "Terrain"}) {
    // One object with both the name and a collider is enough, and more are welcome. A mere name
    // without a collider does not count, since the ground kind is read from what a collider
    // belongs to.
    bool any = false;
    for (nw::GameObject* o : s.w.objects())
      if (o->name() == ground && o->get_component<nw::Collider>()) any = true;
    if (!any) f.push_back(std::string(ground) + ": no collider carries this ground name");
  }
  // Tags: the player, the camera, the ground, the doors and the items.
  if (tagged(s, "Player").size() != 1) f.push_back("Player: exactly one object must carry the tag \"Player\"");
  // Runs whatever the count was, so when several objects carry the tag each one lacking a
  // controller is named as well.
  for (nw::GameObject* o : tagged(s, "Player"))
    if (!o->get_component<nw::CharacterController>()) f.push_back(o->path() + ": tagged \"Player\" without a character controller");
  if (!nw::Camera::main(s.w)) f.push_back("Main Camera: no shown camera carries the tag \"MainCamera\"");
  for (nw::GameObject* o : tagged(s, "Terrain"))
    if (!o->get_component<nw::TerrainCollider>()) f.push_back(o->path() + ": tagged \"Terrain\" without a terrain collider");
  // What a tag promises: the clips each object carrying it must have, and the fewest such objects
  // the scene may hold. More than the minimum is fine.
  struct TagClips {
    const char* tag;
    std::vector<std::string> clips;
    int at_least;
  };
  // The item counts agree with the placements checked further down: seven key placements with
  // three candidates each make 21 keys, and the crowbar and fuel can candidates number 3 and 4.
  // Change the two tables together. Items have no clips listed, so for them only the count and the
  // collider matter.
  const TagClips tags[] = {
      {"doorClosed", {"doorOpenR", "doorCloseR"}, 3},
      {"OHdoorClosed", {"OHdoorOpen", "OHdoorClose"}, 2},
      {"stalldoorClosed", {"StallDoorOpenAnim"}, 1},
      {"Lcardoor", {"CarDoorL"}, 1},
      {"Rcardoor", {"CarDoorR"}, 1},
      {"MetalLock", {"MetalBox"}, 1},
      {"kistKey", {}, 21},
      {"crowbar", {}, 3},
      {"bensindunk", {}, 4},
  };
  for (auto& t : tags) {
    auto objs = tagged(s, t.tag);
    // The size is cast to int so that it is compared with the signed minimum without mixing signed
    // and unsigned values.
    if (static_cast<int>(objs.size()) < t.at_least)
      f.push_back(std::string("(scene): ") + std::to_string(objs.size()) + " objects tagged \"" + t.tag + "\", expected at least " +
                  std::to_string(t.at_least));
    for (nw::GameObject* o : objs) {
      // Taps find their object by a ray against colliders, so a tagged object without one could
      // never be opened or picked up, however right its clips are.
      if (!o->get_component<nw::Collider>()) f.push_back(o->path() + ": tagged \"" + t.tag + "\" but a tap's ray has no collider to hit");
      auto clips = clips_of(*o);
      for (auto& c : t.clips)
        if (!has(clips, c)) f.push_back(o->path() + ": tagged \"" + t.tag + "\" but its clips (" + join(clips) + ") have no \"" + c + "\"");
    }
  }
  // Devices the tap dispatcher knows by name.
  struct NameClip {
    const char* name;
    const char* clip;
  };
  // Each device is paired with the clip it must hold. A pair with an empty clip name asks only for
  // the object and its collider.
  for (const NameClip& d : {NameClip{"BoxLock", "LockBoxOpen"}, NameClip{"WoodenBox", "WoodenBox"}, NameClip{"skivspelare", ""},
                            NameClip{"Generator", ""}, NameClip{"KistLockParent", "KistLockOpenNy"}}) {
    nw::GameObject* o = nullptr;
    // Hidden objects are searched as well, so a device may be out of sight at the start. The loop
    // runs to the end, which leaves the last object of that name in `o`.
    for (nw::GameObject* x : s.w.objects())
      if (x->name() == d.name) o = x;
    if (!o) {
      f.push_back(std::string(d.name) + ": no object has this device name");
      continue;
    }
    if (!o->get_component<nw::Collider>()) f.push_back(o->path() + ": a device without a collider cannot be tapped");
    // `*d.clip` looks at the first character, which is the terminator when no clip is asked for,
    // and so skips the test.
    if (*d.clip && !has(clips_of(*o), d.clip)) f.push_back(o->path() + ": has no clip \"" + d.clip + "\"");
  }
  // Doors that re-arm themselves: each door script watches clips of its own object.
  const std::pair<const char*, std::vector<std::string>> members[] = {
      {"OpenCloseOldDoor", {"doorOpenR", "doorCloseR"}}, {"OpenCloseDoors", {"OHdoorOpen", "OHdoorClose"}},
      {"openCloseGarderob", {"OHdoorOpen", "OHdoorClose"}}, {"openCloseCabinetV", {"cabinetVdoorOpen", "cabinetVdoorClose"}},
      {"openCloseCabinetH", {"cabinetHdoorOpen", "cabinetHdoorClose"}}};
  // No carrier is demanded here: a door type absent from the scene gives no failure. Where one is
  // present, the clips must be on the carrier itself and not on a parent or child.
  for (auto& [type, clips] : members)
    for (nw::GameObject* o : carriers(s.w, type)) {
      auto have = clips_of(*o);
      for (auto& c : clips)
        if (!has(have, c)) f.push_back(o->path() + ": " + type + " watches \"" + c + "\", which its Animation lacks");
    }
  // Placements: candidates of the right kind, hidden until one is drawn.
  const std::pair<const char*, std::pair<const char*, int>> placements[] = {
      {"RandomKeyPlace", {"kistKey", 3}}, {"RandomKofotPlace", {"crowbar", 3}}, {"RandomDunkPlace", {"bensindunk", 4}}};
  for (auto& [type, want] : placements) {
    auto holders = carriers(s.w, type);
    // The copy into std::string makes the comparison go by text; two bare char pointers would be
    // compared by address. Only keys have a fixed number of placements.
    if (std::string(type) == "RandomKeyPlace" && holders.size() != 7)
      f.push_back("(scene): " + std::to_string(holders.size()) + " key placements, the chest needs seven");
    for (nw::GameObject* o : holders) {
      int n = 0;
      // The tests form a chain, so a candidate gets at most one failure: empty first, then the
      // wrong tag, then not hidden. The hidden test uses the object's own switch, so a candidate
      // that is out of sight merely because its parent is hidden still fails.
      for (auto& [field, target] : references(*component(*o, type))) {
        ++n;
        if (!target) f.push_back(where(*o, type, field) + " is empty");
        else if (target->tag() != want.first) f.push_back(where(*o, type, field) + " points at " + target->path() + ", not tagged \"" + want.first + "\"");
        else if (target->active_self()) f.push_back(where(*o, type, field) + ": " + target->path() + " must start hidden");
      }
      // `n` counts empty fields too, so this line is about how many fields the script has, while
      // unfilled ones were reported above. A key placement with two fields gives "has 2
      // candidates".
      if (n != want.second) f.push_back(o->path() + ": " + type + " has " + std::to_string(n) + " candidates");
    }
  }
  // The record's four recordings: hidden until one is chosen, each with its own recording.
  for (nw::GameObject* o : carriers(s.w, "randomSkivLjud"))
    for (int i = 1; i <= 4; ++i) {
      // Field and sound file share the number: skivljud3 must play assets/sounds/recording_3.ogg.
      // Two recordings swapped between fields would therefore give two failures, even though all
      // four files are in use.
      std::string field = "skivljud" + std::to_string(i);
      nw::GameObject* r = reference(*component(*o, "randomSkivLjud"), field);
      // The empty Ref gives both branches the same type, so a missing object and an object without
      // an audio source are handled alike by the next test.
      auto src = r ? r->get_component<nw::AudioSource>() : nw::Ref<nw::AudioSource>();
      if (!src) f.push_back(where(*o, "randomSkivLjud", field) + " has no recording to play");
      else if (src->clip.path() != "assets/sounds/recording_" + std::to_string(i) + ".ogg")
        f.push_back(where(*o, "randomSkivLjud", field) + " plays " + src->clip.path() + ", not recording " + std::to_string(i));
      else if (r->active_self()) f.push_back(r->path() + ": a recording must start hidden");
    }
  // Volumes round tappable things stand where taps look through them.
  for (nw::GameObject* o : s.w.objects())
    for (nw::Collider* c : o->get_components<nw::Collider>())
      if (c->is_trigger && o->layer() != nw::kIgnoreRaycastLayer && !o->get_component<nw::Camera>() &&
          o->tag() != "kistKey" && o->tag() != "crowbar" && o->tag() != "bensindunk")
        f.push_back(o->path() + ": a trigger volume on layer " + std::to_string(o->layer()) + " would catch taps; put it on \"Ignore Raycast\"");
  return f;
}

Failures menu_vocabulary_failures(SceneWorld& s) {
  Failures f;
  check_table(s, f, menu_reference_table(), true);
  // These types are asked for by presence alone, and one carrier, shown or hidden, is enough.
  // Fields are dealt with by the table above and by the empty reference check.
  for (const char* type : {"BetweenScenesValues", "ReklamManager", "SaveSensitivityData", "soundEffectsMenu", "QuitApp",
                           "MoreGamesLink", "clickMoreInfo"})
    if (carriers(s.w, type).empty()) f.push_back(std::string("(scene): no object carries ") + type);
  if (!nw::Camera::main(s.w)) f.push_back("Main Camera: no shown camera carries the tag \"MainCamera\"");
  return f;
}

Failures empty_reference_failures(SceneWorld& s) {
  // Fields the scripts fill in themselves when they start, or never read.
  static const std::set<std::string> allowed = {
      "FPSControllerNEW.thisTransform", "FPSControllerNEW.character", "FPSControllerNEW.audio",
      "CameraFollowExample._transformCache", "CameraFollowExample._parentTransformCache", "CameraFollowExample.SensData",
      "PlayerHealth.target", "PlayerHealth.playerStop", "PlayerHealth.playerStopscript",
      "AIfollow.target", "AIfollow.player", "AIfollow.navComponent", "NPCMovement.myTransform", "NPCMovement.myRigidbody",
      "NPCMovement.target", "NPCMovement.playerHealthScript", "NewJoystickScript.bgImage", "NewJoystickScript.joystickImage",
      "WhenScenStarts.difficultyHolder"};
  Failures f;
  // Goes by what the components really hold rather than by a table, so it also covers scripts no
  // table mentions. Hidden objects are included. A field that a table names as well can be
  // reported by both checks.
  for (nw::GameObject* o : s.w.objects())
    for (auto& c : o->components()) {
      std::string type = c->type().name;
      if (type == "Button" || type == "Slider") continue;  // their targets are checked as bindings when they load
      for (auto& [field, target] : references(*c)) {
        // The key joins type and field, as in "PlayerHealth.target", so an exception holds for
        // that one script; a field called `target` on another type is still reported.
        std::string key = type + "." + field;
        // Searching from position 0 backwards can match only at the very start, so this is a
        // prefix test: it skips the AIfollow fields whose names begin with a lower-case "nav".
        if (key.rfind("AIfollow.nav", 0) == 0) continue;  // Nav1 ... Nav14 are looked up by name
        if (!target && !allowed.count(key)) f.push_back(where(*o, type, field) + " is empty");
      }
    }
  return f;
}

namespace {

// A walkable point under or near `p`: straight below within `down`, else anywhere within `reach`.
std::optional<nw::Vec3> walkable_near(nw::World& w, nw::Vec3 p, float reach) {
  // The probes go down in half units to 2 below `p` and the first hit wins, so the floor nearest
  // in height is preferred. This serves points placed above the floor. The point found can be
  // farther from `p` than `reach`, so callers that care must measure it.
  for (float dy : {0.0f, -0.5f, -1.0f, -1.5f, -2.0f})
    if (auto q = nw::navigation::sample_position(w, p + nw::Vec3{0, dy, 0}, 0.75f)) return q;
  return nw::navigation::sample_position(w, p, reach);
}

// Whether some walkable spot, reachable from `start`, sees the item's tap
// volume from eye height within 4 units, past nothing but things that move.
bool tappable_from_a_reachable_spot(nw::World& w, nw::Vec3 start, nw::GameObject& item) {
  // Without a box collider the item's position stands in for the middle of its tap volume.
  nw::Vec3 aim = item.transform().position();
  if (auto box = item.get_component<nw::BoxCollider>()) aim = item.transform().transform_point(box->center);
  // Tries the spot under the item, then four rings of 12 directions. That makes 49 places at three
  // heights, at most 147 probes, and the first one that works ends the search.
  for (float r : {0.0f, 0.7f, 1.4f, 2.2f, 3.0f})
    for (int k = 0; k < (r == 0 ? 1 : 12); ++k) {
      float a = 2 * nw::kPi * k / 12;
      // The mesh is searched only 0.4 round each probe, so the lower heights are needed for items
      // above the floor. For an item 1.5 up, the first two probes are 1.5 and 0.7 above the floor
      // and miss; the third is 0.1 below it and hits.
      for (float dy : {0.0f, -0.8f, -1.6f}) {
        nw::Vec3 probe = aim + nw::Vec3{r * std::cos(a), dy, r * std::sin(a)};
        auto q = nw::navigation::sample_position(w, probe, 0.4f);
        if (!q) continue;
        // The eye is set 1.62 above the walkable spot. For an item at floor level seen from the
        // outermost ring, 3 away, the distance is about 3.4, still inside the 4 units of a tap.
        nw::Vec3 eye = *q + nw::Vec3{0, 1.62f, 0};
        nw::Vec3 to = aim - eye;
        float d = to.length();
        // The plain distance is tested first, which spares a path search for spots that are too
        // far anyway.
        if (d > 4.0f || !nw::navigation::reachable(w, start, *q)) continue;
        // The ray stops 0.05 short of the aim point, so a surface right at that point is not taken
        // for an obstacle. All hits are gathered, not just the nearest, because a movable door in
        // front must not hide a fixed wall behind it.
        auto hits = nw::physics::raycast_all(w, eye, to.normalized(), d - 0.05f);
        bool blocked = false;
        // A hit blocks the view only when it is solid, marked as fixed for navigation and not
        // attached to a rigidbody. Triggers and things that open or move are looked through.
        for (auto& h : hits)
          if (h.collider && !h.collider->is_trigger && h.collider->navigation_static && !h.collider->attached_rigidbody())
            blocked = true;
        if (!blocked) return true;
      }
    }
  return false;
}

}  // namespace

// Works in a fixed order: first wake the volumes that clips reveal, then find where the player
// starts, then test waypoints, spots, items, devices and trigger volumes against that start.
Failures reachability_failures(SceneWorld& s) {
  Failures f;
  // Volumes that a clip wakes (the car's, beside its opened door) are checked
  // where that clip leaves them: their parent's clips are played until they wake.
  for (nw::GameObject* o : s.w.objects()) {
    auto box = o->get_component<nw::BoxCollider>();
    nw::Transform* parent = o->transform().parent();
    // Picks the trigger boxes that are switched off themselves and have a parent. A volume hidden
    // only through its parent is left alone here.
    if (o->active_self() || !box || !box->is_trigger || !parent) continue;
    auto anim = parent->game_object().get_component<nw::Animation>();
    if (!anim) continue;
    for (const std::string& clip : anim->clip_names()) {
      anim->play(clip);
      // Steps past the end of the clip so that what it switches at its last moment has happened: a
      // clip of 1 second gets 1.2, and one of no length gets 0.3.
      s.step(std::max(0.1f, anim->length(clip)) + 0.2);
      // Stops at the first clip that wakes the volume and leaves the world in that state, because
      // a later clip might put it away again, and the checks below should see it awake.
      if (o->active_self()) break;
    }
  }
  nw::GameObject* spawn = s.at("PlayerSpawn");
  // Without a starting point none of the later questions has an answer, so this one failure is
  // returned alone. Nothing is lost, as `f` is still empty here.
  if (!spawn) return {"PlayerSpawn: not in the scene"};
  auto start = walkable_near(s.w, spawn->transform().position(), 1.5f);
  if (!start) return {"PlayerSpawn: not on the navigation mesh"};
  // Reports at most one failure per object, in the order no walkable point, no way to it, too far
  // from it. `reach` is 0.75 for waypoints and the maniac's spots, and 4 for devices, which need
  // only be near enough to tap.
  auto check = [&](nw::GameObject& o, nw::Vec3 p, float reach, const std::string& what) {
    // The downward probes inside pay no heed to `reach`, hence the distance test at the end. A
    // waypoint 2 units above the floor is matched by the probe 1.5 lower, but the point found is 2
    // away, more than 0.75, and is reported.
    auto q = walkable_near(s.w, p, reach);
    if (!q) f.push_back(o.path() + ": " + what + " has no walkable point within " + std::to_string(static_cast<int>(reach)) + " units");
    else if (!nw::navigation::reachable(s.w, *start, *q))
      f.push_back(o.path() + ": " + what + " cannot be reached on foot from PlayerSpawn");
    else if ((*q - p).length() > reach + 1e-3f)
      f.push_back(o.path() + ": " + what + " is " + std::to_string((*q - p).length()) + " units from the nearest walkable point");
  };
  for (nw::GameObject* o : s.w.objects()) {
    const std::string& n = o->name();
    // The length test comes first so that the fourth character exists. "Nav7" and "Nav12" qualify,
    // a name such as "NavMesh" does not, and waypoints numbered above 14 are checked too.
    if (n.size() > 3 && n.rfind("Nav", 0) == 0 && std::isdigit(static_cast<unsigned char>(n[3])))
      check(*o, o->transform().position(), 0.75f, "waypoint");
  }
  for (const char* spot : {"ManiacSpots/Spot1", "ManiacSpots/Spot2", "ManiacSpots/Spot3", "ManiacSpots/Spot4",
                           "ManiacSpots/RelocationPoint"})
    if (nw::GameObject* o = s.at(spot)) check(*o, o->transform().position(), 0.75f, "the maniac's spot");
    else f.push_back(std::string(spot) + ": missing");
  // Items: a tap reaches 4 units from the eye, so some spot the player can walk
  // to must see the item within 4 units, with no fixed scenery in the way (the
  // lids, doors and boxes that open may stand in it).
  for (const char* type : {"RandomKeyPlace", "RandomKofotPlace", "RandomDunkPlace"})
    for (nw::GameObject* holder : carriers(s.w, type))
      for (auto& [field, target] : references(*component(*holder, type)))
        if (target && !tappable_from_a_reachable_spot(s.w, *start, *target))
          f.push_back(target->path() + ": candidate place that no reachable spot sees within a tap's 4 units");
  // Devices: the tap's targets and the proximity devices' objects.
  for (const char* name : {"BoxLock", "WoodenBox", "skivspelare", "Generator", "KistLockParent", "MetalLid", "FloorHatch",
                           "FrontDoor", "StallDoor", "ShedDoor", "CarDoorL", "CarDoorR"})
    for (nw::GameObject* o : s.w.objects())
      if (o->name() == name) check(*o, o->transform().position(), 4.0f, "device");
  // Trigger volumes: the player must be able to stand where his capsule
  // (radius 0.35, 1.8 tall) overlaps the volume, and get there.
  for (nw::GameObject* o : s.w.objects()) {
    // An object switched off by its own flag is still checked, since something may switch it on
    // during play.
    if (!o->active_in_hierarchy() && o->active_self()) continue;  // inside something hidden: its turn comes when shown
    for (nw::Collider* c : o->get_components<nw::Collider>()) {
      // Only box volumes are measured; triggers of other shapes are passed over here. The three
      // item tags are left out because items are tapped rather than walked into, and have their
      // own check above.
      auto* box = dynamic_cast<nw::BoxCollider*>(c);
      if (!box || !c->is_trigger || o->tag() == "kistKey" || o->tag() == "crowbar" || o->tag() == "bensindunk") continue;
      nw::Vec3 h = box->size * 0.5f;
      // A point on the volume's vertical axis, 0.2 above its bottom: with a height of 2, that is
      // 0.8 below the centre. Starting low finds the floor the player would stand on rather than a
      // storey higher up.
      nw::Vec3 floor = o->transform().transform_point(box->center - nw::Vec3{0, h.y - 0.2f, 0});
      // The search reaches as far as the wider half side plus the player's radius: for a volume 2
      // by 1 across, 1 + 0.35 = 1.35. Beyond that no standing player could touch it.
      auto q = nw::navigation::sample_position(s.w, floor, std::max(h.x, h.z) + 0.35f);
      if (q) {
        // Takes the middle of the standing capsule, 0.9 above the ground, into the volume's own
        // axes, so that a turned volume can be tested like an upright one.
        nw::Vec3 local = o->transform().inverse_transform_point(*q + nw::Vec3{0, 0.9f, 0}) - box->center;
        // The box is widened by the capsule's radius sideways and by half its height up and down,
        // after which the capsule counts as a single point. With a half width of 1, a player whose
        // middle is 1.3 to the side touches the volume, and at 1.4 he does not.
        bool overlaps = std::fabs(local.x) < h.x + 0.35f && std::fabs(local.z) < h.z + 0.35f && std::fabs(local.y) < h.y + 0.9f;
        // Clearing the point makes ground that is near but not touching count the same as no
        // ground at all, so one message serves both.
        if (!overlaps) q.reset();
      }
      if (!q) f.push_back(o->path() + ": trigger volume that a player standing on walkable ground cannot touch");
      else if (!nw::navigation::reachable(s.w, *start, *q))
        f.push_back(o->path() + ": trigger volume cannot be reached on foot from PlayerSpawn");
    }
  }
  return f;
}

}  // namespace scene_checks
