#include "ui/SummaryReader.h"

#include "ui/WorkerStart.h"

#include <QThread>

#include <algorithm>
#include <memory>

namespace folivex::ui {

SummaryReader::SummaryReader(QObject* parent) : QObject(parent) {}

SummaryReader::~SummaryReader() {
    for (QThread* worker : workers_) {
        // Disconnecting first drops the result; the wait is needed because a running QThread must
        // not be destroyed.
        worker->disconnect(this);
        worker->wait();
        delete worker;
    }
}

void SummaryReader::read(const QString& pdfPath, const job::ConvertOptions& options) {
    const unsigned request = ++latest_;
    auto result = std::make_shared<PdfSummary>();
    auto deliver = [this, request, result, pdfPath] {
        if (request == latest_) emit summaryRead(pdfPath, *result);
    };
    QThread* worker = QThread::create([result, pdfPath, options] { *result = summarizePdf(pdfPath, options); });
    // Delivered on this object's thread once the worker has ended.
    connect(worker, &QThread::finished, this, [this, worker, deliver] {
        workers_.erase(std::remove(workers_.begin(), workers_.end(), worker), workers_.end());
        worker->deleteLater();
        deliver();
    });
    if (startWorker(*worker)) {
        workers_.push_back(worker);
        return;
    }
    // No thread to be had: read here, and delivered as from a worker.
    delete worker;
    *result = summarizePdf(pdfPath, options);
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}

}  // namespace folivex::ui
