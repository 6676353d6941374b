/*
 * Runs calendar imports one after another: Import queues a request, StartNext hands the oldest one
 * still wanted to a thread, and Read, back on the event loop's thread, adds the alarms, reports
 * and calls StartNext again. running_ holds the request in progress and so keeps a second reader
 * from starting. The thread shares ownership of link_, which can therefore outlive this object;
 * its mutex guards owner.
 */
#include "app/calendar_imports.h"

#include <new>
#include <system_error>

#include "platform/clock.h"
#include "platform/free_memory.h"
#include "platform/private_module.h"
#include "state/core.h"

namespace chimeron {
CalendarImports::CalendarImports(Core& core) : core_(core) { link_->owner = this; }

CalendarImports::~CalendarImports() {
  {
    // Either the thread posts its result before owner is cleared, and Qt discards the call with
    // this object, or it finds null and posts nothing.
    const std::lock_guard lock(link_->mutex);
    link_->owner = nullptr;
  }
  // A file still being read holds up nothing: its thread is let go, and what it reads is dropped.
  if (!reader_.joinable()) return;
  if (Reading())
    reader_.detach();
  else
    reader_.join();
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
  // Assigning to a std::thread that is still joinable would terminate the program.
  if (reader_.joinable()) reader_.join();
  link_->done = false;
  try {
    // Everything the thread reads is its own copy: the list goes on changing meanwhile.
    reader_ = std::thread([link = link_, path = running_->path, now = core_.clock.now(), existing = core_.Alarms,
                           folders = ModuleFolders()] {
      ICalImport read;
      try {
        read = ReadCalendarFile(path, now, existing, folders);
      } catch (const std::bad_alloc&) {
        read = {};
        read.error = QStringLiteral("there is not enough memory to read it");
      }
      const std::lock_guard lock(link->mutex);
      if (CalendarImports* owner = link->owner)
        QMetaObject::invokeMethod(owner, [owner, read = std::move(read)]() mutable { owner->Read(std::move(read)); },
                                  Qt::QueuedConnection);
      link->done = true;
    });
  } catch (const std::system_error&) {
    ICalImport refused;
    refused.error = QStringLiteral("no thread could be started to read it");
    Read(std::move(refused));
  }
}

void CalendarImports::Read(ICalImport read) {
  if (reader_.joinable()) reader_.join();
  {
    // running_ is emptied before done is called, so an import asked for by done can start at once;
    // the StartNext below then finds running_ set and returns.
    const Request request = *std::exchange(running_, std::nullopt);
    if (!request.Dropped()) request.done(AddImportedAlarms(core_, request.path, std::move(read)));
  }
  ReturnFreedMemory();
  StartNext();
}

}  // namespace chimeron
