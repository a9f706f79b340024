/*
 * Builds one history row through the derived class's AppendCSV.
 */
#include "status/qx_status.h"

CQXStatus::~CQXStatus() = default;

std::string CQXStatus::ToCSV() const
{
    std::string row;
    AppendCSV(row);
    return row;
}
