// The folders include each other only down the layers, in every form an include can take, and
// the folder libraries link without a cycle.
#include "folder_layers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(FolderLayers, EveryIncludeBetweenFoldersGoesDown)
{
    const std::vector<IncludeEdge> edges = ProductIncludeEdges(QX_SOURCE_ROOT);
    // A wrong root would give no edges, and the loop below would pass without judging anything.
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
    // Several pairs stand in both directions, so a rule that ignored the direction would fail. A
    // folder without a layer, such as tests or cmake, may not include even util, the lowest one.
    const Case cases[] = {
        {{"status", "drive"}, true},         {{"drive", "status"}, false},
        {{"core", "analysis"}, false},       {{"analysis", "core"}, true},
        {{"monitor", "optimizer"}, true},    {{"drive/simulation", "drive"}, true},
        {{"core", "drive"}, true},           {{"optimizer", "drive"}, true},
        {{"core", "util"}, true},            {{"tools", "monitor"}, true},
        {{"util", "drive"}, false},          {{"drive", "core"}, false},
        {{"status", "core"}, false},         {{"analysis", "monitor"}, false},
        {{"core", "monitor"}, false},        {{"optimizer", "status"}, false},
        {{"optimizer", "monitor"}, false},   {{"drive", "drive/simulation"}, false},
        {{"status", "optimizer"}, false},    {{"tests", "util"}, false},
        {{"monitor", "tools"}, false},       {{"cmake", "util"}, false},
        {{"status", "resources"}, false},    {{"monitor", "resources"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAllowedEdge(c.edge), c.allowed) << c.edge.from << " -> " << c.edge.to;
    }
}

// Each form of an include names the folder it reaches, and the rule judges that edge.
TEST(FolderLayers, EveryFormOfAnIncludeIsFollowed)
{
    struct Case {
        const char* line;
        const char* file;  // the including file, relative to the root
        const char* to;    // the folder reached; "" for none of the product's
        bool allowed;
    };
    // The quoted rows differ in where the search ends. From drive, "simulation/simulated_drive.h"
    // is found beside the including file and reaches drive/simulation, while "core/qx_smart.h"
    // from drive/deeper is not there and is taken from the root. "../../outside.h" climbs from
    // util past the root and reaches no folder.
    const Case cases[] = {
        {R"(#include "drive/disk_info.h")", "status/x.h", "drive", true},
        {R"(#include <drive/disk_info.h>)", "status/x.h", "drive", true},
        {R"(#include <status/ssd_status.h>)", "drive/x.cpp", "status", false},
        {R"(#include "../status/ssd_status.h")", "drive/x.cpp", "status", false},
        {R"(#include "../../core/qx_smart.h")", "drive/simulation/x.cpp", "core", false},
        {R"(#include "../smart_data.h")", "drive/simulation/x.cpp", "drive", true},
        {R"(  #  include   "analysis/qx_alert.h"  // why)", "core/x.cpp", "analysis", false},
        {R"(#include "simulation/simulated_drive.h")", "drive/x.cpp", "drive/simulation", false},
        {R"(#include "core/qx_smart.h")", "drive/deeper/x.cpp", "core", false},
        {R"(#include "local.h")", "monitor/x.cpp", "monitor", true},
        {R"(#include <vector>)", "util/x.cpp", "", true},
        {R"(#include <boost/date_time/posix_time/posix_time_types.hpp>)", "util/x.cpp", "", true},
        {R"(#include "../../outside.h")", "util/x.cpp", "", true},
    };
    // The files a quoted include may find beside the including one.
    const auto exists = [](const std::string& path) {
        return path == "drive/simulation/simulated_drive.h" || path == "monitor/local.h";
    };
    for (const Case& c : cases) {
        const std::optional<IncludeDirective> include = ParseInclude(c.line);
        // The optional is dereferenced below, so a line that does not parse must end the test
        // here.
        ASSERT_TRUE(include) << c.line;
        const std::string file = c.file;
        // The search starts from the file's own folder, "drive/deeper" for drive/deeper/x.cpp. The
        // edge below takes its layer folder instead, which is drive.
        const std::string folder = file.substr(0, file.rfind('/'));
        const std::string to = LayerFolderOf(ResolveInclude(*include, folder, exists));
        EXPECT_EQ(to, c.to) << c.line;
        // A header outside the product makes no edge to judge, so allowed is not read for those
        // rows.
        if (!to.empty()) {
            EXPECT_EQ(IsAllowedEdge({LayerFolderOf(file), to}), c.allowed) << c.line;
        }
    }
    for (const char* line : {"// #include \"core/qx_smart.h\"", "#define include \"core/qx_smart.h\"",
                             "#include QX_HEADER", "std::string include = \"<core/x.h>\";"}) {
        EXPECT_FALSE(ParseInclude(line)) << line;
    }
}

TEST(FolderLayers, TheFolderLibrariesLinkWithoutACycle)
{
    std::ifstream file(QX_LINK_GRAPH);
    // A file that cannot be opened would give an empty graph, which has no cycle.
    ASSERT_TRUE(file) << QX_LINK_GRAPH;
    std::stringstream text;
    text << file.rdbuf();
    const LinkGraph graph = ParseLinkGraph(text.str());
    for (const char* library : {"qx_util", "qx_drive", "qx_status", "qx_core", "qx_analysis", "qx_monitor"}) {
        EXPECT_EQ(graph.count(library), 1u) << library;
    }
    // One known link shows that the names after the colon are read too; without links no cycle
    // could be found. If qx_status is missing, at throws and the test fails.
    EXPECT_EQ(graph.at("qx_status").count("qx_drive"), 1u);
    const std::vector<std::string> cycle = FindLinkCycle(graph);
    std::string shown;
    for (const std::string& library : cycle) {
        shown += " " + library;
    }
    EXPECT_TRUE(cycle.empty()) << "a cycle:" << shown;
}

TEST(FolderLayers, ACycleIsFoundAndShown)
{
    struct Case {
        const char* graph;
        std::vector<std::string> cycle;
    };
    // $<LINK_ONLY:x> counts as a link to x, so in the third graph c closes the cycle with b; a
    // leads into that cycle but is not part of it and is not shown. A library without a line of
    // its own (shlwapi) ends its path, and two ways to one library (a to d by b and by c) are no
    // cycle.
    const Case cases[] = {
        {"a: b\nb: c $<LINK_ONLY:d>\nc:\nd: shlwapi\n", {}},
        {"qx_drive: qx_util qx_status\nqx_status: qx_drive\nqx_util:\n", {"qx_drive", "qx_status", "qx_drive"}},
        {"a: b\nb: c\nc: $<LINK_ONLY:b>\n", {"b", "c", "b"}},
        {"a: a\n", {"a", "a"}},
        {"a: b c\nb: d\nc: d\nd:\n", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindLinkCycle(ParseLinkGraph(c.graph)), c.cycle) << c.graph;
    }
}

}  // namespace
