/*
 * Keeps a folder's manifest in step with its files around a run. recordOutputToCome goes first and
 * widens the list to old and coming names together; removeStaleOutput goes last, deletes listed
 * files the run does not keep and narrows the list again. Both read the old list through
 * listedNames, which drops names not of the converter's own pattern, so a strange manifest entry
 * cannot lead to a deletion.
 */
#include "job/StaleOutput.h"

#include "job/DocumentPageText.h"
#include "job/OutputManifest.h"
#include "platform/AppFolders.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace folivex::job {

namespace {

constexpr std::string_view Prefix = "pg_";
constexpr std::array<std::string_view, 5> Extensions = {".htm", ".png", ".jpg", ".bmp", ".gif"};
constexpr size_t MinDigits = 4;
constexpr size_t MaxDigits = 12;
// Document pages the single document does not keep.
constexpr std::array<std::string_view, 3> FramePages = {PageIndexFileName, NavigationFileName, BookmarkFileName};

using NameSet = std::set<std::string>;

bool isDocumentPageName(std::string_view name) {
    for (std::string_view page : FramePages)
        if (name == page) return true;
    return name == FrameSetFileName;
}

bool isOurOutputName(const std::string& name) { return isPageOutputName(name) || isDocumentPageName(name); }

// Swaps the extension by cutting four characters off the end, so pageFileName has to end in
// ".htm".
std::string imageFileName(int page, const char* extension) {
    std::string name = pageFileName(page);
    return name.substr(0, name.size() - std::string_view(".htm").size()) + extension;
}

NameSet keptNames(const WrittenOutput& written) {
    NameSet names{FrameSetFileName};
    if (written.pageFiles) names.insert(FramePages.begin(), FramePages.end());
    // Page numbers start at 1; a count of 0 keeps just the document pages.
    for (int page = 1; page <= written.pageCount; ++page) {
        if (written.pageFiles) names.insert(pageFileName(page));
        if (written.imageExtension != nullptr) names.insert(imageFileName(page, written.imageExtension));
    }
    return names;
}

// Adds the frame pages even for the single document. They are then in the manifest but not in
// keptNames, so removeStaleOutput clears them away at the end.
NameSet writtenNames(const WrittenOutput& written) {
    NameSet names = keptNames(written);
    names.insert(FramePages.begin(), FramePages.end());
    return names;
}

// The names an earlier run listed, each of our own naming.
NameSet listedNames(const std::string& folder) {
    NameSet names;
    for (std::string& name : readOutputManifest(folder))
        if (isOurOutputName(name)) names.insert(std::move(name));
    return names;
}

platform::Status writeManifest(const std::string& folder, const NameSet& names) {
    return writeOutputManifest(folder, std::vector<std::string>(names.begin(), names.end()));
}

// Deletes `name` when it is a regular file; true when it is one and is
// there still. Anything else of that name is no file of ours.
bool stillThereAfterRemoving(const std::string& folder, const std::string& name) {
    std::string path = platform::withSlash(folder) + name;
    struct stat info {};
    // lstat does not follow links, so a symbolic link of that name is left alone. The false also
    // drops the name from the new manifest.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // ENOENT means the file vanished since the lstat, which counts as removed.
    return ::unlink(path.c_str()) != 0 && errno != ENOENT;
}

}  // namespace

bool isPageOutputName(const std::string& name) {
    std::string_view view(name);
    if (!view.starts_with(Prefix)) return false;
    // The last dot counts: "pg_0001.x.htm" gives "0001.x" as its digits and is refused by the loop
    // below.
    size_t dot = view.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string_view digits = view.substr(Prefix.size(), dot - Prefix.size());
    if (digits.size() < MinDigits || digits.size() > MaxDigits) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    std::string_view extension = view.substr(dot);
    for (std::string_view candidate : Extensions)
        if (extension == candidate) return true;
    return false;
}

platform::Status recordOutputToCome(const std::string& folder, const WrittenOutput& written) {
    NameSet names = listedNames(folder);
    names.merge(writtenNames(written));
    return writeManifest(folder, names);
}

platform::Status removeStaleOutput(const std::string& folder, const WrittenOutput& written) {
    NameSet kept = keptNames(written);
    // After a five-page run, a three-page one in the same format deletes the files of pages 4 and
    // 5. A name whose file would not go is put back into kept, so that the next run tries it
    // again.
    for (const std::string& name : listedNames(folder))
        if (!kept.contains(name) && stillThereAfterRemoving(folder, name)) kept.insert(name);
    return writeManifest(folder, kept);
}

}  // namespace folivex::job
