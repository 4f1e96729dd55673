// nightwood_bot: plays whole games headless, one per seed, and says which it won.
//
//   nightwood_bot --seeds 1-20 --jobs 4        twenty games, four at a time
//   nightwood_bot --seed 7 --journal           one game, every event printed
//
// Each game runs in a process of its own (the difficulty flags live as long as
// a process). Exit code 0 when every game was won, 1 when one was not, 2 for a
// bad command line.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bot/game_run.h"

namespace {

const char* kUsage =
    "usage: nightwood_bot [--seed N]... [--seeds A-B] [--jobs N] [--difficulty Easy|Medium|Hard]\n"
    "                     [--reject-consent] [--max-seconds S] [--dt S] [--data DIR] [--set KEY=VALUE]...\n"
    "                     [--journal] [--journal-dir DIR] [--trace SECONDS] [--every-placement]\n"
    "  --journal      print every event of the game (one seed, no --jobs)\n"
    "  --trace        note where the player is every SECONDS of play\n"
    "  --every-placement  also fail unless the games won between them put every item in every one of its places\n"
    "  --journal-dir  keep each game's events in DIR/seed_N.jsonl (default: a temporary folder)\n";

struct Cli {
  std::vector<uint64_t> seeds;
  int jobs = 1;
  nwbot::RunOptions run;
  bool journal = false;
  bool every_placement = false;
  std::string journal_dir;
};

bool parse(int argc, char** argv, Cli& c, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    try {
      if (a == "--seed") {
        if (!value(v)) return false;
        c.seeds.push_back(std::stoull(v));
      } else if (a == "--seeds") {
        if (!value(v)) return false;
        auto dash = v.find('-');
        if (dash == std::string::npos) {
          error = "--seeds wants A-B";
          return false;
        }
        uint64_t lo = std::stoull(v.substr(0, dash)), hi = std::stoull(v.substr(dash + 1));
        for (uint64_t s = lo; s <= hi; ++s) c.seeds.push_back(s);
      } else if (a == "--jobs") {
        if (!value(v)) return false;
        c.jobs = std::max(1, std::stoi(v));
      } else if (a == "--difficulty") {
        if (!value(c.run.bot.difficulty)) return false;
        if (c.run.bot.difficulty != "Easy" && c.run.bot.difficulty != "Medium" && c.run.bot.difficulty != "Hard") {
          error = "--difficulty is Easy, Medium or Hard";
          return false;
        }
      } else if (a == "--reject-consent") {
        c.run.bot.consent = false;
      } else if (a == "--max-seconds") {
        if (!value(v)) return false;
        c.run.max_seconds = std::stod(v);
      } else if (a == "--dt") {
        if (!value(v)) return false;
        c.run.dt = std::stof(v);
      } else if (a == "--data") {
        if (!value(c.run.data_dir)) return false;
      } else if (a == "--set") {
        if (!value(v)) return false;
        c.run.set.push_back(v);
      } else if (a == "--trace") {
        if (!value(v)) return false;
        c.run.bot.trace_every = std::stod(v);
      } else if (a == "--every-placement") {
        c.every_placement = true;
      } else if (a == "--journal") {
        c.journal = true;
      } else if (a == "--journal-dir") {
        if (!value(c.journal_dir)) return false;
      } else if (a == "--help" || a == "-h") {
        std::cout << kUsage;
        std::exit(0);
      } else {
        error = "unknown option " + a;
        return false;
      }
    } catch (const std::exception&) {
      error = "bad value for " + a + ": " + v;
      return false;
    }
  }
  if (c.seeds.empty()) c.seeds.push_back(1);
  return true;
}

std::string journal_file(const Cli& c, uint64_t seed) { return c.journal_dir + "/seed_" + std::to_string(seed) + ".jsonl"; }
std::string result_file(const Cli& c, uint64_t seed) { return c.journal_dir + "/seed_" + std::to_string(seed) + ".result"; }

// Plays one seed in this process, writing its events and its summary to files.
int play_seed(const Cli& c, uint64_t seed) {
  std::ofstream events(journal_file(c, seed));
  nwbot::RunOptions ro = c.run;
  ro.seed = seed;
  ro.journal = c.journal ? &std::cout : &events;
  nwbot::RunResult r = nwbot::play_one_game(ro);
  nlohmann::json s = r.summary();
  s["seed"] = seed;
  for (const auto& e : r.journal)
    if (e.value("event", "") == "placements") s["placements"] = e;
  std::ofstream(result_file(c, seed)) << s.dump() << "\n";
  return r.outcome == nwbot::Outcome::Won ? 0 : 1;
}

void tail(const std::string& file, size_t lines) {
  std::ifstream in(file);
  std::vector<std::string> all;
  for (std::string l; std::getline(in, l);) all.push_back(l);
  size_t from = all.size() > lines ? all.size() - lines : 0;
  for (size_t i = from; i < all.size(); ++i) std::cout << "    " << all[i] << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  Cli c;
  std::string error;
  if (!parse(argc, argv, c, error)) {
    std::cerr << "nightwood_bot: " << error << "\n" << kUsage;
    return 2;
  }
  bool temp_dir = c.journal_dir.empty();
  if (temp_dir) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "nightwood_bot_games_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      std::cerr << "nightwood_bot: cannot make a folder for the games' events\n";
      return 2;
    }
    c.journal_dir = tmpl;
  } else {
    std::filesystem::create_directories(c.journal_dir);
  }

  std::map<pid_t, uint64_t> running;
  size_t next = 0;
  int lost = 0;
  // The places seen in games won: "key 3" -> {1, 2, 3}, "crowbar" -> {...}, ...
  std::map<std::string, std::set<int>> seen;
  auto report = [&](uint64_t seed, int status) {
    std::ifstream in(result_file(c, seed));
    nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    bool won = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (won && !r.is_discarded() && r.contains("placements")) {
      const nlohmann::json& p = r["placements"];
      for (size_t k = 0; k < p.value("keys", nlohmann::json::array()).size(); ++k)
        seen["key " + std::to_string(k + 1)].insert(p["keys"][k].get<int>());
      for (const char* item : {"crowbar", "fuel_can", "recording"})
        if (p.contains(item)) seen[item].insert(p[item].get<int>());
    }
    if (r.is_discarded()) r = {{"outcome", WIFSIGNALED(status) ? std::string("crashed: ") + strsignal(WTERMSIG(status)) : "no result"}};
    std::printf("seed %llu: %s in %.1f s of game time (%.1f s of wall time)\n", static_cast<unsigned long long>(seed),
                r.value("outcome", std::string("?")).c_str(), r.value("seconds", 0.0), r.value("wall_seconds", 0.0));
    std::fflush(stdout);
    if (!won) {
      ++lost;
      std::cout << "  the last events of seed " << seed << " (" << journal_file(c, seed) << "):\n";
      tail(journal_file(c, seed), 40);
    }
  };
  // One game per process; at most `jobs` at a time.
  while (next < c.seeds.size() || !running.empty()) {
    while (next < c.seeds.size() && static_cast<int>(running.size()) < c.jobs) {
      uint64_t seed = c.seeds[next++];
      std::fflush(stdout);
      pid_t pid = fork();
      if (pid < 0) {
        std::cerr << "nightwood_bot: cannot start a process for seed " << seed << "\n";
        return 2;
      }
      if (pid == 0) _exit(play_seed(c, seed));
      running[pid] = seed;
    }
    int status = 0;
    pid_t done = wait(&status);
    if (done < 0) break;
    auto it = running.find(done);
    if (it == running.end()) continue;
    uint64_t seed = it->second;
    running.erase(it);
    report(seed, status);
  }
  std::printf("won %zu of %zu games\n", c.seeds.size() - static_cast<size_t>(lost), c.seeds.size());
  // Every item in every one of its places: seven keys of three places, the
  // crowbar's three, the fuel can's four, the record's four recordings.
  const std::map<std::string, int> places = {{"key 1", 3}, {"key 2", 3}, {"key 3", 3}, {"key 4", 3}, {"key 5", 3},
                                             {"key 6", 3}, {"key 7", 3}, {"crowbar", 3}, {"fuel_can", 4}, {"recording", 4}};
  int missing = 0;
  std::string line;
  for (const auto& [item, count] : places) {
    int got = static_cast<int>(seen[item].size());
    missing += count - got;
    line += (line.empty() ? "" : ", ") + item + " " + std::to_string(got) + "/" + std::to_string(count);
  }
  std::printf("places won from: %s\n", line.c_str());
  if (c.every_placement && missing > 0) {
    std::printf("%d places were never part of a game won\n", missing);
    return 1;
  }
  if (temp_dir && lost == 0) std::filesystem::remove_all(c.journal_dir);
  return lost == 0 ? 0 : 1;
}
