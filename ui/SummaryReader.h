// Reads the summary of a listed PDF on a worker thread, so that a large or
// damaged file never holds up the window (it is read on the window's own
// when the system gives no thread). The newest request wins: the result of
// one superseded while it was read is dropped.
#pragma once

#include "job/ConvertOptions.h"
#include "ui/PdfSummary.h"

#include <QObject>
#include <QString>

#include <vector>

class QThread;

namespace folivex::ui {

class SummaryReader : public QObject {
    Q_OBJECT
public:
    explicit SummaryReader(QObject* parent = nullptr);
    // Waits for the readers still at work (their results are dropped).
    ~SummaryReader() override;

    // Starts reading `pdfPath` (as LocalPath carries it); supersedes any
    // earlier request.
    void read(const QString& pdfPath, const job::ConvertOptions& options);
    // Drops the result of the request in progress.
    void forget() { ++latest_; }
    bool isReading() const { return !workers_.empty(); }

signals:
    void summaryRead(const QString& pdfPath, const folivex::ui::PdfSummary& summary);

private:
    unsigned latest_ = 0;
    std::vector<QThread*> workers_;
};

}  // namespace folivex::ui
