// The recursive search of a folder for PDF files that Open Directory runs,
// on a worker thread so that the window stays responsive: found paths come
// back in batches, in the order the file system lists them, and the search
// can be cancelled at any time. When the system gives no thread, the search
// runs on the window's own and reports the same way.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace folivex::ui {

// Depth first: every subfolder is searched as soon as it is met, before the
// next entry of its parent. Hidden entries are included; folders that cannot
// be read are skipped; a folder reached a second time (a symbolic-link loop,
// a bind mount) is not entered again. Answers the number of folders skipped
// because they could not be read. `folder` is raw bytes.
struct FolderWalkCounts {
    int unreadableFolders = 0;
};
FolderWalkCounts walkForPdfFiles(const QByteArray& folder, const std::atomic<bool>& stop,
                                 const std::function<void(const QByteArray& path)>& found);

// True for a name whose text from its last dot on is ".pdf" in any case.
bool hasPdfExtension(const QByteArray& name);

class FolderScan : public QObject {
    Q_OBJECT
public:
    explicit FolderScan(QObject* parent = nullptr);
    // Stops the search and waits for the worker.
    ~FolderScan() override;

    // Starts searching `folder` (a path as LocalPath carries it). Only one
    // search at a time: answers false while one is running.
    bool start(const QString& folder);
    void cancel();
    bool isRunning() const;

signals:
    // Paths as LocalPath carries them, in the order found.
    void found(const QStringList& paths);
    void finished(bool cancelled, int unreadableFolders);

private:
    void run(const QByteArray& folder);
    void onWorkerEnded();

    QThread* worker_ = nullptr;
    std::atomic<bool> stop_{false};
    int unreadableFolders_ = 0;
};

}  // namespace folivex::ui
