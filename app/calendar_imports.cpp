#include "app/calendar_imports.h"

#include "platform/clock.h"
#include "platform/free_memory.h"
#include "platform/private_module.h"
#include "state/core.h"

namespace chimeron {
namespace {

constexpr int kFreeWaitMs = 1000;

}  // namespace

CalendarImports::CalendarImports(Core& core) : core_(core) {
  freeWait_.setInterval(kFreeWaitMs);
  connect(&freeWait_, &QTimer::timeout, this, &CalendarImports::AddWhenFree);
}

CalendarImports::~CalendarImports() {
  if (reader_.joinable()) reader_.join();
}

void CalendarImports::Import(const QString& path, Done done) {
  waiting_.push_back({path, std::move(done)});
  if (!running_) StartNext();
}

void CalendarImports::ImportAndTell(const QString& path) {
  Import(path, [this, path](const ICalImportOutcome& outcome) { TellImportOutcome(core_, path, outcome); });
}

void CalendarImports::StartNext() {
  if (waiting_.empty()) return;
  running_ = std::move(waiting_.front());
  waiting_.pop_front();
  if (reader_.joinable()) reader_.join();
  // Everything the thread reads is its own copy: the list goes on changing meanwhile.
  reader_ = std::thread([this, path = running_->path, now = core_.clock.now(), existing = core_.Alarms,
                         folders = ModuleFolders()] {
    ICalImport read = ReadCalendarFile(path, now, existing, folders);
    QMetaObject::invokeMethod(this, [this, read = std::move(read)]() mutable { Read(std::move(read)); },
                              Qt::QueuedConnection);
  });
}

void CalendarImports::Read(ICalImport read) {
  reader_.join();
  read_ = std::move(read);
  AddWhenFree();
}

void CalendarImports::AddWhenFree() {
  if (core_.Announcement.AnnouncementBusy) {
    freeWait_.start();
    return;
  }
  freeWait_.stop();
  {
    const Request request = *std::exchange(running_, std::nullopt);
    request.done(AddImportedAlarms(core_, request.path, *std::exchange(read_, std::nullopt)));
  }
  ReturnFreedMemory();
  StartNext();
}

}  // namespace chimeron
