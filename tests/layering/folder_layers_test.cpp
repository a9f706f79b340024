// The folders include each other only down the layers, and against them only where named.
#include "folder_layers.h"

#include <gtest/gtest.h>

namespace {

TEST(FolderLayers, EveryIncludeBetweenFoldersGoesDownOrIsNamed)
{
    const std::vector<IncludeEdge> edges = ProductIncludeEdges(QX_SOURCE_ROOT);
    ASSERT_FALSE(edges.empty());
    for (const IncludeEdge& edge : edges) {
        EXPECT_TRUE(IsAllowedEdge(edge)) << edge.from << " includes " << edge.to;
    }
}

TEST(FolderLayers, TheRuleRefusesEdgesAgainstTheDirection)
{
    struct Case {
        IncludeEdge edge;
        bool allowed;
    };
    const Case cases[] = {
        {{"status", "drive"}, true},         {{"drive", "status"}, true},
        {{"core", "analysis"}, true},        {{"analysis", "core"}, true},
        {{"monitor", "optimizer"}, true},    {{"drive/simulation", "drive"}, true},
        {{"core", "drive"}, true},           {{"optimizer", "drive"}, true},
        {{"util", "drive"}, false},          {{"drive", "core"}, false},
        {{"status", "core"}, false},         {{"analysis", "monitor"}, false},
        {{"core", "monitor"}, false},        {{"optimizer", "status"}, false},
        {{"optimizer", "monitor"}, false},   {{"drive", "drive/simulation"}, false},
        {{"status", "optimizer"}, false},    {{"tests", "util"}, false},
        {{"status", "resources"}, false},    {{"monitor", "resources"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAllowedEdge(c.edge), c.allowed) << c.edge.from << " -> " << c.edge.to;
    }
}

}  // namespace
