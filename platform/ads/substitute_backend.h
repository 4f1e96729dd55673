// The game's own stand-in for an advertising network, chosen in the settings
// (ads.substitute_mode): it answers initialisation and loads after
// ads.substitute_ready_delay seconds of real time, so the game sees a service
// that is still starting, and shows a card of ours for ads.substitute_show_seconds.
//   ready          every load succeeds; the card goes up and closes itself or on a tap
//   never_ready    a load never answers
//   load_fails     every load fails
//   display_fails  loads succeed, every show fails
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/ad_backend.h"

namespace nw {

class Settings;

enum class SubstituteMode : uint8_t { Ready, NeverReady, LoadFails, DisplayFails };
const char* substitute_mode_name(SubstituteMode m);
std::optional<SubstituteMode> parse_substitute_mode(std::string_view text);

struct SubstituteConfig {
  SubstituteMode mode = SubstituteMode::Ready;
  double ready_delay = 1.0;   // seconds of real time until init or a load is answered
  double show_seconds = 4.0;  // seconds of real time the card stays up
  static SubstituteConfig from_settings(const Settings& s);
};

class SubstituteBackend : public AdBackend {
 public:
  explicit SubstituteBackend(SubstituteConfig config = {});
  const char* network() const override { return "substitute"; }
  const SubstituteConfig& config() const { return config_; }

  void set_consent(bool consent) override { consent_ = consent; }
  void set_metadata(const std::string& key, const std::string& value) override;
  void init(const std::string& app_key) override;
  void launch_test_suite() override;
  void load(int ad, const std::string& ad_unit_id) override;
  void show(int ad, const std::string& placement) override;
  void update(double real_now) override;
  const AdCard& card() const override { return card_; }
  void screen_tapped() override { tapped_ = true; }

 private:
  struct PendingLoad {
    int ad;
    double due;
  };
  void close_card();
  std::string test_suite_text() const;

  SubstituteConfig config_;
  double now_ = 0;
  bool init_pending_ = false;
  double init_due_ = 0;
  bool initialised_ = false;
  std::string app_key_;
  std::optional<bool> consent_;
  std::vector<std::pair<std::string, std::string>> metadata_;
  std::vector<PendingLoad> loads_;
  int pending_show_ = 0;
  int showing_ = 0;  // the advert whose card is up
  double shown_at_ = 0;
  bool tapped_ = false;
  AdCard card_;
};

// The backend the settings ask for.
std::unique_ptr<AdBackend> make_ad_backend(const Settings& settings);

}  // namespace nw
