// The folders of src/ include one another in one direction only: a folder that includes another
// is never included by it, directly or through others (each part of src/platform/ counts as a
// folder of its own). A cycle is named with the includes that close it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(KUCHEH_TEST_DATA_DIR) / ".." / ".." / "src";

// "platform/audio" for src/platform/audio/x.h, "core" for src/core/x.h.
std::string FolderOf(const std::string& relative) {
  const auto first = relative.find('/');
  if (first == std::string::npos) return "";
  const std::string top = relative.substr(0, first);
  const auto second = relative.find('/', first + 1);
  if (top == "platform" && second != std::string::npos) return relative.substr(0, second);
  return top;
}

struct Include {
  std::string from, to;  // files, relative to src/
};

std::map<std::string, std::map<std::string, Include>> FolderGraph() {
  std::map<std::string, std::map<std::string, Include>> graph;
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (!entry.is_regular_file()) continue;
    const std::string file = entry.path().lexically_relative(kSource).generic_string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, include) || !fs::exists(kSource / m[1].str())) continue;
      const std::string from = FolderOf(file), to = FolderOf(m[1].str());
      if (!from.empty() && !to.empty() && from != to) graph[from].emplace(to, Include{file, m[1].str()});
    }
  }
  return graph;
}

TEST(IncludeLayers, NoFolderCycles) {
  const auto graph = FolderGraph();
  ASSERT_FALSE(graph.empty()) << "no sources found under " << kSource;
  std::set<std::string> done;
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    if (done.count(folder)) return;
    path.push_back(folder);
    if (auto it = graph.find(folder); it != graph.end()) {
      for (const auto& [to, include] : it->second) {
        const auto open = std::find(path.begin(), path.end(), to);
        if (open != path.end()) {
          std::string cycle;
          for (auto p = open; p != path.end(); ++p) {
            const auto next = (p + 1 == path.end()) ? to : *(p + 1);
            const Include& i = graph.at(*p).at(next);
            cycle += "\n  " + i.from + " includes " + i.to;
          }
          ADD_FAILURE() << "folders include each other:" << cycle;
          continue;
        }
        visit(to);
      }
    }
    path.pop_back();
    done.insert(folder);
  };
  for (const auto& [folder, edges] : graph) visit(folder);
}

}  // namespace
