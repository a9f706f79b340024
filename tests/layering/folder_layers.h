#pragma once
// The direction of the tree's layers, as the folder libraries link:
//   util <- drive <- status <- core <- analysis <- monitor
// with drive/simulation (the second device) above drive, optimizer above drive beside the
// monitor's line, and resources/ (the resource header's numbers) open to every folder.
#include <string>
#include <vector>

struct IncludeEdge {
    std::string from;  // the including file's folder, e.g. "drive/simulation"
    std::string to;    // the included file's folder
};

// True when a file of folder from may include a header of folder to.
bool IsAllowedEdge(const IncludeEdge& edge);

// Every "#include "folder/..."" edge between two folders of the product under root, once each.
std::vector<IncludeEdge> ProductIncludeEdges(const std::string& root);
