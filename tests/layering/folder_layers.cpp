/*
 * Finds which folders of a source tree include which others, judges whether such an edge respects
 * the layers, and looks for cycles among linked libraries. ProductIncludeEdges walks the tree,
 * turns each include line into a path from the root, and maps both ends to a layered folder;
 * IsAllowedEdge judges one such edge. The link side stands apart: ParseLinkGraph turns text into
 * the graph that FindLinkCycle searches. Between calls only constant tables and patterns are kept.
 */
#include "folder_layers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each folder's layer; an include may point to its own layer or below.
const std::map<std::string, int>& Layers()
{
    // ProductIncludeEdges drops edges to a folder missing here, and IsAllowedEdge refuses edges
    // from one, so a new folder needs its entry.
    static const std::map<std::string, int> layers = {
        {"resources", 0}, {"util", 1},     {"drive", 2},     {"drive/simulation", 3}, {"status", 3},
        {"core", 4},      {"analysis", 5}, {"optimizer", 3}, {"monitor", 6},          {"tools", 7},
    };
    return layers;
}

bool IsSource(const fs::path& path)
{
    static const std::set<std::string> extensions = {".h", ".hpp", ".c", ".cpp", ".rc"};
    return extensions.count(path.extension().string()) != 0;
}

// The tests have their own rule (they use every folder), the build folders hold what CMake made.
bool IsSkippedFolder(const fs::path& relative)
{
    // Only the first part of the path counts, so a tests folder deeper in the tree is still read.
    const std::string first = relative.begin()->string();
    return first == "tests" || first == "build" || first == "dist" || (!first.empty() && first[0] == '.');
}

std::string Generic(const fs::path& path)
{
    return path.lexically_normal().generic_string();
}

}  // namespace

// Takes the longest folder that begins the path: drive/simulation/x.h fits both drive and
// drive/simulation and gives the latter. The slash in the comparison keeps driver/x.h out of
// drive; a path in no layer gives an empty string.
std::string LayerFolderOf(const std::string& path)
{
    std::string best;
    for (const auto& [folder, layer] : Layers()) {
        if (path.compare(0, folder.size() + 1, folder + "/") == 0 && folder.size() > best.size()) {
            best = folder;
        }
    }
    return best;
}

bool IsAllowedEdge(const IncludeEdge& edge)
{
    const auto from = Layers().find(edge.from);
    const auto to = Layers().find(edge.to);
    if (from == Layers().end() || to == Layers().end()) {
        return false;
    }
    if (edge.from == edge.to) {
        return true;
    }
    // The statuses hold values and their rules; how they are shown, resource numbers included,
    // is the monitor's.
    if (edge.from == "status" && edge.to == "resources") {
        return false;
    }
    // The optimiser stands beside the monitor's line: it uses drive access and the utilities only.
    if (edge.from == "optimizer") {
        // drive/simulation has the same number as the optimiser, 3, so the comparison below would
        // refuse it; this list lets it through.
        return edge.to == "drive" || edge.to == "drive/simulation" || edge.to == "util" ||
               edge.to == "resources";
    }
    // Strictly lower: status and drive/simulation, both 3, may not include each other.
    return to->second < from->second;
}

std::optional<IncludeDirective> ParseInclude(const std::string& line)
{
    static const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    std::smatch match;
    if (!std::regex_search(line, match, include)) {
        return std::nullopt;
    }
    IncludeDirective directive;
    directive.quoted = match[1].matched;
    directive.name = directive.quoted ? match[1].str() : match[2].str();
    return directive;
}

// Quoted names are tried in the including folder first, then taken from the root. From drive,
// "usb_ids.h" becomes drive/usb_ids.h if that exists, while "drive/usb_ids.h" stays as it is when
// there is no drive/drive/usb_ids.h. An empty result means the name leads out of the tree.
std::string ResolveInclude(const IncludeDirective& include, const std::string& includingFolder,
                           const std::function<bool(const std::string&)>& exists)
{
    std::string path = Generic(fs::path(include.name));
    if (include.quoted) {
        const std::string local = Generic(fs::path(includingFolder) / include.name);
        // A name that climbs can only mean the including file's folder: from the root it leaves the tree.
        if (include.name.rfind("./", 0) == 0 || include.name.rfind("../", 0) == 0 || exists(local)) {
            path = local;
        }
    }
    if (path.empty() || path.rfind("..", 0) == 0 || fs::path(path).is_absolute()) {
        return "";
    }
    return path;
}

std::vector<IncludeEdge> ProductIncludeEdges(const std::string& root)
{
    const fs::path base(root);
    const auto exists = [&base](const std::string& relative) { return fs::is_regular_file(base / relative); };
    std::set<std::pair<std::string, std::string>> found;
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = it->path().lexically_relative(base);
        if (it->is_directory()) {
            if (IsSkippedFolder(relative)) {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path()) || IsSkippedFolder(relative)) {
            continue;
        }
        const std::string folder = Generic(relative.parent_path());
        const std::string layered = LayerFolderOf(Generic(relative));
        // A source outside the layers keeps its own folder's name, so its edge into a layer still
        // appears and is refused.
        const std::string from = layered.empty() ? folder : layered;
        std::ifstream file(it->path());
        std::string line;
        while (std::getline(file, line)) {
            const std::optional<IncludeDirective> include = ParseInclude(line);
            if (!include) {
                continue;
            }
            const std::string to = LayerFolderOf(ResolveInclude(*include, folder, exists));
            if (!to.empty() && to != from) {
                found.insert({from, to});
            }
        }
    }
    std::vector<IncludeEdge> edges;
    for (const auto& [from, to] : found) {
        edges.push_back({from, to});
    }
    return edges;
}

LinkGraph ParseLinkGraph(const std::string& text)
{
    LinkGraph graph;
    std::istringstream lines(text);
    std::string line;
    static const std::regex name(R"([A-Za-z0-9_]+)");
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        // Creates the entry even when no name follows the colon; a repeated library adds to the
        // same set.
        std::set<std::string>& links = graph[line.substr(0, colon)];
        // Generator expressions such as $<LINK_ONLY:qx_util> wrap the names they link.
        const std::string rest = line.substr(colon + 1);
        // The iterator points into rest, so rest has to be a named string that outlives the loop.
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), name); it != std::sregex_iterator(); ++it) {
            if (it->str() != "LINK_ONLY") {
                links.insert(it->str());
            }
        }
    }
    return graph;
}

namespace {

// New must stay first: visits[...] creates a missing entry as zero, and the search reads that as
// not yet visited.
enum class Visit { New, Open, Done };

// Depth first: a link back to a library still open closes a cycle.
bool FindCycleFrom(const std::string& node, const LinkGraph& graph, std::map<std::string, Visit>& visits,
                   std::vector<std::string>& path)
{
    visits[node] = Visit::Open;
    path.push_back(node);
    const auto links = graph.find(node);
    if (links != graph.end()) {
        for (const std::string& next : links->second) {
            if (visits[next] == Visit::Open) {
                // Drops the way into the cycle: with a, b, c on the path and c linking to b, the
                // result is b, c, b.
                path.erase(path.begin(), std::find(path.begin(), path.end(), next));
                path.push_back(next);
                return true;
            }
            // A library that is Done is known to reach no cycle, so it is not searched again.
            if (visits[next] == Visit::New && FindCycleFrom(next, graph, visits, path)) {
                return true;
            }
        }
    }
    visits[node] = Visit::Done;
    path.pop_back();
    return false;
}

}  // namespace

std::vector<std::string> FindLinkCycle(const LinkGraph& graph)
{
    std::map<std::string, Visit> visits;
    for (const auto& [node, links] : graph) {
        std::vector<std::string> path;
        if (visits[node] == Visit::New && FindCycleFrom(node, graph, visits, path)) {
            return path;
        }
    }
    return {};
}
