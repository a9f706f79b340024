#pragma once
// The direction of the tree's layers, as the folder libraries link:
//   util <- drive <- status <- core <- analysis <- monitor
// with drive/simulation (the second device) above drive, optimizer above drive beside the
// monitor's line, resources/ (the resource header's numbers) open to every folder, and tools/
// (the window automation and the demo driver) above them all. A subfolder belongs to its folder
// unless it has a layer of its own.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct IncludeEdge {
    std::string from;  // the including file's folder, e.g. "drive/simulation"
    std::string to;    // the included file's folder
};

// True when a file of folder from may include a header of folder to.
bool IsAllowedEdge(const IncludeEdge& edge);

// The layered folder a path relative to the root lies in ("drive/simulation/x.h" ->
// "drive/simulation"); "" for a path outside every layered folder.
std::string LayerFolderOf(const std::string& path);

struct IncludeDirective {
    std::string name;  // as written between the quotes or the angle brackets
    bool quoted = false;
};

// The directive of a line "#include "name"" or "#include <name>" (blanks allowed around the '#'),
// or nothing.
std::optional<IncludeDirective> ParseInclude(const std::string& line);

// The root-relative path an include names, as the compiler searches with the root as include
// folder: a quoted name from the including file's folder first when the file is there (exists
// is asked with a root-relative path) or the name begins with "./" or "../", else from the root.
// "" for a path that leaves the root.
std::string ResolveInclude(const IncludeDirective& include, const std::string& includingFolder,
                           const std::function<bool(const std::string&)>& exists);

// Every include edge between two folders of the product under root, once each: the sources
// (.h, .hpp, .c, .cpp, .rc) of every folder and subfolder except tests/, the build folders and
// hidden ones. A file outside every layered folder counts as from its own folder, which has no
// layer: whatever of the product it includes is refused.
std::vector<IncludeEdge> ProductIncludeEdges(const std::string& root);

// Which libraries each library links, read from lines "name: link link ...".
using LinkGraph = std::map<std::string, std::set<std::string>>;
LinkGraph ParseLinkGraph(const std::string& text);

// The libraries of one cycle in order, the first repeated at the end (a -> b -> a), or nothing.
std::vector<std::string> FindLinkCycle(const LinkGraph& graph);
