#include "core/qx_smart.h"

#include "core/error_box.h"
#include "core/ssd_smart.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"
#include "util/text_convert.h"

#include <boost/make_shared.hpp>

namespace {

constexpr wchar_t kUpdateErrorCaption[] = L"QXMonitor Update Error";

// The snapshot of one raw status, by its dynamic kind: JMF601/602 first, then Barefoot, then
// the two further families.
QXStatusPtr SnapshotOf(const CSSDStatus* status)
{
    if (const auto* jmf = dynamic_cast<const CJMFStatus*>(status)) {
        return boost::make_shared<CQXJMFStatus>(*jmf);
    }
    if (const auto* idx = dynamic_cast<const CIDXStatus*>(status)) {
        return boost::make_shared<CQXIDXStatus>(*idx);
    }
    if (const auto* sata = dynamic_cast<const CSATAWearStatus*>(status)) {
        return boost::make_shared<CQXSATAWearStatus>(*sata);
    }
    if (const auto* nvmeDrive = dynamic_cast<const CNVMeStatus*>(status)) {
        return boost::make_shared<CQXNVMeStatus>(*nvmeDrive);
    }
    return QXStatusPtr();
}

}  // namespace

CQXSmart& CQXSmart::Instance(bool allSSDs)
{
    // The drive set is made first, so it is destroyed after this object at exit.
    static CQXSmart instance(CSSDSmart::Instance(allSSDs));
    return instance;
}

CQXSmart::CQXSmart(CSSDSmart& drives) : drives_(&drives)
{
    Refresh();
}

CQXSmart::~CQXSmart() = default;

// The list is cleared before it is rebuilt, so after a failure it holds the snapshots made so
// far; the next refresh starts again from the drives. While its box is open, later refreshes
// (the timer's, inside the box's loop) still run; their errors go to the debug log.
void CQXSmart::Refresh()
{
    try {
        drives_->UpdateAll();
        RebuildStatuses();
        Notify();
    } catch (const std::exception& error) {
        ShowUpdateError(error);
    }
}

void CQXSmart::Rediscover()
{
    try {
        drives_->Rediscover();
    } catch (const std::exception& error) {
        ShowUpdateError(error);
        return;
    }
    Refresh();
}

bool CQXSmart::AllSSDs() const
{
    return drives_->AllSSDs();
}

void CQXSmart::ShowUpdateError(const std::exception& error) const
{
    if (failureListener_) {
        failureListener_(error.what());
    }
    ShowErrorBox(ownerWindow_, ToWide(error.what()), kUpdateErrorCaption);
}

void CQXSmart::RebuildStatuses()
{
    statuses_.clear();
    states_.clear();
    const CSSDSmart::StatusList& raw = drives_->Statuses();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        statuses_.push_back(SnapshotOf(raw[i].get()));
        states_.push_back(drives_->States()[i]);
    }
}
