// Helpers the desktop program's tests share: corpus PDFs copied into a
// scratch folder, and answering the modal dialogs a command opens.
#pragma once

#include "platform/AppFolders.h"
#include "support/ScratchFolder.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace folivex::test {

inline std::string corpusFolder() {
    const char* dir = std::getenv("FOLIVEX_CORPUS_DIR");
    return dir && *dir ? dir : FOLIVEX_CORPUS_DIR;
}

// Copies a corpus PDF into `scratch`; empty when the corpus lacks it.
inline QString corpusCopy(const ScratchFolder& scratch, const std::string& name) {
    std::filesystem::path source = corpusFolder() + "/" + name;
    std::error_code error;
    if (!std::filesystem::exists(source, error)) return {};
    std::string target = scratch.file(name);
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
    return error ? QString() : QString::fromStdString(target);
}

// The program's resources ("images") as the built program finds them.
inline void useBuiltProgramFolder() { platform::overrideExecutableFolder(FOLIVEX_BINARY_DIR "/"); }

// Rejects every modal dialog that opens until the object goes away.
class ModalRejecter {
public:
    ModalRejecter() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++rejected_;
                dialog->reject();
            }
        });
        timer_.start();
    }
    int rejected() const { return rejected_; }

private:
    QTimer timer_;
    int rejected_ = 0;
};

}  // namespace folivex::test
