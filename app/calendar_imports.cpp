#include "app/calendar_imports.h"

#include <new>
#include <system_error>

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

void CalendarImports::Import(const QString& path, Done done, Abandoned abandoned) {
  waiting_.push_back({path, std::move(done), std::move(abandoned)});
  StartNext();
}

void CalendarImports::ImportAndTell(const QString& path) {
  Import(path, [this, path](const ICalImportOutcome& outcome) { TellImportOutcome(core_, path, outcome); });
}

void CalendarImports::StartNext() {
  if (running_) return;
  while (!running_ && !waiting_.empty()) {
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    if (!next.Dropped()) running_ = std::move(next);
  }
  if (!running_) return;
  if (reader_.joinable()) reader_.join();
  try {
    // Everything the thread reads is its own copy: the list goes on changing meanwhile.
    reader_ = std::thread([this, path = running_->path, now = core_.clock.now(), existing = core_.Alarms,
                           folders = ModuleFolders()] {
      ICalImport read;
      try {
        read = ReadCalendarFile(path, now, existing, folders);
      } catch (const std::bad_alloc&) {
        read = {};
        read.error = QStringLiteral("there is not enough memory to read it");
      }
      QMetaObject::invokeMethod(this, [this, read = std::move(read)]() mutable { Read(std::move(read)); },
                                Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    ICalImport refused;
    refused.error = QStringLiteral("no thread could be started to read it");
    Read(std::move(refused));
  }
}

void CalendarImports::Read(ICalImport read) {
  if (reader_.joinable()) reader_.join();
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
    ICalImport read = *std::exchange(read_, std::nullopt);
    if (!request.Dropped()) request.done(AddImportedAlarms(core_, request.path, std::move(read)));
  }
  ReturnFreedMemory();
  StartNext();
}

}  // namespace chimeron
