#pragma once
// The toolkit of the whole-program tests: they run the real programs under Wine, in a folder of
// their own, and work them through the messages a user's clicks send.
#include "tools/automation/bmp_file.h"
#include "tools/automation/clipboard_text.h"
#include "tools/automation/program_process.h"
#include "tools/automation/screenshot.h"
#include "tools/automation/test_arguments.h"
#include "tools/automation/test_folder.h"
#include "tools/automation/window_messages.h"
#include "tools/automation/window_search.h"
#include "tools/automation/wine_windows_version.h"
