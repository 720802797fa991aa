// docs/ARCHITECTURE.md's "How to add" section names the files and the names in them that a new
// weapon, level, panel or language touches; this keeps it true as the code moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The section from its heading to the next heading of its level.
std::string howToSection() {
  const std::string doc = readFile(fs::path(QB_SOURCE_DIR) / "docs/ARCHITECTURE.md");
  const std::string heading = "\n## How to add a weapon, a level, a panel, a language\n";
  const size_t start = doc.find(heading);
  if (start == std::string::npos) return {};
  const size_t end = doc.find("\n## ", start + heading.size());
  return doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> quoted(const std::string& text) {
  std::vector<std::string> out;
  static const std::regex code("`([^`]+)`");
  for (std::sregex_iterator it(text.begin(), text.end(), code), e; it != e; ++it)
    out.push_back((*it)[1]);
  return out;
}

bool isPath(const std::string& t) {
  return t.find('/') != std::string::npos && t.find_first_of(" <>*") == std::string::npos;
}

bool isName(const std::string& t) {
  static const std::regex name("[A-Za-z_][A-Za-z0-9_]*");
  return std::regex_match(t, name);
}

// The section's list items, each with its continuation lines.
std::vector<std::string> listItems(const std::string& section) {
  std::vector<std::string> items;
  std::istringstream in(section);
  bool open = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("- ", 0) == 0) {
      items.push_back(line);
      open = true;
    } else if (open && line.rfind("  ", 0) == 0) {
      items.back() += " " + line;
    } else {
      open = false;
    }
  }
  return items;
}

TEST(HowToAdd, TheSectionHasAPartForEachThing) {
  const std::string section = howToSection();
  ASSERT_FALSE(section.empty()) << "docs/ARCHITECTURE.md has no \"How to add\" section";
  for (const char* part : {"### A weapon", "### A level", "### A panel", "### A language"})
    EXPECT_NE(section.find(std::string("\n") + part + "\n"), std::string::npos) << part;
}

TEST(HowToAdd, EveryFileItNamesExists) {
  for (const std::string& t : quoted(howToSection())) {
    if (!isPath(t)) continue;
    EXPECT_TRUE(fs::exists(fs::path(QB_SOURCE_DIR) / t)) << t;
  }
}

// A step that points into files says what to change there by name; the name must still be in
// one of them.
TEST(HowToAdd, EveryNameAStepGivesIsInAFileItNames) {
  int checked = 0;
  for (const std::string& item : listItems(howToSection())) {
    std::string files;
    std::vector<std::string> names;
    for (const std::string& t : quoted(item)) {
      if (isPath(t) && fs::is_regular_file(fs::path(QB_SOURCE_DIR) / t))
        files += readFile(fs::path(QB_SOURCE_DIR) / t);
      else if (isName(t))
        names.push_back(t);
    }
    if (files.empty()) continue;
    for (const std::string& n : names) {
      EXPECT_NE(files.find(n), std::string::npos) << n << " in: " << item;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << "no step names a file and something in it";
}

}  // namespace
