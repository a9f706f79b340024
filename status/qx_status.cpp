#include "status/qx_status.h"

CQXStatus::~CQXStatus() = default;
