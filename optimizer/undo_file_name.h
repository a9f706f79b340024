#pragma once
// The undo file an apply writes beside the optimiser log, named after the apply's time stamp.
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <functional>
#include <string>

// "QXOptimizer_undo_2009-Jun-14_21-03-07.reg"; when exists says that name is taken, "_2", "_3"
// and so on are added before the extension, so that two applies in one second keep both files.
std::wstring UndoFileName(const boost::posix_time::ptime& time, const std::function<bool(const std::wstring&)>& exists);
