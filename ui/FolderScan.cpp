#include "ui/FolderScan.h"

#include "ui/LocalPath.h"
#include "ui/WorkerStart.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <utility>
#include <vector>

namespace folivex::ui {

namespace {

constexpr qsizetype BatchSize = 256;
constexpr qint64 BatchIntervalMs = 100;

enum class EntryKind { Folder, File, Other };

struct Entry {
    QByteArray name;
    EntryKind kind;
};

using FolderIdentity = std::pair<dev_t, ino_t>;

// The type from readdir() settles most entries without a further system call. Links and DT_UNKNOWN
// need stat(), which follows links, so a link to a folder counts as a folder.
EntryKind kindOf(const QByteArray& path, unsigned char type) {
    if (type == DT_DIR) return EntryKind::Folder;
    if (type == DT_REG) return EntryKind::File;
    if (type != DT_LNK && type != DT_UNKNOWN) return EntryKind::Other;
    struct stat status {};
    if (stat(path.constData(), &status) != 0) return EntryKind::Other;  // dangling link
    if (S_ISDIR(status.st_mode)) return EntryKind::Folder;
    return S_ISREG(status.st_mode) ? EntryKind::File : EntryKind::Other;
}

// The folder's entries in the order the file system gives them, read in one
// go so that only one folder is open at a time however deep the tree.
bool listFolder(const QByteArray& folder, std::vector<Entry>& entries) {
    DIR* directory = opendir(folder.constData());
    if (directory == nullptr) return false;
    while (dirent* entry = readdir(directory)) {
        QByteArray name(entry->d_name);
        // Entering ".." would climb out of the chosen folder.
        if (name == "." || name == "..") continue;
        entries.push_back(Entry{name, kindOf(folder + name, entry->d_type)});
    }
    closedir(directory);
    return true;
}

class Walker {
public:
    Walker(const std::atomic<bool>& stop, const std::function<void(const QByteArray&)>& found)
        : stop_(stop), found_(found) {}

    void walk(QByteArray folder) {
        if (stop_) return;
        if (!folder.endsWith('/')) folder.append('/');
        struct stat status {};
        if (stat(folder.constData(), &status) != 0 || !visited_.insert({status.st_dev, status.st_ino}).second) return;
        std::vector<Entry> entries;
        if (!listFolder(folder, entries)) {
            ++counts_.unreadableFolders;
            return;
        }
        for (const Entry& entry : entries) {
            if (stop_) return;
            if (entry.kind == EntryKind::Folder) walk(folder + entry.name);
            else if (entry.kind == EntryKind::File && hasPdfExtension(entry.name)) found_(folder + entry.name);
        }
    }

    FolderWalkCounts counts() const { return counts_; }

private:
    const std::atomic<bool>& stop_;
    const std::function<void(const QByteArray&)>& found_;
    std::set<FolderIdentity> visited_;
    FolderWalkCounts counts_;
};

}  // namespace

bool hasPdfExtension(const QByteArray& name) {
    qsizetype dot = name.lastIndexOf('.');
    // "Report.v2.PDF" is cut to ".PDF" and matches; a name without a dot gives -1 and is refused.
    return dot >= 0 && name.mid(dot).toLower() == ".pdf";
}

FolderWalkCounts walkForPdfFiles(const QByteArray& folder, const std::atomic<bool>& stop,
                                 const std::function<void(const QByteArray&)>& found) {
    Walker walker(stop, found);
    walker.walk(folder);
    return walker.counts();
}

FolderScan::FolderScan(QObject* parent) : QObject(parent) {}

FolderScan::~FolderScan() {
    if (worker_ == nullptr) return;
    // The worker uses this object's members, so it must end before they are destroyed; without the
    // flag, wait() would last for the whole walk.
    stop_ = true;
    worker_->wait();
    delete worker_;
}

bool FolderScan::start(const QString& folder) {
    if (worker_ != nullptr) return false;
    stop_ = false;
    unreadableFolders_ = 0;
    QByteArray local = pathToLocal(folder);
    worker_ = QThread::create([this, local] { run(local); });
    connect(worker_, &QThread::finished, this, &FolderScan::onWorkerEnded);
    if (!startWorker(*worker_)) {
        // No thread to be had: the search runs here, and ends as on a worker.
        run(local);
        QMetaObject::invokeMethod(this, &FolderScan::onWorkerEnded, Qt::QueuedConnection);
    }
    return true;
}

void FolderScan::cancel() { stop_ = true; }

bool FolderScan::isRunning() const { return worker_ != nullptr; }

// On the worker (or, without one, on this object's thread): batches cross
// to this object's thread as queued calls.
void FolderScan::run(const QByteArray& folder) {
    QStringList batch;
    QElapsedTimer sinceLastBatch;
    sinceLastBatch.start();
    auto sendBatch = [&] {
        if (batch.isEmpty()) return;
        QMetaObject::invokeMethod(
            this, [this, paths = std::move(batch)] { emit found(paths); }, Qt::QueuedConnection);
        batch = QStringList();
        sinceLastBatch.restart();
    };
    FolderWalkCounts counts = walkForPdfFiles(folder, stop_, [&](const QByteArray& path) {
        batch.append(pathFromLocal(path));
        if (batch.size() >= BatchSize || sinceLastBatch.elapsed() >= BatchIntervalMs) sendBatch();
    });
    if (!stop_) sendBatch();
    unreadableFolders_ = counts.unreadableFolders;
}

void FolderScan::onWorkerEnded() {
    worker_->deleteLater();
    // Cleared before the signal so that a receiver of finished() can already call start() again.
    worker_ = nullptr;
    emit finished(stop_.load(), unreadableFolders_);
}

}  // namespace folivex::ui
