#include "ui/WorkerStart.h"

#include "platform/ThreadStart.h"

#include <QThread>

namespace folivex::ui {

bool startWorker(QThread& worker) {
    if (!platform::threadsMayStart()) return false;
    worker.start();
    // A thread Qt could not create is neither running nor finished.
    return worker.isRunning() || worker.isFinished();
}

}  // namespace folivex::ui
