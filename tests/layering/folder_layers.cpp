#include "folder_layers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

// Each folder's layer; an include may point to its own layer or below.
const std::map<std::string, int>& Layers()
{
    static const std::map<std::string, int> layers = {
        {"resources", 0}, {"util", 1},     {"drive", 2},    {"drive/simulation", 3}, {"status", 3},
        {"core", 4},      {"analysis", 5}, {"optimizer", 3}, {"monitor", 6},
    };
    return layers;
}

// The edges against the direction that the classes need; nothing else may go up.
const std::set<std::pair<std::string, std::string>>& NamedEdges()
{
    static const std::set<std::pair<std::string, std::string>> edges = {
        {"drive", "status"},   // the drive set creates the statuses of the drives it keeps
        {"core", "analysis"},  // the history log answers the life span estimation of its drives
    };
    return edges;
}

// "drive/simulation/simulated_drive.h" -> "drive/simulation"; "" for a file outside the folders.
std::string FolderOf(const std::string& path)
{
    std::string best;
    for (const auto& [folder, layer] : Layers()) {
        if (path.compare(0, folder.size() + 1, folder + "/") == 0 && folder.size() > best.size()) {
            best = folder;
        }
    }
    return best;
}

}  // namespace

bool IsAllowedEdge(const IncludeEdge& edge)
{
    const auto from = Layers().find(edge.from);
    const auto to = Layers().find(edge.to);
    if (from == Layers().end() || to == Layers().end()) {
        return false;
    }
    if (edge.from == edge.to || NamedEdges().count({edge.from, edge.to}) != 0) {
        return true;
    }
    // The statuses hold values and their rules; how they are shown, resource numbers included,
    // is the monitor's.
    if (edge.from == "status" && edge.to == "resources") {
        return false;
    }
    // The optimiser stands beside the monitor's line: it uses drive access and the utilities only.
    if (edge.from == "optimizer") {
        return edge.to == "drive" || edge.to == "drive/simulation" || edge.to == "util" ||
               edge.to == "resources";
    }
    return to->second < from->second;
}

std::vector<IncludeEdge> ProductIncludeEdges(const std::string& root)
{
    namespace fs = std::filesystem;
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::set<std::pair<std::string, std::string>> found;
    for (const auto& [folder, layer] : Layers()) {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(root) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            std::ifstream file(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(file, line)) {
                if (std::regex_search(line, match, include)) {
                    const std::string to = FolderOf(match[1]);
                    if (!to.empty() && to != folder) {
                        found.insert({folder, to});
                    }
                }
            }
        }
    }
    std::vector<IncludeEdge> edges;
    for (const auto& [from, to] : found) {
        edges.push_back({from, to});
    }
    return edges;
}
