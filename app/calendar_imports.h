#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "app/ical_commands.h"

namespace chimeron {

class Core;

// Calendar imports that never hold the event loop: a file of many megabytes takes libical
// seconds to read, and meanwhile alarms must ring and the terminal be answered. Each file is read
// and converted on a thread of its own against a copy of the list, one import after another, and
// its alarms are added here, on the event loop's thread, once it is read. The memory the reading
// took is given back to the system afterwards.
class CalendarImports : public QObject {
  Q_OBJECT

 public:
  using Done = std::function<void(const ICalImportOutcome& outcome)>;

  explicit CalendarImports(Core& core);
  // A file being read adds nothing; its reading is not waited for.
  ~CalendarImports() override;

  // Whether whoever asked for an import has stopped waiting for it (a terminal that gave up).
  using Abandoned = std::function<bool()>;

  // Imports the calendar file at path; done hears how it went, once the alarms are in the list.
  // An import whose asker has gone by the time it would start, or would add its alarms, is
  // dropped: the asker has told its user that nothing was added.
  void Import(const QString& path, Done done, Abandoned abandoned = {});
  // The same for a window: the user is told how it went.
  void ImportAndTell(const QString& path);
  // A file is being read on its thread.
  bool Reading() const { return reader_.joinable() && !link_->done; }

 private:
  struct Request {
    QString path;
    Done done;
    Abandoned abandoned;
    bool Dropped() const { return abandoned && abandoned(); }
  };
  void StartNext();
  void Read(ICalImport read);

  Core& core_;
  std::deque<Request> waiting_;
  std::optional<Request> running_;
  std::thread reader_;
  // Whom the reading thread hands its result to, for as long as there is one.
  struct ReaderLink {
    std::mutex mutex;
    CalendarImports* owner = nullptr;
    std::atomic<bool> done = false;
  };
  std::shared_ptr<ReaderLink> link_ = std::make_shared<ReaderLink>();
};

}  // namespace chimeron
