#pragma once
// The toolkit of the whole-program tests: they run the real programs under Wine, in a folder of
// their own, and work them through the messages a user's clicks send.
#include "tests/e2e/bmp_file.h"
#include "tests/e2e/clipboard_text.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/screenshot.h"
#include "tests/e2e/test_arguments.h"
#include "tests/e2e/test_folder.h"
#include "tests/e2e/window_messages.h"
#include "tests/e2e/window_search.h"
#include "tests/e2e/wine_windows_version.h"
