// The campaign's targets as a Markdown table (plot/Targets.h):
//
//   qb_targets --weapons weapons.json [--starter-endless RESULT.json...]
//              --runs SETTING RUN.jsonl... [--runs SETTING RUN.jsonl...]
//
// A run file may have a RUN.seconds beside it with its processor time. Exit 0 when the table was
// written (met or not), 2 on bad usage.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "plot/Targets.h"

int main(int argc, char** argv) {
  qb::plot::TargetInputs in;
  std::string mode, setting;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--weapons" && i + 1 < argc) {
      std::ifstream f(argv[++i]);
      const nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
      if (!j.is_object() || !j.contains("weapons")) {
        std::fprintf(stderr, "qb_targets: %s is no weapons file\n", argv[i]);
        return 2;
      }
      for (const auto& w : j["weapons"])
        // Weapon 1 comes with a new game.
        if (w.value("id", 0) != 1 && !w.value("gift", false) &&
            (w.value("money", 0) > 0 || w.value("diamond", 0) > 0))
          in.soldWeapons.push_back(w.value("id", 0));
      mode.clear();
    } else if (a == "--starter-endless") {
      mode = a;
    } else if (a == "--runs" && i + 1 < argc) {
      mode = a;
      setting = argv[++i];
      in.runs[setting];
    } else if (mode == "--starter-endless") {
      std::ifstream f(a);
      const nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
      const bool ended = j.is_object() && j.value("endedBy", "") == "cap";
      in.starterEndless.push_back(ended ? j.value("wave", 0) : 0);
    } else if (mode == "--runs") {
      qb::plot::TargetRun r = qb::plot::readTargetRun(a);
      std::ifstream s(a.substr(0, a.rfind('.')) + ".seconds");
      if (s) s >> r.seconds;
      in.runs[setting].push_back(std::move(r));
    } else {
      std::fprintf(stderr,
                   "qb_targets: unexpected %s\nusage: qb_targets --weapons FILE "
                   "[--starter-endless RESULT.json...] --runs SETTING RUN.jsonl...\n",
                   a.c_str());
      return 2;
    }
  }
  std::cout << qb::plot::targetsTable(in);
  return 0;
}
