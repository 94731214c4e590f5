/*
 * Gives each request its own thread and number, and emits a summary only if that number is still
 * the latest when the thread ends.
 */
#include "ui/SummaryReader.h"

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
    // Shared by the worker and the handler, so it outlives whichever ends first. The handler reads
    // it only after the worker has finished writing.
    auto result = std::make_shared<PdfSummary>();
    QThread* worker = QThread::create([result, pdfPath, options] { *result = summarizePdf(pdfPath, options); });
    workers_.push_back(worker);
    // Delivered on this object's thread once the worker has ended.
    connect(worker, &QThread::finished, this, [this, worker, request, result, pdfPath] {
        workers_.erase(std::remove(workers_.begin(), workers_.end(), worker), workers_.end());
        worker->deleteLater();
        if (request == latest_) emit summaryRead(pdfPath, *result);
    });
    worker->start();
}

}  // namespace folivex::ui
